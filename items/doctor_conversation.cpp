// JEFFREY MORGAN's conversation: the wake-up after the beating, the invitation to the
// gambling room, the main menu, the menu after the return from the city, the PREACHER's
// message and the wake-up in the PREACHER's room.
#include <initializer_list>
#include <utility>

#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"

namespace {

// The scene code of the gambling room. The doctor is sent here after topics 22 and 24, step 2
// starts topic 30 only here, and it is one of the scenes where MainMenu is offered.
constexpr int32_t gamblingRoom = 322;
// DialogDeadline waits are counted in 65536ths of a second, so 7 × 65536 = 458752. The doctor's
// first timed line waits this long, and AfterTheWakeUp reuses it.
constexpr int32_t bumpWait = 458752;    // 7 s
constexpr int32_t thanksWait = 196608;  // 3 s
constexpr int32_t nodWait = 65536;      // 1 s

// Choice texts keyed by the ids that Offer passes in. 200 and 2000 carry the same farewell text,
// but 200 belongs to the main menu (step 3) and 2000 to the menu after the return (step 4).
constexpr TreeChoice doctorChoices[] = {
    {22, "Hello, doctor. Have you got a minute?"},
    {24, "Doctor, wait a moment."},
    {210, "You mentioned a better way to survive..."},
    {220, "Where can one talk freely?"},
    {230, "Tell me about Jessica."},
    {9020, "Could you persuade Jessica to talk to me?"},
    {240, "Who is the Preacher?"},
    {250, "What is the situation in this place?"},
    {260, "The Controllers you mentioned: are they Greys too?"},
    {270, "What about the Greys' technology?"},
    {280, "Who was Pager?"},
    {290, "What secrets are there here?"},
    {410, "Did a psychic woman live in the colony?"},
    {420, "Who are the men in black?"},
    {440, "Tell me about the secret society."},
    {450, "What do you know of the alien implants?"},
    {460, "Tell me more about Webber."},
    {470, "Who is the Nexus?"},
    {480, "Could the Greys be friendly?"},
    {490, "What is the Quil?"},
    {600, "Tell me about the Inner Circle."},
    {610, "The rebellion on the Moonbase..."},
    {200, "Thanks for your time, doctor."},
    {2010, "What happened while I was away?"},
    {2020, "Do you know how to activate the bridge?"},
    {2000, "Thanks for your time, doctor."},
};

// The brush-off line that RunBrushOff speaks for the doctor.
constexpr const char* noChat = "Not now, my friend. This is not the time for a chat.";

// Lines are grouped by topic and alternate between the doctor and the player, doctor first. Topic
// 610 has four lines and so ends on the player's "Who?", which makes RunTopic add a silent doctor
// line after it. Topic 10 has nine lines and ends on the doctor's.
constexpr TopicText doctorTopics[] = {
    {10, "Easy. Don't get up yet."},
    {10, "What happened?"},
    {10, "The Ripper happened. You were lucky."},
    {10, "Lucky?"},
    {10, "Nothing's broken. I checked."},
    {10, "Who are you?"},
    {10, "A doctor. I worked in a London hospital, once."},
    {10, "Thank you, doctor."},
    {10, "Rest. We'll talk another time."},
    {22, "Not here. Find me in the gambling room."},
    {24, "Not here. The gambling room, in a minute."},
    {30, "Sit down. I'm Jeffrey Morgan."},
    {30, "Walker."},
    {30, "Here we can talk. There's a better way to survive than Marshall's."},
    {30, "Tell me."},
    {30, "Ask, and I'll answer what I can."},
    {200, "My pleasure. I have patients to see."},
    {205, "Good day."},
    {210, "Keep your head down and your friends close."},
    {210, "Which friends?"},
    {210, "The right ones. And find where one can talk freely."},
    {220, "Here, the tarot room, a few corners. The Greys can't hear there."},
    {220, "Why not?"},
    {220, "Nobody knows. We just use them."},
    {220, "Who is we?"},
    {220, "Jessica, the Preacher, me."},
    {220, "The Preacher?"},
    {220, "Ask me about him."},
    {230, "Jessica is braver than all of us."},
    {230, "She doesn't trust me."},
    {230, "She trusts nobody at first."},
    {230, "How do I win her over?"},
    {230, "Be honest with her."},
    {9020, "I'll talk to her."},
    {9020, "Thank you."},
    {9020, "Give me a little time."},
    {240, "The Preacher keeps us together."},
    {240, "With sermons?"},
    {240, "With hope. And secrets."},
    {240, "What secrets?"},
    {240, "Those he'll tell you himself."},
    {250, "We live at the Controllers' whim."},
    {250, "The Controllers?"},
    {250, "That's what we call the ones above Marshall."},
    {260, "Greys, or their servants. Nobody has seen them."},
    {270, "Their technology is beyond us. But it can be used."},
    {280, "Pager fought them. They broke him."},
    {280, "And his card?"},
    {280, "Find the other half."},
    {290, "Every man here has one."},
    {290, "And you?"},
    {290, "More than one."},
    {290, "Tell me one."},
    {290, "I've seen what the Greys do to people. I patch them up."},
    {290, "And then?"},
    {290, "Then they take them again."},
    {410, "There was one. She's hidden now."},
    {420, "The Greys' servants. Humans who sold themselves."},
    {440, "A society within the colony. I'm part of it."},
    {440, "What do you do?"},
    {440, "We wait for the right moment."},
    {450, "I've taken implants out of people. Some lived."},
    {450, "And Webber?"},
    {450, "He studied them with me."},
    {460, "Webber knows their machines better than anyone."},
    {470, "The Nexus is our contact with the friendly Greys."},
    {470, "Who is he?"},
    {470, "That I can't say."},
    {480, "Some of them. Not all Greys are alike."},
    {490, "The one the prophecy speaks of."},
    {490, "And the prophecy?"},
    {490, "That the Quil will set us free."},
    {600, "The Preacher's council. Jessica and I sit in it."},
    {600, "Who else?"},
    {600, "Ask the Preacher."},
    {610, "I was on the Moonbase when it rose."},
    {610, "What went wrong?"},
    {610, "Someone betrayed us."},
    {610, "Who?"},
    {1010, "There you are. I have a message from the Preacher."},
    {1010, "What does he want?"},
    {1010, "He wants to see you. In his room."},
    {1010, "Now?"},
    {1010, "Now. He's waiting."},
    {2000, "My pleasure. Take care out there."},
    {2010, "The Reptoids raided the colony. Marshall is furious."},
    {2010, "Was anyone hurt?"},
    {2010, "A few. I patched them up."},
    {2020, "The bridge? Webber worked on it."},
    {2020, "Can it be done?"},
    {2020, "It needs power."},
    {2020, "Where from?"},
    {2020, "The cave's generator."},
};

// The wake-up in the PREACHER's room: JESSICA, the PREACHER and the doctor.
struct WakeUpLine {
    // Each line names its own speaker function because three characters take turns in the wake-up.
    int32_t (*speaker)(const char*);
    const char* line;
    const char* reply;
};
// This section is reached through dialoguePosition 8070, set by step 8063. A nullptr reply means
// the line has none, so the last line ends the exchange without a player line.
constexpr WakeUpLine wakeUpLines[] = {
    {DialogLineColonyCharacter03, "You're awake! They tried to suffocate you.", "Who did?"},
    {DialogLineColonyCharacter03, "Marshall's men. We got you out.", "Thank you."},
    {DialogLineColonyCharacter10, "You are safe here, my son.", "Who are you?"},
    {DialogLineColonyCharacter10, "The Preacher. You've heard of me.", "I have."},
    {DialogLineColonyCharacter03, "He knows who you are. So do I, now.", "The Quil?"},
    {DialogLineColonyCharacter10, "The Quil. We have waited for you.", "What now?"},
    {DialogLineColonyCharacter04, "Now you rest a while. Then we go on.", nullptr},
};

// Timed lines, not topics. PositionLines speaks entry 0 at position 8160, entry 1 at 8161 and
// entry 2 at 8162.
constexpr const char* timedLines[] = {
    "He'll be fine. Only a bump on the head from the fall.",
    "Thank you, doctor. I'll call you if anything comes up.",
    "Right.",
};

// A show-item answer of a single doctor line, with no player reply.
struct ItemAnswer {
    int32_t item;
    const char* answer;
};
// Several items share these answer texts.
constexpr const char* implantAnswer = "An implant of some sort.";
constexpr const char* readerWithCard = "There's a card in it.";
// Each entry becomes its own question, answer and end-show in ShowItemAnswers. Items not listed
// here, other than the secret sign, get noValue.
constexpr ItemAnswer itemAnswers[] = {
    {itemBiocontainer1, "It looks like an animal's kidney."},
    {itemBiocontainer8, "It looks like an animal's kidney."},
    {itemCrystalCone, "A puzzling little thing."},
    {itemTiles150, "Toys of a baby alien?"},
    {itemObject, "Good heavens!"},
    {itemMemorizer, "A useful gadget."},
    {itemPager, "Pagers. They never let me rest back home."},
    {itemFreezer, "Watch where you point that."},
    {itemImplantGun, "I wish I'd had one for patients who feared syringes."},
    {itemImplant138, implantAnswer},
    {itemImplant142, implantAnswer},
    {itemTrackingImplant, implantAnswer},
    {itemPsiComm, "No idea. A psychic telephone?"},
    {itemDataReader137, "Something goes into that slot."},
    {itemDataReader169, readerWithCard},
    {itemDataReader170, readerWithCard},
    {itemDataReader171, readerWithCard},
    {itemHalfACard, "It looks broken."},
    {itemOtherHalf, "It looks useless."},
    {itemPagersCard, "I hope it was worth mending."},
    {itemPersonalCard, "Odd that Marshall gave no speech about it."},
    {itemGamblersCard, "Whoever lost it has a replacement by now."},
    {itemMarshallsCard, "I can't help you with that one."},
    {itemPreachersCard, "I hope you can use it. I haven't a clue."},
    {itemTarotCard145, "A funny little thing."},
    {itemTarotCard146, "A cartoon-like little thing."},
    {itemTarotCard147, "A wacky little thing."},
};
// The secret sign gets a two-line exchange instead of one answer. The second entry has no reply,
// so ReplyTo gives nothing for it.
constexpr TreeLine signLines[] = {
    {1, "Where did you get that?", "From the Greys."},
    {2, "Then keep it well hidden.", nullptr},
};
// The general answer, given for any other held item after all the specific ones.
constexpr const char* noValue = "It doesn't look like something of real value.";

// An id missing from doctorChoices is added with the "" text that FindTreeChoice returns.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(doctorChoices, id));
}

