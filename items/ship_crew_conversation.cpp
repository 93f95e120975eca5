// The ship crew's conversation: Reptoid crewmen talk in the astrodrome (scene 410) while the
// disguised hero listens, and question whoever they meet aboard (scenes 501 and 503).
#include "items/conversation_trees.h"
#include "items/conversation_trees_words.h"
#include "items/ship_crew_conversation_words.h"
#include "runtime/conversation.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"

namespace {

// Stored in gameOverLine when the crewman's challenge in section 400 ends.
constexpr int32_t caughtLine = 0x10012A;  // WALKER is found out aboard

// Crew lines keyed by step. Section 200 is the overheard talk, and the others are meetings aboard.
constexpr TreeLine crewLines[] = {
    {7001, "Quiet. Nobody asked you.", nullptr},
    {201, "...so she says, that is not the docking port! And I say, it is tonight!", ""},
    {202, "Hah! Hah hah!", ""},
    {203, "When does this tub leave, anyway?", ""},
    {204, "When the cargo is loaded. Not a minute before.", ""},
    {205, "Cargo. Crates of soft humans that squeal when you drop them.", ""},
    {206, "Careful. Those crates pay your wages.", ""},
    {207, "Not mine. I am on my break.", ""},
    {208, "Anyway, where was I? Ah yes, the docking port...", nullptr},
    {401, "You there. Who are you? I have never seen you on this deck.", "(gulp)"},
    {402, "", nullptr},
    {411, "How is it going down here?", "All is well, sir."},
    {412, "Good. Carry on.", nullptr},
    {421, "Orderly! Bloom!", "Sir?"},
    {422, "What are you doing there?", "Nothing, sir."},
    {423, "Exactly. That is the point. Get to work.", nullptr},
};
constexpr const char* crewLaugh = "Hee hee hee!";

// The speaker is passed as a function, so a single lookup serves both crewmen and the partner. The
// speaker's result is returned.
int32_t Say(int32_t (*line)(const char*), int32_t step) {
    const TreeLine& entry = FindTreeLine(crewLines, step);
    const int32_t shown = line(entry.line);
    ReplyTo(entry);
    return shown;
}

}  // namespace

void ShipCrewConversation() {
    RunBrushOff(&shipCrewTopicStep, DialogLineShipActor1, FindTreeLine(crewLines, 7001).line);

    BeginSection(200);
    Say(DialogLineShipActor1, 201);
    if (Say(DialogLineShipActor2, 202) == 2) SpeakAsPartner(crewLaugh);
    Say(DialogLineShipActor2, 203);
    Say(DialogLinePartner, 204);
    Say(DialogLineShipActor1, 205);
    Say(DialogLineShipActor2, 206);
    Say(DialogLinePartner, 207);
    Say(DialogLineShipActor1, 208);
    if (GotoTopicStep(-1)) WaitForSpokenText();

    BeginSection(400);
    Say(DialogLineShipActor1, 401);
    Say(DialogLineShipActor1, 402);
    // Being questioned in section 400 ends the game. The talk is closed and gameOverLine is set to
    // caughtLine.
    if (GotoTopicStep(-1)) {
        EndConversation();
        gameOverLine = caughtLine;
    }

    BeginSection(410);
    Say(DialogLineShipActor1, 411);
    Say(DialogLineShipActor1, 412);
    if (GotoTopicStep(-1)) WaitForSpokenText();

    BeginSection(420);
    for (int32_t step = 421; step <= 423; step++) Say(DialogLineShipActor1, step);
    if (GotoTopicStep(-1)) WaitForSpokenText();
}

TreeTexts ShipCrewTexts() {
    // The crew offers no choices, so an empty choice span is returned.
    return {crewLines, std::span<const TreeChoice>{}};
}
