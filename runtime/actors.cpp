/*
 * Holds the actor globals and the commands that set records up: the walking defaults, placing an
 * actor or the player, hiding the player and changing its speed. WalkPlayerTo checks its guards
 * and then hands the walk to StartWalk. The character predicates map currentActorIndex and
 * activeCharacter to the figure a record is drawn as. ResetActors returns the records and globals
 * to the state a load leaves.
 */
#include "runtime/actors.h"

#include <utility>

#include "engine/shell_state.h"
#include "engine/window_proc.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"

ActorRecord* currentActor = &shipActor2;
int32_t currentActorIndex = actorCount;
int32_t playerBusy;
int32_t walkAction;

void SetActorWalkingDefaults() {
    for (ActorRecord* a : actorRecords) {
        a->frameStep = 2184;
        a->turnStep = 4096;
        a->idleStep = 6000;
        a->frameWidth = 95;
        a->frameHeight = 168;
        a->keepInWalkMap = 1;
        a->spareSpeed = 138.0f;
        a->walkSpeed = 110.681f;
        a->walkSpeedDivisor = 153.0f;
        a->hotX = 47.5f;
        a->hotY = 156.7f;
        a->heightFactor = 1.0f;
    }
    partnerActor.heightFactor = 0.89f;
    colonyActor2.heightFactor = 0.85f;
    // With activeCharacter nonzero the player record gets 0.89 and the partner 1.0, so the factor
    // stays with the character, not the record.
    if (*runtimeHooks.activeCharacter != 0)
        std::swap(playerActor.heightFactor, partnerActor.heightFactor);
}

void InitActor(ActorRecord& actor, int32_t x, int32_t y, int32_t facing) {
    actor.state = 1;
    actor.frame = 31;
    actor.scene = nextScene;
    actor.x = static_cast<float>(x);
    actor.y = static_cast<float>(y);
    actor.depth = y;
    actor.facing = facing >= 0 && facing <= 11 ? facing : 0;
    actor.targetFacing = -1;
    actor.destFacing = -1;
    actor.frameTime = 0;
    actor.zone = 0;
    actor.queuedWalk = 0;
    actor.idleState = 0;
    actor.dissolveMask = 0;
    actor.stopRadius2 = 0;
}

void PlacePlayer(int32_t x, int32_t y, int32_t facing) {
    InitActor(playerActor, x, y, facing);
    playerBusy = 0;
}

void HidePlayer() {
    playerActor.state = 0;
    playerActor.idleState = 0;
    playerActor.scene = 0;
}

void SetPlayerWalkSpeed(float factor) {
    playerActor.walkSpeed = 110.681f * factor;
    // Both values start from the defaults, so calls do not compound: a factor of 2.0 gives
    // walkSpeed 221.362 and a frame every 1092 clock units.
    playerActor.frameStep = SaturatingInt(2184.0 / static_cast<double>(factor));
}

int32_t WalkPlayerTo(int32_t x, int32_t y, int32_t facing) {
    // A refused request returns 0 and is not queued, so a caller must ask again on a later frame.
    if (playerBusy != 0 || (scriptedWalk != 0 && rawLeftClick != 0)) return 0;
    if (playerActor.state == 0 || x <= 0) return 0;
    return StartWalk(playerActor, x, y, facing);
}

int32_t IsActorBusy(const ActorRecord& actor) {
    if (actor.state == 0) return 0;
    // States 1 and 9 count as free only with no turn pending; standing with targetFacing 4, for
    // example, is busy.
    if (actor.state != 1 && actor.state != 9) return 1;
    return actor.targetFacing >= 0 ? 1 : 0;
}

int32_t IsCurrentActorWalker() {
    int32_t active = *runtimeHooks.activeCharacter;
    return (currentActorIndex == 0 && active == 0) || (currentActorIndex == 3 && active == 1);
}

int32_t IsCurrentActorBloom() {
    // colonyActor2 (index 4) is drawn as BLOOM whichever hero is active.
    if (currentActorIndex == 4) return 1;
    int32_t active = *runtimeHooks.activeCharacter;
    return (currentActorIndex == 3 && active == 0) || (currentActorIndex == 0 && active == 1);
}

int32_t IsCurrentActorShipKind() {
    return currentActorIndex == 5 || currentActorIndex == 6 ||
           (currentActorIndex == 0 && holomaskWorn == 1);
}

int32_t IsCurrentActorFollower() {
    return currentActorIndex == 2;
}

void ResetActors() {
    for (ActorRecord* a : actorRecords) {
        *a = {};
        a->targetFacing = -1;
    }
    // Leaves the pointer and index as an update pass leaves them: on the last record, with index
    // 7.
    currentActor = &shipActor2;
    currentActorIndex = actorCount;
    playerBusy = 0;
    walkAction = 0;
    partnerTurnTime = 0;
}
