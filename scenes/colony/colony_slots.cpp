/*
 * Tracks which roaming character holds which slot in each colony scene, and answers where a
 * character stands, which way it faces and where the player stands to talk. Each sceneSlots row
 * pairs a scene with its occupants array (handles, 0 for empty, declared with the character data)
 * and with its places. PlaceCharacterInScene and CanCharacterEnterScene claim a slot, either a
 * random free one through DrawColonyRandom or one named in the thousands of the scene code;
 * RemoveCharacterFromScene frees slots. Home scenes and Jake's book room bypass slots, and the Get
 * functions return their defaults there. ResetColonyCharacters empties every slot, then puts the
 * placeholders back in 301.
 */
#include <cstdlib>
#include <cstring>

#include "engine/shell_state.h"
#include "items/doctor_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation_words.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"

namespace {

constexpr int32_t maxSlots = 7;

struct SlotPlace {
    uint16_t x, y;          // stand spot: the feet
    uint16_t talkX, talkY;  // where the player stands to talk
    // Following this layout, 0x341 stands in direction 2, is talked to from direction 3, and has
    // the player facing 1.
    uint16_t pose;  // 0x100 standing direction + 1, 0x10 talk direction + 1, player's facing
};

struct SceneSlots {
    int32_t scene;
    int32_t* occupants;
    int32_t count;
    SlotPlace places[maxSlots];
};

// count must stay within maxSlots and the size of the scene's occupants array.
const SceneSlots sceneSlots[] = {
    {301,
     occupants301,
     7,
     {{265, 327, 268, 329, 0x123},
      {275, 330, 268, 329, 0x44b},
      {264, 333, 268, 329, 0x238},
      {426, 301, 422, 303, 0x442},
      {427, 307, 422, 303, 0x33a},
      {110, 340, 117, 338, 0x228},
      {123, 341, 117, 338, 0x13a}}},
    {311,
     occupants311,
     4,
     {{277, 371, 296, 396, 0x113},
      {309, 370, 296, 396, 0x442},
      {232, 424, 270, 431, 0x225},
      {298, 422, 332, 428, 0x225}}},
    {312,
     occupants312,
     3,
     {{269, 338, 306, 339, 0x126}, {291, 361, 245, 361, 0x44a}, {361, 387, 314, 387, 0x14a}}},
    {313,
     occupants313,
     4,
     {{184, 366, 222, 376, 0x313},
      {243, 357, 222, 376, 0x342},
      {201, 425, 194, 407, 0x339},
      {271, 413, 262, 397, 0x339}}},
    {314,
     occupants314,
     4,
     {{136, 296, 175, 312, 0x224},
      {246, 304, 239, 318, 0x242},
      {391, 318, 344, 329, 0x240},
      {166, 328, 225, 323, 0x327}}},
    {315,
     occupants315,
     5,
     {{398, 295, 365, 301, 0x24b},
      {446, 295, 483, 297, 0x326},
      {310, 347, 261, 352, 0x241},
      {372, 349, 389, 366, 0x414},
      {501, 401, 424, 390, 0x34a}}},
    {316,
     occupants316,
     5,
     {{100, 283, 112, 292, 0x413},
      {176, 283, 152, 290, 0x141},
      {208, 282, 222, 292, 0x315},
      {139, 342, 187, 338, 0x226},
      {260, 334, 212, 333, 0x34a}}},
    {317,
     occupants317,
     3,
     {{256, 324, 303, 344, 0x124}, {348, 324, 303, 344, 0x141}, {321, 378, 303, 344, 0x439}}},
    {318, occupants318, 2, {{199, 435, 199, 435, 0x000}, {422, 344, 422, 344, 0x000}}},
    {319,
     occupants319,
     4,
     {{104, 360, 104, 360, 0x000},
      {147, 354, 147, 354, 0x000},
      {286, 390, 286, 390, 0x000},
      {364, 388, 364, 388, 0x000}}},
    {320,
     occupants320,
     3,
     {{217, 372, 217, 372, 0x000}, {404, 346, 404, 346, 0x000}, {485, 385, 485, 385, 0x000}}},
    {321,
     occupants321,
     4,
     {{331, 320, 295, 328, 0x141},
      {254, 350, 243, 371, 0x114},
      {305, 358, 243, 371, 0x341},
      {402, 384, 356, 393, 0x141}}},
    {322,
     occupants322,
     6,
     {{183, 265, 201, 267, 0x213},
      {239, 265, 254, 267, 0x113},
      {285, 265, 298, 267, 0x313},
      {187, 373, 139, 371, 0x24a},
      {253, 374, 279, 371, 0x427},
      {448, 330, 405, 345, 0x341}}},
    {323,
     occupants323,
     5,
     {{186, 327, 143, 343, 0x341},
      {279, 327, 238, 343, 0x341},
      {373, 327, 334, 343, 0x341},
      {477, 327, 432, 343, 0x341},
      {333, 367, 259, 365, 0x14b}}},
    {324,
     occupants324,
     3,
     {{249, 345, 288, 356, 0x225}, {335, 345, 353, 362, 0x213}, {399, 344, 353, 362, 0x341}}},
    {325,
     occupants325,
     3,
     {{203, 347, 241, 353, 0x125}, {260, 398, 308, 376, 0x229}, {353, 398, 308, 376, 0x448}}},
    {326,
     occupants326,
     4,
     {{352, 321, 387, 337, 0x114},
      {255, 399, 336, 382, 0x227},
      {404, 400, 336, 382, 0x44a},
      {480, 399, 456, 373, 0x339}}},
    {327, occupants327, 2, {{201, 331, 253, 409, 0x000}, {253, 406, 201, 331, 0x000}}},
    {328, occupants328, 2, {{337, 318, 376, 329, 0x326}, {392, 317, 366, 335, 0x342}}},
    {350,
     occupants350,
     3,
     {{91, 456, 126, 466, 0x225}, {193, 457, 217, 474, 0x114}, {468, 462, 429, 473, 0x441}}},
    {351, occupants351, 1, {{320, 400, 320, 400, 0x000}}},
    {352, occupants352, 1, {{320, 400, 320, 400, 0x000}}},
    {353, occupants353, 1, {{320, 400, 320, 400, 0x441}}},
};

// JAKE's place in the book room, outside its slots.
constexpr SlotPlace jakeBookRoomPlace = {513, 337, 483, 357, 0x341};
constexpr int32_t jakeBookRoom = 322;

// Linear scan; a scene outside the table, such as 371, gives nullptr.
const SceneSlots* FindSceneSlots(int32_t scene) {
    for (const SceneSlots& s : sceneSlots)
        if (s.scene == scene) return &s;
    return nullptr;
}

// The place of the slot the character holds in the scene, or none.
const SlotPlace* FindCharacterPlace(int32_t handle, int32_t scene) {
    const SceneSlots* slots = FindSceneSlots(scene);
    if (slots == nullptr) return nullptr;
    for (int32_t i = 0; i < slots->count; i++)
        if (slots->occupants[i] == handle) return &slots->places[i];
    return nullptr;
}

bool IsJakeInBookRoom(int32_t handle, int32_t scene) {
    return handle == jakeHandle && scene == jakeBookRoom;
}

int32_t PlayerX() {
    return static_cast<int32_t>(playerActor.x);
}
int32_t PlayerY() {
    return static_cast<int32_t>(playerActor.y);
}

bool InSecretChambers(int32_t scene) {
    return scene >= 324 && scene <= 328;
}

// The story's refusals of a roaming character's step into a scene, in their order.
bool RefusesEntry(int32_t handle, int32_t scene) {
    const int32_t player = currentScene;
    const int32_t talking = std::abs(conversation);
    // While marshallHunt is nonzero, only Marshall may enter 315, 316 or 321 when the player is
    // there.
    if (player == scene && (scene == 315 || scene == 316 || scene == 321) && marshallHunt != 0 &&
        handle != marshallHandle)
        return true;
    if (scene == 314 && player == 314 && talking == ripperConversationId) return true;
    if (handle == jessicaHandle && scene == 325 && jessicaTopicStep == 4) return true;
    if (handle == doctorHandle && scene == 325 && doctorTopicStep == 2) return true;
    if (ripperWarning != 0 && scene == 322) return true;
    if (player == 324 && (scene == 324 || scene == 325)) return true;
    // Rita is kept out of 322 while her door frame is above 1, while the player stands in its
    // corner left of x 230 and above y 280, while the doctor, Jessica or the preacher is in
    // 324-328, and while the professor or the hacker is in 324.
    if (handle == ritaHandle && scene == 322) {
        if (ritaDoorFrame > 1) return true;
        if (player == 322 && PlayerX() < 230 && PlayerY() < 280) return true;
        if (InSecretChambers(doctorScene) || InSecretChambers(jessicaScene) ||
            InSecretChambers(preacherScene))
            return true;
        if (professorScene == 324 || hackerScene == 324) return true;
    }
    // Nobody but Rita enters 324 unless she is there.
    if (handle != ritaHandle && scene == 324 && ritaScene != 324) return true;
    if (player == 312 && scene == 311 && handle == preacherHandle) return true;
    // While the player is in 371, the gambler is refused every scene.
    if (handle == gamblerHandle && player == 371) return true;
    return false;
}

// Steps 3-7 of the placement, the scene and the wanted slot (0 any) already split.
int32_t PlaceInSlots(int32_t handle, int32_t scene, int32_t wanted) {
    const SceneSlots* slots = FindSceneSlots(scene);
    if (slots == nullptr) return 0;
    int32_t free = 0;
    for (int32_t i = 0; i < slots->count; i++) {
        if (slots->occupants[i] == handle) return 1;
        free += slots->occupants[i] == 0;
    }
    if (wanted != 0) {
        if (wanted < 1 || wanted > slots->count || slots->occupants[wanted - 1] != 0) return 0;
        slots->occupants[wanted - 1] = handle;
        return 1;
    }
    if (free == 0) return 0;
    int32_t n = DrawColonyRandom(static_cast<uint32_t>(free));
    for (int32_t i = 0; i < slots->count; i++) {
        if (slots->occupants[i] != 0) continue;
        if (n-- == 0) {
            slots->occupants[i] = handle;
            return 1;
        }
    }
    return 0;
}

}  // namespace

