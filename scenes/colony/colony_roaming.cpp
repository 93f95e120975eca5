/*
 * Moves the colony's roaming characters from scene to scene. UpdateRoamingCharacters runs Roam for
 * each character index from 1 up. Roam picks a destination from the character's weighted favourite
 * table through PickWeightedSymbol and asks the road map (nextLikScene, through NextScene) for the
 * next scene. It then claims a slot there through the slot code, and either moves the character
 * unseen or stages a walk-out or walk-in when the player's scene is one end of the step. Each
 * character's pickHistory lowers the weight of its recent picks until that history fills, and
 * unroutedScene keeps the missing-road log to one entry per stuck character.
 */
#include <cstdlib>
#include <cstring>

#include "engine/game_clock.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/conversation_words.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"

namespace {

// Favourite places: (scene - 300, weight) pairs, the weights adding up to 20, ending in 0.
const uint8_t jakeFavourites[] = {22, 8, 15, 2, 16, 3, 1, 4, 13, 3, 0};
const uint8_t ritaFavourites[] = {24, 12, 22, 2, 11, 3, 13, 3, 0};
const uint8_t professorFavourites[] = {22, 7, 15, 2, 16, 3, 23, 4, 11, 1, 14, 1, 24, 2, 0};
const uint8_t hackerFavourites[] = {22, 6, 15, 2, 16, 2, 1, 2, 13, 3, 11, 2, 24, 1, 50, 2, 0};
const uint8_t rosaFavourites[] = {13, 6, 14, 2, 11, 1, 21, 1, 22, 5, 16, 3, 15, 2, 0};
const uint8_t doctorFavourites[] = {15, 1,  16, 2,  1, 2,  13, 2,  11, 1, 22,
                                    5,  14, 1,  24, 2, 27, 2,  26, 2,  0};
const uint8_t sebastianFavourites[] = {23, 9, 1, 3, 16, 2, 50, 2, 53, 4, 0};
const uint8_t preacherFavourites[] = {13, 5, 12, 6, 24, 2, 22, 3, 1, 4, 0};
const uint8_t jessicaFavourites[] = {22, 3, 24, 1, 15, 1, 16, 1, 1,  1, 13, 3, 11, 2,
                                     14, 1, 26, 2, 27, 1, 25, 2, 23, 1, 50, 1, 0};
const uint8_t marshallFavourites[] = {15, 1, 16, 1, 1, 3, 20, 2, 14, 1, 18, 4, 19, 8, 0};
const uint8_t mikeFavourites[] = {15, 2, 16, 3, 19, 3, 13, 2, 17, 4, 21, 1, 50, 2, 11, 3, 0};
const uint8_t slashFavourites[] = {15, 4, 16, 6, 20, 6, 22, 4, 0};
const uint8_t gamblerFavourites[] = {22, 12, 15, 2, 16, 2, 13, 2, 14, 2, 0};

// Indexed by character index; entry 0 stays null because UpdateRoamingCharacters starts at 1.
// Jake's weights, for example, sum 8 + 2 + 3 + 4 + 3 = 20.
const uint8_t* const favourites[colonyCharacterTotal] = {
    nullptr,
    jakeFavourites,
    ritaFavourites,
    professorFavourites,
    hackerFavourites,
    rosaFavourites,
    doctorFavourites,
    sebastianFavourites,
    preacherFavourites,
    jessicaFavourites,
    marshallFavourites,
    mikeFavourites,
    slashFavourites,
    gamblerFavourites,
};

// PickWeightedSymbol reads at most this many pairs; a longer table is cut at 32.
constexpr int32_t maxPairs = 32;
constexpr int32_t footstepCount = 10;

// The scene in which a character's missing road was logged last (0 none), so that a
// character stuck there logs once until it moves.
int32_t unroutedScene[colonyCharacterTotal];

// The footstep counter's next value: 0-8 grow by one, anything else (a restored value out of
// range too) starts again at 0.
int32_t NextFootstep(int32_t counter) {
    // Traced: 8 gives 9, 9 gives 0 and -3 gives 0, so the counter only ever holds 0 to 9.
    return counter >= 0 && counter < footstepCount - 1 ? counter + 1 : 0;
}

// Advances the counter and plays its footstep at (x, y), once; the sound played.
int32_t PlayRoamingFootstep(int32_t x, int32_t y) {
    roamingFootstep = NextFootstep(roamingFootstep);
    // The sound is the base resource plus the counter, so successive footsteps cycle through ten
    // consecutive sounds.
    int32_t sound = roamingFootstepSound + roamingFootstep;
    PlaySoundEffect(static_cast<ResourceNumber>(sound), VolumeFromScreenY(y), -1, PanFromScreenX(x),
                    soundOnce);
    return sound;
}

// Puts the character on its slot's stand spot. It takes the standing direction from the pose's
// 0xF00 nibble, so 0x341 gives 3 and poseDirection 2. A pose of 0 (a home scene, or a place
// written 0x000) leaves poseDirection as it was.
void StandAtSpot(const ColonyCharacter& c, int32_t scene) {
    GetCharacterSpot(c.handle, scene, &c.x, &c.y);
    int32_t direction = (GetCharacterPose(c.handle, scene) & 0xF00) >> 8;
    if (direction >= 1 && direction <= 4) c.poseDirection = direction - 1;
}

// The road from the character's scene, logging a missing one once per character and scene.
int32_t NextScene(int32_t index, const ColonyCharacter& c, ColonyExit* exit) {
    *exit = {};
    // A scene with no rows would make nextLikScene log an error on every step. The second attempt
    // from the same scene therefore returns 0 without calling it, and any routable step clears the
    // mark.
    if (!HasColonyRoutes(c.scene) && c.scene != c.destination) {
        if (unroutedScene[index] == c.scene) return 0;
        unroutedScene[index] = c.scene;
    } else {
        unroutedScene[index] = 0;
    }
    return nextLikScene(c.scene, c.destination, exit);
}

// One character's roaming step (the steps of the roaming's rule, numbered as there).
void Roam(int32_t index) {
    // Step 1 lets only state-1 characters move, only once gameSeconds has passed nextMoveTime, and
    // never while the player's conversation (sign ignored) is with them.
    const ColonyCharacter& c = colonyCharacters[index];
    // 1.
    if (c.state != 1 || gameSeconds <= c.nextMoveTime || std::abs(conversation) == c.conversationId)
        return;
    // 2.
    const bool forced = c.nextMoveTime == -1;
    const bool walkedOut = c.nextMoveTime == -2;
    // The next time is set before any early return, so a blocked or refused step is retried after
    // 8 seconds plus Random(3).
    c.nextMoveTime = gameSeconds + 8 + Random(3);
    int32_t next;
    // Step 3: after a walk-out whose destinationScene equals the current scene, that scene is
    // taken as next without routing, so step 9 can still end the trip.
    if (walkedOut && c.destinationScene == c.scene) {
        next = c.scene;  // 3.
    } else {
        // 4.
        if (c.destination == 0)
            c.destination = PickWeightedSymbol(favourites[index], c.pickHistory) + 300;
        // 5.
        ColonyExit exit;
        next = NextScene(index, c, &exit);
        // Zero means no road; the character waits for its next move time.
        if (next == 0) return;
        // 6.
        const int32_t player = currentScene;
        // When the scene being left or entered is the player's, and that scene is the character's
        // home, the character neither leaves nor arrives.
        if ((next == player || c.scene == player) && IsCharacterAtHome(c.handle, player)) return;
        // next equals c.scene only when the character already stands in its destination, because
        // nextLikScene returns `to` when from equals to.
        if (next != c.scene) {
            // 7.
            if (!CanCharacterEnterScene(c.handle, next) && !forced) {
                // A refused step toward 324 drops the destination so that a new one is picked;
                // other destinations are kept and retried.
                if (next == 324) c.destination = 0;
                return;
            }
            // The old slot is freed before any of the three branches below.
            RemoveCharacterFromScene(c.handle, c.scene);
            // In a walk-out, c.scene keeps the scene left and destinationScene holds the one
            // walked to, for step 3 to read later.
            if (c.scene == player) {
                // Walks out before the player's eyes.
                c.nextMoveTime = -2;
                c.exitX = exit.x;
                c.exitY = exit.y;
                c.destinationScene = next;
                c.state = 2;
                c.fadeFrame = 1;
                c.glideStart = 0;
                c.animTimer = 0;
                c.transitionSound = PlayRoamingFootstep(c.x, c.y);
                OpenColonyDoor(exit.door);
            } else if (next == player) {
                // Walks in through the exit of the player's scene that leads back.
                ColonyExit entrance;
                // The roles are swapped to find the exit of the player's scene that leads back.
                // Walking 301 to 302 with the player in 302 uses the row 302 to 301 and enters at
                // (562, 359) through a door.
                nextLikScene(next, c.scene, &entrance);
                c.state = 3;
                c.fadeFrame = 16;
                c.exitX = entrance.x;
                c.exitY = entrance.y;
                c.scene = next;
                StandAtSpot(c, next);
                c.glideStart = gameClock;
                if (entrance.door != 0) {
                    OpenColonyDoor(entrance.door);
                    c.glideStart =
                        GameTimeAdd(gameClock, 32768);  // it waits half a second for the door
                }
                c.transitionSound = PlayRoamingFootstep(c.x, c.y);
            } else {
                // Neither scene is on screen, so only the scene and the stand spot change.
                c.scene = next;
                StandAtSpot(c, next);
            }
        }
    }
    // 9.
    if (next == c.destination && c.state != 2) {
        c.destination = 0;
        c.nextMoveTime = gameSeconds + 90 + Random(31);
    }
}

}  // namespace

