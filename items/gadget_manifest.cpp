/*
 * Describes the gadget close-ups to the runtime as one scene manifest and registers it. Each zone
 * list is a set of labelled hotspot rectangles, and each one is tied to a close-up window of a
 * given width and height in `maps`. Each sprite carries a single-frame picture whose rectangle
 * matches the close-up's size. The sound list names the effects the gadgets play. Registration is
 * the only code that runs: it hands the finished constant manifest to the registry.
 */
#include "items/gadget_manifest.h"

#include "items/gadget_closeups_words.h"

namespace {

// Turns a story word into a ResourceNumber in a constexpr function, so the tables below can stay
// compile-time constants.
constexpr ResourceNumber Number(int32_t word) {
    return static_cast<ResourceNumber>(word);
}

// Zone rectangles in close-up pixels; a body zone first, the buttons painted over it.
constexpr HotspotZoneSpec holomaskKeys[] = {
    {.zone = 5, .label = "LCD", .rect = {8, 8, 120, 48}},
    {.zone = 2, .label = "PREVIOUS", .rect = {128, 8, 160, 48}},
    {.zone = 3, .label = "NEXT", .rect = {168, 8, 200, 48}},
    {.zone = 1, .label = "APPLY", .rect = {208, 8, 240, 48}},
    {.zone = 4, .label = "EXIT", .rect = {244, 8, 268, 48}},
};
// The BODY rectangle covers the whole 120 by 120 window given for this list in `maps`. The display
// and the three buttons lie inside it.
constexpr HotspotZoneSpec psiCommKeys[] = {
    {.zone = 5, .label = "BODY", .rect = {0, 0, 120, 120}},
    {.zone = 4, .label = "DISPLAY", .rect = {10, 10, 110, 70}},
    {.zone = 1, .label = "BUTTON 1", .rect = {10, 76, 36, 96}},
    {.zone = 2, .label = "BUTTON 2", .rect = {46, 76, 72, 96}},
    {.zone = 3, .label = "BUTTON 3", .rect = {82, 76, 108, 96}},
    {.zone = 6, .label = "EXIT", .rect = {40, 100, 80, 118}},
};
// The BODY spans the full 182 by 224 reader window. EJECT and EXIT share the bottom strip from y
// 200 to 220, just inside the window's height of 224.
constexpr HotspotZoneSpec readerKeys[] = {
    {.zone = 7, .label = "BODY", .rect = {0, 0, 182, 224}},
    {.zone = 2, .label = "SCREEN", .rect = {30, 0, 150, 100}},
    {.zone = 4, .label = "UP", .rect = {20, 104, 56, 124}},
    {.zone = 1, .label = "DOWN", .rect = {64, 104, 100, 124}},
    {.zone = 3, .label = "TRANSMIT", .rect = {108, 104, 160, 124}},
    {.zone = 5, .label = "EJECT", .rect = {20, 200, 90, 220}},
    {.zone = 6, .label = "EXIT", .rect = {100, 200, 160, 220}},
};
// The BODY is 198 wide inside a window of 199. The EXIT key sits to the right of the three
// buttons, on the same row from y 50 to 78.
constexpr HotspotZoneSpec pagerKeys[] = {
    {.zone = 6, .label = "BODY", .rect = {0, 0, 198, 88}},
    {.zone = 5, .label = "DISPLAY", .rect = {10, 10, 120, 40}},
    {.zone = 1, .label = "BUTTON 1", .rect = {10, 50, 40, 78}},
    {.zone = 2, .label = "BUTTON 2", .rect = {50, 50, 80, 78}},
    {.zone = 3, .label = "BUTTON 3", .rect = {90, 50, 120, 78}},
    {.zone = 4, .label = "EXIT", .rect = {150, 50, 190, 78}},
};
// The eleven zones are numbered 1 to 11. BODY takes 11 and spans 174 of the window's 175 width.
// The nine keys fall in three rows of three, 40 by 30 pixels each.
constexpr HotspotZoneSpec memorizerKeys[] = {
    {.zone = 11, .label = "BODY", .rect = {0, 0, 174, 240}},
    {.zone = 9, .label = "SCREEN", .rect = {26, 0, 166, 100}},
    {.zone = 1, .label = "GENERATE", .rect = {10, 110, 50, 140}},
    {.zone = 2, .label = "AUTO", .rect = {60, 110, 100, 140}},
    {.zone = 3, .label = "UNSCRAMBLE", .rect = {110, 110, 150, 140}},
    {.zone = 4, .label = "SCRAMBLE", .rect = {10, 150, 50, 180}},
    {.zone = 5, .label = "RECEIVE", .rect = {60, 150, 100, 180}},
    {.zone = 6, .label = "SEND", .rect = {110, 150, 150, 180}},
    {.zone = 7, .label = "DOWN", .rect = {10, 190, 50, 220}},
    {.zone = 8, .label = "UP", .rect = {60, 190, 100, 220}},
    {.zone = 10, .label = "EXIT", .rect = {110, 190, 150, 220}},
};
// This single-zone list is used by both the sketch map and the second paper map in `maps`, since
// both close-ups are 150 by 150.
constexpr HotspotZoneSpec paperKeys[] = {
    {.zone = 1, .label = "PAPER", .rect = {10, 10, 140, 140}},
};

// Each entry gives a zone map's resource number, the window's width and height, and its hotspot
// list. Every rectangle in a list stays within the width and height given here, e.g. the
// holomask's EXIT reaches x 268 and y 48 in a 272 by 55 window.
constexpr WindowMapSpec maps[] = {
    {Number(holomaskZones), 272, 55, holomaskKeys},
    {Number(psiCommZones), 120, 120, psiCommKeys},
    {Number(sketchZones), 150, 150, paperKeys},
    {Number(readerZones), 182, 224, readerKeys},
    {Number(marshallPaperZones), 150, 150, paperKeys},
    {Number(pagerZones), 199, 88, pagerKeys},
    {Number(memorizerZones), 175, 240, memorizerKeys},
};

// The two leading numbers of each picture repeat the pair given for its sprite in `sprites`, and
// the rectangle is the close-up's full size.
constexpr FramePictureSpec holomaskPicture[] = {{0, 12, {0, 0, 272, 55}, "HOLOMASK"}};
constexpr FramePictureSpec notebookPicture[] = {{1, 1, {0, 0, 261, 357}, "NOTEBOOK"}};
constexpr FramePictureSpec psiCommPicture[] = {{0, 11, {0, 0, 120, 120}, "PSI-COMM"}};
constexpr FramePictureSpec tarotPicture[] = {{1, 3, {0, 0, 160, 240}, "TAROT CARD"}};
constexpr FramePictureSpec sketchPicture[] = {{1, 1, {0, 0, 150, 150}, "SKETCH"}};
constexpr FramePictureSpec readerPicture[] = {{1, 8, {0, 0, 182, 224}, "DATA READER"}};
constexpr FramePictureSpec paperPicture[] = {{1, 1, {0, 0, 150, 150}, "PAPER"}};
constexpr FramePictureSpec pagerPicture[] = {{0, 4, {0, 0, 199, 88}, "PAGER"}};
constexpr FramePictureSpec memorizerPicture[] = {{1, 18, {0, 0, 175, 240}, "MEMORIZER"}};

// Nine close-up sprites, all tagged with mskTag, each pointing at its one-entry picture list. The
// notebook and tarot sprites have no zone map in `maps`.
constexpr SpriteSpec sprites[] = {
    {Number(holomaskCloseUp), 0, 12, mskTag, holomaskPicture},
    {Number(notebookCloseUp), 1, 1, mskTag, notebookPicture},
    {Number(psiCommCloseUp), 0, 11, mskTag, psiCommPicture},
    {Number(tarotCloseUp), 1, 3, mskTag, tarotPicture},
    {Number(sketchCloseUp), 1, 1, mskTag, sketchPicture},
    {Number(readerCloseUp), 1, 8, mskTag, readerPicture},
    {Number(marshallPaperCloseUp), 1, 1, mskTag, paperPicture},
    {Number(pagerCloseUp), 0, 4, mskTag, pagerPicture},
    {Number(memorizerCloseUp), 1, 18, mskTag, memorizerPicture},
};

// Twelve sound resources, listed by number only.
constexpr SoundSpec sounds[] = {
    {Number(memorizerClickSound)},       {Number(memorizerAbortSound)},
    {Number(memorizerCursorSound)},      {Number(memorizerAirSound1)},
    {Number(memorizerAirSound2)},        {Number(memorizerAirSound3)},
    {Number(memorizerLinkSound)},        {Number(pagerCallSound)},
    {Number(pagerButtonSound)},          {Number(hangarContainerOpenSound)},
    {Number(hangarContainerCloseSound)}, {Number(biocontainerInSound)},
};

// The manifest sets only windows, sprites and sounds, and ties them to no scene.
constexpr SceneManifest gadgetManifest{
    .windows = maps,
    .sprites = sprites,
    .sounds = sounds,
};

}  // namespace

// Adds the one gadget manifest to the registry passed in.
void RegisterGadgetManifests(SceneManifestRegistry& registry) {
    registry.Add(gadgetManifest);
}
