// The city's first visit, scenes 401 to 408: enter and leave cases, scripts, manifests, and
// what their tests reach of them.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "scenes/shared/idioms.h"

// The palettes of the city's figures (scene groups 401-402, 403-404, 405, 406-408) and the
// two actor tables of group 401-402.
extern ActorPalette shaftPalette, walledPalette, abyssPalette, craftPalette;
extern ActorPalette cityActor1Colours, cityActor2Colours;
// Each back to its colours as made (a 5-5-5 display converts them in place).
void ResetCityPalettes();

// Scene 401, the shaft exit, and 402, the flying corridor.
void EnterScene401(int32_t scene);
int32_t Scene401();
int32_t LeaveScene401(int32_t scene);
void EnterScene402(int32_t scene);
int32_t Scene402();
int32_t LeaveScene402(int32_t scene);

// Scene 403, the walled corridor; 404, the sensor ledge; 405, the abyss door.
void EnterScene403(int32_t scene);
int32_t Scene403();
void EnterScene404(int32_t scene);
int32_t Scene404();
int32_t LeaveScene404(int32_t scene);
void EnterScene405(int32_t scene);
int32_t Scene405();
int32_t LeaveScene405(int32_t scene);

// The flights: 406 boarding, 407 the cabin, 408 the cockpit and the takeoff.
void EnterScene406(int32_t scene);
int32_t Scene406();
void EnterScene407(int32_t scene);
int32_t Scene407();
void EnterScene408(int32_t scene);
int32_t Scene408();

// ---- The vehicle lanes of 402 and 403: six slots each.

constexpr int32_t vehicleSlots = 6;
struct VehicleLane {
    int32_t* frames;  // -1 free
    int32_t* times;
    ResourceNumber sprite;
    int32_t depth;
    const int32_t* ends;  // a frame that ends a kind's run frees the slot
    int32_t endCount;
    int32_t lastFrame;  // beyond it the slot is free
};
// The lowest free slot takes a vehicle at `startFrame` (next step in 1/15 s); -1 when all
// six fly.
int32_t TakeVehicleSlot(const VehicleLane& lane, int32_t startFrame);
// When the launch time has passed: the next one at now + base + RandomMixed (range), and,
// unless all six fly, `launch` (Random (kinds)).
void RunVehicleLaunch(const VehicleLane& lane, int32_t& launchTime, int32_t base, int32_t range,
                      int32_t kinds, int32_t (*launch)(int32_t kind));
// Each flying vehicle drawn at its frame and stepped.
void StepVehicles(const VehicleLane& lane);
// The next sound of a pair (first, second, first ...; `last` remembers it), once at `pan`,
// its pan ramping to `panTarget` (soundUnchanged: none) over its length.
void PlayVehicleSound(int32_t& last, ResourceNumber first, ResourceNumber second, int32_t pan,
                      int32_t panTarget);
// A launch of 402 of this kind (0-3), of 403 of this kind (0-1): slot and sound; -1 when
// every slot is taken (no sound then).
int32_t LaunchCorridorVehicle(int32_t kind);
int32_t LaunchWalledVehicle(int32_t kind);

// 403's far-end and near-end targets for a player at (x, y): the place across the
// corridor kept.
struct AcrossTargets {
    int32_t farX, nearX;
};
AcrossTargets CorridorEndTargets(float x, float y);

// ---- Manifests.

void RegisterCityManifests(SceneManifestRegistry& registry);
