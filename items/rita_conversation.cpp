// RITA's conversation: her refusals outside her room, the tarot reading that drives the tarot
// table of scene 324, her first menu, the menu after the raid with the crystal, and the scene at
// the notebook table where she hands back the crystal cone.
#include <initializer_list>

#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/mike_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/tarot_room_words.h"

namespace {

// Scene number of Rita's room: Dispatch compares currentScene against it to choose between a
// refusal and the tarot reading, and both walking orders in Topics send her here.
constexpr int32_t tarotRoom = 324;
// Offset taken off ritaY when the crystal cone is handed over, so the item starts from a point
// above her position rather than at it.
constexpr int32_t handOverHeight = 30;

// Each id is the base of a topic: picking it makes Topic or Told speak lines base+1 up to the last
// id given, so 210 speaks 211 to 214. 20 opens the tarot reading, 9010 is the only choice outside
// her room, and 2010 to 2050 plus 9020 belong to the menu after the raid.
constexpr TreeChoice ritaChoices[] = {
    {20, "Am I interrupting?"},
    {9010, "I need to talk to you."},
    {210, "What is this place?"},
    {220, "Who sleeps in the chamber next to mine?"},
    {230, "Tell me about the people who live here."},
    {240, "What about Jessica?"},
    {250, "What do you think of the doctor?"},
    {260, "And Marshall?"},
    {270, "What about the Brazilian?"},
    {280, "Tell me about Preacher John."},
    {290, "How did you know I was looking for a secret society?"},
    {400, "What are these experiments?"},
    {410, "Why are we here?"},
    {420, "How did you end up here?"},
    {430, "Do you want to hear my story?"},
    {440, "Which places are safe?"},
    {450, "Have you heard of the Quil?"},
    {460, "I'm looking for a man called the Nexus."},
    {490, "What is the Fraction?"},
    {600, "What do you know about Pager's card?"},
    {610, "I've heard some new gossip."},
    {630, "Tell me about the implants."},
    {640, "Who was the psychic woman?"},
    {650, "What about the men in black uniforms?"},
    {660, "Who uses the chamber next to mine?"},
    {680, "What do you know about bio-containers?"},
    {690, "What is the Inner Circle?"},
    {800, "You've been getting sloppy, Rita."},
    {9000, "Thank you, Rita."},
    {2010, "What happened to you?"},
    {2020, "How do I activate the bridge?"},
    {2030, "Where do I get an activator?"},
    {2040, "I have the crystal."},
    {2050, "Have you deciphered the text?"},
    {9020, "Thank you, Rita."},
};

// Lines keyed by id, with the hero's reply as the second text; the final line of every topic
// carries nullptr there. 7001 goes to RunBrushOff, 11 and 16 are the two refusals, and 2061 to
// 2063 form the notebook-table scene, which has no menu choice.
constexpr TreeLine ritaLines[] = {
    {7001, "Not now, darling.", nullptr},
    {11, "Leave me alone. I don't talk to strangers.", nullptr},
    {16, "Not here, darling. Come to my room.", nullptr},
    {21, "Come in, Walker. I was expecting you.", "You know my name?"},
    {22, "I know a great deal, darling.", "How?"},
    {23, "A gift. I see what others don't.", "Prove it."},
    {24, "Sit down. Let the cards speak.", "Cards?"},
    {25, "The tarot. Three cards, three answers.", ""},
    {26, "The first. The wheel: your luck has turned, and not by chance.", "Meaning?"},
    {27, "Someone brought you here for a reason.", ""},
    {28, "The second. Death. Don't look so pale, it means change.", "What change?"},
    {29, "Everything you knew is gone.", ""},
    {30, "The third. The king. A man with power over you.", "Marshall?"},
    {31, "Perhaps. Or one greater than him. Now your fortune.", "Go on."},
    {32, "You will find what you seek, but you will pay for it.", nullptr},
    {211, "An old base under the sands. The Greys rule it, Marshall runs it.", "For them?"},
    {212, "For them. And you're thinking of escape.", "How do you know?"},
    {213, "It's written all over you, darling.", "Is there a way out?"},
    {214, "Only one. Across the abyss, and nobody has found how.", nullptr},
    {221, "I don't know. I'll ask around.", "Thank you."},
    {222, "Don't thank me yet.", nullptr},
    {231, "Whom do you mean, darling?", nullptr},
    {241, "Jessica is strong. Men keep asking me about her.", "What do you tell them?"},
    {242, "To try their luck elsewhere.", nullptr},
    {251, "The doctor is a gentleman. A rare thing here.", nullptr},
    {261, "Marshall holds our lives in his hands.", "And he knows it?"},
    {262, "He enjoys it.", nullptr},
    {271, "The Brazilian is good, but weak.", nullptr},
    {281, "John is afraid of Marshall.", "Is he?"},
    {282, "And you suspect secret meetings.", "How do you know that?"},
    {283, "I told you. I see things.", "And do they meet?"},
    {284, "", nullptr},
    {291, "The secret society? A tale.", "Where does it come from?"},
    {292, "From Marshall himself.", "Why would he spread it?"},
    {293, "To catch those who go looking for it. Like you.", nullptr},
    {401, "Some are experimenters, some experimentees. Guess which we are.", nullptr},
    {411, "We are the control group.", "Control of what?"},
    {412, "Of their experiments. The untouched ones.", "All of us?"},
    {413, "Not all. Sebastian is no longer untouched.", "Is he in danger?"},
    {414, "More than he knows.", nullptr},
    {421, "They took me from my laboratory, one night.", "Your laboratory?"},
    {422, "I was a scientist, darling. Before the gift.", nullptr},
    {431, "Tell me, then.", "It's a long story."},
    {432, "I already know the end.", nullptr},
    {441, "The gambling room is safe. And this room.", "Why these?"},
    {442, "The Greys can't hear in here.", "Is that why you stay?"},
    {443, "One of the reasons.", nullptr},
    {451, "My escorts once whispered that word. The Quil. They were afraid.", nullptr},
    {461, "Why do you seek the Nexus?", "I can't tell you."},
    {462, "Can't, or won't?", "Both."},
    {463, "Keep your secrets, then.", nullptr},
    {491, "The Fraction? The whole colony is waiting for your next move.", "Mine?"},
    {492, "Yours. Don't disappoint them.", nullptr},
    {601, "Pager. I remember him well.", "What was he like?"},
    {602, "Brilliant, and careless.", nullptr},
    {611, "What gossip, darling?", "That you and others share a secret."},
    {612, "Ha! A secret? Me?", "You're laughing."},
    {613, "Because it's funny.", nullptr},
    {631, "Two kinds: one that listens, one that tracks.", nullptr},
    {641, "She was here before me. Her gift was stronger than mine.", nullptr},
    {651, "The men in black have no souls left. Don't look into their eyes.", nullptr},
    {661, "I found out who uses that chamber.", "Who?"},
    {662, "Someone you'd never suspect.", "I found a note about the Inner Circle."},
    {663, "Then be careful whom you show it to.", nullptr},
    {681, "Bio-containers frighten me. Don't ask me why.", nullptr},
    {691, "The Inner Circle no longer exists.", "Are you sure?"},
    {692, "As sure as I can be.", nullptr},
    {801, "Sloppy? Me?", "Your room was unlocked."},
    {802, "It happens.", "Not by accident."},
    {803, "You think I wanted you in here?", "Did you?"},
    {804, "We're friends, darling. Let's stay friends.", nullptr},
    {2011, "Shielding myself from the Controllers took everything I had.", "Are you well?"},
    {2012, "I'll live. Tired, that's all.", "What can I do?"},
    {2013, "Find the memorizer. It will help you.", nullptr},
    {2021, "You need the bridge activator.", nullptr},
    {2031, "Only the Controllers have activators.", "Then it's hopeless."},
    {2032, "Not quite. One may be hidden in the colony.", "Where?"},
    {2033, "Look where nobody looks.", nullptr},
    {2041, "Give it to me, darling.", "Here."},
    {2042, "There's a tracker in you. That's how they found the Fraction.", "A tracker?"},
    {2043, "The Controllers followed you.", "What can I do?"},
    {2044, "Go to the professor. He knows how to take it out.", "And the crystal?"},
    {2045, "Leave it with me. I'll read its text.", nullptr},
    {2051, "Not yet, darling. Patience.", nullptr},
    {2061, "Here you are. I have drawn the shape.", "What shape?"},
    {2062, "The one that wakes the crystal. It's in the diary.", "And the cone?"},
    {2063, "Take it back. Now I must rest.", nullptr},
    {9001, "Of course, darling.", nullptr},
    {9011, "In my room, darling. I'll see you there.", nullptr},
    {9021, "Of course, darling.", nullptr},
};

// Maps each item to an answer subject in ritaItemLines. Several items share a subject, so the two
// numbered implants and the tracking implant all get answer 5, and both card halves and Pager's
// card get answer 11.
constexpr ItemTopic ritaItems[] = {
    {itemTarotCard147, 1},    {itemTarotCard145, 2}, {itemTarotCard146, 3},
    {itemImplantGun, 4},      {itemImplant138, 5},   {itemImplant142, 5},
    {itemTrackingImplant, 5}, {itemFreezer, 6},      {itemPsiComm, 7},
    {itemPersonalCard, 8},    {itemGamblersCard, 9}, {itemMarshallsCard, 10},
    {itemHalfACard, 11},      {itemOtherHalf, 11},   {itemPagersCard, 11},
    {itemScrewdriver, 12},    {itemRobotHand, 13},   {itemRolex, 14},
    {itemCSMModel, 15},       {itemGoldenRing, 16},  {itemSilverDollar, 17},
    {itemSecretSign, 18},
};
// Answers grouped by subject number. Entries with the same number stand next to each other in
// order, so subject 3 is a three-line exchange and subject 18 runs to five lines.
constexpr TopicText ritaItemLines[] = {
    {1, "The wheel. Luck, or karma, rules our lives."},
    {2, "Death. Live your life to the full, darling."},
    {3, "Why do you drag that king around?"},
    {3, "I like him."},
    {3, "Then keep him. I'll say no more."},
    {4, "Another toy for my favourite boy."},
    {5, "You need none of those to get my attention."},
    {6, "You have your weapon, I see."},
    {7, "Take it away. It hurts."},
    {8, "It feels like your own."},
    {9, "I've met its owner. I can't place him."},
    {10, "I won't touch that."},
    {11, "An honour to meet Pager, even like this."},
    {12, "Many hands held it. All dead, but yours."},
    {13, "Alien minds made this. Be careful."},
    {14, "You have a beautiful wife."},
    {15, "Look after your inner child."},
    {16, "It once belonged to a woman called Martha."},
    {17, "Hello, Lucky Sam."},
    {18, "An expensive alien communicator."},
    {18, "What does it say?"},
    {18, "Its message destroys itself for anyone but the right carrier."},
    {18, "And then?"},
    {18, "Then it changes colour. Watch it."},
};
// Handed to ShowItemAnswers after the two tables, in the same argument slot where Rosa's
// conversation passes knowNothing.
constexpr const char* prettyThing = "What a pretty thing, darling.";

// Adds the menu choice whose text ritaChoices holds under id, so every id offered must appear in
// that table.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(ritaChoices, id));
}

