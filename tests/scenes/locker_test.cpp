// The sliding-tile lock: its functions, and its close-up run by a stand-in scene of the test
// (398) with a locker of its own (combination 5, base 50, closing outside walk zone 5,
// MARSHALL'S PAPER as the easy game's key).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/inventory_objects_words.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines_words.h"
#include "runtime/runtime_hooks.h"
#include "runtime/screen_aids_words.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/locker.h"
#include "tests/scenes/colony_env.h"

namespace {

constexpr int32_t testScene = 398;
constexpr ResourceNumber tileSprite =
    MakeResourceNumber(10, rtSprite, 398);  // a tile sprite of the test
constexpr ResourceNumber panelMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr ResourceNumber SharedSound(uint32_t n) {
    return MakeResourceNumber(10, rtSound, n);
}

// The stand-in scene's words.
int32_t cells[9], lockerOpen, setUp, slidesLeft, animationTime, rotatingCell, rotationFrame,
    slidingCell, holeX, holeY, panelX = 470, panelY = 190, lastRandomClick, gestureTime;
int32_t openings;
int32_t scriptClock;  // the clock the script last ran at

const Locker testLocker{
    .cells = cells,
    .words = {&lockerOpen, &setUp, &slidesLeft, &animationTime, &rotatingCell, &rotationFrame,
              &slidingCell, &holeX, &holeY, &panelX, &panelY, &lastRandomClick},
    .combination = 5,
    .base = 50,
    .tileSprite = tileSprite,
    .litEntry = 6,
    .closeZone = 5,
    .keyItem = itemMarshallsPaper,
    .refusalLine = 260,
    .opened = [] { ++openings; },
    .gestureTime = &gestureTime};

void ResetWords() {
    std::fill(std::begin(cells), std::end(cells), 0);
    lockerOpen = setUp = slidesLeft = animationTime = rotatingCell = rotationFrame = slidingCell =
        holeX = holeY = lastRandomClick = gestureTime = openings = 0;
    panelX = 470;
    panelY = 190;
    lockerLastHole = 0;
}

// Forced draws: each from the queue, then 0.
std::deque<int32_t> forced;
int32_t drawCount;
int32_t ForcedDraw(uint32_t) {
    ++drawCount;
    if (forced.empty()) return 0;
    const int32_t r = forced.front();
    forced.pop_front();
    return r;
}

constexpr HotspotZoneSpec roomZones[] = {
    {.zone = 3, .label = "CABINET", .rect = {20, 20, 200, 150}}};
constexpr WalkZoneSpec walkZones[] = {{.zone = 4, .rect = {0, 400, 300, 480}},
                                      {.zone = 5, .rect = {300, 400, 640, 480}}};
constexpr SpriteSpec sprites[] = {{.resource = tileSprite, .first = 1, .last = 32}};
constexpr SceneManifest testManifest{
    .scene = testScene, .hotspots = roomZones, .walkZones = walkZones, .sprites = sprites};

HarnessOptions LockerOptions() {
    HarnessOptions o = FirstChapterGame::Options(true, {testScene});
    o.frameMs = 34;  // a frame a little longer than a turn's step
    o.manifests = {&testManifest};
    o.noErr = true;
    o.registerScenes = [](SceneRegistry& r) {
        RegisterScene(
            r, testScene, [](int32_t) { playerActor.state = 0; },
            [] {
                scriptClock = gameClock;
                RunLockerCloseUp(testLocker);
                return 0;
            });
    };
    return o;
}

class LockerScene : public SceneHarness {
public:
    LockerScene() : SceneHarness(LockerOptions()) {
        ResetWords();
        ResetColonyRandom();
        EnterScene(testScene, {}, 0);
        previousState = runtimeHooks.miniGameStates[0];
        runtimeHooks.miniGameStates[0] = &lockerOpen;
        playerActor.zone = 5;
        RunFrames(3);
    }
    ~LockerScene() {
        runtimeHooks.miniGameStates[0] = previousState;
        ResetColonyRandom();
        ResetWords();
    }
    // Opens the close-up on a locker laid out as given.
    void Open(std::initializer_list<int32_t> layout) {
        std::copy(layout.begin(), layout.end(), cells);
        setUp = 1;
        lockerOpen = 1;
        RunFrames(1);
    }
    void PointAt(int zone, int* x, int* y) {
        if (!WindowPoint(panelMap, zone, x, y)) ADD_FAILURE() << "no point for zone " << zone;
        *x += panelX;
        *y += panelY;
    }
    // Yes on the choice panel, as the player clicks it.
    void AcceptOffer() {
        Hover(250, 40);
        if (choicePanelFrame != 7) ClickAt(250, 40);
        RunUntil([] { return choicePanelFrame == 7; }, 40, "the offer to open");
        ClickAt(250, 40);
    }
    void ClickZone(int zone) { ClickWindowZone(panelMap, zone, panelX, panelY); }
    void RightClickZone(int zone) {
        int x = 0, y = 0;
        PointAt(zone, &x, &y);
        RightClick(x, y);
    }
    void HoverZone(int zone) {
        int x = 0, y = 0;
        PointAt(zone, &x, &y);
        Hover(x, y);
    }
    const int32_t* previousState = nullptr;
    size_t Played(ResourceNumber sound) const {
        return static_cast<size_t>(
            std::count_if(sounds.begin(), sounds.end(),
                          [&](const RecordedSound& s) { return s.sound == sound; }));
    }
};

constexpr std::initializer_list<int32_t> solved5 = {1, 5, 9, 13, 0, 17, 21, 25, 29};

TEST(LockerPuzzle, SetUpSolvedOrScrambledAndTheIllegalCombinations) {
    LockerScene game;
    SetUpLocker(105, cells);
    EXPECT_EQ(std::vector<int32_t>(cells, cells + 9), std::vector<int32_t>(solved5));
    EXPECT_EQ(IsLockerSolved(5, cells), 1);
    EXPECT_EQ(IsLockerSolved(4, cells), 0);
    EXPECT_EQ(IsLockerSolved(0, cells), 0);

    SetUpLocker(5, cells);
    EXPECT_EQ(std::count(cells, cells + 9, 0), 1);
    std::vector<int32_t> tiles;
    for (int32_t v : cells)
        if (v != 0) {
            tiles.push_back((v - 1) / 4);
            EXPECT_NE((v - 1) % 4, 0) << "upright";
        }
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(tiles, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    const std::vector<int32_t> before(cells, cells + 9);
    for (int32_t bad : {0, 100, 110}) {
        SCOPED_TRACE(bad);
        game.fatalErrors.clear();
        SetUpLocker(bad, cells);
        game.RunFrames(1);
        ASSERT_FALSE(game.fatalErrors.empty());
        EXPECT_NE(game.fatalErrors.back().text.find("ILLEGAL LOCKER COMBINATION!"),
                  std::string::npos);
        EXPECT_EQ(std::vector<int32_t>(cells, cells + 9), before);
    }
}

TEST(LockerPuzzle, OnlyTheHolesNeighboursSlide) {
    const int32_t layout[9] = {1, 5, 9, 13, 0, 17, 21, 25, 29};
    for (int32_t cell : {2, 4, 6, 8}) EXPECT_EQ(CanSlideLockerTile(cell, layout), 1) << cell;
    for (int32_t cell : {1, 3, 5, 7, 9, 0, 10})
        EXPECT_EQ(CanSlideLockerTile(cell, layout), 0) << cell;
    const int32_t noHole[9] = {1, 5, 9, 13, 2, 17, 21, 25, 29};
    for (int32_t cell = 1; cell <= 9; cell++) EXPECT_EQ(CanSlideLockerTile(cell, noHole), 0);
}

TEST(LockerPuzzle, ARandomSlideUndoesTheLastOnlyAtTheHundredthPick) {
    int32_t layout[9] = {1, 5, 9, 13, 0, 17, 21, 25, 29};
    lockerLastHole = 3;  // the last slide came from cell 4
    colonyRandom = ForcedDraw;
    forced.assign(200, 1);  // always cell 4, the hole's second neighbour
    drawCount = 0;
    SlideRandomLockerTile(layout);
    EXPECT_EQ(drawCount, 100);
    EXPECT_EQ(layout[4], 13);
    EXPECT_EQ(layout[3], 0);
    EXPECT_EQ(lockerLastHole, 4);
    // One refused pick, then another neighbour.
    forced = {1, 0};  // cell 5 (the last hole), then cell 1
    drawCount = 0;
    SlideRandomLockerTile(layout);
    EXPECT_EQ(drawCount, 2);
    EXPECT_EQ(layout[3], 1);
    EXPECT_EQ(layout[0], 0);
    ResetColonyRandom();
    lockerLastHole = 0;
}

TEST(LockerPuzzle, TurningATileFourTimesGivesItBack) {
    int32_t v = 1;
    std::vector<int32_t> seen;
    for (int k = 0; k < 4; k++) seen.push_back(v = TurnLockerTile(v));
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 1}));
    EXPECT_EQ(TurnLockerTile(32), 29);
}

