// The first character pass: SEBASTIAN, PREACHER, JESSICA, MARSHALL, MIKE SHIFFER, SLASH and
// GAMBLER, their rows, idle rules and story steps.
#include <array>
#include <cstdlib>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/gambler_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "items/slash_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/disc.h"
#include "runtime/lines.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/shared/idioms.h"
#include "state/story_state.h"

namespace {

using namespace idle_rules;

constexpr int32_t S2 = 131072;  // 2 s
constexpr int32_t S1 = 65536;   // 1 s
constexpr int32_t S3 = 196608;  // 3 s
constexpr int32_t S5 = 327680;  // 5 s

// SEBASTIAN: three gestures 0-9, 10-18 and 19-29, each played up, held and played down.
constexpr IdleRule sebastianRules[] = {
    {.frames = {AtMost(0), Eq(10), Eq(19)},
     .drawRange = 3,
     .outcomes = {Set(0, 1, true, 1), Set(10, 1, true, 2), Set(19, 1, true, 3)},
     .holdBase = S2,
     .holdRange = S5,
     .look = true},
    {.frames = {Eq(9), Eq(18), AtLeast(29)},
     .outcomes = {Set(K, -1)},
     .holdBase = S2,
     .holdRange = S2},
};

// PREACHER: gestures 0-6, 7-13 and 14-24, the last mostly while he talks.
constexpr IdleRule preacherRules[] = {
    {.frames = {AtMost(0), Eq(7), Eq(14)},
     .talk = itOwnTalk,
     .drawRange = 11,
     .outcomes = {Set(0, 1, true, 2), Set(7, 1, true, 4), Set(14, 1, true, 11)},
     .holdBase = S2,
     .holdRange = S3,
     .look = true},
    {.frames = {AtMost(0), Eq(7), Eq(14)},
     .talk = itNotOwnTalk,
     .drawRange = 2,
     .outcomes = {Set(0, 1, true, 1), Set(7, 1, true, 2)},
     .holdBase = S2,
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(6), Eq(13)}, .outcomes = {Set(K, -1)}, .holdBase = S2, .holdRange = S2},
    {.frames = {AtLeast(24)}, .outcomes = {Set(24, -1, false)}},
};

// JESSICA: one gesture over 11-30 with a possible turn back at 20.
constexpr IdleRule jessicaRules[] = {
    {.frames = {Below(11)},
     .outcomes = {Set(11, 1)},
     .holdBase = S1,
     .holdRange = S2,
     .look = true},
    {.frames = {Above(30)},
     .outcomes = {Set(30, -1)},
     .holdBase = S1,
     .holdRange = S2,
     .look = true},
    {.frames = {Eq(20)},
     .gateRange = 11,
     .gateBelow = 4,
     .drawRange = 2,
     .outcomes = {Set(K, -1, true, 1), Set(K, 1, true, 2)},
     .holdBase = S1,
     .holdRange = S1,
     .look = true},
};

// MARSHALL: 1-7 up and back, 19-29 from a pause at 38, 28 down to 18, 29-45 around 38.
constexpr IdleRule marshallRules[] = {
    {.frames = {Below(1)},
     .drawRange = 11,
     .outcomes = {Set(28, -1, false, 4), Set(1, 1, true, 11)},
     .holdRange = S3},
    {.frames = {Eq(7)}, .step = 1, .outcomes = {Set(K, -1)}, .holdRange = S3},
    {.frames = {Eq(18)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(38, 1, true, 5), Set(38, K, true, 11)},
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(28)}, .step = -1, .outcomes = {Set(29, 1)}, .holdRange = S3},
    {.frames = {Above(45)}, .outcomes = {Set(45, -1)}, .holdRange = S3},
    {.frames = {Eq(38)},
     .drawRange = 13,
     .outcomes = {Set(K, -1, true, 4), Set(K, 1, true, 8), Set(K, 0, true, 13)},
     .holdRange = S3},
    {.frames = {Eq(29)}, .step = 1, .outcomes = {Set(1, K)}, .holdRange = S3},
};

