// JESSICA's conversation: her menus from the first cautious talk to the secret menu, her
// brush-offs, the show-item answers, and the talks other parts start at fixed positions (the
// mass greeting, her joining the player, the return from the city, the freezer chamber's
// emergency and her remarks in the alien city).
#include <initializer_list>
#include <utility>

#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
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
#include "runtime/frame_input.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/mass_words.h"

namespace {

// Scene number of the gambling room: InSafeScene counts it as safe, Menu step 4 offers 400 there,
// and topics 4000 and 4005 send her to it.
constexpr int32_t gamblingRoom = 322;
// MainMenu stores this in jessicaBrushOffSet; from then on JessicaConversation cycles positions
// 991 to 992 instead of 195 to 197.
constexpr int32_t secondBrushOffSet = 5;

// Looked up by id, so order does not matter; some texts repeat under other ids, as 620 and 680
// share one question and 260 and 830 one farewell.
constexpr TreeChoice jessicaChoices[] = {
    {50, "No secret. Marshall lacks the brains to see a good thing."},
    {60, "I'm fed up with all the suspicion around here."},
    {70, "I could strip instead, if you prefer."},
    {80, "I'll keep you in suspense."},
    {10, "I'd like to talk with you."},
    {200, "Tell me about Marshall."},
    {210, "What about the Ripper?"},
    {220, "What is the situation here?"},
    {225, "Please, tell me more."},
    {260, "It's always a pleasure talking to you."},
    {4000, "Hello, Jessica."},
    {400, "We can talk safely here."},
    {4005, "I have to talk to you."},
    {410, "Tell me about Marshall and his gang."},
    {420, "What about the doctor?"},
    {430, "That mass was odd."},
    {440, "What do you know about the Greys?"},
    {450, "And the Reptoids?"},
    {460, "Which other places are safe?"},
    {470, "What system do you mean?"},
    {480, "How did you come to Mars?"},
    {490, "Your story, the short version."},
    {600, "Do you want to hear my story?"},
    {610, "How are implants used, and influenced?"},
    {620, "Who are the men in black?"},
    {630, "Tell me about the experiments."},
    {640, "Your story. The long version: I'm a good listener."},
    {660, "The implants you mentioned..."},
    {670, "The experiments you promised to tell me about."},
    {680, "Who are the men in black?"},
    {800, "Is professor Webber still here?"},
    {820, "Do you know anyone called the Nexus?"},
    {1640, "The game is over. I know all about the meetings."},
    {1650, "Tell me about the psychic woman."},
    {1660, "What is this prophecy about the Quil?"},
    {1670, "What are the bio-containers?"},
    {1800, "What about Pager's card?"},
    {1810, "Can we expect help from the Greys?"},
    {1820, "What is the Quil?"},
    {1840, "Tell me about the Inner Circle."},
    {1850, "The rebellion on the Moonbase..."},
    {1860, "Who owns the chamber next to mine?"},
    {830, "It's always a pleasure talking to you."},
    {1680, "The psychic woman's book..."},
    {1830, "The legend of the Makers."},
    {1870, "Anything more about the technovirus?"},
    {1690, "Who is the Nexus?"},
    {8210, "Is it activated?"},
};

// The brush-off text RunBrushOff receives on each call.
constexpr const char* needABreak = "Give me a break, will you? Not now.";
// PositionLines speaks these at positions 195 to 197 and 991 to 992, indexed by position minus the
// first of its range: position 196 gives the second of this set and 992 the second of the next.
constexpr const char* firstBrushOffs[] = {"Not now.", "Later, maybe.", "Don't be rude."};
constexpr const char* secondBrushOffs[] = {"Perhaps another time.",
                                           "Relax. Let's talk about something else."};

// The topics' lines, hers and the player's in turn ("" a silent line of hers).
constexpr TopicText jessicaTopics[] = {
    {40, "So you're the one in the silver suit. Is it a secret, how you got here?"},
    {40, "Why do you ask?"},
    {40, "Because Marshall asks about everyone. I like to know first."},
    {40, "Fair enough."},
    {40, "So, tell me."},
    {50, "Ha! You're right about that."},
    {50, "I usually am."},
    {50, ""},
    {60, "Then you picked the wrong place. Goodbye."},
    {70, "Cheeky. I like that."},
    {70, "I thought you might."},
    {70, "Don't push your luck."},
    {80, "Keep it, then. I have better things to do."},
    {200, "Marshall? He rules this hole for the Greys."},
    {200, "Why do they let him?"},
    {200, "He keeps us quiet. That's all they want."},
    {200, "And the others obey?"},
    {200, "Most do. The rest meet the Ripper."},
    {200, "The Ripper..."},
    {200, "You've met him, I see."},
    {210, "The Ripper enjoys his work."},
    {210, "I noticed."},
    {210, "Stay out of his way."},
    {210, "I'll try."},
    {210, ""},
    {210, "He'll find you anyway."},
    {210, "Let him."},
    {220, "We work, we pray when Marshall says, and we disappear when the Greys say."},
    {220, "Disappear?"},
    {220, "Into their labs."},
    {225, "Not here. The walls have ears."},
    {225, "Then where?"},
    {225, "I'll find you."},
    {260, "Likewise. Now go."},
    {4000, "Not here. Meet me in the gambling room."},
    {4005, "Not here. The gambling room, and hurry."},
    {400, "Here the Greys don't listen. Nobody knows why."},
    {400, "Good. Then I can ask."},
    {400, "Ask, then. Carefully."},
    {400, "Who are you, really?"},
    {400, "A friend, if you behave."},
    {410, "Marshall, the Ripper, Slash and a few more. Ask about the doctor, or the mass."},
    {410, "The doctor?"},
    {410, "Later."},
    {420, "Jeffrey Morgan. He was a surgeon in London."},
    {420, "Can I trust him?"},
    {420, "More than most."},
    {420, "Why?"},
    {420, "Because he trusts no one."},
    {430, "Marshall's sermon. Obedience, work, gratitude."},
    {430, "Gratitude for what?"},
    {430, "For being alive."},
    {440, "Small, grey, silent. They take people and bring back less."},
    {450, "The Reptoids guard the Greys' bases. Tall, scaled and cruel."},
    {450, "Have you seen one?"},
    {450, "Once. Once is enough."},
    {450, "Where?"},
    {450, "In the city, the day they brought me."},
    {460, "The toilets, the tarot room, a few corners of the caves."},
    {460, "Why those?"},
    {460, "They're off the system."},
    {470, "The Greys' listening system. It hears through the implants."},
    {470, "Through the implants?"},
    {470, "Most of us have one."},
    {480, "The same way you did. Taken."},
    {480, "From where?"},
    {480, "A base on the Moon."},
    {480, "Tell me about it."},
    {480, "Short or long version?"},
    {490, "I was a pilot. I flew supplies to the Moonbase."},
    {490, "And then?"},
    {490, "The Moonbase rebelled. I was caught in the middle."},
    {490, "By whom?"},
    {490, "The Greys' people. The men in black."},
    {490, "What did they do with you?"},
    {490, "Put an implant in me and shipped me here."},
    {490, "I'm sorry."},
    {490, "Don't be. Now I know what they are."},
    {640, "I grew up in Denver. I wanted to fly."},
    {640, "And you did."},
    {640, "Air force, then the space program, then the Moonbase."},
    {640, "What happened there?"},
    {640, "We found out who really ran it. Some of us fought back."},
    {640, "The rebellion."},
    {640, "It failed. I woke up with an implant in my head."},
    {640, "Does it still work?"},
    {640, "The doctor made sure it doesn't."},
    {600, "Your story? All right, tell me."},
    {600, "I was on a ship to Mars."},
    {600, "And?"},
    {600, "I woke up in an alien base, in a suit I'd never seen."},
    {600, "The silver suit."},
    {600, "The Greys spoke to me. They call me the Quil."},
    {600, "The Quil..."},
    {600, "You know the word?"},
    {600, "I've heard it. Be careful who you tell."},
    {610, "Implants make you hear what they want, and they hear what you think."},
    {620, "The men in black serve the Greys."},
    {620, "Humans?"},
    {620, "Once."},
    {630, "They test things on us. Drugs, implants, worse."},
    {630, "Worse?"},
    {630, "Ask Sebastian what he saw."},
    {660, "Every implant has a code."},
    {660, "A code?"},
    {660, "The Greys use it to reach you."},
    {660, "Can it be changed?"},
    {660, "With the right gun."},
    {660, "A gun?"},
    {660, "An implant gun. It puts them in and takes them over."},
    {660, "Where is it?"},
    {660, "The men in black keep one."},
    {660, "And the implants themselves?"},
    {660, "Some are for control, some for tracking."},
    {660, "Tracking..."},
    {660, "That's how they find runaways."},
    {670, "They grow something in people. In containers."},
    {670, "What?"},
    {670, "Nobody knows. Nobody comes back."},
    {680, "They come at night, in black, with the Greys' devices."},
    {680, "Who leads them?"},
    {680, "No one knows. Marshall deals with them."},
    {680, "Do they live here?"},
    {680, "Some, among us. That's the worst."},
    {680, "Who?"},
    {680, "If I knew, I would tell you."},
    {680, "And Webber?"},
    {680, "Professor Webber? He knew a lot about them."},
    {680, "Is he here?"},
    {680, "Ask me again."},
    {800, "Webber is still here. He hides in his work."},
    {800, "What work?"},
    {800, "He studies the Greys' machines."},
    {800, "Can he help me?"},
    {800, "If anyone can."},
    {800, "Where do I find him?"},
    {800, "He roams, like all of us."},
    {800, "And he knows about the Nexus?"},
    {800, "He may. Ask me about the Nexus."},
    {820, "The Nexus is a name, not a man. Or so they say."},
    {820, "Who says?"},
    {820, "The Preacher's people."},
    {820, "Are you one of them?"},
    {820, "Ask me later."},
    {830, "The pleasure is mine. Go now."},
    {1640, "So you know. Then you know to keep quiet."},
    {1640, "Who else is in it?"},
    {1640, "The Inner Circle. Ask carefully."},
    {1650, "She sees what others think."},
    {1650, "Where is she?"},
    {1650, "Safe, for now."},
    {1650, "Does the Preacher protect her?"},
    {1650, "The Preacher protects all of us."},
    {1650, "And the prophecy?"},
    {1650, "Ask about it."},
    {1660, "The prophecy says the Quil will free us."},
    {1660, "And you think that's me?"},
    {1660, "The Greys think so."},
    {1660, "Why?"},
    {1660, "Because of what they put in you."},
    {1660, "The essence..."},
    {1660, "Yes."},
    {1670, "Containers that keep a life until it's needed."},
    {1680, "Her book names the Nexus. Ask me and I'll tell you."},
    {1690, "The Nexus is the one who will lead you out."},
    {1690, "Who?"},
    {1690, "Come with me. I'll show you."},
    {1690, "Now?"},
    {1690, "Now. Follow me."},
    {1800, "Pager's card opens his locker."},
    {1800, "Where is it?"},
    {1800, "In the locker room."},
    {1810, "Some Greys are on our side."},
    {1810, "Some?"},
    {1810, "A faction. They want you alive."},
    {1820, "The Quil is the one who carries the Makers' essence."},
    {1820, "The Makers?"},
    {1820, "Ask me about the legend."},
    {1830, "The Makers were here before the Greys."},
    {1830, "Who were they?"},
    {1830, "Nobody knows. They left machines and a message."},
    {1830, "What message?"},
    {1830, "That one day someone would carry their essence."},
    {1830, "The Quil."},
    {1830, "Yes. And that the Greys would fear him."},
    {1830, "Why would they fear him?"},
    {1830, "Because the Makers made the technovirus to stop them."},
    {1830, "Then the technovirus is a weapon."},
    {1840, "The Inner Circle is the Preacher's council."},
    {1840, "Who sits in it?"},
    {1840, "I do. The doctor does. Others."},
    {1850, "The Moonbase rose against the men in black."},
    {1850, "What happened?"},
    {1850, "We lost. But we learned."},
    {1860, "A quiet man. Don't worry about him."},
    {1860, "If you say so."},
    {1860, ""},
    {1870, "The technovirus wakes in the Makers' essence. It's in you."},
    // The talks started at fixed positions.
    {20, "You're the one who cleans toilets now?"},
    {20, "Marshall's orders."},
    {20, "Welcome to the colony."},
    {20, "Thanks. I think."},
    {20, "I'm Jessica Blaze."},
    {20, "Nice to meet you."},
    {20, "We'll talk. Not here."},
    {30, "The newcomer. How do you like our church?"},
    {30, "Cosy."},
    {30, "I'm Jessica Blaze."},
    {30, "Walker."},
    {30, "We'll talk later, Walker."},
    {8030, "Here we are. The Preacher's secrets are behind this door. Ask me what you must."},
    {8200, "You're back! Something happened while you were gone."},
    {8200, "What?"},
    {8200, "Go to the cave. Now."},
    {8210, "Yes. We have fifteen minutes."},
    {8210, "Then let's move."},
    {8210, "Get me out of here!"},
    {8220, "You came back!"},
    {8220, "I told you I would."},
    {8220, "Hurry, the timer!"},
    {8600, ""},
    {8600, "So this is the city."},
    {8600, "Keep your head down."},
    {8600, "Reptoids everywhere."},
    {8600, "Walk like you belong here."},
    {8600, "I'm trying."},
    {8600, ""},
    {8610, ""},
    {8610, "Which way?"},
    {8610, "Left. Always left."},
    {8620, ""},
    {8620, "Are we there?"},
    {8620, "Almost. Quiet now."},
    {8010, "Not that way. Guards."},
    {8020, "This way, quick!"},
};

// One entry per topic run by JessicaConversation: endStep is handed to GotoTopicStep, and endsTalk
// adds a WaitForSpokenText before that topic's Effects.
struct JessicaTopic {
    int32_t id;
    int32_t endStep;
    bool endsTalk;
};
// Walked in this order on every call. Most endSteps name a case of Menu: 2 after her opening topic
// 40, 3 for the cautious menu, 5 for the main menu, and 7 for the secret menu reached by 1680,
// 1830, 1870 and 8030. Several talks started at fixed positions pass -1.
constexpr JessicaTopic topicEnds[] = {
    {40, 2, false},   {50, 3, false},   {60, 3, true},    {70, 3, false},   {80, 3, true},
    {200, 3, false},  {210, 3, false},  {220, 3, false},  {225, 3, true},   {260, 3, true},
    {4000, 4, true},  {4005, 5, true},  {400, 5, false},  {410, 5, false},  {420, 5, false},
    {430, 5, false},  {440, 5, false},  {450, 5, false},  {460, 5, false},  {470, 5, false},
    {480, 5, false},  {490, 5, false},  {640, 5, false},  {600, 5, false},  {610, 5, false},
    {620, 5, false},  {630, 5, false},  {660, 5, false},  {670, 5, false},  {680, 5, false},
    {800, 5, false},  {820, 5, false},  {830, 5, true},   {1640, 5, false}, {1650, 5, false},
    {1660, 5, false}, {1670, 5, false}, {1680, 7, false}, {1690, -1, true}, {1800, 5, false},
    {1810, 5, false}, {1820, 5, false}, {1830, 7, false}, {1840, 5, false}, {1850, 5, false},
    {1860, 5, false}, {1870, 7, false}, {20, 1, true},    {30, 1, true},    {8030, 7, false},
    {8200, 6, true},  {8210, -1, true}, {8220, -1, true}, {8600, -1, true}, {8610, -1, true},
    {8620, -1, true}, {8010, -1, true}, {8020, -1, true},
};

// The show-item answers.
struct ItemAnswer {
    int32_t item;
    int32_t answer;  // the topic of its lines in itemLines
};
// Read by ShowItemAnswers one topic at a time in table order, alternating from her voice: topic 20
// runs her, player, her; topic 22 runs her, player, her, player, her.
constexpr TopicText itemLines[] = {
    {1, "You know more about that than I do."},
    {2, "Hide that. At once."},
    {3, "They surely have some function."},
    {4, "It's beautiful. What does it do?"},
    {5, "Don't lose it again."},
    {6, "Careful with that. Use it wisely."},
    {7, "Point it and press the button."},
    {8, "Simple to use. But load it first."},
    {9, "A control implant. For a target of your choice."},
    {10, "A tracking implant. You could turn it to your use."},
    {11, "The Preacher's psi communicator. Now you can talk to the Fraction."},
    {12, "It needs a card."},
    {13, "Anything interesting on that card?"},
    {14, "All that is left of a great man."},
    {15, "Another broken memory."},
    {16, "You've mended it. Amazing."},
    {17, "Your bunk card. You'll tire of it."},
    {18, "Have you found the lock for this key?"},
    {19, "Use it with a decoder."},
    {20, "The Preacher's card. Where did you get it?"},
    {20, "He gave it to me."},
    {20, "Then he trusts you. So will I."},
    {21, "Tarot. A waste of time."},
    {22, "The Greys' sign."},
    {22, "They gave it to me."},
    {22, "Then you're the one they spoke of."},
    {22, "Who spoke of me?"},
    {22, "The Preacher. Keep it hidden."},
};
// Several items share an answer: both biocontainers give 1, the two control implants 9, the three
// later data readers 13 and the three tarot cards 21.
constexpr ItemAnswer itemAnswers[] = {
    {itemBiocontainer1, 1},  {itemBiocontainer8, 1},  {itemCrystalCone, 2},
    {itemTiles150, 3},       {itemObject, 4},         {itemMemorizer, 5},
    {itemPager, 6},          {itemFreezer, 7},        {itemImplantGun, 8},
    {itemImplant138, 9},     {itemImplant142, 9},     {itemTrackingImplant, 10},
    {itemPsiComm, 11},       {itemDataReader137, 12}, {itemDataReader169, 13},
    {itemDataReader170, 13}, {itemDataReader171, 13}, {itemHalfACard, 14},
    {itemOtherHalf, 15},     {itemPagersCard, 16},    {itemPersonalCard, 17},
    {itemGamblersCard, 18},  {itemMarshallsCard, 19}, {itemPreachersCard, 20},
    {itemTarotCard145, 21},  {itemTarotCard146, 21},  {itemTarotCard147, 21},
    {itemSecretSign, 22},
};
// Her reply to any held item, spoken after all the listed ones through AskAboutHeldItem.
constexpr const char* niceToys = "Nice toys you have there.";

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(jessicaChoices, id));
}

