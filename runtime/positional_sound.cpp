/*
 * Turns a screen position into a sound volume (by row) and a pan (by column), and uses both to
 * play footsteps at an actor's feet. PlayFootstep reads and updates lastFootstepTime and
 * lastFootstepSound across calls. These two words, together with the game clock, decide whether a
 * footfall frame sounds and which of the five sounds it plays.
 */
#include "runtime/positional_sound.h"

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors_words.h"
#include "runtime/random.h"
#include "runtime/walk_area.h"
#include "state/settings.h"

int32_t lastFootstepSound;
int32_t lastFootstepTime;

int32_t VolumeFromScreenY(int32_t y) {
    if (y > 350) return 0;
    if (y < 250) return -1000;
    // The line reaches -1000 at row 250 itself; at row 350 it gives about -91, and the cast
    // truncates toward zero.
    return static_cast<int32_t>(static_cast<float>(y - 360) * 1000.0f / 110.0f);
}

int32_t PanFromScreenX(int32_t x) {
    if (x < 40) return -10000;
    auto f = static_cast<float>(x);
    if (x < 80) return static_cast<int32_t>((f - 40.0f) * 7000.0f / 40.0f - 10000.0f);
    // The middle band is centred on column 320, which gives 0, and reaches 2987 at column 559.
    if (x < 560) return static_cast<int32_t>((f - 80.0f) * 6000.0f / 480.0f - 3000.0f);
    if (x < 600) return static_cast<int32_t>((f - 560.0f) * 7000.0f / 40.0f + 3000.0f);
    return 10000;
}

void PlayFootstep(const ActorRecord& actor) {
    if (footsteps == 0 || currentScene == 113 || currentScene == 114) return;
    if (actor.frame != 38 && actor.frame != 53) return;
    if (lastFootstepTime == gameClock) return;
    lastFootstepTime = gameClock;
    // The footstep is drawn from the game's generator, so each footstep also steps randomState and
    // randomShift.
    lastFootstepSound = RandomOtherThan(footstepSoundCount, lastFootstepSound);
    PlaySoundEffect(static_cast<ResourceNumber>(footstepSoundBase + lastFootstepSound),
                    VolumeFromScreenY(SaturatingInt(actor.y)), -1,
                    PanFromScreenX(SaturatingInt(actor.x)), soundOnce);
}
