/*
 * Sizes a standing figure from the walk area. Its height is the row gap between the feet and a
 * point figureHeight up at the depth of the feet's row. The player record's frame width and hot
 * spot are scaled by height / frameHeight to place the box.
 */
#include "runtime/figure_rects.h"

#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/walk_area.h"

namespace {

FigureRect RectOfHeight(int32_t x, int32_t y, float figureHeight) {
    auto fy = static_cast<float>(y);
    // A degenerate or inverted gap is raised to minFigureHeight, and the scale follows the raised
    // height.
    float h = fy - RowOfPoint(GroundDepthAtRow(fy), figureHeight);
    int32_t height = SaturatingInt(h);
    if (height < minFigureHeight) {
        height = minFigureHeight;
        h = static_cast<float>(minFigureHeight);
    }
    const ActorRecord& p = playerActor;
    float scale = h / static_cast<float>(p.frameHeight);
    return {SaturatingInt(static_cast<float>(x) - scale * p.hotX),
            SaturatingInt(fy - scale * p.hotY),
            SaturatingInt(static_cast<float>(p.frameWidth) * scale), height};
}

}  // namespace

FigureRect GetFigureRect(int32_t x, int32_t y) {
    return RectOfHeight(x, y, walkArea.walkFigureHeight);
}

FigureRect GetTallFigureRect(int32_t x, int32_t y) {
    return RectOfHeight(x, y, walkArea.walkFigureHeight * 1.132f);
}

int32_t IsCursorOnFigure(int32_t x, int32_t y) {
    FigureRect r = GetFigureRect(x, y);
    // Example: width 50 and height 100 give margins of 10 and 5; a width of 10 or less keeps no
    // side margin.
    int32_t mx = r.width > 10 ? r.width / 5 : 0;
    int32_t my = r.height > 20 ? r.height / 20 : 0;
    // In 64 bits: a saturated rectangle must not overflow the sums.
    int64_t cx = cursorX, cy = cursorY;
    return cx >= int64_t{r.left} + mx && cx < int64_t{r.left} + r.width - mx &&
           cy >= int64_t{r.top} + my && cy < int64_t{r.top} + r.height - my;
}
