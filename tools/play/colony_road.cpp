/*
 * Plays the colony's first day through the game driver by reading the game's live globals (the
 * running talk, its listed choices, the RIPPER's step, the scene) between clicks and frames.
 * `Offered` and `MenuShows` read the menu, `Choose` clicks a listed choice's box, and `TalkToMenu`
 * clicks the screen's middle until a menu shows or the talk ends. Each stage records the RIPPER's
 * steps in a `StepTrail`, waits on or requires game conditions, and runs its milestone on success.
 * Each stage expects the state the stage before it left, and a false return leaves the reason with
 * the driver.
 */
#include "tools/play/colony_road.h"

#include <functional>
#include <string>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/dialog_choices.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "scenes/colony/colony_characters_words.h"
#include "tools/play/road_steps.h"

namespace colony_road {

namespace {

// Where the hero clicks a line on: the middle of the screen, clear of the choices.
constexpr int talkX = 320, talkY = 240;

// No running talk means no choice, even if entries are still listed; otherwise the first listed
// entry with that id is returned, so a duplicate id resolves to the earliest one.
const DialogChoice* Offered(int32_t choice) {
    if (conversation == 0) return nullptr;
    for (int32_t i = 0; i < dialogChoiceCount; i++)
        if (static_cast<int32_t>(dialogChoices[i].id) == choice) return &dialogChoices[i];
    return nullptr;
}

// A menu counts as shown only while a talk runs and at least one choice is listed.
bool MenuShows() {
    return conversation != 0 && dialogChoiceCount > 0;
}

// Frames until `done`, the RIPPER's steps noted.
int Follow(GameDriver& game, StepTrail& trail, const std::function<bool()>& done, int limit,
           const std::string& what) {
    // The step is noted before `done` is tested each frame, so the step of the frame that ends the
    // wait is recorded too; the stages here do not use the returned value.
    return game.RunUntil(
        [&] {
            trail.Note(ripperState);
            return done();
        },
        limit, what);
}

}  // namespace

void StepTrail::Note(int32_t step) {
    // Zero and a repeat of the last noted step are skipped: the notes 30101, 30101, 0, 30102 leave
    // {30101, 30102}, while a step met again after a different one is added again.
    if (step != 0 && (steps.empty() || steps.back() != step)) steps.push_back(step);
}

bool Choose(GameDriver& game, int32_t choice) {
    const DialogChoice* c = Offered(choice);
    if (!game.Check(c != nullptr, "choice " + std::to_string(choice) + " offered")) return false;
    // The click lands on the box's centre; a box at x 100 with width 200 is clicked at x 200.
    game.ClickAt(c->x + c->width / 2, c->y + c->height / 2);
    if (conversation < 0) game.ClickAt(talkX, talkY);  // the question clicked away
    return true;
}

bool TalkToMenu(GameDriver& game, int limit) {
    // The test comes before each click, so a menu already shown or a talk already ended takes no
    // click; `limit` counts clicks.
    for (int n = 0; n < limit; n++) {
        if (conversation == 0 || MenuShows()) return true;
        game.ClickAt(talkX, talkY);
    }
    // On failure the message carries the talk, its position, topic step, wait time, scene, RIPPER
    // step, hotspot and input lock.
    return game.Check(
        conversation == 0 || MenuShows(),
        "a menu or the talk's end (talk " + std::to_string(conversation) + " at " +
            std::to_string(dialoguePosition) + ", topic " + std::to_string(TopicStepWord()) +
            ", wait " + std::to_string(nextDialogueTime) + "; scene " +
            std::to_string(currentScene) + ", step " + std::to_string(ripperState) + ", hotspot " +
            std::to_string(cursorHotspot) + ", locked " + std::to_string(inputLocked) + ")");
}

bool TheFirstTalk(GameDriver& game, int32_t answer, StepTrail& trail, const Milestone& keep) {
    trail.Note(ripperState);
    REQUIRE(ripperState == 30101, "the RIPPER on his way up at the arrival");
    WAIT([] { return conversation == ripperConversationId && dialogChoiceCount > 0; }, 600,
         "the RIPPER's first words");
    trail.Note(ripperState);
    if (!Choose(game, answer)) return false;
    if (!TalkToMenu(game)) return false;
    // Once `TalkToMenu` has clicked on to a menu or the end, up to 900 frames more are given for
    // the talk to close before the tour's step 30102 is required.
    WAIT([] { return conversation == 0; }, 900, "the first talk's end");
    REQUIRE(ripperState == 30102, "the tour begun");
    MILESTONE();
    return true;
}

bool TheTour(GameDriver& game, StepTrail& trail, const Milestone& keep) {
    // The wait's result is dropped; the scene check after it reports a timeout.
    Follow(
        game, trail, [] { return currentScene == 318; }, 6000, "the tour into MARSHALL's office");
    REQUIRE(currentScene == 318, "in MARSHALL's office");
    MILESTONE();
    return true;
}

bool TheInterview(GameDriver& game, int32_t first, StepTrail& trail, const Milestone& keep) {
    WAIT([] { return MenuShows(); }, 900, "MARSHALL's first menu");
    if (!Choose(game, first)) return false;
    // Up to 1200 clicks on the middle until "All right." (80) is offered, and the PERSONAL CARD
    // must be held before 80 is chosen.
    for (int n = 0; n < 1200 && !Offered(80); n++) game.ClickAt(talkX, talkY);
    REQUIRE(HasItem(itemPersonalCard) != 0, "the PERSONAL CARD given");
    if (!Choose(game, 80)) return false;
    trail.Note(ripperState);
    REQUIRE(ripperState == 31810, "handed back to the RIPPER");
    MILESTONE();
    return true;
}

bool TheNightWalk(GameDriver& game, StepTrail& trail, const Milestone& keep) {
    // On the way his questions are taken as they come (not while he swallows the clicks on
    // them), his lines clicked on; the last one stops him.
    for (int n = 0; n < 12000 && !(currentScene == 350 && ripperState == 35011); n++) {
        trail.Note(ripperState);
        int32_t next = 0;
        // Later ids override earlier ones, so when several are offered 42 wins over 44, and 44
        // wins over 46.
        if (conversation == ripperConversationId && MenuShows() &&
            !(ripperState == 31410 && colonyActor1.x > 250))
            for (int32_t choice : {46, 44, 42})
                if (Offered(choice)) next = choice;
        if (next != 0) {
            if (!Choose(game, next)) return false;
        } else if (conversation == ripperConversationId && dialoguePosition >= 100) {
            game.ClickAt(talkX, talkY);
        } else {
            game.RunFrames(1);
        }
    }
    trail.Note(ripperState);
    REQUIRE(currentScene == 350 && ripperState == 35011,
            "the RIPPER at his place in 350 (scene " + std::to_string(currentScene) + ", step " +
                std::to_string(ripperState) + ", at " +
                std::to_string(static_cast<int>(colonyActor1.x)) + "," +
                std::to_string(static_cast<int>(colonyActor1.y)) + ", actor state " +
                std::to_string(colonyActor1.state) + ")");
    WAIT([] { return Offered(50) != nullptr; }, 600, "\"We've stopped.\"");
    if (!Choose(game, 50)) return false;
    WAIT([] { return scriptedWalk == 0; }, 300, "the hero free to go on");
    MILESTONE();
    return true;
}

bool TheChamberDoor(GameDriver& game, StepTrail& trail, const Milestone& keep) {
    // The cursor off the icon for a moment while the talk runs on, which frees its hover.
    game.Hover(talkX, talkY);
    game.RunFrames(2);
    // The card is taken from the panel and used on hotspot 2, the chamber door, by clicking it
    // while held.
    game.TakeFromPanel(itemPersonalCard);
    REQUIRE(heldItem == itemPersonalCard, "the PERSONAL CARD in hand");
    game.ClickHotspot(2);
    Follow(
        game, trail, [] { return ripperState != 35011; }, 600, "the card at his door");
    // He goes to bed down the corridor, or leads the hero off to the toilets.
    Follow(
        game, trail, [] { return ripperState == 0 || ripperState == 30111; }, 900,
        "the RIPPER's way off");
    MILESTONE();
    return true;
}

}  // namespace colony_road