// Offers only when the flag is exactly 1; any other value, such as the 101 WithdrawUnlessAsked
// sets, keeps the choice off the menu.
void OfferWhenOpen(int32_t id, int32_t flag) {
    if (flag == 1) Offer(id);
}

// The gambling room or any scene from 324 to 328; in these, Menu step 5 builds the full menu, as
// it does anywhere once ripperWarning is nonzero.
bool InSafeScene() {
    return currentScene == gamblingRoom || (currentScene >= 324 && currentScene <= 328);
}

void PositionLines() {
    // Positions outside both ranges say nothing, so the arrays are indexed only 0 to 2 and 0 to 1.
    if (dialoguePosition >= 195 && dialoguePosition <= 197)
        SpeakAsColonyCharacter03(firstBrushOffs[dialoguePosition - 195]);
    if (dialoguePosition >= 991 && dialoguePosition <= 992)
        SpeakAsColonyCharacter03(secondBrushOffs[dialoguePosition - 991]);
}

void MainMenu() {
    // Switches her brush-offs to the second set; JessicaConversation reads this on each call to
    // pick the cycle.
    jessicaBrushOffSet = secondBrushOffSet;
    conversationMenuUp = 1;
    // Topics offered on their own flag alone; the pointers are read when the loop runs, so flags
    // raised earlier in this call already count.
    const std::pair<int32_t, const int32_t*> plain[] = {
        {410, &jessicaTopicMarshallGang}, {420, &jessicaTopicDoctor},
        {430, &jessicaTopicMass},         {440, &jessicaTopicGreys},
        {450, &jessicaTopicReptoids},     {460, &jessicaTopicSafePlaces},
        {470, &jessicaTopicSystem},       {480, &jessicaTopicHowSheCame},
        {490, &jessicaTopicShortStory},   {600, &jessicaTopicHeroStory},
        {610, &jessicaTopicImplantUse},   {620, &jessicaTopicBlackUniforms},
    };
    for (const auto& [id, flag] : plain) OfferWhenOpen(id, *flag);
    // Sebastian's experiments topic gates both experiment choices, 630 and 670, whatever their own
    // flags say.
    const bool experimentsKnown = IsTopicActive(sebastianTopicExperiments) != 0;
    if (experimentsKnown) OfferWhenOpen(630, jessicaTopicExperiments);
    OfferWhenOpen(640, jessicaTopicLongStory);
    OfferWhenOpen(660, jessicaTopicImplants);
    if (experimentsKnown) OfferWhenOpen(670, jessicaTopicExperiments2);
    OfferWhenOpen(680, jessicaTopicBlackUniforms2);
    OfferWhenOpen(800, jessicaTopicWebber);
    OfferWhenOpen(820, jessicaTopicNexus);
    // Cross-character unlocks raise the flag before the matching OfferWhenOpen, so a condition met
    // now shows its choice in this same menu; the secret meetings need both Sebastian's and the
    // Preacher's topic active.
    if (IsTopicActive(sebastianTopicWhoAreThey) && IsTopicActive(preacherTopicCovert))
        RaiseToOffered(jessicaTopicSecretMeetings);
    OfferWhenOpen(1640, jessicaTopicSecretMeetings);
    if (IsTopicActive(sebastianTopicPsychicWoman)) RaiseToOffered(jessicaTopicPsychicWoman);
    OfferWhenOpen(1650, jessicaTopicPsychicWoman);
    OfferWhenOpen(1660, jessicaTopicProphecy);
    if (IsTopicActive(preacherTopicJessica)) RaiseToOffered(jessicaTopicBiocontainers);
    OfferWhenOpen(1670, jessicaTopicBiocontainers);
    if (IsTopicActive(gamblerTopicPagerCard)) RaiseToOffered(jessicaTopicPagerCard);
    OfferWhenOpen(1800, jessicaTopicPagerCard);
    if (IsTopicActive(preacherTopicGreysHelp)) RaiseToOffered(jessicaTopicGreysHelp);
    OfferWhenOpen(1810, jessicaTopicGreysHelp);
    if (IsTopicActive(preacherTopicQuil)) RaiseToOffered(jessicaTopicQuil);
    OfferWhenOpen(1820, jessicaTopicQuil);
    // The Inner Circle is not raised here but offered only while Rita's or the hacker's topic is
    // active; its flag is raised by topic 1640's effect, so it needs both.
    if (IsTopicActive(ritaTopicChamberOwner) || IsTopicActive(hackerTopicNexus))
        OfferWhenOpen(1840, jessicaTopicInnerCircle);
    // Jake's biocontainer topic raises the rebellion topic, and a known neighbour chamber raises
    // the neighbour topic.
    if (IsTopicActive(jakeTopicBiocontainers)) RaiseToOffered(jessicaTopicRebellion);
    OfferWhenOpen(1850, jessicaTopicRebellion);
    if (neighbourChamberKnown != 0) RaiseToOffered(jessicaTopicNeighbour);
    OfferWhenOpen(1860, jessicaTopicNeighbour);
    // The show-object choice and the farewell 830 close every main menu.
    AddDialogChoice(showObjectChoice, showObjectText);
    Offer(830);
}

