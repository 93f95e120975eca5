// The colony characters: their records, the scenes' slots and placement, the hit test, the
// road map between the colony scenes and the roaming.
#pragma once
#include <cstdint>

#include "items/conversation_trees_words.h"
#include "scenes/colony/colony_characters_words.h"

constexpr int32_t colonyCharacterTotal = 14;
constexpr int32_t roamingPickHistorySize = 20;

// A character's handle 2.46.h (never loaded): its identity, its hotspot id while the cursor
// is on it and the value its slots hold. h runs RIPPER 1, JAKE 2 ... GAMBLER 14.
constexpr int32_t ColonyHandle(int32_t index) {
    return StoryResourceNumber(2, 46, static_cast<uint32_t>(index));
}
inline constexpr int32_t ripperHandle = ColonyHandle(1);
inline constexpr int32_t jakeHandle = ColonyHandle(2);
inline constexpr int32_t ritaHandle = ColonyHandle(3);
inline constexpr int32_t professorHandle = ColonyHandle(4);  // WEBBER
inline constexpr int32_t hackerHandle = ColonyHandle(5);
inline constexpr int32_t rosaHandle = ColonyHandle(6);
inline constexpr int32_t doctorHandle = ColonyHandle(7);  // JEFFREY MORGAN
inline constexpr int32_t sebastianHandle = ColonyHandle(8);
inline constexpr int32_t preacherHandle = ColonyHandle(9);
inline constexpr int32_t jessicaHandle = ColonyHandle(10);
inline constexpr int32_t marshallHandle = ColonyHandle(11);
inline constexpr int32_t mikeHandle = ColonyHandle(12);  // MIKE SHIFFER
inline constexpr int32_t slashHandle = ColonyHandle(13);
inline constexpr int32_t gamblerHandle = ColonyHandle(14);

// One character's record: its constants and its story words (<who><Field> of
// colony_characters.words), so that code writes character.scene for jessicaScene.
struct ColonyCharacter {
    int32_t handle;
    int32_t conversationId;
    // Identity and placement.
    int32_t& scene;  // colony scene it stands in, 0 none
    int32_t& state;  // 0 absent, 1 idle, -1 held, 2 leaving, 3 arriving, 4 turn, 5 talk
    int32_t& x;      // feet, screen pixels; y is also its depth
    int32_t& y;
    int32_t& poseDirection;      // 0-3, its standing pose
    int32_t& facing;             // 0-11 while it turns or talks
    int32_t& destination;        // scene the roaming heads for, 0 none
    int32_t& nextMoveTime;       // gameSeconds of its next roaming step; -1 forced, -2 walked out
    int32_t& acquaintanceLevel;  // which name its label shows
    // Behaviour.
    int32_t& savedState;       // state after a turn or a talk
    int32_t& targetDirection;  // pose direction a turn ends in
    int32_t& animTimer;        // gameClock of its next animation step (transient)
    int32_t& idleFrame;
    int32_t& idleStep;
    int32_t& fadeFrame;   // dissolve mask frame while it leaves or arrives
    int32_t& glideStart;  // gameClock the travelling light starts, 0 not yet
    int32_t& exitX;       // the exit point of a walk out or in
    int32_t& exitY;
    int32_t& destinationScene;  // scene a walk out ends in
    int32_t& transitionSound;   // footstep sound of the walk out or in
    int32_t& nextLookTime;      // gameSeconds of its next look-around
    int32_t& phase;             // its story phase
    int32_t& phaseTime;
    uint8_t* pickHistory;  // its roamingPickHistory row
};

// The fourteen in handle order; the roaming and the hit test take them from JAKE on.
extern const ColonyCharacter colonyCharacters[colonyCharacterTotal];
inline const ColonyCharacter& ripperCharacter = colonyCharacters[0];
inline const ColonyCharacter& jakeCharacter = colonyCharacters[1];
inline const ColonyCharacter& ritaCharacter = colonyCharacters[2];
inline const ColonyCharacter& professorCharacter = colonyCharacters[3];
inline const ColonyCharacter& hackerCharacter = colonyCharacters[4];
inline const ColonyCharacter& rosaCharacter = colonyCharacters[5];
inline const ColonyCharacter& doctorCharacter = colonyCharacters[6];
inline const ColonyCharacter& sebastianCharacter = colonyCharacters[7];
inline const ColonyCharacter& preacherCharacter = colonyCharacters[8];
inline const ColonyCharacter& jessicaCharacter = colonyCharacters[9];
inline const ColonyCharacter& marshallCharacter = colonyCharacters[10];
inline const ColonyCharacter& mikeCharacter = colonyCharacters[11];
inline const ColonyCharacter& slashCharacter = colonyCharacters[12];
inline const ColonyCharacter& gamblerCharacter = colonyCharacters[13];

