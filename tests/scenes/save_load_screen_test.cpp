// Scene 7, the load/save screen, on the generated data with save files of the test's own:
// the rows with their texts, colours and pictures, pages and keys, typing, the double
// click, loads and saves (the overwrite question included), the panel and the exit, and
// the display list's room on a full page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/font_text.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "frontend/colour_blend.h"
#include "frontend/save_load_screen.h"
#include "frontend/screen_ramps.h"
#include "platform/window.h"
#include "runtime/frame_input.h"
#include "runtime/lines_words.h"
#include "runtime/text_colours.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/slot_files.h"
#include "tests/scenes/screen_test_support.h"
#include "tests/support/save_file_builder.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

using namespace screen_test;

// The sounds played as the screen opens and closes; the story words screenOpenSound and
// screenCloseSound checked in the last test name the same scene-10 resources.
constexpr ResourceNumber screenClose = MakeResourceNumber(10, rtSound, 1);
constexpr ResourceNumber screenOpen = MakeResourceNumber(10, rtSound, 2);
// Key of the line said after a finished save; the tests look for it after each copy and check it
// is absent when a save is refused.
constexpr int32_t savedLine = 0x100302;

int32_t ScreenLine(int32_t n) {
    return (7 << 22) + n;
}

// %03d pads only up to three digits, so slot 7 becomes "/QUIL007.SAV" and slot 9992 becomes
// "/QUIL9992.SAV"; 32 bytes hold any int32 slot.
std::string SlotPath(const SceneHarness& game, int32_t slot) {
    char name[32];
    std::snprintf(name, sizeof name, "/QUIL%03d.SAV", slot);
    return game.Folder() + name;
}

// Builds a save file with the given play time, description and thumbnail pixel, plus one block
// carrying the slot number so files of different slots differ. It writes the file to the slot's
// path and returns the bytes so tests can compare later reads against them. A failed write is
// recorded as a failed expectation and does not stop the test.
std::vector<uint8_t> WriteSlot(const SceneHarness& game, int32_t slot, uint32_t seconds = 0,
                               const std::string& description = "A SAVED GAME",
                               uint16_t pixel = 0x1234) {
    SaveFixture f;
    f.playSeconds = seconds;
    f.description = description;
    f.thumbnailPixel = pixel;
    f.blocks = {{1, 2, 3, static_cast<uint32_t>(slot)}};
    const std::vector<uint8_t> bytes = BuildSaveFile(f);
    EXPECT_TRUE(WriteFixtureBytes(SlotPath(game, slot), bytes));
    return bytes;
}

// Opens the screen on a page (as from the main menu) and waits for its panel.
void OpenScreen(SceneHarness& game, int32_t page, int32_t key = 0) {
    filesGameSlot = page;
    saveLoadKey = key;
    game.EnterScene(7, {}, 1);
    game.RunUntil([] { return slotPanelFrame == 0; }, 30, "the panel open");
}

// The display list recorded for the latest frame run.
const RecordedDisplay& Last(const SceneHarness& game) {
    return game.displays.back();
}

// The row's click point (its hotspot 6 + row).
Point RowPoint(const SceneHarness& game, int32_t row) {
    Point p{-1, -1};
    EXPECT_TRUE(game.LayoutPoint(7, 2, 6 + row, &p.x, &p.y));
    return p;
}

void ClickRow(SceneHarness& game, int32_t row) {
    const Point p = RowPoint(game, row);
    game.ClickAt(p.x, p.y);
}

// Scans every recorded line, so a key said before since does not count.
bool LineSaid(const SceneHarness& game, int32_t key, int since) {
    for (const RecordedValue& l : game.lines)
        if (l.value == key && l.frame >= since) return true;
    return false;
}