void Menu() {
    // Builds the choices for jessicaTopicStep; only steps 1 to 5, 7 and 11 have cases, so any
    // other value, negatives included, offers nothing.
    switch (jessicaTopicStep) {
        case 1:
            // Her opening topic 40 starts only when no dialog is waiting and no position is set;
            // moving the step to -1 keeps it from starting twice.
            if (dialogWaiting == 0 && dialoguePosition == 0) {
                jessicaTopicStep = -1;
                dialoguePosition = 40;
            }
            break;
        case 2:
            // The four answers to her opening question; ChecksOnChoosing sets her trust from
            // whichever is chosen.
            for (int32_t id : {50, 60, 70, 80}) Offer(id);
            break;
        case 3: {
            // Negative trust, as after choice 80 sets -2, leaves only choice 10 on this menu.
            if (jessicaTrust < 0) {
                Offer(10);
                break;
            }
            // Counting choices before and after tells whether any of the three topics was offered:
            // with none, 225 is the only choice; with any, 260 follows them. Example: with all
            // three flags off 1, before and after are equal and 225 is offered.
            const int32_t before = dialogChoiceCount;
            OfferWhenOpen(200, jessicaTopicMarshall);
            OfferWhenOpen(210, jessicaTopicRipper);
            OfferWhenOpen(220, jessicaTopicSituation);
            Offer(dialogChoiceCount == before ? 225 : 260);
            break;
        }
        case 4:
            // In the gambling room 400 starts the safe talk; elsewhere 4000 names the meeting
            // place, and its effect schedules her move there.
            Offer(currentScene == gamblingRoom ? 400 : 4000);
            break;
        case 5:
            // Outside the safe scenes, and while ripperWarning is still 0, she only offers 4005;
            // once Jake's warning has set ripperWarning, or in a safe scene, the full menu is
            // built.
            if (!InSafeScene() && ripperWarning == 0)
                Offer(4005);
            else
                MainMenu();
            break;
        case 7: {
            // The secret menu: 1690 is offered only when none of the three other secret topics was
            // offered.
            const int32_t before = dialogChoiceCount;
            OfferWhenOpen(1680, jessicaTopicBook);
            OfferWhenOpen(1830, jessicaTopicMakers);
            OfferWhenOpen(1870, jessicaTopicTechnovirus);
            if (dialogChoiceCount == before) Offer(1690);
            break;
        }
        case 11:
            // Step 11 has one choice, 8210, whose topic ends the talk with step -1.
            Offer(8210);
            break;
        default:
            break;
    }
}

