// The PREACHER's conversation: the first meeting after the mass, the referral to RITA, the
// questions in his room; the talk overheard at the altar and the knock-out; the cover for the
// mass; the plans menu in the photograph chamber and the return menu after the raid.
#include <initializer_list>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/colony_tree_lines.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/photo_chamber_words.h"
#include "scenes/colony/secret_door_words.h"

namespace {

// Scene numbers used as destinations. cavernHub is the pivot: RITA and the PREACHER each pick a
// different scene depending on whether the current scene is the hub.
constexpr int32_t cavernHub = 301;
constexpr int32_t churchEntrance = 311;
constexpr int32_t preachersRoom = 312;
constexpr int32_t churchAltar = 313;
constexpr int32_t orangePlaza = 316;
// Inclusive range of chamber scenes that ClearChambers empties of JESSICA and the doctor.
constexpr int32_t firstChamberScene = 325;
constexpr int32_t lastChamberScene = 328;
// One second in the units DialogDeadline, GameTimeAdd and StartFadeOutInHold take. For example, 5
// * second / 2 = 163840 is two and a half seconds.
constexpr int32_t second = 65536;

// Each id is a topic base whose lines follow from base + 1 in preacherLines, for example 835 →
// 836. The scripted topics 8200, 8210 and 8400 have no choice here, and 8220 is offered only by
// ReturnMenu.
constexpr TreeChoice preacherChoices[] = {
    {10, "That was an unusual mass, Father."},
    {40, "I'd like to talk to you, Preacher John."},
    {70, "I must go."},
    {210, "What is the situation in the colony?"},
    {220, "Is there any chance of escape?"},
    {230, "Who sleeps in the chamber next to mine?"},
    {240, "Tell me about the people here."},
    {250, "What about Jessica Blaze?"},
    {260, "What about the doctor?"},
    {270, "And the Ripper?"},
    {280, "What about the Brazilian?"},
    {290, "Tell me about the fortune-teller."},
    {400, "What are these experiments?"},
    {410, "Who are the Greys and the Controllers?"},
    {420, "What are the Reptoids after?"},
    {430, "Could the Greys help us?"},
    {440, "Jessica sent me to ask about the implants."},
    {450, "How did you end up here?"},
    {460, "I saw disquieting things down there."},
    {470, "What is the Quil?"},
    {480, "The Moonbase computers spoke of the Makers."},
    {490, "Is there covert activity in the colony?"},
    {600, "I'm looking for a man called the Nexus."},
    {610, "What do you know about the Capsule on the Moon?"},
    {620, "Tell me about Pager."},
    {630, "Is Pager's card real?"},
    {640, "Does the radio in your room work?"},
    {835, "What is the Inner Circle?"},
    {850, "I've heard some rumours."},
    {860, "I've met Webber."},
    {880, "Tell me about the Moonbase rebellion."},
    {670, "What do you know of the Capsule on the Moon?"},
    {680, "How does the Fraction fit your plans?"},
    {690, "Can you deactivate the bio-container in my body?"},
    {840, "I have seen the book."},
    {800, "What is going on in the colony?"},
    {820, "What do you suggest?"},
    {2010, "What happened here?"},
    {2020, "Things went bad at the Fraction."},
    {2030, "How do we reach the Controllers' room?"},
    {8220, "That's enough for now."},
};

// Each entry holds an id, his line and the hero's reply, and every topic ends on an entry with a
// nullptr reply. Ids listed in jessicaLines are spoken in JESSICA's voice instead. Entry 7001 is
// the brush-off text given to RunBrushOff.
constexpr TreeLine preacherLines[] = {
    {7001, "This is no time for a chat, my son.", nullptr},
    // The first meeting, after the mass.
    {11, "Unusual? The Lord has no fixed liturgy on Mars, my son.", "You preach to prisoners."},
    {12, "I preach to the lost. Down here, that is everyone.", "Including you?"},
    {13, "Especially me. I am John Hollbrook. They call me the Preacher.", "Walker."},
    {14, "The man from the ship. The whole flock is talking about you.", "What do they say?"},
    {15, "That you ask too many questions. Come to my room some time. Not now: we are watched.",
     nullptr},
    {31, "So you came back. Good. Few men keep their word here.", "You said we were watched."},
    {32, "We always are. But my door is open to you. Ask what you like there.", nullptr},
    {41, "Not out here. Come to my room, behind the church.", nullptr},
    // The referral to RITA.
    {51, "You need answers I cannot give. Go to Rita, the fortune-teller.", "Rita? Why her?"},
    {52, "She sees more than she says. I will send her word; she will be waiting for you.",
     nullptr},
    {61, "Rita is waiting for you. Go to her, my son.", nullptr},
    {71, "Go with God.", nullptr},
    // His room.
    {211, "Marshall keeps order for the Greys. We obey, we eat, we are taken away. Pray.", nullptr},
    {221, "Escape? From Mars? Only the faithful escape, my son, and only in spirit.", nullptr},
    {231, "I don't know which chamber is yours. Ask the others; they sleep nearer than I do.",
     nullptr},
    {241, "A flock of frightened sheep. Some are worth knowing. Ask me about them.", nullptr},
    {251, "Jessica is brave. Too brave for this place.", "Can I trust her?"},
    {252, "More than most. Less than God.", nullptr},
    {261, "The doctor heals what the Greys leave of us. A good man, and a tired one.", nullptr},
    {271, "The Ripper is Marshall's dog. Never turn your back on him.", nullptr},
    {281, "Sebastian? A good soul, but he talks too much.", nullptr},
    {291, "Rita reads the cards.", "Do you approve?"},
    {292, "I approve of anything that gives these people hope.", nullptr},
    {401, "They take us to the white rooms and bring us back changed.", "Changed how?"},
    {402, "Quieter. Obedient. Some don't come back at all.", "Who does it?"},
    {403, "The Greys, on the orders of others. Ask me about them.", nullptr},
    {411, "The Greys are servants. The Controllers are their masters, and ours.", nullptr},
    {421, "The Reptoids? Our bodies, I fear.", "Our bodies?"},
    {422, "They are a hungry race, my son. Let us not speak of it further.", nullptr},
    {431, "Some of the Greys are not content with their masters.", "They'd help us?"},
    {432, "If we give them a reason. The implants are the key to that.", nullptr},
    {441, "The implants listen to us and speak for us.", "Can they be removed?"},
    {442, "With skill, and with faith. The doctor has both.", nullptr},
    {451,
     "I preached in Nevada, in a town near a military base. One night the lights came for me. "
     "My full name is John Hollbrook, by the way.",
     nullptr},
    {461, "What did you see?", "Bodies. Machines. An alien who spoke to me."},
    {462, "Spoke? What did it say?", "It spoke of the Quil."},
    {463, "Then you have been chosen for something, my son.", "Chosen?"},
    {464, "Or marked. Sometimes it is the same.", "What is the Quil?"},
    {465, "Ask me that when we are alone.", nullptr},
    {471, "The Quil is older than the Greys. A power, or a people.", "Which?"},
    {472, "Perhaps both. Those who built this place knew it.", nullptr},
    {481, "The Makers. So the machines remember them too. Pray that they return.", nullptr},
    {491, "There is, and you must not speak of it.", "I won't."},
    {492, "Some of us are preparing. We call ourselves the Fraction.", "Preparing for what?"},
    {493, "For the day we leave. Find the Nexus; he will tell you more.", nullptr},
    {601, "The Nexus is not a man you find. He finds you.", "How?"},
    {602, "When you are ready. Keep your eyes open.", nullptr},
    {611, "The Capsule is on the Moon. It holds what was taken from Earth.", "What was taken?"},
    {612, "Our past. Perhaps our future.", "Can we reach it?"},
    {613, "Not from here. Not yet.", nullptr},
    {621, "Pager was one of us. A brilliant man.", "What happened to him?"},
    {622, "He opened one door too many. His card was found in two halves.", nullptr},
    {631, "Pager's card is real. It opens what Marshall keeps shut. My radio can tell you more.",
     nullptr},
    {641, "The radio? It listens to the Greys' messages sometimes. Nothing more.", nullptr},
    {836, "The Inner Circle? A rumour Marshall spreads to catch the curious.", nullptr},
    {851, "Rumours are the bread of prisoners.", "They say you hold secret meetings."},
    {852, "They say many things. I hold masses.", nullptr},
    {861, "The professor. A learned man.", "Is he on our side?"},
    {862, "He is on the side of knowledge. Sometimes that is ours.", nullptr},
    {881, "The Moonbase rebellion? It failed. The bio-containers were their answer to it.",
     nullptr},
    // The cover for the mass.
    {8201, "Walker! You startled me.",
     "I need free access to something, and cover during the mass."},
    {8202, "I don't like this, my son.", "It's important, John."},
    {8203, "Very well. But you will owe me.",
     "\"Render unto Caesar the things which are Caesar's.\" Goodbye, John."},
    {8204, "I never took you for a religious man.", "I just enjoy a good quote fight."},
    {8205, "", nullptr},
    // The plans, in the photograph chamber.
    {8401,
     "\"Behold, I stand at the door, and knock.\" And here we stand, at a secret door. The Lord "
     "has a sense of humour.",
     nullptr},
    {671, "The Capsule on the Moon is an ark.", "An ark?"},
    {672, "A record of everything the Quil took from Earth.", "Who built it?"},
    {673, "The Makers. The Fraction means to reach it.", nullptr},
    {681, "The Fraction is the hand; I am only the voice.", "And the plan?"},
    {682, "To leave this place with what we know. You are part of it now.", nullptr},
    {691, "The bio-container in you? Not here.", "Where, then?"},
    {692, "In the Controllers' own room. There is a device.", "Can we get there?"},
    {693, "Through the vents, perhaps. The book says so.", "What book?"},
    {694, "", nullptr},
    {841, "You have seen the book? Then you know where we stand.", "Who wrote it?"},
    {842, "One of the first prisoners. He mapped the vents.", nullptr},
    {801, "The colony is afraid. Marshall is hunting the Fraction.", "Does he know names?"},
    {802, "Some. Not mine, not yet.", "What can we do?"},
    {803, "Move before he does.", nullptr},
    {821, "We must leave before Marshall returns.", "How?"},
    {822, "Through the vents behind the photograph.", "Where do they lead?"},
    {823, "To the central channel.", "And then?"},
    {824, "Then to the Controllers' room, if God wills.", "Is it safe?"},
    {825, "Nothing is safe here.", "Then let's go."},
    {826, "Wait. Someone must stay behind.", ""},
    {827, "I'm coming with you, Walker.", "It's dangerous, Jessica."},
    {828, "So is staying.", "All right."},
    {829, "Then go, both of you. I will keep Marshall busy.", ""},
    {830, "Thank you, John.", "Let's move."},
    {831, "God be with you.", nullptr},
    // The return menu.
    {8211, "John! Thank God you are alive.", ""},
    {8212, "Walker, Jessica. Sit down. We have much to talk about.", nullptr},
    {2011, "The Controllers came with gas. Everybody fell.", "Did anyone die?"},
    {2012, "Nobody. They searched the colony and left.", ""},
    {2013, "They were looking for the Fraction.", ""},
    {2014, "And for you, perhaps.", "For me?"},
    {2015, "For what you carry.", "The bio-container."},
    {2016, "Yes. Keep out of their sight.", "I will."},
    {2017, "", nullptr},
    {2021, "The Fraction? What happened?", "They were caught. All of them."},
    {2022, "Marshall had them taken to the Controllers.", ""},
    {2023, "Then we are alone.", "Not quite."},
    {2024, "", nullptr},
    {2031, "The Controllers' room lies beyond the abyss.", "Is there a bridge?"},
    {2032, "One. It needs an activator.", "Where do we get one?"},
    {2033, "Rita may know.", ""},
    {2034, "Go with God, both of you.", nullptr},
    {8221, "Let's go, Walker.", ""},
    {8222, "Go. And come back alive.", nullptr},
};

// The lines of JESSICA in his tree.
constexpr OtherVoice jessicaLines[] = {
    {827, DialogLineColonyCharacter03},  {828, DialogLineColonyCharacter03},
    {830, DialogLineColonyCharacter03},  {8211, DialogLineColonyCharacter03},
    {2013, DialogLineColonyCharacter03}, {2022, DialogLineColonyCharacter03},
    {2033, DialogLineColonyCharacter03}, {8221, DialogLineColonyCharacter03},
};

// The altar: the HACKER's and his remarks while dialoguePosition holds their number.
struct AltarRemark {
    // The dialoguePosition value at which PreacherConversation speaks this remark.
    int32_t position;
    // Speaking function that gives the remark its voice.
    void (*speaker)(const char*);
    const char* text;
};
// Positions 8150 to 8153 are set one after another by Altar's steps 8050 to 8053. The bell sound
// plays in step 8052, just before the HACKER's question about the bells.
constexpr AltarRemark altarRemarks[] = {
    {8150, SpeakAsColonyCharacter08, "Walker gave me both halves of Pager's card."},
    {8151, SpeakAsColonyCharacter10, "Interesting. Walker is a man who..."},
    {8152, SpeakAsColonyCharacter08, "The bells! Who's ringing the bells?"},
    {8153, SpeakAsColonyCharacter10, "Good Lord!"},
};
// Shown in a text box for as long as the fade hold lasts in Altar's step 8055. It is also exported
// as a single text.
constexpr const char* knockedOut =
    "The Preacher's men find Walker unconscious under the bell. He wakes up hours later, back "
    "in the Preacher's room.";

// Several items share one answer: both biocontainers use subject 1, both implants 9, and all three
// tarot cards 17.
constexpr ItemTopic preacherItems[] = {
    {itemBiocontainer1, 1}, {itemBiocontainer8, 1}, {itemCrystalCone, 2},
    {itemTiles150, 3},      {itemObject, 4},        {itemMemorizer, 5},
    {itemPager, 6},         {itemFreezer, 7},       {itemImplantGun, 8},
    {itemImplant138, 9},    {itemImplant142, 9},    {itemTrackingImplant, 10},
    {itemHalfACard, 11},    {itemOtherHalf, 12},    {itemPagersCard, 13},
    {itemPersonalCard, 14}, {itemGamblersCard, 15}, {itemMarshallsCard, 16},
    {itemTarotCard145, 17}, {itemTarotCard146, 17}, {itemTarotCard147, 17},
    {itemSecretSign, 18},
};
constexpr TopicText preacherItemLines[] = {
    {1, "That is your medium, my son, not mine."},
    {2, "Don't flash that around. It is precious."},
    {3, "Have faith. Seek inspiration."},
    {4, "The light will show the way."},
    {5, "It opens a new path."},
    {6, "Providence has given you a weapon."},
    {7, "I hope you know where your loyalties lie."},
    {8, "A sign of the decay of civilization."},
    {9, "The destroyer of the spirit."},
    {10, "A chain without rings."},
    {11, "A symbol of broken hope."},
    {12, "Perhaps you can bring it back to life."},
    {13, "The key to your fulfilment."},
    {14, "There is no privacy here."},
    {15, "\"Seek, and ye shall find.\""},
    {16, "I'm sure you will find a use for it."},
    {17, "The tarot is abused here. Put it away."},
    {18, "I wish I had not seen that. It is dangerous to carry."},
};
// The fallback answer for items not in preacherItems.
constexpr const char* noncommittal = "Hmm. Interesting.";
constexpr const char* preacherSingles[] = {noncommittal, knockedOut};

// Adds choice `id` to the dialog, using its text from preacherChoices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(preacherChoices, id));
}

