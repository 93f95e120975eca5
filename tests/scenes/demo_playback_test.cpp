// The list of demo parts played from the new-game page's DEMO button, the way an unattended
// machine shows it: round after round, each demo from the load of its own save, its draws
// started again as its recording's were (never seeded per scene). And the whole game's scenes:
// each registered as the table has it, and each entered by a demo or named here with the test
// that plays into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/cutscene.h"
#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/fatal_error.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "frontend/main_menu_words.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation_words.h"
#include "runtime/disc.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "state/save_request.h"
#include "tests/support/scene_harness/demo_recording.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/source_commit.h"
#include "tools/play/demo_parts.h"

namespace {

namespace fs = std::filesystem;

// The parts whose demos the generator makes so far, with the stop each must reach before its
// file runs out. A part not built yet has no demo file, and the list skips its entry.
struct PartStop {
    int32_t entry;
    int32_t scene;
    const char* stop;
    std::function<bool()> reached;  // the stop, checked while the part's demo plays in `scene`
    // Not 0: the stop counts only once the part's demo has been in this scene in the round.
    int32_t via = 0;
};

const std::vector<PartStop>& BuiltParts() {
    static const std::vector<PartStop> parts = {
        {10000, 109, "the hero sent to (122, 419) at the opened ring-lock door",
         [] {
             return demoPartOver != 0 && std::fabs(playerActor.x - 122.0f) < 1.0f &&
                    std::fabs(playerActor.y - 419.0f) < 1.0f;
         }},
        {5, 118, "the cone on the four tiles", [] { return demoPartOver != 0; }},
        {6, 350, "the first night: back from the hero's chamber, the RIPPER gone to bed",
         [] { return ripperState == 0 && ownChamberLockerSetUp != 0; }},
        {7, 328, "the part over with the OBJECT held",
         [] {
             return demoPartOver != 0 &&
                    (heldItem == itemObject || movingItem == itemObject || HasItem(itemObject));
         }},
        {8, 508, "the part over in the follow-me walk after film 19",
         [] { return demoPartOver != 0 && lastCutscene == 19; }},
        {9, 801, "801 entered from 500 after film 22", [] { return lastCutscene == 22; }},
        {10, 1, "the main menu after the epilogue (830)", [] { return true; }, 830},
    };
    return parts;
}

// Scenes no demo enters yet, with the test that plays into them through the game's input or
// why nothing does. A scene a demo enters must not stand here.
struct NotByDemo {
    int32_t scene;
    const char* playedBy;
};
constexpr NotByDemo notByDemo[] = {
    {3, "MainMenu (main_menu_test.cpp): the menu's pages"},
    {4, "ExtrasOptions (extras_options_test.cpp)"},
    {6, "TextPager (text_pager_test.cpp)"},
    {7, "SaveLoadScreen (save_load_screen_test.cpp): S, L and the menu's buttons"},
    {51, "SetupScreen (setup_screen_test.cpp): /setup; ThequilRun's set-up run"},
    {154, "Hangar (hangar_test.cpp)"},
    {156, "Hangar (hangar_test.cpp)"},
    {208, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {215, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {224, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {225, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {226, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {227, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {230, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {258, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {259, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {260, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {261, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {263, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {264, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {277, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {278, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {279, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {281, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {282, "VentViews.EveryExitLeadsToItsTarget (vent_maze_test.cpp)"},
    {302, "ColonyPlazasWalk (colony_plazas_walk_test.cpp)"},
    {309, "ChurchWalkthrough (church_walkthrough_test.cpp)"},
    {310, "ChurchWalkthrough (church_walkthrough_test.cpp)"},
    {319, "ColonyWings (colony_wings_test.cpp): the secret door"},
    {320, "ChambersWalkthrough (chambers_walkthrough_test.cpp)"},
    {323, "ColonyPlazasWalk (colony_plazas_walk_test.cpp)"},
    {326, "ColonyFirstPassWalkthrough (colony_first_pass_walkthrough_test.cpp)"},
    {352, "ChambersWalkthrough (chambers_walkthrough_test.cpp)"},
    {353, "ChambersWalkthrough (chambers_walkthrough_test.cpp)"},
    {354, "the chambers' tests (chambers_test.cpp)"},
    {371, "ColonyBookTarot (colony_book_tarot_test.cpp)"},
    {403, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {404, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {405, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {406, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {407, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {408, "CityWalkthrough (city_walkthrough_test.cpp)"},
    {510, "nothing: no road of the game leads into it"},
    {519, "the ship's tests (ship_core_test.cpp)"},
};

// The frames of two rounds of the list, and more than enough for its films and loads.
constexpr int roundFrames = 60000;

HarnessOptions DemoData(uint32_t frameMs = 33) {
    HarnessOptions o;
    o.demoParts = true;
    o.record = false;
    o.frameMs = frameMs;
    return o;
}

class DemoPlayback : public ::testing::Test {};

// The bytes of every save, demo and list in a folder, by name.
std::map<std::string, std::string> SavesAndDemos(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".SAV" && name != "QUILDEMO.LST"))
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// One entry of the list played from the DEMO button, round twice, as an unattended machine
// shows it: the other entries skipped with Space as a viewer skips them, so each entry plays
// in a process of its own. What one play saw.
struct EntryPlay {
    bool started[2] = {};  // the entry came up in the round
    bool reached[2] = {}, passedVia[2] = {};
    bool filmThenMenu[2] = {};  // a film entry: the menu after its film
    uint16_t randomAtStart[2] = {};
    int32_t shiftAtStart[2] = {};
    // The music's unsaved words as the round's demo starts.
    int32_t themeAtStart[2] = {}, lastThemeAtStart[2] = {}, piecesAtStart[2] = {};
    ResourceNumber queuedAtStart[2] = {};
    // The game's draw state after each frame of the round's demo.
    std::vector<uint32_t> draws[2];
    std::set<int32_t> scenesEntered;  // while the entry played, in either round
    int mostRecords = 0;
    bool demoFile = false;  // the entry is a demo whose file is in the folder
};

const PartStop* PartOf(int32_t entry) {
    for (const PartStop& p : BuiltParts())
        if (p.entry == entry) return &p;
    return nullptr;
}

// Plays `target` round twice, the headless clock stepping `frameMs` a frame outside demo
// time, and checks what holds for any entry: no fatal error, no save but the scripts'
// checkpoints, the saves, demos and list unchanged, at most 100 display records a frame.
// `audioOwnFrames`: the music's queued piece is dropped at frames of the test's own, other in
// each round, so that the music's choices differ between the rounds: the game's draws must not
// follow them.
// `slowPasses`: the host's clock moves 20 to 80 ms a pass (SlowHost), drawn anew in each round.
EntryPlay PlayEntry(int32_t target, uint32_t frameMs = 33, bool audioOwnFrames = false,
                    bool slowPasses = false) {
    EntryPlay play;
    auto host = std::make_shared<SlowHost>();
    HarnessOptions options = DemoData(frameMs);
    if (slowPasses) options.passMs = [host] { return host->PassMs(); };
    SceneHarness game(options);
    const auto filesBefore = SavesAndDemos(game.Folder());
    char demoName[24];
    std::snprintf(demoName, sizeof demoName, "QDMO%03d.SAV", static_cast<int>(target));
    play.demoFile = target <= 10000 && filesBefore.count(demoName) != 0;
    // The menu's fades take their time on the clock: more frames at a shorter step.
    const int slower = static_cast<int>((33 + frameMs - 1) / frameMs);
    game.RunUntil([] { return currentScene == 1 && menuFadeStep == 0; }, 600 * slower,
                  "the main menu");
    game.ClickHotspot(1);
    game.RunUntil([] { return menuPage == 2 && subFadeStep == 0; }, 60 * slower,
                  "the new-game page");
    game.ClickAt(480, 260);
    EXPECT_EQ(demoState, demoListPending);
    if (demoState != demoListPending) return play;

    const PartStop* part = PartOf(target);
    int32_t entry = 0, scene = currentScene;
    int round = -1;
    bool playing = false;  // the target has opened its file or film in this round
    bool loading = false;  // the target's save is being loaded
    int filmRound = -1;    // the round whose film entry's film has shown, until the menu
    // Outside demo time (the menu, film 21) a shorter step takes more frames.
    const int limit = game.frame + static_cast<int>(2 * roundFrames * 33 / std::min(frameMs, 33u));
    while (game.frame < limit) {
        play.mostRecords = std::max(play.mostRecords, displayListCount);
        // A film entry: its film, then the main menu (entered as the next entry's load begins).
        if (filmRound >= 0 && cutsceneState == 0 && currentScene == 1) {
            play.filmThenMenu[filmRound] = true;
            filmRound = -1;
        }
        if (currentDemoNumber != entry) {
            entry = currentDemoNumber;
            if (entry == target) {
                round++;
                if (round >= 2) break;
                play.started[round] = true;
                host->Seed(round == 0 ? 7u : 4242u);
                play.randomAtStart[round] = randomState;
                play.shiftAtStart[round] = randomShift;
                play.themeAtStart[round] = musicTheme;
                play.lastThemeAtStart[round] = lastMusicTheme;
                play.piecesAtStart[round] = themePiecesPlayed;
                play.queuedAtStart[round] = queuedMusic.load();
                playing = false;
                // The load of its save enters the save's scene, whatever the skipped entry
                // before it left on the screen.
                loading = play.demoFile;
            }
        }
        if (entry == target && round >= 0) {
            // A skipped entry opens nothing: a scene entered then belongs to the one before.
            if (demoRecordFile != nullptr || cutsceneState != 0 || cutsceneToPlay != 0)
                playing = true;
            if (target > 10000 && cutsceneState != 0) filmRound = round;
            if (loading && saveLoadRequest == 0) {
                loading = false;
                scene = currentScene;
                play.scenesEntered.insert(scene);
            }
            if (!loading && currentScene != scene) {
                scene = currentScene;
                if (playing) play.scenesEntered.insert(scene);
            }
            if (part && part->via != 0 && currentScene == part->via) play.passedVia[round] = true;
            if (part && currentScene == part->scene && demoRecordFile != nullptr &&
                (part->via == 0 || play.passedVia[round]) && part->reached())
                play.reached[round] = true;
            const bool demoPlays = demoRecordFile != nullptr;
            if (audioOwnFrames && demoPlays && (game.frame + 23 * round) % 37 == 0) queuedMusic = 0;
            game.RunFrames(1);
            if (demoPlays)
                play.draws[round].push_back(static_cast<uint32_t>(randomState) << 8 |
                                            static_cast<uint32_t>(randomShift));
        } else if (demoState == demoPlaying && entry != 0 && entry <= 10000) {
            // On to the next entry. A film entry plays out: Space as its film ends would
            // reach the menu as Esc.
            scene = currentScene;
            game.PressKey(vkSpace);
        } else {
            scene = currentScene;
            game.RunFrames(1);
        }
    }
    EXPECT_GE(round, 2) << "the list did not come round twice to " << target;

    EXPECT_EQ(closingAfterError, 0) << errorText;
    EXPECT_FALSE(fs::exists(game.Folder() + "/ERROR.LOG"));
    EXPECT_EQ(demoState, demoPlaying);
    EXPECT_LE(play.mostRecords, 100) << "display records in one frame";
    for (const RecordedSaveLoad& s : game.saveLoads) {
        if (s.request == 2) {
            EXPECT_NE(s.memorySnapshot, 0)
                << "a file save at frame " << s.frame << " into slot " << s.saveSlot;
        }
    }
    EXPECT_TRUE(SavesAndDemos(game.Folder()) == filesBefore) << "the saves, demos or list changed";
    return play;
}

// Where the entries' plays leave the scenes they entered, for the test of the whole game's
// scenes (kept with this build's generated sets); empty when there is no such folder.
std::string ScenesFile(int32_t entry) {
    const std::string build = HarnessBuildFolder();
    if (build.empty()) return {};
    fs::create_directories(build + "/demo-playback");
    return build + "/demo-playback/" + std::to_string(entry) + ".scenes";
}

void WriteScenes(int32_t entry, const std::set<int32_t>& scenes) {
    const std::string path = ScenesFile(entry);
    if (path.empty()) return;
    const std::string staging = path + ".part" + std::to_string(getpid());
    {
        std::ofstream out(staging);
        out << "scenes";
        for (int32_t s : scenes) out << ' ' << s;
        out << "\nend\n";
    }
    fs::rename(staging, path);
}

bool ReadScenes(int32_t entry, std::set<int32_t>* scenes) {
    const std::string path = ScenesFile(entry);
    if (path.empty()) return false;
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word != "scenes") return false;
    std::set<int32_t> read;
    while (in >> word && word != "end") read.insert(std::stoi(word));
    if (word != "end") return false;
    *scenes = read;
    return true;
}

// An entry of the list, the headless clock's step a frame outside demo time, and whether the
// music's pieces are taken at frames of the test's own.
struct EntryAtStep {
    uint32_t frameMs;
    int32_t entry;
    bool audioOwnFrames = false;
    bool slowPasses = false;  // the host's clock 20 to 80 ms a pass, in demo time too
    int other = 0;            // 0 at the recording's step, else which of the other steps
    int index = 0;            // the entry's place in the list
};

std::vector<EntryAtStep> EntriesAt(uint32_t frameMs, int other = 0, bool audioOwnFrames = false,
                                   bool slowPasses = false) {
    std::vector<EntryAtStep> all;
    int index = 0;
    for (int32_t entry : demoPartList)
        all.push_back({frameMs, entry, audioOwnFrames, slowPasses, other, index++});
    return all;
}

// At the recording's step every entry plays in each run; at each of the five other steps a
// rotating share of three of the list's eight entries, another three at each step, so that each
// run plays every entry at one other step at least, and every entry at every step within eight
// commits. QUIL_DEMO_EVERY_STEP=1 plays them all.
bool PlaysThisRun(const EntryAtStep& e) {
    if (e.other == 0) return true;
    const char* every = std::getenv("QUIL_DEMO_EVERY_STEP");
    if (every != nullptr && std::string(every) == "1") return true;
    static const uint64_t commit = SourceCommitNumber();
    constexpr int count = static_cast<int>(std::size(demoPartList));
    const int first = static_cast<int>((commit + 3 * static_cast<uint64_t>(e.other)) % count);
    return (e.index - first + count) % count < 3;
}

class DemoEntry : public ::testing::TestWithParam<EntryAtStep> {};

// From the DEMO button, the list played round twice for one entry: a built part reaches its
// stop before its file runs out in both rounds; each round's demo starts its draws and the
// music's unsaved words from the program-start state (the menu's theme 1, nothing queued), as
// its recording did, whatever the menu or the entry before left; film 21 hands over to the
// menu; a missing demo file skips its entry. A demo runs in demo time (a 33 ms step a frame),
// and the music draws apart from the game there, so all this holds at any step of the
// headless clock and whatever the music chooses.
TEST_P(DemoEntry, PlaysRoundTwiceFromTheDemoButton) {
    if (!PlaysThisRun(GetParam())) GTEST_SKIP() << "another run's share of the list at this step";
    const int32_t target = GetParam().entry;
    const EntryPlay play =
        PlayEntry(target, GetParam().frameMs, GetParam().audioOwnFrames, GetParam().slowPasses);
    if (GetParam().frameMs == 33 && !GetParam().audioOwnFrames && !GetParam().slowPasses)
        WriteScenes(target, play.scenesEntered);
    EXPECT_TRUE(play.started[0] && play.started[1]) << "the entry in both rounds";
    if (play.demoFile) {
        for (int round = 0; round < 2; round++) {
            EXPECT_EQ(play.randomAtStart[round], 4) << "round " << round;
            EXPECT_EQ(play.shiftAtStart[round], 0) << "round " << round;
            EXPECT_EQ(play.themeAtStart[round], 1) << "round " << round;
            EXPECT_EQ(play.lastThemeAtStart[round], 0) << "round " << round;
            EXPECT_EQ(play.piecesAtStart[round], 0) << "round " << round;
            EXPECT_EQ(play.queuedAtStart[round], 0u) << "round " << round;
        }
        // The same game in both rounds: the same draws, frame by frame.
        const std::vector<uint32_t>& a = play.draws[0];
        const std::vector<uint32_t>& b = play.draws[1];
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_TRUE(diff.first == a.end() && diff.second == b.end())
            << "the rounds' draws part at frame " << (diff.first - a.begin()) << " of " << a.size()
            << " and " << b.size();
    }
    if (const PartStop* p = PartOf(target)) {
        EXPECT_TRUE(play.reached[0]) << "first round: " << p->stop;
        EXPECT_TRUE(play.reached[1]) << "second round: " << p->stop;
    }
    if (target > 10000) {
        EXPECT_TRUE(play.filmThenMenu[0] && play.filmThenMenu[1]) << "the film, then the menu";
    } else if (!play.demoFile) {
        EXPECT_TRUE(play.scenesEntered.empty()) << "a missing demo opens nothing";
    }
}

std::string EntryName(const ::testing::TestParamInfo<EntryAtStep>& info) {
    return "Entry" + std::to_string(info.param.entry);
}

// At the step the demos are recorded with, and at 16 (a 60 Hz display), 20 and 50 ms a frame.
INSTANTIATE_TEST_SUITE_P(, DemoEntry, ::testing::ValuesIn(EntriesAt(33)), EntryName);
INSTANTIATE_TEST_SUITE_P(At16ms, DemoEntry, ::testing::ValuesIn(EntriesAt(16, 1)), EntryName);
INSTANTIATE_TEST_SUITE_P(At20ms, DemoEntry, ::testing::ValuesIn(EntriesAt(20, 2)), EntryName);
INSTANTIATE_TEST_SUITE_P(At50ms, DemoEntry, ::testing::ValuesIn(EntriesAt(50, 3)), EntryName);
// The music's pieces taken at other frames than the recording's, as in a window.
INSTANTIATE_TEST_SUITE_P(AudioOwnFrames, DemoEntry, ::testing::ValuesIn(EntriesAt(33, 4, true)),
                         EntryName);
// A starved host: its clock 20 to 80 ms a pass, other in each round, while demo time steps 33 ms
// (the screen effects, films and subtitles in a demo follow demo time too).
INSTANTIATE_TEST_SUITE_P(SlowPasses, DemoEntry, ::testing::ValuesIn(EntriesAt(33, 5, false, true)),
                         EntryName);

// The first demo that entered each scene of the table, by the entries' plays (each played here
// when its own test has not left what it entered in this build); every other scene named in
// the table of scenes no demo enters.
TEST(DemoPlaybackScenes, EachSceneIsEnteredByADemoOrNamedWithTheTestThatPlaysIntoIt) {
    std::map<int32_t, int32_t> firstEntered;  // scene -> the first demo (entry) that entered it
    for (int32_t entry : demoPartList) {
        std::set<int32_t> scenes;
        if (!ReadScenes(entry, &scenes)) {
            SCOPED_TRACE(entry);
            scenes = PlayEntry(entry).scenesEntered;
            WriteScenes(entry, scenes);
        }
        for (int32_t s : scenes) firstEntered.emplace(s, entry);
    }
    std::map<int32_t, const char*> named;
    for (const NotByDemo& n : notByDemo) named[n.scene] = n.playedBy;
    for (const SceneTableRow& row : sceneTable) {
        auto first = firstEntered.find(row.scene);
        if (first != firstEntered.end()) {
            std::printf("scene %d: first entered by demo %d\n", row.scene, first->second);
            EXPECT_EQ(named.count(row.scene), 0u)
                << "scene " << row.scene << " is entered by demo " << first->second
                << " but named as played by " << named[row.scene];
        } else {
            EXPECT_EQ(named.count(row.scene), 1u)
                << "scene " << row.scene << ": no demo enters it and no test is named";
        }
    }
}

bool Shows(const RecordedDisplay& d, const std::string& begin) {
    for (const std::string& text : d.texts)
        if (!text.empty() && text.rfind(begin, 0) == 0) return true;
    return false;
}

// As a viewer tries the DEMO button: Space four times, then Space again in D5 while
// GOWDDELN's question and its choices show. The talk ends with the skipped part: every frame
// of the film screen before film 21 holds nothing but the pointer (no line, no choice).
TEST_F(DemoPlayback, ASkipDuringGowddelnsQuestionLeavesTheScreenBeforeFilm21Black) {
    HarnessOptions options = DemoData();
    options.record = true;
    SceneHarness game(options);
    game.RunUntil([] { return currentScene == 1 && menuFadeStep == 0; }, 600, "the main menu");
    game.ClickHotspot(1);
    game.RunUntil([] { return menuPage == 2 && subFadeStep == 0; }, 60, "the new-game page");
    game.ClickAt(480, 260);
    ASSERT_EQ(demoState, demoListPending);
    for (int32_t entry : {10000, 5, 6, 7}) {
        game.RunUntil([&] { return currentDemoNumber == entry && demoRecordFile != nullptr; }, 600,
                      "demo " + std::to_string(entry));
        game.PressKey(vkSpace);
    }
    game.RunUntil(
        [&] {
            return currentDemoNumber == 8 && currentScene == 372 && demoRecordFile != nullptr &&
                   Shows(game.displays.back(), "There is still a chance") &&
                   Shows(game.displays.back(), "Yes, I have everything.");
        },
        3000, "GOWDDELN's question with its choices");
    ASSERT_EQ(conversation, gowddelnConversationId);
    game.ClearRecords();
    game.PressKey(vkSpace);
    const int waited = game.RunBlackBeforeFilm([] { return cutsceneState != 0; }, 200, "film 21");
    EXPECT_EQ(currentDemoNumber, 10021);
    EXPECT_GE(waited, 25) << "the film screen's second before film 21";
    EXPECT_EQ(conversation, 0);
}

// The game's registry holds a case for each scene of the table and no other, and the leave
// cases the table lists.
TEST_F(DemoPlayback, TheGameRegistersEverySceneOfTheTable) {
    SceneHarness game(DemoData());
    char report[4096] = {};
    EXPECT_EQ(CheckSceneRegistry(gameScenes, report, sizeof report), 0) << report;
    EXPECT_STREQ(report, "");
}

}  // namespace