// Weights start from the table and lose one for each occurrence of their symbol in history, never
// going below 0. A full history is cleared and the table weights restored before drawing. The draw
// r in 0..total-1 walks the cumulative weights. Jake with history {22, 22} has weights 6, 2, 3, 4,
// 3 (total 18); r = 7 passes 22's 6 and lands in 15's 2. The pick is appended to history, and an
// empty table returns 0 without touching it.
int32_t PickWeightedSymbol(const uint8_t* table, uint8_t* history) {
    uint8_t symbols[maxPairs];
    int32_t weights[maxPairs];
    int32_t pairs = 0;
    for (; pairs < maxPairs && table[2 * pairs] != 0; pairs++) {
        symbols[pairs] = table[2 * pairs];
        weights[pairs] = table[2 * pairs + 1];
    }
    if (pairs == 0) return 0;
    int32_t filled = 0;
    for (; filled < roamingPickHistorySize && history[filled] != 0; filled++) {
        for (int32_t p = 0; p < pairs; p++) {
            if (symbols[p] != history[filled]) continue;
            if (weights[p] > 0) weights[p]--;
            break;
        }
    }
    if (filled == roamingPickHistorySize) {
        std::memset(history, 0, roamingPickHistorySize);
        filled = 0;
        for (int32_t p = 0; p < pairs; p++) weights[p] = table[2 * p + 1];
    }
    int32_t total = 0;
    for (int32_t p = 0; p < pairs; p++) total += weights[p];
    // When every weight is 0 the draw uses 1, no weight exceeds r, and the last pair is chosen.
    int32_t r = DrawColonyRandom(static_cast<uint32_t>(total < 1 ? 1 : total));
    int32_t chosen = pairs - 1;
    for (int32_t p = 0; p < pairs; p++) {
        if (weights[p] > r) {
            chosen = p;
            break;
        }
        r -= weights[p];
    }
    history[filled] = symbols[chosen];
    return symbols[chosen];
}

// A nonzero index from ColonyHandleIndex selects favourites[index - 1]; a zero index gives
// nullptr.
const uint8_t* RoamingFavourites(int32_t handle) {
    int32_t index = ColonyHandleIndex(handle);
    return index ? favourites[index - 1] : nullptr;
}

void UpdateRoamingCharacters() {
    // Characters roam in index order, so lower indices claim slots first within one update.
    for (int32_t i = 1; i < colonyCharacterTotal; i++) Roam(i);
}

void ForgetUnroutedScenes() {
    // After this, every stuck character logs its missing road once more.
    std::memset(unroutedScene, 0, sizeof unroutedScene);
}