// Offers `id` when `offered`; true then.
bool OfferIf(bool offered, int32_t id) {
    if (offered) Offer(id);
    return offered;
}

// The step-3 menu in his room. A topic shows while its flag is 1, and many also need topics told
// elsewhere. For example, 600 and 610 both need JESSICA's Nexus topic, and 835 opens once any one
// of four other characters' topics has been asked.
void RoomMenu() {
    conversationMenuUp = 1;
    // Computed once because each of these conditions gates more than one entry below.
    const bool herStory = Asked(jessicaTopicShortStory) || Asked(jessicaTopicLongStory);
    const bool implants = Asked(jessicaTopicImplantUse) || Asked(jessicaTopicImplants);
    const bool nexus = Asked(jessicaTopicNexus);
    if (preacherTopicSituation == 1) Offer(210);
    if (preacherTopicEscape == 1) Offer(220);
    if (neighbourChamberKnown != 0 && preacherTopicNeighbour == 1) Offer(230);
    if (preacherTopicPeople == 1) Offer(240);
    if (preacherTopicJessica == 1) Offer(250);
    if (preacherTopicDoctor == 1) Offer(260);
    if (preacherTopicRipper == 1) Offer(270);
    if (sebastianAcquaintanceLevel != 0 && preacherTopicBrazilian == 1) Offer(280);
    if (ritaAcquaintanceLevel != 0 && preacherTopicFortuneTeller == 1) Offer(290);
    if (Unlocked(preacherTopicExperiments, herStory)) Offer(400);
    if (preacherTopicGreys == 1) Offer(410);
    if (preacherTopicReptoids == 1) Offer(420);
    if (preacherTopicGreysHelp == 1) Offer(430);
    if (implants && preacherTopicImplants == 1) Offer(440);
    if (preacherTopicWhyHere == 1) Offer(450);
    if (preacherTopicDownThere == 1) Offer(460);
    if (preacherTopicQuil == 1) Offer(470);
    if (Asked(hackerTopicAlienTech) && preacherTopicMakers == 1) Offer(480);
    if (preacherTopicCovert == 1) Offer(490);
    if (nexus && preacherTopicNexus == 1) Offer(600);
    if (nexus && preacherTopicCapsule == 1) Offer(610);
    if (herStory && Asked(jessicaTopicPagerCard) && preacherTopicPager == 1) Offer(620);
    if (preacherTopicPagerCard == 1) Offer(630);
    if (preacherTopicRadio == 1) Offer(640);
    if (Unlocked(preacherTopicInnerCircle,
                 Asked(ritaTopicChamberOwner) || Asked(hackerTopicNexus) ||
                     Asked(sebastianTopicExperimentsSaw) || Asked(jessicaTopicInnerCircle)))
        Offer(835);
    if (Unlocked(preacherTopicRumours, Asked(sebastianTopicWhoAreThey))) Offer(850);
    if (Unlocked(preacherTopicWebber, Asked(jessicaTopicWebber))) Offer(860);
    if (Unlocked(preacherTopicRebellion, Asked(jakeTopicBiocontainers))) Offer(880);
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(70);
}

