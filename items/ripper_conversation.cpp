// The RIPPER's conversation: his remarks while he leads the newcomer through the colony, the
// first meeting and the tour's menus, the walk past SLASH, the threats, the book room where he
// beats ROSA, and the freezer chamber.
#include "engine/shell_state.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/show_item.h"
#include "runtime/speakers.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"

namespace {

// Game-clock units at 65536 per second, as the seconds in these comments show.
constexpr int32_t firstMeetingWait = 786432;   // 12 s
constexpr int32_t slashGreetingWait = 327680;  // 5 s
constexpr int32_t slashPassWait = 131072;      // 2 s
constexpr int32_t threatWait = 393216;         // 6 s
constexpr int32_t freezerTheme = 3108;
constexpr int32_t freezerThemeBudget = 500;

// A line spoken by itself when dialoguePosition reaches its position, with no menu.
struct Remark {
    int32_t position;
    const char* text;
};
// Most are spoken by the RIPPER. Remark 191 is spoken by SLASH, and 1151 by ROSA, who then offers
// choice 1060.
constexpr Remark remarks[] = {
    {185, "Hold it. Try the card first, genius."},
    {186, "That's the Brazilian. He cleans the toilets. You'll be giving him a hand, so be nice."},
    {187, "Inside. Move."},
    {188, "See you around, American."},
    {189, "That's it. Follow me."},
    {190, "Evening, Slash. Got a fresh one for the boss."},
    {191, "Go on through."},
    {192, "This is our church. When the bell rings three times, you be here."},
    {193, "Let us through, Slash."},
    {1150, "Who do you think you are? You want some of what she's getting?"},
    {1151, "Please, stop! Leave him, he doesn't know!"},
};

// 5010–5030 belong to the first meeting, 42–50 to the tour menu and 1060 to the book room.
constexpr TreeChoice ripperChoices[] = {
    {5010, "What's it to you?"},   {5020, "Why should I care?"},   {5030, "I don't feel so good."},
    {42, "This place looks big."}, {44, "Where are we, exactly?"}, {46, "Or what?"},
    {50, "We've stopped."},        {1060, "Leave her alone!"},
};

// Keyed by step; the second text is the hero's reply, and nullptr means none. In step 1211 the
// RIPPER's line is empty and only the hero's "You!" follows it.
constexpr TreeLine ripperLines[] = {
    {7001, "Get lost.", nullptr},
    {5001, "Nice suit. What are you, American?", nullptr},
    {5011, "Too bad. That was your last chance to be polite.", nullptr},
    {5021, "Here we play by other rules, pal.", "Sorry. I had a rough day."},
    {5022, "There are rules here. You'll learn them.", nullptr},
    {5031, "Space travel got to you, eh? Don't worry, we'll fix you.", nullptr},
    {43, "Big? This is nothing next to the city.", nullptr},
    {45, "The human colony. Home sweet home.", nullptr},
    {47, "Say that again.", "What if I don't come when the bell rings?"},
    {48, "Then you get hit. Hard.", nullptr},
    {61, "Hey! Stop right there!", "What now?"},
    {62, "Back to the toilets. The Brazilian needs a hand.", nullptr},
    {71, "Marshall wants a word with you.", "Later."},
    {72, "Now.", "All right, all right."},
    {73, "Start walking.", nullptr},
    {201, "Lost your memory? Here's a warning to help it along.", nullptr},
    {1011, "There you are.", "Here I am."},
    {1012, "Marshall wants to talk to you.", "About what?"},
    {1013, "Last time was personal. This is business.", ""},
    {1014, "Let's go.", nullptr},
    {1021, "Well, well. The troublemaker.", "I want no trouble."},
    {1022, "Too late for that.", "Look, I..."},
    {1023, "You know what I like? Breaking bones.", "Nobody asked."},
    {1024, "I'll start with your fingers.", "Try it."},
    {1025, "Oh, I'll take my time.", nullptr},
    {1061, "You're dead. You hear me? Dead.", "Big man, beating up women."},
    {1062, "Start praying.", nullptr},
    {1201, "Got a message for you.", "From whom?"},
    {1202, "Your friends are in trouble.", "What friends?"},
    {1203, "Go to the Brazilian's room and find out.", nullptr},
    {1211, "", "You!"},
    {1212, "Surprised?", "What did you do to them?"},
    {1213, "Nothing they didn't ask for.", "Let them go."},
    {1214, "You don't give orders here.", "Marshall will hear of this."},
    {1215, "Marshall isn't here. Just you and me.", "So this is it."},
    {1216, "I've waited a long time for this.", "Then stop talking."},
    {1217, "Any last words?", "Go to hell."},
    {1218, "After you. I'm going to kill you now.", nullptr},
};
// Used for section 50 when ripperChambersFlag is nonzero.
constexpr const char* sharperStopped =
    "Your chamber is the left one. Try your card, and then get back to the toilets.";
constexpr const char* plainStopped = "Your sleeping chamber is the left one. Try your card.";
// Shown after AskAboutHeldItem, as the answer to a shown item.
constexpr const char* junkAnswer = "Why show me junk? Get lost.";

// Shows the RIPPER's line and the hero's reply, and returns what DialogLineColonyActor1 returned
// for the line.
int32_t Say(int32_t step) {
    const TreeLine& entry = FindTreeLine(ripperLines, step);
    const int32_t started = DialogLineColonyActor1(entry.line);
    ReplyTo(entry);
    return started;
}

void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(ripperChoices, id));
}

