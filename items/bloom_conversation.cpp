// BLOOM's conversation: the orderly under the implant's control answers about the ship, takes
// requests and, aboard, hands control between WALKER and himself.
#include "engine/shell_state.h"
#include "items/bloom_conversation_words.h"
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "runtime/actors_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/disc.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/implant_gun_words.h"
#include "scenes/late/ship_chapter_words.h"

namespace {

// Menus counts the player as aboard only when currentScene is strictly above this value, and
// offers 810 only when it is strictly below it.
constexpr int32_t shipScenesFrom = 500;   // scenes above it are aboard the ship
// Sections 820, 830 and 870 write this to switchStep, each only for the activeCharacter value it
// tests.
constexpr int32_t switchRequest = 101;    // switchStep: control passes over
// Section 850 stores this in shipTransition, together with shipPhase 1 and locked input.
constexpr int32_t waitTransition = 0x65;  // shipTransition: the wait for the hibernation call
constexpr int32_t boardingFilm = 19;
// Both are passed to StartFadeOutInHold when section 850 acts.
constexpr int32_t waitFadeTime = 32768, waitHoldTime = 65536;

// Menu texts keyed by choice id. Offer looks each one up by id, so an id missing here shows an
// empty text. Each id is also the base of the section in ShipPartnerConversation that answers it.
constexpr TreeChoice bloomChoices[] = {
    {200, "Thank you."},
    {205, "Thank you, that will be all."},
    {210, "What is your post here?"},
    {220, "What is your name?"},
    {230, "How are humans brought aboard?"},
    {240, "I am a human in disguise. Can you take me aboard?"},
    {250, "What happens after boarding?"},
    {260, "How can I avoid the hibernation?"},
    {270, "What systems run the ship?"},
    {280, "How fast does the hardlock react?"},
    {290, "What about my luggage?"},
    {400, "Tell me about the hangar."},
    {410, "Tell me about the storage area."},
    {420, "How do the containers open?"},
    {440, "Tell me about the equipment storage."},
    {450, "Tell me about the life-support room."},
    {460, "Tell me about the gravity generator."},
    {470, "Tell me about the computer room."},
    {480, "Tell me about the DNA scan room."},
    {490, "Tell me about the cockpit."},
    {600, "Tell me about the hibernation chamber."},
    {610, "How are the vitrifaxes operated?"},
    {620, "Tell me about the security room."},
    {630, "What is in the unmarked room?"},
    {810, "Go to the ship. Treat me as a human from the institute."},
    {820, "I have a request."},
    {830, "That is all for now."},
    {840, "There is nothing left to do."},
    {850, "Let's wait for the hibernation call."},
    {860, "One more thing."},
};

// BLOOM's lines keyed by step, each with the player's reply or nullptr. Section reads steps base +
// 1 to base + count by search, so the order of the table does not matter. For example, Told(460,
// 5, ...) speaks 461 to 465. Step 7001 is the brush-off line.
constexpr TreeLine bloomLines[] = {
    {7001, "I have nothing more to say, master.", nullptr},
    {631, "Nobody knows. The door has no mark and no crewman goes near it.", "Strange."},
    {632, "The captain keeps its key himself.", nullptr},
    {621, "The security room watches every deck.", "Is it manned?"},
    {622, "Always, by one guard.", "Can he be fooled?"},
    {623, "He trusts his screens more than his eyes.", "Good to know."},
    {624, "Cut the screens and he is blind.", nullptr},
    {611, "Each vitrifax freezes one sleeper.", "How do I start one?"},
    {612, "From its console, with the duration set.", "And to wake?"},
    {613, "It wakes you itself when the time is over.", nullptr},
    {601, "The hibernation chamber holds the crew's cryo booths. Next to it are the vitrifaxes.",
     nullptr},
    {491, "Only the captain and the pilot enter the cockpit.", nullptr},
    {481, "The DNA scan room checks every living thing that comes aboard.", "Can I pass it?"},
    {482, "No.", "Never?"},
    {483, "Not as you are. Your DNA would give you away at once.", nullptr},
    {471, "The computer room houses the ship's core processor.", nullptr},
    {461, "The gravity generator keeps our feet on the decks.", "Can it be switched off?"},
    {462, "No.", "Not even from its console?"},
    {463, "From its console, yes, for a while.", "What happens then?"},
    {464, "Everything floats that is not fastened.", "And the crew?"},
    {465, "The crew sleeps. Only the sleepers are safe.", nullptr},
    {451, "The life-support room makes our air.", "And if it fails?"},
    {452, "The alarm goes off and the crew comes running.", "Tell me more."},
    {453, "Its pipes lead to the gravity generator's room as well.", nullptr},
    {441, "The equipment storage keeps tools, suits and spare parts.", nullptr},
    {421, "A container opens from its own panel, with a crewman's card.", nullptr},
    {411, "The storage area is below the hangar. The cargo waits there.", "The humans too?"},
    {412, "In containers, asleep.", nullptr},
    {401, "Ships land and unload in the hangar.", "Is it guarded?"},
    {402, "At loading time, heavily.", nullptr},
    {201, "Yes, sir.", nullptr},
    {206, "Yes, sir.", nullptr},
    {211, "I am an orderly on the supply ship.", nullptr},
    {221, "My name would hurt your throat, master.", "Then I'll call you Bloom."},
    {222, "Bloom. As you wish.", nullptr},
    {231, "Humans come aboard in containers, asleep, as cargo.", nullptr},
    {241, "Disguised? The holomask.", "Yes. Can you take me aboard?"},
    {242, "As a human from the institute, under my escort.", "Will they believe it?"},
    {243, "If you keep your mask on and your mouth shut.", nullptr},
    {251, "After boarding, everyone goes into hibernation for the voyage.", nullptr},
    {261, "Nobody avoids it. The crew checks every booth.", "Every single one?"},
    {262, "Unless a booth reports an error.", "What then?"},
    {263, "Then they fix it, and you with it.", nullptr},
    {271, "The core processor runs everything.", "Everything?"},
    {272, "Navigation, life support, the doors.", "Can it be turned?"},
    {273, "Not while the hardlock holds.", "What is that?"},
    {274, "A lock on its orders. Ask me about it.", nullptr},
    {281, "The hardlock reacts at once. There is no time to trick it.", nullptr},
    {291, "Your luggage goes with the cargo.", "My things?"},
    {292, "What you carry stays with you.", "Nobody will search me?"},
    {293, "Not while you are my human.", "Your human..."},
    {294, "That is how they will see you.", "Fine."},
    {295, "Keep close to me and say nothing.", nullptr},
    {811, "Follow me, master.", nullptr},
    {821, "Of course, master.", nullptr},
    {831, "Yes, sir.", nullptr},
    {841, "Then we wait.", nullptr},
    {851, "Yes, sir.", nullptr},
    {861, "Yes, sir.", nullptr},
    {871, "Their waiting is over. They are calling everyone to hibernation.",
     "You should get going, Bloom."},
    {872, "Yes, sir.", nullptr},
};

// The flags of the main menu, in the order it offers them around 810.
struct Topic {
    // Menus offers the topic only while *flag is 1. Told raises it to 2 after the answer, which
    // takes the topic off the menu.
    int32_t* flag;
    int32_t id;
};
// Offered in this order, before 810. While any of these is still at 1, 810 is held back.
Topic firstTopics[] = {{&bloomTopicTransfer, 230},
                       {&bloomTopicHolomask, 240},
                       {&bloomTopicAfterBoarding, 250},
                       {&bloomTopicHibernation, 260},
                       {&bloomTopicLuggage, 290}};
// These are offered after 810 and before the closing choices, in this order.
Topic shipTopics[] = {{&bloomTopicHangar, 400},       {&bloomTopicStorage, 410},
                      {&bloomTopicContainers, 420},   {&bloomTopicEquipment, 440},
                      {&bloomTopicLifeSupport, 450},  {&bloomTopicGravity, 460},
                      {&bloomTopicComputerRoom, 470}, {&bloomTopicSystems, 270},
                      {&bloomTopicHardlock, 280},     {&bloomTopicDnaScan, 480},
                      {&bloomTopicCockpit, 490},      {&bloomTopicHibernationChamber, 600},
                      {&bloomTopicVitrifax, 610},     {&bloomTopicSecurityRoom, 620},
                      {&bloomTopicUnmarkedRoom, 630}};

// Adds the choice with its text from bloomChoices to the dialog choices.
void Offer(int32_t id) {
    AddDialogChoice(id, FindTreeChoice(bloomChoices, id));
}

// Rebuilds the menu from zero on each call. bloomTopicStep 0 is the introduction, 1 is the main
// menu, and 2 is the wait chosen with 840. Any other value leaves the menu empty.
void Menus() {
    dialogChoiceCount = 0;
    const bool aboard = currentScene > shipScenesFrom;
    switch (bloomTopicStep) {
        case 0:
            if (bloomTopicPost == 1) Offer(210);
            if (bloomTopicName == 1) Offer(220);
            // Once both the post and the name topics are active, the step becomes 1 and the main
            // menu is built on the next call. Until then, 200 closes the introduction.
            if (IsTopicActive(bloomTopicPost) && IsTopicActive(bloomTopicName))
                bloomTopicStep = 1;
            else
                Offer(200);
            break;
        case 1:
            if (aboard) conversationMenuUp = 1;
            for (const Topic& t : firstTopics)
                if (*t.flag == 1) Offer(t.id);
            // The firstTopics loop runs just above, so dialogChoiceCount is still 0 only when none
            // of those topics is at 1. Boarding is offered off the ship, without a mask worn,
            // after all of them are told.
            if (holomaskWorn == 0 && currentScene < shipScenesFrom && dialogChoiceCount == 0)
                Offer(810);
            for (const Topic& t : shipTopics)
                if (*t.flag == 1) Offer(t.id);
            if (aboard) {
                // At this point only ship topics can have been offered, because 810 needs a scene
                // below shipScenesFrom. So 840 appears once every ship topic is told and nothing
                // is pending: shipPhase is 0 and both deadlines are 0.
                if (shipPhase == 0 && gasLeakDeadline == 0 && intruderDeadline == 0 &&
                    dialogChoiceCount == 0)
                    Offer(840);
                // These two always close the menu aboard. Off the ship, 205 takes their place.
                Offer(820);
                Offer(830);
            } else {
                Offer(205);
            }
            break;
        // Set by section 840: the player can either start the wait (850) or go back to the main
        // menu (860).
        case 2:
            Offer(850);
            Offer(860);
            break;
        default:
            break;
    }
}

// BLOOM's lines from base + 1 to base + count with the replies between them; then
// GotoTopicStep (next). Its result.
int32_t Section(int32_t base, int32_t count, int32_t next) {
    BeginSection(base);
    // The line index runs past base, so base itself is never spoken. For example, Section(270, 4,
    // 1) speaks 271 to 274, each followed by its reply.
    for (int32_t step = base + 1; step <= base + count; step++) {
        const TreeLine& entry = FindTreeLine(bloomLines, step);
        DialogLinePartner(entry.line);
        ReplyTo(entry);
    }
    // The next value becomes the topic step that Menus reads: 0 for the introduction, 1 for the
    // main menu, 2 for the wait. A nonzero result marks the call in which the section's effects
    // apply.
    return GotoTopicStep(next);
}

// A topic whose last line adds 1 to its flag (and raises another to offered).
void Told(int32_t base, int32_t count, int32_t next, int32_t& flag, int32_t* raise = nullptr) {
    // Flags change only when the section acts, so the count moves once per telling.
    if (Section(base, count, next) == 0) return;
    // From 1 to 2, which removes the topic from the menu.
    flag++;
    // Only raises a flag that is below 1, so a topic already told (2) is never offered again. For
    // example, Told(230, ...) lifts bloomTopicHolomask from 0 to 1, and 240 then appears.
    if (raise != nullptr && *raise < 1) *raise = 1;
}

}  // namespace

