// MIKE SHIFFER's conversation: his refusals until MARSHALL has turned against the hero, the menu
// about MARSHALL's people, and the menu after the gas raid.
#include <initializer_list>

#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/mike_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// Value of marshallOpinion at which Dispatch offers the friendly greeting 30 instead of the
// refusal 20.
constexpr int32_t marshallTurnedAgainst = -3;

constexpr TreeChoice mikeChoices[] = {
    {10, "Hello. I'm Walker."},
    {20, "Hello, Mike."},
    {30, "Hello, Mike."},
    {210, "Tell me about Marshall."},
    {220, "What about the Ripper?"},
    {230, "Who is Slash?"},
    {240, "Do you know Jessica?"},
    {250, "What do you think of Preacher John?"},
    {260, "What do you know about the implants?"},
    {9000, "Thanks, Mike."},
    {2010, "How are you, Mike?"},
    {2050, "Have you seen anything else?"},
    {9010, "I'll be going, Mike."},
};

// Each entry holds an id, MIKE's line and the hero's reply. Every topic ends on an entry whose
// reply is nullptr. Entry 7001 is no topic line: MikeConversation passes its text to RunBrushOff.
constexpr TreeLine mikeLines[] = {
    {7001, "Leave me alone.", nullptr},
    {11, "Walker? The new one. Marshall says you're trouble.", "Do I look like trouble?"},
    {12, "Mike Shiffer. Marshall says I shouldn't talk to you. Bye.", nullptr},
    {21, "Marshall says I shouldn't talk to you. Go away.", nullptr},
    {31, "Walker. Marshall yelled at you, huh?", "He did."},
    {32, "He yells at me too. All the time.", "That must be hard."},
    {33, "Nobody ever says that. You're nice.", "So we can talk?"},
    {34, "Sure. Marshall doesn't like you, so he won't ask me about you.", nullptr},
    {211, "Marshall is the boss. He knows everything.", "Everything?"},
    {212, "He talks to the grey ones. They tell him stuff.", "What stuff?"},
    {213, "Who's bad. Who has to go to the white room.", nullptr},
    {221, "Ripper scares me. He likes hurting people.", nullptr},
    {231, "Slash is Marshall's right hand. He keeps the lamp room.", "What's in there?"},
    {232, "The door to Marshall's office. Slash sits on it all day.", "Does he ever leave?"},
    {233, "Only when something big happens.", nullptr},
    {241, "Jessica is pretty. She never laughs at me.", "Is she Marshall's friend?"},
    {242, "No. She goes to church a lot, to Preacher John.", "Often?"},
    {243, "Every day. Marshall doesn't like that.", nullptr},
    {251, "Preacher John talks about God.", "Do you listen?"},
    {252, "Sometimes. He talks long.", "Does Marshall like him?"},
    {253, "Marshall says he's a fool, but he watches him.", "Why watch a fool?"},
    {254, "I don't know. Marshall is smart.", nullptr},
    {261, "Implants are little things in your head.", "Do you have one?"},
    {262, "Everybody does. Mine makes me sleepy.", nullptr},
    {2011, "Not good. My head hurts since the gas.", "Did you see what happened?"},
    {2012, "Everybody fell down. Me too.", "And Marshall?"},
    {2013, "Marshall didn't fall. He had a mask.", "A mask?"},
    {2014, "He knew the gas was coming. He told Slash.", "Where was Slash?"},
    {2015, "At the bridge. He has a little box for it.", "A box?"},
    {2016, "It makes the bridge come. Marshall keeps it in the office.", "Thank you, Mike."},
    {2017, "Don't tell Marshall I told you.", nullptr},
    {2051, "I saw the grey ones carrying things.", "What things?"},
    {2052, "Round things. Shiny. To the bridge.", "Where did they go?"},
    {2053, "Across. Then the bridge went away.", "Thanks, Mike."},
    {2054, "You're welcome.", nullptr},
    {9001, "Bye, Walker.", nullptr},
    {9011, "Bye, Walker.", nullptr},
};

// The show-item answers by subject.
constexpr ItemTopic mikeItems[] = {
    {itemFreezer, 1},       {itemImplantGun, 2},      {itemImplant138, 3},
    {itemImplant142, 3},    {itemTrackingImplant, 3}, {itemPager, 4},
    {itemDataReader137, 5}, {itemDataReader169, 5},   {itemDataReader170, 5},
    {itemDataReader171, 5}, {itemMarshallsPaper, 6},  {itemPersonalCard, 7},
    {itemGamblersCard, 8},  {itemMarshallsCard, 9},   {itemPreachersCard, 9},
    {itemHalfACard, 10},    {itemOtherHalf, 10},      {itemPagersCard, 10},
    {itemScrewdriver, 11},  {itemRobotHand, 12},      {itemRolex, 13},
    {itemCSMModel, 14},     {itemGoldenRing, 15},     {itemSilverDollar, 16},
};
// Answers are grouped by the subject numbers of mikeItems, so one subject can serve several items.
// For example, all four data readers answer with subject 5, and the three implants with subject 3.
constexpr TopicText mikeItemLines[] = {
    {1, "Hey! That's Slash's freezer gun!"},
    {1, "I found it."},
    {1, ""},
    {2, "That's not a real gun. It doesn't hurt anybody."},
    {3, "Fake bullets."},
    {4, "It's like a whistle."},
    {5, "I can't use that."},
    {6, "Marshall draws sometimes. I don't like his drawings."},
    {7, "That's your key."},
    {8, "You took somebody's key?"},
    {9, "You stole that from the boss! Run!"},
    {10, "That's a strange thing."},
    {11, "Things like that don't like me."},
    {12, "A robot gave you its hand?"},
    {13, "Nice watch."},
    {14, "A thimble! I like it."},
    {15, "Is that real gold?"},
    {16, "Shiny."},
};
// The fallback answer, passed to ShowItemAnswers for items not in mikeItems. It is also the only
// single text that MikeTexts exports.
constexpr const char* dontKnow = "I don't know what that is.";
constexpr const char* mikeSingles[] = {dontKnow};

