// MARSHALL's conversation: the first interview in his office, the summons, the two scenes in
// the freezer chamber and the brush-off of a later click.
#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/marshall_conversation_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/freezer_chamber_words.h"

namespace {

// Once dialoguePosition 80 or 81 is reached, Positions gives this much time before the scene moves
// on to remark 180 or 181.
constexpr int32_t followMeWait = 131072;      // 2 s
constexpr int32_t announcementWait = 151552;  // about 2.3 s
constexpr int32_t signDeathLine = 0x10013e;
constexpr int32_t cardX = 439, cardY = 348;
constexpr int32_t deskX = 306, deskY = 398, deskFacing = 11;

// A line spoken whenever dialoguePosition equals position; ripper selects SpeakAsColonyActor1
// instead of SpeakAsColonyCharacter01.
struct Remark {
    int32_t position;
    bool ripper;  // the RIPPER's, else MARSHALL's
    const char* text;
};
constexpr Remark remarks[] = {
    {180, true, "Follow me."},
    {181, true, "Here he is, boss."},
    {190, false, "I told you to get out."},
    {191, false, "You may go. Out of my sight."},
    {198, false, "A new face. Interesting."},
    {199, true, "Here's the new one, boss."},
};

// Offer finds these texts by id, and ids 10, 20, 30, 40 and 60 are also section numbers in
// Sections; id 80 has no section and is handled in Positions instead.
constexpr TreeChoice marshallChoices[] = {
    {10, "I demand some answers!"},     {20, "What is going on here? Who are you people?"},
    {30, "I'm lost. Can you help me?"}, {40, "Are you the one running this place?"},
    {60, "What about the aliens?"},     {80, "All right."},
};

// Say looks these up by step; 7001 is the line RunBrushOff uses. Replies are passed to ReplyTo
// unchanged, and the table keeps empty replies apart from null ones.
constexpr TreeLine marshallLines[] = {
    {7001, "I speak when I choose to. Not before.", nullptr},
    {11, "Patience. All in good time.", "You're stalling."},
    {12, "Sit down and listen.", ""},
    {21, "Arrogance is a luxury here, my friend.", "I only asked..."},
    {22, "Don't interrupt me again.", ""},
    {31, "Relax. I will tell you everything.", ""},
    {41, "Observant. I like that.", ""},
    {51, "My name is Marshall. I manage this colony.", "Manage?"},
    {52, "There are rules. You work, you eat, you obey.", "And if I don't?"},
    {53, "Then you learn what my authority means.", "I see."},
    {54, "This is your chamber card. Don't lose it.", "Thanks."},
    {55, "One last thing, before the Ripper shows you around: don't make trouble.", nullptr},
    {61, "The aliens keep us alive. That is all you need to know.", "Keep us for what?"},
    {62, "For work. For tests. Does it matter?", "It matters to me."},
    {63, "Then you will be disappointed.", "Has anyone ever escaped?"},
    {64, "Nobody escapes. Nobody wants to.", "I do."},
    {65, "Then you have much to learn.", nullptr},
    {1011, "Have a seat.", "I'll stand."},
    {1012, "As you wish. You know why you're here?", "No idea."},
    {1013, "You disappointed me.", "How?"},
    {1014, "You broke my rules. Twice.", "Your rules are not mine."},
    {1015, "Think of the consequences before you answer again.", "Farewell, Marshall."},
    {1016, "", nullptr},
    {1205, "Never underestimate a cornered opponent.", "I'm not your opponent."},
    {1206, "Of course you are.", "Let her go."},
    {1208, "A worthy opponent, at last.", ""},
    {1209, "This device can freeze a man solid in a minute.", "What do you want?"},
    {1210, "I want something you have.", "Which is?"},
    {1211, "The bio-container.", "Never."},
    {1212, "Then take some time to think. The timer is set.", ""},
    {1222, "Good. A prisoner is ready to talk.", nullptr},
};
// Lines of the others in MARSHALL's scenes: JESSICA, the RIPPER and MIKE SHIFFER.
constexpr TreeLine otherLines[] = {
    {1201, "Walker!", ""},
    {1202, "Shut up.", ""},
    {1204, "He's finished, boss.", ""},
    {1207, "Say the word, boss.", ""},
    {1213, "Done.", nullptr},
    {1221, "The guards want you back, sir.", ""},
};
// This is MARSHALL's line and Sections speaks it with DialogLineColonyCharacter01, but it sits
// between the others' lines of section 1200, so it is kept out of both tables.
constexpr TreeLine marshallJessicaBoss = {1203, "Not yet. Let him watch.", ""};

// A MARSHALL line and then a player reply; a null reply skips PlayerDialogLine, while an empty
// string is still passed to it.
struct SignLine {
    const char* line;
    const char* reply;
};
constexpr SignLine signLines[] = {
    {"Excellent.", "I was told to give you this sign."},
    {"By whom?", "By the friendly Greys."},
    {"Friendly Greys. We'll see to that.", ""},
    {"Ripper! Come in here.", nullptr},
};
// Each of these three answers follows its own AskAboutItem branch in ShowItemAnswers.
constexpr const char* cardAnswer = "I don't like repeating myself.";
constexpr const char* handAnswer = "You and the Brazilian share a liking for filth.";
constexpr const char* generalAnswer = "You are wasting my time.";

// Speaks the step's line as MARSHALL and then its reply, returning what the line call returned;
// the card hand-over at step 54 depends on that value being 1.
int32_t Say(int32_t step) {
    const TreeLine& entry = FindTreeLine(marshallLines, step);
    const int32_t started = DialogLineColonyCharacter01(entry.line);
    ReplyTo(entry);
    return started;
}

// Does the same as Say for a line the caller supplies, spoken through the speaker function passed
// in.
int32_t SayOther(int32_t (*line)(const char*), const TreeLine& entry) {
    const int32_t started = line(entry.line);
    ReplyTo(entry);
    return started;
}

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(marshallChoices, id));
}