// MIKE's rules follow MARSHALL's pattern around frame 37, with a detour between 7 and 13. Going
// down at 18, a draw below 7 sets frame 37 with step 1, and any other draw sets 37 and keeps step
// -1. At 37 a draw of 8-12 sets step 0, after which restartFrame 18 restarts him forward. The two
// frame-18 rules are told apart only by step.
constexpr IdleRule mikeRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(28, -1, false)}},
    {.frames = {Eq(7)}, .step = 1, .outcomes = {Set(13, K)}, .holdRange = S3},
    {.frames = {Eq(18)}, .step = 1, .outcomes = {Set(K, -1)}, .holdRange = S3},
    {.frames = {Eq(12)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(13, 1, true, 7), Set(7, K, true, 11)},
     .holdRange = S3},
    {.frames = {Eq(18)},
     .step = -1,
     .drawRange = 11,
     .outcomes = {Set(37, 1, true, 7), Set(37, K, true, 11)},
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(28)}, .step = -1, .outcomes = {Set(29, 1)}, .holdRange = S3, .look = true},
    {.frames = {Above(45)}, .outcomes = {Set(45, -1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(37)},
     .drawRange = 13,
     .outcomes = {Set(K, -1, true, 4), Set(K, 1, true, 8), Set(K, 0, true, 13)},
     .holdRange = S3},
    {.frames = {Eq(29)}, .step = 1, .outcomes = {Set(1, K)}, .holdRange = S3},
};

// SLASH: gestures 1-9, 10-15 and 17-33; at the bottom of each the next is drawn.
constexpr IdleRule slashRules[] = {
    {.frames = {Below(1)}, .outcomes = {Set(1, 1)}, .holdRange = S3, .look = true},
    {.frames = {Eq(9)}, .step = 1, .outcomes = {Set(K, -1)}, .holdRange = S3},
    {.frames = {Eq(1)},
     .step = -1,
     .drawRange = 13,
     .outcomes = {Set(10, 1, true, 4), Set(17, 1, true, 8), Set(K, 1, true, 13)},
     .holdRange = S3,
     .look = true},
    {.frames = {Eq(15)}, .step = 1, .outcomes = {Set(K, -1)}, .holdRange = S3},
    {.frames = {Eq(10)},
     .step = -1,
     .drawRange = 13,
     .outcomes = {Set(1, 1, true, 4), Set(17, 1, true, 8), Set(K, 1, true, 13)},
     .holdRange = S3,
     .look = true},
    {.frames = {Above(33)}, .outcomes = {Set(33, -1, false)}},
    {.frames = {Eq(17)},
     .step = -1,
     .drawRange = 13,
     .outcomes = {Set(1, 1, true, 4), Set(10, 1, true, 8), Set(K, 1, true, 13)},
     .holdRange = S3,
     .look = true},
};

// GAMBLER: frames 1-7, 7-23 and 24-30.
constexpr IdleRule gamblerRules[] = {
    {.frames = {AtMost(1)}, .outcomes = {Set(1, 1)}, .holdBase = S2, .holdRange = S2},
    {.frames = {Eq(7), AtLeast(30)},
     .drawRange = 13,
     .outcomes = {Set(7, 1, true, 3), Set(7, -1, true, 8), Set(30, -1, true, 13)},
     .holdBase = S2,
     .holdRange = S2,
     .look = true},
    {.frames = {Eq(23)}, .outcomes = {Set(K, -1, false)}},
    {.frames = {Eq(24)}, .outcomes = {Set(K, 1)}, .holdBase = S2, .holdRange = S2, .look = true},
};

// GAMBLER's talk opens where he knows the player.
void GamblerClicked() {
    // Called through gamblerRow.afterClick right after the click's StartConversation:
    // acquaintanceLevel 0 opens at 9000, and any other level at 9010.
    dialoguePosition = gamblerCharacter.acquaintanceLevel != 0 ? 9010 : 9000;
    gamblerTopicStep = -1;
}

// Sets all three flags, so PlayerFree is false during a scripted walk; JESSICA's phase 6 clears
// them again on arrival.
void LockForWalk() {
    inputLocked = sequenceActive = scriptedWalk = 1;
}

// The scene that phase 1 of the PREACHER and of JESSICA places them in.
constexpr int32_t altarScene = 313;
// Where phase 8 shows the narration box during the fade hold.
constexpr int32_t preacherNarrationX = 10320, preacherNarrationY = 10240;
const char* const preacherNarration =
    "You spend what seems a whole day on your knees in prayer.|"
    "At last you crawl on and reach the central channel.";

}  // namespace

// Sprite block 8, shading slot 6 (table 7), the default 8192 idle step time and no idle exclusion.
const ColonyCharacterRow sebastianRow = {
    .handle = sebastianHandle, .spriteIndex = 8, .shadingSlot = 6, .rules = sebastianRules};
