// WEBBER's conversation: his refusal of strangers, the introduction and first menu, the menu
// after the raid where the hero asks his help with the implant, and the gathering in RITA's room
// where JESSICA and the hero persuade him.
#include "engine/shell_state.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/preacher_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner_words.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// Scene number compared with currentScene when the talk about finding a gun ends; the professor
// heads here, or to scene 322 if he is already in it.
constexpr int32_t toilet = 323;
// Written to professorPhase when the hero, holding the implant gun, asks for help and that talk
// ends.
constexpr int32_t gatheringPhase = 11;

constexpr TreeChoice professorChoices[] = {
    {10, "Professor Webber? My name is Walker."},
    {30, "I'd like to talk to you."},
    {210, "Tell me about the decompression."},
    {220, "What about Jessica?"},
    {230, "What do you know about Preacher John?"},
    {240, "What are the bio-containers?"},
    {250, "Have you heard of the Inner Circle?"},
    {260, "What do you think of the doctor?"},
    {9000, "Thank you, professor."},
    {2010, "What happened here?"},
    {2020, "Professor, I need your help."},
    {2030, "Professor, I need your help."},
    {9010, "Thank you, professor."},
};

// The gathering's lines: the professor's and JESSICA's.
constexpr int32_t jessicaSteps[] = {2202, 2204, 2206};

// Keyed by step. The second text is the hero's reply, and nullptr means he gives none. Entry 7001
// is the brush-off passed to RunBrushOff. Steps 2202, 2204 and 2206 are drawn in JESSICA's colour
// because they are listed in jessicaSteps.
constexpr TreeLine professorLines[] = {
    {7001, "Don't bother me.", nullptr},
    {11, "Walker. And how do you know my name?", "Jessica told me."},
    {12, "Jessica talks too much.", "She says you can help me."},
    {13, "Help you with what?", "I'm looking for the Nexus."},
    {14, "The Nexus. A fairy tale for the desperate.", "I'm not desperate."},
    {15, "Then you're a fool. Ask your questions, quickly.", nullptr},
    {31, "Mind your own business, stranger.", nullptr},
    {211, "The decompression? I won't speak of it.", "Why not?"},
    {212, "Because I said so. Enough.", nullptr},
    {221, "Jessica wants to fight them. With sticks and stones.", "And you?"},
    {222, "I want to live. We disagree.", nullptr},
    {231, "John is no preacher.", "What is he, then?"},
    {232, "Ask him yourself.", "He won't tell me."},
    {233, "Then neither will I.", nullptr},
    {241, "Don't ask such questions here.", "Why?"},
    {242, "People who ask them disappear.", nullptr},
    {251, "Who sent you? The Controllers?", "Nobody sent me."},
    {252, "That's what a spy would say.", "I'm not a spy."},
    {253, "Prove it. Go away.", nullptr},
    {261, "The doctor is an impostor. Ask him where he studied.", nullptr},
    {2011, "This is your doing.", "Mine?"},
    {2012, "They came after you. Everyone knows it.", "I wasn't even here."},
    {2013, "Neither was I. I wasn't in my room.", "Where were you?"},
    {2014, "None of your business.", nullptr},
    {2021, "Not here. We can't talk here.", "Then where?"},
    {2022, "Come with me. And keep quiet.", nullptr},
    {2031, "Help? With an implant, I suppose.", "Yes."},
    {2032, "In theory it's simple. The gun puts it in.", "And out?"},
    {2033, "Out is not simple at all.", "But it can be done?"},
    {2034, "With the gun, perhaps. You don't have one.", "I could find one."},
    {2035, "Then find it. Good day.", nullptr},
    {2201, "Well? Why am I here?", "We need you, professor."},
    {2202, "He has a tracker in him. Only you can take it out.", ""},
    {2203, "And why should I risk my neck?", ""},
    {2204, "Because they'll find us all through him.", ""},
    {2205, "Hm. The gun. Is it loaded?", "It is."},
    {2206, "Please, professor.", ""},
    {2207, "All right. Everybody out, except the hacker.", nullptr},
    {9001, "Good day.", nullptr},
    {9011, "Good day.", nullptr},
};

// Maps each shown item to a topic number in professorItemLines, so several items share one answer:
// the three tarot cards all get topic 4, and the two half cards and the pager's card all get topic
// 8.
constexpr ItemTopic professorItems[] = {
    {itemImplant138, 1},   {itemImplant142, 1},   {itemTrackingImplant, 1}, {itemImplantGun, 2},
    {itemPsiComm, 3},      {itemTarotCard145, 4}, {itemTarotCard146, 4},    {itemTarotCard147, 4},
    {itemPersonalCard, 5}, {itemGamblersCard, 6}, {itemMarshallsCard, 7},   {itemHalfACard, 8},
    {itemOtherHalf, 8},    {itemPagersCard, 8},   {itemScrewdriver, 9},     {itemRobotHand, 10},
    {itemRolex, 11},       {itemCSMModel, 12},    {itemGoldenRing, 13},     {itemSilverDollar, 14},
};
// Topics 1–14; every one of them is used by some entry of professorItems.
constexpr TopicText professorItemLines[] = {
    {1, "I hate those things."},
    {2, "You'll shoot yourself and come crying to me."},
    {3, "A sinful product of sinful minds."},
    {4, "An abomination. Take it away."},
    {5, "Put it into the slot. Even you can manage that."},
    {6, "Card. Slot. Make an effort."},
    {7, "And what could be different about this card?"},
    {8, "Stolen goods, I suppose. Your morals are your own."},
    {9, "Rotation. They taught you that at astronaut school."},
    {10, "Destruction suits you."},
    {11, "A snob, too."},
    {12, "Your childish longings don't interest me."},
    {13, "Gold belongs in circuitry, not on fingers."},
    {14, "How nice. Now go away."},
};
// Passed to ShowItemAnswers as the answer for items outside professorItems.
constexpr const char* trivialities = "Don't bore me with trivialities.";

