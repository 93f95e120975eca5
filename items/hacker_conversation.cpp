// The HACKER's conversation: the first meeting and his going off, the main menu he offers only
// in the safe places, the repair of Pager's card from its two halves, the menu after the raid,
// and the scripted talks after the implant's extraction and after JESSICA's rescue.
#include <initializer_list>

#include "engine/shell_state.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/speakers.h"
#include "scenes/colony/chambers_corridor_words.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// Scene numbers, compared with currentScene and stored as the hacker's destination. GoOff and
// TheCard pick the other of two places when he already stands in one, so he is never sent to the
// scene he is in.
constexpr int32_t cavernHub = 301;
constexpr int32_t fountainPlaza = 315;
constexpr int32_t gamblingRoom = 322;
constexpr int32_t tarotRoom = 324;
// Pixels above hackerY where an item he hands over starts its flight to the player.
constexpr int32_t handOverHeight = 30;
// Seconds after the card halves are taken that Jake's phase time falls, counted with gameSeconds.
constexpr int32_t jakeMessageDelay = 60;

constexpr TreeChoice hackerChoices[] = {
    {20, "Have you got a minute?"},
    {40, "The local authorities are as charming as a snake."},
    {50, "It was only a figure of speech."},
    {60, "They seem to have things under control."},
    {80, "About my answer the other day: I'm sorry."},
    {200, "Could I have a minute of your time?"},
    {210, "What do you know about Pager's card?"},
    {220, "Can you fix this?"},
    {230, "What about the Greys' technology?"},
    {240, "Tell me about bio-containers."},
    {250, "Do you know someone called the Nexus?"},
    {260, "What is the Inner Circle?"},
    {270, "Have you heard of the Quil?"},
    {280, "I have both halves of the card."},
    {400, "Tell me more about alien technology."},
    {410, "Who was Pager?"},
    {420, "Is there a secret society in this base?"},
    {440, "What about the psychic woman?"},
    {9000, "Thanks. See you."},
    {2010, "What happened?"},
    {2020, "How do I activate the bridge?"},
    {2030, "I need your help. Now."},
    {9200, "Thanks. See you."},
};

