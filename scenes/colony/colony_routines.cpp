/*
 * Implements the shared helpers for the colony's scene scripts. Each sliding door keeps three
 * words owned by its scene (frame, motion, time). SeedSlidingDoor marks the frame with the scene
 * left, StepSlidingDoor resolves that seed on its first due step and then moves one frame per
 * doorStep, TriggerSlidingDoor sets the motion from zone presence, and DrawSlidingDoor and
 * SlidingDoorOpen only read the frame. Card locks run in two stages keyed on walkAction:
 * ArriveAtCardLock turns the zone into an accepted or refused code, and RunCardLockGesture acts on
 * that code at the gesture's turning point.
 */
#include "scenes/colony/colony_routines.h"

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"

#include "runtime/lines_words.h"

namespace {

constexpr ResourceNumber doorOpeningSound = MakeResourceNumber(10, rtSound, 21);
constexpr ResourceNumber doorClosingSound = MakeResourceNumber(104, rtSound, 2);
constexpr int32_t seedLimit = 1000;  // a frame above it is still the enter case's seed

void DoorSound(const SlidingDoor& door, ResourceNumber sound) {
    PlaySoundEffect(sound, VolumeFromScreenY(door.soundY), -1, PanFromScreenX(door.soundX),
                    soundOnce);
}

bool HoldingOneOf(std::span<const int32_t> items) {
    for (int32_t item : items)
        if (Holding(item)) return true;
    return false;
}

}  // namespace

// ---- Sliding doors.

void SeedSlidingDoor(const SlidingDoor& door) {
    *door.frame = currentScene + doorSeedBase;
    *door.motion = *door.time = 2;
}

void StepSlidingDoor(const SlidingDoor& door) {
    // The step returns false to end this call's catch-up at once and true to take further due
    // steps.
    StepFramesCapped(*door.time, doorStep, doorCap, [&] {
        if (*door.frame > seedLimit) {
            // Leaving 315 seeds 2315; a door whose behindScene is 315 then opens fully and holds,
            // and any other door shows shut.
            const bool cameThrough = *door.frame - doorSeedBase == door.behindScene;
            *door.frame = cameThrough ? doorOpen : doorShut;
            *door.motion = 0;
            if (cameThrough) *door.time = ClockPlus(doorHold);
            return false;
        }
        if (*door.motion > 0) {
            // The opening sound plays only as the door leaves the shut frame, not on each step.
            if (*door.frame <= doorShut) DoorSound(door, doorOpeningSound);
            if (++Stepped(*door.frame) >= doorOpen) {
                *door.frame = doorOpen;
                *door.motion = 0;
                *door.time = ClockPlus(doorHold);
                return false;
            }
        } else if (*door.motion < 0) {
            if (*door.frame >= doorOpen) DoorSound(door, doorClosingSound);
            if (--Stepped(*door.frame) <= doorShut) {
                *door.frame = doorShut;
                *door.motion = 0;
            }
        } else {
            *door.motion = 0;
        }
        // Closing and idle steps return true, so all steps already due are consumed in this call.
        return true;
    });
}

void DrawSlidingDoor(const SlidingDoor& door) {
    // A seed value is never drawn, so a door is invisible until its first step resolves it.
    if (*door.frame >= doorShut && *door.frame <= doorOpen)
        AddSprite(door.depth, door.sprite, *door.frame, 0, 0);
}

void TriggerSlidingDoor(const SlidingDoor& door, bool someoneInTriggerZones) {
    if (*door.frame > doorOpen) return;  // not stepped yet
    if (someoneInTriggerZones) {
        // A door that is still opening keeps its motion. Closing takes effect only at the next due
        // step, so the 1 s hold set on opening delays it.
        if (*door.frame < doorOpen) *door.motion = 1;
    } else if (*door.frame == doorOpen && *door.motion == 0) {
        *door.motion = -1;
    }
}

bool PlayerInAnyZone(std::initializer_list<int32_t> zones) {
    for (int32_t z : zones)
        if (PlayerInZone(z)) return true;
    return false;
}

