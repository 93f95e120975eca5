// SEBASTIAN's conversation: the first meeting, the apology road with its toilet chores, the
// arrangement to meet in the toilet (scene 323) and the questions he answers there.
#include <initializer_list>
#include <utility>

#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/toilet_words.h"

namespace {

constexpr int32_t toiletScene = 323;

// Player lines keyed by choice id. Offer looks each one up through FindTreeChoice. The ids match
// the topic keys in sebastianTopics, and FirstMeetingAndApologies and ToiletTopics compare them
// with dialoguePosition. Ids 26 and 50 carry the same text but lead to different answers.
constexpr TreeChoice sebastianChoices[] = {
    {10, "I don't talk to toilet cleaners."},
    {20, "Thanks, but I know all I need to know."},
    {60, "Do I really look that bad?"},
    {70, "Can you help me?"},
    {12, "Look, I'm sorry I reacted like that."},
    {1012, "I'm really sorry. Really."},
    {14, "I quarrelled with the Ripper and Marshall. Sorry."},
    {18, "Please, can we talk?"},
    {26, "I'd like to talk to you."},
    {50, "I'd like to talk to you."},
    {35, "I need some answers."},
    {200, "What is happening here?"},
    {210, "Tell me about Marshall."},
    {220, "What are Marshall's rules?"},
    {240, "What about the Greys?"},
    {250, "What experiments do the Greys perform on humans?"},
    {260, "Tell me more about that incident."},
    {270, "Did you see what happened?"},
    {400, "How many prisoners are there?"},
    {410, "Tell me about the people here."},
    {420, "Are there humans outside this colony?"},
    {600, "Where are we?"},
    {610, "Who has access to the Greys' technology?"},
    {620, "Where is this place?"},
    {650, "What do you know about the aliens?"},
    {1450, "Who are the people you fear?"},
    {1600, "Who was Pager?"},
    {1610, "Tell me about the woman with psychic powers."},
    {1620, "Have you heard of the Nexus?"},
    {1630, "What is the technovirus?"},
    {1640, "What is the Holy Mountain?"},
    {1650, "Who owns the sleeping chamber next to mine?"},
    {1660, "What do you know about bio-containers?"},
    {1670, "Tell me about the implants."},
    {1680, "Which places in the base are safe?"},
    {80, "See you later, Sebastian."},
};

// Rows that share an id form one topic and are kept in the order shown. Every choice id in
// sebastianChoices has at least one row here, so each Speak call made with a choice id finds
// lines.
constexpr TopicText sebastianTopics[] = {
    {10, "Ha. Then I will not talk to you either."},
    {12, "Sorry is cheap. The toilets are dirty. Clean them, then we talk."},
    {1012, "The toilets are still waiting for you, my friend."},
    {14, "A quarrel with those two? Then you are braver than you look."},
    {14, "Braver, or more stupid."},
    {14, "Both, maybe. All right. One more round in the toilets and we are friends."},
    {18, "Finish the cleaning first. Then we talk."},
    {20, "Everything? Then you know where the toilets are."},
    {20, "The toilets?"},
    {20, "Marshall gave you the chore. I am Sebastian. I give you the bucket."},
    {20, "Lucky me."},
    {20, "Come back when you want to talk like a human."},
    {26, "Talk? First you clean."},
    {26, "Fine. I'll clean."},
    {26, "Good. The bucket is in the corner."},
    {35, "Not here. Too many ears. Meet me in the toilets."},
    {50, "All right. I forgive you."},
    {50, "Thank you."},
    {50, "Here nobody can afford enemies."},
    {50, "I'll remember that."},
    {50, "Good. Now ask."},
    {60, "Bad? You look like a man who woke up on the wrong planet."},
    {60, "That's exactly what happened."},
    {60, "Then welcome. I am Sebastian Mezenga, from Bahia."},
    {60, "Nice to meet you, Sebastian."},
    {70, "Help? Maybe. I am Sebastian Mezenga."},
    {70, "Walker."},
    {70, "Walker, here you need friends. I can be one."},
    {70, "I could use one."},
    {70, "But not here. The walls have ears."},
    {80, "Take care, my friend."},
    {200, "A prison, that is what. We work, we pray, we wait."},
    {210, "Marshall runs the colony for the Greys."},
    {210, "Why him?"},
    {210, "He was the first. He knows how to please them."},
    {210, "And the others follow him?"},
    {210, "The Ripper follows him. The others are afraid."},
    {210, "Afraid of what?"},
    {210, "Of disappearing. People disappear here."},
    {210, "Where to?"},
    {210, "Ask the Greys. Nobody comes back to tell."},
    {210, "Can't anyone stop him?"},
    {210, "Nobody tried and lived."},
    {210, "I see."},
    {210, "Be careful with him, my friend."},
    {220, "Rule one: work when you are told."},
    {220, "And rule two?"},
    {220, "Go to the mass when the bell rings."},
    {220, "A mass?"},
    {220, "Marshall likes to preach obedience."},
    {220, "Anything else?"},
    {220, "No questions about the Greys."},
    {220, "Why not?"},
    {220, "Because the Greys listen."},
    {220, "Charming."},
    {220, "Break the rules and the Ripper visits you."},
    {240, "The Greys brought us here. They come at night and take people to their labs."},
    {250, "Experiments. On the body, on the mind. Some come back changed."},
    {260, "One man came back and did not know his own name."},
    {260, "What happened to him?"},
    {260, "He screamed for three days. Then they took him again."},
    {260, "And then?"},
    {260, "Nothing. He never came back."},
    {270, "I saw them carry him out of the lab."},
    {270, "Who carried him?"},
    {270, "Men in black. Humans, not Greys."},
    {270, "Humans working for them?"},
    {270, "There are people here who serve the Greys in secret. I fear them."},
    {400, "Maybe sixty. More come, some go."},
    {410, "All kinds. Soldiers, farmers, a doctor, a preacher."},
    {410, "A preacher?"},
    {410, "He says God brought us here. I do not believe him."},
    {410, "And the doctor?"},
    {410, "Jeffrey is a good man. Talk to him."},
    {420, "They say there are more colonies. In the city, maybe."},
    {600, "Under the ground, my friend. Deep under the ground."},
    {600, "On Earth?"},
    {600, "Nobody knows for sure. Some say Mars."},
    {610, "Marshall has some. The men in black have more."},
    {610, "What kind of technology?"},
    {610, "Cards that open doors. Devices that freeze a man."},
    {610, "Where do they get them?"},
    {610, "From the Greys, for their service."},
    {620, "Far from home. The air is made, the light is made."},
    {620, "And the way out?"},
    {620, "If there is one, the Greys keep it. Ask about their experiments and you learn more."},
    {650, "They are small and grey and they never speak. That is all anyone knows."},
    {1450, "I do not say their names aloud."},
    {1450, "Then whisper them."},
    {1450, "The Inner Circle. They meet in secret."},
    {1450, "What do they want?"},
    {1450, "Power. From the Greys."},
    {1450, "Who belongs to it?"},
    {1450, "If I knew, I would be dead."},
    {1600, "Pager was a fighter. He wanted to get us out."},
    {1600, "What happened to him?"},
    {1600, "They caught him. He is gone."},
    {1600, "Did he leave anything?"},
    {1600, "His card, broken in two. And a friend, a clever one with machines."},
    {1600, "Where do I find him?"},
    {1600, "He hides. Maybe he finds you. And ask about the woman who sees things."},
    {1610, "A woman who hears thoughts. The Greys want her badly."},
    {1610, "Where is she?"},
    {1610, "Hidden. Her friends protect her."},
    {1610, "Which friends?"},
    {1610, "The Preacher's people, some say."},
    {1620, "The Nexus? A name in whispers. A man who knows the Greys' secrets."},
    {1620, "Is he here?"},
    {1620, "Maybe closer than you think."},
    {1630, "A sickness made by the Greys. It changes people from inside."},
    {1630, "Changes them how?"},
    {1630, "Into something that obeys."},
    {1630, "Is there a cure?"},
    {1630, "The doctor says the bio-containers may help."},
    {1630, "And the implants?"},
    {1630, "They carry it. Be careful what they put in your head."},
    {1640, "A place of the Greys. Rosa talks of it in her sleep."},
    {1640, "What does she say?"},
    {1640, "That it burns, and that it sings."},
    {1650, "A quiet one. He never sleeps there."},
    {1650, "Then where does he sleep?"},
    {1650, "Nobody knows."},
    {1660, "Containers for life. The Greys keep people in them."},
    {1660, "Alive?"},
    {1660, "Alive, but not awake."},
    {1670, "Small things, behind the ear. With one, they hear you think."},
    {1680, "Here, in the toilets. The Greys do not come here."},
    {1680, "And elsewhere?"},
    {1680, "The gambling room is safe too, if you keep your voice down."},
    {1680, "Good to know."},
};

// The show-item answers, by item.
struct ItemTopic {
    // Inventory item id passed to AskAboutItem.
    int32_t item;
    // Key into sebastianItemTopics. Several items may not share one key here, because
    // ShowItemAnswers walks the whole answer table once per entry of itemTopics.
    int32_t topic;  // in sebastianItemTopics
};
// Answers grouped by key. ShowItemAnswers gives the first row of a group to SEBASTIAN and then
// alternates with the player. For key 2: "The gambler's card!..." is SEBASTIAN's, "He dropped it."
// is the player's, and "Then give it back..." is SEBASTIAN's again.
constexpr TopicText sebastianItemTopics[] = {
    {1, "That is your access card. Keep it."},
    {2, "The gambler's card! Where did you get it?"},
    {2, "He dropped it."},
    {2, "Then give it back before he misses it."},
    {3, "A depressing sight."},
    {4, "An even more depressing sight."},
    {5, "The most depressing sight of all."},
    {6, "It could come in handy."},
    {7, "Ugh. Put that away."},
    {7, "It's only a robot hand."},
    {7, "Marshall hates such things. Hide it."},
    {8, "Time does not exist here, my friend."},
    {9, "There is no escaping merchandising, not even here."},
    {10, "Valuable. Trade it."},
    {11, "A dollar. Down here it buys nothing."},
    {12, "Where did you get this sign?"},
    {12, "Friends gave it to me."},
    {12, "Friends with grey skin?"},
    {12, "Maybe."},
    {12, "Then you are in more danger than I thought."},
    {12, "Why?"},
    {12, "Marshall kills for less."},
    {12, "I'll keep it hidden."},
    {12, "Do that."},
    {13, "Half of Pager's card."},
    {13, "Who was Pager?"},
    {13, "A friend. A fighter."},
    {13, "Where is the other half?"},
    {13, "Ask me about Pager."},
};
// One entry per answered item, each with its own key from 1 to 13. The three tarot cards get keys
// 3, 4 and 5, which builds the growing "depressing sight" lines.
constexpr ItemTopic itemTopics[] = {
    {itemPersonalCard, 1}, {itemGamblersCard, 2}, {itemTarotCard147, 3},  {itemTarotCard145, 4},
    {itemTarotCard146, 5}, {itemScrewdriver, 6},  {itemRobotHand, 7},     {itemRolex, 8},
    {itemCSMModel, 9},     {itemGoldenRing, 10},  {itemSilverDollar, 11}, {itemSecretSign, 12},
    {itemHalfACard, 13},
};
// SEBASTIAN's reply after AskAboutHeldItem, the fallback that follows the per-item loop in
// ShowItemAnswers.
constexpr const char* keepItHidden = "Keep your things out of sight, my friend.";

// Line handed to RunBrushOff together with sebastianTopicStep.
constexpr const char* notNow = "Not now, my friend. Later, later.";
// PositionLines speaks this when dialoguePosition is 100. Menu sets that position at step 0 when
// the position is still 0.
constexpr const char* greeting = "Hey, new one! You look like you need cheering up.";
// Indexed by dialoguePosition - 195, so positions 195, 196 and 197 pick entries 0, 1 and 2. This
// is the same range that SebastianConversation passes to SetLineCycle.
constexpr const char* brushOffs[] = {
    "Leave me alone.",
    "My life is complicated enough.",
    "Don't push it.",
};

// Adds a menu choice under the given id, with the player text found for that id in
// sebastianChoices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(sebastianChoices, id));
}

