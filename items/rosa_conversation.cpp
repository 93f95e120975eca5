// ROSA's conversation: her refusal and her introduction, the menu of questions that point the
// hero at the others, her visit of thanks with the SKETCH, and the menu after the nerve gas.
#include <initializer_list>

#include "engine/shell_state.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// Scene numbers Rosa is sent to, or that choose where she goes after the gas.
constexpr int32_t cavernHub = 301;
constexpr int32_t churchAltar = 313;
constexpr int32_t gamblingRoom = 322;
// Offset taken off rosaY so the SKETCH starts above her position.
constexpr int32_t handOverHeight = 30;

// 10 and 20 are the two openings, chosen by Jessica's acquaintance level. 210 to 280 and 9000 form
// the main menu; 2010 and 9010 form the menu after the gas.
constexpr TreeChoice rosaChoices[] = {
    {10, "Excuse me, could we talk?"},
    {20, "I'm Walker. Could we talk for a moment?"},
    {210, "How long have you been here?"},
    {220, "What do you think of Marshall and his men?"},
    {230, "Do you know about the experiments on us?"},
    {250, "Have you heard of the Inner Circle?"},
    {260, "Who sleeps in the chamber next to mine?"},
    {270, "What do you know about the implants?"},
    {280, "What were the Reptoids talking about?"},
    {9000, "Thank you, Rosa."},
    {2010, "What happened here?"},
    {9010, "Thank you, Rosa."},
};

// Lines keyed by id, with the hero's reply second and nullptr on each topic's final line. 1011 to
// 1018 form the visit of thanks, which has no menu choice. 7001 goes to RunBrushOff.
constexpr TreeLine rosaLines[] = {
    {7001, "I have nothing more to tell you. God be with you.", nullptr},
    {11, "I don't talk to strangers. Excuse me.", nullptr},
    {21, "Walker. Jessica told me about you.", "Good things, I hope."},
    {22, "She trusts you. That is enough for me.", "And you are?"},
    {23, "Rosa Martinez. Ask, if you must. I'll answer what I can.", nullptr},
    {211, "Eleven years. Maybe twelve. Nobody counts here.", "That long?"},
    {212, "I was a nurse in Tucson. One night I walked home, and then... this.",
     "Did you try to get out?"},
    {213, "Once. In the first year.", "What happened?"},
    {214, "They brought me back before I missed them.", "Who did?"},
    {215, "The grey ones. They never hurry, and they never lose anything.", "I'm sorry."},
    {216, "Don't be. I pray, and I wait. One day it ends.", nullptr},
    {221, "Marshall is afraid of something bigger than him. So he makes us afraid of him.",
     "And his men?"},
    {222, "Sheep with sticks. Keep your head down near them.", nullptr},
    {231, "The experiments? Don't say it so loud.", "Sebastian talked about implants."},
    {232, "Then he knows more than is good for him.", "What do you know?"},
    {233, "I was taken once. To a white room, on a table.", "What did they do?"},
    {234, "I don't remember. Only the lights, and the voices.", "Voices?"},
    {235, "Two kinds. The grey ones, and others. Taller. Scaly.", "Reptoids?"},
    {236, "That's what the men call them. They argued over me like over a goat.", "About what?"},
    {237, "I didn't understand it all. I try not to think about it.", nullptr},
    {251, "The Inner Circle? Where did you hear that?", "Around the colony."},
    {252, "Then forget it again. People who whisper that name disappear.", nullptr},
    {261, "Sebastian. He talks in his sleep, the poor man.", nullptr},
    {271, "The implants are the devil's work. Ask the doctor, not me.", nullptr},
    {281,
     "They said the grey ones were wasting us. That we were theirs, by an old bargain. That's "
     "all I heard.",
     nullptr},
    {1011, "There you are. I was looking for you.", "Rosa? Are you all right?"},
    {1012, "Thanks to you. I wanted to say it myself, not through Jake.", "It was nothing."},
    {1013, "It was not nothing. Marshall's men would have taken me to the office.",
     "Then I'm glad."},
    {1014, "I have little to give. But I have something you may need.", "What is it?"},
    {1015, "Slash keeps a safe in his room. I clean there on Sundays.", "And?"},
    {1016, "I drew what I saw on its door. Here.", ""},
    {1017, "This sketch opens it. I saw him do it twice.", "Thank you, Rosa."},
    {1018, "Be careful with it. And God bless you.", nullptr},
    {2011,
     "Gas. Everybody fell where they stood. When we woke, the grey ones were leaving. Go to the "
     "church, they say the Preacher knows more.",
     nullptr},
    {9001, "God be with you, Walker.", nullptr},
    {9011, "God be with you, Walker.", nullptr},
};

// The show-item answers by subject.
constexpr ItemTopic rosaItems[] = {
    {itemSketch, 1},        {itemPersonalCard, 2}, {itemGamblersCard, 3}, {itemMarshallsCard, 4},
    {itemHalfACard, 5},     {itemOtherHalf, 5},    {itemPagersCard, 5},   {itemScrewdriver, 6},
    {itemRobotHand, 7},     {itemRolex, 8},        {itemCSMModel, 9},     {itemGoldenRing, 10},
    {itemSilverDollar, 11},
};
// One answer per subject of the item table above; subject 5 serves three different card items.
constexpr TopicText rosaItemLines[] = {
    {1, "That opens the safe in Slash's room. Don't let him catch you."},
    {2, "Don't lose that, or there will be trouble."},
    {3, "Hm."},
    {4, "Marshall's? You are daring the devil. God protect you."},
    {5, "Use it for good, Walker."},
    {6, "That's no weapon to defend yourself with."},
    {7, "You are stronger than I thought."},
    {8, "Get rid of it. Valuables attract evil here."},
    {9, "Your childish longings don't interest me."},
    {10, "That ring was mine. I don't want it any more."},
    {11, "I'm glad its owner is your friend."},
};
// Used twice: as the answer ShowItemAnswers receives after the tables, and as the single entry of
// rosaSingles returned by RosaTexts.
constexpr const char* knowNothing = "I know nothing about that.";
constexpr const char* rosaSingles[] = {knowNothing};

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(rosaChoices, id));
}