// Steps faster than the default (6554 per idle step) and has no label or click in scene 324.
const ColonyCharacterRow preacherRow = {.handle = preacherHandle,
                                        .spriteIndex = 9,
                                        .shadingSlot = 5,
                                        .idleStepTime = 6554,
                                        .rules = preacherRules,
                                        .noLabelScene = 324};
// Uses her own sprite sets (spriteIndex 0) and no colour table; after a talk she resumes forward
// at frame 20, the point where her gesture may turn back.
const ColonyCharacterRow jessicaRow = {
    .handle = jessicaHandle, .idleStepTime = 6000, .frameAfterTalk = 20, .rules = jessicaRules};
// Slot 11 gives table 10; a step of 0 restarts at frame 18; in scene 318 he is hidden while in
// states 1 or -1; his fixed corridor arrival is (456, 468) in direction 3.
const ColonyCharacterRow marshallRow = {.handle = marshallHandle,
                                        .spriteIndex = 11,
                                        .shadingSlot = 11,
                                        .noIdleScene = 318,
                                        .frameAfterTalk = 38,
                                        .restartFrame = 18,
                                        .rules = marshallRules,
                                        .arrivalX = 456,
                                        .arrivalY = 468,
                                        .arrivalDirection = 3,
                                        .tallInHunt = true};
// Slot 1 gives table 2; his fixed corridor arrival is (407, 468), beside MARSHALL's.
const ColonyCharacterRow mikeRow = {.handle = mikeHandle,
                                    .spriteIndex = 12,
                                    .shadingSlot = 1,
                                    .noIdleScene = 353,
                                    .frameAfterTalk = 37,
                                    .restartFrame = 18,
                                    .rules = mikeRules,
                                    .arrivalX = 407,
                                    .arrivalY = 468,
                                    .arrivalDirection = 3};
// Slot 4 gives table 5; after a talk he resumes forward from frame 1, the bottom of his first
// gesture.
const ColonyCharacterRow slashRow = {.handle = slashHandle,
                                     .spriteIndex = 13,
                                     .shadingSlot = 4,
                                     .noIdleScene = 317,
                                     .frameAfterTalk = 1,
                                     .rules = slashRules};
// Slot 12 gives table 11; his click also sets the talk's opening through GamblerClicked.
const ColonyCharacterRow gamblerRow = {.handle = gamblerHandle,
                                       .spriteIndex = 14,
                                       .shadingSlot = 12,
                                       .idleStepTime = 6554,
                                       .noIdleScene = 322,
                                       .frameAfterTalk = 7,
                                       .rules = gamblerRules,
                                       .afterClick = GamblerClicked};

// Most cases act once their condition holds and then set the phase to 0, so a phase works as a
// one-shot request. Phases 7 and 8 chain: the end of the talk starts a fade, and the fade's hold
// shows the narration before cutscene 8 plays.
void RunPreacherPhase() {
    const ColonyCharacter& p = preacherCharacter;
    switch (p.phase) {
        case 1:
            if (IsTopicActive(jessicaTopicHeroStory) && currentScene != altarScene &&
                CanCharacterEnterScene(p.handle, altarScene)) {
                PutCharacterInScene(p, altarScene, 1);
                p.phase = 0;
            }
            break;
        case 2:
            // Taken off only once the player has left his scene, so he never vanishes in view.
            if (p.scene != currentScene) {
                TakeCharacterOff(p);
                p.phase = 0;
            }
            break;
        case 5:
            if (p.scene == currentScene) break;
            // In these scenes he is taken off at once; elsewhere he is sent toward 301 and the
            // phase stays 5, so the check repeats every frame.
            switch (p.scene) {
                case 301:
                case 311:
                case 313:
                case 314:
                case 315:
                case 316:
                case 325:
                case 326:
                case 327:
                case 328:
                    TakeCharacterOff(p);
                    p.phase = 0;
                    break;
                default:
                    p.nextMoveTime = 0;  // he heads for 301
                    p.destination = 301;
                    break;
            }
            break;
        case 6:
            // Waits until he shares the player's scene and the player is free, then opens at
            // position 8200 with preacherTopicStep at -1.
            if (p.scene == currentScene && PlayerFree()) {
                AddressPlayer(preacherConversationId, 8200, &preacherTopicStep);
                p.phase = 0;
            }
            break;
        case 7:
            // Once the talk has ended, caughtByPreacher is cleared and a fade out with a hold
            // begins.
            if (conversation == 0) {
                p.phase = 8;
                caughtByPreacher = 0;
                StartFadeOutInHold(32768, 327680);
            }
            break;
        case 8:
            // Waits for the fade out; the narration box is shown each frame of the hold, and when
            // the hold ends cutscene 8 plays.
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(preacherNarrationX, preacherNarrationY, preacherNarration);
            } else {
                p.phase = 0;
                PlayCutscene(8);
            }
            break;
        case 11:
            // phaseTime is in gameSeconds; once it has passed, gameOverLine is set and the phase
            // stays 11.
            if (gameSeconds >= p.phaseTime) gameOverLine = 0x100128;
            break;
        default:
            break;
    }
}