// Play times in seconds: 3723 = 3600 + 2 × 60 + 3 gives 1h 2m 3s, and 7201 gives 2h 0m 1s.
TEST(SaveLoadScreen, RowsShowTheirSlotsTextsColoursAndPictures) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 0, 3723);
    WriteSlot(game, 3, 59);
    WriteSlot(game, 12, 7200 + 1);
    const int from = game.frame;
    OpenScreen(game, 0);
    // The open sound plays exactly once from the frame before entering.
    EXPECT_EQ(SoundsOf(game, screenOpen, from), 1);
    EXPECT_EQ(selectedSlotIndex, -1);
    EXPECT_EQ(slotEditActive, 0);
    const RecordedDisplay* d = &Last(game);
    struct Row {
        const char* title;
        const uint16_t* ramp;
    };
    // Slots 0 and 3 have files, 2 is an empty special slot and 7 an empty ordinary slot; used
    // slots caption cyan, empty ones steel.
    const Row rows[] = {
        {"SLOT-0: CURRENT GAME (1h 2m 3s)", slotCyanRamp},
        {"SLOT-3: TEMPORARY GAME (0h 0m 59s)", slotCyanRamp},
        {"SLOT-2: <not used temporary game slot>", steelTextRamp},
        {"SLOT-7: <not used>", steelTextRamp},
    };
    for (const Row& r : rows) {
        const DLREC* t = TextRecord(*d, r.title);
        ASSERT_NE(t, nullptr) << r.title;
        EXPECT_EQ(t->extra, r.ramp) << r.title;
        EXPECT_EQ(t->Z, 21);
        EXPECT_EQ(t->fr, 209);
    }
    // Row k's origin: x0 0 for rows 0-4 and 312 for rows 5-9, y0 (k mod 5) x 84; the
    // title at (x0 + 123, y0 + 63), the save date at (x0 + 123, y0 + 74).
    struct Place {
        const char* title;
        int x, y;
    };
    // Traced through the layout rule: slot 3 is row 3, so y = 3 × 84 + 63 = 315. Slot 7 is row 7,
    // in the right column, so x = 312 + 123 = 435 and y = (7 mod 5) × 84 + 63 = 231.
    for (const Place& p :
         {Place{rows[0].title, 123, 63}, Place{rows[1].title, 123, 3 * 84 + 63},
          Place{rows[2].title, 123, 2 * 84 + 63}, Place{rows[3].title, 312 + 123, 2 * 84 + 63}}) {
        const DLREC* t = TextRecord(*d, p.title);
        ASSERT_NE(t, nullptr) << p.title;
        EXPECT_EQ(t->x1, p.x) << p.title;
        EXPECT_EQ(t->y1, p.y) << p.title;
    }
    // The save date sits 11 pixels under the title at the same x, one depth level above it.
    const DLREC* date = TextRecord(*d, "saved on: Sun, 13-DEC-2026 14:25:30");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Z, 22);
    EXPECT_EQ(date->x1, 123);
    EXPECT_EQ(date->y1, 74);
    EXPECT_TRUE(ShowsText(*d, "A SAVED GAME"));
    // Pictures of the two used slots only, at (x0 + 16, y0 + 16).
    std::vector<std::pair<int, int>> pictures;
    // Thumbnails are drawn as restore-block records, so counting those counts the pictures.
    for (const DLREC& r : d->records)
        if (r.op == opRestoreBlock) pictures.push_back({r.x1, r.y1});
    const std::vector<std::pair<int, int>> expected = {{16, 16}, {16, 3 * 84 + 16}};
    EXPECT_EQ(pictures, expected);

    // A selected row is pale yellow; slots from 5 on caption white.
    ClickRow(game, 3);
    EXPECT_EQ(selectedSlotIndex, 3);
    game.RunFrames(1);
    EXPECT_EQ(TextRecord(Last(game), rows[1].title)->extra, yellowTextRamp);
    // Frame 2 of the frame sprite at depth 13 marks the selected row.
    EXPECT_EQ(Sprite(Last(game), slotFrameSprite, 2)->Z, 13);

    // Row 3 now stands for slot 13, which has no file. Its stale thumbnail pointer is kept but not
    // drawn, so the only picture is slot 12's, in row 2.
    game.ClickHotspot(4);  // next page: row 3 keeps the picture of slot 3, slot 13 is empty
    EXPECT_EQ(filesGameSlot, 10);
    EXPECT_NE(slotThumbnails[3], nullptr);
    game.RunFrames(1);
    d = &Last(game);
    const DLREC* twelve = TextRecord(*d, "SLOT-12: GAME PLAY TIME (2h 0m 1s)");
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->extra, whiteTextRamp);
    int restores = 0;
    for (const DLREC& r : d->records)
        if (r.op == opRestoreBlock) {
            ++restores;
            EXPECT_EQ(r.x1, 16);
            EXPECT_EQ(r.y1, 2 * 84 + 16);
        }
    EXPECT_EQ(restores, 1);
    // The selection is held as a row index, so it follows onto the new page.
    EXPECT_EQ(TextRecord(*d, "SLOT-13: <not used>")->extra, yellowTextRamp) << "still selected";
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SaveLoadScreen, HoveringARowMarksTheButtonADoubleClickPresses) {
    SceneHarness game({.scenes = {7}});
    // Key 11 marks the save button, key 12 the load button and key 0 marks nothing, while hovering
    // sets lastSlotIndex in every mode.
    for (int32_t key : {11, 12, 0}) {
        OpenScreen(game, 0, key);
        const Point p = RowPoint(game, 6);
        game.Hover(p.x, p.y);
        EXPECT_EQ(lastSlotIndex, 6);
        EXPECT_NE(Sprite(Last(game), slotFrameSprite, 1), nullptr);
        const auto marks = Rects(Last(game), 12);
        if (key == 0) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 1u) << key;
        EXPECT_EQ(marks[0]->x1, key == 11 ? 108 : 6);
        // The rectangle is inclusive at both ends, so its width is x2 - x1 + 1.
        EXPECT_EQ(marks[0]->x2 - marks[0]->x1 + 1, key == 11 ? 54 : 53);
        EXPECT_EQ(marks[0]->y1, 475);
        EXPECT_EQ(marks[0]->y2, 476);
        EXPECT_EQ(marks[0]->colour, slotMarkColour);
        // The mark lies under its button.
        int x = 0, y = 0;
        // Hotspot 2 is the save button and hotspot 1 the load button, so the button's layout point
        // must fall inside the mark's x span.
        ASSERT_TRUE(game.LayoutPoint(7, 2, key == 11 ? 2 : 1, &x, &y));
        EXPECT_GE(x, marks[0]->x1);
        EXPECT_LE(x, marks[0]->x2);
    }
}

