// A road recorded on the scene harness as the demo maker records a part, and played back as the
// DEMO button plays a list.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/demo.h"
#include "platform/window.h"
#include "runtime/random.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "tests/support/scene_harness/scene_harness.h"

// A host whose passes take 20 to 80 ms each, drawn from a generator of the test's own: a
// starved machine, slower than the demo step and uneven, in demo time too.
struct SlowHost {
    uint32_t state = 1;
    void Seed(uint32_t seed) { state = seed; }
    uint32_t PassMs() {
        state = state * 1103515245u + 12345u;
        return 20 + (state >> 16) % 61;
    }
};

// The game as the demo maker drives it: the whole set with its films, a message a frame, and
// `Random` from the state the entering frame leaves (`seed`), never seeded again.
inline HarnessOptions AsTheDemoMaker(uint16_t seed, bool record = true) {
    HarnessOptions o;
    o.demoParts = true;
    o.oneMessageAFrame = true;
    o.randomSeed = seed;
    o.record = record;
    return o;
}

// A save into `slot` named `description`, then demo `slot` recorded from its load; true once
// the load has entered `scene` (a failed step fails on `game`).
inline bool RecordFromTheLoadOf(SceneHarness& game, int32_t slot, const char* description,
                                int32_t scene) {
    SetSaveDescription(description);
    memorySnapshot = 0;
    saveSlot = slot;
    saveLoadRequest = saveLoadSave;
    if (game.RunUntil([] { return saveLoadRequest == 0; }, 10, "the save") < 0) return false;
    if (!game.Check(StartDemoRecording(slot), "the demo file made")) return false;
    loadSlot = slot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    return game.RunUntil([scene] { return saveLoadRequest == 0 && currentScene == scene; }, 300,
                         "the load") >= 0;
}

// The recording ended as the maker ends a part's: its last event a mouse move about 3 s after
// the stop, then F6. False when F6 did not end it.
inline bool EndTheRecording(SceneHarness& game) {
    game.RunFrames(90);
    game.Hover(330, 240);
    game.PressKey(vkF6, 0, false);
    const bool ended = demoState == demoNone;
    CloseDemoFile();
    return game.Check(ended, "F6 ended the recording");
}

// The game starts a demo's draws as its recording's. A test that shows a road relies on no
// draw moves them on, once the replay has started, to a state of its own for each `round`.
inline void OtherDraws(int round) {
    randomState = static_cast<uint16_t>(randomState + 7919 * (round + 1));
    randomShift = (randomShift + round + 1) % 8;
}

// Demo `slot` played back off a list of its own (the set's list is a link into the shared
// data), as the DEMO button starts a list.
inline void PlayBackOffAListOfItsOwn(SceneHarness& game, int32_t slot) {
    const std::string list = game.Folder() + "/QUILDEMO.LST";
    std::filesystem::remove(list);
    std::ofstream(list) << slot << "\r\n";
    demoState = demoListPending;
}
