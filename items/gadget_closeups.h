// The gadget close-ups: the windows some held items open over the scene. The last step
// of RunInventoryAndGadgets, after the flight of the moving item.
#pragma once
#include <cstdint>

#include "items/gadget_closeups_words.h"

// cursorHotspot bases of the buttons (the close-up's openPanel value while dragged).
constexpr int32_t holomaskButtons = 0x104;
constexpr int32_t psiCommButtons = 0xFA;
constexpr int32_t readerButtons = 0xF0;
constexpr int32_t pagerButtons = 0xDC;
constexpr int32_t memorizerButtons = 0xC8;

// Display depths.
constexpr int32_t closeUpDepth = 0x277E;
constexpr int32_t closeUpLightDepth = 0x277F;
constexpr int32_t notebookDepth = 0x2774;

// The nine close-ups in their order: holomask control, notebook, psi-comm, data reader,
// tarot cards 1-3, sketch, Marshall's paper, pager, memorizer.
void RunGadgetCloseUps();

// Each close-up alone (tests); each runs only while its item is held.
void RunHolomaskCloseUp();
void RunSimpleCloseUps(int32_t first, int32_t last);  // indexes into the simple ones below
void RunPsiCommCloseUp();
void RunReaderCloseUp();
void RunPagerCloseUp();
void RunMemorizerCloseUp();

// The simple close-ups, in their order: the notebook, the tarot cards 1-3, the sketch and
// Marshall's paper.
enum : int32_t {
    simpleNotebook,
    simpleTarot1,
    simpleTarot3 = simpleTarot1 + 2,
    simpleSketch,
    simpleMarshallPaper,
};