TEST(SaveLoadScreen, PagesTurnRoundAndKeysMoveTheSelection) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 9992, 1, "NINE THOUSAND");
    OpenScreen(game, 0);
    ClickRow(game, 1);
    // Pages wrap: the page before 0 is 9990 (slots 9990-9999), and the page after 9990 is 0.
    game.ClickHotspot(3);
    EXPECT_EQ(filesGameSlot, 9990);
    EXPECT_EQ(selectedSlotIndex, 1) << "the selection stays";
    game.RunFrames(1);
    EXPECT_NE(TextRecord(Last(game), "SLOT-9992: GAME PLAY TIME (0h 0m 1s)"), nullptr);
    game.ClickHotspot(4);
    EXPECT_EQ(filesGameSlot, 0);

    // A description typed, then the page turned: written first.
    ClickRow(game, 1);  // deselected
    game.ClickHotspot(3);
    ClickRow(game, 2);
    EXPECT_EQ(selectedSlotIndex, 2);
    game.PressKey('Z', 'Z');
    EXPECT_EQ(slotHeaders[2].descriptionEdited, 1);
    game.ClickHotspot(4);
    // The description is stored from byte 16 of the file, so the edit is on disk before the page
    // changes.
    std::vector<uint8_t> file = ReadFixtureBytes(SlotPath(game, 9992));
    ASSERT_GE(file.size(), 80u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[16]), "NINE THOUSANDZ");

    // Up on the top row: the bottom row of the previous page.
    filesGameSlot = 20;
    selectedSlotIndex = 0;
    game.PressKey(vkUp);
    EXPECT_EQ(selectedSlotIndex, 4);
    EXPECT_EQ(filesGameSlot, 10);
    game.PressKey(vkUp);
    EXPECT_EQ(selectedSlotIndex, 3);
    // Down on the bottom row of the right column: its top row on the next page.
    selectedSlotIndex = 9;
    game.PressKey(vkDown);
    EXPECT_EQ(selectedSlotIndex, 5);
    EXPECT_EQ(filesGameSlot, 20);
    game.PressKey(vkDown);
    EXPECT_EQ(selectedSlotIndex, 6);
    game.PressKey(vkLeft);
    EXPECT_EQ(selectedSlotIndex, 1);
    game.PressKey(vkRight);
    EXPECT_EQ(selectedSlotIndex, 6);
    game.PressKey(vkPageDown);
    EXPECT_EQ(filesGameSlot, 30);
    game.PressKey(vkPageUp);
    EXPECT_EQ(filesGameSlot, 20);

    // Enter with a selection deselects; without one it selects the keyboard's row.
    game.PressKey(vkReturn);
    EXPECT_EQ(selectedSlotIndex, -1);
    EXPECT_EQ(slotEditActive, 0);
    // lastSlotIndex is the keyboard/hover row that Return selects when nothing is selected.
    lastSlotIndex = 8;
    game.PressKey(vkReturn);
    EXPECT_EQ(selectedSlotIndex, 8);
    EXPECT_EQ(slotEditActive, 1);
    game.RunFrames(1);
    EXPECT_EQ(selectedSlotIndex, 8) << "the key was used once";
    // A row outside 0-9 selects nothing.
    game.PressKey(vkReturn);
    lastSlotIndex = 10;
    game.PressKey(vkReturn);
    EXPECT_EQ(selectedSlotIndex, -1);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SaveLoadScreen, TypingADescription) {
    SceneHarness game({.scenes = {7}});
    // 62 characters plus one typed gives 63, the most a description takes here.
    const std::string long62(62, 'D');
    WriteSlot(game, 12, 5, long62);
    OpenScreen(game, 10);
    EXPECT_EQ(slotEditActive, 0);
    ClickRow(game, 2);
    EXPECT_EQ(slotEditActive, 1);
    game.PressKey('E', 'E');
    EXPECT_EQ(std::string(slotHeaders[2].description), long62 + "E");
    // The flag is cleared by hand to show that a dropped key still marks the row as edited.
    slotHeaders[2].descriptionEdited = 0;
    game.PressKey('F', 'F');  // the 64th: dropped, the row still marked
    EXPECT_EQ(std::string(slotHeaders[2].description), long62 + "E");
    EXPECT_EQ(slotHeaders[2].descriptionEdited, 1);
    // Two backspaces take the 63 characters back to 61.
    game.PressKey(vkBack, 8);
    game.PressKey(vkBack, 8);
    EXPECT_EQ(std::string(slotHeaders[2].description), long62.substr(0, 61));
    // S and L type letters here; they ask for no save or load.
    game.PressKey('S', 's');
    game.PressKey('L', 'l');
    EXPECT_EQ(saveLoadKey, 0);
    EXPECT_EQ(std::string(slotHeaders[2].description), long62.substr(0, 61) + "sl");

    // The typing cursor blinks every 0x6000.
    std::vector<int32_t> toggles;
    int32_t on = slotCursorOn;
    bool drawnWhileOn = true, hiddenWhileOff = true;
    for (int i = 0; i < 60; i++) {
        game.RunFrames(1);
        if (slotCursorOn != on) {
            on = slotCursorOn;
            toggles.push_back(gameClock);
        }
        const bool drawn = TextRecord(Last(game), "_") != nullptr;
        if (on) drawnWhileOn = drawnWhileOn && drawn;
        if (!on) hiddenWhileOff = hiddenWhileOff && !drawn;
    }
    ASSERT_GE(toggles.size(), 4u);
    for (size_t i = 1; i < toggles.size(); i++) {
        EXPECT_GE(GameTimeDiff(toggles[i], toggles[i - 1]), 0x6000);
        EXPECT_LE(GameTimeDiff(toggles[i], toggles[i - 1]), 0x6000 + 2200);
    }
    EXPECT_TRUE(drawnWhileOn);
    EXPECT_TRUE(hiddenWhileOff);

    // The cursor: "_" in font 203 at depth 20, on the description's last line, right after
    // its last character.
    game.RunUntil([] { return slotCursorOn == 1; }, 60, "the cursor shown");
    const RecordedDisplay& shown = Last(game);
    const DLREC* cursor = TextRecord(shown, "_");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->Z, 20);
    EXPECT_EQ(cursor->fr, 203);
    const DLREC* lastLine = nullptr;
    std::string lastText;
    // The description wraps, so the lowest text at depth 20 that is not the cursor is its last
    // line. It must therefore be a tail of the typed text.
    for (size_t i = 0; i < shown.records.size(); ++i) {
        const DLREC& r = shown.records[i];
        if (&r == cursor || r.op != opText || r.Z != 20) continue;
        if (lastLine == nullptr || r.y1 > lastLine->y1) {
            lastLine = &r;
            lastText = shown.texts[i];
        }
    }
    ASSERT_NE(lastLine, nullptr);
    EXPECT_EQ(lastLine->x1, 125);  // row 2: x0 0
    EXPECT_TRUE(long62.substr(0, 61).append("sl").ends_with(lastText)) << lastText;
    int32_t width = 0, height = 0;
    ASSERT_EQ(MeasureTextLines(lastText.c_str(), 203, &width, &height), 1);
    EXPECT_GT(width, 0);
    // The cursor's x is the last line's x plus that line's measured width in font 203.
    EXPECT_EQ(cursor->x1, lastLine->x1 + width);
    EXPECT_EQ(cursor->y1, lastLine->y1);

    // Deselected: written, no more typing.
    ClickRow(game, 2);
    EXPECT_EQ(slotEditActive, 0);
    EXPECT_EQ(slotHeaders[2].descriptionEdited, 0);
    const std::vector<uint8_t> file = ReadFixtureBytes(SlotPath(game, 12));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[16])), long62.substr(0, 61) + "sl");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SaveLoadScreen, ADoubleClickLoadsOrSavesAndSlowClicksSelectAndDeselect) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 22, 100);
    WriteSlot(game, 7, 200);
    // The last save (slot 7) is the file that saving copies into the chosen slot.
    lastSavedSlot = 7;

    // Slow: select, then deselect.
    OpenScreen(game, 20, 12);
    ClickRow(game, 2);
    EXPECT_EQ(selectedSlotIndex, 2);
    game.RunFrames(12);  // 0.396 s
    ClickRow(game, 2);
    EXPECT_EQ(selectedSlotIndex, -1);
    EXPECT_EQ(saveLoadRequest, 0);
    game.RunFrames(12);

    // Load mode: the second click loads.
    memorySnapshot = 3;
    ClickRow(game, 2);
    ClickRow(game, 2);
    EXPECT_EQ(loadSlot, 22);
    EXPECT_EQ(saveLoadRequest, saveLoadLoad);
    EXPECT_EQ(memorySnapshot, 0);
    EXPECT_EQ(saveLoadKey, 0);
    for (SaveThumbnail* t : slotThumbnails) EXPECT_EQ(t, nullptr);
    saveLoadRequest = 0;

    // Save mode: the second click saves into the empty slot 23.
    OpenScreen(game, 20, 11);
    ClickRow(game, 3);
    ClickRow(game, 3);
    EXPECT_EQ(ReadFixtureBytes(SlotPath(game, 23)), ReadFixtureBytes(SlotPath(game, 7)));
    EXPECT_EQ(saveLoadKey, 12);
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
}

