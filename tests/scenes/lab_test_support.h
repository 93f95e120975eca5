// Helpers of the laboratory and corridor tests (scenes 105-109).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/random.h"
#include "scenes/first/laser_fight_words.h"
#include "tests/support/scene_harness/scene_harness.h"

// A sprite record of this resource and frame (at this depth, unless -1) in the display.
inline bool HasSprite(const RecordedDisplay& d, ResourceNumber sprite, int frame, int depth = -1) {
    return std::any_of(d.records.begin(), d.records.end(), [&](const DLREC& r) {
        return (r.op & 0x20) && r.no == sprite && r.fr == frame && (depth < 0 || r.Z == depth);
    });
}

// A text record of this text in the display, or null.
inline const DLREC* FindText(const RecordedDisplay& d, const std::string& text) {
    for (size_t i = 0; i < d.records.size(); i++)
        if (d.texts[i] == text) return &d.records[i];
    return nullptr;
}

// Sounds of one resource played since frame `since`.
inline int SoundCount(const SceneHarness& game, ResourceNumber sound, int since = 0) {
    return static_cast<int>(std::count_if(game.sounds.begin(), game.sounds.end(), [&](auto& s) {
        return s.sound == sound && s.frame >= since;
    }));
}

// Lines said since frame `since` with this key.
inline int LineCount(const SceneHarness& game, int32_t key, int since = 0) {
    return static_cast<int>(std::count_if(game.lines.begin(), game.lines.end(), [&](auto& l) {
        return l.value == key && l.frame >= since;
    }));
}

// Walks the player to the layout's point of a walk zone by a click on the floor and waits
// until he stands there.
inline void WalkTo(SceneHarness& game, int32_t scene, int zone) {
    int x = 0, y = 0;
    ASSERT_TRUE(game.LayoutPoint(scene, 1, zone, &x, &y)) << "walk zone " << zone;
    game.ClickAt(x, y);
    game.RunUntil([zone] { return playerActor.zone == zone && !IsActorBusy(playerActor); }, 300,
                  "the walk to zone " + std::to_string(zone));
}

// Waits until the player stands (a step in after an entrance ends).
inline void Settle(SceneHarness& game) {
    game.RunUntil([] { return !IsActorBusy(playerActor) && playerBusy == 0; }, 100,
                  "the player to stand");
}

// No volley for the next minute (the alien and its shots go on).
inline void HoldVolleys() {
    laserVolleyCount = 0;
    laserVolleyTime = GameTimeAdd(gameClock, 60 * 65536);
}

// Puts the player standing at (x, y) in the current scene.
inline void StandAt(SceneHarness& game, int x, int y, int facing = 0) {
    PlacePlayer(x, y, facing);
    game.RunFrames(1);
}