void ShowItemAnswers() {
    // For each listed item: AskAboutItem, then every line of its answer topic in table order, then
    // GotoTopicStepEndShow; the held-item fallback with niceToys comes after all of them.
    for (const ItemAnswer& a : itemAnswers) {
        AskAboutItem(a.item);
        // Restarts with her voice for each item, so every answer opens with her line.
        bool herNext = true;
        for (const TopicText& t : itemLines) {
            if (t.topic != a.answer) continue;
            (herNext ? DialogLineColonyCharacter03 : PlayerDialogLine)(t.text);
            herNext = !herNext;
        }
        // Each item's answer is closed by its own GotoTopicStepEndShow, as is the fallback below.
        GotoTopicStepEndShow();
    }
    AskAboutHeldItem();
    DialogLineColonyCharacter03(niceToys);
    GotoTopicStepEndShow();
}

// Choosing a topic her trust does not yet allow: the next brush-off, the choice stays.
void ChecksOnChoosing() {
    // Runs on the position just chosen. The trust thresholds follow what the stories set: 490
    // gives 1, and 600 gives 2 after the short story or 3 after the long one. Example: asking 660
    // straight after the long story, with trust below 3, brings the next brush-off until 600 has
    // been heard.
    switch (dialoguePosition) {
        case 50:
            // Choice 50 starts her trust highest; only 80 makes it negative, which step 3 of Menu
            // checks.
            jessicaTrust = 2;
            break;
        case 60:
            jessicaTrust = 0;
            break;
        case 70:
            jessicaTrust = 1;
            break;
        case 80:
            jessicaTrust = -2;
            break;
        case 210:
            // 210 needs trust 1, which choice 70 or the short story gives, or choice 50's 2.
            if (jessicaTrust < 1) NextCycledLine();
            break;
        case 420:
        case 430:
        case 440:
        case 450:
            if (jessicaTrust < 2) NextCycledLine();
            break;
        case 660:
        case 670:
        case 680:
        case 800:
        case 820:
            if (jessicaTrust < 3) NextCycledLine();
            break;
        case 8600:
        case 8610:
        case 8620:
            leftClick = 1;  // her first line is silent: the player's shows at once
            break;
        default:
            break;
    }
}