// Sends the hero to RITA (topic 50) or reminds him (60); she is called over to meet him.
void ToRita() {
    if (dialoguePosition != 0) return;
    if (Asked(preacherTopicSentToRita)) {
        dialoguePosition = 60;
    } else {
        ritaPhase = 1;
        ritaDestination = currentScene == cavernHub ? orangePlaza : cavernHub;
        ritaNextMoveTime = -1;
        dialoguePosition = 50;
    }
    // Step -1 matches no Dispatch case and no Altar case, so no menu is offered while the started
    // topic plays.
    preacherTopicStep = -1;
}

// The step-4 menu after the raid. The closing choice 8220 appears only when none of the three
// topics is offered, so the hero cannot leave before hearing all of them.
void ReturnMenu() {
    bool any = OfferIf(preacherTopicGasAttack == 1, 2010);
    any = OfferIf(preacherTopicFractionLost == 1, 2020) || any;
    any = OfferIf(preacherTopicControllersRoom == 1, 2030) || any;
    if (!any) Offer(8220);
}

// The step-5 menu in the photograph chamber. Choice 820 appears only after all five topics are
// told, and it opens the escape scene 821 to 831 in ScriptedTalks.
void PlansMenu() {
    bool any = OfferIf(preacherTopicArk == 1, 670);
    any = OfferIf(preacherTopicFractionPlans == 1, 680) || any;
    any = OfferIf(preacherTopicBioContainer == 1, 690) || any;
    any = OfferIf(preacherTopicBook == 1, 840) || any;
    any = OfferIf(preacherTopicColony == 1, 800) || any;
    if (!any) Offer(820);
}