int32_t ColonySlotCount(int32_t scene) {
    const SceneSlots* slots = FindSceneSlots(scene);
    return slots ? slots->count : 0;
}

int32_t* ColonyOccupants(int32_t scene) {
    const SceneSlots* slots = FindSceneSlots(scene);
    return slots ? slots->occupants : nullptr;
}

// Home scenes lie outside the slot arrays; GetCharacterSpot keeps its default (320, 400) there,
// and GetCharacterPose returns 0.
int32_t IsCharacterAtHome(int32_t handle, int32_t scene) {
    return (handle == slashHandle && scene == 317) || (handle == marshallHandle && scene == 318) ||
           (handle == gamblerHandle && scene == 322) || (handle == ritaHandle && scene == 324);
}

// x and y are written even when 0 is returned, to (320, 400).
int32_t GetCharacterSpot(int32_t handle, int32_t scene, int32_t* x, int32_t* y) {
    *x = 320;
    *y = 400;
    if (IsJakeInBookRoom(handle, scene)) {
        *x = jakeBookRoomPlace.x;
        *y = jakeBookRoomPlace.y;
        return 1;
    }
    if (IsCharacterAtHome(handle, scene)) return 1;
    const SlotPlace* place = FindCharacterPlace(handle, scene);
    if (place == nullptr) return 0;
    *x = place->x;
    *y = place->y;
    return 1;
}

