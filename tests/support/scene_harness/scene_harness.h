// The scene test harness: the real engine, scene runner and game tick on the headless
// platform, in a folder of generated placeholder data, driven frame by frame with a fixed
// clock step and recorded. Scene tests assert story words, requests and logs, never pixels.
//
//     SceneHarness game({.scenes = {105}});
//     game.EnterScene(105, {{"labDoorFrame", 2}});
//     game.ClickHotspot(3);                      // through greybox-layout.txt
//     game.RunUntil([] { return labDoorFrame == 5; }, 200, "the door to open");
//     EXPECT_EQ(game.scenes.back().to, 106);
//
// The data (the backgrounds of every scene the game knows, or of the named scenes when one is
// new to it; everything else always) are generated once per build of the test program, kept
// beside it, and linked into a fresh folder for each harness.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "tools/greybox/greybox.h"
#include "tools/play/game_driver.h"

struct HarnessOptions {
    std::vector<int32_t> scenes;  // scenes whose backgrounds are generated
    // The whole set with its films and the demo parts the generator program makes on it
    // (saves, demos and QUILDEMO.LST; `scenes` then plays no part).
    bool demoParts = false;
    // Manifests of the test's own scenes (kept by pointer: give static tables).
    std::vector<const SceneManifest*> manifests;
    // Registers the test's own scene cases, after the game's.
    std::function<void(SceneRegistry&)> registerScenes;
    // Leaves out or replaces resources of the generated set before it is written.
    std::function<void(GreyboxSet&)> editData;
    uint32_t frameMs = 33;  // virtual clock step per frame
    // Not empty: the virtual clock's step each frame instead, drawn anew, in demo time too (a
    // host whose passes take uneven times).
    std::function<uint32_t()> passMs;
    uint16_t randomSeed = 4;      // randomState when a scene is entered
    bool pixelFormat555 = false;  // a 5-5-5 display (images and tables converted on load)
    bool record = true;           // false: no recorders (benchmarks)
    // /noerr: a fatal error is logged (and recorded) and play goes on.
    bool noErr = false;
    // The sound thread runs beside the frames, as in a window (else /nothreads).
    bool soundThread = false;
    // More switches for the start ("/setup", "/path <folder>").
    std::string switches;
    // Each message in a frame of its own, as the demo maker drives the game.
    bool oneMessageAFrame = false;
    // Runs on the fresh platform (its root folder given) before the game starts: drives,
    // registry values, files the start reads.
    std::function<void(const std::string& root)> beforeStart;
    // Runs after every frame (a trace of the game's state, say).
    std::function<void()> eachFrame;
};

struct RecordedDisplay {
    int frame;
    std::vector<DLREC> records;  // as the list holds them after the frame (text pointers cleared)
    std::vector<std::string> texts;  // the text of each record (ops 3 and 4), else ""
};
struct RecordedSound {
    int frame;
    ResourceNumber sound;
    int32_t volume, frequency, pan, loop;
    // The one-shot options set before the call (soundUnchanged, soundUnchanged, 0: none).
    int32_t volumeTarget = -11111, panTarget = -11111;
    ResourceNumber waitFor = 0;
};
struct RecordedSceneChange {
    int frame;
    int32_t from, to;
};
struct RecordedValue {  // a line said, a film requested
    int frame;
    int32_t value;
};
struct RecordedSaveLoad {
    int frame;
    int32_t request;  // 1 load, 2 save
    int32_t loadSlot, saveSlot, memorySnapshot;
};
struct RecordedError {
    int frame;
    std::string text;
};

class SceneHarness : public GameDriver {
public:
    // Starts the game; the mouse waits at the screen's centre, clear of the quick corners.
    explicit SceneHarness(HarnessOptions options = {});
    ~SceneHarness() override;

    // Enters a scene as from `from` (0: as after a load), the story words set by name first,
    // Random seeded; runs the entering frame.
    void EnterScene(int32_t scene, const std::vector<std::pair<std::string, int32_t>>& words = {},
                    int32_t from = 0);
    // The player standing in walk zone `zone` of the current scene (at the layout's point),
    // facing `facing`.
    void StandInZone(int zone, int32_t facing = 0);
    // The player arrived where `action` waits (its zone), facing `facing`; one frame runs.
    void Arrive(int32_t action, int32_t facing = 0);
    // Puts the item on the cursor as taking it out of the inventory panel does (or, not
    // owned, straight into the hand).
    static void Hold(int32_t item);

    // Queries of the last recorded frame: its texts (op 3) with their records, and the records
    // that draw a sprite resource (plain or scaled).
    std::vector<std::pair<std::string, DLREC>> Texts() const;
    std::vector<DLREC> Sprites(ResourceNumber sprite) const;
    // The last recorded frame's records other than the pointer's marker, each described (its
    // op, depth, sprite and text): what stands on a screen that shows nothing of the game.
    std::vector<std::string> DrawnBesidesPointer() const;
    // Runs frames until `done` holds (as RunUntil); each frame of the film screen's wait before
    // its film (scene 5, no film playing yet) that draws more than the pointer fails the test.
    // How many such frames ran.
    int RunBlackBeforeFilm(const std::function<bool()>& done, int frameLimit,
                           const std::string& waitingFor);

    std::vector<RecordedDisplay> displays;
    std::vector<RecordedSound> sounds;
    std::vector<RecordedSceneChange> sceneChanges;
    std::vector<RecordedValue> lines;      // currentLine each time it took a new nonzero value
    std::vector<RecordedValue> cutscenes;  // cutsceneToPlay each time it took a new nonzero value
    std::vector<RecordedSaveLoad> saveLoads;
    std::vector<RecordedError> fatalErrors;
    void ClearRecords();

    // A failed step fails the test.
    void Fail(const std::string& what) override;

private:
    void AfterFrame() override;
    void Record();
    void CheckPicturesOnScreen();

    HarnessOptions options;
    int32_t lastScene = 0, lastLine = 0, lastCutscene = 0;
    size_t errorLogSize = 0;
    std::set<ResourceNumber> placedPictures;             // sprites the manifests place
    std::set<std::pair<ResourceNumber, int>> offScreen;  // pictures reported past the edge
};

// The folder beside the test program kept for this build of it (the generated sets live
// there; processes of the same build may leave results there for each other); empty when
// there is none.
std::string HarnessBuildFolder();

// The next Random (n) drawn at this clock gives `value` (randomState and randomShift set).
void PinRandom(uint32_t n, int32_t value);

// A save into, or a load from, a slot's file through the program's save engine, as the shell
// asks for one between frames; the request is cleared after it.
void SaveToSlot(int32_t slot);
void LoadFromSlot(int32_t slot);