constexpr TreeLine hackerLines[] = {
    {7001, "Not now. I've got ideas on my mind.", nullptr},
    {11, "Sorry, no time right now.", nullptr},
    {21, "A minute? Nobody wants a minute. They want a repair.", "Just a talk."},
    {22, "A talk. That's new.", "I'm Walker."},
    {23, "They call me the Hacker. I fix things.", "What kind of things?"},
    {24, "Anything with a circuit. Even alien ones, sometimes.", "Sometimes?"},
    {25, "When they don't bite back.", "Have you been here long?"},
    {26, "Long enough to know the rules.", "Whose rules?"},
    {27, "Marshall's. Or the ones above him.", "I've met Marshall."},
    {28, "Then you've met the local authorities.", "I have."},
    {29, "And what do you think of them?", nullptr},
    {41, "Ha! You see them as they are.", "It isn't hard."},
    {42, "For most it is. Listen, not here.", "Where, then?"},
    {43, "The gambling room. Later.", nullptr},
    {51, "A figure of speech. Fine.", "You don't like them either."},
    {52, "Like them? They're not just stupid.", "What, then?"},
    {53, "Murderers. People vanish here.", "Who vanishes?"},
    {54, "Those who ask questions.", "Then why talk to me?"},
    {55, "Come to the gambling room. Mingle. Carefully.", nullptr},
    {61, "Under control? Right.", "Don't you think so?"},
    {62, "I think you need glasses, friend.", nullptr},
    {81, "Apology accepted. Now I've got work to do.", nullptr},
    {201, "See you in the gambling room.", nullptr},
    {211, "Pager was a genius. Real electronics, not this junk.", "And his card?"},
    {212, "A master key, they say. Broken in two.", nullptr},
    {221, "Half a card? I'll try, if you bring the other half.", "Keep this one, then."},
    {222, "I'll keep it safe.", nullptr},
    {231, "Greys' technology? Where did you see any?", "An alien used a bio-container."},
    {232, "And you lived? Lucky man.", nullptr},
    {241, "I had a bio-container once.", "What happened to it?"},
    {242, "Marshall's boys took it.", "Who makes them?"},
    {243, "Nobody knows. They grow, more than they're made.", "How do you get one out?"},
    {244, "Out of a body? With a knife and a strong stomach.", nullptr},
    {251, "The Nexus? Never heard of him.", "Nobody has."},
    {252, "Then stop asking. People who ask end up in the Inner Circle's notes.", "The what?"},
    {253, "Forget I said it.", nullptr},
    {261, "I don't know.", "Who would?"},
    {262, "Ask Jessica. Or Rita.", nullptr},
    {271, "The Quil? Something of Marshall's, perhaps.", nullptr},
    {281, "Both halves! Where did you find them?", "Can you fix it?"},
    {282, "I can put it together.", "Will it work?"},
    {283, "Can't say how much of it. Nor how long it takes.", "Take them."},
    {284, "I'll find you when it's done.", nullptr},
    {291, "Here it is. Pager's card, in one piece.", "Does it work?"},
    {292, "It opened my own chamber door.", "Thank you."},
    {293, "Don't show it to the wrong people.", nullptr},
    {401, "There is no Greys' technology.", "No?"},
    {402, "They found this place. They use it.", "Found it?"},
    {403, "Everything here is older than them.", "Who built it, then?"},
    {404, "That's the question, isn't it?", nullptr},
    {411, "Pager? A legend.", "Did you know him?"},
    {412, "Never met him. I wish I had.", nullptr},
    {421, "People romanticise.", "So there's nothing?"},
    {422, "If there is, I'm not part of it.", nullptr},
    {441, "Her powers were real. Stronger than Rita's.", nullptr},
    {2011, "The colony is falling apart.", "Because of the raid?"},
    {2012, "Because of Marshall.", "What has he done?"},
    {2013, "He's gone too far this time.", "How far?"},
    {2014, "Far enough that people talk back.", nullptr},
    {2021, "Only from the controllers' room.", nullptr},
    {2031, "What is it?", "Jessica. Marshall has her."},
    {2032, "The necklace?", "What necklace?"},
    {2033, "A deadly one. He put it on her.", "Can you take it off?"},
    {2034, "Not quickly. Marshall holds a backup.", "Then what?"},
    {2035, "I can slow it down. For that I need Pager's card.", "Here it is."},
    {2036, "Go. I'll do what I can.", nullptr},
    {2041, "She's coming round.", ""},
    {2042, "What happened?", "You're safe now."},
    {2043, "The Ripper?", ""},
    {2044, "Dead. Frozen solid.", ""},
    {2045, "We can't leave him here.", "What do you suggest?"},
    {2046, "The abyss. A burial of sorts.", "All right."},
    {2047, "Let's do it, then.", nullptr},
    {2211, "It's done. Don't thank me.", "Thank you anyway."},
    {2212, "Here's the implant we dug out. Inject it into someone else, before it dies.", nullptr},
    {9001, "No problem.", nullptr},
    {9201, "No problem.", nullptr},
};

// The talks with other speakers: the gathering's end (WEBBER) and the rescue (JESSICA).
struct OtherSpeaker {
    // A hackerLines step spoken by someone other than the hacker.
    int32_t step;
    LineSpeaker speaker;
};
// Any step not listed here falls back to DialogLineColonyCharacter08 in SpeakerOf.
constexpr OtherSpeaker otherSpeakers[] = {
    {2042, DialogLineColonyCharacter03}, {2043, DialogLineColonyCharacter03},
    {2045, DialogLineColonyCharacter03}, {2047, DialogLineColonyCharacter03},
    {2211, DialogLineColonyCharacter07},
};