// The altar: the remarks at fixed positions, each until its deadline or a click, the bell, then
// the knock-out in the dark and the way back to his room.
void Altar() {
    switch (preacherTopicStep) {
        case 8050:
            preacherTopicStep = 8051;
            dialoguePosition = 8150;
            nextDialogueTime = DialogDeadline(4 * second);
            break;
        case 8051:
            if (dialoguePosition != 0) break;
            preacherTopicStep = 8052;
            dialoguePosition = 8151;
            nextDialogueTime = DialogDeadline(5 * second / 2);
            break;
        case 8052:
            if (dialoguePosition != 0) break;
            // The bell rings before position 8152, so the HACKER's "The bells!" follows the sound.
            PlaySoundEffect(static_cast<ResourceNumber>(preacherBellSound), 0, -1, 0, 0);
            preacherTopicStep = 8053;
            dialoguePosition = 8152;
            nextDialogueTime = DialogDeadline(second);
            break;
        case 8053:
            if (dialoguePosition != 0) break;
            preacherTopicStep = 8054;
            dialoguePosition = 8153;
            nextDialogueTime = DialogDeadline(2 * second);
            break;
        case 8054:
            // A click has cleared the deadline: at once; else a second before it.
            if (nextDialogueTime >= 10 &&
                GameTimeDiff(GameTimeAdd(gameClock, second), nextDialogueTime) < 0)
                break;
            // The step moves on at once, and 8055 then waits on fadeOutStep and fadeHoldTime.
            StartFadeOutInHold(second, 5 * second);
            preacherTopicStep = 8055;
            break;
        case 8055:
            // While the fade-out runs nothing happens. During the hold the knock-out text is shown
            // again on each pass.
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(10320, 10240, knockedOut);
                break;
            }
            // Once the hold is over, the talk ends. Step 3 means the next talk uses his room logic
            // in Dispatch, and nextScene moves the hero to the PREACHER's room.
            EndConversation();
            preacherTopicStep = 3;
            nextScene = preachersRoom;
            break;
        default:
            break;
    }
}

