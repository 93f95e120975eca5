// The frame every late-chapter script follows, on the chapter idioms (StepFrames,
// ShowLabel, ExitHotspot, WalkToAction, ArrivedAction, OwnLine, DeadlinePassed, ...): what
// the late scenes add to them. A script's frame, in this order: sequence steps; ambient
// sounds; animations and sprites; exits by position; the walk-arrival action; the hotspot
// switch; its own lines; return 0.
#pragma once
#include <cstdint>
#include <span>

#include "engine/resource.h"
#include "scenes/shared/idioms.h"

// Steps of the late tables (game-clock units).
constexpr int32_t step30th = 2184;
constexpr int32_t step20th = 3276;
constexpr int32_t step15th = 4369;
constexpr int32_t step10th = 6553;
constexpr int32_t oneSecond = 65536;

// ---- Doors.

// A door (or hatch) moving by its direction: while the direction is not 0, one step every
// `step` (eight steps of catch-up, no short catch-up); `beforeStep()` runs ahead of each move;
// a frame that leaves lo..hi stops it (direction 0), so it rests one beyond either end.
template <typename BeforeStep>
void StepDoor(int32_t& frame, int32_t& direction, int32_t& time, int32_t step, int32_t lo,
              int32_t hi, BeforeStep&& beforeStep) {
    if (direction == 0) return;
    StepFrames(time, step, false, [&] {
        beforeStep();
        frame += direction;
        if (frame >= lo && frame <= hi) return true;
        direction = 0;
        return false;
    });
}
inline void StepDoor(int32_t& frame, int32_t& direction, int32_t& time, int32_t step, int32_t lo,
                     int32_t hi) {
    StepDoor(frame, direction, time, step, lo, hi, [] {});
}

// A background loop: the frame cycles 1..last, one step every `step` (both catch-up caps).
void StepCycle(int32_t& frame, int32_t& time, int32_t step, int32_t last);

// ---- Ambience.

// A random sound of a set: when `time` has passed, the next time is now + base +
// RandomMixed (range) and sound first + k plays once, k := RandomOtherThan (count, last),
// at volume -Random (1001) and pan Random (4001) - 2000. True when one played.
bool PickAmbience(int32_t& time, int32_t& last, ResourceNumber first, int32_t count,
                  int32_t base = 196608, int32_t range = 327680);

// ---- Two-stage walk actions.

// The first stage on arrival: with `item` held the action moves on to its second stage
// (0x100 + its zone); otherwise line n (or the default reply) and no action.
void ItemFirstStage(int32_t item, int32_t n);
// The second stage: player gesture 3 (facing, hold); true at its turning point.
bool GestureTurningPoint(int32_t facing, int32_t hold);

// ---- Walk zones.

// Walk zone `zone` of the scene's walk map switched off (or on again).
void BlockWalkZone(int32_t zone, bool blocked);

// ---- Lines.

// Draws the current line over the player (SpeakAsPlayer) when it is one of these lines of
// the current scene.
void SpeakOwnLines(std::span<const OwnLine> lines);

// ---- Fades.

// StartFadeOutInHold's black phase: the fade-out has ended and the hold runs.
bool FadeHoldingBlack();
// The fade-out and its hold are over (or none runs).
bool FadeOutOver();

// ---- Conversations.

// Starts a conversation at a dialogue position with its topic word set (the tree's first
// line starts on the conversation pass of the next frame).
void StartTalk(int32_t id, int32_t position, int32_t& topicStep, int32_t topicValue);

// ---- Sounds.

// Plays a sound once at full volume, frequency unchanged.
void PlayOnce(ResourceNumber sound, int32_t pan);