// A late choice: unlocked from its source first, then offered while its flag is 1.
void OfferUnlocked(int32_t id, int32_t& flag, bool source) {
    // RaiseToOffered only lifts a flag that is below 1, so a topic already told (flag 2 after
    // Told) is not offered again. For example, flag 0 with an active source becomes 1 and is
    // offered; after Told it is 2 and drops out.
    if (source) RaiseToOffered(flag);
    if (flag == 1) Offer(id);
}

// Scenes where step 3 shows the full menu: 322 or 324 to 328. Elsewhere, until ripperWarning is
// set, only choice 24 is offered.
bool MenuScene() {
    return currentScene == gamblingRoom || (currentScene >= 324 && currentScene <= 328);
}

// StepDispatch sets these positions and then waits for dialoguePosition to return to 0 before it
// sets the next one.
void PositionLines() {
    if (dialoguePosition == 8160 || dialoguePosition == 8162)
        SpeakAsColonyCharacter04(timedLines[dialoguePosition == 8160 ? 0 : 2]);
    if (dialoguePosition == 8161) SpeakAsColonyCharacter10(timedLines[1]);
}

void MainMenu() {
    // A first visit with jessicaTrust at 0 moves it to 1. Choice 9020 needs jessicaTrust below 0,
    // so it depends on a negative value set outside this tree.
    conversationMenuUp = 1;
    if (jessicaTrust == 0) jessicaTrust = 1;
    if (doctorTopicSurvival == 1) Offer(210);
    if (doctorTopicTalkFreely == 1) Offer(220);
    if (doctorTopicJessica == 1) Offer(230);
    if (jessicaTrust < 0 && IsTopicActive(doctorTopicJessica)) Offer(9020);
    if (doctorTopicPreacher == 1) Offer(240);
    if (doctorTopicSituation == 1) Offer(250);
    if (doctorTopicControllers == 1) Offer(260);
    // IsTopicActive returns an int; the lambda turns it into the bool that OfferUnlocked takes.
    auto active = [](int32_t word) { return IsTopicActive(word) != 0; };
    // The late topics are unlocked by topics of other characters' trees, and offered once their
    // own flag is 1.
    OfferUnlocked(270, doctorTopicGreysTech, active(sebastianTopicGreysTech));
    OfferUnlocked(280, doctorTopicPager, active(gamblerTopicPagerCard));
    OfferUnlocked(290, doctorTopicSecrets, active(sebastianTopicWhoAreThey));
    OfferUnlocked(410, doctorTopicPsychicWoman, active(sebastianTopicPsychicWoman));
    OfferUnlocked(420, doctorTopicMenInBlack,
                  active(jessicaTopicBlackUniforms) || active(jessicaTopicBlackUniforms2));
    OfferUnlocked(440, doctorTopicSecretSociety, active(preacherTopicCovert));
    OfferUnlocked(450, doctorTopicImplants,
                  active(jessicaTopicImplantUse) || active(jessicaTopicImplants));
    OfferUnlocked(460, doctorTopicWebber, active(jessicaTopicWebber));
    OfferUnlocked(470, doctorTopicNexus, active(preacherTopicNexus));
    OfferUnlocked(480, doctorTopicGreysFriendly, active(preacherTopicGreysHelp));
    OfferUnlocked(490, doctorTopicQuil, active(preacherTopicQuil));
    OfferUnlocked(600, doctorTopicInnerCircle,
                  active(ritaTopicChamberOwner) || active(hackerTopicNexus));
    OfferUnlocked(610, doctorTopicRebellion, active(jakeTopicBiocontainers));
    // "Show object..." and the farewell always come last, whatever else is offered.
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(200);
}

