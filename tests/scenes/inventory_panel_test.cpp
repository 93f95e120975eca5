// The inventory icon and panel on generated data, in a game scene whose script does
// nothing: the icon's place, variants, flash, snap and drag, the panel's offset, labels,
// scrolling and states, the flight of an item, and examining and combining items there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "platform/window.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "scenes/colony/departure_words.h"
#include "scenes/first/chapter.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/implant_gun_words.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/story_word_rows.h"

namespace {

// 902 runs a script that does nothing; 371 and 329 are registered so that their scene-specific
// handling of the panel can be reached. 329's script records itemUsedOnItem.
constexpr int32_t testScene = 902;
constexpr int32_t tableScene = 371;
constexpr int32_t crystalScene = 329;
// The icon and the panel share one depth; flash frames and button overlays are drawn one above it.
constexpr int32_t iconDepth = 0x2805;
constexpr int32_t overlayDepth = 0x2806;
// Records hold where their frame was drawn: the generated panel's first frame begins at
// image row 356, the icons' frames at their top left corner.
constexpr int32_t panelFrameTop = 356;

int32_t NoScript() {
    return 0;
}

// What the scene script saw of itemUsedOnItem, frame by frame.
std::vector<int32_t> usedOnItemSeen;
// Called once per frame while scene 329 runs; SetUp empties the record before each test.
int32_t WatchUsedOnItem() {
    usedOnItemSeen.push_back(itemUsedOnItem);
    return 0;
}

// 33 ms frames unless a flight test asks for 125 ms ones. Only testScene is listed in o.scenes,
// while all three scenes are registered.
HarnessOptions Options(uint32_t frameMs = 33) {
    HarnessOptions o;
    o.scenes = {testScene};
    o.frameMs = frameMs;
    o.registerScenes = [](SceneRegistry& r) {
        RegisterScene(r, testScene, nullptr, NoScript);
        RegisterScene(r, tableScene, nullptr, NoScript);
        RegisterScene(r, crystalScene, nullptr, WatchUsedOnItem);
    };
    return o;
}

ResourceNumber Res(int32_t word) {
    return static_cast<ResourceNumber>(word);
}

class InventoryPanel : public ::testing::Test {
protected:
    void SetUp() override { usedOnItemSeen.clear(); }

    // Enters the test scene with these items listed (and the words set).
    void Enter(SceneHarness& game, const std::vector<int32_t>& items,
               const std::vector<std::pair<std::string, int32_t>>& words = {},
               int32_t scene = testScene) {
        // The icon is shown by the setting; tests that hide it turn the setting off after
        // entering.
        showStatusAndIcon = 1;
        // The cursor away from the quick-load corner, where the game starts it.
        PlatPostMessage(msgMouseMove, 0, Point(320, 240));
        game.EnterScene(scene, words, 0);
        // The list is written after EnterScene, so whatever entering left in it is replaced by
        // exactly these items.
        inventoryCount = 0;
        for (int32_t item : items) inventoryList[inventoryCount++] = item;
    }
    // A screen point of a panel zone, with the panel where it is drawn now.
    static void PanelPoint(SceneHarness& game, int zone, int* x, int* y) {
        // The zone map gives the panel's point with the panel unmoved, and panelOffset shifts it
        // to where the panel is drawn now. The panel follows the icon, as the corner test shows
        // with the icon at y 50.
        ASSERT_TRUE(game.WindowPoint(Res(inventoryPanelZones), zone, x, y)) << zone;
        *y += panelOffset;
    }
    // Opens the panel with Space and moves the cursor onto a zone of it.
    static void OpenAndHover(SceneHarness& game, int zone) {
        // Key code 0x20, the space bar.
        game.PressKey(0x20, ' ');
        int x = 0, y = 0;
        PanelPoint(game, zone, &x, &y);
        game.Hover(x, y);
    }
    static void ClickZone(SceneHarness& game, int zone) {
        int x = 0, y = 0;
        PanelPoint(game, zone, &x, &y);
        game.ClickAt(x, y);
    }
    // The records of the last frame that draw this sprite.
    static std::vector<DLREC> Sprites(const SceneHarness& game, int32_t sprite) {
        std::vector<DLREC> found = game.Sprites(Res(sprite));
        // The harness lookup can also return records that are not sprites, so only opSprite
        // records are kept.
        std::erase_if(found, [](const DLREC& r) { return r.op != opSprite; });
        return found;
    }
    // The text records of the last frame.
    static std::vector<std::pair<std::string, DLREC>> Texts(const SceneHarness& game) {
        return game.Texts();
    }
    static bool Shows(const SceneHarness& game, const std::string& text) {
        for (const auto& [t, r] : Texts(game))
            if (t == text) return true;
        return false;
    }
    // The left button pressed (or released) at a point, without a frame.
    static void Press(int x, int y) {
        PlatPostMessage(msgMouseMove, 0, Point(x, y));
        PlatPostMessage(msgLButtonDown, 1, Point(x, y));
    }
    static void Release(int x, int y) { PlatPostMessage(msgLButtonUp, 0, Point(x, y)); }
    static uint32_t Point(int x, int y) {
        // Packs x into the low 16 bits and y into the high 16 bits, each masked to 16 bits: (320,
        // 240) becomes 0x00F00140.
        return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16;
    }
    // The texts of the text boxes of the last frame.
    static std::vector<std::string> BoxTexts(const SceneHarness& game) {
        std::vector<std::string> found;
        // Texts are stored index for index with the records, so d.texts[i] is the text of record
        // i.
        const RecordedDisplay& d = game.displays.back();
        for (size_t i = 0; i < d.records.size(); i++)
            if (d.records[i].op == opTextInBox) found.push_back(d.texts[i]);
        return found;
    }
    static std::vector<RecordedSound> SoundsOf(const SceneHarness& game, int32_t sound) {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : game.sounds)
            if (s.sound == Res(sound)) found.push_back(s);
        return found;
    }
};