// Runs the overwrite question to its answer and then shut.
void Answer(SceneHarness& game, int32_t hotspot) {
    // Step 5 is the question shown and waiting. The answer moves it to 6, and it then steps on to
    // 0 as it shuts.
    game.RunUntil([] { return slotConfirmStep == 5; }, 20, "the question");
    game.RunFrames(3);
    EXPECT_EQ(slotConfirmStep, 5) << "it waits for the answer";
    EXPECT_NE(Sprite(Last(game), slotConfirmSprite, 5), nullptr);
    game.ClickHotspot(hotspot);
    EXPECT_EQ(slotConfirmStep, 6);
    game.RunUntil([] { return slotConfirmStep == 0; }, 20, "the question shut");
}

TEST(SaveLoadScreen, LoadsAndSavesWithTheirLines) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 3, 1);
    const std::vector<uint8_t> source = WriteSlot(game, 7, 2, "THE LAST SAVE", 0x4321);
    lastSavedSlot = 7;
    // Save mode on page 0. Each of the refusals below says its own line and makes no request.
    OpenScreen(game, 0, 11);
    int from = game.frame;
    game.ClickHotspot(2);
    EXPECT_TRUE(LineSaid(game, ScreenLine(21), from));
    game.ClickHotspot(1);
    EXPECT_TRUE(LineSaid(game, ScreenLine(11), from));
    game.RunFrames(1);
    EXPECT_TRUE(ShowsText(Last(game), "Click on the slot you want to load!"));
    ClickRow(game, 3);
    game.ClickHotspot(2);
    EXPECT_TRUE(LineSaid(game, ScreenLine(22), from));
    game.RunFrames(1);
    EXPECT_TRUE(ShowsText(Last(game), "Slots 0-4 are special slots."));
    ClickRow(game, 2);
    game.ClickHotspot(1);
    EXPECT_TRUE(LineSaid(game, ScreenLine(12), from));
    EXPECT_EQ(saveLoadRequest, 0);
    EXPECT_FALSE(LineSaid(game, savedLine, from));

    // Into the empty slot 12 (row 2 stays selected): the copy at once.
    game.ClickHotspot(4);
    from = game.frame;
    game.ClickHotspot(2);
    EXPECT_EQ(ReadFixtureBytes(SlotPath(game, 12)), source);
    EXPECT_TRUE(LineSaid(game, savedLine, from));
    EXPECT_EQ(saveLoadKey, 12);
    EXPECT_EQ(loadSlot, 12);
    EXPECT_EQ(std::string(slotHeaders[2].description), "THE LAST SAVE") << "read again";
    EXPECT_EQ(slotConfirmIndex, -1);

    // Into the used slot 12: no leaves it as it was.
    WriteSlot(game, 12, 9, "KEEP ME");
    game.ClickHotspot(3);
    game.ClickHotspot(4);
    const std::vector<uint8_t> kept = ReadFixtureBytes(SlotPath(game, 12));
    game.ClickHotspot(2);
    EXPECT_EQ(slotConfirmStep, 1);
    EXPECT_EQ(slotConfirmIndex, 2);
    // Hotspot 4 answers no and leaves the file untouched.
    Answer(game, 4);
    EXPECT_EQ(ReadFixtureBytes(SlotPath(game, 12)), kept);

    // Yes: copied, and slot 12 keeps the description it showed.
    currentLine = 0;  // the line of the first save may still show
    from = game.frame;
    game.ClickHotspot(2);
    // Hotspot 1 answers yes. The copied file keeps the target's shown description, zero-padded
    // over its 64 bytes from offset 16.
    Answer(game, 1);
    std::vector<uint8_t> expected = source;
    std::memset(&expected[16], 0, 64);
    std::memcpy(&expected[16], "KEEP ME", 7);
    EXPECT_EQ(ReadFixtureBytes(SlotPath(game, 12)), expected);
    EXPECT_TRUE(LineSaid(game, savedLine, from));
    EXPECT_EQ(std::string(slotHeaders[2].description), "KEEP ME");
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SaveLoadScreen, AFailedCopySaysSoAndSavingOntoTheLastSaveKeepsItsFile) {
    SceneHarness game({.scenes = {7}});
    const std::vector<uint8_t> twelve = WriteSlot(game, 12, 3, "TWELVE");
    // Slot 8 has no file, so a copy from it fails.
    lastSavedSlot = 8;  // no file
    OpenScreen(game, 10, 11);
    // Slot 13 is written after the page was read, so its header stays empty; a failed copy does
    // not re-read the page.
    WriteSlot(game, 13, 4);  // not on the page as it was read
    ClickRow(game, 4);
    int from = game.frame;
    game.ClickHotspot(2);
    EXPECT_TRUE(LineSaid(game, ScreenLine(23), from));
    EXPECT_NE(std::memcmp(slotHeaders[3].signature, "QUIL", 4), 0) << "not read again";
    EXPECT_TRUE(ReadFixtureBytes(SlotPath(game, 14)).empty());
    EXPECT_EQ(saveLoadKey, 11);
    game.RunFrames(1);
    EXPECT_TRUE(ShowsText(Last(game), "SAVE GAME ERROR!"));

    // Saving the last save onto itself still asks the question, since slot 12 is used, and after
    // yes the file is unchanged.
    lastSavedSlot = 12;
    ClickRow(game, 2);
    from = game.frame;
    game.ClickHotspot(2);
    Answer(game, 1);
    EXPECT_TRUE(LineSaid(game, savedLine, from));
    EXPECT_EQ(ReadFixtureBytes(SlotPath(game, 12)), twelve);
}