// Runs the menu build, the brush-off and every section on each call. Which section speaks is left
// to the step counter that BeginSection and GotoTopicStep work with.
void ShipPartnerConversation() {
    Menus();
    // With no end step, the brush-off keeps bloomTopicStep as it is.
    RunBrushOff(&bloomTopicStep, DialogLinePartner, FindTreeLine(bloomLines, 7001).line);

    Told(630, 2, 1, bloomTopicUnmarkedRoom);
    Told(620, 4, 1, bloomTopicSecurityRoom);
    Told(610, 3, 1, bloomTopicVitrifax);
    // Telling the chamber unlocks the vitrifaxes. Sections 470, 450 and 410 below unlock systems,
    // gravity and containers the same way.
    Told(600, 1, 1, bloomTopicHibernationChamber, &bloomTopicVitrifax);
    Told(490, 1, 1, bloomTopicCockpit);
    Told(480, 3, 1, bloomTopicDnaScan);
    Told(470, 1, 1, bloomTopicComputerRoom, &bloomTopicSystems);
    Told(460, 5, 1, bloomTopicGravity);
    Told(450, 3, 1, bloomTopicLifeSupport, &bloomTopicGravity);
    Told(440, 1, 1, bloomTopicEquipment);
    Told(420, 1, 1, bloomTopicContainers);
    Told(410, 2, 1, bloomTopicStorage, &bloomTopicContainers);
    Told(400, 2, 1, bloomTopicHangar);
    // Returns to step 0, so the introduction menu stays up.
    if (Section(200, 1, 0)) WaitForSpokenText();
    // Moves to step 1, the main menu.
    if (Section(205, 1, 1)) WaitForSpokenText();
    // Post and name also return to step 0, where Menus checks whether both are now active before
    // moving to step 1.
    Told(210, 1, 0, bloomTopicPost);
    Told(220, 2, 0, bloomTopicName);
    Told(230, 1, 1, bloomTopicTransfer, &bloomTopicHolomask);
    Told(240, 3, 1, bloomTopicHolomask, &bloomTopicLuggage);
    Told(250, 1, 1, bloomTopicAfterBoarding, &bloomTopicHibernation);
    Told(260, 3, 1, bloomTopicHibernation);
    Told(270, 4, 1, bloomTopicSystems, &bloomTopicHardlock);
    Told(280, 1, 1, bloomTopicHardlock);
    Told(290, 5, 1, bloomTopicLuggage);
    // Boarding ends the conversation and plays film 19.
    if (Section(810, 1, 1)) {
        EndConversation();
        PlayCutscene(boardingFilm);
    }
    if (Section(820, 1, 1)) {
        WaitForSpokenText();
        // Section 820 asks for the switch only when activeCharacter is 0, and section 830 only
        // when it is not, so each asks for control to pass the other way.
        if (activeCharacter == 0) switchStep = switchRequest;
    }
    if (Section(830, 1, 1)) {
        WaitForSpokenText();
        if (activeCharacter != 0) switchStep = switchRequest;
    }
    // Moves to step 2, which leaves only 850 and 860 on the menu.
    Section(840, 1, 2);
    if (Section(850, 1, 1)) {
        WaitForSpokenText();
        // shipPhase 1 keeps 840 off the menu from now on. The fade, the locked input and music
        // theme 0 start the wait.
        shipPhase = 1;
        shipTransition = waitTransition;
        inputLocked = 1;
        StartFadeOutInHold(waitFadeTime, waitHoldTime);
        SetMusicTheme(0);
    }
    Section(860, 1, 1);
    if (Section(870, 2, 1)) {
        WaitForSpokenText();
        if (activeCharacter == 0) switchStep = switchRequest;
    }
}

// Gives the text tables to callers that need the choices and lines without running the
// conversation.
TreeTexts ShipPartnerTexts() {
    return {bloomLines, bloomChoices};
}
