// Actor figures: each visible record becomes one scaled figure on the display
// list, its sprite chosen by the character it is drawn as, its facing and its
// animation, with the scene's colour table and, in two scenes, a cut mask. The
// dissolve (a figure eaten away by an animated cut mask) and the holomask
// transformation's figure are drawn here too. Every float goes to an int
// through SaturatingInt, so a degenerate walk area gives a defined rectangle.
#pragma once
#include <cstdint>

#include "runtime/actor_records.h"

// The figure's height, width, left, top and depth from its feet, the walk area's
// depth scale and the record's size factor (at least minFigureHeight high).
void SizeActorFigure(ActorRecord& actor);

// Adds the figure as an op-0x31 record at the record's depth and truncated
// rectangle, then its exact rectangle in 12.20 fixed point. Numbers are story
// constants plus a facing; 0 for no mask or alpha sprite.
void AddActorFigure(const ActorRecord& actor, int32_t sprite, int32_t frame, uint16_t* colours,
                    int32_t mask, int32_t maskFrame, int32_t alpha, int32_t alphaFrame);

// The figure of the record at currentActorIndex, drawn as its character, and the
// step of a running dissolve.
void DrawCurrentActorFigure(ActorRecord& actor);

// The holomask transformation's figure, in the player's last rectangle.
void AddHolomaskFigure();