// Speaks the first remark whose position equals dialoguePosition. 186 also raises SEBASTIAN's
// acquaintance level. In scene 311, remark 192 clears the position instead and is not spoken. 1150
// starts the scripted walk.
void Remarks() {
    for (const Remark& r : remarks) {
        if (r.position != dialoguePosition) continue;
        switch (r.position) {
            case 186:
                RaiseToOffered(sebastianAcquaintanceLevel);
                break;
            case 191:
                SpeakAsColonyCharacter13(r.text);  // SLASH
                return;
            case 192:
                if (currentScene == 311) {
                    dialoguePosition = 0;
                    return;
                }
                break;
            case 1150:
                scriptedWalk = conversationSetScriptedWalk = 1;
                break;
            case 1151:
                SpeakAsColonyCharacter09(r.text);  // ROSA
                Offer(1060);
                return;
            default:
                break;
        }
        SpeakAsColonyActor1(r.text);
        return;
    }
}

// At step 0 the first meeting's answers are offered while their flags are 1. At step 1 the tour
// questions are offered, and "We've stopped" appears only when none of the other three was added.
// Steps 90–91 and 1050–1051 run timed remarks.
void TopicSteps() {
    switch (ripperTopicStep) {
        case 0:
            if (ripperTopicWhatsItToYou == 1) Offer(5010);
            if (ripperTopicWhy == 1) Offer(5020);
            if (ripperTopicUnwell == 1) Offer(5030);
            break;
        case 1: {
            const int32_t before = dialogChoiceCount;
            if (ripperTopicBaseSize == 1) Offer(42);
            if (ripperTopicWhereAreWe == 1) Offer(44);
            if (ripperTopicOrWhat == 1) Offer(46);
            if (dialogChoiceCount == before && ripperTopicStopped == 1) Offer(50);
            break;
        }
        case 90:
            // Remark 190 comes after 5 s. Step 91 then waits until dialoguePosition returns to 0
            // before opening the door and scheduling SLASH's remark 191 after 2 s.
            ripperTopicStep = 91;
            dialoguePosition = 190;
            nextDialogueTime = DialogDeadline(slashGreetingWait);
            break;
        case 91:
            if (dialoguePosition != 0) break;
            ripperTopicStep = -1;
            ripperState = 31702;
            lampRoomDoorMotion = 1;
            dialoguePosition = 191;
            nextDialogueTime = DialogDeadline(slashPassWait);
            break;
        case 1050:
            ripperTopicStep = 1051;
            dialoguePosition = 1150;
            nextDialogueTime = DialogDeadline(threatWait);
            break;
        case 1051:
            if (dialoguePosition != 0) break;
            // 1151 gets no new deadline, so ROSA's plea follows as soon as the threat has been
            // spoken.
            ripperTopicStep = 1052;
            dialoguePosition = 1151;
            break;
        default:
            break;
    }
}

// The end of the first meeting: the talk closes 12 s after its last line shows.
void FirstMeetingEnd(int32_t opinion, int32_t& flag) {
    // Acts only when the talk ends. The answer sets marshallOpinion to −2, −1 or 1, and raising
    // the flag past 1 drops that answer from the step 0 menu.
    if (!GotoTopicStep(-1)) return;
    marshallOpinion = opinion;
    ripperState = 30102;
    flag++;
    WaitForSpokenText();
    nextDialogueTime = DialogDeadline(firstMeetingWait);
}

// One of the four who leave for the secret chambers' night: straight into their scene.
void PlaceStanding(TreeCharacter character, int32_t scene) {
    conversationTreeHooks.putCharacterInScene(character, scene, 0);
}

// After the book room: the colony changes for the night of the secret chambers.
void ColonyMoves() {
    secretChambersStage = 2;
    ripperState = 32230;
    sebastianTrust = 2;
    gamblerState = 1;
    // Each of the two moves after 30 plus a random amount.
    gamblerNextMoveTime = 30 + conversationTreeHooks.random(30);
    professorState = 1;
    professorNextMoveTime = 30 + conversationTreeHooks.random(30);
    PlaceStanding(treeRita, 324);
    tarotCabinetMotion = tarotCabinetFrame = 0;
    PlaceStanding(treeJessica, 311);
    PlaceStanding(treeJeffrey, 301);
    PlaceStanding(treeHacker, 313);
    rosaPhase = 2;
}