// Clamps to at most -1: 2 becomes -1, and -3 stays -3.
void LowerToMinusOne(int32_t& word) {
    if (word > -1) word = -1;
}

// The cases that reset the timer return early, so the remark for the new position is never spoken
// in the same call as the jump to it.
void Positions() {
    switch (dialoguePosition) {
        // Choice 80 ("All right.") ends the topic menu and gives the RIPPER "Follow me."
        case 80:
            nextDialogueTime = DialogDeadline(followMeWait);
            marshallTopicStep = -1;
            ripperState = 31810;
            dialoguePosition = 180;
            return;
        // Hands control back with inputLocked cleared, starts the scripted walk and reaches "Here
        // he is, boss." at 181.
        case 81:
            nextDialogueTime = DialogDeadline(followMeWait);
            marshallTopicStep = 3;
            inputLocked = 0;
            sequenceActive = scriptedWalk = 1;
            dialoguePosition = 181;
            return;
        case 99:
            dialoguePosition = 199;
            nextDialogueTime = DialogDeadline(announcementWait);
            return;
        default:
            break;
    }
    // Any other position with an entry in remarks has that remark spoken; positions without one
    // say nothing here.
    for (const Remark& r : remarks)
        if (r.position == dialoguePosition)
            (r.ripper ? SpeakAsColonyActor1 : SpeakAsColonyCharacter01)(r.text);
}

// Step 0 starts the first interview and step 3 starts the summons, but each waits until
// dialoguePosition is idle at 0. Steps 1 and 2 rebuild the menu.
void TopicSteps() {
    switch (marshallTopicStep) {
        case 0:
            if (dialoguePosition != 0) break;
            dialoguePosition = 198;
            marshallTopicStep = 1;
            WalkPlayerTo(deskX, deskY, deskFacing);
            break;
        case 1:
            // A topic is offered only while its counter equals 1, and its section raises the
            // counter, so each first-menu topic can be chosen once.
            if (marshallTopicAnswers == 1) Offer(10);
            if (marshallTopicWhoAreYou == 1) Offer(20);
            if (marshallTopicHelp == 1) Offer(30);
            if (marshallTopicInCharge == 1) Offer(40);
            break;
        case 2:
            conversationMenuUp = 1;
            if (marshallTopicAliens == 1) Offer(60);
            AddDialogChoice(showObjectChoice, showObjectText);
            Offer(80);
            break;
        case 3:
            if (dialoguePosition != 0) break;
            marshallTopicStep = -1;
            dialoguePosition = 1010;
            WalkPlayerTo(deskX, deskY, deskFacing);
            break;
        default:
            break;
    }
}

// The branches are listed with the specific items first and the catch-all AskAboutHeldItem last.
void ShowItemAnswers() {
    AskAboutItem(itemSecretSign);
    for (const SignLine& s : signLines) {
        DialogLineColonyCharacter01(s.line);
        if (s.reply != nullptr) PlayerDialogLine(s.reply);
    }
    // gameOverLine is set only if the sign branch's end call returns true.
    if (GotoTopicStepEndShow()) gameOverLine = signDeathLine;

    AskAboutItem(itemPersonalCard);
    DialogLineColonyCharacter01(cardAnswer);
    GotoTopicStepEndShow();

    AskAboutItem(itemRobotHand);
    DialogLineColonyCharacter01(handAnswer);
    if (GotoTopicStepEndShow()) {
        // Showing the robot hand drops both opinion values to -1 or lower.
        LowerToMinusOne(marshallOpinion);
        LowerToMinusOne(marshallFirstImpression);
    }

    AskAboutHeldItem();
    DialogLineColonyCharacter01(generalAnswer);
    GotoTopicStepEndShow();
}