void StepDispatch() {
    // Steps 2, 3 and 4 are the values the sections in Topics pass to GotoTopicStep. Steps 8060 to
    // 8063 form a timed chain in which each step waits for dialoguePosition to be 0 before setting
    // the next position and deadline: 7 s, then 3 s, then 1 s, then the wake-up section at 8070.
    switch (doctorTopicStep) {
        case 8060:
            doctorTopicStep = 8061;
            dialoguePosition = 8160;
            nextDialogueTime = DialogDeadline(bumpWait);
            break;
        case 8061:
            if (dialoguePosition != 0) break;
            doctorTopicStep = 8062;
            dialoguePosition = 8161;
            nextDialogueTime = DialogDeadline(thanksWait);
            break;
        case 8062:
            if (dialoguePosition != 0) break;
            doctorTopicStep = 8063;
            dialoguePosition = 8162;
            nextDialogueTime = DialogDeadline(nodWait);
            break;
        case 8063:
            if (dialoguePosition == 0) dialoguePosition = 8070;
            break;
        case 2:
            // Away from the gambling room only "Hello, doctor" is offered. Once there and idle,
            // step -1 stops further offers here and position 30 starts the "Sit down" section
            // directly.
            if (currentScene != gamblingRoom) {
                Offer(22);
            } else if (dialoguePosition == 0) {
                doctorTopicStep = -1;
                dialoguePosition = 30;
            }
            break;
        case 3:
            if (!MenuScene() && ripperWarning == 0)
                Offer(24);
            else
                MainMenu();
            break;
        case 4:
            // This is the menu after the return. 2010 and 2020 stay offered only while their flags
            // are 1; Topics raises each flag to 2 once its section ends at step 4.
            conversationMenuUp = 1;
            if (doctorTopicWhileGone == 1) Offer(2010);
            if (doctorTopicBridge == 1) Offer(2020);
            AddDialogChoice(showObjectChoice, showObjectText);
            Offer(2000);
            break;
        default:
            break;
    }
}

