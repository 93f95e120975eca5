/*
 * Builds the fourteen-row table of colony characters, each row binding a handle and conversation
 * id to references into that character's story words and to its own pick-history row, and offers
 * lookups, acquaintance labels, story placement and post-load clamping over it. Every lookup goes
 * through ColonyHandleIndex, so a handle outside the table gives a null record or an empty label.
 * The placement functions write through the record's references, so they change the story words
 * themselves.
 */
#include "scenes/colony/colony_characters.h"

#include <algorithm>
#include <cstring>

#include "runtime/random.h"
#include "runtime/scene_runner.h"

// Static storage, so each row starts all zero, which counts as empty; record index k points at row
// k - 1.
uint8_t roamingPickHistory[colonyCharacterTotal][roamingPickHistorySize];

// Braces initialise by position, so the field order must follow ColonyCharacter's declaration; a
// missing story word for a name fails to compile.
#define COLONY_CHARACTER(who, index)                                                       \
    {                                                                                      \
        ColonyHandle(index), who##ConversationId, who##Scene, who##State, who##X, who##Y,  \
            who##PoseDirection, who##Facing, who##Destination, who##NextMoveTime,          \
            who##AcquaintanceLevel, who##SavedState, who##TargetDirection, who##AnimTimer, \
            who##IdleFrame, who##IdleStep, who##FadeFrame, who##GlideStart, who##ExitX,    \
            who##ExitY, who##DestinationScene, who##TransitionSound, who##NextLookTime,    \
            who##Phase, who##PhaseTime, roamingPickHistory[index - 1]                      \
    }

// Must stay in index order, since the lookups read row handle index - 1.
const ColonyCharacter colonyCharacters[colonyCharacterTotal] = {
    COLONY_CHARACTER(ripper, 1),    COLONY_CHARACTER(jake, 2),      COLONY_CHARACTER(rita, 3),
    COLONY_CHARACTER(professor, 4), COLONY_CHARACTER(hacker, 5),    COLONY_CHARACTER(rosa, 6),
    COLONY_CHARACTER(doctor, 7),    COLONY_CHARACTER(sebastian, 8), COLONY_CHARACTER(preacher, 9),
    COLONY_CHARACTER(jessica, 10),  COLONY_CHARACTER(marshall, 11), COLONY_CHARACTER(mike, 12),
    COLONY_CHARACTER(slash, 13),    COLONY_CHARACTER(gambler, 14),
};
#undef COLONY_CHARACTER

// Subtracts the handle of index 0, so this depends on consecutive indices giving consecutive
// handles; ColonyHandle(0) itself and ColonyHandle(15) both give 0.
int32_t ColonyHandleIndex(int32_t handle) {
    int32_t index = handle - ColonyHandle(0);
    return index >= 1 && index <= colonyCharacterTotal ? index : 0;
}

const ColonyCharacter* FindColonyCharacter(int32_t handle) {
    int32_t index = ColonyHandleIndex(handle);
    return index ? &colonyCharacters[index - 1] : nullptr;
}

const char* AcquaintanceLevel(int32_t handle, int32_t level) {
    // Labels by level 0, 1, 2, 3; a level past the last named one shows level 1's.
    struct Labels {
        const char* byLevel[4];
    };
    static const Labels labels[colonyCharacterTotal] = {
        {{"RIPPER", "RIPPER", nullptr, nullptr}},
        {{"MAN", "JAKE PALMINSKY", nullptr, nullptr}},
        {{"WOMAN", "RITA MAYDEN", nullptr, nullptr}},
        {{"MAN", "PROFESSOR WEBBER", nullptr, nullptr}},
        {{"MAN", "HACKER", nullptr, nullptr}},
        {{"WOMAN", "ROSA MARTINEZ", nullptr, nullptr}},
        {{"MAN", "DOCTOR", "JEFFREY MORGAN", nullptr}},
        {{"MAN", "BRAZILIAN", "SEBASTIAN", "SEBASTIAN MEZENGA"}},
        {{"MAN", "PREACHER", "JOHN HOLLBROOK", nullptr}},
        {{"WOMAN", "JESSICA BLAZE", nullptr, nullptr}},
        {{"MAN", "MARSHALL", nullptr, nullptr}},
        {{"MAN", "MIKE SHIFFER", nullptr, nullptr}},
        {{"SLASH", "SLASH", nullptr, nullptr}},
        {{"MAN", "GAMBLER", nullptr, nullptr}},
    };
    int32_t index = ColonyHandleIndex(handle);
    if (!index) return "";
    const Labels& row = labels[index - 1];
    // SEBASTIAN at level 3 gives SEBASTIAN MEZENGA; JAKE at level 2 hits a null entry and falls to
    // level 1, JAKE PALMINSKY; a negative level also gives level 1's name.
    if (level >= 0 && level < 4 && row.byLevel[level]) return row.byLevel[level];
    return level == 0 ? row.byLevel[0] : row.byLevel[1];
}

// sceneCode may be a slot code, so scene keeps sceneCode % 1000: 2301 is stored as 301 and passed
// to GetCharacterSpot. The held state is set last and overrides the 1.
void PutCharacterInScene(const ColonyCharacter& character, int32_t sceneCode, int32_t held) {
    PlaceCharacterInScene(character.handle, sceneCode);
    character.state = 1;
    character.idleStep = 1;
    character.scene = sceneCode % 1000;
    character.destination = 0;
    // Adds the handle's low four bits to the random delay, so characters placed at the same moment
    // get different move times.
    character.nextMoveTime = gameSeconds + 83 + Random(31) + (character.handle & 15);
    character.nextLookTime = gameSeconds + 30 + Random(31);
    std::memset(character.pickHistory, 0, roamingPickHistorySize);
    GetCharacterSpot(character.handle, character.scene, &character.x, &character.y);
    if (held) character.state = -1;
}

// Scene 0 frees the character's slots in every scene; clearing glideStart stops a pending
// travelling light.
void TakeCharacterOff(const ColonyCharacter& character) {
    RemoveCharacterFromScene(character.handle, 0);
    std::memset(character.pickHistory, 0, roamingPickHistorySize);
    character.glideStart = 0;
    character.scene = 0;
    character.state = 0;
}

// Writes through the records into the story words themselves; idleStep keeps -1, 0 and 1 and
// fadeFrame keeps 0 for a dissolve not yet begun.
void RangeColonyCharacterRecords() {
    constexpr int32_t lastX = 639, lastY = 479;  // the screen
    constexpr int32_t lastFacing = 11;
    constexpr int32_t lastIdleFrame = 99;  // beyond every idle set's last frame
    constexpr int32_t lastFadeFrame = 20;  // the dissolve's frames, 0 not begun
    for (const ColonyCharacter& c : colonyCharacters) {
        c.x = std::clamp(c.x, 0, lastX);
        c.y = std::clamp(c.y, 0, lastY);
        c.exitX = std::clamp(c.exitX, 0, lastX);  // the doors of every road lie on the screen
        c.exitY = std::clamp(c.exitY, 0, lastY);
        c.facing = std::clamp(c.facing, 0, lastFacing);
        c.idleFrame = std::clamp(c.idleFrame, 0, lastIdleFrame);
        c.idleStep = std::clamp(c.idleStep, -1, 1);
        c.fadeFrame = std::clamp(c.fadeFrame, 0, lastFadeFrame);
    }
}