// The panel's offset comes from panelIconY minus 381. The default icon y of 416 gives panelIconY
// 392, so the panel frame sits at 356 + 11. With the icon at 50, panelIconY is 50 and the frame
// moves up to 356 - 331.
TEST_F(InventoryPanel, TheIconSitsInTheCornerAndThePanelKeepsItsBandOnScreen) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    game.RunFrames(1);
    std::vector<DLREC> icon = Sprites(game, inventoryIconSprite);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].Z, iconDepth);
    EXPECT_EQ(icon[0].x1, 576);
    EXPECT_EQ(icon[0].y1, 416);
    EXPECT_EQ(icon[0].alphaNo, Res(inventoryIconMask));
    EXPECT_EQ(icon[0].alphaFr, icon[0].fr);

    game.PressKey(0x20, ' ');
    EXPECT_EQ(inventoryPanelState, 1);
    std::vector<DLREC> panel = Sprites(game, inventoryPanelSprite);
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel[0].Z, iconDepth);
    EXPECT_EQ(panel[0].fr, 1);
    EXPECT_EQ(panel[0].x1, 0);
    EXPECT_EQ(panel[0].y1, panelFrameTop + 11);
    EXPECT_EQ(panelIconY, 392);

    inventoryIconY = 50;
    game.RunFrames(1);
    EXPECT_EQ(panelIconY, 50);
    EXPECT_EQ(Sprites(game, inventoryPanelSprite)[0].y1, panelFrameTop + 50 - 381);

    inventoryIconY = 416;
    game.EnterScene(tableScene, {{"inventoryPanelState", 1}}, testScene);
    game.RunFrames(1);
    EXPECT_EQ(panelIconY, 380);  // the band ends above row 468 there
    EXPECT_TRUE(game.fatalErrors.empty());
}

// The icon is drawn again once the cursor rests on it. The hover sets state 3 and points
// cursorHotspot at the icon.
TEST_F(InventoryPanel, TheSettingHidesTheIconUntilItIsHovered) {
    SceneHarness game(Options());
    Enter(game, {});
    showStatusAndIcon = 0;
    game.RunFrames(1);
    EXPECT_TRUE(Sprites(game, inventoryIconSprite).empty());
    EXPECT_FALSE(Shows(game, "INVENTORY"));
    game.Hover(600, 440);
    EXPECT_EQ(Sprites(game, inventoryIconSprite).size(), 1u);
    EXPECT_EQ(inventoryPanelState, 3);
    EXPECT_EQ(cursorHotspot, iconHotspot);
    EXPECT_EQ(inventoryEnabled, 2);  // the icon animates while hovered
}

TEST_F(InventoryPanel, TheIconShowsWhoseInventoryAndWhetherItIsFrozen) {
    int32_t bloom = 0;
    SceneHarness game(Options());
    // The hook points at the local bloom, so setting bloom in each case switches whose inventory
    // the icon shows.
    runtimeHooks.activeCharacter = &bloom;
    Enter(game, {});
    struct Case {
        int32_t frozen, bloom, sprite;
    };
    // Sprite 1901 is shown unfrozen and 1902 frozen for the default character; 1904 and 1905 are
    // the same pair for Bloom.
    for (const Case& c : {Case{0, 0, 1901}, Case{1, 0, 1902}, Case{0, 1, 1904}, Case{1, 1, 1905}}) {
        inventoryFrozen = c.frozen;
        bloom = c.bloom;
        game.RunFrames(1);
        EXPECT_EQ(Sprites(game, MakeResourceNumber(0, rtSprite, c.sprite)).size(), 1u) << c.sprite;
    }
    switchStep = 9;  // the character switch draws its own animation there
    game.RunFrames(1);
    for (int32_t sprite : {1901, 1902, 1904, 1905})
        EXPECT_TRUE(Sprites(game, MakeResourceNumber(0, rtSprite, sprite)).empty());
}

TEST_F(InventoryPanel, AReturnedItemFlashesTheIcon) {
    SceneHarness game(Options());
    Enter(game, {});
    heldItem = cursorShape = itemGun;
    game.RunFrames(1);
    // Handing the held item back returns 1 and starts the icon's flash, which is drawn on the
    // overlay depth.
    ASSERT_EQ(ReturnHeldItem(), 1);
    std::vector<int> frames;
    std::vector<int32_t> firstSeen;
    for (int i = 0; i < 30; i++) {
        game.RunFrames(1);
        int shown = 0;
        for (const DLREC& r : Sprites(game, inventoryIconSprite))
            if (r.Z == overlayDepth) shown = r.fr;
        if (frames.empty() || frames.back() != shown) {
            frames.push_back(shown);
            firstSeen.push_back(gameClock);
        }
    }
    // The flash climbs 31, 32, 33, falls back through 32 and 31, and ends at 0 with no overlay.
    EXPECT_EQ(frames, (std::vector<int>{31, 32, 33, 32, 31, 0}));
    // One frame in clock units, taking 65536 units a second: 33 * 65536 / 1000 = 2162. From the
    // third entry on, each frame change must come 0x199A units after the last, give or take one
    // frame.
    const int32_t frame = 33 * 65536 / 1000;
    for (size_t i = 2; i < firstSeen.size(); i++) {
        EXPECT_GE(GameTimeDiff(firstSeen[i], firstSeen[i - 1]), 0x199A - frame) << i;
        EXPECT_LE(GameTimeDiff(firstSeen[i], firstSeen[i - 1]), 0x199A + frame) << i;
    }
    EXPECT_EQ(inventoryIconFlash, 0);
}

TEST_F(InventoryPanel, AnIconLeftOffTheEdgeSnapsToTheNearerEdgeWhenTouched) {
    SceneHarness game(Options());
    Enter(game, {});
    inventoryIconX = 200;
    game.RunFrames(1);
    EXPECT_EQ(Sprites(game, inventoryIconSprite)[0].x1, 200);
    // Touching an icon parked at x 200 moves it to an edge: 200 is below 288, so it goes to the
    // left edge.
    game.Hover(230, 440);
    EXPECT_EQ(inventoryIconX, 0);
    // Left of x 288 it goes to the left edge, from 288 on to the right one (x 576).
    const std::pair<int32_t, int32_t> snaps[] = {{300, 576}, {287, 0}, {288, 576}, {575, 576}};
    for (const auto& [left, snapped] : snaps) {
        SCOPED_TRACE(left);
        // Each case first moves off the icon, then sets x and hovers 30 pixels inside the icon, so
        // every case is a fresh touch.
        game.Hover(300, 200);
        inventoryIconX = left;
        game.Hover(left + 30, 440);
        EXPECT_EQ(inventoryIconX, snapped);
    }
}