void RunJessicaPhase() {
    const ColonyCharacter& j = jessicaCharacter;
    switch (j.phase) {
        case 1:
            // Any SEBASTIAN topic past step 1 is enough, provided she can enter the altar scene
            // and the player is not already there.
            if ((sebastianTopicWhatsHappening > 1 || sebastianTopicWhereAreWe > 1 ||
                 sebastianTopicAboutAliens > 1) &&
                currentScene != altarScene && CanCharacterEnterScene(j.handle, altarScene)) {
                PutCharacterInScene(j, altarScene, 1);
                j.phase = 2;
            }
            break;
        case 2:
            if (conversation == jessicaConversationId) {
                j.acquaintanceLevel = 2;
                j.phase = 3;
            }
            break;
        case 3:
        case 4:
            // Leaving the altar in phase 3 or 4 takes her off and sets the doctor's phase 2 to
            // fall due 60 gameSeconds later.
            if (currentScene != altarScene) {
                TakeCharacterOff(j);
                j.phase = 0;
                jessicaTopicStep = 4;
                doctorCharacter.phase = 2;
                doctorCharacter.phaseTime = gameSeconds + 60;
                sebastianCharacter.state = 1;  // he may roam again
            }
            break;
        case 5:
            if (gameSeconds < j.phaseTime) break;
            // The first scene that is not the current one and that she can enter is used; if there
            // is none, the phase stays 5 and retries next frame.
            for (int32_t scene : {301, 321, 311, 315}) {
                if (scene == currentScene || !CanCharacterEnterScene(j.handle, scene)) continue;
                PutCharacterInScene(j, scene, 0);
                j.phase = 0;
                break;
            }
            break;
        case 6:
            LockForWalk();
            // Only when the follower arrives at (368, 348) are the walk flags cleared, the player
            // turned and her talk opened at 8030.
            if (WalkActorUntilArrived(followerActor, 368, 348, 4)) {
                inputLocked = sequenceActive = scriptedWalk = 0;
                TurnPlayerTo(10);
                AddressPlayer(jessicaConversationId, 8030, &jessicaTopicStep);
                j.phase = 0;
            }
            break;
        case 7:
            LockForWalk();
            // Both walk toward (599, 341) each frame, but the fade starts as soon as the follower
            // passes x 500, not on arrival.
            WalkActorUntilArrived(followerActor, 599, 341, 0);
            WalkActorUntilArrived(playerActor, 599, 341, 0);
            if (followerActor.x > 500) {
                StartFadeOutIn(65536);
                j.phase = 8;
            }
            break;
        case 8:
            // When fadeInStep becomes nonzero, the fade in is started, the next scene is set to
            // 325 and phase 21 continues the walk there.
            if (fadeInStep != 0) {
                StartFadeIn(32768);
                nextScene = 325;
                j.phase = 21;
            }
            break;
        case 10:
            if (gameSeconds >= j.phaseTime) gameOverLine = 0x100123;
            break;
        case 21:
            LockForWalk();
            // Only the follower's arrival at (292, 327) moves the sequence on to scene 326; the
            // player's walk result is not checked.
            WalkActorUntilArrived(playerActor, 292, 327, 3);
            if (WalkActorUntilArrived(followerActor, 292, 327, 3)) {
                j.phase = 22;
                nextScene = 326;
            }
            break;
        case 22:
            // The follower's arrival at (310, 370) in the next scene ends the sequence.
            if (WalkActorUntilArrived(followerActor, 310, 370, 2)) j.phase = 0;
            break;
        default:
            break;
    }
}

