// The ship computer's conversation: the core processor's voice and the consoles of the
// gravity generator (507), the emergency vitrifax (511) and the cryo booth (516).
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/dialog_choices.h"
#include "runtime/speakers.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/hibernation_room_words.h"

namespace {

// Frame of tankSlotFrame that, together with a nonzero tankSlotFull, lets choice 4010 end the talk
// before the anomaly warning.
constexpr int32_t tankFullyIn = 18;

// The console answers, as the console shows them.
constexpr TreeChoice computerChoices[] = {
    {2010, "10 minutes"},
    {2020, "1 hour"},
    {2030, "1 day"},
    {2210, "3 minutes"},
    {2220, "10 minutes"},
    {2230, "30 minutes"},
    {2240, "1 hour"},
    {2410, "1 minute"},
    {2420, "10 minutes"},
    {2430, "1 hour"},
    {2440, "until we arrive at Draco system"},
    {4010, "Yes, continue."},
    {4020, "Not right now."},
    {4030, "Yes."},
    {4040, "No."},
};
// Ties a shipComputerTopicStep value to the range of console choices shown at that step.
struct ComputerMenu {
    int32_t step;
    // Both ends are inclusive and stepped by 10. For example, {3, 2410, 2440} offers 2410, 2420,
    // 2430 and 2440.
    int32_t first, last;  // choice ids, every 10
};
constexpr ComputerMenu computerMenus[] = {
    {1, 2010, 2030}, {2, 2210, 2240}, {3, 2410, 2440}, {11, 4010, 4020}, {12, 4030, 4040},
};

// Console lines keyed by step, each with the reply that ReplyTo receives alongside the line.
constexpr TreeLine computerLines[] = {
    {7001, "No comment.", nullptr},
    {4001, "This procedure will place you in stasis for the length of the voyage.", ""},
    {4002, "Proceed?", nullptr},
    {4011, "Anomaly detected: the sleeping-gas tank is not usable. Proceed anyway?", nullptr},
    {2201, "When shall the gravity shutdown begin?", nullptr},
    {2401, "How long shall the shutdown last?", nullptr},
    {2001, "Emergency vitrifax ready. Warning: the procedure carries a health risk. Are you sure?",
     "Go ahead."},
    {2002, "Set the duration of the vitrification.", nullptr},
    {2011, "Please enter the vitrifax.", nullptr},
    {2021, "Please enter the vitrifax.", nullptr},
    {2031, "Please enter the vitrifax.", nullptr},
    {3201, "Core override. This is a priority announcement.", "What?"},
    {3202, "Greetings, Quil.", "How do you know that name?"},
    {3203, "You are speaking to the ship's core processor.", "Go on."},
    {3204, "I am obliged to report your presence to the captain.", "Don't."},
    {3205, "Our destination is the Draco system.", "And then?"},
    {3206, "The hardlock is engaged. My orders cannot be changed.", "There must be a way."},
    {3207, "I cannot protect you any longer.", nullptr},
    {3401, "Greetings, Quil.", "You again."},
    {3402, "This is the core processor.", "Why do you call me that?"},
    {3403, "The scan found your DNA, and what you carry.", "Then set a new course."},
    {3404, "Where to?", "Away from Draco."},
    {3405, "Where exactly?", "Earth."},
    {3406, "Course locked. Arrival in 672 hours of ship time.", "Good."},
    {3407, "Remove the hardlock, then I can keep you hidden.", nullptr},
};

// Looks up the step, shows its line off-screen, hands the entry to ReplyTo, and returns
// DialogLineOffScreen's result.
int32_t Say(int32_t step) {
    const TreeLine& entry = FindTreeLine(computerLines, step);
    const int32_t shown = DialogLineOffScreen(entry.line);
    ReplyTo(entry);
    return shown;
}

// One line and its end: GotoTopicStep, then the wait that ends the talk.
void OneLine(int32_t base, int32_t step, int32_t next) {
    BeginSection(base);
    Say(step);
    if (GotoTopicStep(next)) WaitForSpokenText();
}

// The choices of 4010-4040 that end the talk at once.
bool EndsNow(int32_t choice) {
    if (dialoguePosition != choice) return false;
    EndConversation();
    return true;
}

}  // namespace

// The choice count is cleared first, so only the menu for the current step appears, built by
// walking its id range.
void ShipComputerConversation() {
    dialogChoiceCount = 0;
    for (const ComputerMenu& m : computerMenus)
        if (shipComputerTopicStep == m.step)
            for (int32_t id = m.first; id <= m.last; id += 10)
                AddDialogChoice(id, FindTreeChoice(computerChoices, id));
    // Brush-off for shipComputerTopicStep, using the "No comment." line.
    RunBrushOff(&shipComputerTopicStep, DialogLineOffScreen,
                FindTreeLine(computerLines, 7001).line);

    BeginSection(4000);
    Say(4001);
    Say(4002);
    GotoTopicStep(11);
    BeginSection(4010);
    // If the tank is fully in and full, choosing "Yes, continue." resets the position and step
    // counter and ends the talk, so the anomaly warning in 4011 is skipped.
    if (dialoguePosition == 4010 && tankSlotFrame == tankFullyIn && tankSlotFull != 0) {
        dialoguePosition = 0;
        dialogStepCounter = 0;
        EndConversation();
    }
    Say(4011);
    GotoTopicStep(12);
    // "Not right now" and "No" both advance cryoSequence. "Yes" ends the talk without advancing
    // it.
    if (EndsNow(4020)) cryoSequence++;
    EndsNow(4030);
    if (EndsNow(4040)) cryoSequence++;

    BeginSection(2200);
    Say(2201);
    GotoTopicStep(2);
    BeginSection(2400);
    Say(2401);
    GotoTopicStep(3);
    BeginSection(2000);
    Say(2001);
    Say(2002);
    GotoTopicStep(1);
    OneLine(2010, 2011, -1);
    OneLine(2020, 2021, -1);
    OneLine(2030, 2031, -1);

    BeginSection(3200);
    // Steps 3201 to 3207 play in order, each with its paired reply, then the step returns to 0.
    for (int32_t step = 3201; step <= 3207; step++) Say(step);
    if (GotoTopicStep(0)) WaitForSpokenText();
    BeginSection(3400);
    // The second core speech runs the same way over 3401 to 3407.
    for (int32_t step = 3401; step <= 3407; step++) Say(step);
    if (GotoTopicStep(0)) WaitForSpokenText();
}

TreeTexts ShipComputerTexts() {
    return {computerLines, computerChoices};
}