// This local overload takes no arguments and writes the sequence out itself, instead of using the
// table-driven ShowItemAnswers from the header. The specific items come first, so AskAboutHeldItem
// only catches items that none of them matched.
void ShowItemAnswers() {
    for (const ItemAnswer& a : itemAnswers) {
        AskAboutItem(a.item);
        DialogLineColonyCharacter04(a.answer);
        GotoTopicStepEndShow();
    }
    AskAboutItem(itemSecretSign);
    for (const TreeLine& l : signLines) {
        DialogLineColonyCharacter04(l.line);
        ReplyTo(l);
    }
    GotoTopicStepEndShow();
    AskAboutHeldItem();
    DialogLineColonyCharacter04(noValue);
    GotoTopicStepEndShow();
}

// Runs a topic section from doctorTopics with the doctor's speaker function.
void Speak(int32_t topic) {
    RunTopic(doctorTopics, topic, DialogLineColonyCharacter04);
}

// WaitForSpokenText is called only when GotoTopicStep acts, that is, when the section has just
// ended.
void EndTalk(int32_t step) {
    if (GotoTopicStep(step)) WaitForSpokenText();
}

// When the section ends at step 3, the flag goes from 1 to 2, so the `== 1` checks in MainMenu
// stop offering it, and each listed topic is raised to 1. For example, Told(210, ...) makes
// doctorTopicTalkFreely and doctorTopicSituation appear in the next menu.
void Told(int32_t topic, int32_t& flag, std::initializer_list<int32_t*> unlocks = {}) {
    Speak(topic);
    if (!GotoTopicStep(3)) return;
    flag++;
    for (int32_t* u : unlocks) RaiseToOffered(*u);
}

