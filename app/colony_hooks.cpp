/*
 * Connects the colony's characters, story-stage flags, locker states and card game to the hook
 * tables of the runtime, the front end and the conversation trees. The runtime names the thirteen
 * roaming characters by a 1-based speaker number, which the wrappers here map through
 * speakerCharacters, answering zeros for any number outside the table. The trees' placement calls
 * use a separate 1-based handle number into colonyCharacters. Many entries are addresses of
 * variables rather than copies, so each caller sees the current value.
 */
#include "app/colony_hooks.h"

#include "frontend/front_end.h"
#include "items/conversation_trees.h"
#include "runtime/runtime_hooks.h"
#include "scenes/colony/card_game.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_area_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/own_chamber_words.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/second_chamber_words.h"
#include "scenes/colony/sensor_wall_words.h"
#include "scenes/colony/tarot_room_words.h"

namespace {

// The runtime numbers the thirteen roaming characters as its speakers.
const ColonyCharacter* const speakerCharacters[colonyCharacterCount] = {
    &marshallCharacter, &sebastianCharacter, &jessicaCharacter,   &doctorCharacter,
    &jakeCharacter,     &ritaCharacter,      &professorCharacter, &hackerCharacter,
    &rosaCharacter,     &preacherCharacter,  &mikeCharacter,      &gamblerCharacter,
    &slashCharacter,
};

// Speaker numbers are 1-based: 1 gives marshallCharacter and 13 gives slashCharacter, while 0,
// negative numbers and anything above colonyCharacterCount give nullptr.
const ColonyCharacter* SpeakerCharacter(int32_t character) {
    return character >= 1 && character <= colonyCharacterCount ? speakerCharacters[character - 1]
                                                               : nullptr;
}

// An unknown speaker has conversation id 0.
int32_t CharacterConversationId(int32_t character) {
    const ColonyCharacter* c = SpeakerCharacter(character);
    return c ? c->conversationId : 0;
}

// Returns pointers to the character's own nine fields, not copies. An unknown speaker gets
// pointers into the shared block none, which is zeroed again on every such call, so a value
// written through an earlier result is not read back later.
ColonyCharacterWords CharacterWords(int32_t character) {
    // Static so that the returned pointers stay valid after the function returns.
    static int32_t none[9];
    const ColonyCharacter* c = SpeakerCharacter(character);
    if (c == nullptr) {
        for (int32_t& w : none) w = 0;
        return {&none[0], &none[1], &none[2], &none[3], &none[4],
                &none[5], &none[6], &none[7], &none[8]};
    }
    return {&c->x,          &c->y,         &c->scene,           &c->state,
            &c->savedState, &c->animTimer, &c->targetDirection, &c->poseDirection,
            &c->facing};
}

// For an unknown speaker both outputs are set to 0 and the result is 0, so the caller never reads
// stale coordinates.
int32_t CharacterTalkSpot(int32_t character, int32_t scene, int32_t* x, int32_t* y) {
    const ColonyCharacter* c = SpeakerCharacter(character);
    if (c == nullptr) {
        *x = *y = 0;
        return 0;
    }
    return GetCharacterTalkSpot(c->handle, scene, x, y);
}

// An unknown speaker has pose 0.
int32_t CharacterPose(int32_t character, int32_t scene) {
    const ColonyCharacter* c = SpeakerCharacter(character);
    return c ? GetCharacterPose(c->handle, scene) : 0;
}

// The trees' placements: the record of a handle number (1-14) put into a scene.
void PutHandleInScene(int32_t character, int32_t sceneCode, int32_t held) {
    // Handle n picks colonyCharacters[n-1]. Numbers outside 1..colonyCharacterTotal are ignored
    // without any signal.
    if (character >= 1 && character <= colonyCharacterTotal)
        PutCharacterInScene(colonyCharacters[character - 1], sceneCode, held);
}

// Uses the same range check as PutHandleInScene, so an out-of-range handle does nothing.
void TakeHandleOff(int32_t character) {
    if (character >= 1 && character <= colonyCharacterTotal)
        TakeCharacterOff(colonyCharacters[character - 1]);
}

// The menu's entry ends the colony's story stages (a deadline phase would otherwise end the
// game again in the menu): RIPPER's walk, every character's phase, the hunt, SLASH's call and
// the GAMBLER's way home.
void ClearColonyStages() {
    ripperCharacter.state = 0;
    // Covers every entry of colonyCharacters, not only the thirteen speakers.
    for (const ColonyCharacter& c : colonyCharacters) c.phase = 0;
    marshallHunt = 0;
    slashCallsPlayer = 0;
    gamblerGoesHome = 0;
}

}  // namespace

// Must run before the runtime, front end or trees call any of these entries. Colony lockers take
// miniGameStates 0 to 6.
void InstallColonyHooks() {
    runtimeHooks.findCharacterAtCursor = FindCharacterAtCursor;
    runtimeHooks.updateRoamingCharacters = UpdateRoamingCharacters;
    runtimeHooks.updateColonyCharactersB = UpdateColonyCharactersB;
    runtimeHooks.updateColonyCharactersA = UpdateColonyCharactersA;
    runtimeHooks.resetColonyCharacters = ResetColonyCharacters;
    runtimeHooks.characterConversationId = CharacterConversationId;
    runtimeHooks.colonyCharacter = CharacterWords;
    runtimeHooks.getCharacterTalkSpot = CharacterTalkSpot;
    runtimeHooks.getCharacterPose = CharacterPose;
    // The runtime receives the variable's address, so it reads the preacher's phase live.
    runtimeHooks.preacherPhase = &preacherPhase;
    // The safe's and the tarot cabinet's lockers take the right click while open; the hero's
    // lines at RITA's table are placed over his seat.
    runtimeHooks.miniGameStates[1] = &safeLockerOpen;
    runtimeHooks.miniGameStates[2] = &cabinetLockerOpen;
    runtimeHooks.playerSpeechPlace324 = &playerSeated;
    runtimeHooks.colonyChapterTick = ColonyChapterTick;
    runtimeHooks.playerSpeechPlace314 = &churchAreaHeld;
    runtimeHooks.miniGameStates[0] = &closetLockerOpen;
    runtimeHooks.miniGameStates[3] = &tileBoardOut;
    runtimeHooks.miniGameStates[4] = &ownChamberLockerOpen;
    runtimeHooks.miniGameStates[5] = &secondChamberLockerOpen;
    runtimeHooks.miniGameStates[6] = &freezerLockerOpen;
    runtimeHooks.wallPassageState = &wallPassageState;
    runtimeHooks.wallPassageFrame = &wallPassageFrame;
    // Gives one hotspot per colonyCharacters entry, pointing at its conversation id and handle, so
    // later changes to either are seen.
    for (int32_t i = 0; i < colonyCharacterTotal; i++)
        runtimeHooks.partnerHotspots[i] = {&colonyCharacters[i].conversationId,
                                           &colonyCharacters[i].handle};
    frontEndHooks.clearColonyStages = ClearColonyStages;
    // The trees place and remove characters by handle number, through the range-checked wrappers
    // above.
    conversationTreeHooks.putCharacterInScene = PutHandleInScene;
    conversationTreeHooks.random = DrawColonyRandom;
    conversationTreeHooks.takeCharacterOff = TakeHandleOff;
    conversationTreeHooks.dealCard = DealCard;
    conversationTreeHooks.getHandValue = GetHandValue;
    conversationTreeHooks.appendCard = AppendCard;
    conversationTreeHooks.playerHand = playerHand;
    conversationTreeHooks.dealerHand = dealerHand;
}