TEST(SaveLoadScreen, ThePanelHoldsClicksBackAndBackLeavesThroughItsLine) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 5, 1, "FIVE");
    filesGameSlot = 0;
    saveLoadKey = 0;
    // Entered without waiting: while the panel opens, page turns and row clicks are ignored but
    // keys still move the selection.
    game.EnterScene(7, {}, 1);
    game.ClickHotspot(4);
    game.PressKey(vkPageDown);
    ClickRow(game, 5);
    EXPECT_EQ(filesGameSlot, 0);
    EXPECT_EQ(selectedSlotIndex, -1);
    // The keys still move the selection, but the page stays.
    game.PressKey(vkDown);
    EXPECT_EQ(selectedSlotIndex, 0);
    game.PressKey(vkUp);
    EXPECT_EQ(selectedSlotIndex, 4);
    EXPECT_EQ(filesGameSlot, 0);
    EXPECT_NE(slotPanelFrame, 0);
    game.RunUntil([] { return slotPanelFrame == 0; }, 30, "the panel open");

    // A typed description, then back.
    selectedSlotIndex = 5;
    game.PressKey('X', 'X');
    selectedSlotIndex = -1;
    game.RunFrames(20);  // the panel's clock too far behind to catch up
    const int from = game.frame;
    // Hotspot 5 is back: it plays the close sound, sets slotExitRequest to 5, and writes the typed
    // description.
    game.ClickHotspot(5);
    EXPECT_EQ(SoundsOf(game, screenClose, from), 1);
    EXPECT_EQ(slotExitRequest, 5);
    const int32_t start = slotExitFadeStart;
    int lines = 0;
    while (nextScene == 7 && game.frame < from + 40) {
        game.RunFrames(1);
        const DLREC* line = BottomLine(Last(game));
        ASSERT_NE(line, nullptr);
        ++lines;
        // Each frame until the scene changes, the bottom line's colour is blended by the clock
        // time elapsed since slotExitFadeStart.
        EXPECT_EQ(line->colour,
                  BlendColour(16, 0, 0, 19, 21, 11, GameTimeDiff(gameClock, start), 39321));
    }
    EXPECT_GE(lines, 8);
    EXPECT_EQ(nextScene, 1);
    EXPECT_EQ(slotPanelFrame, 9);
    std::vector<uint8_t> file = ReadFixtureBytes(SlotPath(game, 5));
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[16]), "FIVEX") << "written by back";

    // The leave case: descriptions written, the pictures freed.
    OpenScreen(game, 0);
    selectedSlotIndex = 5;
    game.PressKey('Y', 'Y');
    EXPECT_NE(slotThumbnails[5], nullptr);
    // Leaving to scene 3 writes the pending description, frees the thumbnails and ends editing.
    game.EnterScene(3, {}, 7);
    file = ReadFixtureBytes(SlotPath(game, 5));
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[16]), "FIVEXY");
    for (SaveThumbnail* t : slotThumbnails) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(slotEditActive, 0);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SaveLoadScreen, AFullPageKeepsWithinTheDisplayList) {
    SceneHarness game({.scenes = {7}});
    // Each of the ten rows wraps to several lines. Combined with the prompt, typing, question and
    // hover mark, this is the busiest page.
    const std::string longText =
        "A DESCRIPTION THAT RUNS OVER THREE LINES OF THE ROW'S SMALL PANEL";
    for (int32_t slot = 10; slot < 20; slot++) WriteSlot(game, slot, 100, longText);
    WriteSlot(game, 7, 1);
    lastSavedSlot = 7;
    OpenScreen(game, 10, 11);
    game.ClickHotspot(1);  // no selection: a line
    ClickRow(game, 5);
    game.PressKey('Q', 'Q');
    // Slot 15 is used, so saving into it opens the overwrite question.
    game.ClickHotspot(2);  // the question opens
    const Point p = RowPoint(game, 6);
    game.Hover(p.x, p.y);
    game.RunUntil([] { return slotConfirmStep == 5 && slotCursorOn == 1; }, 30, "the question");
    // The load click's line is still current, and the whole page stays under 100 display records.
    EXPECT_EQ(currentLine, ScreenLine(11));
    EXPECT_LT(displayListCount, 100);
    EXPECT_TRUE(game.fatalErrors.empty()) << game.fatalErrors[0].text;
}