// Chooses the opening from preacherTopicStep. 0 offers the first meeting, 2 starts the second
// meeting by itself, 3 to 5 open the room, return and plans menus, and every other step goes to
// Altar.
void Dispatch() {
    switch (preacherTopicStep) {
        case 0:
            Offer(10);
            break;
        case 2:
            // Step 2 is set when the first meeting ends. Once no line is playing, topic 30 starts
            // directly with the step at -1, so no menu is shown.
            if (dialoguePosition != 0) break;
            preacherTopicStep = -1;
            dialoguePosition = 30;
            break;
        case 3:
            // The referral to RITA takes priority over the room menu once both of her topics have
            // been asked, but only while secretChambersStage is 0. Outside his room, step 3 offers
            // only topic 40, which sends the hero to the room.
            if (secretChambersStage == 0 && Asked(ritaTopicHeroStory) && Asked(ritaTopicQuil))
                ToRita();
            else if (currentScene != preachersRoom)
                Offer(40);
            else
                RoomMenu();
            break;
        case 4:
            ReturnMenu();
            break;
        case 5:
            PlansMenu();
            break;
        default:
            Altar();
            break;
    }
}

// Plays a single step of preacherLines, with JESSICA's voice for her ids. The escape loop in
// ScriptedTalks uses the returned line field.
SaidLine Say(int32_t step) {
    return SayStep(preacherLines, step, DialogLineColonyCharacter10, jessicaLines);
}