// Adds choice `id` to the dialog, using its text from mikeChoices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(mikeChoices, id));
}

// The step-2 menu. A topic is offered while its flag is 1, so a flag changed by Told drops it.
// Topic 240 also needs JESSICA met, and 250 needs the PREACHER introduced. Show-object and the
// farewell 9000 are always added last.
void MainMenu() {
    conversationMenuUp = 1;
    if (mikeTopicMarshall == 1) Offer(210);
    if (mikeTopicRipper == 1) Offer(220);
    if (mikeTopicSlash == 1) Offer(230);
    if (jessicaAcquaintanceLevel != 0 && mikeTopicJessica == 1) Offer(240);
    if (preacherIntroduced != 0 && mikeTopicPreacher == 1) Offer(250);
    if (Unlocked(mikeTopicImplants, Asked(jessicaTopicImplants) || Asked(jessicaTopicImplantUse)))
        Offer(260);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

// The step-3 menu after the raid. Topic 2050 appears only once 2010 has been asked, and
// show-object and the farewell 9010 always close it.
void AfterRaidMenu() {
    conversationMenuUp = 1;
    if (mikeTopicHowAreYou == 1) Offer(2010);
    if (Asked(mikeTopicHowAreYou) && mikeTopicSeenMore == 1) Offer(2050);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9010);
}

// Chooses what the talk opens with from mikeTopicStep. Step 0 is the introduction, 1 the greeting,
// 2 the main menu and 3 the after-raid menu. Any other step offers nothing.
void Dispatch() {
    switch (mikeTopicStep) {
        case 0:
            Offer(10);
            break;
        case 1:
            // For example, marshallOpinion -3 gives topic 30, which leads into the main menu. Any
            // other value gives 20, whose talk ends back at step 1.
            Offer(marshallOpinion == marshallTurnedAgainst ? 30 : 20);
            break;
        case 2:
            MainMenu();
            break;
        case 3:
            AfterRaidMenu();
            break;
        default:
            break;
    }
}

// Plays lines base to last of mikeLines in MIKE's voice, DialogLineColonyCharacter11.
void Topic(int32_t base, int32_t last) {
    SayTopic(mikeLines, base, last, DialogLineColonyCharacter11);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// Called on every pass after Dispatch and the item answers. Each topic range is paired with what
// happens when its talk ends or moves on.
void Topics() {
    Topic(10, 12);
    // The introduction ends back at step 1, so the next talk opens with greeting 20 or 30. Zeroing
    // mikeNextMoveTime here and at the other talk ends sets his next move time to 0.
    if (EndTalkAt(1)) {
        mikeAcquaintanceLevel = 1;
        mikeNextMoveTime = 0;
    }
    // The refusal also returns to step 1, so MIKE keeps refusing until marshallOpinion reaches
    // marshallTurnedAgainst.
    Topic(20, 21);
    EndTalkAt(1);
    Topic(30, 34);
    // The friendly greeting is the only way to step 2 and the main menu.
    GotoTopicStep(2);
    Told(210, 213, 2, mikeTopicMarshall);
    Told(220, 221, 2, mikeTopicRipper);
    Told(230, 233, 2, mikeTopicSlash);
    // Hearing about JESSICA also raises the PREACHER topic. MainMenu still holds it back until
    // preacherIntroduced is nonzero.
    Told(240, 243, 2, mikeTopicJessica, {&mikeTopicPreacher});
    Told(250, 254, 2, mikeTopicPreacher);
    Told(260, 262, 2, mikeTopicImplants);
    Topic(9000, 9001);
    // The farewell leaves the step at 2, so a later talk opens straight on the main menu.
    if (EndTalkAt(2)) mikeNextMoveTime = 0;

    Topic(2010, 2017);
    // Setting mikeTopicHowAreYou to 2 takes 2010 off AfterRaidMenu, which offers it only while the
    // flag is 1.
    if (EndTalkAt(3)) {
        mikeTopicHowAreYou = 2;
        mikeNextMoveTime = 0;
    }
    Told(2050, 2054, 3, mikeTopicSeenMore);
    Topic(9010, 9011);
    EndTalkAt(3);
}

}  // namespace

// Dispatch fills the menu before the brush-off, item answers and topics run on this pass. The
// brush-off line is looked up by id 7001.
void MikeConversation() {
    Dispatch();
    RunBrushOff(&mikeTopicStep, DialogLineColonyCharacter11, FindTreeLine(mikeLines, 7001).line);
    ShowItemAnswers(mikeItems, mikeItemLines, DialogLineColonyCharacter11, dontKnow);
    Topics();
}

TreeTexts MikeTexts() {
    return {mikeLines, mikeChoices, {}, mikeItemLines, mikeSingles};
}
