// The diary's tiles (scene 329), and the player's hand laying them in a test: a tile picked
// from its tray place, turned by right clicks and dropped so that its top-left cell lands on a
// board cell.
#pragma once
#include "tests/support/scene_harness/scene_harness.h"
#include "tools/play/colony_return_road.h"

using colony_return_road::DiaryDropX;
using colony_return_road::DiaryDropY;
using colony_return_road::diarySolution;
using colony_return_road::diaryTiles;
using colony_return_road::TilePlacement;

// The tile picked from its tray place and turned by right clicks; picked, turned and dropped
// on its cell (a failed step fails the test through the harness).
using colony_return_road::PickAndTurnTile;
inline void PlaceTile(SceneHarness& game, const TilePlacement& p) {
    colony_return_road::LayTile(game, p);
}
