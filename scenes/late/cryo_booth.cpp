// Scene 516: inside BLOOM's cryo-booth. What happens depends on the booth's programme and
// the ship's phase: the computer's talk, the freezing, the crew's scan, or nothing.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/text_colours.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_rooms.h"

#include "items/conversation_trees_words.h"
#include "items/ship_computer_conversation_words.h"

namespace {

// The hum is started looped when the booth's programme is 3. Step 505 and LeaveScene516 replay it
// with soundOnce, the latter only while it still sounds.
constexpr ResourceNumber humSound = MakeResourceNumber(516, 8, 1);
// The lid sound is taken from scene 501's resources.
constexpr ResourceNumber lidSound = MakeResourceNumber(501, 8, 2);
constexpr ResourceNumber boothSprite = MakeResourceNumber(516, 7, 1);
// Step 120 posts this computer request code, and GetOut clears it only while it is the current
// message.
constexpr int32_t gravityRequest = 7;

constexpr OwnLine boothLines[] = {
    {2, "The gateway to stasis."},
};

// True once gameClock has reached or passed cryoSequenceTime.
bool Due() {
    return GameTimeDiff(gameClock, cryoSequenceTime) >= 0;
}
void Next(int32_t step, int32_t units) {
    cryoSequenceTime = GameTimeAdd(gameClock, units);
    cryoSequence = step;
}

// Getting out plays the lid and starts RunLieDown at step 1. It returns phase 21, set by booth
// programme 2, to 2, and withdraws the gravity request if that request is current; a queued copy
// stays.
void GetOut() {
    PlayOnce(lidSound, 0);
    cryoLieDownStep = 1;
    if (shipPhase == 21) shipPhase = 2;
    if (computerMessage == gravityRequest) computerMessage = 0;
}

void RunSequence() {
    switch (cryoSequence) {
        // Step 130 waits for the computer's conversation to end. A phase below 5 then leads to the
        // freezing after 2 s, phase 5 leads to the gravity request, and a higher phase stays at
        // 130.
        case 130:
            if (conversation != 0) break;
            if (shipPhase < 5)
                Next(110, 2 * oneSecond);
            else if (shipPhase == 5)
                cryoSequence = 120;
            break;
        case 131:
            cryoSequence = 0;
            GetOut();
            break;
        case 110:
            inputLocked = 1;
            if (!Due()) break;
            Next(111, 3 * oneSecond);
            // The cyan tint starts with the freezing's final three seconds.
            cyanTintStep = -1;
            break;
        case 111:
            if (!Due()) break;
            // The game ends with effect step 11, and the tint is reset.
            gameOverLine = 0x100130;
            gameOverEffectStep = 11;
            cyanTintStep = 0;
            break;
        case 120:
            // Posting on every frame adds the request only once, because PostComputerRequest
            // ignores a code that is already current.
            PostComputerRequest(gravityRequest);
            break;
        case 500:
            inputLocked = 1;
            // Step 500 arms 501 on its first frame, one second ahead.
            Next(501, oneSecond);
            break;
        case 501:
            inputLocked = 1;
            if (Due()) Next(502, 2 * oneSecond);
            break;
        case 502:
            SpeakAsShipActor1("An implant! The hero carries|a control implant!");
            // The crewman's line repeats each frame until the 2 s deadline of step 501's Next,
            // then the game ends.
            if (Due()) gameOverLine = 0x10012f;
            break;
        case 505:
            if (!Due()) break;
            // After the five-second wait, the hum is replayed with soundOnce and the sequence
            // ends.
            PlaySoundEffect(humSound, 0, -1, 0, soundOnce);
            cryoSequence = 0;
            break;
        default:
            break;
    }
}

// GetOut sets step 1. Step 1 starts a fade with half-second out and hold times, and step 2 shows
// the text only while the screen is held black. When the fade is over, the player is in scene 501.
void RunLieDown() {
    if (cryoLieDownStep == 1) {
        StartFadeOutInHold(oneSecond / 2, oneSecond / 2);
        cryoLieDownStep = 2;
    } else if (cryoLieDownStep == 2) {
        if (FadeHoldingBlack()) ShowTextBox(10320, 10240, "YOU LIE DOWN IN THE BOOTH");
        if (FadeOutOver()) {
            cryoLieDownStep = 0;
            nextScene = 501;
        }
    }
}

}  // namespace

// There is one current slot and one queued slot. A code already current does nothing. A queued
// code is promoted only when the current slot is empty. Otherwise an empty current slot takes the
// code, or the queued slot takes it, replacing any earlier queued code. For example, with current
// 3, posting 7 queues 7; once current is 0, posting 7 again makes 7 current and empties the queue.
void PostComputerRequest(int32_t code) {
    if (computerMessage == code) return;
    if (computerMessageQueued == code) {
        if (computerMessage == 0) {
            computerMessage = code;
            computerMessageQueued = 0;
        }
        return;
    }
    if (computerMessage == 0)
        computerMessage = code;
    else
        computerMessageQueued = code;
}

// Nothing happens unless the player arrives from a scene above 500. With programme 3 and phase 2,
// step 501 is armed 3 s ahead. Because cryoSequence is then no longer 0, the 505 line that follows
// is skipped.
void EnterScene516(int32_t) {
    playerActor.state = 0;
    if (currentScene > 500) {
        if (playerActor.scene == 501) playerActor.scene = 516;
        switch (boothChoice) {
            case 3:
                PlaySoundEffect(humSound, 0, -1, 0, soundLooped);
                if (shipPhase == 2 && cryoSequence == 0) Next(501, 3 * oneSecond);
                if (cryoSequence == 0) Next(505, 5 * oneSecond);
                break;
            case 1:
                // Programme 1 opens the computer's conversation, and step 130 waits for it to
                // close.
                StartTalk(shipComputerConversationId, 4000, shipComputerTopicStep, 0);
                cryoSequence = 130;
                break;
            case 2:
                if (shipPhase == 2) shipPhase = 21;
                break;
            default:
                break;
        }
    }
}

int32_t LeaveScene516(int32_t) {
    if (GetSoundStatus(humSound) != 0) PlaySoundEffect(humSound, 0, -1, 0, soundOnce);
    // Clearing 505 keeps the delayed hum step from carrying over to another visit.
    if (cryoSequence == 505) cryoSequence = 0;
    return 0;
}

int32_t Scene516() {
    // While a conversation runs, hotspots 1 to 99 are ignored, so the booth cannot be left or
    // examined mid-talk.
    if (conversation != 0 && cursorHotspot >= 1 && cursorHotspot <= 99) cursorHotspot = 0;
    RunSequence();
    RunLieDown();
    if (cursorHotspot == 1) {
        // Frame 1 of the booth sprite is drawn only while the cursor is over hotspot 1.
        AddSprite(0, boothSprite, 1, 0, 0);
        if (leftClick != 0) {
            leftClick = 0;
            GetOut();
        }
    } else if (cursorHotspot == 2) {
        ShowLabel("BOOTH");
        SayLineOnClick(2);
    }
    DrawOwnLines(boothLines);
    return 0;
}