TEST_F(InventoryPanel, TheIconStepsItsThirtyFramesWhileThePanelIsOpen) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    game.PressKey(0x20, ' ');
    ASSERT_NE(inventoryPanelState, 0);
    // Frames 1..30 every 0xCCC (1/20 s); a timer more than 0x6000 behind, or below 10,
    // restarts at the clock and makes one step.
    struct Case {
        const char* name;
        int32_t frame, lag, after;  // lag: clock - timer (-1: the timer at 0)
    };
    // A late timer steps once per 0xCCC until it passes the clock. At 0x3000 behind that is 3.75
    // intervals, so four steps take frame 5 to 9; at 0x6000 it is 7.5 intervals, so eight steps
    // take it to 13.
    const Case cases[] = {
        {"a fresh timer: one step at once", 5, -1, 6},
        {"0x3000 behind: four steps", 5, 0x3000, 9},
        {"0x6000 behind: eight steps", 5, 0x6000, 13},
        {"0x6001 behind: one step", 5, 0x6001, 6},
        {"after 30 comes 1", 30, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventoryIconFrame = c.frame;
        inventoryIconTime = c.lag < 0 ? 0 : GameTimeAdd(gameClock, -c.lag);
        RunInventoryIconAndPanel();
        EXPECT_EQ(inventoryIconFrame, c.after);
    }
    // Closed and not hovered, the icon rests on its frame.
    game.PressKey(0x20, ' ');
    ASSERT_EQ(inventoryPanelState, 0);
    inventoryIconFrame = 7;
    inventoryIconTime = 0;
    RunInventoryIconAndPanel();
    EXPECT_EQ(inventoryIconFrame, 7);
}

TEST_F(InventoryPanel, ADragMovesTheIconInsideItsLimits) {
    SceneHarness game(Options());
    Enter(game, {});
    // The button goes down on the icon at (600, 440) and the drag is measured from there. The
    // later hover to (300, 200) moves the icon by (-300, -240), to (276, 176).
    Press(600, 440);
    game.RunFrames(1);
    game.Hover(596, 436);  // the drag starts on the icon
    EXPECT_EQ(openPanel, iconHotspot);
    EXPECT_EQ(inventoryPanelState, 3);
    EXPECT_TRUE(Shows(game, "DRAG INVENTORY ICON"));
    for (const auto& [text, r] : Texts(game)) {
        if (text == "DRAG INVENTORY ICON") {
            EXPECT_EQ(r.extra, redTextRamp);
        }
    }
    bool helped = false;
    for (const std::string& text : BoxTexts(game))
        helped |= text.find("EDGES") != std::string::npos;
    EXPECT_TRUE(helped);
    game.Hover(300, 200);
    EXPECT_EQ(inventoryIconX, 576 - 300);
    EXPECT_EQ(inventoryIconY, 416 - 240);
    // Dropped at (0, 10), the icon would lie at (-24, -14); its limits hold it at x 0 and y 50.
    game.Hover(0, 10);
    Release(0, 10);
    game.RunFrames(1);
    EXPECT_EQ(inventoryIconX, 0);
    EXPECT_EQ(inventoryIconY, 50);
    EXPECT_EQ(openPanel, 0);
}

TEST_F(InventoryPanel, TheIconIsLabelledByWhoseInventoryItIs) {
    int32_t bloom = 0;
    SceneHarness game(Options());
    runtimeHooks.activeCharacter = &bloom;
    Enter(game, {});
    struct Case {
        int32_t frozen, bloom;
        const char* label;
    };
    for (const Case& c :
         {Case{0, 0, "INVENTORY"}, Case{1, 0, "FROZEN INVENTORY"}, Case{0, 1, "BLOOM'S INVENTORY"},
          Case{1, 1, "BLOOM'S FROZEN INVENTORY"}}) {
        inventoryFrozen = c.frozen;
        bloom = c.bloom;
        // Each case hovers a different y so that every hover is a real move onto the icon.
        game.Hover(600, 440 + c.frozen + 2 * c.bloom);
        EXPECT_TRUE(Shows(game, c.label)) << c.label;
    }
    // Holding an item: a drop sentence, whether frozen or not.
    bloom = 0;
    // While an item is held, the drop sentence replaces the inventory label.
    heldItem = cursorShape = itemGun;
    game.RunFrames(2);
    EXPECT_TRUE(Shows(game, "DROP GUN IN INVENTORY"));
}

TEST_F(InventoryPanel, TheSentenceLineStandsAboveThePanel) {
    SceneHarness game(Options());
    Enter(game, {});
    // Zone 4 is the freeze button; its label is checked at row 341.
    OpenAndHover(game, 4);
    for (const auto& [text, r] : Texts(game)) {
        if (text == "FREEZE INVENTORY") {
            EXPECT_EQ(r.y1, 341);
        }
    }
    EXPECT_TRUE(Shows(game, "FREEZE INVENTORY"));
}

TEST_F(InventoryPanel, TheButtonsScrollTheSlots) {
    SceneHarness game(Options());
    const std::vector<int32_t> five = {itemGun, itemBlade, itemMask, itemRolex, itemFuse};
    Enter(game, five);
    OpenAndHover(game, 1);
    // With five items there is nothing to scroll, so every button leaves the first slot at 0 and
    // plays no sound.
    for (int zone : {2, 3, 5, 6}) {
        ClickZone(game, zone);
        EXPECT_EQ(inventoryFirstSlot, 0) << zone;
    }
    EXPECT_TRUE(SoundsOf(game, inventoryPanelSound).empty());

    inventoryList[inventoryCount++] = itemPager;
    struct Case {
        int zone, from, to, pan;
    };
    // With six items, zone 3 steps right by one and zone 2 pages to slot 5; zone 5 pages back to 0
    // and zone 6 steps back by one. Right moves pan to 2000 and left moves to -2000, played once
    // at volume 0.
    for (const Case& c :
         {Case{3, 0, 1, 2000}, Case{2, 0, 5, 2000}, Case{5, 5, 0, -2000}, Case{6, 1, 0, -2000}}) {
        inventoryFirstSlot = c.from;
        game.ClearRecords();
        ClickZone(game, c.zone);
        EXPECT_EQ(inventoryFirstSlot, c.to) << c.zone;
        const std::vector<RecordedSound> played = SoundsOf(game, inventoryPanelSound);
        ASSERT_EQ(played.size(), 1u) << c.zone;
        EXPECT_EQ(played[0].volume, 0);
        EXPECT_EQ(played[0].pan, c.pan);
        EXPECT_EQ(played[0].loop, soundOnce);
    }

    // Held, the step button scrolls every 0.2 s without a sound.
    inventoryList[inventoryCount++] = itemSketch;
    inventoryFirstSlot = 0;
    game.ClearRecords();
    int x = 0, y = 0;
    PanelPoint(game, 3, &x, &y);
    Press(x, y);
    game.RunUntil([] { return inventoryFirstSlot == 1; }, 10, "a held step");
    // Repeating every 0.2 s, a held step cannot fire before six 33 ms frames have run since the
    // first recorded frame.
    EXPECT_GE(game.frame - game.displays.front().frame, 6);
    EXPECT_TRUE(SoundsOf(game, inventoryPanelSound).empty());
    Release(x, y);
    game.RunFrames(1);

    // The arrow keys step too.
    inventoryFirstSlot = 0;
    // 0x27 is the right arrow and 0x25 the left. The panel consumes the key, leaving lastKey at 0.
    lastKey = 0x27;
    game.RunFrames(1);
    EXPECT_EQ(inventoryFirstSlot, 1);
    EXPECT_EQ(lastKey, 0);
    lastKey = 0x25;
    game.RunFrames(1);
    EXPECT_EQ(inventoryFirstSlot, 0);
}