// Menu of step 2. A choice appears only while its flag equals 1, so both an unraised flag and one
// already told keep it hidden. Many choices also wait on an acquaintance level or on a topic asked
// in another character's conversation. Show-object and the thanks are added after all topics.
void FirstMenu() {
    conversationMenuUp = 1;
    if (ritaTopicPlace == 1) Offer(210);
    if (neighbourChamberKnown != 0 && ritaTopicNeighbour == 1) Offer(220);
    if (ritaTopicPeople == 1) Offer(230);
    if (jessicaAcquaintanceLevel != 0 && ritaTopicJessica == 1) Offer(240);
    if (doctorAcquaintanceLevel != 0 && ritaTopicDoctor == 1) Offer(250);
    if (ritaTopicMarshall == 1) Offer(260);
    if (sebastianAcquaintanceLevel != 0 && ritaTopicSebastian == 1) Offer(270);
    if (preacherSecondTalkDone != 0 && ritaTopicPreacher == 1) Offer(280);
    if (ritaTopicSecretSociety == 1) Offer(290);
    // The experiments topic opens only once Sebastian's experiments topic has been asked; Unlocked
    // ties Rita's flag to that condition, and the result decides the offer.
    if (Unlocked(ritaTopicExperiments, Asked(sebastianTopicExperiments))) Offer(400);
    if (ritaTopicWhyHere == 1) Offer(410);
    if (ritaTopicHerStory == 1) Offer(420);
    if (ritaTopicHeroStory == 1) Offer(430);
    if (Asked(jessicaTopicSafePlaces) && ritaTopicSafePlaces == 1) Offer(440);
    if (Asked(preacherTopicQuil) && ritaTopicQuil == 1) Offer(450);
    if (Asked(preacherTopicNexus) && ritaTopicNexus == 1) Offer(460);
    if (Unlocked(ritaTopicFraction, Asked(jessicaTopicNexusName))) Offer(490);
    if (Unlocked(ritaTopicPagerCard, Asked(gamblerTopicPagerCard))) Offer(600);
    if (Unlocked(ritaTopicGossip, Asked(sebastianTopicWhoAreThey))) Offer(610);
    if (Unlocked(ritaTopicImplants, Asked(jessicaTopicImplantUse) || Asked(jessicaTopicImplants)))
        Offer(630);
    if (Unlocked(ritaTopicPsychicWoman, Asked(sebastianTopicPsychicWoman))) Offer(640);
    if (Unlocked(ritaTopicBlackUniforms,
                 Asked(jessicaTopicBlackUniforms) || Asked(jessicaTopicBlackUniforms2)))
        Offer(650);
    // The chamber-owner topic needs the neighbour topics of Jessica, Sebastian and the preacher
    // all asked, plus Rita's own flag, which only the Told of choice 220 raises.
    if (Asked(jessicaTopicNeighbour) && Asked(sebastianTopicNeighbourChamber) &&
        Asked(preacherTopicNeighbour) && ritaTopicChamberOwner == 1)
        Offer(660);
    if (Unlocked(ritaTopicBiocontainers, Asked(hackerTopicBiocontainers))) Offer(680);
    if (Unlocked(ritaTopicInnerCircle, Asked(hackerTopicNexus))) Offer(690);
    if (ritaTopicSloppy == 1) Offer(800);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9000);
}