// The overwrite question's picture steps every 0x1111 (1/15 s): after the answer, from step 6
// through 10 to shut.
TEST(SaveLoadScreen, TheQuestionStepsEveryFifteenthOfASecond) {
    SceneHarness game({.scenes = {7}});
    WriteSlot(game, 12, 9, "KEEP ME");
    OpenScreen(game, 0, 11);
    slotConfirmIndex = 2;
    slotConfirmStep = 6;
    slotConfirmTime = gameClock;
    std::vector<int32_t> changes;
    int32_t step = slotConfirmStep;
    for (int i = 0; i < 30 && slotConfirmStep != 0; i++) {
        game.RunFrames(1);
        if (slotConfirmStep != step) {
            step = slotConfirmStep;
            changes.push_back(gameClock);
        }
    }
    ASSERT_EQ(slotConfirmStep, 0);
    ASSERT_EQ(changes.size(), 5u);  // 7, 8, 9, 10, shut
    // One 33 ms frame in clock units: 33 × 65536 / 1000 = 2162 in integer division, plus 1 gives
    // 2163.
    const int32_t frame = 33 * 65536 / 1000 + 1;
    for (size_t i = 1; i < changes.size(); i++) {
        EXPECT_GE(GameTimeDiff(changes[i], changes[i - 1]), 0x1111 - frame) << i;
        EXPECT_LE(GameTimeDiff(changes[i], changes[i - 1]), 0x1111 + frame) << i;
    }
}