// 101 takes the flag out of OfferWhenOpen's reach; used so that hearing one version of her story
// withdraws the other unless IsTopicActive reports it.
void WithdrawUnlessAsked(int32_t& flag) {
    if (!IsTopicActive(flag)) flag = 101;
}

void Raise(std::initializer_list<int32_t*> flags) {
    for (int32_t* f : flags) RaiseToOffered(*f);
}

// What a topic does once, in the frame its last GotoTopicStep acts.
void Effects(int32_t topic) {
    // Most cases increment the topic's own flag, taking it off the value 1 it had when offered, so
    // a heard topic leaves the menu, and raise the topics it leads to.
    switch (topic) {
        case 40:
            preacherPhase = 1;
            preacherAcquaintanceLevel = 1;
            break;
        case 80:
            jessicaState = 1;
            jessicaDestination = 311;
            jessicaNextMoveTime = -1;
            jessicaPhase = 4;
            break;
        case 200:
            jessicaTopicMarshall++;
            // The Marshall topic raises the Ripper and the Ripper the situation, so the cautious
            // menu's three topics open one after another.
            Raise({&jessicaTopicRipper});
            break;
        case 210:
            jessicaTopicRipper++;
            Raise({&jessicaTopicSituation});
            break;
        case 220:
            jessicaTopicSituation++;
            break;
        case 4000:
            jessicaDestination = gamblingRoom;
            // Her move is due 15 seconds plus conversationTreeHooks.random(10) from now: with
            // gameSeconds 100 and random giving 4, at 100 + 15 + 4 = 119.
            jessicaNextMoveTime = gameSeconds + 15 + conversationTreeHooks.random(10);
            break;
        case 4005:
            jessicaDestination = gamblingRoom;
            // A fixed time of 1 instead of an offset from gameSeconds, unlike 4000.
            jessicaNextMoveTime = 1;
            break;
        case 410:
            jessicaTopicMarshallGang++;
            // The gang topic opens the doctor and the mass together; both need trust 2 when
            // chosen, as do 440 and 450.
            Raise({&jessicaTopicDoctor, &jessicaTopicMass});
            break;
        case 420:
            jessicaTopicDoctor++;
            break;
        case 430:
            jessicaTopicMass++;
            break;
        case 440:
            jessicaTopicGreys++;
            Raise({&jessicaTopicReptoids});
            break;
        case 450:
            jessicaTopicReptoids++;
            break;
        case 460:
            jessicaTopicSafePlaces++;
            Raise({&jessicaTopicSystem});
            break;
        case 470:
            jessicaTopicSystem++;
            break;
        case 480:
            jessicaTopicHowSheCame++;
            Raise({&jessicaTopicShortStory, &jessicaTopicLongStory});
            break;
        case 490:
            jessicaTopicShortStory++;
            // Hearing the short story withdraws the long one unless it is already active, and 640
            // below does the reverse.
            WithdrawUnlessAsked(jessicaTopicLongStory);
            Raise({&jessicaTopicHeroStory, &jessicaTopicImplantUse, &jessicaTopicExperiments,
                   &jessicaTopicBlackUniforms});
            // The short story sets trust 1, enough for the Ripper topic 210 but not for 420 to
            // 450.
            jessicaTrust = 1;
            break;
        case 640:
            jessicaTopicLongStory++;
            WithdrawUnlessAsked(jessicaTopicShortStory);
            Raise({&jessicaTopicHeroStory, &jessicaTopicImplants, &jessicaTopicExperiments2,
                   &jessicaTopicBlackUniforms2});
            break;
        case 600:
            jessicaTopicHeroStory++;
            // Order matters: with both stories active the second assignment wins and trust is 3;
            // with neither, trust stays as it was.
            if (IsTopicActive(jessicaTopicShortStory)) jessicaTrust = 2;
            if (IsTopicActive(jessicaTopicLongStory)) jessicaTrust = 3;
            break;
        case 610:
            jessicaTopicImplantUse++;
            break;
        case 620:
            jessicaTopicBlackUniforms++;
            break;
        case 630:
            jessicaTopicExperiments++;
            break;
        case 660:
            jessicaTopicImplants++;
            break;
        case 670:
            jessicaTopicExperiments2++;
            break;
        case 680:
            jessicaTopicBlackUniforms2++;
            // 680 opens Webber, and Webber in turn opens the Nexus and sets the professor's
            // acquaintance level.
            Raise({&jessicaTopicWebber});
            break;
        case 800:
            jessicaTopicWebber++;
            professorAcquaintanceLevel = 1;
            Raise({&jessicaTopicNexus});
            break;
        case 820:
            jessicaTopicNexus++;
            break;
        case 1640:
            jessicaTopicSecretMeetings++;
            Raise({&jessicaTopicInnerCircle});
            break;
        case 1650:
            jessicaTopicPsychicWoman++;
            Raise({&jessicaTopicProphecy});
            break;
        case 1660:
            jessicaTopicProphecy++;
            break;
        case 1670:
            jessicaTopicBiocontainers++;
            break;
        case 1680:
            jessicaTopicBook++;
            // The book raises the Nexus name and the Makers; case 7 of Menu offers 1830 once
            // jessicaTopicMakers is 1.
            Raise({&jessicaTopicNexusName, &jessicaTopicMakers});
            break;
        case 1690:
            // Set to 2 outright rather than incremented; 1690 itself is not offered through this
            // flag.
            jessicaTopicNexusName = 2;
            jessicaPhase = 7;
            break;
        case 1800:
            jessicaTopicPagerCard++;
            break;
        case 1810:
            jessicaTopicGreysHelp++;
            break;
        case 1820:
            jessicaTopicQuil++;
            break;
        case 1830:
            jessicaTopicMakers++;
            Raise({&jessicaTopicTechnovirus});
            break;
        case 1840:
            jessicaTopicInnerCircle++;
            break;
        case 1850:
            jessicaTopicRebellion++;
            break;
        case 1860:
            jessicaTopicNeighbour++;
            break;
        case 1870:
            jessicaTopicTechnovirus++;
            break;
        case 20:
        case 30:
            // Both fixed-position greetings share this effect: massEnd ten seconds from now, and
            // Jessica becomes known.
            massEnd = gameSeconds + 10;
            jessicaAcquaintanceLevel = 1;
            break;
        case 8030:
            // Topic 8030 raises the book topic, the first choice of the secret menu it returns to.
            Raise({&jessicaTopicBook});
            break;
        case 8200:
            cavernSequence = 1;
            break;
        default:
            break;
    }
}

}  // namespace

void JessicaConversation() {
    PositionLines();
    Menu();
    // The cycle is set anew on each call and stays 195 to 197 until MainMenu has set
    // jessicaBrushOffSet.
    if (jessicaBrushOffSet == secondBrushOffSet)
        SetLineCycle(991, 992);
    else
        SetLineCycle(195, 197);
    RunBrushOff(&jessicaTopicStep, DialogLineColonyCharacter03, needABreak);
    ShowItemAnswers();
    // Runs before the topic loop, so trust set by choices 50 to 80 is already in place when topics
    // run in this call.
    ChecksOnChoosing();
    // Every topic is run on each call; GotoTopicStep decides whether its end acts now, and only
    // then do the wait and Effects follow.
    for (const JessicaTopic& t : topicEnds) {
        RunTopic(jessicaTopics, t.id, DialogLineColonyCharacter03);
        if (!GotoTopicStep(t.endStep)) continue;
        // For topics that end the talk, WaitForSpokenText is called before Effects, so for example
        // 4000's move is scheduled only after that wait.
        if (t.endsTalk) WaitForSpokenText();
        Effects(t.id);
    }
}