TEST_F(InventoryPanel, OpensByHoverAndClosesWhenTheCursorLeaves) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    game.Hover(300, 200);
    // The cursor comes from (300, 200) so that reaching the icon is a fresh hover; state 3 marks a
    // panel opened by hovering.
    game.Hover(600, 440);
    EXPECT_EQ(inventoryPanelState, 3);
    game.Hover(600, 300);  // above the band
    EXPECT_EQ(inventoryPanelState, 0);

    game.Hover(600, 440);
    int x = 0, y = 0;
    PanelPoint(game, 1, &x, &y);
    game.Hover(x, y);
    // Over one of the panel's zones the state becomes 4, and leaving the panel then closes it.
    EXPECT_EQ(inventoryPanelState, 4);
    EXPECT_EQ(cursorHotspot, panelHotspot);
    game.Hover(300, 200);  // off the panel
    EXPECT_EQ(inventoryPanelState, 0);

    game.Hover(600, 440);
    game.Hover(x, y);
    inventoryFrozen = 1;
    game.Hover(300, 200);
    EXPECT_EQ(inventoryPanelState, 4);  // frozen, it stays
}

TEST_F(InventoryPanel, FreezeReleaseAndTheIconsClick) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    OpenAndHover(game, 4);
    game.ClearRecords();
    ClickZone(game, 4);
    // Freezing turns the panel into state 1, as if it had been asked for. Unfreezing while the
    // cursor is still on the panel gives state 4.
    EXPECT_EQ(inventoryFrozen, 1);
    EXPECT_EQ(inventoryPanelState, 1);
    ClickZone(game, 4);
    EXPECT_EQ(inventoryFrozen, 0);
    EXPECT_EQ(inventoryPanelState, 4);
    const std::vector<RecordedSound> played = SoundsOf(game, inventoryPanelSound);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].pan, 1000);

    game.PressKey(0x20, ' ');  // Space closes an open panel
    EXPECT_EQ(inventoryPanelState, 0);
    // A click on the icon opens the panel frozen in state 1; a second click unfreezes it and
    // leaves state 3, because the cursor is still on the icon.
    game.ClickAt(600, 440);
    EXPECT_EQ(inventoryPanelState, 1);
    EXPECT_EQ(inventoryFrozen, 1);
    game.ClickAt(600, 440);
    EXPECT_EQ(inventoryPanelState, 3);
    EXPECT_EQ(inventoryFrozen, 0);
}

TEST_F(InventoryPanel, ARightClickClosesThePanelOnlyOffIt) {
    SceneHarness game(Options());
    Enter(game, {});
    OpenAndHover(game, 1);
    int x = 0, y = 0;
    PanelPoint(game, 9, &x, &y);
    // A right click on zone 9, inside the panel, leaves it open.
    game.RightClick(x, y);
    EXPECT_EQ(inventoryPanelState, 1);
    inventoryFrozen = 1;
    clickedLine = 77;
    // Off the panel, the right click closes it even though it is frozen, unfreezes it, and copies
    // currentLine into clickedLine.
    game.RightClick(300, 100);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryFrozen, 0);
    EXPECT_EQ(clickedLine, currentLine);
}

TEST_F(InventoryPanel, ALockCanCloseAPanelThatWasNotAskedFor) {
    SceneHarness game(Options());
    // State 2 can only come from the words here, since no player action in these tests sets it.
    Enter(game, {itemGun}, {{"inventoryPanelState", 2}});
    game.RunFrames(1);
    EXPECT_EQ(inventoryPanelState, 2);
    inputLocked = 1;
    game.RunFrames(1);
    EXPECT_EQ(inventoryPanelState, 0);
    inputLocked = 0;
}

TEST_F(InventoryPanel, TheMainMenuAndHelpButtons) {
    SceneHarness game(Options());
    Enter(game, {});
    // Zone 13 is the main-menu button: a click acts like Escape and plays the panel sound centred
    // (pan 0).
    OpenAndHover(game, 13);
    EXPECT_TRUE(Shows(game, "MAIN MENU"));
    game.ClearRecords();
    escapePressed = 0;
    ClickZone(game, 13);
    EXPECT_EQ(escapePressed, 1);
    ASSERT_EQ(SoundsOf(game, inventoryPanelSound).size(), 1u);
    EXPECT_EQ(SoundsOf(game, inventoryPanelSound)[0].pan, 0);
    escapePressed = 0;

    // While a sequence runs, the button is labelled TEMPORARILY DISABLED and a click does nothing,
    // not even the sound.
    sequenceActive = 1;
    game.RunFrames(1);
    EXPECT_TRUE(Shows(game, "TEMPORARILY DISABLED"));
    game.ClearRecords();
    ClickZone(game, 13);
    EXPECT_EQ(escapePressed, 0);
    EXPECT_TRUE(SoundsOf(game, inventoryPanelSound).empty());
    sequenceActive = 0;

    // Zone 14 is help: pan 2000, and the tick turns the request into help page 1.
    ClickZone(game, 14);
    ASSERT_EQ(SoundsOf(game, inventoryPanelSound).size(), 1u);
    EXPECT_EQ(SoundsOf(game, inventoryPanelSound)[0].pan, 2000);
    EXPECT_EQ(helpPage, 1);  // the tick took the request
}

