// The city's first visit (scenes 401-408) on the scene harness, with the first chapter's
// recorder queries; the city's own words and scene functions at hand.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "engine/game_clock.h"
#include "engine/zone_map.h"
#include "runtime/conversation.h"
#include "runtime/gestures.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/departure_words.h"
#include "scenes/late/city_scenes.h"
#include "scenes/late/city_talks.h"
#include "scenes/late/flights_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/shaft_corridor_words.h"
#include "scenes/late/walled_ledge_words.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/support/scene_harness/conversation_driver.h"

#include "runtime/actors_words.h"
#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

class CityGame : public FirstChapterGame {
public:
    CityGame() : FirstChapterGame(true, {401, 402, 403, 404, 405, 406, 407, 408}) {}

    static constexpr int32_t Sound(int32_t group, int32_t index) {
        return static_cast<int32_t>((group << 22) | (8 << 16) | index);
    }
    static constexpr int32_t Sprite(int32_t group, int32_t index) {
        return static_cast<int32_t>((group << 22) | (7 << 16) | index);
    }
    // Clock units until `done` holds, frame by frame (-1 past the limit).
    int32_t UnitsUntil(const std::function<bool()>& done, int frameLimit, const char* what) {
        const int32_t start = gameClock;
        if (RunUntil(done, frameLimit, what) < 0) return -1;
        return GameTimeDiff(gameClock, start);
    }
    // The nearest and farthest next launch over 40 launches: each time the lane's slots are
    // freed and its launch time passed, one frame runs.
    std::pair<int32_t, int32_t> LaunchSpread(int32_t& launchTime, int32_t* frames) {
        int32_t nearest = INT32_MAX, farthest = INT32_MIN;
        for (int run = 0; run < 40; run++) {
            for (int32_t i = 0; i < 6; i++) frames[i] = -1;
            launchTime = GameTimeAdd(gameClock, -1);
            RunFrames(1);
            const int32_t ahead = GameTimeDiff(launchTime, gameClock);
            nearest = std::min(nearest, ahead);
            farthest = std::max(farthest, ahead);
        }
        return {nearest, farthest};
    }
    // The next launch comes `base` + Random(`spread`) clock units after the last: over 40 draws
    // the nearest lies in the spread's first eighth, the farthest in its last quarter.
    void ExpectLaunchSpread(int32_t& launchTime, int32_t* frames, int32_t base, int32_t spread) {
        const auto [nearest, farthest] = LaunchSpread(launchTime, frames);
        EXPECT_GE(nearest, base - 400);
        EXPECT_LT(nearest, base + spread / 8);
        EXPECT_LE(farthest, base + spread);
        EXPECT_GT(farthest, base + spread * 3 / 4);
    }
    // The recorded calls of this sound since frame `from` with a loop mode.
    std::vector<RecordedSound> Calls(int32_t sound, int from = 0) const {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : sounds)
            if (static_cast<int32_t>(s.sound) == sound && s.frame >= from) found.push_back(s);
        return found;
    }
};

// The frames a sprite showed over `frames` frames, and the depths it was drawn at.
inline std::pair<std::set<int32_t>, std::set<int32_t>> FramesAndDepths(FirstChapterGame& game,
                                                                       int32_t sprite, int frames) {
    std::set<int32_t> shown, depths;
    for (int i = 0; i < frames; i++) {
        game.RunFrames(1);
        for (const DLREC& r : game.SpritesDrawn(static_cast<ResourceNumber>(sprite))) {
            shown.insert(r.fr);
            depths.insert(r.Z);
        }
    }
    return {shown, depths};
}
