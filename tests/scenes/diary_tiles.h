// The diary's tiles (scene 329) as its table gives them, and the player's hand laying them: a
// tile picked from its tray place, turned by right clicks and dropped so that its top-left
// cell lands on a board cell.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "scenes/colony/diary_room_words.h"
#include "tests/support/scene_harness/scene_harness.h"

// Cells at rotation 0 and the centre of the tray place, by tile (1-7).
struct DiaryTile {
    int32_t width, height, trayX, trayY;
};
inline constexpr DiaryTile diaryTiles[8] = {{0, 0, 0, 0},     {2, 4, 120, 120}, {2, 3, 105, 255},
                                            {2, 2, 270, 210}, {3, 2, 105, 375}, {1, 2, 210, 285},
                                            {1, 2, 255, 375}, {3, 3, 255, 105}};

struct TilePlacement {
    int32_t tile, column, row, rotation;
};
// The layout that covers the drawing with tiles 1 and 7 where the crystal wants them.
inline constexpr TilePlacement diarySolution[7] = {{1, 3, 4, 3}, {7, 3, 5, 3}, {2, 1, 3, 3},
                                                   {3, 2, 1, 3}, {4, 4, 1, 3}, {5, 3, 8, 0},
                                                   {6, 2, 6, 1}};

inline int32_t DiaryTileWidth(int32_t tile, int32_t rotation) {
    return rotation % 2 == 0 ? diaryTiles[tile].width : diaryTiles[tile].height;
}
inline int32_t DiaryTileHeight(int32_t tile, int32_t rotation) {
    return rotation % 2 == 0 ? diaryTiles[tile].height : diaryTiles[tile].width;
}
// The cursor that puts the held tile's top-left cell on (column, row): board corner (360, 60),
// 30-pixel cells, the tile centred on the cursor.
inline int32_t DiaryDropX(int32_t tile, int32_t rotation, int32_t column) {
    return 360 + 30 * column + 15 * DiaryTileWidth(tile, rotation);
}
inline int32_t DiaryDropY(int32_t tile, int32_t rotation, int32_t row) {
    return 60 + 30 * row + 15 * DiaryTileHeight(tile, rotation);
}

// The tile picked from its tray place and turned by right clicks.
inline void PickAndTurnTile(SceneHarness& game, int32_t tile, int32_t rotation) {
    game.ClickAt(diaryTiles[tile].trayX, diaryTiles[tile].trayY);
    ASSERT_EQ(heldTile, tile);
    for (int i = 0; i < 4 && tileRotation[tile - 1] != rotation; i++)
        game.RightClick(diaryTiles[tile].trayX, diaryTiles[tile].trayY);
    ASSERT_EQ(tileRotation[tile - 1], rotation);
}

inline void PlaceTile(SceneHarness& game, const TilePlacement& p) {
    PickAndTurnTile(game, p.tile, p.rotation);
    game.ClickAt(DiaryDropX(p.tile, p.rotation, p.column), DiaryDropY(p.tile, p.rotation, p.row));
    ASSERT_EQ(heldTile, 0) << "tile " << p.tile;
    ASSERT_EQ(tilePlacement[p.tile - 1], 0x100 + p.column * 16 + p.row);
}