TEST_F(InventoryPanel, AConversationsItemChoiceCountsFromItsSecondFrame) {
    SceneHarness game(Options());
    Enter(game, {itemGun}, {{"inventoryPanelState", 1}});
    showStatusAndIcon = 0;
    // A conversation that lets items be shown: its pass copies the word into
    // conversationMenuUp at the end of every frame.
    conversation = 0x2D0040;
    showItemBlocked = conversationMenuUp = 1;
    // In the first frame with the item choice up, conversationItemChoicePrev becomes 1 but the
    // panel is still shut.
    game.RunFrames(1);
    EXPECT_EQ(conversationItemChoicePrev, 1);
    EXPECT_EQ(inventoryPanelState, 0);  // not yet: the panel closes
    inventoryPanelState = 1;
    game.RunFrames(1);
    EXPECT_EQ(inventoryPanelState, 1);  // from the second frame on it may stay open
    EXPECT_EQ(inventoryIconShown, 1);
    EXPECT_EQ(Sprites(game, inventoryIconSprite).size(), 1u);
    conversation = showItemBlocked = 0;
}

TEST_F(InventoryPanel, AConversationThatShowsNoItemsTakesTheHeldItemBack) {
    SceneHarness game(Options());
    Enter(game, {itemGun}, {{"inventoryPanelState", 1}});
    // Its item choice is up (from the second frame) but its show-items word is 0: the
    // held item goes back and a show-item position, 15000..19999, becomes 0.
    struct Case {
        int32_t position, after;
    };
    // Positions 15000 and 19999, the inclusive ends of the show-item range, are reset to 0; 14999
    // and 20000 are left alone. Each case also sends the held blade flying back.
    for (const Case& c : {Case{14999, 14999}, Case{15000, 0}, Case{19999, 0}, Case{20000, 20000}}) {
        SCOPED_TRACE(c.position);
        conversation = 0x2D0040;
        conversationMenuUp = conversationItemChoicePrev = 1;
        showItemBlocked = showItemState = 0;
        inventoryPanelState = 1;
        heldItem = cursorShape = itemBlade;
        dialoguePosition = c.position;
        RunInventoryIconAndPanel();
        EXPECT_EQ(dialoguePosition, c.after);
        EXPECT_EQ(heldItem, 0);
        EXPECT_EQ(movingItem, itemBlade);
        // The returning flight is cleared so that the next case starts without one.
        movingItem = itemReturning = 0;
    }
    // Allowed to show items, nothing goes back.
    showItemBlocked = 1;
    heldItem = cursorShape = itemBlade;
    dialoguePosition = 15000;
    RunInventoryIconAndPanel();
    EXPECT_EQ(dialoguePosition, 15000);
    EXPECT_EQ(heldItem, itemBlade);
    conversation = showItemBlocked = dialoguePosition = 0;
    heldItem = cursorShape = 0;
}

