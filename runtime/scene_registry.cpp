/*
 * Maps scene numbers to their enter, script and leave cases in a table indexed by scene, and
 * checks such a table against sceneTable and leaveScenes. EnterScene and LeaveScene dispatch
 * through sceneRegistry. The helpers below start, stop and run out scene sounds, queue the arrival
 * hotspot's click, write a checkpoint through the shell and save the settings on exit.
 */
#include "runtime/scene_registry.h"

#include <cstdio>
#include <cstring>

#include "engine/fatal_error.h"
#include "engine/shell_hooks.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "state/save_request.h"

SceneRegistry gameScenes;
// This is a pointer so that another registry can be put in place of gameScenes.
SceneRegistry* sceneRegistry = &gameScenes;

bool RegisterScene(SceneRegistry& registry, int32_t scene, EnterCase enter, SceneScript script,
                   LeaveCase leave) {
    if (scene < 1 || scene >= sceneNumberLimit) return false;
    // Registering a scene again replaces its case. Scene 0 and numbers at or beyond the limit are
    // refused.
    registry.cases[scene] = SceneCase{true, enter, script, leave};
    return true;
}

const SceneCase* FindSceneCase(const SceneRegistry& registry, int32_t scene) {
    if (scene < 0 || scene >= sceneNumberLimit) return nullptr;
    const SceneCase& c = registry.cases[scene];
    return c.registered ? &c : nullptr;
}

void ClearSceneRegistry(SceneRegistry& registry) {
    registry = SceneRegistry{};
}

int32_t EnterScene(int32_t scene) {
    const SceneCase* c = FindSceneCase(*sceneRegistry, scene);
    // For an unregistered scene nothing runs, and sceneScript keeps its previous value.
    if (c == nullptr) return 0;
    [[maybe_unused]] int32_t requested = nextScene;
    if (c->enter != nullptr) c->enter(scene);
    // The script is swapped in only after the enter case has run, so the enter case still runs
    // under the previous sceneScript.
    sceneScript = c->script;
#ifndef NDEBUG
    // In debug builds, an enter case that changes nextScene stops the program with a fatal error.
    if (nextScene != requested)
        FatalError("EnterScene %d: the case changed nextScene to %d", scene, nextScene);
#endif
    return 0;
}

int32_t LeaveScene(int32_t scene) {
    const SceneCase* c = FindSceneCase(*sceneRegistry, scene);
    if (c == nullptr || c->leave == nullptr) return 0;
    // Returns what the leave case returns, or 0 when the scene has no leave case.
    return c->leave(scene);
}

namespace {

// Appends " n" to the report, opening a new part with its label when needed.
struct Report {
    char* text;
    size_t size;
    // The count keeps rising even when there is no text or the text is full, so the total is
    // correct when the report is truncated.
    int32_t count = 0;
    const char* part = nullptr;

    void Add(const char* label, int32_t scene) {
        ++count;
        if (text == nullptr || size == 0) return;
        size_t used = std::strlen(text);
        // Labels are compared by pointer, so consecutive calls with the same literal continue one
        // part. For example, missing 5, missing 7 and then extra 9 give "missing 5 7; extra 9".
        if (part != label) {
            part = label;
            std::snprintf(text + used, size - used, "%s%s", used ? "; " : "", label);
            used = std::strlen(text);
        }
        std::snprintf(text + used, size - used, " %d", scene);
    }
};

}  // namespace

// Returns the number of mismatches found, whether or not they fit in the report. Every scene
// number in sceneTable and leaveScenes must lie below sceneNumberLimit, since each one indexes the
// flag arrays.
int32_t CheckSceneRegistry(const SceneRegistry& registry, char* report, size_t reportSize) {
    bool listed[sceneNumberLimit] = {};
    bool leaves[sceneNumberLimit] = {};
    for (const SceneTableRow& row : sceneTable) listed[row.scene] = true;
    for (int16_t scene : leaveScenes) leaves[scene] = true;
    if (report != nullptr && reportSize > 0) report[0] = 0;
    Report r{report, reportSize};
    // The four separate passes group the report by kind, in this order: missing, extra, leave
    // missing, leave extra.
    for (int32_t scene = 0; scene < sceneNumberLimit; ++scene) {
        if (listed[scene] && !registry.cases[scene].registered) r.Add("missing", scene);
    }
    for (int32_t scene = 0; scene < sceneNumberLimit; ++scene) {
        if (!listed[scene] && registry.cases[scene].registered) r.Add("extra", scene);
    }
    for (int32_t scene = 0; scene < sceneNumberLimit; ++scene) {
        bool has = registry.cases[scene].registered && registry.cases[scene].leave != nullptr;
        if (leaves[scene] && !has) r.Add("leave missing", scene);
    }
    for (int32_t scene = 0; scene < sceneNumberLimit; ++scene) {
        bool has = registry.cases[scene].registered && registry.cases[scene].leave != nullptr;
        if (!leaves[scene] && has) r.Add("leave extra", scene);
    }
    return r.count;
}

void StartAmbientSound(ResourceNumber sound, int32_t volume) {
    // The sound is started looped at volume 0 and pan 0. Only when a volume is given does a second
    // call set it, leaving the pan unchanged.
    PlaySoundEffect(sound, 0, -1, 0, soundLooped);
    if (volume != soundUnchanged) PlaySoundEffect(sound, volume, -1, soundUnchanged, -1);
}

int32_t QueueArrivalClick() {
    if (arrivalHotspot == 0) return 0;
    // Returns 1 when a click was queued, and 0 when the scene has no arrival hotspot.
    queuedHotspotClick = arrivalHotspot;
    return 1;
}

int32_t MakeCheckpoint(int32_t n) {
    memorySnapshot = n;
    // The save request is set only around the shell's save call and cleared afterwards.
    // memorySnapshot keeps n, and the result is the value that saveGame returns.
    saveLoadRequest = saveLoadSave;
    int32_t line = shellHooks.saveGame();
    saveLoadRequest = saveLoadNone;
    return line;
}

void StopSceneSound(ResourceNumber sound) {
    PlaySoundEffect(sound, soundUnchanged, -1, soundUnchanged, soundStopRewind);
}

void RunOutSceneSound(ResourceNumber sound) {
    if (GetSoundStatus(sound) == 0) return;
    // A sound whose status reads 0 is skipped. Otherwise the volume target is set to -3000 before
    // the sound is switched to play once at volume 0, pan 0.
    nextSoundVolumeTarget = -3000;
    PlaySoundEffect(sound, 0, -1, 0, soundOnce);
}

void RunOutSceneSoundToLevel(ResourceNumber sound) {
    if (GetSoundStatus(sound) == 0) return;
    RunOutSceneSound(sound);
    // The status is tested again, and only a sound that is still playing gets its volume set to
    // -322, with its pan left unchanged.
    PlaySoundEffect(sound, -322, -1, soundUnchanged, -1);
}

int32_t SaveSettingsOnExit() {
    // While in setup mode the settings file is not written.
    if (!setupMode) runtimeHooks.writeSettings();
    return 0;
}