// Places the character through the hook. The default hooks place nobody.
void Put(TreeCharacter character, int32_t scene, int32_t held) {
    conversationTreeHooks.putCharacterInScene(character, scene, held);
}

void WithdrawUnlessAsked(int32_t& flag) {
    // 101 is above 99, the mark that OfferAgainIfWithdrawn looks for. It is also not 1, so a check
    // for `== 1` treats the topic as not offered.
    if (!IsTopicActive(flag)) flag = 101;
}

void OfferAgainIfWithdrawn(int32_t& flag) {
    // Any withdrawn flag (above 99) goes back to 1, offered again.
    if (flag > 99) flag = 1;
}

// The end of the wake-up in the PREACHER's room: everyone to their places for the night.
void AfterTheWakeUp() {
    sequenceActive = 0;
    WaitForSpokenText();
    // The 7 s deadline is set again after the wake-up text has been waited for.
    nextDialogueTime = DialogDeadline(bumpWait);
    jessicaState = 1;
    jessicaDestination = 313;
    // Jessica moves 3 s from now and the doctor at once; each heads to its own destination scene.
    jessicaNextMoveTime = gameSeconds + 3;
    doctorState = 1;
    doctorDestination = 301;
    doctorNextMoveTime = 0;
    preacherState = 1;
    preacherNextMoveTime = -1;
    preacherDestination = 311;
    preacherPhase = 2;
    // With ripperWarning set, step 3 shows the main menu in any scene, not only in MenuScene's.
    ripperWarning = 1;
    // A held value of 1 puts the character in with state -1, as the hook documents.
    Put(treeJake, 315, 1);
    jakePhase = 7;
    Put(treeWebber, 323, 0);
    Put(treeHacker, 301, 0);
    hackerPhase = 4;
    Put(treeRosa, 313, 0);
    Put(treeMarshall, 318, 1);
    Put(treeMike, 317, 0);
    Put(treeSlash, 317, 1);
    Put(treeGambler, 322, 1);
    jessicaTrust = 3;
    // If jessicaTopicLongStory is already active, Jessica's topics are left as they are. Otherwise
    // it is offered, four topics are withdrawn unless already asked, and three withdrawn ones are
    // offered again.
    if (IsTopicActive(jessicaTopicLongStory)) return;
    jessicaTopicLongStory = 1;
    for (int32_t* f : {&jessicaTopicShortStory, &jessicaTopicImplantUse, &jessicaTopicExperiments,
                       &jessicaTopicBlackUniforms})
        WithdrawUnlessAsked(*f);
    for (int32_t* f :
         {&jessicaTopicImplants, &jessicaTopicExperiments2, &jessicaTopicBlackUniforms2})
        OfferAgainIfWithdrawn(*f);
}