// Plays lines base to last in his voice, DialogLineColonyCharacter10, and uses JESSICA's voice for
// the ids in jessicaLines.
void Topic(int32_t base, int32_t last) {
    SayTopic(preacherLines, base, last, DialogLineColonyCharacter10, jessicaLines);
}

// A menu topic: back to the menu of `step`, its flag told, the others raised.
void Told(int32_t base, int32_t last, int32_t step, int32_t& flag,
          std::initializer_list<int32_t*> unlocks = {}) {
    Topic(base, last);
    ToldAt(step, flag, unlocks);
}

// JESSICA and the doctor leave the chamber scenes when he sends the hero to RITA.
void ClearChambers() {
    if (jessicaScene >= firstChamberScene && jessicaScene <= lastChamberScene) {
        conversationTreeHooks.takeCharacterOff(treeJessica);
        jessicaPhase = 5;
        jessicaPhaseTime = gameSeconds + 30;
    }
    if (doctorScene >= firstChamberScene && doctorScene <= lastChamberScene) {
        conversationTreeHooks.takeCharacterOff(treeJeffrey);
        doctorPhase = 2;
        doctorPhaseTime = gameSeconds + 30;
    }
}

// The talks outside the menus: first meeting, second meeting, the invitation to his room, the
// referral and reminder, and the farewell. Each is paired with the state it changes when it ends.
void ColonyTalks() {
    Topic(10, 15);
    // The first meeting ends at step 2, so the next talk starts topic 30 itself. The block also
    // sets ripperState, places colonyActor1 in the current scene, changes the music and sends the
    // PREACHER toward his room.
    if (EndTalkAt(2)) {
        preacherAcquaintanceLevel = 1;
        preacherIntroduced = 1;
        ripperState = 31330;
        InitActor(colonyActor1, 397, 320, 6);
        colonyActor1.scene = currentScene;
        SetMusicTheme(3107);
        preacherState = 1;
        preacherNextMoveTime = -1;
        preacherDestination = preachersRoom;
        preacherPhase = 2;
    }
    Topic(30, 32);
    // The second meeting moves to step 3. The block runs only when GotoTopicStep returns true, and
    // it marks preacherSecondTalkDone.
    if (GotoTopicStep(3)) {
        preacherSecondTalkDone = 1;
        preacherState = 1;
    }
    Topic(40, 41);
    // Topic 40 is only offered outside his room. Its end sends him back to preachersRoom with his
    // next move time set to 0.
    if (EndTalkAt(3)) {
        preacherDestination = preachersRoom;
        preacherNextMoveTime = 0;
    }
    Topic(50, 52);
    // After the referral he walks off: to churchEntrance if the current scene is cavernHub,
    // otherwise to cavernHub. Setting preacherTopicSentToRita to 2 makes ToRita pick the reminder
    // later, and ClearChambers empties the chamber scenes.
    if (EndTalkAt(3)) {
        preacherPhase = 5;
        preacherNextMoveTime = 0;
        preacherTopicSentToRita = 2;
        preacherDestination = currentScene == cavernHub ? churchEntrance : cavernHub;
        ClearChambers();
    }
    Topic(60, 61);
    EndTalkAt(3);
    Topic(70, 71);
    EndTalkAt(3);
}

