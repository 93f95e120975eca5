// The second character pass: RIPPER, the implant-gun remark, JAKE, RITA, WEBBER, HACKER, ROSA
// and JEFFREY MORGAN, their rows, idle rules and story steps.
#include <cstdlib>

#include "engine/shell_state.h"
#include "items/doctor_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/secret_door_words.h"

namespace {

using namespace idle_rules;

// Used as the hold range of most idle rules above; ROSA's rules set their own base and range, and
// JEFFREY's first rule and his jump at 29 set none.
constexpr int32_t S3 = 196608;  // the usual pause: 0 to 3 s

// JAKE: frames 1-21, a possible turn back at 10.
constexpr IdleRule jakeRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(1, 1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(10)},
     .drawRange = 11,
     .outcomes = {Set(K, R, true, 4), Set(K, K)},
     .holdRange = S3,
     .look = true},
    {.frames = {Above(21)}, .outcomes = {Set(21, -1)}, .holdRange = S3},
};

// RITA: frames 1-28, turning back at 7 and 22 either way.
constexpr IdleRule ritaRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(1, 1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(7)},
     .step = 1,
     .drawRange = 11,
     .outcomes = {Set(K, -1, true, 7), Set(K, K)},
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(22)}, .step = 1, .outcomes = {Set(K, K)}, .holdRange = S3},
    {.frames = {Above(28)}, .outcomes = {Set(28, -1)}, .holdRange = S3},
    {.frames = {Eq(22)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(K, 1, true, 7), Set(K, K)},
     .holdRange = S3},
    {.frames = {Eq(7)}, .step = -1, .outcomes = {Set(K, K)}, .holdRange = S3, .look = true},
};

// WEBBER: frames 1-41, the halves 1-21 and 22-41.
constexpr IdleRule professorRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(1, 1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(21)},
     .step = 1,
     .drawRange = 11,
     .outcomes = {Set(K, -1, true, 7), Set(K, K)},
     .holdRange = S3,
     .look = true},
    {.frames = {Above(41)}, .outcomes = {Set(41, -1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(22)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(K, 1, true, 7), Set(K, K)},
     .holdRange = S3,
     .look = true},
};

// HACKER: frames 1-29, mostly swinging between 10 and 17.
constexpr IdleRule hackerRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(1, 1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(10)},
     .drawRange = 11,
     .outcomes = {Set(K, -1, true, 7), Set(K, K)},
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(17)},
     .drawRange = 11,
     .outcomes = {Set(K, 1, true, 7), Set(K, K)},
     .holdRange = S3},
    {.frames = {Above(29)}, .outcomes = {Set(29, -1)}, .holdRange = S3},
};

// ROSA: frames 0-20 with long pauses (4 to 12 s) at both ends.
constexpr IdleRule rosaRules[] = {
    {.frames = {Below(0)},
     .outcomes = {Set(0, 1)},
     .holdBase = 262144,
     .holdRange = 524288,
     .look = true},
    {.frames = {Above(20)}, .outcomes = {Set(20, -1)}, .holdBase = 262144, .holdRange = 524288},
};

// JEFFREY MORGAN: short gestures over 1-45 joined by jumps; he never looks around.
constexpr IdleRule doctorRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(28, -1, false)}},
    {.frames = {Eq(17)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(36, 1, true, 5), Set(36, K)},
     .holdRange = S3},
    {.frames = {Eq(28)}, .step = -1, .outcomes = {Set(29, 1)}, .holdRange = S3},
    {.frames = {Above(45)}, .outcomes = {Set(45, -1)}, .holdRange = S3},
    {.frames = {Eq(36)},
     .drawRange = 13,
     .outcomes = {Set(K, 1, true, 4), Set(K, -1, true, 8), Set(K, 0)},
     .holdRange = S3},
    {.frames = {Eq(29)}, .step = 1, .outcomes = {Set(1, K, false)}},
    {.frames = {Eq(6)},
     .step = 1,
     .drawRange = 11,
     .outcomes = {Set(12, K, true, 5), Set(K, K)},
     .holdRange = S3},
    {.frames = {Eq(12)}, .step = 1, .outcomes = {Set(11, -1)}, .holdRange = S3},
    {.frames = {Eq(17)}, .step = 1, .outcomes = {Set(K, -1)}, .holdRange = S3},
    {.frames = {Eq(11)},
     .step = -1,
     .drawRange = 13,
     .outcomes = {Set(12, 1, true, 4), Set(6, 1, true, 8), Set(6, -1)},
     .holdRange = S3},
    {.frames = {Eq(6)},
     .step = -1,
     .drawRange = 13,
     .outcomes = {Set(K, 1, true, 4), Set(K, -1, true, 8), Set(12, 1)},
     .holdRange = S3},
};

