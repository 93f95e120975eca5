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

// ---- Ambience.

// A random sound of a set: when `time` has passed, the next time is now + base +
// RandomMixed (range) and sound first + k plays once, k := RandomOtherThan (count, last),
// at volume -Random (1001) and pan Random (4001) - 2000. True when one played.
bool PickAmbience(int32_t& time, int32_t& last, ResourceNumber first, int32_t count,
                  int32_t base = 196608, int32_t range = 327680);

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