// Every section runs in turn, and each ends by moving to its next topic step. Steps 1 and 0 reopen
// the menus, and −1 ends the talk with a state change.
void Sections() {
    BeginSection(5000);
    Say(5001);
    GotoTopicStep(0);

    BeginSection(5010);
    Say(5011);
    FirstMeetingEnd(-2, ripperTopicWhatsItToYou);

    BeginSection(5020);
    Say(5021);
    Say(5022);
    FirstMeetingEnd(-1, ripperTopicWhy);

    BeginSection(5030);
    Say(5031);
    FirstMeetingEnd(1, ripperTopicUnwell);

    BeginSection(42);
    // The tour counters rise from 1 only when dialoguePosition equals the section's base, which
    // hides the question from step 1's menu.
    if (dialoguePosition == 42) ripperTopicBaseSize++;
    Say(43);
    GotoTopicStep(1);

    BeginSection(44);
    if (dialoguePosition == 44) ripperTopicWhereAreWe++;
    Say(45);
    GotoTopicStep(1);

    BeginSection(46);
    if (dialoguePosition == 46) ripperTopicOrWhat++;
    Say(47);
    Say(48);
    GotoTopicStep(1);

    BeginSection(50);
    if (dialoguePosition == 50) ripperTopicStopped++;
    DialogLineColonyActor1(ripperChambersFlag != 0 ? sharperStopped : plainStopped);
    if (GotoTopicStep(1)) {
        // He lets the hero go on alone while the talk runs on in the background.
        scriptedWalk = 0;
        showItemBlocked = conversationMenuUp = 1;
        sequenceActive = 0;
    }

    BeginSection(60);
    // Section 60 turns the scripted walk and the sequence back on, which section 50 turned off.
    if (dialoguePosition == 60) scriptedWalk = sequenceActive = 1;
    Say(61);
    Say(62);
    if (GotoTopicStep(1)) WaitForSpokenText();

    BeginSection(70);
    for (int32_t step = 71; step <= 73; step++) Say(step);
    if (GotoTopicStep(1)) WaitForSpokenText();

    BeginSection(200);
    Say(201);
    if (GotoTopicStep(1)) WaitForSpokenText();

    BeginSection(1010);
    for (int32_t step = 1011; step <= 1014; step++) Say(step);
    if (GotoTopicStep(-1)) ripperState = 31332;

    BeginSection(1020);
    for (int32_t step = 1021; step <= 1025; step++) Say(step);
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        ripperState = 31431;
    }

    BeginSection(1060);
    // Choosing to defend ROSA walks the hero and the RIPPER into place, sets ROSA moving with
    // destination 316, and moves ROSA and JAKE to phase 1.
    if (dialoguePosition == 1060) {
        WalkPlayerTo(215, 267, 0);
        WalkActorTo(colonyActor1, 237, 263, 6);
        rosaState = 1;
        rosaNextMoveTime = -1;
        rosaPhase = 1;
        jakePhase = 1;
        rosaDestination = 316;
    }
    Say(1061);
    Say(1062);
    // Once the book-room talk has been spoken, the colony switches to the night of the secret
    // chambers.
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        ColonyMoves();
    }

    BeginSection(1200);
    for (int32_t step = 1201; step <= 1203; step++) Say(step);
    if (GotoTopicStep(-1)) {
        WaitForSpokenText();
        ripperState = 31532;
    }

    BeginSection(1210);
    if (dialoguePosition == 1210) leftClick = 1;  // the hero's reply shows at once
    for (int32_t step = 1211; step <= 1218; step++) {
        const TreeLine& entry = FindTreeLine(ripperLines, step);
        if (DialogLineColonyActor1(entry.line) == 1 && step == 1215)
            themePieceBudget = freezerThemeBudget;
        ReplyTo(entry);
    }
    // Ending the freezer talk starts the freezer theme and, after the spoken text, moves
    // freezerSequence to 6.
    if (GotoTopicStep(-1)) {
        SetMusicTheme(freezerTheme);
        themePieceBudget = freezerThemeBudget;
        WaitForSpokenText();
        freezerSequence = 6;
    }
}

}  // namespace

// Remarks and menus come first, then the brush-off and the sections. The answer to a shown item
// and the end of that show come last.
void RipperConversation() {
    Remarks();
    TopicSteps();
    RunBrushOff(&ripperTopicStep, DialogLineColonyActor1, FindTreeLine(ripperLines, 7001).line);
    Sections();
    AskAboutHeldItem();
    DialogLineColonyActor1(junkAnswer);
    GotoTopicStepEndShow();
}

// Hands out the line and choice tables together, as the tree's texts.
TreeTexts RipperTexts() {
    return {ripperLines, ripperChoices};
}