// Plays every row of the topic from sebastianTopics, with SEBASTIAN's speaker function.
void Speak(int32_t topic) {
    RunTopic(sebastianTopics, topic, DialogLineColonyCharacter02);
}

// Schedules the mass only when none has been counted and none is pending. With gameSeconds 500 and
// delay 60, massTime becomes 560. A later call while massTime is 560 leaves it alone, so several
// topics calling this never push the mass back.
void MassSoon(int32_t delay) {
    if (massCount == 0 && massTime == 0) massTime = gameSeconds + delay;
}

// A brush-off after which the talk ends.
void BrushOffAndEnd() {
    // The cycled line comes from the 195–197 range set in SebastianConversation.
    NextCycledLine();
    dialogWaiting = 1;
}

// SebastianConversation calls this first. It speaks the greeting at position 100, or the brush-off
// line whose index is the position minus 195.
void PositionLines() {
    if (dialoguePosition == 100) SpeakAsColonyCharacter02(greeting);
    if (dialoguePosition >= 195 && dialoguePosition <= 197)
        SpeakAsColonyCharacter02(brushOffs[dialoguePosition - 195]);
}

// Raises topics whose unlocks depend on other conversations, then offers each question whose flag
// is exactly 1. Told adds one to a flag after its topic is told, so a told question at 2 drops out
// of this menu. For example, the Nexus question needs both RITA's and JESSICA's Nexus topics to be
// active.
void ToiletMenu() {
    if (IsTopicActive(ritaTopicNexus) && IsTopicActive(jessicaTopicNexus))
        RaiseToOffered(sebastianTopicNexus);
    if (doctorAcquaintanceLevel != 0) RaiseToOffered(sebastianTopicTechnovirus);
    if (IsTopicActive(rosaTopicExperiments)) RaiseToOffered(sebastianTopicHolyMountain);
    if (neighbourChamberKnown != 0) RaiseToOffered(sebastianTopicNeighbourChamber);
    if (IsTopicActive(jessicaTopicSafePlaces) || IsTopicActive(doctorTopicTalkFreely))
        RaiseToOffered(sebastianTopicSafePlaces);
    conversationMenuUp = 1;
    // Pairs of choice id and a pointer to the topic flag, so each pass reads the flag's current
    // value rather than a copy taken at start-up.
    const std::pair<int32_t, const int32_t*> plain[] = {
        {200, &sebastianTopicWhatsHappening}, {210, &sebastianTopicAboutMarshall},
        {220, &sebastianTopicMarshallRules},  {240, &sebastianTopicAboutGreys},
        {250, &sebastianTopicExperiments},    {260, &sebastianTopicExperimentsMore},
        {270, &sebastianTopicExperimentsSaw}, {400, &sebastianTopicHowManyOfUs},
        {410, &sebastianTopicAboutPeople},    {420, &sebastianTopicElseHumans},
        {600, &sebastianTopicWhereAreWe},     {610, &sebastianTopicGreysTech},
        {620, &sebastianTopicAboutLocation},  {650, &sebastianTopicAboutAliens},
    };
    for (const auto& [id, flag] : plain)
        if (*flag == 1) Offer(id);
    // The question about feared people needs PREACHER to be introduced as well as its flag, which
    // Told(270) raises.
    if (preacherIntroduced != 0 && sebastianTopicWhoAreThey == 1) Offer(1450);
    const std::pair<int32_t, const int32_t*> late[] = {
        {1600, &sebastianTopicPager},        {1610, &sebastianTopicPsychicWoman},
        {1620, &sebastianTopicNexus},        {1630, &sebastianTopicTechnovirus},
        {1640, &sebastianTopicHolyMountain}, {1650, &sebastianTopicNeighbourChamber},
    };
    for (const auto& [id, flag] : late)
        if (*flag == 1) Offer(id);
    // These two questions also need topics from the hacker's and JESSICA's conversations to be
    // active, so the flag alone is not enough to offer them.
    if (IsTopicActive(hackerTopicBiocontainers) && sebastianTopicBiocontainers == 1) Offer(1660);
    if ((IsTopicActive(jessicaTopicImplantUse) || IsTopicActive(jessicaTopicImplants)) &&
        sebastianTopicImplants == 1)
        Offer(1670);
    if (sebastianTopicSafePlaces == 1) Offer(1680);
    // The show-object choice comes before the farewell, and Offer(80) comes last, so "See you
    // later" always closes the menu.
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(80);
}