// The line said when the implant gun is used on RIPPER during the countdown.
constexpr int32_t implantRemark = 0x100503;
// RunGathering sets PREACHER's phase to this value, and RunImplantGunRemark acts only while it
// holds.
constexpr int32_t countdownPhase = 11;  // the PREACHER's: the implant must be placed
// Hotspots from ripperHandle to ripperHandle + 99 inclusive count as RIPPER; for example, a cursor
// on ripperHandle + 5 qualifies, and one on ripperHandle + 100 does not.
constexpr int32_t characterHandleSpan = 99;

// The gathering moves the player and the cast here, and RITA's row names it as her noIdleScene.
constexpr int32_t ritasRoom = 324;
constexpr int32_t rosasPost = 322;  // JAKE does not leave while ROSA stands there
constexpr int32_t jakesWay = 316;
// JAKE reappears here in phases 3 and 5 to speak to the player.
constexpr int32_t meetingScene = 315;
// HACKER comes back here after his phase 2, and SendHackerFromAltar sends him here.
constexpr int32_t hackerReturn = 301;
constexpr int32_t altarScene = 313;
// JEFFREY's phase 1 waits as long as he stands in this scene.
constexpr int32_t churchArea = 314;
constexpr int32_t departureWalk = 31530;  // RIPPER's step that leads to the departure
// PlaceDoctor tries these in this order, and the first one he may enter wins.
constexpr int32_t doctorPlaces[] = {301, 321, 311, 315};
constexpr int32_t waitingOnJessica = 4;  // jessicaTopicStep: she keeps out of 325

// The gathering.
constexpr int32_t gatheringCall = 11, gatheringFirstBlack = 12, gatheringTalk = 13,
                  gatheringAside = 14, gatheringPause = 15, gatheringSecondBlack = 16;
// These are the fade length and black hold shared by both fades of the gathering; the narration
// box is redrawn each frame while the hold lasts.
constexpr int32_t gatheringFade = 32768, gatheringBlack = 327680;
// The WEBBER conversation in RITA's room starts at this position.
constexpr int32_t gatheringTalkPosition = 2200;
constexpr int32_t narrationX = 10320, narrationY = 10240;
// This is added to gameSeconds to give PREACHER's phaseTime when the countdown starts; at 500 s
// the deadline becomes 11680.
constexpr int32_t preacherDeadline = 11180;
constexpr int32_t jessicasPlace = 323, ritasHiding = 328;
// The cutscene played on the last step of the gathering.
constexpr int32_t gatheringFilm = 9;
const char* const gatheringNarration = "You bring everyone together in RITA's room.";
const char* const hypnosisNarration =
    "WEBBER slowly weaves his hands before your eyes.|"
    "His voice grows distant, and you sink into darkness.";

// True when the character is in the scene now being shown.
bool Present(const ColonyCharacter& c) {
    return c.scene == currentScene;
}

// Never allows the scene in view, so a character is only placed where the player is not; the
// engine check must also pass.
bool MayEnter(const ColonyCharacter& c, int32_t scene) {
    return currentScene != scene && CanCharacterEnterScene(c.handle, scene) != 0;
}

// A conversation a story step starts at a position, its opening word at -1.
void StartAt(int32_t conversationId, int32_t position, int32_t& opening) {
    StartConversation(conversationId);
    // Set after StartConversation, so this position is the one in effect when the call returns.
    dialoguePosition = position;
    opening = -1;
}

// JEFFREY into the first of his places he may enter, free to roam; false when none takes him.
bool PlaceDoctor() {
    // Scenes are tried in array order; for example, with the player in 301, 301 is skipped and 321
    // is taken if CanCharacterEnterScene allows it.
    for (int32_t scene : doctorPlaces) {
        if (!MayEnter(doctorCharacter, scene)) continue;
        PutCharacterInScene(doctorCharacter, scene, 0);
        return true;
    }
    // Callers keep their phase on false, so the placement is retried on the next frame.
    return false;
}

// HACKER leaves the altar for 301 at once.
void SendHackerFromAltar() {
    // Does nothing unless HACKER is at the altar; ROSA's phases 3 and 4 call it every frame, so he
    // is moved on before she enters and while she waits there.
    if (hackerCharacter.scene != altarScene) return;
    hackerCharacter.nextMoveTime = 0;
    hackerCharacter.destination = hackerReturn;
}

