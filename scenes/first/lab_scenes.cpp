/*
 * Binds each of scenes 105 to 109 to its entry and frame functions in the registry, with a third,
 * leaving function for 109, then points the runtime's laser-fight tick hook at LaserFightTick.
 */
#include "scenes/first/lab_scenes.h"

#include "runtime/runtime_hooks.h"
#include "scenes/first/laser_fight.h"
#include "scenes/first/ring_lock.h"
#include "scenes/first/sample_lab.h"

void RegisterLabScenes(SceneRegistry& registry) {
    RegisterScene(registry, 105, EnterSampleLab, Scene105);
    RegisterScene(registry, 106, EnterPowerFailure, Scene106);
    RegisterScene(registry, 107, EnterDarkLab, Scene107);
    RegisterScene(registry, 108, EnterLaserDoor, Scene108);
    RegisterScene(registry, 109, EnterRingDoorRoom, Scene109, LeaveRingLockRoom);
    runtimeHooks.laserFightTick = LaserFightTick;
}