// Each told topic raises the ones listed after it, so the room menu grows step by step. For
// example, 210 opens 220 and 240, and 240 opens the five people topics. The Brazilian and the
// fortune-teller still also need an acquaintance level in RoomMenu.
void RoomTopics() {
    Told(210, 211, 3, preacherTopicSituation, {&preacherTopicEscape, &preacherTopicPeople});
    Told(220, 221, 3, preacherTopicEscape, {&preacherTopicNeighbour});
    Told(230, 231, 3, preacherTopicNeighbour);
    Told(240, 241, 3, preacherTopicPeople,
         {&preacherTopicJessica, &preacherTopicDoctor, &preacherTopicRipper,
          &preacherTopicBrazilian, &preacherTopicFortuneTeller});
    Told(250, 252, 3, preacherTopicJessica);
    Told(260, 261, 3, preacherTopicDoctor);
    Told(270, 271, 3, preacherTopicRipper);
    Told(280, 281, 3, preacherTopicBrazilian);
    Told(290, 292, 3, preacherTopicFortuneTeller);
    Told(400, 403, 3, preacherTopicExperiments,
         {&preacherTopicGreys, &preacherTopicReptoids, &preacherTopicGreysHelp});
    Told(410, 411, 3, preacherTopicGreys);
    Told(420, 422, 3, preacherTopicReptoids);
    Told(430, 432, 3, preacherTopicGreysHelp, {&preacherTopicImplants});
    Told(440, 442, 3, preacherTopicImplants);
    // Topic 450 calls ToldAt directly rather than Told, because its return value is needed to
    // raise preacherAcquaintanceLevel to 2.
    Topic(450, 451);
    if (ToldAt(3, preacherTopicWhyHere,
               {&preacherTopicDownThere, &preacherTopicCovert, &preacherTopicPager}))
        preacherAcquaintanceLevel = 2;
    Told(460, 465, 3, preacherTopicDownThere, {&preacherTopicQuil});
    Told(470, 472, 3, preacherTopicQuil, {&preacherTopicMakers});
    Told(480, 481, 3, preacherTopicMakers);
    Told(490, 493, 3, preacherTopicCovert, {&preacherTopicNexus, &preacherTopicCapsule});
    Told(600, 602, 3, preacherTopicNexus);
    Told(610, 613, 3, preacherTopicCapsule);
    Told(620, 622, 3, preacherTopicPager, {&preacherTopicPagerCard});
    Told(630, 631, 3, preacherTopicPagerCard, {&preacherTopicRadio});
    Told(640, 641, 3, preacherTopicRadio);
    Told(835, 836, 3, preacherTopicInnerCircle);
    Told(850, 852, 3, preacherTopicRumours);
    Told(860, 862, 3, preacherTopicWebber);
    Told(880, 881, 3, preacherTopicRebellion);
}