// A figure standing in RITA's room at a fixed point, in no slot of it.
void StandAside(const ColonyCharacter& c, int32_t x, int32_t y, int32_t direction) {
    // The character is placed first and then overwritten: state -6 and the given point and
    // direction replace whatever the placement set.
    PutCharacterInScene(c, ritasRoom, 0);
    c.state = -6;
    c.x = x;
    c.y = y;
    c.poseDirection = direction;
}

}  // namespace

// Each row ties a character's handle, sprite, shading slot and idle rules for
// UpdateColonyCharacter.
const ColonyCharacterRow jakeRow = {.handle = jakeHandle,
                                    .spriteIndex = 2,
                                    .shadingSlot = 9,
                                    .frameAfterTalk = 1,
                                    .rules = jakeRules};
// RITA is the only row here that sets a noIdleScene, and it is her own room.
const ColonyCharacterRow ritaRow = {.handle = ritaHandle,
                                    .spriteIndex = 3,
                                    .shadingSlot = 0,
                                    .noIdleScene = ritasRoom,
                                    .frameAfterTalk = 1,
                                    .rules = ritaRules};
const ColonyCharacterRow professorRow = {.handle = professorHandle,
                                         .spriteIndex = 4,
                                         .shadingSlot = 2,
                                         .frameAfterTalk = 1,
                                         .rules = professorRules};
const ColonyCharacterRow hackerRow = {.handle = hackerHandle,
                                      .spriteIndex = 5,
                                      .shadingSlot = 10,
                                      .frameAfterTalk = 1,
                                      .rules = hackerRules};
// ROSA alone sets idleStepTime; her frameAfterTalk of 0 matches her rules' range of 0 to 20.
const ColonyCharacterRow rosaRow = {.handle = rosaHandle,
                                    .spriteIndex = 6,
                                    .shadingSlot = 13,
                                    .idleStepTime = 4369,
                                    .frameAfterTalk = 0,
                                    .rules = rosaRules};
// After talk JEFFREY goes to frame 36, the frame from which his three-way rule branches; only his
// row sets a restartFrame.
const ColonyCharacterRow doctorRow = {.handle = doctorHandle,
                                      .spriteIndex = 7,
                                      .shadingSlot = 3,
                                      .frameAfterTalk = 36,
                                      .restartFrame = 17,
                                      .rules = doctorRules};

// All five conditions must hold: the countdown phase, a left click, the implant gun held, and the
// cursor on a RIPPER hotspot.
void RunImplantGunRemark() {
    if (preacherCharacter.phase != countdownPhase || leftClick == 0 || heldItem != itemImplantGun ||
        cursorHotspot < ripperHandle || cursorHotspot > ripperHandle + characterHandleSpan)
        return;
    // The click is cleared so that later handlers in this frame see no click.
    leftClick = 0;
    SayLineId(implantRemark);
}

// Phases 1, 3 and 5 wait for a condition and then send or place JAKE; phases 2, 4, 6 and 7 wait
// for him to be gone or present and then end at 0.
void RunJakePhase() {
    const ColonyCharacter& j = jakeCharacter;
    switch (j.phase) {
        case 1:
            // He waits as long as ROSA is at her post.
            if (rosaCharacter.scene == rosasPost) break;
            j.nextMoveTime = -1;  // he sets off at once
            j.destination = jakesWay;
            j.state = 1;
            j.phase = 2;
            break;
        case 2:
            // He is taken off only after he leaves the shown scene, so he never vanishes in view.
            if (Present(j)) break;
            TakeCharacterOff(j);
            j.phase = 0;
            break;
        case 3:
            // ROSA's phase 2 sets this phase with a phaseTime 60 s ahead.
            if (gameSeconds < j.phaseTime || !MayEnter(j, meetingScene)) break;
            PutCharacterInScene(j, meetingScene, 1);
            j.phase = 4;
            break;
        case 4:
            if (!Present(j) || !PlayerFree()) break;
            StartAt(jakeConversationId, 1010, jakeTopicStep);
            j.phase = 0;
            break;
        case 5:
            // Unlike phase 3, this phase also waits while the player is at ROSA's post.
            if (gameSeconds < j.phaseTime || currentScene == rosasPost ||
                !MayEnter(j, meetingScene))
                break;
            PutCharacterInScene(j, meetingScene, 1);
            j.phase = 6;
            break;
        case 6:
        case 7:
            if (!Present(j) || !PlayerFree()) break;
            // Phases 6 and 7 differ only in the opening position: phase 6 opens at 1020 and phase
            // 7 at 1030.
            AddressPlayer(jakeConversationId, j.phase == 6 ? 1020 : 1030, &jakeTopicStep);
            j.phase = 0;
            break;
        default:
            break;
    }
}