// The close of a first-menu topic: after the empty reply's click, straight on to the rules.
void ToTheRules() {
    JumpDialogPosition(50);
}

// Each BeginSection opens a block keyed by a section number. Blocks 1010, 1200 and 1220 end the
// topic with GotoTopicStep(-1); when that returns true, the code waits for speech to finish before
// it advances ripperState or freezerSequence.
void Sections() {
    BeginSection(1010);
    // The summons runs 1011 to 1016, and 1016 has an empty line with no reply.
    for (int32_t step = 1011; step <= 1016; step++) Say(step);
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        ripperState = 31831;
    }

    BeginSection(1200);
    // JESSICA, the RIPPER and MARSHALL alternate, so Say and SayOther are called in a fixed order
    // instead of a loop.
    SayOther(DialogLineColonyCharacter03, FindTreeLine(otherLines, 1201));
    SayOther(DialogLineColonyActor1, FindTreeLine(otherLines, 1202));
    SayOther(DialogLineColonyCharacter01, marshallJessicaBoss);
    SayOther(DialogLineColonyActor1, FindTreeLine(otherLines, 1204));
    Say(1205);
    Say(1206);
    SayOther(DialogLineColonyActor1, FindTreeLine(otherLines, 1207));
    for (int32_t step = 1208; step <= 1212; step++) Say(step);
    SayOther(DialogLineColonyActor1, FindTreeLine(otherLines, 1213));
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        freezerSequence = 2;
    }

    BeginSection(1220);
    SayOther(DialogLineColonyCharacter11, FindTreeLine(otherLines, 1221));
    Say(1222);
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        freezerSequence = 4;
    }

    BeginSection(60);
    // The bookkeeping runs only while dialoguePosition still equals the section number. Only topic
    // 40 sets a positive first impression, and then the aliens counter passes 1 so choice 60
    // leaves the menu; otherwise NextCycledLine runs and the choice stays.
    if (dialoguePosition == 60) {
        if (marshallFirstImpression > 0)
            marshallTopicAliens++;
        else
            NextCycledLine();
    }
    for (int32_t step = 61; step <= 65; step++) Say(step);
    GotoTopicStep(2);

    BeginSection(10);
    if (dialoguePosition == 10) {
        // The first-menu topics set the first impression to -1 (10), -2 (20) or 1 (40); topic 30
        // leaves it unchanged.
        marshallFirstImpression = -1;
        marshallTopicAnswers++;
        marshallOpinion--;
    }
    Say(11);
    Say(12);
    ToTheRules();

    BeginSection(20);
    if (dialoguePosition == 20) {
        marshallFirstImpression = -2;
        marshallTopicWhoAreYou++;
        // Sets opinion to the lower of opinion minus 2 and -1: 3 gives -1, and 0 gives -2.
        marshallOpinion = marshallOpinion - 2 < -1 ? marshallOpinion - 2 : -1;
    }
    Say(21);
    Say(22);
    ToTheRules();

    BeginSection(30);
    if (dialoguePosition == 30) marshallTopicHelp++;
    Say(31);
    ToTheRules();

    BeginSection(40);
    if (dialoguePosition == 40) {
        marshallFirstImpression = 1;
        marshallTopicInCharge++;
        marshallOpinion++;
    }
    Say(41);
    ToTheRules();

    BeginSection(50);
    for (int32_t step = 51; step <= 55; step++) {
        // The card is picked up only when step 54's line call returns 1, and that also raises the
        // acquaintance level.
        if (Say(step) == 1 && step == 54) {
            PickUpItemFrom(itemPersonalCard, cardX, cardY);
            marshallAcquaintanceLevel = 1;
        }
    }
    // After the rules, the conversation moves to the second menu (step 2).
    GotoTopicStep(2);
}

}  // namespace

// The order of calls matters: positions and menu steps are settled before the line cycle, the
// brush-off, the item answers and the sections are set up.
void MarshallConversation() {
    Positions();
    TopicSteps();
    SetLineCycle(190, 191);
    RunBrushOff(&marshallTopicStep, DialogLineColonyCharacter01,
                FindTreeLine(marshallLines, 7001).line);
    ShowItemAnswers();
    Sections();
}

// Pairs MARSHALL's lines with his menu choices for callers outside this file.
TreeTexts MarshallTexts() {
    return {marshallLines, marshallChoices};
}