// The scripted scenes: the cover for the mass, the plans in the photograph chamber with the
// escape, and the return after the raid.
void ScriptedTalks() {
    Topic(8200, 8205);
    // The cover scene sends him to churchAltar with preacherPhase 2.
    if (EndTalkAt(3)) {
        preacherState = 1;
        preacherNextMoveTime = -1;
        preacherDestination = churchAltar;
        preacherPhase = 2;
    }

    Topic(8400, 8401);
    // After the remark at the secret door, the talk goes to step 5, the plans menu.
    GotoTopicStep(5);
    Told(670, 673, 5, preacherTopicArk);
    Told(680, 682, 5, preacherTopicFractionPlans, {&preacherTopicBioContainer});
    Told(690, 694, 5, preacherTopicBioContainer, {&preacherTopicBook});
    Told(840, 842, 5, preacherTopicBook);
    Told(800, 803, 5, preacherTopicColony);
    BeginSection(820);
    for (int32_t step = 821; step <= 831; step++)
        if (Say(step).line == 1 && step == 827)
            PlaySoundEffect(static_cast<ResourceNumber>(ripperEntranceSound), 0, -1, 0, 0);
    // The escape ends with step -1, so later talks show nothing. The block also sets preacherPhase
    // to 7 and changes the frames shown for the photograph wall and its underlay.
    if (EndTalkAt(-1)) {
        preacherPhase = 7;
        photoWallFrame = 3;
        photoUnderlayFrame = 2;
    }

    Topic(8210, 8212);
    // The return scene goes to step 4, the return menu.
    GotoTopicStep(4);
    // 2017: a silent line of his, so that the hero's last reply shows before the menu.
    Told(2010, 2017, 4, preacherTopicGasAttack);
    Told(2020, 2024, 4, preacherTopicFractionLost, {&preacherTopicControllersRoom});
    Told(2030, 2034, 4, preacherTopicControllersRoom);
    Topic(8220, 8222);
    // The closing talk also ends at step -1. It changes the music, sends JESSICA to cavernHub at
    // once and sets sequenceActive to 0.
    if (EndTalkAt(-1)) {
        SetMusicTheme(3991);
        jessicaState = 1;
        jessicaDestination = cavernHub;
        jessicaNextMoveTime = 0;
        sequenceActive = 0;
    }
}

}  // namespace

// The altar remark loop runs before Dispatch. While dialoguePosition holds one of 8150 to 8153,
// that remark is spoken, and Altar only moves on once the position is back at 0. The order after
// that matches MikeConversation: menu, brush-off, item answers, then the three topic groups.
void PreacherConversation() {
    for (const AltarRemark& r : altarRemarks)
        if (dialoguePosition == r.position) r.speaker(r.text);
    Dispatch();
    RunBrushOff(&preacherTopicStep, DialogLineColonyCharacter10,
                FindTreeLine(preacherLines, 7001).line);
    ShowItemAnswers(preacherItems, preacherItemLines, DialogLineColonyCharacter10, noncommittal);
    ColonyTalks();
    RoomTopics();
    ScriptedTalks();
}

// Bundles his lines, choices, item answers and single texts. The third slot is left empty even
// though jessicaLines exists.
TreeTexts PreacherTexts() {
    return {preacherLines, preacherChoices, {}, preacherItemLines, preacherSingles};
}