void RunRitaPhase() {
    const ColonyCharacter& r = ritaCharacter;
    // Once she has told her story and heard of the Quil she does not linger near the player.
    if (secretChambersStage == 0 && IsTopicActive(ritaTopicHeroStory) &&
        IsTopicActive(ritaTopicQuil) && Present(r) && currentScene != ritasRoom &&
        r.nextMoveTime > gameSeconds + 3)
        r.nextMoveTime = gameSeconds + 3;
    // Phase 1 waits for her to leave the shown scene, and phase 11 waits for her conversation.
    switch (r.phase) {
        case 1:
            if (Present(r)) break;
            TakeCharacterOff(r);
            r.phase = 0;
            break;
        case 11:
            // The sign of conversation is ignored, so either sign of RITA's id ends the wait; then
            // three figures are cleared and RIPPER is put on the departure step.
            if (std::abs(conversation) != r.conversationId) break;
            TakeCharacterOff(jessicaCharacter);
            TakeCharacterOff(preacherCharacter);
            TakeCharacterOff(marshallCharacter);
            ripperCharacter.state = departureWalk;
            r.phase = 0;
            break;
        default:
            break;
    }
}

// Chains WEBBER's phases 11 to 16: a fade with narration, the cast rearranged in RITA's room, his
// talk, the follower stepping aside, a second fade with narration, then final placements and the
// film. It returns true only on the frame the film starts.
bool RunGathering() {
    const ColonyCharacter& w = professorCharacter;
    switch (w.phase) {
        case gatheringCall:
            // The gathering begins only after the current conversation has ended.
            if (conversation != 0) break;
            StartFadeOutInHold(gatheringFade, gatheringBlack);
            w.phase = gatheringFirstBlack;
            break;
        case gatheringFirstBlack:
            // Nothing happens while the fade runs; during the hold the narration is redrawn, and
            // the rearranging happens once, when the hold reaches 0.
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(narrationX, narrationY, gatheringNarration);
                break;
            }
            // Everyone involved is taken off first, so each is placed again from scratch in RITA's
            // room.
            nextScene = ritasRoom;
            TakeCharacterOff(jessicaCharacter);
            TakeCharacterOff(hackerCharacter);
            TakeCharacterOff(w);
            TakeCharacterOff(ritaCharacter);
            PutCharacterInScene(ritaCharacter, ritasRoom, 1);
            StandAside(hackerCharacter, 405, 400, 2);
            StandAside(w, 290, 350, 1);
            RemoveCharacterFromScene(w.handle, 0);
            RemoveCharacterFromScene(hackerCharacter.handle, 0);
            // This starts PREACHER's countdown, which also enables the implant-gun remark.
            preacherCharacter.phase = countdownPhase;
            preacherCharacter.phaseTime = gameSeconds + preacherDeadline;
            w.phase = gatheringTalk;
            break;
        case gatheringTalk:
            // The talk starts only after the scene change to RITA's room has taken effect.
            if (currentScene != ritasRoom) break;
            StartAt(professorConversationId, gatheringTalkPosition, professorTopicStep);
            w.phase = gatheringAside;
            break;
        case gatheringAside:
            if (conversation != 0) break;
            WalkActorTo(followerActor, 121, 377, 5);
            // The second fade begins two seconds after the follower starts walking.
            w.phaseTime = gameSeconds + 2;
            w.phase = gatheringPause;
            break;
        case gatheringPause:
            if (gameSeconds < w.phaseTime) break;
            StartFadeOutInHold(gatheringFade, gatheringBlack);
            w.phase = gatheringSecondBlack;
            break;
        case gatheringSecondBlack:
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(narrationX, narrationY, hypnosisNarration);
                break;
            }
            TakeCharacterOff(jessicaCharacter);
            followerActor.state = 0;
            TakeCharacterOff(ritaCharacter);
            PutCharacterInScene(jessicaCharacter, jessicasPlace, 0);
            PutCharacterInScene(ritaCharacter, ritasHiding, 1);
            w.phase = 0;
            PlayCutscene(gatheringFilm);
            // The true result makes UpdateColonyCharactersB skip the remaining characters this
            // frame.
            return true;
        default:
            break;
    }
    return false;
}