// The talk spot stays (0, 0) at home or without a slot.
int32_t GetCharacterTalkSpot(int32_t handle, int32_t scene, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    if (IsJakeInBookRoom(handle, scene)) {
        *x = jakeBookRoomPlace.talkX;
        *y = jakeBookRoomPlace.talkY;
        return 1;
    }
    if (IsCharacterAtHome(handle, scene)) return 1;
    const SlotPlace* place = FindCharacterPlace(handle, scene);
    if (place == nullptr) return 0;
    *x = place->talkX;
    *y = place->talkY;
    return 1;
}

int32_t GetCharacterPose(int32_t handle, int32_t scene) {
    if (IsJakeInBookRoom(handle, scene)) return jakeBookRoomPlace.pose;
    if (IsCharacterAtHome(handle, scene)) return 0;
    const SlotPlace* place = FindCharacterPlace(handle, scene);
    return place ? place->pose : 0;
}

int32_t PoseDirectionToFacing(int32_t direction) {
    static const int32_t facings[4] = {9, 10, 3, 7};
    // An out-of-range direction falls back to entry 0 (facing 9).
    return facings[direction >= 0 && direction < 4 ? direction : 0];
}

int32_t PlaceCharacterInScene(int32_t handle, int32_t sceneCode) {
    if (IsCharacterAtHome(handle, sceneCode) || IsJakeInBookRoom(handle, sceneCode)) return 1;
    // 2315 asks for slot 2 of 315; 1000 and below are plain scenes. The home and book-room checks
    // above see the unsplit code.
    int32_t wanted = sceneCode > 1000 ? sceneCode / 1000 : 0;
    int32_t scene = sceneCode > 1000 ? sceneCode % 1000 : sceneCode;
    return PlaceInSlots(handle, scene, wanted);
}