// Menu of step 3, used once the raid with the crystal has happened.
void AfterRaidMenu() {
    conversationMenuUp = 1;
    if (ritaTopicShield == 1) Offer(2010);
    if (ritaTopicBridge == 1) Offer(2020);
    if (ritaTopicActivator == 1) Offer(2030);
    // The crystal choice also needs biocontainer 8 carried. Handing it over swaps that item for
    // biocontainer 1, so the choice cannot come back even apart from its flag.
    if (HasItem(itemBiocontainer8) != 0 && ritaTopicCrystal == 1) Offer(2040);
    if (ritaTopicDecipher == 1) Offer(2050);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(9020);
}

// Builds the opening choices for the current ritaTopicStep. Step 1 has no case, and the default
// case adds nothing.
void Dispatch() {
    switch (ritaTopicStep) {
        case 0:
            // The opening is decided only while dialoguePosition is 0.
            if (dialoguePosition != 0) break;
            if (doctorAcquaintanceLevel == 0) {
                ritaTopicStep = -1;
                dialoguePosition = 10;
            } else if (currentScene != tarotRoom) {
                ritaTopicStep = -1;
                dialoguePosition = 15;
            } else {
                Offer(20);
            }
            break;
        case 2:
            if (currentScene != tarotRoom)
                Offer(9010);
            else
                FirstMenu();
            break;
        case 3:
            AfterRaidMenu();
            break;
        default:
            break;
    }
}

