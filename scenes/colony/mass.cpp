// The mass: the bell the chapter tick rings once massTime has passed, the grace time with the
// hero's remark, and scene 310, the congregation with the preaching figure, where JESSICA
// talks to the hero at the first mass.
#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_panel_words.h"
#include "items/jessica_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/church.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/mass_words.h"

#include "runtime/conversation_words.h"
#include "runtime/lines_words.h"
#include "runtime/scene_runner_words.h"

namespace {

constexpr ResourceNumber bellSound = MakeResourceNumber(310, rtSound, 1);
constexpr ResourceNumber preacherSprite = MakeResourceNumber(310, rtSprite, 1);
constexpr ResourceNumber heroFigure = MakeResourceNumber(310, rtSprite, 3);
constexpr ResourceNumber neighbourFigure = MakeResourceNumber(310, rtSprite, 4);

// The hero's remark shown during the last five seconds before the mass.
constexpr LineKey bellRemark = 0x100401;
constexpr int32_t massTheme = 3154;
constexpr int32_t second = 0x10000;
constexpr int32_t massFade = 0x8000;
// At the altar the bell leaves 5 seconds, elsewhere 10. The first bell waits while the hero stands
// in zone 10 of scene 323.
constexpr int32_t altarScene = 313, waitingScene = 323, waitingZone = 10;
constexpr int32_t diaryScene = 329;
// A massNeighbourStep at or above this value hides the neighbour figure.
constexpr int32_t hiddenFigure = 100;
// Dialogue positions for the first mass talk, chosen by ripperChambersFlag.
constexpr int32_t firstOpening = 20, secondOpening = 30;

constexpr const char* narration =
    "You slip into a pew among the others.|A few minutes later the mass begins.";

// The preacher waits one second plus a random share of two more before his next move.
void Pause() {
    preacherTimer = GameTimeAdd(ClockPlus(second), RandomMixed(2 * second));
}

void StepPreacher() {
    // Any saved direction other than ±1 is reset to forward.
    if (preacherDir != 1 && preacherDir != -1) preacherDir = 1;
    StepFramesCapped(preacherTimer, 6554, 24576, [] {
        const PreacherPose p = NextPreacherPose(Stepped(preacherFrame) + preacherDir, preacherDir,
                                                DrawColonyRandom(13));
        preacherFrame = p.frame;
        preacherDir = p.dir;
        if (!p.pause) return true;
        Pause();
        return false;
    });
    AddSprite(0, preacherSprite, preacherFrame, 0, 0);
}

// A figure in the pews: up to frame 5, a hold there, back to 0 where it rests.
void StepFigure(int32_t& frame, int32_t& step, int32_t& timer, int32_t hold, int32_t holdRange) {
    if (step != 0) {
        if (step != 1 && step != -1) step = 1;
        // Below frame 0 the figure comes to rest with step 0. Above frame 5 it is clamped, turned
        // back, and held for hold plus a random part of holdRange.
        StepFramesCapped(timer, 13107, 104856, [&] {
            Stepped(frame) += step;
            if (frame < 0) {
                frame = step = 0;
                return false;
            }
            if (frame > 5) {
                frame = 5;
                step = -1;
                timer = GameTimeAdd(ClockPlus(hold), RandomMixed(static_cast<uint32_t>(holdRange)));
                return false;
            }
            return true;
        });
    }
}

void StartMassTalk() {
    StartConversation(jessicaConversationId);
    dialoguePosition = ripperChambersFlag != 0 ? firstOpening : secondOpening;
    jessicaCharacter.acquaintanceLevel = 1;
    jessicaTopicStep = -1;
    massNeighbourStep = 1;
}

// Resets the preacher, the figures and the mass timers, and locks input. The arrival timers are
// set only when entering from a scene above 300.
void EnterScene310(int32_t) {
    SetMusicTheme(massTheme);
    preacherFrame = preacherDir = 1;
    massPlayerFrame = massPlayerStep = massNeighbourFrame = 0;
    sequenceActive = inputLocked = 1;
    inventoryEnabled = inventoryPanelState = 0;
    playerActor.state = colonyActor1.state = 0;
    massDeadline = massTime = massArrived = 0;
    if (currentScene > 300) {
        massArrived = 1;
        // Later masses hide the neighbour (101). On the first mass, the counter reaching 1 puts it
        // back at rest (step 0).
        massNeighbourStep = hiddenFigure + 1;
        // The screen holds for 3 seconds, then the narration shows for 6.
        massHoldEnd = ClockPlus(3 * second);
        massTextEnd = GameTimeAdd(massHoldEnd, 6 * second);
        if (++Stepped(massCount) == 1) massNeighbourStep = 0;
    }
}

int32_t Scene310() {
    StepPreacher();
    // The first speaker moves the hero figure, and any later speaker moves the neighbour.
    if (speakerStarted == 1) massPlayerStep = 1;
    StepFigure(massPlayerFrame, massPlayerStep, massPlayerTimer, second / 2, second / 2);
    AddSprite(0, heroFigure, massPlayerFrame, 0, 0);
    if (massNeighbourStep < hiddenFigure) {
        if (speakerStarted > 1) massNeighbourStep = 1;
        StepFigure(massNeighbourFrame, massNeighbourStep, massNeighbourTimer, second, 2 * second);
        AddSprite(0, neighbourFigure, massNeighbourFrame, 0, 0);
    }
    // The timers are 0 after a load: no hold, no narration, input free at once.
    if (massHoldEnd != 0 && GameTimeDiff(gameClock, massHoldEnd) < 0) {
        fadeInStep = -1;
        return 0;
    }
    if (massTextEnd != 0 && GameTimeDiff(gameClock, massTextEnd) < 0)
        ShowTextBox(10320, 10240, narration);
    // Input is freed 3 seconds after the narration ends, or at once when it has no timer.
    if (massTextEnd == 0 || GameTimeDiff(gameClock, GameTimeAdd(massTextEnd, 3 * second)) > 0) {
        inputLocked = sequenceActive = 0;
        if (massArrived != 0) {
            massArrived = 0;
            if (massCount == 1) {
                StartMassTalk();
            } else {
                // No talk ends a later mass: it ends as the first mass's talk ends it.
                massEnd = gameSeconds + 10;
            }
        }
    }
    // Leaves for the altar once massEnd has passed with no conversation. massEnd is cleared only
    // when the change starts, so a failed change is tried again next frame.
    if (massEnd != 0 && massEnd < gameSeconds && conversation == 0) {
        if (ChangeSceneAtBlack(altarScene, massFade)) massEnd = 0;
    }
    return 0;
}

}  // namespace