void Menu() {
    switch (sebastianTopicStep) {
        case 0:
            // Set only when the position is still 0, so the greeting at 100 is not reset on a
            // later pass.
            if (dialoguePosition == 0) dialoguePosition = 100;
            // When sebastianRudeChoicesOff is nonzero, the two rude openings (10 and 20) are left
            // out and only the friendly ones remain.
            if (sebastianRudeChoicesOff == 0) {
                Offer(10);
                Offer(20);
            }
            Offer(60);
            Offer(70);
            break;
        case 12:
        case 1012:
        case 14:
        case 18:
        case 26:
        case 50:
            Offer(sebastianTopicStep);
            break;
        // In the toilet scene the full question menu is built. Anywhere else only choice 35 is
        // offered, whose answer sends him to the toilet.
        case 2:
            if (currentScene == toiletScene)
                ToiletMenu();
            else
                Offer(35);
            break;
        default:
            break;
    }
}

// For each item, AskAboutItem is followed by that item's answer rows with alternating speakers.
// The held-item fallback and keepItHidden come last.
void ShowItemAnswers() {
    for (const ItemTopic& it : itemTopics) {
        AskAboutItem(it.item);
        bool characterNext = true;
        for (const TopicText& t : sebastianItemTopics) {
            if (t.topic != it.topic) continue;
            (characterNext ? DialogLineColonyCharacter02 : PlayerDialogLine)(t.text);
            characterNext = !characterNext;
        }
        // When half of PAGER's card is shown and the show section ends, the PAGER question is
        // raised so that ToiletMenu can offer it.
        if (GotoTopicStepEndShow() && it.item == itemHalfACard) RaiseToOffered(sebastianTopicPager);
    }
    AskAboutHeldItem();
    DialogLineColonyCharacter02(keepItHidden);
    GotoTopicStepEndShow();
}

