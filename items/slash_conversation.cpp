// SLASH's conversation: MARSHALL's bodyguard at the lamp room. He sends the hero to MARSHALL,
// opens the office for him while JESSICA is trapped in the freezer, and brings the news of the
// paralysed PREACHER.
#include "engine/shell_state.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/slash_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/locker_room_words.h"

namespace {

// Scene ids compared with currentScene and marshallScene, and used as SLASH's destination.
constexpr int32_t lampRoom = 317;
constexpr int32_t office = 318;
constexpr int32_t lockerRoom = 320;

// 8010 and 8020 share one plea text. Menu picks 8010 when MARSHALL is in the office and 8020
// otherwise, and only 8020 leads to the door being opened.
constexpr TreeChoice slashChoices[] = {
    {8010, "Slash, please! Jessica is freezing to death in there!"},
    {8020, "Slash, please! Jessica is freezing to death in there!"},
    {8030, "I want to see Marshall."},
    {8050, "What did the Preacher say again?"},
};

// SLASH's lines by step. Section 8040, the PREACHER news, has no menu choice of its own.
constexpr TreeLine slashLines[] = {
    {7001, "Move it. I'm busy.", nullptr},
    {8011, "Marshall's orders. Nobody goes in.", "She'll die!"},
    {8012, "Not my problem. Beat it.", nullptr},
    {8021, "Boss isn't here.", "Then open the door. Please."},
    {8022, "Door's open. You never saw me.", nullptr},
    {8031, "Boss is busy. Wait till he calls you.", nullptr},
    {8041, "You. Stop.", "What is it?"},
    {8042, "The Preacher. Found him in the locker room.", "Is he hurt?"},
    {8043, "Can't move. Can't speak right. Just breathes.", "Who did it?"},
    {8044, "Don't know. He kept saying your name.", "My name?"},
    {8045, "Go see him. Locker room. I'll be there.", nullptr},
    {8051, "Locker room. He said your name. That's all.", nullptr},
};

// The show-item answers by subject.
constexpr ItemTopic slashItems[] = {
    {itemSecretSign, 1},      {itemSketch, 1},        {itemFreezer, 2},
    {itemImplantGun, 2},      {itemImplant138, 3},    {itemImplant142, 3},
    {itemTrackingImplant, 3}, {itemPager, 4},         {itemDataReader137, 5},
    {itemDataReader169, 5},   {itemDataReader170, 5}, {itemDataReader171, 5},
    {itemPersonalCard, 6},    {itemGamblersCard, 6},  {itemMarshallsCard, 6},
    {itemPreachersCard, 6},   {itemPagersCard, 6},    {itemHalfACard, 7},
    {itemOtherHalf, 7},
};
// Answers by subject key. A single short line covers all items of a group, so the card readers
// share "Put a card in."
constexpr TopicText slashItemLines[] = {
    {1, "Hm."},
    {2, "Aim. Fire."},
    {3, "Load it in the gun. Pull the latch."},
    {4, "Press the button."},
    {5, "Put a card in. Pick an option."},
    {6, "Goes in a slot."},
    {7, "Broken."},
};
// Fallback passed to ShowItemAnswers and exported by SlashTexts as a one-element span.
constexpr const char* grunt = "Hrmph.";

// Adds a choice under the given id, with its text from slashChoices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(slashChoices, id));
}

// Only at step 0 does he offer anything: the plea while JESSICA freezes, MARSHALL at the lamp
// room otherwise, and the PREACHER's words once told.
void Menu() {
    if (slashTopicStep != 0) return;
    // The plea is offered only while jessicaFigureMotion is nonzero and data reader 137 is not
    // held.
    if (currentScene == lampRoom && jessicaFigureMotion != 0 && HasItem(itemDataReader137) == 0)
        Offer(marshallScene == office ? 8010 : 8020);
    // With JESSICA not moving, the lamp room offers the show-object choice and the request to see
    // MARSHALL.
    if (currentScene == lampRoom && jessicaFigureMotion == 0) {
        conversationMenuUp = 1;
        AddDialogChoice(showObjectChoice, showObjectText);
        Offer(8030);
    }
    if (IsTopicActive(slashTopicPreacherNews)) Offer(8050);
}

// Runs SLASH's lines from base to last through SayTopic, with his speaker function.
void Topic(int32_t base, int32_t last) {
    SayTopic(slashLines, base, last, DialogLineColonyCharacter13);
}

// Each section is followed by EndTalkAt(0), which returns the step to 0 so Menu can offer choices
// again.
void Topics() {
    Topic(8010, 8012);
    EndTalkAt(0);
    Topic(8020, 8022);
    // Only the 8020 plea opens the lamp room door and holds it open.
    if (EndTalkAt(0)) {
        lampRoomDoorMotion = 1;
        lampRoomDoorHeld = 1;
    }
    Topic(8030, 8031);
    EndTalkAt(0);
    Topic(8040, 8045);
    // After the news, the PREACHER topic goes to 2, SLASH is sent at once to the locker room, and
    // the PREACHER's breathing motion starts.
    if (EndTalkAt(0)) {
        slashTopicPreacherNews = 2;
        slashState = 1;
        slashNextMoveTime = 0;
        slashDestination = lockerRoom;
        preacherBreathMotion = 1;
    }
    Topic(8050, 8051);
    EndTalkAt(0);
}

}  // namespace

void SlashConversation() {
    Menu();
    // Back to 0 after the brush-off: left at 7001 he would never offer the plea again.
    RunBrushOff(&slashTopicStep, DialogLineColonyCharacter13, FindTreeLine(slashLines, 7001).line,
                0);
    // Items with no entry in slashItems get the grunt.
    ShowItemAnswers(slashItems, slashItemLines, DialogLineColonyCharacter13, grunt);
    Topics();
}

// Exports SLASH's lines, choices, item answers and grunt. The empty slot is left blank.
TreeTexts SlashTexts() {
    return {slashLines, slashChoices, {}, slashItemLines, {&grunt, 1}};
}