TEST_F(InventoryPanel, TheButtonOverlaysShowWhatTheButtonsCanDo) {
    SceneHarness game(Options());
    Enter(game, {itemBlade, itemMask, itemRolex, itemFuse, itemPager, itemSketch, itemGun});
    OpenAndHover(game, 1);
    // Page right 9 and step right 7 while it can scroll right; page left 5 and step left 3
    // from the second slot on; 11 frozen; 13 in help mode; 15 while the main-menu button
    // is enabled.
    struct Case {
        const char* name;
        int32_t firstSlot, frozen, help, sequence;
        std::vector<int> frames;
    };
    // Seven items: first slot 2 is the end, where the right-hand overlays 7 and 9 are gone. First
    // slot 0 is the start, where 3 and 5 are missing. A running sequence removes 15.
    const std::vector<Case> cases = {
        {"at the start", 0, 0, 0, 0, {7, 9, 15}},
        {"in the middle", 1, 0, 0, 0, {3, 5, 7, 9, 15}},
        {"at the end", 2, 0, 0, 0, {3, 5, 15}},
        {"frozen", 0, 1, 0, 0, {7, 9, 11, 15}},
        {"in help mode", 0, 0, 1, 0, {7, 9, 13, 15}},
        {"during a sequence", 0, 0, 0, 1, {7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventoryFirstSlot = c.firstSlot;
        inventoryFrozen = c.frozen;
        helpPage = c.help;
        sequenceActive = c.sequence;
        inventoryPanelState = 1;
        game.RunFrames(1);
        std::vector<int> frames;
        for (const DLREC& r : Sprites(game, inventoryPanelSprite))
            if (r.Z == overlayDepth) frames.push_back(r.fr);
        std::sort(frames.begin(), frames.end());
        EXPECT_EQ(frames, c.frames);
    }
    // These words belong to the whole game, so the next test must not find them set.
    helpPage = sequenceActive = inventoryFrozen = 0;
}

// Frames 125 ms apart: about 8192 clock units (the unit tests hold the clock exactly).
constexpr uint32_t flightFrameMs = 125;

TEST_F(InventoryPanel, AnItemFliesBackToTheIconAndJoinsTheList) {
    // The same flight runs once with the panel closed and once with it open.
    for (int32_t open : {0, 1}) {
        SCOPED_TRACE(open);
        SceneHarness game(Options(flightFrameMs));
        Enter(game, {itemBlade, itemMask, itemRolex, itemFuse, itemPager, itemSketch},
              {{"inventoryPanelState", open}});
        movingItem = itemGun;
        itemReturning = 1;
        movingItemX = 320;
        movingItemY = 200;
        movingItemTime = gameClock;
        game.ClearRecords();
        game.RunFrames(1);
        // From (320, 200) toward the icon at (576, 416), half the way is x 320 + 128 and y 200 +
        // 108.
        EXPECT_NEAR(movingItemX, 448, 2);  // half the way in 1/8 s
        EXPECT_NEAR(movingItemY, 308, 2);
        const std::vector<RecordedSound> repanned = SoundsOf(game, returnItemSound);
        ASSERT_EQ(repanned.size(), 1u);
        EXPECT_EQ(repanned[0].pan, PanFromItemX(movingItemX));
        EXPECT_EQ(repanned[0].loop, -1);  // the running sound follows the icon
        EXPECT_EQ(repanned[0].volume, soundUnchanged);
        // On arrival the gun is appended as the seventh entry. A closed panel moves its first slot
        // to 2 so the newcomer can be seen; an open panel keeps 0.
        game.RunUntil([] { return movingItem == 0; }, 5, "the gun to arrive");
        EXPECT_EQ(itemReturning, 0);
        ASSERT_EQ(inventoryCount, 7);
        EXPECT_EQ(inventoryList[6], itemGun);
        EXPECT_EQ(inventoryFirstSlot, open ? 0 : 2);  // a closed panel shows the newcomer
    }
}

TEST_F(InventoryPanel, AnItemFliesToTheCursorAndComesIntoTheHand) {
    SceneHarness game(Options(flightFrameMs));
    Enter(game, {}, {{"helpPage", 2}});
    // The cursor at (103, 300) is where the flight ends; the item moves 3 pixels across and 200
    // down.
    game.Hover(103, 300);
    movingItem = itemGun;
    movingItemX = movingItemY = 100;
    movingItemTime = gameClock;
    game.RunFrames(1);
    EXPECT_EQ(movingItemX, 101);  // at least a pixel
    EXPECT_EQ(movingItemY, 150);
    game.RunUntil([] { return movingItem == 0; }, 40, "the gun to reach the cursor");
    EXPECT_EQ(heldItem, itemGun);
    EXPECT_EQ(cursorShape, itemGun);
    // The arrival takes help page 2 on to 91.
    EXPECT_EQ(helpPage, 91);
    EXPECT_EQ(movingItemX, 103);
    EXPECT_EQ(movingItemY, 300);
}

TEST_F(InventoryPanel, AFlightToACursorBeyondTheIconsLimitsStillArrives) {
    SceneHarness game(Options(flightFrameMs));
    Enter(game, {});
    // The cursor lies past the icon's limits, yet the flight ends at the icon's corner (576, 416)
    // and the gun is still taken into the hand.
    game.Hover(600, 450);
    movingItem = itemGun;
    movingItemX = 500;
    movingItemY = 300;
    movingItemTime = gameClock;
    game.RunUntil([] { return movingItem == 0; }, 40, "the gun to reach the cursor");
    EXPECT_EQ(heldItem, itemGun);
    EXPECT_EQ(movingItemX, 576);
    EXPECT_EQ(movingItemY, 416);
}

TEST_F(InventoryPanel, AFullListTurnsAnArrivingItemAway) {
    SceneHarness game(Options(flightFrameMs));
    Enter(game, {});
    // Fills the list with items 200 upward; the last entry is 299, so the list holds 100 entries.
    for (int32_t i = 0; i < inventoryListSize; i++) inventoryList[i] = ItemId(200 + i);
    inventoryCount = inventoryListSize;
    movingItem = itemGun;
    itemReturning = 1;
    // (570, 410) lies within 32 pixels of the icon, so the item arrives in this very frame and is
    // dropped, because the list is full.
    movingItemX = 570;
    movingItemY = 410;
    game.RunFrames(1);
    EXPECT_EQ(movingItem, 0);
    EXPECT_EQ(inventoryCount, inventoryListSize);
    EXPECT_EQ(inventoryList[inventoryListSize - 1], ItemId(299));
    // An item already listed is not listed twice.
    inventoryCount = 3;
    // Item 201 is already entry 1 among the first three, so its arrival leaves the count at 3.
    movingItem = ItemId(201);
    itemReturning = 1;
    game.RunFrames(1);
    EXPECT_EQ(inventoryCount, 3);
}

TEST_F(InventoryPanel, ARightClickOnAnItemSaysItsDescription) {
    SceneHarness game(Options());
    Enter(game, {itemJammer, itemGun});
    // Zone 11 is the first visible slot, zone 10 the second, and so on down to zone 8 for the
    // fourth. Here zone 11 holds the jammer and zone 10 the gun.
    OpenAndHover(game, 11);
    int x = 0, y = 0;
    PanelPoint(game, 11, &x, &y);
    game.RightClick(x, y);
    EXPECT_EQ(currentLine, itemJammer);
    game.RunFrames(1);
    EXPECT_TRUE(BoxTexts(game).empty());  // the jammer has no text

    PanelPoint(game, 10, &x, &y);
    game.RightClick(x, y);
    EXPECT_EQ(currentLine, itemGun);
    game.RunFrames(1);
    EXPECT_EQ(BoxTexts(game), std::vector<std::string>{"A laser gun. Not charged."});
    // A right click that cuts the running line says the description too.
    game.RightClick(x, y);
    EXPECT_EQ(currentLine, itemGun);
}

TEST_F(InventoryPanel, ChargingTheGunChangesItsDescriptionAtOnce) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    OpenAndHover(game, 11);
    int x = 0, y = 0;
    PanelPoint(game, 11, &x, &y);
    game.RightClick(x, y);
    game.RunFrames(1);
    EXPECT_EQ(BoxTexts(game), std::vector<std::string>{"A laser gun. Not charged."});
    // Used on the gun, the load charges it, leaves the hand empty and plays the fit sound. The
    // gun's line is said at once, and the next frame already shows the new text.
    heldItem = cursorShape = itemGunLoad;
    game.ClearRecords();
    game.ClickAt(x, y);
    EXPECT_EQ(gunCharged, 1);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(currentLine, itemGun);
    ASSERT_EQ(SoundsOf(game, itemFitSound).size(), 1u);
    game.RunFrames(1);
    EXPECT_EQ(BoxTexts(game), std::vector<std::string>{"A laser gun. Charged and ready."});
}

TEST_F(InventoryPanel, InScene329TheCrystalComesOutOfTheBiocontainer) {
    SceneHarness game(Options());
    Enter(game, {itemBiocontainer8}, {}, crystalScene);
    OpenAndHover(game, 11);
    ClickZone(game, 11);
    EXPECT_EQ(inventoryList[0], itemBiocontainer1);
    EXPECT_EQ(heldItem, itemCrystalCone);
    EXPECT_EQ(currentLine, (crystalScene << 22) + 24);
    // Used on an item, the click counts as such for that frame only.
    ASSERT_GE(usedOnItemSeen.size(), 2u);
    usedOnItemSeen.clear();
    // The crystal is used back on the container. The script sees itemUsedOnItem as 1 in the
    // click's frame and 0 in the next.
    ClickZone(game, 11);
    game.RunFrames(1);
    EXPECT_EQ(usedOnItemSeen, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(inventoryList[0], itemBiocontainer8);  // the crystal went back in
    EXPECT_EQ(biocontainerContent, 2);
}

TEST_F(InventoryPanel, TheImplantGunFiresAtTheBiocontainer) {
    SceneHarness game(Options());
    // The start alone: the shot's own tick would draw its first frame in this frame, and the
    // sprite's fetch reads the clock anew.
    runtimeHooks.implantGunTick = [] {};
    Enter(game, {itemBlade, itemMask, itemBiocontainer1},
          {{"colonyLeft", 1}, {"greyImplanted", 1}, {"implantGunLoad", itemSpecialImplant}});
    currentLine = (testScene << 22) + 3;
    heldItem = cursorShape = itemImplantGun;
    OpenAndHover(game, 9);
    // Zone 9 is the third slot, the biocontainer. The shot starts with frame 1 and is due 0xCCC
    // later. Input is locked and a sequence begun, the line is cut, and the panel stays asked for.
    ClickZone(game, 9);
    EXPECT_EQ(implantShotX, 303 - 58);
    EXPECT_EQ(implantShotY, 392 - 18);
    EXPECT_EQ(implantShotFrame, 1);
    EXPECT_EQ(implantShotTime, GameTimeAdd(gameClock, 0xCCC));
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(inventoryPanelState, 1);
    EXPECT_EQ(inputLocked, 1);
    EXPECT_EQ(sequenceActive, 1);
    EXPECT_EQ(currentLine, 0);
    // These are game-wide words, so the next test must not find them set.
    inputLocked = sequenceActive = 0;
}

TEST_F(InventoryPanel, AFirstSlotOutsideTheListShowsEmptySlots) {
    SceneHarness game(Options());
    Enter(game, {itemGun, itemBlade}, {{"inventoryFirstSlot", -3}, {"inventoryPanelState", 1}});
    game.RunFrames(1);
    int x = 0, y = 0;
    PanelPoint(game, 11, &x, &y);
    // With first slot -3, zone 11 shows entry -3, which holds nothing: the click takes nothing and
    // leaves the list at two.
    game.ClickAt(x, y);  // entry -3: empty, nothing to take
    EXPECT_EQ(hoveredItem, 0);
    EXPECT_EQ(hoveredItemIndex, -3);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(inventoryCount, 2);
    PanelPoint(game, 8, &x, &y);
    // Zone 8 is three slots further on, at entry 0, where the gun is drawn at x 370.
    game.Hover(x, y);  // entry 0
    EXPECT_EQ(hoveredItem, itemGun);
    EXPECT_EQ(Sprites(game, itemGun)[0].x1, 370);
    // A first slot far past the list shows only empty slots.
    inventoryFirstSlot = INT32_MAX;
    game.Hover(x, y);
    EXPECT_EQ(hoveredItem, 0);
    EXPECT_TRUE(Sprites(game, itemGun).empty());
}

TEST_F(InventoryPanel, TheCardsAreCalledWhatTheChapterNamesThem) {
    SceneHarness game(Options());
    Enter(game, {itemBlade, itemACard});
    // The chapter's label replaces the card's name. The memorizer texts are restored afterwards
    // because they belong to the whole game.
    SetFirstCardLabel("MED CARD");
    OpenAndHover(game, 10);
    EXPECT_TRUE(Shows(game, "MED CARD"));
    memorizerTexts = initialMemorizerTexts;
}

}  // namespace

namespace {

TEST_F(InventoryPanel, TheMainMenuButtonWaitsWhileThePlayerIsBusy) {
    SceneHarness game(Options());
    Enter(game, {});
    OpenAndHover(game, 13);
    // A busy player disables the main-menu button until playerBusy is 0 again.
    playerBusy = 1;
    game.RunFrames(1);
    EXPECT_EQ(mainMenuButtonEnabled, 0);
    EXPECT_TRUE(Shows(game, "TEMPORARILY DISABLED"));
    escapePressed = 0;
    ClickZone(game, 13);
    EXPECT_EQ(escapePressed, 0);
    playerBusy = 0;
    game.RunFrames(1);
    EXPECT_EQ(mainMenuButtonEnabled, 1);
}

TEST_F(InventoryPanel, AHoverOpenedPanelClosesOnlyOutsideItsBand) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    // The icon at y 200: off = 200 - 381, the band from row 355 + off to row 469 + off.
    inventoryIconY = 200;
    // With the icon at y 200 the offset is -181, so the band runs from row 174 to row 288
    // inclusive, and 173 and 289 lie outside it.
    const int32_t top = 355 + 200 - 381, bottom = 469 + 200 - 381;
    struct Case {
        int y;
        bool open;
    };
    for (const Case& c :
         {Case{top, true}, Case{top - 1, false}, Case{bottom, true}, Case{bottom + 1, false}}) {
        SCOPED_TRACE(c.y);
        game.Hover(300, 100);
        game.Hover(600, 248);  // on the icon, off the panel's zones
        ASSERT_EQ(inventoryPanelState, 3);
        game.Hover(20, c.y);
        EXPECT_EQ(inventoryPanelState != 0, c.open);
    }
}

TEST_F(InventoryPanel, TheArrowKeysScrollWithTheSoundAndLightTheStepButtons) {
    SceneHarness game(Options());
    Enter(game, {itemBlade, itemMask, itemRolex, itemFuse, itemPager, itemSketch, itemGun});
    OpenAndHover(game, 1);
    // The right arrow: pan 2000; the left arrow: pan -2000.
    for (const auto& [key, pan] : {std::pair{0x27, 2000}, std::pair{0x25, -2000}}) {
        inventoryFirstSlot = 1;
        game.ClearRecords();
        lastKey = key;
        game.RunFrames(1);
        EXPECT_EQ(inventoryFirstSlot, key == 0x27 ? 2 : 0);
        const std::vector<RecordedSound> played = SoundsOf(game, inventoryPanelSound);
        ASSERT_EQ(played.size(), 1u) << key;
        EXPECT_EQ(played[0].pan, pan);
    }
    // Held, an arrow key lights its step button: 2 for left, 6 for right.
    inventoryFirstSlot = 1;
    leftArrowHeld = rightArrowHeld = 1;
    game.RunFrames(1);
    std::vector<int> frames;
    for (const DLREC& r : Sprites(game, inventoryPanelSprite))
        if (r.Z == overlayDepth) frames.push_back(r.fr);
    std::sort(frames.begin(), frames.end());
    // Compared with the middle case of the overlay table (3, 5, 7, 9, 15), the held left arrow
    // swaps 3 for 2 and the held right arrow swaps 7 for 6.
    EXPECT_EQ(frames, (std::vector<int>{2, 5, 6, 9, 15}));
    leftArrowHeld = rightArrowHeld = 0;
}

TEST_F(InventoryPanel, ThePutBackButtonShowsTheHeldItem) {
    SceneHarness game(Options());
    Enter(game, {itemBlade});
    heldItem = cursorShape = itemGun;
    // Over zone 12, the put-back button, the cursor shows the held gun.
    OpenAndHover(game, 12);
    EXPECT_EQ(cursorShape, itemGun);
    int x = 0, y = 0;
    PanelPoint(game, 1, &x, &y);
    game.Hover(x, y);
    EXPECT_EQ(cursorShape, 0);  // the pointer on the band
    PanelPoint(game, 12, &x, &y);
    game.Hover(x, y);
    EXPECT_EQ(cursorShape, itemGun);
    heldItem = cursorShape = 0;
}

TEST_F(InventoryPanel, SpaceAndLocksOnAnAskedForPanel) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    game.PressKey(0x20, ' ');
    ASSERT_EQ(inventoryPanelState, 1);
    // A lock closes only a panel in a state above 1.
    inputLocked = 1;
    game.RunFrames(1);
    EXPECT_EQ(inventoryPanelState, 1);
    inputLocked = 0;
    // Space on a frozen panel closes and releases it.
    inventoryFrozen = 1;
    game.PressKey(0x20, ' ');
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(inventoryFrozen, 0);
}