// Frames form three loops: 1-17, 18-36 and 37-60. The pick chooses a third (0-4, 5-9, 10 and up).
// Example: running back down to 18 with a pick of 3 jumps to {1, forward, pause}.
PreacherPose NextPreacherPose(int32_t frame, int32_t dir, int32_t pick) {
    const int32_t third = pick < 5 ? 0 : pick < 10 ? 1 : 2;
    if (frame < 1) return {third == 0 ? 18 : third == 1 ? 37 : 1, 1, true};
    if (dir > 0 && (frame == 17 || frame == 36)) return {frame, -1, true};
    if (frame > 60) return {60, -1, true};
    if (dir < 0 && frame == 18) return {third == 0 ? 1 : third == 1 ? 37 : 18, 1, true};
    if (dir < 0 && frame == 37) return {third == 0 ? 1 : third == 1 ? 18 : 37, 1, true};
    return {frame, dir, false};
}

void ColonyChapterTick() {
    // The diary's tile board claims right clicks only while its scene runs it.
    if (currentScene != diaryScene) tileBoardOut = 0;
    // Only scenes 301-399 have a bell.
    if (currentScene <= 300 || currentScene >= 400) return;
    if (massTime != 0) {
        // The bell is due once massTime has passed with no conversation and no sequence running.
        // Before the first mass it also needs sebastianTopicStep to be nonzero.
        bool due = massTime < gameSeconds && conversation == 0 && sequenceActive == 0;
        if (due && massCount == 0) {
            if (sebastianTopicStep == 0) due = false;
            // Standing in the waiting zone puts the first bell off by 5 seconds at a time.
            if (currentScene == waitingScene && playerActor.zone == waitingZone) {
                due = false;
                massTime = gameSeconds + 5;
            }
        }
        if (due) {
            // Ringing locks input, returns the held item, and sets a deadline of 5 seconds at the
            // altar or 10 elsewhere.
            inputLocked = sequenceActive = 1;
            ReturnHeldItem();
            PlaySoundEffect(bellSound, 0, -1, 0, soundOnce);
            massTime = 0;
            massDeadline = gameSeconds + (currentScene == altarScene ? 5 : 10);
        }
        return;
    }
    if (massDeadline == 0) return;
    // In the last five seconds the remark is spoken once; while it is already current, only its
    // text box is redrawn. The deadline is widened to 64 bits before the subtraction.
    if (gameSeconds > int64_t{massDeadline} - 5) {
        if (currentLine == bellRemark) {
            ShowTextBox(lineX, lineY, SystemLineText(bellRemark));
        } else {
            SayLineId(bellRemark);
        }
    }
    // Goes to the mass once the deadline passes with no conversation. The deadline is cleared only
    // when the change starts.
    if (gameSeconds > massDeadline && conversation == 0) {
        if (ChangeSceneAtBlack(310, massFade)) massDeadline = 0;
    }
}

void RegisterMassScene(SceneRegistry& registry) {
    RegisterScene(registry, 310, EnterScene310, Scene310);
}