// The wait for spoken text happens only when GotoTopicStep reports true.
void EndTalk(int32_t step) {
    if (GotoTopicStep(step)) WaitForSpokenText();
}

// The close of a step-2 topic: back to the menu, the topic told and others unlocked.
void Told(int32_t topic, int32_t& flag, std::initializer_list<int32_t*> unlocks = {}) {
    Speak(topic);
    if (!GotoTopicStep(2)) return;
    flag++;
    for (int32_t* u : unlocks) RaiseToOffered(*u);
}

// The blocks run in a fixed order. Where a choice sets sebastianTrust, it does so before Speak
// when the position equals its id: 10 sets -2, 20 sets -1, 60 sets 1 and 70 sets 2. Later, topic
// 50 resets trust to 1.
void FirstMeetingAndApologies() {
    if (dialoguePosition == 10) sebastianTrust = -2;
    Speak(10);
    EndTalk(12);

    if (dialoguePosition == 20) sebastianTrust = -1;
    Speak(20);
    if (GotoTopicStep(26)) {
        sebastianAcquaintanceLevel = 2;
        disinfectionDue = 1;
    }

    if (dialoguePosition == 60) {
        sebastianTrust = 1;
        MassSoon(60);
    }
    Speak(60);
    if (GotoTopicStep(2)) sebastianAcquaintanceLevel = 3;

    if (dialoguePosition == 70) {
        sebastianTrust = 2;
        MassSoon(60);
    }
    Speak(70);
    if (GotoTopicStep(2)) sebastianAcquaintanceLevel = 3;

    // Topics 12 and 1012 share one body and both lead to step 1012. The brush-off applies only to
    // 12, and only while ripperChambersFlag is 0.
    for (int32_t topic : {12, 1012}) {
        if (topic == 12 && dialoguePosition == 12 && ripperChambersFlag == 0) BrushOffAndEnd();
        Speak(topic);
        if (GotoTopicStep(1012)) {
            WaitForSpokenText();
            disinfectionDue = 1;
            MassSoon(60);
        }
    }

    Speak(14);
    if (GotoTopicStep(18)) {
        WaitForSpokenText();
        disinfectionDue = 1;
        sebastianAcquaintanceLevel = 2;
        // Unlike MassSoon, this overwrites any pending massTime whenever no mass has been counted,
        // so the quarrel apology can bring the mass forward to 5 seconds from now.
        if (massCount == 0) massTime = gameSeconds + 5;
    }

    Speak(18);
    if (GotoTopicStep(18)) {
        WaitForSpokenText();
        disinfectionDue = 1;
    }

    BeginSection(26);
    // At position 26, while ripperChambersFlag is 0, a player who was rude (trust below 0) is
    // brushed off. Anyone else jumps to position 50, the forgiveness topic.
    if (dialoguePosition == 26 && ripperChambersFlag == 0) {
        if (sebastianTrust < 0)
            BrushOffAndEnd();
        else
            JumpDialogPosition(50);
    }
    Speak(26);
    if (GotoTopicStep(18)) {
        WaitForSpokenText();
        disinfectionDue = 1;
        // Like the quarrel branch, this overwrites a pending massTime while no mass has been
        // counted, here with a 10-second delay.
        if (massCount == 0) massTime = gameSeconds + 10;
    }

    Speak(35);
    if (GotoTopicStep(2)) {
        WaitForSpokenText();
        sebastianDestination = toiletScene;
        // The delay before he walks to the toilet depends on trust. Trust 2 or 3 gives 1 second,
        // trust 1 gives 1 plus the random hook's result for 20, and any other value, such as -1 or
        // 0, gives 30. For trust 1 with a random result of 7, he moves 8 seconds later.
        int32_t delay = 30;
        if (sebastianTrust == 2 || sebastianTrust == 3)
            delay = 1;
        else if (sebastianTrust == 1)
            delay = 1 + conversationTreeHooks.random(20);
        sebastianNextMoveTime = gameSeconds + delay;
    }

    Speak(50);
    // Forgiveness sets trust to 1 whatever it was before, including -2 after the rude opening.
    if (GotoTopicStep(2)) sebastianTrust = 1;

    // The farewell ends the talk and leaves the topic step at 2, so the next Menu call builds the
    // settled menu.
    Speak(80);
    EndTalk(2);
}