TEST_F(InventoryPanel, AfterASceneChangeTheIconOpensThePanelOnlyOnceLeft) {
    SceneHarness game(Options());
    Enter(game, {itemGun});
    game.Hover(600, 440);
    ASSERT_EQ(inventoryPanelState, 3);
    game.Hover(300, 100);
    ASSERT_EQ(inventoryPanelState, 0);
    // While the block is set, the icon takes the hover but does not open the panel. Leaving the
    // icon clears the block, and the next hover opens it.
    inventoryHoverBlock = 1;
    game.Hover(600, 440);
    EXPECT_EQ(inventoryPanelState, 0);
    EXPECT_EQ(cursorHotspot, iconHotspot);
    game.Hover(300, 100);
    EXPECT_EQ(inventoryHoverBlock, 0);
    game.Hover(600, 440);
    EXPECT_EQ(inventoryPanelState, 3);
}

TEST_F(InventoryPanel, AReturningItemArrivesWithin32PixelsOfTheIcon) {
    SceneHarness game(Options(flightFrameMs));
    Enter(game, {});
    // The icon at (576, 416): 32 pixels off on both axes is home, 33 is not.
    struct Case {
        int32_t x, y;
        bool arrives;
    };
    // (544, 384) is exactly 32 pixels off on both axes. The other two cases are 33 off on one axis
    // each.
    for (const Case& c : {Case{544, 384, true}, Case{543, 416, false}, Case{576, 383, false}}) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        inventoryCount = 0;
        movingItem = itemGun;
        itemReturning = 1;
        movingItemX = c.x;
        movingItemY = c.y;
        movingItemTime = gameClock;
        game.RunFrames(1);
        EXPECT_EQ(movingItem == 0, c.arrives);
        EXPECT_EQ(inventoryCount, c.arrives ? 1 : 0);
        // Lets a flight that did not arrive finish, so the next case starts with none.
        game.RunUntil([] { return movingItem == 0; }, 10, "the gun to arrive");
    }
}