// Menu of step 1. Three Unlocked calls run first with their results unused; the menu then tests
// those flags for 1 like the rest. The neighbour topic instead takes the return value directly.
void MainMenu() {
    conversationMenuUp = 1;
    const bool implants = Asked(jessicaTopicImplantUse) || Asked(jessicaTopicImplants);
    const bool innerCircle = Asked(ritaTopicChamberOwner) || Asked(hackerTopicNexus);
    Unlocked(rosaTopicExperiments, Asked(sebastianTopicImplants));
    Unlocked(rosaTopicInnerCircle, innerCircle);
    Unlocked(rosaTopicImplants, implants);
    if (rosaTopicStay == 1) Offer(210);
    if (rosaTopicMarshall == 1) Offer(220);
    if (rosaTopicExperiments == 1) Offer(230);
    if (rosaTopicInnerCircle == 1) Offer(250);
    if (Unlocked(rosaTopicNeighbour, neighbourChamberKnown != 0)) Offer(260);
    if (rosaTopicImplants == 1) Offer(270);
    if (rosaTopicReptoids == 1) Offer(280);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

// Menu of step 2 after the nerve gas, holding only the gas question besides show-object and
// thanks.
void AfterGasMenu() {
    conversationMenuUp = 1;
    if (rosaTopicGasAttack == 1) Offer(2010);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9010);
}

// Step 0 gives one opening: Jessica acquaintance 0 or 1 gives choice 10 and the refusal, and 2 or
// more gives 20 and the introduction.
void Dispatch() {
    switch (rosaTopicStep) {
        case 0:
            Offer(jessicaAcquaintanceLevel < 2 ? 10 : 20);
            break;
        case 1:
            MainMenu();
            break;
        case 2:
            AfterGasMenu();
            break;
        default:
            break;
    }
}

// Speaks lines base+1 to last of rosaLines in Rosa's speaker slot.
void Topic(int32_t base, int32_t last) {
    SayTopic(rosaLines, base, last, DialogLineColonyCharacter09);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// Her visit of thanks: the SKETCH leaves her hand as her sixth line starts.
void VisitOfThanks() {
    BeginSection(1010);
    for (int32_t step = 1011; step <= 1018; step++) {
        const SaidLine said = SayStep(rosaLines, step, DialogLineColonyCharacter09);
        if (step == 1016 && said.line == 1)
            PickUpItemFrom(itemSketch, rosaX, rosaY - handOverHeight);
    }
    // Ending at step 1 sets her state to 1 and sends her to cavernHub at once.
    if (EndTalkAt(1)) {
        rosaState = 1;
        rosaNextMoveTime = 0;
        rosaDestination = cavernHub;
    }
}

void Topics() {
    // After the refusal she moves on at once and stays at step 0, so the next talk checks
    // Jessica's level again.
    Topic(10, 11);
    if (EndTalkAt(0)) rosaNextMoveTime = 0;
    Topic(20, 23);
    // The introduction leads to step 1, the main menu, and marks Rosa as met.
    if (GotoTopicStep(1)) rosaAcquaintanceLevel = 1;

    Told(210, 216, 1, rosaTopicStay);
    Told(220, 222, 1, rosaTopicMarshall);
    // The experiments topic raises the Reptoids question, which has no other unlock.
    Told(230, 237, 1, rosaTopicExperiments, {&rosaTopicReptoids});
    Told(250, 252, 1, rosaTopicInnerCircle);
    Told(260, 261, 1, rosaTopicNeighbour);
    Told(270, 271, 1, rosaTopicImplants);
    Told(280, 281, 1, rosaTopicReptoids);
    Topic(9000, 9001);
    // Thanks closes at step 1 and lets her move on at once.
    if (EndTalkAt(1)) rosaNextMoveTime = 0;

    VisitOfThanks();

    Topic(2010, 2011);
    // Ending the gas answer at step 2 lifts its flag past 1, so it is not offered again. She is
    // sent to the gambling room if she stands at the church altar, else to the altar.
    if (EndTalkAt(2)) {
        rosaTopicGasAttack++;
        rosaDestination = currentScene == churchAltar ? gamblingRoom : churchAltar;
    }
    Topic(9010, 9011);
    // Thanks from the after-gas menu ends the talk at step 3.
    EndTalkAt(3);
}

}  // namespace

void RosaConversation() {
    Dispatch();
    RunBrushOff(&rosaTopicStep, DialogLineColonyCharacter09, FindTreeLine(rosaLines, 7001).line);
    ShowItemAnswers(rosaItems, rosaItemLines, DialogLineColonyCharacter09, knowNothing);
    Topics();
}

// Unlike Rita's, this includes the item answers and the single line, with an empty third part.
TreeTexts RosaTexts() {
    return {rosaLines, rosaChoices, {}, rosaItemLines, rosaSingles};
}