// Adds the choice with this id and its text from professorChoices; the id is also the section that
// the choice starts.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(professorChoices, id));
}

// A question is offered while its flag equals 1. Told passes the flag to ToldAt once the topic has
// been said. Three of the questions also need a condition from other conversations, checked
// through Unlocked. Showing an object and the farewell are added on every call.
void FirstMenu() {
    conversationMenuUp = 1;
    if (professorTopicDecompression == 1) Offer(210);
    if (professorTopicJessica == 1) Offer(220);
    if (Unlocked(professorTopicPreacher, preacherIntroduced != 0)) Offer(230);
    if (Unlocked(professorTopicBiocontainers, Asked(hackerTopicBiocontainers))) Offer(240);
    if (Unlocked(professorTopicInnerCircle,
                 Asked(ritaTopicChamberOwner) || Asked(hackerTopicNexus)))
        Offer(250);
    // The doctor question also needs the hero to have met the doctor.
    if (doctorAcquaintanceLevel != 0 && professorTopicDoctor == 1) Offer(260);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

void AfterRaidMenu() {
    conversationMenuUp = 1;
    if (professorTopicRaid == 1) Offer(2010);
    // Holding the gun leads to section 2020, which ends in the gathering. Without it, section 2030
    // sends him off to find one. Both choices show the same text.
    if (professorTopicHelp == 1) Offer(HasItem(itemImplantGun) != 0 ? 2020 : 2030);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9010);
}

// Picks what the menu holds from professorTopicStep. At step 0 only the opening is offered: the
// introduction (10) once professorAcquaintanceLevel is nonzero, otherwise the approach he refuses
// (30). Any step other than 0, 1 or 2 adds no choices.
void Dispatch() {
    switch (professorTopicStep) {
        case 0:
            Offer(professorAcquaintanceLevel != 0 ? 10 : 30);
            break;
        case 1:
            FirstMenu();
            break;
        case 2:
            AfterRaidMenu();
            break;
        default:
            break;
    }
}

// Every line of a topic is drawn in the professor's colour.
void Topic(int32_t base, int32_t last) {
    SayTopic(professorLines, base, last, DialogLineColonyCharacter07);
}

// A menu topic: back to the menu of `step`, its flag told.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag) {
    Topic(base, last);
    ToldAt(step, flag);
}

// Linear search over the three JESSICA steps of the gathering.
bool JessicaSpeaks(int32_t step) {
    for (int32_t s : jessicaSteps)
        if (s == step) return true;
    return false;
}

// Runs the tree's sections one after another. Each section is a Topic or Told call, followed by
// the work done when EndTalkAt reports that its talk has ended.
void Topics() {
    Topic(10, 15);
    GotoTopicStep(1);
    // After the refusal the talk ends at step 0, so Dispatch offers the opening choice again next
    // time.
    Topic(30, 31);
    EndTalkAt(0);
    Told(210, 212, 1, professorTopicDecompression);
    Told(220, 222, 1, professorTopicJessica);
    Told(230, 233, 1, professorTopicPreacher);
    Told(240, 242, 1, professorTopicBiocontainers);
    Told(250, 253, 1, professorTopicInnerCircle);
    Told(260, 261, 1, professorTopicDoctor);

    Told(2010, 2014, 2, professorTopicRaid);
    Topic(2020, 2022);
    // When this talk ends, the professor moves to the gathering phase. professorTopicHelp goes
    // from 1 to 2, which removes the help choice from AfterRaidMenu. The inventory panel is closed
    // and disabled.
    if (EndTalkAt(2)) {
        professorPhase = gatheringPhase;
        professorTopicHelp++;
        inventoryPanelState = 0;
        inventoryEnabled = 0;
    }
    Topic(2030, 2035);
    if (EndTalkAt(2)) {
        // Example: from scene 323 he goes to 322, and from any other scene he goes to 323.
        professorDestination = currentScene == toilet ? 322 : toilet;
        professorNextMoveTime = 0;
    }

    // The gathering in RITA's room runs steps 2201–2207, one line each, and ends back at step 2.
    BeginSection(2200);
    for (int32_t step = 2201; step <= 2207; step++)
        SayStep(professorLines, step,
                JessicaSpeaks(step) ? DialogLineColonyCharacter03 : DialogLineColonyCharacter07);
    EndTalkAt(2);

    Topic(9000, 9001);
    // Both farewells zero the professor's next move time; 9000 returns to the first menu's step
    // and 9010 to the after-raid step.
    if (EndTalkAt(1)) professorNextMoveTime = 0;
    Topic(9010, 9011);
    if (EndTalkAt(2)) professorNextMoveTime = 0;
}

}  // namespace

// The menu is built first, then the brush-off and the answers to shown items run, and then every
// section.
void ProfessorConversation() {
    Dispatch();
    RunBrushOff(&professorTopicStep, DialogLineColonyCharacter07,
                FindTreeLine(professorLines, 7001).line);
    ShowItemAnswers(professorItems, professorItemLines, DialogLineColonyCharacter07, trivialities);
    Topics();
}

// Hands out the line and choice tables together, as the tree's texts.
TreeTexts ProfessorTexts() {
    return {professorLines, professorChoices};
}
