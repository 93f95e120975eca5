/*
 * Builds one constant manifest for each front-end scene (1, 3 to 8 and 51) and adds them all to
 * the registry. A manifest lists the scene's hotspot zones with labels and rectangles, and the
 * rectangles its screen tests in code. It also lists the sprites, with the labelled pictures drawn
 * for their frames, and its sounds. Small constexpr helpers compute repeated button rectangles so
 * that rows and columns stay evenly spaced. The lit and fading masks combine picture flags for
 * highlighted buttons and for panels that fade. Every manifest carries smEmptyWalkMap.
 */
#include "frontend/frontend_manifests.h"

namespace {

// A sprite resource is keyed by scene number and by its index within that scene.
constexpr ResourceNumber Sprite(uint32_t scene, uint32_t index) {
    return MakeResourceNumber(scene, rtSprite, index);
}
// A sound is keyed by a group number in place of the scene; the main menu also takes two sounds
// from group 10.
constexpr ResourceNumber Sound(uint32_t group, uint32_t index) {
    return MakeResourceNumber(group, rtSound, index);
}

constexpr uint8_t lit = fpsOutline | fpsHighlight;
constexpr uint8_t fading = fpsOutline | fpsDimming;
// Shared by the main menu's back zone, its back highlight and its overlay: a 90 by 30 box in the
// bottom-right corner.
constexpr ManifestRect backButton{550, 450, 640, 480};

// ---- Scene 1, main menu. Page 0 buttons are zones 1-7 of 1.4.2; the credits page uses 1.4.3.

constexpr ManifestRect MenuButton(int n) {
    // Buttons are 40 pixels tall on a 48-pixel pitch, all at x 40-240: button 1 spans y 60-100 and
    // button 7 spans y 348-388.
    return {40, static_cast<int16_t>(60 + 48 * (n - 1)), 240,
            static_cast<int16_t>(100 + 48 * (n - 1))};
}
constexpr ManifestRect Portrait(int i) {
    // Three portraits to a row, each 140 square on a 180 pitch. Portrait 4 falls in column 1, row
    // 1, which gives {240, 250, 380, 390}.
    return {static_cast<int16_t>(60 + 180 * (i % 3)), static_cast<int16_t>(70 + 180 * (i / 3)),
            static_cast<int16_t>(200 + 180 * (i % 3)), static_cast<int16_t>(210 + 180 * (i / 3))};
}

// The first seven entries set no .map; the portrait entries and BACK set .map 3, where LENA takes
// zone 7 and BACK takes zone 6.
constexpr HotspotZoneSpec menuZones[] = {
    {.zone = 1, .label = "NEW GAME", .rect = MenuButton(1)},
    {.zone = 2, .label = "CONTINUE", .rect = MenuButton(2)},
    {.zone = 3, .label = "LOAD/SAVE", .rect = MenuButton(3)},
    {.zone = 4, .label = "EXTRAS", .rect = MenuButton(4)},
    {.zone = 5, .label = "OPTIONS", .rect = MenuButton(5)},
    {.zone = 6, .label = "CREDITS", .rect = MenuButton(6)},
    {.zone = 7, .label = "QUIT", .rect = MenuButton(7)},
    {.map = 3, .zone = 1, .label = "MIRA", .rect = Portrait(0)},
    {.map = 3, .zone = 2, .label = "TOBIAS", .rect = Portrait(1)},
    {.map = 3, .zone = 3, .label = "ELENA", .rect = Portrait(2)},
    {.map = 3, .zone = 4, .label = "JONAS", .rect = Portrait(3)},
    {.map = 3, .zone = 5, .label = "KAI", .rect = Portrait(4)},
    {.map = 3, .zone = 7, .label = "LENA", .rect = Portrait(5)},
    {.map = 3, .zone = 6, .label = "BACK", .rect = backButton},
};
// The new-game page's buttons (y 255-279) and its back button are tested in code.
constexpr ManifestRect menuCodeRects[] = {{0, 254, 640, 280}, backButton};

// Pairs frame n with menu button n, for n from 1 to 7, drawn outlined and highlighted.
constexpr FramePictureSpec menuHighlights[] = {
    {1, 1, MenuButton(1), "", lit}, {2, 2, MenuButton(2), "", lit}, {3, 3, MenuButton(3), "", lit},
    {4, 4, MenuButton(4), "", lit}, {5, 5, MenuButton(5), "", lit}, {6, 6, MenuButton(6), "", lit},
    {7, 7, MenuButton(7), "", lit},
};
// Each button is listed across frames 0 to 9 with the fading mask, which matches the 0 to 9 range
// given for Sprite(1, 2).
constexpr FramePictureSpec menuPanel[] = {
    {0, 9, MenuButton(1), "NEW GAME", fading},  {0, 9, MenuButton(2), "CONTINUE", fading},
    {0, 9, MenuButton(3), "LOAD/SAVE", fading}, {0, 9, MenuButton(4), "EXTRAS", fading},
    {0, 9, MenuButton(5), "OPTIONS", fading},   {0, 9, MenuButton(6), "CREDITS", fading},
    {0, 9, MenuButton(7), "QUIT", fading},
};
// The new-game page's buttons: the script spaces them by their widths.
constexpr FramePictureSpec newGameButtons[] = {
    {0, 0, {0, 0, 120, 24}, "EASY"},        {1, 1, {0, 0, 140, 24}, "NORMAL"},
    {2, 2, {0, 0, 100, 24}, "DEMO"},        {3, 3, {0, 0, 120, 24}, "EASY", lit},
    {4, 4, {0, 0, 140, 24}, "NORMAL", lit}, {5, 5, {0, 0, 100, 24}, "DEMO", lit},
};
// BACK is lit on frame 1, the only frame above 0 in the range of Sprite(1, 21).
constexpr FramePictureSpec backHighlight[] = {{1, 1, backButton, "BACK", lit}};
// The credits and new-game pages' overlay hides the main page's buttons under it.
constexpr FramePictureSpec backOverlay[] = {{0, 9, {0, 0, 640, 480}, "", fpsFilled},
                                            {0, 9, backButton, "BACK", fading}};

// The two numbers after each resource run from 0 to its highest frame. An entry marked mskTag
// carries the picture list for those frames. For example, Sprite(1, 17) runs 0 to 5, matching
// newGameButtons' frames 0-5.
constexpr SpriteSpec menuSprites[] = {
    {Sprite(1, 1), 0, 7, mskTag, menuHighlights},
    {Sprite(1, 2), 0, 9, mskTag, menuPanel},
    {Sprite(1, 3), 0, 50, mskPaletted},
    {Sprite(1, 4), 0, 7},
    {Sprite(1, 5), 0, 20, mskPaletted},
    {Sprite(1, 6), 0, 10},
    {Sprite(1, 7), 0, 80, mskPaletted},
    {Sprite(1, 8), 0, 5},
    {Sprite(1, 9), 0, 12},
    {Sprite(1, 10), 0, 9},
    {Sprite(1, 11), 0, 80},
    {Sprite(1, 12), 0, 10},
    {Sprite(1, 13), 0, 1},
    {Sprite(1, 14), 0, 80, mskPaletted},  // runners reach position 80
    {Sprite(1, 15), 0, 22},
    {Sprite(1, 17), 0, 5, mskTag, newGameButtons},
    {Sprite(1, 18), 0, 8},
    {Sprite(1, 19), 0, 8},
    {Sprite(1, 21), 0, 1, mskTag, backHighlight},
    {Sprite(1, 22), 0, 9, mskTag, backOverlay},
};

// Twenty-three sounds; only Sound(1, 35) sets its second field to true.
constexpr SoundSpec menuSounds[] = {
    {Sound(1, 13)},       {Sound(1, 21)}, {Sound(1, 22)}, {Sound(1, 23)}, {Sound(1, 24)},
    {Sound(1, 25)},       {Sound(1, 26)}, {Sound(1, 27)}, {Sound(1, 28)}, {Sound(1, 29)},
    {Sound(1, 30)},       {Sound(1, 31)}, {Sound(1, 32)}, {Sound(1, 33)}, {Sound(1, 34)},
    {Sound(1, 35), true}, {Sound(1, 36)}, {Sound(1, 37)}, {Sound(1, 38)}, {Sound(1, 39)},
    {Sound(1, 40)},       {Sound(10, 1)}, {Sound(10, 2)},
};

// Besides scene 51, this is the only front-end manifest that lists sounds.
constexpr SceneManifest mainMenu{.scene = 1,
                                 .flags = smEmptyWalkMap,
                                 .hotspots = menuZones,
                                 .codeRects = menuCodeRects,
                                 .sprites = menuSprites,
                                 .sounds = menuSounds};

// ---- Scenes 3 and 4, extras and options: page buttons 15 and 16 at the bottom.

constexpr ManifestRect pageButton15{20, 440, 200, 476};
// Page button 16 sits 20 pixels right of button 15; both are 180 by 36 at the screen's foot, y
// 440-476.
constexpr ManifestRect pageButton16{220, 440, 400, 476};
// Both subtitle picture lists below use this rectangle, so the plain and lit pictures cover the
// same spot.
constexpr ManifestRect subtitleSwitch{454, 320, 620, 350};

// Zones 15 and 16 are the hotspots PageButtons tests, so these two zones drive the shared
// page-button code.
constexpr HotspotZoneSpec extrasZones[] = {
    {.zone = 15, .label = "OPTIONS", .rect = pageButton15},
    {.zone = 16, .label = "MAIN MENU", .rect = pageButton16},
    {.zone = 17, .label = "SUBTITLES", .rect = subtitleSwitch},
};
// The film list and the settings are tested in code.
constexpr ManifestRect extrasCodeRects[] = {{30, 38, 360, 164}, {454, 210, 640, 300}};
// Frames 1 and 2 match PageScreen's pageHover values, which PageButtons passes as the frame of
// buttonSprite.
constexpr FramePictureSpec extrasPageHighlights[] = {{1, 1, pageButton15, "OPTIONS", lit},
                                                     {2, 2, pageButton16, "MAIN MENU", lit}};
// Frame 7 reads subtitles on and frame 9 reads off; Sprite(3, 3) and Sprite(3, 4) both run to
// frame 9 to reach them.
constexpr FramePictureSpec subtitleFrames[] = {{7, 7, subtitleSwitch, "SUBTITLES ON"},
                                               {9, 9, subtitleSwitch, "SUBTITLES OFF"}};
constexpr FramePictureSpec subtitleHoverFrames[] = {{7, 7, subtitleSwitch, "SUBTITLES ON", lit},
                                                    {9, 9, subtitleSwitch, "SUBTITLES OFF", lit}};
constexpr SpriteSpec extrasSprites[] = {
    {Sprite(3, 1), 0, 2, mskTag, extrasPageHighlights},
    {Sprite(3, 2), 0, 9},
    {Sprite(3, 3), 0, 9, mskTag, subtitleFrames},
    {Sprite(3, 4), 0, 9, mskTag, subtitleHoverFrames},
};
constexpr SceneManifest extras{.scene = 3,
                               .flags = smEmptyWalkMap,
                               .hotspots = extrasZones,
                               .codeRects = extrasCodeRects,
                               .sprites = extrasSprites};

// Slider rows level with the legend rows at y 87, 108 and 129, from left of x 439.
constexpr ManifestRect SliderRow(int k) {
    // Rows are 18 tall on a 20 pitch, with two more pixels added from the third row on: k 0 gives
    // y 80-98, k 1 gives 100-118 and k 2 gives 122-140.
    return {436, static_cast<int16_t>(80 + 20 * k + 2 * (k / 2)), 640,
            static_cast<int16_t>(98 + 20 * k + 2 * (k / 2))};
}
constexpr ManifestRect SliderBar(int k) {
    // The bar keeps its row's height but is narrowed to x 439-627 for the highlighted slider
    // frames.
    return {439, SliderRow(k).top, 627, SliderRow(k).bottom};
}
// Options reuses the extras page-button rectangles, with zone 15 labelled EXTRAS here instead of
// OPTIONS.
constexpr HotspotZoneSpec optionsZones[] = {
    {.zone = 1, .label = "MUSIC", .rect = SliderRow(0)},
    {.zone = 2, .label = "SOUND", .rect = SliderRow(1)},
    {.zone = 3, .label = "FILMS", .rect = SliderRow(2)},
    {.zone = 15, .label = "EXTRAS", .rect = pageButton15},
    {.zone = 16, .label = "MAIN MENU", .rect = pageButton16},
};
constexpr ManifestRect optionsCodeRects[] = {{440, 200, 640, 300}};
constexpr FramePictureSpec optionsPageHighlights[] = {{1, 1, pageButton15, "EXTRAS", lit},
                                                      {2, 2, pageButton16, "MAIN MENU", lit}};
// Frames 0-2 fill whole rows and frames 3-5 fill the narrower highlighted bars, so frame k + 3 is
// row k's bar.
constexpr FramePictureSpec sliderFrames[] = {
    {0, 0, SliderRow(0), "", fpsFilled},
    {1, 1, SliderRow(1), "", fpsFilled},
    {2, 2, SliderRow(2), "", fpsFilled},
    {3, 3, SliderBar(0), "MUSIC", fpsFilled | fpsHighlight},
    {4, 4, SliderBar(1), "SOUND", fpsFilled | fpsHighlight},
    {5, 5, SliderBar(2), "FILMS", fpsFilled | fpsHighlight},
};
constexpr SpriteSpec optionsSprites[] = {
    {Sprite(4, 1), 0, 2, mskTag, optionsPageHighlights},
    {Sprite(4, 2), 0, 9},
    {Sprite(4, 3), 0, 5, mskTag, sliderFrames},
};
constexpr SceneManifest options{.scene = 4,
                                .flags = smEmptyWalkMap,
                                .hotspots = optionsZones,
                                .codeRects = optionsCodeRects,
                                .sprites = optionsSprites};

// ---- Scene 5, cutscene screen: the error box's buttons below its text, drawn only while the
// box shows; the screen itself is black, as around a film.

constexpr ManifestRect ErrorButton(int n) {
    // Buttons are 140 by 40 on a 190 pitch at y 380-420: button 1 spans x 60-200 and button 3
    // spans x 440-580.
    return {static_cast<int16_t>(60 + 190 * (n - 1)), 380,
            static_cast<int16_t>(200 + 190 * (n - 1)), 420};
}
constexpr HotspotZoneSpec cutsceneZones[] = {
    {.zone = 1, .label = "RETRY", .rect = ErrorButton(1)},
    {.zone = 2, .label = "IGNORE", .rect = ErrorButton(2)},
    {.zone = 3, .label = "QUIT", .rect = ErrorButton(3)},
};
// Frames 1-3 are the plain buttons and frames 4-6 the same buttons lit, so a lit frame is the
// plain frame plus 3.
constexpr FramePictureSpec errorButtons[] = {
    {1, 1, ErrorButton(1), "RETRY"},       {2, 2, ErrorButton(2), "IGNORE"},
    {3, 3, ErrorButton(3), "QUIT"},        {4, 4, ErrorButton(1), "RETRY", lit},
    {5, 5, ErrorButton(2), "IGNORE", lit}, {6, 6, ErrorButton(3), "QUIT", lit},
};
constexpr SpriteSpec cutsceneSprites[] = {{Sprite(5, 1), 0, 6, mskTag, errorButtons}};
// Only this manifest adds smPlainBackground, and it lists no code-tested rectangles and no sounds.
constexpr SceneManifest cutsceneScreen{.scene = 5,
                                       .flags = smEmptyWalkMap | smPlainBackground,
                                       .hotspots = cutsceneZones,
                                       .sprites = cutsceneSprites};

// ---- Scene 6, text pager: twelve buttons in a strip below the twenty rows, 12 BACK.

constexpr ManifestRect PagerButton(int n) {
    // Twelve 48-wide buttons on a 52 pitch at y 444-476: button 1 spans x 4-52 and button 12 spans
    // x 576-624.
    return {static_cast<int16_t>(4 + 52 * (n - 1)), 444, static_cast<int16_t>(52 + 52 * (n - 1)),
            476};
}
// Zone n sits on PagerButton(n) for each of the twelve buttons.
constexpr HotspotZoneSpec pagerZones[] = {
    {.zone = 1, .label = "1", .rect = PagerButton(1)},
    {.zone = 2, .label = "2", .rect = PagerButton(2)},
    {.zone = 3, .label = "3", .rect = PagerButton(3)},
    {.zone = 4, .label = "UP", .rect = PagerButton(4)},
    {.zone = 5, .label = "DOWN", .rect = PagerButton(5)},
    {.zone = 6, .label = "PG UP", .rect = PagerButton(6)},
    {.zone = 7, .label = "PG DN", .rect = PagerButton(7)},
    {.zone = 8, .label = "8", .rect = PagerButton(8)},
    {.zone = 9, .label = "9", .rect = PagerButton(9)},
    {.zone = 10, .label = "10", .rect = PagerButton(10)},
    {.zone = 11, .label = "11", .rect = PagerButton(11)},
    {.zone = 12, .label = "BACK", .rect = PagerButton(12)},
};
// Highlight frame of each button: hotspots 1-11 show frames 3-13, BACK frame 1.
constexpr FramePictureSpec pagerHighlights[] = {
    {1, 1, PagerButton(12), "", lit},   {3, 3, PagerButton(1), "", lit},
    {4, 4, PagerButton(2), "", lit},    {5, 5, PagerButton(3), "", lit},
    {6, 6, PagerButton(4), "", lit},    {7, 7, PagerButton(5), "", lit},
    {8, 8, PagerButton(6), "", lit},    {9, 9, PagerButton(7), "", lit},
    {10, 10, PagerButton(8), "", lit},  {11, 11, PagerButton(9), "", lit},
    {12, 12, PagerButton(10), "", lit}, {13, 13, PagerButton(11), "", lit},
};
// The 0-13 range reaches the highest highlight frame, 13, which belongs to button 11.
constexpr SpriteSpec pagerSprites[] = {{Sprite(6, 1), 0, 13, mskTag, pagerHighlights}};
// A text list from scene 6 is the only extra resource any front-end manifest names.
constexpr ResourceNumber pagerExtras[] = {MakeResourceNumber(6, rtTextList, 1)};
constexpr SceneManifest textPager{.scene = 6,
                                  .flags = smEmptyWalkMap,
                                  .hotspots = pagerZones,
                                  .sprites = pagerSprites,
                                  .extras = pagerExtras};

// ---- Scene 7, load/save: rows 0-9 are zones 6-15, the buttons 1-5 below them.

constexpr ManifestRect SlotRow(int k) {
    // Two columns of five rows, each 312 by 84: rows 0-4 sit at x 0-312 and rows 5-9 at x 312-624.
    // Row 7 spans y 168-252, and row 9 ends at y 420, above the buttons at y 440.
    return {static_cast<int16_t>(k < 5 ? 0 : 312), static_cast<int16_t>(84 * (k % 5)),
            static_cast<int16_t>(k < 5 ? 312 : 624), static_cast<int16_t>(84 * (k % 5) + 84)};
}
constexpr ManifestRect loadButton{6, 440, 59, 474};     // x 6-58, the mark under it 53 wide
constexpr ManifestRect saveButton{108, 440, 162, 474};  // x 108-161, its mark 54 wide
constexpr ManifestRect previousButton{220, 440, 320, 474};
constexpr ManifestRect nextButton{340, 440, 420, 474};
constexpr ManifestRect slotsBackButton{550, 440, 630, 474};
// A row's zone is its row index plus 6, from ROW 0 at zone 6 to ROW 9 at zone 15.
constexpr HotspotZoneSpec slotZones[] = {
    {.zone = 1, .label = "LOAD", .rect = loadButton},
    {.zone = 2, .label = "SAVE", .rect = saveButton},
    {.zone = 3, .label = "PREVIOUS", .rect = previousButton},
    {.zone = 4, .label = "NEXT", .rect = nextButton},
    {.zone = 5, .label = "BACK", .rect = slotsBackButton},
    {.zone = 6, .label = "ROW 0", .rect = SlotRow(0)},
    {.zone = 7, .label = "ROW 1", .rect = SlotRow(1)},
    {.zone = 8, .label = "ROW 2", .rect = SlotRow(2)},
    {.zone = 9, .label = "ROW 3", .rect = SlotRow(3)},
    {.zone = 10, .label = "ROW 4", .rect = SlotRow(4)},
    {.zone = 11, .label = "ROW 5", .rect = SlotRow(5)},
    {.zone = 12, .label = "ROW 6", .rect = SlotRow(6)},
    {.zone = 13, .label = "ROW 7", .rect = SlotRow(7)},
    {.zone = 14, .label = "ROW 8", .rect = SlotRow(8)},
    {.zone = 15, .label = "ROW 9", .rect = SlotRow(9)},
};
// Frame n lights button n; frames 6 and 7 answer the overwrite question (yes on 1, no on 4).
constexpr FramePictureSpec slotButtons[] = {
    {1, 1, loadButton, "LOAD", lit},         {2, 2, saveButton, "SAVE", lit},
    {3, 3, previousButton, "PREVIOUS", lit}, {4, 4, nextButton, "NEXT", lit},
    {5, 5, slotsBackButton, "BACK", lit},    {6, 6, loadButton, "YES", lit},
    {7, 7, nextButton, "NO", lit},
};
// The screen draws the row frame 13 pixels right of and below the row's corner.
constexpr ManifestRect slotFrameRect{-13, -13, 312 - 13, 84 - 13};
// Frame 1 only outlines the row; frame 2 outlines and highlights it.
constexpr FramePictureSpec slotFrames[] = {{1, 1, slotFrameRect, "", fpsOutline},
                                           {2, 2, slotFrameRect, "", lit}};
// Sprite(7, 1) runs to frame 7 to include the yes and no pictures after the five buttons.
constexpr SpriteSpec slotSprites[] = {
    {Sprite(7, 1), 0, 7, mskTag, slotButtons},
    {Sprite(7, 2), 0, 2, mskTag, slotFrames},
    {Sprite(7, 3), 0, 10},
    {Sprite(7, 4), 0, 9},
};
constexpr SceneManifest loadSave{
    .scene = 7, .flags = smEmptyWalkMap, .hotspots = slotZones, .sprites = slotSprites};

// ---- Scene 8, insert disc: the screen tests its own rectangles.

constexpr SpriteSpec discSprites[] = {{Sprite(8, 1), 0, 8}};
// Both maps are empty; the screen's buttons are the ranges ButtonAt tests, x 261-299 and x 331-419
// at y 416-439.
constexpr SceneManifest insertDisc{
    .scene = 8, .flags = smEmptyWalkMap | smEmptyHotspotMap, .sprites = discSprites};

// ---- Scene 51, set-up: the buttons' column and pages are tested in code; the map marks the
// text panel's scroll arrows.

constexpr ManifestRect scrollUp{492, 292, 522, 322};
constexpr ManifestRect scrollDown{492, 430, 522, 460};
constexpr ManifestRect SetupButton(int16_t top) {
    // Buttons start at x 555 and are 30 tall: top 315 covers y 315-345, top 360 covers y 360-390
    // and top 270 covers y 270-300.
    return {555, top, 640, static_cast<int16_t>(top + 30)};
}
constexpr HotspotZoneSpec setupZones[] = {
    {.zone = 1, .label = "UP", .rect = scrollUp},
    {.zone = 2, .label = "DOWN", .rect = scrollDown},
};
// The first rectangle spans the button column at x 554-640 and y 268-436, which holds the buttons
// at tops 270, 315 and 360.
constexpr ManifestRect setupCodeRects[] = {{554, 268, 640, 436}, {10, 100, 490, 470}};
// Odd frames are lit and even frames plain, and INSTALL and I AGREE share the rectangle at top
// 315.
constexpr FramePictureSpec setupButtons[] = {
    {1, 1, SetupButton(315), "INSTALL", lit},
    {2, 2, SetupButton(315), "INSTALL"},
    {3, 3, SetupButton(315), "I AGREE", lit},
    {4, 4, SetupButton(315), "I AGREE"},
    {5, 5, SetupButton(360), "QUIT", lit},
    {6, 6, SetupButton(360), "QUIT"},
    {7, 7, scrollUp, "UP", lit},
    {8, 8, scrollUp, "UP"},
    {9, 9, scrollDown, "DOWN", lit},
    {10, 10, scrollDown, "DOWN"},
};
// A second button sprite with RUN at top 270, above UNINSTALL at top 315, again lit on odd frames.
constexpr FramePictureSpec setupRunButtons[] = {
    {1, 1, SetupButton(270), "RUN", lit},
    {2, 2, SetupButton(270), "RUN"},
    {3, 3, SetupButton(315), "UNINSTALL", lit},
    {4, 4, SetupButton(315), "UNINSTALL"},
};
// The bar is frame 2, 358 pixels wide: the page crops it to the part copied.
constexpr FramePictureSpec setupProgress[] = {
    {1, 1, {138, 322, 502, 346}, "", fpsOutline},
    {2, 2, {140, 324, 498, 344}, "", fpsFilled | fpsHighlight},
};
// Three outlined panels, one for each of frames 1-3.
constexpr FramePictureSpec setupPanels[] = {
    {1, 1, {16, 286, 490, 464}, "", fpsOutline},
    {2, 2, {270, 96, 552, 246}, "", fpsOutline},
    {3, 3, {10, 354, 552, 468}, "", fpsOutline},
};
constexpr SpriteSpec setupSprites[] = {
    {Sprite(51, 1), 0, 10, mskTag, setupButtons},
    {Sprite(51, 3), 0, 4, mskTag, setupRunButtons},
    {Sprite(51, 4), 0, 2, mskTag, setupProgress},
    {Sprite(51, 5), 0, 3, mskTag, setupPanels},
};
// Four sounds, all from group 51.
constexpr SoundSpec setupSounds[] = {
    {Sound(51, 1)}, {Sound(51, 2)}, {Sound(51, 3)}, {Sound(51, 4)}};
constexpr SceneManifest setupScreen{.scene = 51,
                                    .flags = smEmptyWalkMap,
                                    .hotspots = setupZones,
                                    .codeRects = setupCodeRects,
                                    .sprites = setupSprites,
                                    .sounds = setupSounds};

}  // namespace

void RegisterFrontEndManifests(SceneManifestRegistry& registry) {
    // Adds all eight manifests, one per front-end scene, in the order listed.
    for (const SceneManifest* m : {&mainMenu, &extras, &options, &cutsceneScreen, &textPager,
                                   &loadSave, &insertDisc, &setupScreen})
        registry.Add(*m);
}