// Item to topic number in hackerItemLines. Several items share an answer: the four data readers
// share 5, and both card halves share 9.
constexpr ItemTopic hackerItems[] = {
    {itemBiocontainer1, 1},   {itemBiocontainer8, 1}, {itemMemorizer, 2},
    {itemFreezer, 3},         {itemPsiComm, 4},       {itemDataReader137, 5},
    {itemDataReader169, 5},   {itemDataReader170, 5}, {itemDataReader171, 5},
    {itemImplantGun, 6},      {itemImplant138, 7},    {itemImplant142, 7},
    {itemTrackingImplant, 8}, {itemHalfACard, 9},     {itemOtherHalf, 9},
    {itemPagersCard, 10},     {itemTarotCard147, 11}, {itemTarotCard145, 12},
    {itemTarotCard146, 13},   {itemScrewdriver, 14},  {itemRobotHand, 15},
    {itemSecretSign, 16},
};
// Topic 16 alone has three entries, one after another.
constexpr TopicText hackerItemLines[] = {
    {1, "The summit of technology. It lives."},
    {2, "A simple tool. Nice work, though."},
    {3, "Its particles act on the nervous system."},
    {4, "Minds that interface with machines."},
    {5, "Put a card in and read it."},
    {6, "Intriguing configuration. Put to bad use."},
    {7, "A biomechanical parasite."},
    {8, "A personal beacon."},
    {9, "Now that's a surprise."},
    {10, "Take good care of it."},
    {11, "Is that supposed to be me?"},
    {12, "Death by technology. Fitting."},
    {13, "That's no ordinary card. It carries a code strip."},
    {14, "I have my own tools, thanks."},
    {15, "A very handy tool."},
    {16, "An alien communicator."},
    {16, "Can you read it?"},
    {16, "It needs the access code, and a holographic reader."},
};
constexpr const char* noBell = "Doesn't ring a bell.";

// Menus name choices only by id; the text comes from hackerChoices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(hackerChoices, id));
}

// A topic appears while its flag is 1. Told moves the flag on once the topic is said, so it drops
// out of the menu. Unlocked pairs a flag with a condition from another conversation. Choice 220
// also needs the half card held, and 280 needs both halves. Showing an object and the goodbye are
// always offered, the goodbye last.
void MainMenu() {
    conversationMenuUp = 1;
    if (Unlocked(hackerTopicPagerCard, Asked(gamblerTopicPagerCard))) Offer(210);
    if (HasItem(itemHalfACard) != 0 && hackerTopicFixCard == 1) Offer(220);
    if (Unlocked(hackerTopicGreysTech,
                 Asked(sebastianTopicGreysTech) || Asked(preacherTopicJessica)))
        Offer(230);
    if (hackerTopicBiocontainers == 1) Offer(240);
    if (Asked(jessicaTopicNexus) && hackerTopicNexus == 1) Offer(250);
    if (hackerTopicInnerCircle == 1) Offer(260);
    if (Asked(preacherTopicQuil) && hackerTopicQuil == 1) Offer(270);
    if (HasItem(itemHalfACard) != 0 && HasItem(itemOtherHalf) != 0 && hackerTopicBothHalves == 1)
        Offer(280);
    if (hackerTopicAlienTech == 1) Offer(400);
    if (hackerTopicPager == 1) Offer(410);
    if (Unlocked(hackerTopicSecretSociety, Asked(sebastianTopicWhoAreThey))) Offer(420);
    if (Unlocked(hackerTopicPsychicWoman, Asked(sebastianTopicPsychicWoman))) Offer(440);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

// The same flag pattern as MainMenu, used for stage 3 after the raid.
void AfterRaidMenu() {
    conversationMenuUp = 1;
    if (hackerTopicCrisis == 1) Offer(2010);
    if (hackerTopicBridge == 1) Offer(2020);
    if (hackerTopicRescue == 1) Offer(2030);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9200);
}

void Dispatch() {
    switch (hackerTopicStep) {
        case 0:
            // Only at the start of a talk; once a line is running, stage 0 adds no choices.
            if (dialoguePosition != 0) break;
            // Without the doctor's acquaintance he refuses. Position 10 is the base that
            // FirstMeeting hands to Topic(10, 11), whose end sends him off by GoOff.
            if (doctorAcquaintanceLevel == 0) {
                hackerTopicStep = -1;
                dialoguePosition = 10;
            } else {
                Offer(20);
            }
            break;
        case 1:
            Offer(40);
            Offer(50);
            Offer(60);
            break;
        case 2:
            // The full menu is given only in the gambling or tarot room, or once ripperWarning is
            // set. Anywhere else only choice 200 is offered, and its end in FirstMeeting sends him
            // to the gambling room.
            if (currentScene != gamblingRoom && currentScene != tarotRoom && ripperWarning == 0)
                Offer(200);
            else
                MainMenu();
            break;
        case 3:
            AfterRaidMenu();
            break;
        case 9010:
            Offer(80);
            break;
        default:
            break;
    }
}