// Each character's last picked destinations (scene - 300, 0 empty, filled from the start),
// by handle index - 1. Not story state: never saved, empty after a load.
extern uint8_t roamingPickHistory[colonyCharacterTotal][roamingPickHistorySize];

// 1-14 for a handle, else 0; the record of a handle, or none.
int32_t ColonyHandleIndex(int32_t handle);
const ColonyCharacter* FindColonyCharacter(int32_t handle);

// The name its label shows at an acquaintance level.
const char* AcquaintanceLevel(int32_t handle, int32_t level);

// ---- Slots and placement. A scene code above 1000 names a slot: 1000 k + scene is slot k.

// The slots of a scene (0 for a scene without) and its occupant list (none without slots).
int32_t ColonySlotCount(int32_t scene);
int32_t* ColonyOccupants(int32_t scene);
// What ResetColonyCharacters leaves in slots 6 and 7 of 301: no handle, so they stay taken.
constexpr int32_t colonyPlaceholderOccupant = 101;

// 1 for the four homes: SLASH in 317, MARSHALL in 318, GAMBLER in 322, RITA in 324.
int32_t IsCharacterAtHome(int32_t handle, int32_t scene);
// The stand spot ((320, 400) when none) and the talk spot ((0, 0) when none); 1 when the
// scene has a place for the character.
int32_t GetCharacterSpot(int32_t handle, int32_t scene, int32_t* x, int32_t* y);
int32_t GetCharacterTalkSpot(int32_t handle, int32_t scene, int32_t* x, int32_t* y);
// The pose code of its slot there (0x100 s + 0x10 t + f), 0 none.
int32_t GetCharacterPose(int32_t handle, int32_t scene);
// Pose direction 0-3 to the actor facing 9, 10, 3, 7 (any other as 0).
int32_t PoseDirectionToFacing(int32_t direction);
// Puts the character into a slot; 1 when it stands in the scene afterwards.
int32_t PlaceCharacterInScene(int32_t handle, int32_t sceneCode);
// The roaming's rules first, then PlaceCharacterInScene.
int32_t CanCharacterEnterScene(int32_t handle, int32_t sceneCode);
// Frees its first slot in the scene (scene 0: every slot everywhere); 1 when it held one.
int32_t RemoveCharacterFromScene(int32_t handle, int32_t scene);
// Empties every occupant list (301's slots 6 and 7 held by 101) and takes the thirteen
// roaming characters out of the colony; RIPPER is left alone.
void ResetColonyCharacters();
// After a load: each character's saved position and the exit point of its walk out or in within
// the screen, its facing within 0-11, its idle frame within the idle sets and its idle step and
// dissolve frame within their steps, so a damaged save cannot carry a value the frame's steps,
// sums and glides overflow on.
void RangeColonyCharacterRecords();

// ---- Story placement, which every colony scene, conversation and story step uses.

// Straight into a scene (code: scene or slot), standing, with fresh timers; held: state -1.
void PutCharacterInScene(const ColonyCharacter& character, int32_t sceneCode, int32_t held);
// Out of the colony: no slot anywhere, scene and state 0.
void TakeCharacterOff(const ColonyCharacter& character);

// ---- The hit test: the frontmost idle character under the cursor becomes cursorHotspot.
int32_t FindCharacterAtCursor();

// ---- The road map.

// A door of the road map: the scene it is in and the scene it leads to.
constexpr int32_t ColonyDoor(int32_t from, int32_t to) {
    return from * 1000 + to;
}
struct ColonyExit {
    int32_t x, y;  // where the character leaves the scene, (0, 0) none
    int32_t door;  // ColonyDoor of the exit, 0 none
};
// The next scene on the way from `from` to `to`, with its exit; 0 when `from` has no roads
// (logged, not fatal).
int32_t nextLikScene(int32_t from, int32_t to, ColonyExit* exit = nullptr);
// Binds a door to its scene's motion word: a character walking through sets it to 1. An
// unbound door stays as it is.
void RegisterColonyDoor(int32_t door, int32_t* motion);
void ClearColonyDoors();
// Opens a bound door (its motion := 1); 0 or an unbound door does nothing.
void OpenColonyDoor(int32_t door);
// 1 when the road map has rows for the scene.
bool HasColonyRoutes(int32_t scene);

// ---- The roaming.

// One destination (a byte of the table) drawn like a card from a deck of the table's weights
// less the history; appended to the history. Tables are (scene - 300, weight) pairs ending 0.
int32_t PickWeightedSymbol(const uint8_t* table, uint8_t* history);
// The thirteen roaming characters' favourite places, by handle index - 1 (RIPPER none).
const uint8_t* RoamingFavourites(int32_t handle);
// One frame of the roaming of all thirteen.
void UpdateRoamingCharacters();
// Forgets which characters logged a scene without roads (a test's fresh start).
void ForgetUnroutedScenes();
