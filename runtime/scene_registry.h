// The scene switches. Each scene that exists has an enter case, its script and,
// for a few, a leave case; the chapters and screens register theirs, each with
// one function called from app/. EnterScene and LeaveScene dispatch through the
// registry in use (the game's own, or one a test builds).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/resource.h"
#include "engine/shell_state.h"

// Enter case: prepares the scene (walk area, music, the player's start, scene
// state, checkpoint). It never requests another scene; EnterScene installs the
// registered script after it. `scene` is the scene entered; currentScene still
// holds the scene being left.
using EnterCase = void (*)(int32_t scene);
// Leave case: stops what must not outlive the scene. 0 lets the change go ahead;
// any other value refuses it.
using LeaveCase = int32_t (*)(int32_t scene);

// Scene numbers are the group part of resource numbers: 0 .. 1023.
constexpr int32_t sceneNumberLimit = 1024;

struct SceneCase {
    bool registered;
    EnterCase enter;     // may be none: the case only installs the script
    SceneScript script;  // installed on every entry
    LeaveCase leave;     // none: leaving does nothing
};

struct SceneRegistry {
    SceneCase cases[sceneNumberLimit];
};

extern SceneRegistry gameScenes;      // the game's registry, filled from app/
extern SceneRegistry* sceneRegistry;  // the one the switches use (&gameScenes unless a test swaps)

// Registers a scene's case; a number outside 1 .. 1023 is refused (false).
bool RegisterScene(SceneRegistry& registry, int32_t scene, EnterCase enter, SceneScript script,
                   LeaveCase leave = nullptr);
// The registered case of a scene, or none.
const SceneCase* FindSceneCase(const SceneRegistry& registry, int32_t scene);
// Empties a registry.
void ClearSceneRegistry(SceneRegistry& registry);

// Runs the entered scene's case and installs its script; a number without a case
// installs nothing. Always 0. Debug builds report a case that changed nextScene.
int32_t EnterScene(int32_t scene);
// Runs the leaving scene's leave case: its result, or 0 without one.
int32_t LeaveScene(int32_t scene);

// ---- The table of scenes that exist.

struct SceneTableRow {
    int16_t scene;
    bool walkArea;  // the case calls SetWalkArea
};
constexpr int32_t sceneTableSize = 166;
extern const SceneTableRow sceneTable[sceneTableSize];
constexpr int32_t leaveSceneCount = 26;
extern const int16_t leaveScenes[leaveSceneCount];  // the scenes with a leave case

// Compares a registry with the tables: every scene of sceneTable has a case and
// no other number has one; every scene of leaveScenes has a leave case and no
// other has one. Writes a line such as "missing 282; extra 280 517; leave
// missing 404" into `report` (empty when it all matches) and returns the number
// of mismatches.
int32_t CheckSceneRegistry(const SceneRegistry& registry, char* report, size_t reportSize);

// ---- Steps the enter cases share, in the order the cases take them.

// Ambience: starts the scene's looping sound (volume 0, frequency unchanged,
// pan 0, loop), then, when `volume` is given (not -11111), sets its level.
void StartAmbientSound(ResourceNumber sound, int32_t volume = -11111);
// Arrival click: with a nonzero arrivalHotspot, queues it as the click of the
// first frame and returns 1 (the case then places the player standing instead
// of stepping in); else 0.
int32_t QueueArrivalClick();
// Checkpoint n: memorySnapshot := n, a save request, SaveGame (the shell's
// saveGame hook), the request cleared. Returns what SaveGame returned.
int32_t MakeCheckpoint(int32_t n);

// ---- Steps the leave cases share.

// Stops the sound and rewinds it.
void StopSceneSound(ResourceNumber sound);
// A playing sound stops looping and plays out its pass while its volume falls to
// -3000; a silent one is left alone.
void RunOutSceneSound(ResourceNumber sound);
// Run out, then the level set to -322 at once (the run-out's fade replaced).
void RunOutSceneSoundToLevel(ResourceNumber sound);

// Writes the settings file at exit (runtimeHooks.writeSettings) unless in set-up mode. 0.
int32_t SaveSettingsOnExit();