TEST(LockerCloseUp, ARightClickTurnsTheTileInNineOverlayFrames) {
    LockerScene game;
    game.Open(solved5);
    game.RightClickZone(7);
    const int32_t started = scriptClock;
    EXPECT_EQ(rotatingCell, 7);
    EXPECT_EQ(rotationFrame, 1);
    EXPECT_EQ(game.Played(SharedSound(42)), 1u);
    EXPECT_EQ(sceneRightClick, 0);
    std::vector<int32_t> values{cells[6]};
    int32_t changedAt = 0;
    game.RunUntil(
        [&] {
            if (cells[6] != values.back()) {
                values.push_back(cells[6]);
                changedAt = rotationFrame;
            }
            if (animationTime != 0) {
                EXPECT_EQ(cursorHotspot, -1) << "nothing answers meanwhile";
            }
            return rotatingCell == 0;
        },
        30, "the turn's end");
    const int32_t took = GameTimeDiff(scriptClock, started);
    EXPECT_EQ(values, (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(changedAt, 5);
    EXPECT_GE(took, 9 * 2184);
    EXPECT_LT(took, 9 * 2184 + 2 * 2184);
    EXPECT_EQ(rotationFrame, 0);
    EXPECT_EQ(animationTime, 0);
    // Three turns more bring it back upright.
    for (int k = 0; k < 3; k++) {
        game.RightClickZone(7);
        game.RunUntil([] { return rotatingCell == 0; }, 30, "a turn");
    }
    EXPECT_EQ(cells[6], 21);
}

TEST(LockerCloseUp, ALeftClickSlidesANeighbourIntoTheHoleInAQuarterSecond) {
    LockerScene game;
    panelX = 100;
    game.Open(solved5);
    // Away from the hole: consumed, nothing else.
    game.ClickZone(1);
    EXPECT_EQ(slidingCell, 0);
    EXPECT_EQ(game.Played(SharedSound(41)), 0u);
    EXPECT_EQ(leftClick, 0);

    game.ClickZone(2);
    const int32_t started = scriptClock;
    EXPECT_EQ(slidingCell, 2);
    EXPECT_EQ(game.Played(SharedSound(41)), 1u);
    EXPECT_NEAR(GameTimeDiff(animationTime, started), 16384, 1);  // the clock's own rounding
    game.RunUntil([] { return GameTimeDiff(animationTime, scriptClock) <= 8192; }, 10, "halfway");
    // Drawn between its cell (50, 1) and the hole (50, 50) by the time left; the tile of
    // cell 1, at (1, 1), gives the placeholder frames' own offset.
    const int32_t r = GameTimeDiff(animationTime, scriptClock);
    const DLREC* still = nullptr;
    const DLREC* sliding = nullptr;
    for (const DLREC& rec : game.displays.back().records) {
        if (rec.no == tileSprite && rec.fr == 1) still = &rec;
        if (rec.no == tileSprite && rec.fr == 5) sliding = &rec;
    }
    ASSERT_NE(still, nullptr);
    ASSERT_NE(sliding, nullptr);
    EXPECT_EQ(sliding->x1 - still->x1, 50 - 1);
    EXPECT_EQ(sliding->y1 - still->y1, 50 + (1 - 50) * r / 16384 - 1);
    EXPECT_GT(r, 0);
    game.RunUntil([] { return slidingCell == 0; }, 10, "the slide's end");
    EXPECT_GE(GameTimeDiff(scriptClock, started), 16384);
    EXPECT_EQ(cells[4], 5);
    EXPECT_EQ(cells[1], 0);
}

TEST(LockerCloseUp, RandomScramblesOnADoubleClickOnly) {
    LockerScene game;
    game.RunFrames(40);  // the clock well past the first half second
    game.Open(solved5);
    game.ClickZone(11);
    EXPECT_EQ(slidesLeft, 0);
    game.RunFrames(16);  // 16 frames of 33 ms: past 32768 units
    game.ClickZone(11);
    EXPECT_EQ(slidesLeft, 0);
    EXPECT_EQ(game.Played(SharedSound(46)), 0u);
    game.ClickZone(11);  // one frame after the last
    EXPECT_EQ(game.Played(SharedSound(46)), 1u);
    EXPECT_GE(slidesLeft + 1, 40);  // one slide may have run in that frame
    EXPECT_LE(slidesLeft, 59);
    std::vector<int32_t> slideTimes;
    int32_t last = -1;
    game.RunUntil(
        [&] {
            if (slidesLeft != last) {
                slideTimes.push_back(gameClock);
                last = slidesLeft;
            }
            return slidesLeft == 0;
        },
        120, "the scramble's end");
    EXPECT_EQ(animationTime, 0);
    EXPECT_GE(slideTimes.size(), 40u);
    for (size_t k = 1; k < slideTimes.size(); k++)
        EXPECT_GE(GameTimeDiff(slideTimes[k], slideTimes[k - 1]), 2048);
    for (int32_t v : cells)
        if (v != 0) {
            EXPECT_NE((v - 1) % 4, 0) << "every tile turned";
        }
}

TEST(LockerCloseUp, DoneHelpAndClose) {
    LockerScene game;
    game.Open(solved5);
    cells[0] = 2;  // one tile turned: not solved
    game.ClickZone(10);
    EXPECT_EQ(game.Played(SharedSound(44)), 1u);
    EXPECT_EQ(lockerOpen, 1);
    cells[0] = 1;
    game.ClickZone(10);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(lockerOpen, 0);
    EXPECT_EQ(game.Played(SharedSound(43)), 1u);
    game.RunFrames(2);
    EXPECT_EQ(openings, 1);

    game.Open(solved5);
    game.ClickZone(12);
    EXPECT_EQ(currentLine, 0x100501);
    EXPECT_EQ(game.Played(SharedSound(45)), 1u);
    game.ClickZone(12);
    EXPECT_EQ(currentLine, 0);

    gestureTime = 12345;
    game.ClickZone(13);
    EXPECT_EQ(lockerOpen, 0);
    EXPECT_EQ(gestureTime, 0);
}

TEST(LockerCloseUp, HotspotsRightClicksAndTheHeldItem) {
    LockerScene game;
    game.Open(solved5);
    for (int zone : {1, 9, 10, 13}) {
        game.HoverZone(zone);
        EXPECT_EQ(cursorHotspot, 50 + zone);
    }
    // A right click on the room's hotspot sends the held item back.
    heldItem = cursorShape = itemMarshallsPaper;
    game.RightClick(100, 80);
    EXPECT_EQ(heldItem, 0);
    EXPECT_EQ(sceneRightClick, 0);
    EXPECT_EQ(rotatingCell, 0);
}

TEST(LockerCloseUp, DraggingKeepsThePanelOnScreenAndLeavingItsPlaceClosesIt) {
    LockerScene game;
    game.Open(solved5);
    game.Drag(panelX + 75, panelY + 5, 630, 470, 6);
    EXPECT_EQ(panelX, 482);
    EXPECT_EQ(panelY, 292);
    game.Drag(panelX + 75, panelY + 5, 0, 0, 6);
    EXPECT_EQ(panelX, 8);
    EXPECT_EQ(panelY, 8);
    playerActor.zone = 4;
    game.RunFrames(1);
    EXPECT_EQ(lockerOpen, 0);
}

TEST(LockerCloseUp, TheEasyGamesSkipNeedsTheKey) {
    LockerScene game;
    easyMode = 1;
    game.Open({1, 5, 9, 13, 0, 17, 21, 25, 30});
    EXPECT_EQ(choicePanelScene, testScene);
    EXPECT_EQ(choicePanelX, 214);
    EXPECT_EQ(choicePanelY, 25);
    // Refused without the key: the refusal line, and the offer comes again.
    game.AcceptOffer();
    ASSERT_FALSE(game.lines.empty());
    EXPECT_EQ(game.lines.back().value, (testScene << 22) + 260);
    EXPECT_EQ(IsLockerSolved(5, cells), 0);
    // With the key: solved, still open for DONE.
    AddInventoryItem(itemMarshallsPaper);
    game.AcceptOffer();
    EXPECT_EQ(IsLockerSolved(5, cells), 1);
    EXPECT_EQ(lockerOpen, 1);
    // Shut, a standing offer is withdrawn.
    lockerOpen = 0;
    choicePanelScene = testScene;
    game.RunFrames(1);
    EXPECT_EQ(choicePanelScene, -1);
    easyMode = 0;
}

TEST(LockerCloseUp, AfterALoad) {
    LockerScene game;
    game.Open(solved5);
    // A slide in progress ends at once; a turn runs on; a stray cell does nothing.
    slidingCell = 2;
    animationTime = 0;
    game.RunFrames(1);
    EXPECT_EQ(slidingCell, 0);
    EXPECT_EQ(cells[4], 5);

    rotatingCell = 7;
    rotationFrame = 3;
    animationTime = 0;
    game.RunUntil([] { return rotatingCell == 0; }, 20, "the turn to end");
    EXPECT_EQ(cells[6], 22);

    slidingCell = 12;
    const std::vector<int32_t> before(cells, cells + 9);
    game.RunFrames(2);
    EXPECT_EQ(slidingCell, 0);
    EXPECT_EQ(std::vector<int32_t>(cells, cells + 9), before);

    // A scramble with 30 slides left goes on, one every 2048 units.
    gameClock = 4096;
    slidesLeft = 30;
    animationTime = 0;
    game.RunFrames(1);
    EXPECT_EQ(slidesLeft, 29);
    game.RunUntil([] { return slidesLeft == 0; }, 60, "the scramble");
}

TEST(LockerPuzzle, AScrambleIsSixtySevenSlidesSoTheHoleEndsAnOddWalkAway) {
    // Each random slide moves the hole to a neighbour; after 67 of them the hole of
    // combination 5 (the centre) lies on an edge's middle cell, never on a corner or the
    // centre; the tiles are then all turned.
    LockerScene game;
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(round);
        SetUpLocker(5, cells);
        const int32_t hole = static_cast<int32_t>(std::find(cells, cells + 9, 0) - cells) + 1;
        EXPECT_TRUE(hole == 2 || hole == 4 || hole == 6 || hole == 8) << hole;
        SetUpLocker(1, cells);  // from a corner: the hole ends off the corners' parity
        const int32_t from1 = static_cast<int32_t>(std::find(cells, cells + 9, 0) - cells) + 1;
        EXPECT_TRUE(from1 == 2 || from1 == 4 || from1 == 6 || from1 == 8) << from1;
    }
}

// A scramble whose step fell due more than 65536 units (1 s) ago, as when the window was shut
// in the middle of it, ends at once: the rest of it in one go, every tile turned. Less late, it
// goes on a slide a step.
TEST(LockerCloseUp, AScrambleLeftOverASecondAgoEndsAtOnce) {
    LockerScene game;
    game.RunFrames(40);
    game.Open(solved5);
    struct Case {
        int32_t late;  // units before the frame's clock, less the frame's own step
        int32_t left;  // slides left after the frame
    };
    for (const Case& c : {Case{65536, 0}, Case{65536 - 4000, 29}}) {
        SCOPED_TRACE(c.late);
        SetUpLocker(105, cells);
        slidesLeft = 30;
        animationTime = GameTimeAdd(gameClock, -c.late);
        game.RunFrames(1);
        EXPECT_EQ(slidesLeft, c.left);
        if (c.left == 0) {
            EXPECT_EQ(animationTime, 0);
            for (int32_t v : cells)
                if (v != 0) {
                    EXPECT_NE((v - 1) % 4, 0) << "every tile turned";
                }
        }
    }
    slidesLeft = 0;
    animationTime = 0;
}

// Forced draws for the scramble's length alone (n = 20): its last value; any other draw 0.
int32_t LongestScramble(uint32_t n) {
    return n == 20 ? 19 : 0;
}

TEST(LockerCloseUp, TheLongestScrambleIsFiftyNineSlides) {
    LockerScene game;
    game.RunFrames(40);
    game.Open(solved5);
    colonyRandom = LongestScramble;
    game.ClickZone(11);
    game.ClickZone(11);
    int32_t slides = 0, last = slidesLeft;
    const int32_t first = slidesLeft;
    game.RunUntil(
        [&] {
            if (slidesLeft != last) {
                slides += last - slidesLeft;
                last = slidesLeft;
            }
            return slidesLeft == 0;
        },
        150, "the scramble's end");
    ResetColonyRandom();
    EXPECT_EQ(slides, first);
    EXPECT_EQ(first, 59);
}

// What the close-up adds to a frame: the panel (318.7.20 frame 1, depth 10110) at the panel's
// place, the eight tiles (depth 10111) at 1 + 49 * column, 1 + 49 * row inside it, the one
// under the cursor lit (depth 10112, palette entry 6 replaced by 0xFF60), a hovered button's
// lit panel (frames 2-5, depth 10111), the turn overlay 318.7.22 (depth 10112) over its tile.
TEST(LockerCloseUp, ThePanelItsTilesTheLitPartsAndTheOverlayAreDrawnInTheirPlaces) {
    LockerScene game;
    const ResourceNumber panel = MakeResourceNumber(318, rtSprite, 20);
    const ResourceNumber overlay = MakeResourceNumber(318, rtSprite, 22);
    panelX = 100;
    panelY = 150;
    game.Open(solved5);
    game.Hover(600, 20);  // off the panel
    game.RunFrames(1);
    const auto records = [&] { return game.displays.back().records; };
    // Where each sprite was added: a frame's own offset is the same for the panel's frames and
    // for the tiles' frames, so positions are told against the panel's frame 1 and tile 1.
    const DLREC* panelRec = nullptr;
    std::vector<DLREC> tiles, kept;
    const auto collect = [&] {
        panelRec = nullptr;
        tiles.clear();
        kept = records();
        for (const DLREC& r : kept) {
            if (r.no == panel && r.fr == 1) panelRec = &r;
            if (r.no == tileSprite) tiles.push_back(r);
        }
    };
    collect();
    ASSERT_NE(panelRec, nullptr);
    EXPECT_EQ(panelRec->Z, 10110);
    const int16_t panelLeft = panelRec->x1, panelTop = panelRec->y1;
    ASSERT_EQ(tiles.size(), 8u);
    const DLREC* tile1 = nullptr;
    for (const DLREC& t : tiles) {
        EXPECT_EQ(t.Z, 10111);
        EXPECT_EQ(t.op, opSprite);
        if (t.fr == 1) tile1 = &t;
    }
    ASSERT_NE(tile1, nullptr);
    const int16_t tileLeft = tile1->x1, tileTop = tile1->y1;
    // Every tile in its cell: cell n (value 1, 5, 9, 13, -, 17, 21, 25, 29).
    const int32_t values[9] = {1, 5, 9, 13, 0, 17, 21, 25, 29};
    for (int32_t n = 1; n <= 9; n++) {
        if (values[n - 1] == 0) continue;
        const auto it = std::find_if(tiles.begin(), tiles.end(),
                                     [&](const DLREC& t) { return t.fr == values[n - 1]; });
        ASSERT_NE(it, tiles.end()) << n;
        EXPECT_EQ(it->x1 - tileLeft, 49 * ((n - 1) % 3)) << n;
        EXPECT_EQ(it->y1 - tileTop, 49 * ((n - 1) / 3)) << n;
    }
    // The panel moved by (40, -30) draws everything 40 right and 30 up.
    panelX = 140;
    panelY = 120;
    game.RunFrames(1);
    collect();
    ASSERT_NE(panelRec, nullptr);
    EXPECT_EQ(panelRec->x1 - panelLeft, 40);
    EXPECT_EQ(panelRec->y1 - panelTop, -30);
    ASSERT_EQ(tiles.size(), 8u);
    for (const DLREC& t : tiles)
        if (t.fr == 1) {
            EXPECT_EQ(t.x1 - tileLeft, 40);
            EXPECT_EQ(t.y1 - tileTop, -30);
        }
    // The panel's frame 1 fills its 150 x 180: it lies at the panel's place.
    EXPECT_EQ(panelLeft, 100);
    EXPECT_EQ(panelTop, 150);

    // The tile under the cursor is lit.
    game.HoverZone(8);
    game.RunFrames(1);
    int lit = 0;
    for (const DLREC& r : records()) {
        if (r.no != tileSprite) continue;
        if (r.op == opRecolouredSprite) {
            ++lit;
            EXPECT_EQ(r.fr, 25);
            EXPECT_EQ(r.Z, 10112);
            EXPECT_EQ(r.paletteIndex, 6);
            EXPECT_EQ(r.colour, 0xFF60);
        } else {
            EXPECT_EQ(r.Z, 10111);
        }
    }
    EXPECT_EQ(lit, 1);

    // Each button hovered: the panel again with its lit frame, over the plain panel.
    for (int zone = 10; zone <= 13; zone++) {
        SCOPED_TRACE(zone);
        game.HoverZone(zone);
        game.RunFrames(1);
        int plain = 0, litPanel = 0;
        for (const DLREC& r : records()) {
            if (r.no != panel) continue;
            if (r.fr == 1) {
                ++plain;
                EXPECT_EQ(r.Z, 10110);
            } else {
                ++litPanel;
                EXPECT_EQ(r.fr, zone - 8);
                EXPECT_EQ(r.Z, 10111);
            }
        }
        EXPECT_EQ(plain, 1);
        EXPECT_EQ(litPanel, 1);
    }

    // A turn: the overlay over the tile of cell 3, at the tile's place, over it.
    game.RightClickZone(3);
    game.Hover(600, 20);
    game.RunFrames(2);
    ASSERT_EQ(rotatingCell, 3);
    const DLREC* over = nullptr;
    const DLREC* under = nullptr;
    kept = records();
    for (const DLREC& r : kept) {
        if (r.no == overlay) over = &r;
        if (r.no == tileSprite && r.fr == 9) under = &r;
    }
    ASSERT_NE(over, nullptr);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(over->fr, rotationFrame);
    EXPECT_EQ(over->Z, 10112);
    // Cell 3's place: (1 + 49 * 2, 1 + 49 * 0) inside the panel at (140, 120).
    EXPECT_EQ(over->x1, 140 + 1 + 98);
    EXPECT_EQ(over->y1, 120 + 1);
    EXPECT_EQ(under->x1 - tileLeft, 40 + 98);
    EXPECT_EQ(under->y1 - tileTop, -30);
    EXPECT_EQ(under->Z, 10111);
}

// The close-up's sounds: a slide 10.8.41 and a turn 10.8.42 at volume -1585, the others
// (opened 43, refused 44, help 45, scramble 46) at volume 0; all at pan 0, once, at their own
// frequency.
TEST(LockerCloseUp, EachSoundAtItsVolume) {
    LockerScene game;
    game.RunFrames(40);
    game.Open(solved5);
    game.ClickZone(2);  // slide
    game.RunUntil([] { return slidingCell == 0; }, 20, "the slide");
    game.RightClickZone(1);  // turn
    game.RunUntil([] { return rotatingCell == 0; }, 30, "the turn");
    game.ClickZone(10);  // refused
    game.ClickZone(12);  // help
    game.ClickZone(11);
    game.ClickZone(11);  // scramble
    game.RunUntil([] { return slidesLeft == 0; }, 150, "the scramble");
    SetUpLocker(105, cells);
    game.ClickZone(10);  // opened
    const struct {
        uint32_t sound;
        int32_t volume;
    } rows[] = {{41, -1585}, {42, -1585}, {43, 0}, {44, 0}, {45, 0}, {46, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sound);
        const auto it =
            std::find_if(game.sounds.begin(), game.sounds.end(),
                         [&](const RecordedSound& s) { return s.sound == SharedSound(row.sound); });
        ASSERT_NE(it, game.sounds.end());
        EXPECT_EQ(it->volume, row.volume);
        EXPECT_EQ(it->pan, 0);
        EXPECT_EQ(it->frequency, -1);
        EXPECT_EQ(it->loop, 0);
    }
}

}  // namespace
