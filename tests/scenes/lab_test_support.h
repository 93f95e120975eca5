// Helpers of the laboratory and corridor tests (scenes 105-109).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/resource.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/random.h"
#include "scenes/first/laser_fight_words.h"
#include "tests/scenes/hotspot_rows.h"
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

// The hotspots the laboratory has lit (105) and dark (107), met from (200, 420): the two
// screens out of reach say line `farScreenLine`; then the rows of the room's own.
inline void CheckLabHotspots(SceneHarness& game, int32_t farScreenLine,
                             std::initializer_list<HotspotRow> own) {
    const HotspotRow rows[] = {
        {2, "SCREEN", nullptr, 336, 343, 4, 0xA},
        {4, "SCREEN", nullptr, 0, 0, -1, 0, farScreenLine},
        {5, "SCREEN", nullptr, 382, 353, 5, 7},
        {21, "SCREEN", nullptr, 382, 353, 3, 7},
        {22, "SCREEN", nullptr, 382, 353, 2, 7},
        {6, "SCREEN", nullptr, 0, 0, -1, 0, farScreenLine},
        {7, "SCREEN", nullptr, 533, 345, 2, 0x105},
        {8, "DOOR", nullptr, 583, 330, 2, 3},
        {9, "APPARATUS", nullptr, 295, 395, 8, 0x14, 103},
        {10, "PULSATING MATTER", nullptr, 295, 395, 8, 0x114, 101},
        {11, "SCREEN", nullptr, 76, 387, 4, 0x108},
        {12, "MICROSCOPE", nullptr, 533, 346, 9, 5},
        {13, "LIGHTS", nullptr, 0, 0, -1, 0, 13},
        {17, "CONSOLE", nullptr, 76, 387, 4, 0x208},
        {20, "CONSOLE", nullptr, 336, 343, 4, 0x10A},
    };
    for (const HotspotRow& r : rows) CheckHotspotRow(game, r, 200, 420);
    for (const HotspotRow& r : own) CheckHotspotRow(game, r, 200, 420);
}