// While the hunt flag is nonzero the five colonists listed are sent back to their hiding places;
// only value 1 also runs the checks that end the game.
void RunMarshallHunt() {
    const ColonyCharacter& m = marshallCharacter;
    if (marshallHunt != 0) {
        // The colonists keep to their hiding places.
        struct Hiding {
            const ColonyCharacter* who;
            int32_t place;
        };
        const Hiding hidings[] = {{&jakeCharacter, 313},
                                  {&professorCharacter, 323},
                                  {&rosaCharacter, 313},
                                  {&doctorCharacter, 322},
                                  {&gamblerCharacter, 322}};
        for (const Hiding& h : hidings) {
            // Only those away from their place get a destination, with nextMoveTime zeroed.
            if (h.who->scene == h.place) continue;
            h.who->nextMoveTime = 0;
            h.who->destination = h.place;
        }
    }
    if (marshallHunt != 1) return;
    // Sharing his scene ends the game unless it is the plaza (315) with the player in zone 17; his
    // reaching 353 ends it in any case.
    if (m.scene == currentScene) {
        if (currentScene != 315) {
            gameOverLine = 0x100120;
        } else if (playerActor.zone != 17) {
            gameOverLine = 0x100121;
        }
    }
    if (m.scene == 353) gameOverLine = 0x100122;
    // Any game-over line stops the hunt, including one set elsewhere earlier in the frame.
    if (gameOverLine != 0) marshallHunt = 0;
    // He is pinned each frame at (540, 274) in direction 2 on frame 19; in states up to 1,
    // animTimer is pushed 32768 units (half a second) past the clock.
    if (currentScene == 315) {
        // He waits at the plaza's far side, still.
        m.x = 540;
        m.y = 274;
        m.poseDirection = 2;
        m.idleFrame = 19;
        if (m.state <= 1) m.animTimer = GameTimeAdd(gameClock, 32768);
    }
}

void RunSlashCall() {
    // Fires once: after he opens the talk at 8040 with slashTopicStep at -1, slashCallsPlayer is
    // cleared.
    if (slashCallsPlayer != 1 || slashCharacter.scene != currentScene || !PlayerFree()) return;
    StartConversation(slashConversationId);
    dialoguePosition = 8040;
    scriptedWalk = 1;
    conversationSetScriptedWalk = 1;
    slashTopicStep = -1;
    slashCallsPlayer = 0;
}

void RunGamblerHome() {
    // Only while the player is elsewhere is he taken off and placed straight in 322, and the flag
    // cleared.
    if (gamblerGoesHome != 1 || gamblerCharacter.scene == currentScene) return;
    TakeCharacterOff(gamblerCharacter);
    PutCharacterInScene(gamblerCharacter, 322, 0);
    gamblerGoesHome = 0;
}

// Each story step runs just before its character's block, so the position, pose and state changes
// it makes are drawn in the same frame.
void UpdateColonyCharactersA() {
    UpdateColonyCharacter(sebastianRow);
    RunPreacherPhase();
    UpdateColonyCharacter(preacherRow);
    RunJessicaPhase();
    UpdateColonyCharacter(jessicaRow);
    RunMarshallHunt();
    UpdateColonyCharacter(marshallRow);
    UpdateColonyCharacter(mikeRow);
    RunSlashCall();
    UpdateColonyCharacter(slashRow);
    RunGamblerHome();
    UpdateColonyCharacter(gamblerRow);
}

namespace {

// Ours: the base lights of the twelve colony tables, told apart on generated data.
constexpr int32_t colonyTableLights[colonyFigureTableCount][3] = {
    {28, 50, 20}, {20, 56, 24}, {24, 44, 30}, {30, 40, 18}, {18, 48, 28}, {26, 58, 16},
    {31, 52, 26}, {16, 40, 31}, {22, 62, 22}, {30, 60, 30}, {20, 36, 22}, {27, 46, 12},
};
// Static storage, so the data() pointers passed to RegisterSceneFigureTable outlive the call.
std::array<ActorPalette, colonyFigureTableCount> colonyBaseTables;

}  // namespace

void RegisterColonyFigureTables() {
    // Table n (1-12) is built from row n - 1 of colonyTableLights and registered for scene 0 at
    // sceneTableColony + n - 1.
    for (int32_t n = 1; n <= colonyFigureTableCount; n++) {
        const int32_t* light = colonyTableLights[n - 1];
        colonyBaseTables[n - 1] = MakeActorPalette(light[0], light[1], light[2]);
        RegisterSceneFigureTable(0, sceneTableColony + n - 1, colonyBaseTables[n - 1].data());
    }
    // Reset together with the tables, so the light's colour table is filled whenever the colony
    // tables are registered.
    ResetGlowPalette();
}
