// The scene test harness on test scenes of its own: clicks reach the zones the layout names,
// RunUntil stops and fails as it says, and the recorders see what a script asks for.
#include "tests/support/scene_harness/scene_harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/main_loop.h"
#include "engine/sound.h"
#include "items/item_colours.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/text_colours.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/scenes.h"
#include "state/save_request.h"

namespace {

// Options registers both scenes with the same script and enter case, but only manifestScene gets a
// manifest, so a test chooses the zone layout it clicks on by the scene it enters.
constexpr int32_t gridScene = 900;      // no manifest: the default 8 x 8 grid
constexpr int32_t manifestScene = 901;  // zones of its own

// These globals are what the scripts write into. Options clears clickedHotspots and scriptFrames
// for each harness, while countdownXAtEntry keeps its last value until an enter case runs again.
std::vector<int32_t> clickedHotspots;
int32_t scriptFrames = 0;
int32_t countdownXAtEntry = 0;

// Counts every call as one script frame. On a left click it records the hotspot under the cursor
// and zeroes leftClick, so this script records each click at most once.
int32_t RecordClicks() {
    ++scriptFrames;
    if (leftClick) {
        clickedHotspots.push_back(cursorHotspot);
        leftClick = 0;
    }
    return 0;
}

// This is the enter case. It copies countdownX at entry, so a test can check that words passed to
// EnterScene were set before the enter case ran.
void RememberCountdownX(int32_t) {
    countdownXAtEntry = countdownX;
}

// On each click the next request: a sound, a line, a drawing, a save, a film.
int32_t RequestThings() {
    // step is static and outlives each harness. It is reset on the first frame after Options has
    // zeroed scriptFrames, so every game starts again at the sound request.
    static int step = 0;
    if (scriptFrames++ == 0) step = 0;
    // The text is added on every frame, before the click check. That is why each recorded display
    // holds it, at depth 500 with frame 207, as the recording test expects.
    AddText(500, 10, 10, "STEP", 207, whiteTextRamp);
    if (!leftClick) return 0;
    leftClick = 0;
    switch (step++) {
        case 0:
            // The test later reads -200 back as the recorded volume and 300 as the pan. Clicks
            // after the fourth fall past the switch and request nothing.
            PlaySoundEffect(MakeResourceNumber(manifestScene, rtSound, 1), -200, -1, 300, 0);
            break;
        case 1:
            // The recording test compares the recorded line with this same expression, (901 << 22)
            // + 7.
            currentLine = (manifestScene << 22) + 7;
            break;
        case 2:
            // Both values are set in the same frame, so they land in one saveLoads entry: request
            // 2, slot 3.
            saveLoadRequest = 2;
            saveSlot = 3;
            break;
        case 3:
            // After this the recording test expects a change to scene 5 and a second sound whose
            // loop is soundStopLooping.
            PlayCutscene(2);
            break;
    }
    return 0;
}

// DOOR and SHELF are given as rectangles and LAMP as a seed point with a reach. No zone 4 is
// listed, which the failing ClickHotspot(4) relies on.
constexpr HotspotZoneSpec zones[] = {
    {.zone = 1, .label = "DOOR", .rect = {500, 100, 600, 300}},
    {.zone = 2, .label = "LAMP", .seed = {200, 80}, .reach = 30},
    {.zone = 3, .label = "SHELF", .rect = {100, 300, 300, 360}},
};
// The sound is listed so that the manifest holds the resource RequestThings plays in its first
// step.
constexpr SoundSpec sounds[] = {{MakeResourceNumber(manifestScene, rtSound, 1)}};
constexpr SceneManifest testManifest{.scene = manifestScene, .hotspots = zones, .sounds = sounds};

// Resets the recorder globals and builds options in which both test scenes run the given script
// and enter case.
HarnessOptions Options(SceneScript script, EnterCase enter = nullptr) {
    clickedHotspots.clear();
    scriptFrames = 0;
    HarnessOptions o;
    o.scenes = {gridScene, manifestScene};
    o.manifests = {&testManifest};
    o.registerScenes = [script, enter](SceneRegistry& r) {
        RegisterScene(r, gridScene, enter, script);
        RegisterScene(r, manifestScene, enter, script);
    };
    return o;
}

TEST(SceneHarness, ClickHotspotReachesEveryZoneOfTheMap) {
    SceneHarness game(Options(RecordClicks));
    game.EnterScene(gridScene);
    // The loop starts at 1, so 63 zones of the grid are clicked. Each click must record exactly
    // its own zone number.
    for (int k = 1; k < 64; k++) {
        game.ClickHotspot(k);
        // ASSERT ends the test before back() would read an empty vector.
        ASSERT_FALSE(clickedHotspots.empty());
        EXPECT_EQ(clickedHotspots.back(), k);
    }
    EXPECT_EQ(clickedHotspots.size(), 63u);

    // The third argument is recorded as the scene left, which sceneChanges[1].from checks below.
    game.EnterScene(manifestScene, {}, gridScene);
    for (int k = 1; k <= 3; k++) {
        game.ClickHotspot(k);
        EXPECT_EQ(clickedHotspots.back(), k);
    }
    // The missing zone is a nonfatal test failure naming the map. It is not a game fatal error, as
    // the empty fatalErrors below shows.
    EXPECT_NONFATAL_FAILURE(game.ClickHotspot(4), "no click point for zone 4 of map 901.4.2");
    // The two entries are the first entry into gridScene and the move from it into manifestScene.
    ASSERT_EQ(game.sceneChanges.size(), 2u);
    EXPECT_EQ(game.sceneChanges[1].from, gridScene);
    EXPECT_EQ(game.sceneChanges[1].to, manifestScene);
    EXPECT_TRUE(game.fatalErrors.empty());
}

TEST(SceneHarness, RunUntilStopsInTheFirstFrameItsPredicateHoldsAndFailsPastItsLimit) {
    SceneHarness game(Options(RecordClicks, RememberCountdownX));
    // The named word is set before the enter case runs, so RememberCountdownX sees 123.
    game.EnterScene(gridScene, {{"countdownX", 123}});
    EXPECT_EQ(countdownXAtEntry, 123);  // set before the enter case ran
    const int32_t start = scriptFrames;
    // RunUntil returns the number of frames it ran. Here the predicate first holds after 5 of the
    // allowed 10.
    EXPECT_EQ(game.RunUntil([&] { return scriptFrames == start + 5; }, 10, "five frames"), 5);
    const int before = game.frame;
    int result = 0;
    // The predicate never holds. RunUntil runs its whole limit of 3 frames, reports a nonfatal
    // failure naming the wait and the last frame's scene, and returns -1.
    EXPECT_NONFATAL_FAILURE(result = game.RunUntil([] { return false; }, 3, "the moon"),
                            "waited 3 frames for the moon; last frame: scene 900");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(game.frame, before + 3);
}

TEST(SceneHarness, RecordsSoundsLinesDrawingsSavesAndFilms) {
    SceneHarness game(Options(RequestThings));
    showStatusAndIcon = 0;  // no inventory icon among the records
    game.EnterScene(manifestScene);
    // Four clicks drive steps 0 to 3 of RequestThings, one request each. The two extra frames let
    // the cutscene screen enter and record its sound and scene change.
    for (int i = 0; i < 4; i++) game.ClickAt(320, 240);
    game.RunFrames(2);

    ASSERT_EQ(game.sounds.size(), 2u);
    EXPECT_EQ(game.sounds[0].sound, MakeResourceNumber(manifestScene, rtSound, 1));
    EXPECT_EQ(game.sounds[0].volume, -200);
    EXPECT_EQ(game.sounds[0].pan, 300);
    EXPECT_EQ(game.sounds[1].loop, soundStopLooping);  // the cutscene screen's entry
    ASSERT_EQ(game.lines.size(), 1u);
    EXPECT_EQ(game.lines[0].value, (manifestScene << 22) + 7);
    ASSERT_EQ(game.saveLoads.size(), 1u);
    EXPECT_EQ(game.saveLoads[0].request, 2);
    EXPECT_EQ(game.saveLoads[0].saveSlot, 3);
    ASSERT_EQ(game.cutscenes.size(), 1u);
    EXPECT_EQ(game.cutscenes[0].value, 2);
    EXPECT_EQ(game.sceneChanges.back().to, 5);  // the cutscene screen, waiting a second
    // displays[1] is the second display recorded, one in which the script's text appears.
    const RecordedDisplay& first = game.displays[1];
    ASSERT_EQ(first.records.size(), 2u);  // the script's text and the tick's pointer marker
    EXPECT_EQ(first.records[1].op, opMarker);
    EXPECT_EQ(first.records[0].op, opText);
    EXPECT_EQ(first.records[0].Z, 500);
    EXPECT_EQ(first.records[0].fr, 207);
    EXPECT_EQ(first.texts[0], "STEP");
    // The message reads fatalErrors[0] only when the expectation fails, which means the list is
    // non-empty, so the index is in range.
    EXPECT_TRUE(game.fatalErrors.empty()) << game.fatalErrors[0].text;
}

// The test clears this after EnterScene, so frames run during entry are not counted.
std::vector<std::pair<int32_t, int32_t>> keysSeen;  // lastKey and typedChar of each frame

int32_t RecordKeys() {
    keysSeen.push_back({lastKey, typedChar});
    return 0;
}

// A key pressed through the harness is the script's last key (and character) in exactly
// one frame.
TEST(SceneHarness, APressedKeyIsTheLastKeyOfOneFrame) {
    SceneHarness game(Options(RecordKeys));
    game.EnterScene(gridScene);
    keysSeen.clear();
    // Each press runs exactly one script frame, and a one-argument press gives typedChar 0. The
    // expected {0, 0} of the RunFrames frame shows that a key lasts only one frame.
    game.PressKey(0x28);
    game.PressKey('Q', 'q');
    game.RunFrames(1);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0x28, 0}, {'Q', 'q'}, {0, 0}};
    EXPECT_EQ(keysSeen, expected);
}