// Each block tells one toilet question and unlocks the next ones. 200 opens 210 and 400, 210 opens
// 220 and 240, and 240 leads on to 250, 260 and 270. Topic 620 raises the experiments question
// again.
void ToiletTopics() {
    Told(200, sebastianTopicWhatsHappening,
         {&sebastianTopicAboutMarshall, &sebastianTopicHowManyOfUs});
    Told(210, sebastianTopicAboutMarshall,
         {&sebastianTopicMarshallRules, &sebastianTopicAboutGreys});
    Told(220, sebastianTopicMarshallRules);
    Told(240, sebastianTopicAboutGreys, {&sebastianTopicExperiments});
    Told(250, sebastianTopicExperiments, {&sebastianTopicExperimentsMore});
    // At positions 260 and 270, a player whose trust is below 2 first gets a line from the cycled
    // 195–197 brush-offs.
    for (int32_t topic : {260, 270})
        if (dialoguePosition == topic && sebastianTrust < 2) NextCycledLine();
    Told(260, sebastianTopicExperimentsMore, {&sebastianTopicExperimentsSaw});
    Told(270, sebastianTopicExperimentsSaw, {&sebastianTopicWhoAreThey});
    Told(400, sebastianTopicHowManyOfUs, {&sebastianTopicAboutPeople, &sebastianTopicElseHumans});
    Told(410, sebastianTopicAboutPeople);
    Told(420, sebastianTopicElseHumans);
    Told(600, sebastianTopicWhereAreWe, {&sebastianTopicGreysTech, &sebastianTopicAboutLocation});
    Told(610, sebastianTopicGreysTech);
    Told(620, sebastianTopicAboutLocation, {&sebastianTopicExperiments});
    Told(650, sebastianTopicAboutAliens);
    Told(1450, sebastianTopicWhoAreThey);
    // PAGER is handled outside Told because it also sets hackerPhase to 2, but only while
    // hackerScene is 0.
    Speak(1600);
    if (GotoTopicStep(2)) {
        sebastianTopicPager++;
        RaiseToOffered(sebastianTopicPsychicWoman);
        if (hackerScene == 0) hackerPhase = 2;
    }
    Told(1610, sebastianTopicPsychicWoman);
    Told(1620, sebastianTopicNexus);
    Told(1630, sebastianTopicTechnovirus, {&sebastianTopicBiocontainers, &sebastianTopicImplants});
    Told(1640, sebastianTopicHolyMountain);
    Told(1650, sebastianTopicNeighbourChamber);
    Told(1660, sebastianTopicBiocontainers);
    Told(1670, sebastianTopicImplants);
    Told(1680, sebastianTopicSafePlaces);
}

}  // namespace

// Calls every part in a fixed order on each call. The parts themselves test dialoguePosition and
// sebastianTopicStep to decide whether they act.
void SebastianConversation() {
    PositionLines();
    // The same 195–197 range that brushOffs is indexed by in PositionLines.
    SetLineCycle(195, 197);
    Menu();
    RunBrushOff(&sebastianTopicStep, DialogLineColonyCharacter02, notNow);
    ShowItemAnswers();
    FirstMeetingAndApologies();
    ToiletTopics();
}
