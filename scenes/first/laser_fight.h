// The laser fight behind scenes 108 and 109: the shooting alien's cycle, its shots, the
// defenders' volleys with the aimed shot that ends each, and the sound of both as heard
// from the scene the hero is in. It runs in every scene from a new game until scene 109
// ends it; scenes 108 and 109 draw the alien and the beams and step the beams.
#pragma once
#include <cstdint>

#include "engine/resource.h"
#include "scenes/first/laser_fight_words.h"

constexpr int32_t laserDeathLine = 0x100101;  // the narration of being shot
constexpr int32_t laserDeathFilm = 903;

// The battle's frame, a chapter tick: nothing while laserFightMode is 0.
void LaserFightTick();

// Sprites of the alien and the beams in one of the two scenes that show the fight.
struct LaserFightSprites {
    ResourceNumber shooting;  // frame = laserAlienShootFrame
    ResourceNumber peeking;   // frame = laserAlienPeekFrame; 1 while the alien waits
    ResourceNumber beams;     // alien shots one frame below their counter, volleys their own
    int32_t frontDepth;       // volley beams from frame 30 on, in front of the hero
};

// Draws the alien and every beam from the fight's words and steps the beams' frames,
// freeing a slot when its beam has run out.
void DrawLaserFight(const LaserFightSprites& sprites);