TEST(SceneHarness, ATestMayLeaveOutOrReplaceResources) {
    {
        HarnessOptions o = Options(RecordClicks);
        // editData edits the resource set before the game starts. This lets one test drop a
        // resource without affecting the others.
        o.editData = [](GreyboxSet& set) {
            set.Remove(MakeResourceNumber(gridScene, rtBackground, 0));
        };
        SceneHarness game(o);
        // Without its background the scene still enters, with no fatal error.
        game.EnterScene(gridScene);  // the fallback picture 99.3.0
        EXPECT_TRUE(game.fatalErrors.empty());
        EXPECT_EQ(currentScene, gridScene);
    }
    {
        HarnessOptions o = Options(RecordClicks);
        o.editData = [](GreyboxSet& set) {
            // Unlike the background, the missing zone map gives exactly one fatal error, and its
            // text names 900.4.2.
            set.Remove(MakeResourceNumber(gridScene, rtZoneMap, 2));
        };
        SceneHarness game(o);
        game.EnterScene(gridScene);
        ASSERT_EQ(game.fatalErrors.size(), 1u);
        EXPECT_NE(game.fatalErrors[0].text.find("900.4.2"), std::string::npos)
            << game.fatalErrors[0].text;
    }
}

// A game on a 5-5-5 display converts the game's colour tables once; the next game in the same
// process starts with them as stored, as a new run of the program does.
TEST(SceneHarness, EachGameStartsWithTheColourTablesAsStored) {
    struct Case {
        const char* name;
        const uint16_t* table;
        std::vector<uint16_t> stored;
    };
    const Case cases[] = {
        {"cyan",
         cyanTextRamp,
         {0x0041, 0x00C3, 0x0166, 0x01E8, 0x026A, 0x02EC, 0x036E, 0x03F0, 0x0472, 0x04F4, 0x0576,
          0x05F8, 0x067A, 0x06FC, 0x079E, 0x07FF}},
        {"green",
         greenTextRamp,
         {0x0040, 0x08C0, 0x1160, 0x11E0, 0x1A60, 0x1AE0, 0x2360, 0x23E0, 0x2C60, 0x34E0, 0x3560,
          0x3DE0, 0x3E60, 0x46E0, 0x4F80, 0x4FE0}},
        {"white",
         whiteTextRamp,
         {0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC, 0x736E, 0x83F0, 0x9472, 0xA4F4, 0xB576,
          0xC5F8, 0xD67A, 0xE6FC, 0xF77E, 0xFFFF}},
        {"wake room's console", wakeRoomPixelColours, {0xF800, 0x07E0, 0x07FF, 0xFF4A}},
        {"tiles",
         tileColours,
         {0xFFE0, 0x8400, 0xF81F, 0x8010, 0x07FF, 0x0410, 0xF800, 0x8000, 0x07E0, 0x0400, 0x001F,
          0x0010}},
    };
    // Each pass first runs a game with one pixel format and then a default game. The default
    // game's tables must match the stored values either way.
    for (const bool display555 : {true, false}) {
        SCOPED_TRACE(display555 ? "after a 5-5-5 game" : "after a 5-6-5 game");
        {
            HarnessOptions o = Options(RecordClicks);
            o.pixelFormat555 = display555;
            SceneHarness game(o);
            game.EnterScene(gridScene);
            // Only the 5-5-5 game changes this entry, from 0x4FE0 to 0x27E0. Under 5-6-5 it keeps
            // its stored value.
            EXPECT_EQ(greenTextRamp[15], display555 ? 0x27E0 : 0x4FE0);
        }
        SceneHarness game(Options(RecordClicks));
        game.EnterScene(gridScene);
        for (const Case& c : cases) {
            // Only the first stored.size() entries of each table are compared.
            EXPECT_EQ(std::vector<uint16_t>(c.table, c.table + c.stored.size()), c.stored)
                << c.name;
        }
    }
}

}  // namespace