void Topics() {
    // The sections run in order every frame, and each acts only when its dialogue position is
    // reached. Topic 10, the wake-up after the beating, ends at step 2 and marks the first
    // acquaintance.
    Speak(10);
    if (GotoTopicStep(2)) {
        WaitForSpokenText();
        doctorAcquaintanceLevel = 1;
    }

    Speak(22);
    if (GotoTopicStep(2)) {
        WaitForSpokenText();
        doctorDestination = gamblingRoom;
        // random(3) gives 0 to 2, so the doctor leaves for the gambling room 8 to 10 s later.
        // Topic 24 sends him after 1 s.
        doctorNextMoveTime = gameSeconds + 8 + conversationTreeHooks.random(3);
    }

    Speak(24);
    if (GotoTopicStep(3)) {
        WaitForSpokenText();
        doctorDestination = gamblingRoom;
        doctorNextMoveTime = gameSeconds + 1;
    }

    Speak(30);
    if (GotoTopicStep(3)) {
        doctorAcquaintanceLevel = 2;
        // A negative jessicaTrust leaves jessicaPhase unchanged.
        if (jessicaTrust >= 0) jessicaPhase = 5;
    }

    BeginSection(200);
    // After the first farewell, choosing 200 again jumps to topic 205's "Good day" instead of
    // repeating it. doctorFarewellSaid is set to 2 only by the first farewell.
    if (dialoguePosition == 200 && doctorFarewellSaid != 0) dialoguePosition = 205;
    Speak(200);
    if (GotoTopicStep(3)) {
        WaitForSpokenText();
        doctorFarewellSaid = 2;
        doctorNextMoveTime = 0;
        doctorDestination = 301;
    }
    Speak(205);
    EndTalk(3);

    Told(210, doctorTopicSurvival, {&doctorTopicTalkFreely, &doctorTopicSituation});
    Told(220, doctorTopicTalkFreely, {&doctorTopicJessica, &doctorTopicPreacher});
    Told(230, doctorTopicJessica);
    // Topic 9020 does not go through Told, so no flag is raised. Its end sends the doctor toward
    // 315 with doctorPhase 3.
    Speak(9020);
    if (GotoTopicStep(3)) {
        WaitForSpokenText();
        doctorNextMoveTime = -1;
        doctorDestination = 315;
        doctorPhase = 3;
    }
    Told(240, doctorTopicPreacher);
    Told(250, doctorTopicSituation, {&doctorTopicControllers});
    Told(260, doctorTopicControllers);
    Told(270, doctorTopicGreysTech);
    Told(280, doctorTopicPager);
    Told(290, doctorTopicSecrets);
    Told(410, doctorTopicPsychicWoman);
    Told(420, doctorTopicMenInBlack);
    Told(440, doctorTopicSecretSociety);
    Told(450, doctorTopicImplants, {&doctorTopicWebber});
    Told(460, doctorTopicWebber);
    Told(470, doctorTopicNexus);
    Told(480, doctorTopicGreysFriendly);
    Told(490, doctorTopicQuil);
    Told(600, doctorTopicInnerCircle);
    Told(610, doctorTopicRebellion);

    // The Preacher's message: at its end the Preacher is put in scene 312, held.
    Speak(1010);
    if (GotoTopicStep(3)) {
        WaitForSpokenText();
        doctorNextMoveTime = 0;
        Put(treePreacher, 312, 1);
    }

    Speak(2000);
    // Both the farewell after the return and the topics 2010 and 2020 end at step 4, so the player
    // stays on the menu after the return.
    EndTalk(4);
    Speak(2010);
    if (GotoTopicStep(4)) doctorTopicWhileGone++;
    Speak(2020);
    if (GotoTopicStep(4)) doctorTopicBridge++;

    // The wake-up in the Preacher's room. Each line is spoken by its own speaker, followed by the
    // player's reply when there is one. Step 3 then closes the sequence through AfterTheWakeUp.
    BeginSection(8070);
    for (const WakeUpLine& l : wakeUpLines) {
        l.speaker(l.line);
        if (l.reply != nullptr) PlayerDialogLine(l.reply);
    }
    if (GotoTopicStep(3)) AfterTheWakeUp();
}

}  // namespace

// Runs once per frame while the doctor's tree is active. The timed lines and the step dispatch run
// before the brush-off, the item answers and the topic sections, so the positions they set are
// seen in the same frame.
void DoctorConversation() {
    PositionLines();
    StepDispatch();
    SetLineCycle(195, 197);
    RunBrushOff(&doctorTopicStep, DialogLineColonyCharacter04, noChat);
    ShowItemAnswers();
    Topics();
}