// Speaks one line of ritaLines in Rita's speaker slot. TarotReading tests the line field of the
// result.
SaidLine Say(int32_t step) {
    return SayStep(ritaLines, step, DialogLineColonyCharacter06);
}

void Topic(int32_t base, int32_t last) {
    SayTopic(ritaLines, base, last, DialogLineColonyCharacter06);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// Plays the card sound, keeps the table shown and clears the given card's away flag, one card per
// call.
void LayCard(int32_t& cardAway) {
    PlaySoundEffect(static_cast<ResourceNumber>(tarotCardSound), 0, -1, 0, 0);
    tarotCardShown = 1;
    cardAway = 0;
}

// The tarot reading drives the table of scene 324 as its lines start.
void TarotReading() {
    BeginSection(20);
    for (int32_t step = 21; step <= 32; step++) {
        if (Say(step).line != 1) continue;
        switch (step) {
            case 25:
                tarotCardShown = 1;
                tarotCard1Away = tarotCard2Away = tarotCard3Away = 1;
                tableNoiseCount = 3;
                break;
            case 26:
                tableNoiseCount = 0;
                LayCard(tarotCard3Away);
                break;
            case 28:
                LayCard(tarotCard1Away);
                break;
            case 30:
                LayCard(tarotCard2Away);
                break;
            case 31:
                tarotCardShown = 0;
                break;
            default:
                break;
        }
    }
    // After the reading the talk moves to step 2, where Dispatch builds FirstMenu, and Rita counts
    // as met.
    if (GotoTopicStep(2)) ritaAcquaintanceLevel = 1;
}

void Topics() {
    // Refusal 11 ends the talk at step 0 with no other effect, so Dispatch repeats the doctor
    // check at the next talk.
    Topic(10, 11);
    EndTalkAt(0);
    Topic(15, 16);
    // Once "Come to my room" ends, she heads to tarotRoom. Her move waits 1 second plus
    // conversationTreeHooks.random(3) past gameSeconds.
    if (EndTalkAt(0)) {
        ritaDestination = tarotRoom;
        ritaNextMoveTime = gameSeconds + 1 + conversationTreeHooks.random(3);
    }
    TarotReading();

    // Told chains topics. Choice 210 raises the neighbour and people topics, choice 230 then
    // raises five character topics, and each one told drops out of the menu.
    Told(210, 214, 2, ritaTopicPlace, {&ritaTopicNeighbour, &ritaTopicPeople});
    Told(220, 222, 2, ritaTopicNeighbour, {&ritaTopicChamberOwner});
    Told(230, 231, 2, ritaTopicPeople,
         {&ritaTopicJessica, &ritaTopicDoctor, &ritaTopicMarshall, &ritaTopicSebastian,
          &ritaTopicPreacher});
    Told(240, 242, 2, ritaTopicJessica);
    Told(250, 251, 2, ritaTopicDoctor);
    Told(260, 262, 2, ritaTopicMarshall);
    Told(270, 271, 2, ritaTopicSebastian);
    // The preacher topic raises the secret-society topic.
    Told(280, 284, 2, ritaTopicPreacher, {&ritaTopicSecretSociety});
    Told(290, 293, 2, ritaTopicSecretSociety);
    Told(400, 401, 2, ritaTopicExperiments, {&ritaTopicWhyHere});
    Told(410, 414, 2, ritaTopicWhyHere);
    // Her own story raises the hero's-story and safe-places topics.
    Told(420, 422, 2, ritaTopicHerStory, {&ritaTopicHeroStory, &ritaTopicSafePlaces});
    Told(430, 432, 2, ritaTopicHeroStory);
    Told(440, 443, 2, ritaTopicSafePlaces, {&ritaTopicQuil, &ritaTopicNexus});
    Told(450, 451, 2, ritaTopicQuil);
    Told(460, 463, 2, ritaTopicNexus);
    Told(490, 492, 2, ritaTopicFraction);
    Told(600, 602, 2, ritaTopicPagerCard);
    // Gossip raises Quil and Nexus just as safe places does. Either way, FirstMenu still waits for
    // the preacher's matching topics before offering them.
    Told(610, 613, 2, ritaTopicGossip, {&ritaTopicQuil, &ritaTopicNexus});
    Told(630, 631, 2, ritaTopicImplants);
    Told(640, 641, 2, ritaTopicPsychicWoman);
    Told(650, 651, 2, ritaTopicBlackUniforms);
    // The chamber owner raises the Inner Circle, which FirstMenu can also open through the
    // hacker's Nexus topic.
    Told(660, 663, 2, ritaTopicChamberOwner, {&ritaTopicInnerCircle});
    Told(680, 681, 2, ritaTopicBiocontainers);
    Told(690, 692, 2, ritaTopicInnerCircle);
    Told(800, 804, 2, ritaTopicSloppy);

    // Topics of the after-raid menu return to step 3.
    Told(2010, 2013, 3, ritaTopicShield);
    Told(2020, 2021, 3, ritaTopicBridge, {&ritaTopicActivator});
    Told(2030, 2033, 3, ritaTopicActivator);
    // The crystal hand-over is not a Told. On reaching step 3, the crystal flag goes from 1 to 2
    // and the biocontainers are swapped. The topic raises the decipher choice, along with topics
    // in the professor's and Mike's conversations.
    Topic(2040, 2045);
    if (GotoTopicStep(3)) {
        ritaTopicCrystal++;
        RemoveInventoryItem(itemBiocontainer8);
        AddInventoryItem(itemBiocontainer1);
        RaiseToOffered(ritaTopicDecipher);
        RaiseToOffered(professorTopicHelp);
        RaiseToOffered(mikeTopicSeenMore);
    }
    Told(2050, 2051, 3, ritaTopicDecipher);

    BeginSection(2060);
    for (int32_t step = 2061; step <= 2063; step++)
        if (Say(step).line == 1 && step == 2063)
            PickUpItemFrom(itemCrystalCone, ritaX, ritaY - handOverHeight);
    // Ending this scene at step 3 sets the diary to page 5 and drawing 101. It also sends Rita to
    // scene 323 with a move time of -1, and sets her state and phase to 1.
    if (EndTalkAt(3)) {
        diaryPage = 5;
        diaryDrawingShown = 101;
        ritaDestination = 323;
        ritaNextMoveTime = -1;
        ritaState = 1;
        ritaPhase = 1;
    }

    // The plain thanks ends the talk at step 2, so the same menu is built next time.
    Topic(9000, 9001);
    EndTalkAt(2);
    Topic(9010, 9011);
    // After 9011 she sets off for her room with a move time of 0, unlike the delayed move after
    // refusal 16.
    if (EndTalkAt(2)) {
        ritaDestination = tarotRoom;
        ritaNextMoveTime = 0;
    }
    // Thanks from the after-raid menu ends at step 3.
    Topic(9020, 9021);
    EndTalkAt(3);
}

}  // namespace

void RitaConversation() {
    Dispatch();
    RunBrushOff(&ritaTopicStep, DialogLineColonyCharacter06, FindTreeLine(ritaLines, 7001).line);
    ShowItemAnswers(ritaItems, ritaItemLines, DialogLineColonyCharacter06, prettyThing);
    Topics();
}

// Gives out Rita's lines and choices only.
TreeTexts RitaTexts() {
    return {ritaLines, ritaChoices};
}