// The screen's story words, sprites and sounds.
TEST(SaveLoadScreen, StoryWordsSpritesAndSounds) {
    // Timer and fade-start words are transient, the steps, frames, indices and flags are saved,
    // and the sprites and sounds are constants.
    ExpectStoryWords({
        {"slotConfirmStep", swSaved, 0},
        {"slotConfirmTime", swTransient, 0},
        {"slotConfirmIndex", swSaved, 0},
        {"slotPanelFrame", swSaved, 0},
        {"slotPanelStep", swSaved, 0},
        {"slotPanelTime", swTransient, 0},
        {"slotExitRequest", swSaved, 0},
        {"slotExitFadeStart", swTransient, 0},
        {"slotLastClickRow", swSaved, 0},
        {"slotLastClickTime", swTransient, 0},
        {"slotCursorOn", swSaved, 0},
        {"slotBlinkTime", swTransient, 0},
        {"slotButtonSprite", swConstant, StoryResourceNumber(7, 7, 1)},
        {"slotFrameSprite", swConstant, StoryResourceNumber(7, 7, 2)},
        {"slotConfirmSprite", swConstant, StoryResourceNumber(7, 7, 3)},
        {"slotPanelSprite", swConstant, StoryResourceNumber(7, 7, 4)},
        {"screenOpenSound", swConstant, StoryResourceNumber(10, 8, 2)},
        {"screenCloseSound", swConstant, StoryResourceNumber(10, 8, 1)},
    });
}

}  // namespace