void RunHackerPhase() {
    const ColonyCharacter& h = hackerCharacter;
    switch (h.phase) {
        case 1:
        case 3:
        case 11:
            if (Present(h)) break;
            TakeCharacterOff(h);
            if (h.phase == 11) hackerFigureMotion = 1;  // gone for good
            // Phase 1 leads to phase 2 so that he returns later; phases 3 and 11 end at 0.
            h.phase = h.phase == 1 ? 2 : 0;
            break;
        case 2:
            // He returns to 301 once phaseTime has passed and the player is not in 301.
            if (gameSeconds < h.phaseTime || !MayEnter(h, hackerReturn)) break;
            PutCharacterInScene(h, hackerReturn, 0);
            h.phase = 0;
            break;
        case 4:
            if (!Present(h) || !PlayerFree()) break;
            StartAt(hackerConversationId, 290, hackerTopicStep);
            h.phase = 0;
            break;
        default:
            break;
    }
}

void RunRosaPhase() {
    const ColonyCharacter& r = rosaCharacter;
    switch (r.phase) {
        case 1:
            if (Present(r)) break;
            TakeCharacterOff(r);
            r.phase = 0;
            break;
        case 2:
            // This phase waits for HACKER's fix-card topic, then schedules JAKE's phase 3 for 60 s
            // later.
            if (!IsTopicActive(hackerTopicFixCard)) break;
            jakeCharacter.phase = 3;
            jakeCharacter.phaseTime = gameSeconds + 60;
            r.phase = 0;
            break;
        case 3:
            SendHackerFromAltar();
            if (!MayEnter(r, altarScene)) break;
            PutCharacterInScene(r, altarScene, 1);
            r.phase = 4;
            break;
        case 4:
            if (!Present(r)) break;
            SendHackerFromAltar();
            // HACKER is sent off before the wait on the player, so he keeps clearing the altar
            // while ROSA stands ready.
            if (!PlayerFree()) break;
            AddressPlayer(rosaConversationId, 1010, &rosaTopicStep);
            r.phase = 0;
            break;
        default:
            break;
    }
}

void RunDoctorPhase() {
    const ColonyCharacter& d = doctorCharacter;
    switch (d.phase) {
        case 1:
            // Phase 1 ends only once he is outside the church area.
            if (d.scene == churchArea) break;
            TakeCharacterOff(d);
            d.phase = 0;
            break;
        case 2:
            // Phases 2 and 5 retry PlaceDoctor each frame after phaseTime, and stay put while no
            // place takes him.
            if (gameSeconds >= d.phaseTime && PlaceDoctor()) d.phase = 0;
            break;
        case 3:
            if (Present(d)) break;
            // The phase-4 timer starts when he leaves the shown scene: 45 s plus a random part
            // from Random(15).
            d.phaseTime = gameSeconds + 45 + Random(15);
            d.phase = 4;
            break;
        case 4:
            if (gameSeconds < d.phaseTime) break;
            // Raises JESSICA's trust to at least 1 and never lowers a higher value.
            if (jessicaTrust < 1) jessicaTrust = 1;
            jessicaCharacter.phase = 5;
            jessicaTopicStep = waitingOnJessica;
            // phaseTime has already passed, so phase 2 places him as soon as a place admits him.
            d.phase = 2;
            break;
        case 5:
            if (gameSeconds >= d.phaseTime && PlaceDoctor()) d.phase = 6;
            break;
        case 6:
            // Besides being present, he must be in state 1 before he speaks.
            if (!Present(d) || d.state != 1 || !PlayerFree()) break;
            AddressPlayer(doctorConversationId, 1010, nullptr);
            d.phase = 0;
            break;
        default:
            break;
    }
}

// Each character's story step runs before that character's idle update in the same frame.
void UpdateColonyCharactersB() {
    RunRipperBlock();
    RunImplantGunRemark();
    RunJakePhase();
    UpdateColonyCharacter(jakeRow);
    RunRitaPhase();
    UpdateColonyCharacter(ritaRow);
    if (RunGathering()) return;  // the film's frame: the rest waits a frame
    UpdateColonyCharacter(professorRow);
    RunHackerPhase();
    UpdateColonyCharacter(hackerRow);
    RunRosaPhase();
    UpdateColonyCharacter(rosaRow);
    RunDoctorPhase();
    UpdateColonyCharacter(doctorRow);
}