TEST_F(InventoryPanel, AnItemReturnedToAFrozenPanelLeavesTheListWhereItWas) {
    SceneHarness game(Options(flightFrameMs));
    Enter(game, {itemBlade, itemMask, itemRolex, itemFuse, itemPager, itemSketch},
          {{"inventoryFrozen", 1}});
    inventoryPanelState = 0;
    inventoryFrozen = 1;
    movingItem = itemGun;
    itemReturning = 1;
    movingItemX = 570;
    movingItemY = 410;
    game.RunFrames(1);
    ASSERT_EQ(movingItem, 0);
    ASSERT_EQ(inventoryCount, 7);
    // A frozen panel keeps first slot 0 after the arrival, whereas a closed, unfrozen one moves to
    // 2 in the flight test above.
    EXPECT_EQ(inventoryFirstSlot, 0);
    inventoryFrozen = 0;
}

TEST_F(InventoryPanel, AnArrivingItemTakesTheCursorOnlyFromTheFirstThreeShapes) {
    // Shapes 0-2 give way to the item; 3 and above stay.
    for (const auto& [shape, after] : {std::pair{2, itemGun}, std::pair{3, 3}}) {
        SCOPED_TRACE(shape);
        SceneHarness game(Options(flightFrameMs));
        Enter(game, {});
        game.Hover(103, 300);
        movingItem = itemGun;
        // One pixel short of the cursor, so two passes bring the gun into the hand.
        movingItemX = 102;
        movingItemY = 300;
        movingItemTime = gameClock;
        cursorShape = shape;
        RunInventoryAndGadgets();
        RunInventoryAndGadgets();
        ASSERT_EQ(heldItem, itemGun);
        EXPECT_EQ(cursorShape, after);
        heldItem = cursorShape = 0;
    }
}

// The panel's story words with their class and new-game value, and its sprites, zone map
// and sounds.
TEST_F(InventoryPanel, StoryWordsSpritesAndSounds) {
    // The panel's words with their class and new-game value, followed by its constant resources.
    ExpectStoryWords({
        {"inventoryPanelState", swSaved, 0},
        {"inventoryFrozen", swSaved, 0},
        {"inventoryFirstSlot", swSaved, 0},
        {"inventoryIconX", swSaved, 576},
        {"inventoryIconY", swSaved, 416},
        {"inventoryIconShown", swSaved, 0},
        {"inventoryIconFrame", swSaved, 1},
        {"inventoryIconTime", swTransient, 0},
        {"inventoryIconFlash", swSaved, 0},
        {"inventoryIconFlashTime", swTransient, 0},
        {"inventoryHoverBlock", swSaved, 0},
        {"hoveredItem", swSaved, 0},
        {"hoveredItemIndex", swSaved, 0},
        {"panelIconY", swSaved, 0},
        {"mainMenuButtonEnabled", swSaved, 1},
        {"conversationItemChoicePrev", swSaved, 0},
        {"movingItemTime", swTransient, 0},
        {"inventoryIconSprite", swConstant, StoryResourceNumber(0, 7, 1901)},
        {"inventoryPanelSprite", swConstant, StoryResourceNumber(0, 7, 1903)},
        {"inventoryIconMask", swConstant, StoryResourceNumber(0, 7, 1906)},
        {"inventoryPanelZones", swConstant, StoryResourceNumber(0, 4, 1904)},
        {"inventoryPanelSound", swConstant, StoryResourceNumber(1, 8, 11)},
        {"returnItemSound", swConstant, StoryResourceNumber(1, 8, 14)},  // the flight
    });
}

}  // namespace
