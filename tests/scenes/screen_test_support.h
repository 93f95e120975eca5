// What the front-end screens' tests look at in the harness's records: sprites and their
// places, outlines, the line at y 449, texts and sounds.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/sprite.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace screen_test {

struct Point {
    int x, y;
};

// Where a sprite record was added: the drawn rectangle less the frame's offsets.
inline Point AddedAt(const DLREC& r) {
    const SpriteFrameHeader* h = GetSpriteFrame(r.no, r.fr);
    if (h == nullptr) return {-1, -1};
    return {r.x1 - h->xOffset, r.y1 - h->yOffset};
}

inline std::vector<const DLREC*> Sprites(const RecordedDisplay& d, ResourceNumber no) {
    std::vector<const DLREC*> found;
    for (const DLREC& r : d.records)
        if ((r.op & 0x20) && r.no == no) found.push_back(&r);
    return found;
}

inline const DLREC* Sprite(const RecordedDisplay& d, ResourceNumber no, int frame) {
    for (const DLREC* r : Sprites(d, no))
        if (r->fr == frame) return r;
    return nullptr;
}

inline std::vector<const DLREC*> Rects(const RecordedDisplay& d, int depth) {
    std::vector<const DLREC*> found;
    for (const DLREC& r : d.records)
        if (r.op == opRectEffect && r.Z == depth) found.push_back(&r);
    return found;
}

// The one-pixel line across the screen at y 449.
inline const DLREC* BottomLine(const RecordedDisplay& d) {
    for (const DLREC* r : Rects(d, 9901))
        if (r->y1 == 449 && r->y2 == 449 && r->x1 == 0 && r->x2 == 639) return r;
    return nullptr;
}

// A text record whose line begins `text`.
inline bool ShowsText(const RecordedDisplay& d, const std::string& text) {
    for (const std::string& t : d.texts)
        if (!t.empty() && text.find(t) == 0) return true;
    return false;
}

// The text record showing exactly `text`, or none.
inline const DLREC* TextRecord(const RecordedDisplay& d, const std::string& text) {
    for (size_t i = 0; i < d.records.size(); i++)
        if (d.texts[i] == text) return &d.records[i];
    return nullptr;
}

// Sounds played since the harness had run `since` frames.
inline int SoundsOf(const SceneHarness& game, ResourceNumber sound, int since = 0) {
    return static_cast<int>(std::count_if(game.sounds.begin(), game.sounds.end(), [&](auto& s) {
        return s.sound == sound && s.frame >= since;
    }));
}

}  // namespace screen_test