int32_t CanCharacterEnterScene(int32_t handle, int32_t sceneCode) {
    if (IsCharacterAtHome(handle, sceneCode) || IsJakeInBookRoom(handle, sceneCode)) return 1;
    int32_t wanted = sceneCode > 1000 ? sceneCode / 1000 : 0;
    int32_t scene = sceneCode > 1000 ? sceneCode % 1000 : sceneCode;
    // A refusal comes before any slot is claimed, so it leaves the slots unchanged.
    if (RefusesEntry(handle, scene)) return 0;
    return PlaceInSlots(handle, scene, wanted);
}

// Scene 0 clears the handle from every scene and reports whether any slot held it; with a scene
// given, it stops at the first match.
int32_t RemoveCharacterFromScene(int32_t handle, int32_t scene) {
    int32_t removed = 0;
    for (const SceneSlots& slots : sceneSlots) {
        if (scene != 0 && slots.scene != scene) continue;
        for (int32_t i = 0; i < slots.count; i++) {
            if (slots.occupants[i] != handle) continue;
            slots.occupants[i] = 0;
            removed = 1;
            if (scene != 0) return 1;
        }
    }
    return removed;
}

void ResetColonyCharacters() {
    for (const SceneSlots& slots : sceneSlots)
        std::memset(slots.occupants, 0, sizeof(int32_t) * static_cast<size_t>(slots.count));
    // These two nonzero entries keep the last two slots of 301 out of random placement.
    occupants301[5] = colonyPlaceholderOccupant;
    occupants301[6] = colonyPlaceholderOccupant;
    for (int32_t i = 1; i < colonyCharacterTotal; i++) {
        const ColonyCharacter& c = colonyCharacters[i];
        RemoveCharacterFromScene(c.handle, 0);
        std::memset(c.pickHistory, 0, roamingPickHistorySize);
        c.glideStart = 0;
        c.scene = 0;
        // State 0 keeps Roam from moving the character until other code sets state 1.
        c.state = 0;
    }
    ForgetUnroutedScenes();
}