bool SlidingDoorOpen(const SlidingDoor& door) {
    // Only the fully open frame passes, since 15 is one below doorOpen and seeds are above it.
    return *door.frame > 15 && *door.frame <= doorOpen;
}

// ---- Plazas.

void StepPlazaFountain(int32_t& frame, int32_t& time, ResourceNumber sprite) {
    StepFramesCapped(time, 0x1111, 0x6000, [&frame] {
        frame = frame < 0 || frame >= 29 ? 3 : frame + 1;  // (a damaged save's value too)
        return true;
    });
    AddSprite(0, sprite, frame, 0, 0);
}

void PlaceRipperFigure(int32_t x, int32_t y, int32_t facing) {
    InitActor(colonyActor1, x, y, facing);
    // Giving the figure nextScene ties it to the scene being entered rather than to the one being
    // left.
    colonyActor1.scene = nextScene;
}

// ---- Card locks.

int32_t ArriveAtCardLock(const CardLock& lock) {
    // Without this arrival, walkAction is left untouched.
    if (walkAction != lock.zone || !PlayerInZone(lock.zone)) return 0;
    // Accepted cards are tested first, so a player holding both kinds counts as accepted. For zone
    // 5 the action becomes 0x105.
    if (HoldingOneOf(lock.accepted)) {
        walkAction = cardAccepted + lock.zone;
    } else if (HoldingOneOf(lock.refused)) {
        walkAction = cardRefused + lock.zone;
    } else {
        walkAction = 0;
        SayLineOrDefaultReply(lock.lockedLine);  // an item used on the door gets its reply
        return 0;
    }
    return walkAction;
}

int32_t RunCardLockGesture(const CardLock& lock) {
    const bool accepted = walkAction == cardAccepted + lock.zone;
    if (!accepted && walkAction != cardRefused + lock.zone) return 0;
    // Returns 0 on every frame before the gesture reports its turning point, so the callback or
    // line fires once.
    if (!PlayPlayerGesture3(lock.facing, cardGestureHold)) return 0;
    if (accepted) {
        if (lock.accept != nullptr) lock.accept();
    } else {
        SayLine(lock.noEffectLine);
    }
    return 1;
}

// ---- Black screens.

int32_t RunBlackNarration(int32_t& stage, int32_t fade, int32_t hold, const char* text) {
    // Stage 0 starts the fade, stage 1 waits for the fade-out to end, and stage 2 shows the text
    // while the hold lasts. Stage 1 falls through to the hold check in the same frame.
    if (stage == 0) {
        StartFadeOutInHold(fade, hold);
        stage = 1;
        return 1;
    }
    if (stage == 1) {
        if (fadeOutStep != 0) return 1;
        stage = 2;
    }
    if (fadeHoldTime != 0) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, text);
        return 1;
    }
    // Resetting the stage lets the same narration run again later.
    stage = 0;
    return 0;
}

bool ChangeSceneAtBlack(int32_t scene, int32_t fade) {
    inputLocked = 1;
    sequenceActive = 1;
    // The caller keeps calling each frame; nextScene is written only once the fade-in has started,
    // so the change happens behind the black.
    if (fadeInStep != 0) {
        nextScene = scene;
        return true;
    }
    if (fadeOutStep == 0) StartFadeOutIn(fade);
    return false;
}

// ---- Sound.

void FadeOutAmbience(ResourceNumber sound) {
    // The volume target is set first so that the following play call carries it while leaving the
    // loop's own settings.
    nextSoundVolumeTarget = -3000;
    PlaySoundEffect(sound, soundUnchanged, -1, soundUnchanged, soundOnce);
}

// ---- Gesture figures.

void DrawGestureFigure(ResourceNumber sprite, int32_t frame) {
    // State 0 hides the player while the figure is drawn in the player's rectangle, each value
    // passed through SaturatingInt.
    playerActor.state = 0;
    AddSpriteEx(playerActor.depth, sprite, frame, SaturatingInt(playerActor.left),
                SaturatingInt(playerActor.top), SaturatingInt(playerActor.width),
                SaturatingInt(playerActor.height), nullptr, 0, 0, 0, 0);
}

void EndGestureFigure() {
    playerActor.state = 1;
}