// A linear search; any step not listed is the hacker's own voice, the same speaker RunBrushOff and
// ShowItemAnswers are given.
LineSpeaker SpeakerOf(int32_t step) {
    for (const OtherSpeaker& o : otherSpeakers)
        if (o.step == step) return o.speaker;
    return DialogLineColonyCharacter08;
}

// Callers test the returned reply and line fields against 1 to hang hand-overs on particular
// steps.
SaidLine Say(int32_t step) {
    return SayStep(hackerLines, step, SpeakerOf(step));
}

// The last value must be the final step of the section in hackerLines, or lines are skipped or
// steps looked up that do not exist.
void Topic(int32_t base, int32_t last) {
    BeginSection(base);
    for (int32_t step = base + 1; step <= last; step++) Say(step);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// He walks off at once, leaves play out of sight and comes back into 301 30 to 59 s later.
void GoOff() {
    // If he is at the fountain plaza he heads for 311 instead, so the destination always differs
    // from the scene he is in.
    hackerDestination = currentScene == fountainPlaza ? 311 : fountainPlaza;
    hackerPhase = 1;
    hackerNextMoveTime = -1;
    hackerPhaseTime = gameSeconds + 30 + conversationTreeHooks.random(30);
}

// Starts an item's flight from the inventory icon, the way the player's half cards go to him. His
// own hand-overs start at hackerX, hackerY - handOverHeight instead.
void FromTheIcon(int32_t item) {
    PickUpItemFrom(item, inventoryIconX, inventoryIconY);
}

void FirstMeeting() {
    Topic(10, 11);
    if (EndTalkAt(0)) GoOff();
    Topic(20, 29);
    if (GotoTopicStep(1)) hackerAcquaintanceLevel = 1;
    Topic(40, 43);
    if (EndTalkAt(2)) GoOff();
    Topic(50, 55);
    if (EndTalkAt(2)) GoOff();
    Topic(60, 62);
    if (EndTalkAt(9010)) GoOff();
    Topic(80, 81);
    if (EndTalkAt(2)) GoOff();
    Topic(200, 201);
    // Unlike GoOff, no phase or return time is set; only a destination, with hackerNextMoveTime 0.
    if (EndTalkAt(2)) {
        hackerDestination = gamblingRoom;
        hackerNextMoveTime = 0;
    }
}

// The card is repaired over three sections: 220 takes the first half, 280 takes both halves, and
// 290 gives the joined card back.
void TheCard() {
    BeginSection(220);
    // The half card flies from the icon only when its removal returns non-zero, so nothing
    // animates if it is not in the inventory.
    for (int32_t step = 221; step <= 222; step++)
        if (Say(step).reply == 1 && step == 221 && RemoveInventoryItem(itemHalfACard) != 0)
            FromTheIcon(itemHalfACard);
    // Telling the first half raises the flag of choice 280.
    ToldAt(2, hackerTopicFixCard, {&hackerTopicBothHalves});

    BeginSection(280);
    for (int32_t step = 281; step <= 284; step++) {
        const SaidLine said = Say(step);
        // Each half is removed at several steps and again at the end. Only a removal that returns
        // non-zero starts a flight from the icon.
        if (step == 281 && said.reply == 1 && RemoveInventoryItem(itemHalfACard) != 0)
            FromTheIcon(itemHalfACard);
        if (step == 282 && said.line == 1) {
            RemoveInventoryItem(itemHalfACard);
            if (RemoveInventoryItem(itemOtherHalf) != 0) FromTheIcon(itemOtherHalf);
        }
        if (step == 283 && said.reply == 1) RemoveInventoryItem(itemOtherHalf);
    }
    if (EndTalkAt(2)) {
        // Moving the flag past 1 takes choice 280 out of MainMenu for good.
        hackerTopicBothHalves++;
        RaiseToOffered(hackerCardRepair);
        RemoveInventoryItem(itemHalfACard);
        RemoveInventoryItem(itemOtherHalf);
        hackerNextMoveTime = -1;
        // He goes to 316 if he is already in the cavern hub, with phase 3 rather than GoOff's
        // phase 1.
        hackerDestination = currentScene == cavernHub ? 316 : cavernHub;
        hackerPhase = 3;
        jakePhase = 5;
        jakePhaseTime = gameSeconds + jakeMessageDelay;
    }

    BeginSection(290);
    if (dialoguePosition == 290) PickUpItemFrom(itemPagersCard, hackerX, hackerY - handOverHeight);
    for (int32_t step = 291; step <= 293; step++) Say(step);
    if (EndTalkAt(2)) {
        // Value 2 marks the repair done, after RaiseToOffered raised it in section 280.
        hackerCardRepair = 2;
        hackerNextMoveTime = 0;
        hackerDestination = 323;
    }
}

// Unlock chains: 210 opens 410 and 220; 230 opens 240 and 400; 400 opens 250 and 270; and 250
// opens 260. So asking about the Greys' technology leads to alien technology, which opens the
// Nexus, though 250 also needs Jessica's Nexus topic asked.
void MainTopics() {
    Told(210, 212, 2, hackerTopicPagerCard, {&hackerTopicPager, &hackerTopicFixCard});
    Told(230, 232, 2, hackerTopicGreysTech, {&hackerTopicBiocontainers, &hackerTopicAlienTech});
    Told(240, 244, 2, hackerTopicBiocontainers);
    Told(250, 253, 2, hackerTopicNexus, {&hackerTopicInnerCircle});
    Told(260, 262, 2, hackerTopicInnerCircle);
    Told(270, 271, 2, hackerTopicQuil);
    Told(400, 404, 2, hackerTopicAlienTech, {&hackerTopicNexus, &hackerTopicQuil});
    Told(410, 412, 2, hackerTopicPager);
    Told(420, 422, 2, hackerTopicSecretSociety);
    Told(440, 441, 2, hackerTopicPsychicWoman);
    Topic(9000, 9001);
    // The goodbye keeps the talk at stage 2.
    EndTalkAt(2);
}

void AfterTheRaid() {
    Told(2010, 2014, 3, hackerTopicCrisis);
    Told(2020, 2021, 3, hackerTopicBridge);
    Topic(2030, 2036);
    if (EndTalkAt(3)) {
        hackerTopicRescue++;
        hackerState = 1;
        hackerPhase = 11;
        hackerDestination = fountainPlaza;
        hackerNextMoveTime = -1;
        RemoveInventoryItem(itemPagersCard);
    }
    Topic(2040, 2047);
    if (EndTalkAt(3)) corpseStep = 1;

    BeginSection(2210);
    for (int32_t step = 2211; step <= 2212; step++) {
        const SaidLine said = Say(step);
        if (step == 2211 && said.reply == 1) {
            professorState = 1;
            professorDestination = 323;
            professorNextMoveTime = 0;
        }
        if (step == 2212 && said.line == 1) {
            // Removing before adding keeps AddInventoryItem from turning the gun away as already
            // listed.
            RemoveInventoryItem(itemImplantGun);
            AddInventoryItem(itemImplantGun);
            PickUpItemFrom(itemTrackingImplant, hackerX, hackerY - handOverHeight);
            TurnPlayerTo(1);
        }
    }
    // This talk ends at stage 2, not 3, and re-enables the inventory.
    if (EndTalkAt(2)) {
        hackerState = 1;
        hackerNextMoveTime = 0;
        hackerDestination = cavernHub;
        inventoryEnabled = 1;
    }

    // The after-raid goodbye keeps the talk at stage 3.
    Topic(9200, 9201);
    EndTalkAt(3);
}

}  // namespace

// Dispatch fills the menu first, then the brush-off and item answers are set up. Every section
// function is called on each run.
void HackerConversation() {
    Dispatch();
    RunBrushOff(&hackerTopicStep, DialogLineColonyCharacter08,
                FindTreeLine(hackerLines, 7001).line);
    ShowItemAnswers(hackerItems, hackerItemLines, DialogLineColonyCharacter08, noBell);
    FirstMeeting();
    TheCard();
    MainTopics();
    AfterTheRaid();
}

// Hands out both tables so code outside this file can reach the lines and choices by id.
TreeTexts HackerTexts() {
    return {hackerLines, hackerChoices};
}
