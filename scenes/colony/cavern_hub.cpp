// Scene 301, the cavern hub: the hero's first arrival in the colony, the return arrival with
// JESSICA's talk, the force bridge the data reader extends, and the escape the chambers
// corridor starts: the Controllers lured away, then 120 seconds to cross to the control room.
#include "scenes/colony/cavern_hub.h"
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "frontend/cutscene_screen_words.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/gambler_conversation_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/jake_conversation_words.h"
#include "items/jessica_conversation_words.h"
#include "items/mike_conversation_words.h"
#include "items/professor_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "items/rosa_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/music_themes_words.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/cavern_hub_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/preachers_room_words.h"
#include "scenes/colony/tarot_room_words.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Coming back from this scene with cutsceneReturnScene 408 is the return arrival. Any other return
// from it is the first arrival.
constexpr int32_t cutsceneScene = 5;
constexpr int32_t frameStep = 0x1111;  // 1/15 s
// Zone 19 becomes walkable at bridge frame 19, the bridge hotspot answers from frame 20, and 23 is
// the last extension frame.
constexpr int32_t bridgeWalkableFrame = 19, bridgeHotspotFrame = 20, bridgeFullFrame = 23;
constexpr int32_t bridgeZone = 19;
// bridgeDeathLine is stored in gameOverLine by StepBridge. caughtLine goes to DieLater when the
// countdown runs out.
constexpr int32_t bridgeDeathLine = 0x100124, caughtLine = 0x100126;

ActorPalette cavernPalette = MakeActorPalette(22, 40, 31);
constexpr uint16_t cavernWalkPoints[] = {599, 300, 592, 300, 550, 300, 470, 300,
                                         245, 322, 198, 321, 32,  339, 0,   0};

constexpr OwnLine cavernLines[] = {
    {1, "These posts hold up a whole mountain?"},
    {2, "Over there... it looks like a guard post."},
    {3, "A bridge of pure energy. Amazing."},
    {21, "No time for a stroll now."},
    {22, "Oh no... they're back!"},
    {201, "I can't see the bottom."},
    {202, "Jump? No. The easy way out is for losers."},
};

constexpr const char* preacherNarration = "Jessica leads you to the preacher's room.";
constexpr const char* escapeNarration =
    "Jessica and the hacker have drawn the Controllers away.|Now it's your turn.";

void FadeAmbience() {
    FadeOutAmbience(static_cast<ResourceNumber>(cavernAmbienceSound));
}

ResourceNumber Noise() {
    return static_cast<ResourceNumber>(cavernNoiseSound + Random(5));
}

// If the comment on GamblerRests holds for NextDeadline, the next noise comes 5-15 s later. Draw 2
// plays nothing; draws 0, 1 and 3 each pan one of five noises differently.
void StepAmbience() {
    if (!DeadlinePassed(cavernAmbienceTime)) return;
    cavernAmbienceTime = NextDeadline(0x50000, 0xA0000);
    switch (Random(4)) {
        case 0:
            nextSoundPanTarget = 10000;
            nextSoundVolumeTarget = 0;
            PlaySoundEffect(Noise(), -2000, -1, -1000, soundOnce);
            break;
        case 1:
            nextSoundPanTarget = -2000;
            nextSoundVolumeTarget = -3000;
            PlaySoundEffect(Noise(), 0, -1, 3000, soundOnce);
            break;
        case 3:
            nextSoundVolumeTarget = -3000;
            PlaySoundEffect(Noise(), 0, -1, -2000, soundOnce);
            break;
        default:
            break;
    }
}

void ActorOff(ActorRecord& actor) {
    actor.state = 0;
    actor.scene = 0;
}

// Starts an actor at 587, 299, where the hero appears coming from 302, and walks it to 124, 336.
void SendActor(ActorRecord& actor) {
    InitActor(actor, 587, 299, 6);
    actor.scene = 301;
    WalkActorTo(actor, 124, 336, -1);
}

bool Due() {
    return gameSeconds >= cavernSequenceTime;
}

void StepSequence() {
    // Stages 3-4 open the door while the inventory is shut. Stage 5 starts the bridge 2 s later.
    // Stages 6 and 7 send the partner and then colonyActor2. Stage 8 sends JESSICA to 311 and the
    // hacker to 315. Stages 9-10 show the narration and give back control. Stage 11 catches the
    // hero if he is still here when time runs out.
    switch (cavernSequence) {
        case 1:
            if (conversation == 0) cavernSequence = 2;
            break;
        case 2:
            if (RunBlackNarration(cavernNarrationStage, 0x8000, 0x10000, preacherNarration)) break;
            returnArrivalFrame = 0;
            nextScene = 312;
            FadeAmbience();
            TakeCharacterOff(jessicaCharacter);
            cavernSequence = 0;
            break;
        case 3:
        case 4:
            inventoryEnabled = 0;
            inventoryPanelState = 0;
            // Stage 3 is entered from 350 with its time 3 s ahead. Stage 4 ends when
            // StepDoorAndLight clears cavernDoorOpening after the last door frame.
            if (cavernSequence == 3 && Due()) {
                cavernSequence = 4;
                cavernDoorOpening = 1;
            } else if (cavernSequence == 4 && cavernDoorOpening == 0) {
                cavernSequence = 5;
                cavernSequenceTime = gameSeconds + 2;
            }
            break;
        case 5:
            if (!Due()) break;
            // bridgeSignal starts the receiver animation in StepBridge. escapeUnderway unlocks the
            // control room hotspot.
            bridgeSignal = escapeUnderway = 1;
            cavernSequenceTime += 2;
            cavernSequence = 6;
            break;
        case 6:
        case 7:
            if (!Due()) break;
            SendActor(cavernSequence == 6 ? partnerActor : colonyActor2);
            // The partner leaves 1 s before colonyActor2, and stage 8 comes 5 s after
            // colonyActor2.
            cavernSequenceTime += cavernSequence == 6 ? 1 : 5;
            ++cavernSequence;
            break;
        case 8:
            if (!Due()) break;
            jessicaCharacter.destination = 311;
            jessicaCharacter.nextMoveTime = 0;
            jessicaCharacter.state = 1;
            hackerCharacter.state = 1;
            hackerCharacter.destination = 315;
            hackerCharacter.nextMoveTime = 0;
            cavernSequenceTime += 3;
            cavernSequence = 9;
            break;
        case 9:
            if (!Due()) break;
            cavernNarrationStage = 0;
            cavernSequence = 10;
            // Stage 9 falls through so the narration begins on the same frame its stage counter is
            // reset.
            [[fallthrough]];
        case 10:
            if (RunBlackNarration(cavernNarrationStage, 0xC000, 0x50000, escapeNarration)) break;
            SetMusicTheme(3101);
            themePieceBudget = 500;
            ActorOff(partnerActor);
            ActorOff(colonyActor2);
            TakeCharacterOff(jessicaCharacter);
            TakeCharacterOff(hackerCharacter);
            ActorOff(followerActor);
            bridgeExtension = bridgeMotion = 0;
            inventoryEnabled = 1;
            PlacePlayer(126, 324, 10);
            playerActor.scene = 301;
            scriptedWalk = 0;
            // The hero has 120 s to cross. Hotspot 6 leads to action 7 and scene 302. If he is
            // still here at the deadline, stage 11 brings the Controllers back.
            cavernSequenceTime = gameSeconds + 120;
            inputLocked = sequenceActive = 0;
            cavernSequence = 11;
            break;
        case 11:
            if (!Due()) break;
            InitActor(partnerActor, 192, 308, 10);
            InitActor(colonyActor2, 198, 312, 11);
            partnerActor.scene = colonyActor2.scene = 301;
            WalkActorTo(partnerActor, 406, 306, -1);
            WalkActorTo(colonyActor2, 406, 306, -1);
            inputLocked = 1;
            SayLine(22);
            WalkPlayerTo(1, 1, -1);
            TurnPlayerToPoint(198, 312);
            SetMusicTheme(3108);
            musicFadeMs = 100;
            // The death follows 0x50000, that is 5 s, after the hero is caught.
            DieLater(caughtLine, 0x50000);
            cavernSequence = 0;
            break;
        default:
            break;
    }
}

// An arrival overlay: `last` frames, then 0; the step that reaches `talkAt` starts JESSICA's
// talk.
void StepOverlay(int32_t& counter, int32_t& time, int32_t last, ResourceNumber sprite,
                 int32_t talkAt) {
    // A counter of 0 means the overlay is idle. The time is refreshed if it is below
    // freshTimerLimit. talkAt -1 never matches, so only the return arrival, at step 40, starts
    // JESSICA's talk. Once the counter passes last, it drops to 0 and drawing stops.
    if (counter == 0) return;
    if (time < freshTimerLimit) time = ClockPlus(frameStep);
    StepFrames(time, frameStep, false, [&] {
        ++counter;
        if (counter == talkAt) {
            StartConversation(jessicaConversationId);
            dialoguePosition = 8200;
            jessicaTopicStep = -1;
            sequenceActive = inputLocked = 0;
        }
        if (counter > last) {
            counter = 0;
            return false;
        }
        return true;
    });
    // Counter values start at 1, so the sprite frame is counter - 1, beginning at frame 0.
    if (counter != 0) AddSprite(0, sprite, counter - 1, 0, 0);
}

void StepDoorAndLight() {
    if (cavernDoorOpening != 0) {
        // The door steps every 0x1555, about 1/12 s, through frame 19. It then vanishes and starts
        // a light flicker of 12 counts, 1 s later.
        StepFrames(cavernDoorTime, 0x1555, false, [] {
            if (++cavernDoorFrame <= 19) return true;
            cavernDoorFrame = cavernDoorOpening = 0;
            cavernLightFlicker = 12;
            cavernLightTime = ClockPlus(0x10000);
            return false;
        });
    }
    if (cavernDoorFrame != 0)
        AddSprite(400, static_cast<ResourceNumber>(cavernDoorSprite), cavernDoorFrame, 0, 0);
    if (cavernLightFlicker < 0) cavernLightFlicker = 0;  // a damaged save's count: no flicker
    // The sound plays on the first count. Each odd count lights the sprite for about 0.04-0.09 s,
    // and even counts stay dark for up to 1/16 s. The 12 counts give six flashes.
    if (cavernLightFlicker != 0 && DeadlinePassed(cavernLightTime)) {
        if (cavernLightFlicker == 12)
            PlaySoundEffect(static_cast<ResourceNumber>(cavernLightSound), 0, -1, 0, soundOnce);
        --cavernLightFlicker;
        cavernLightTime =
            (cavernLightFlicker & 1) != 0 ? NextDeadline(0xA3D, 0xDC3) : NextDeadline(0, 0x1000);
    }
    if ((cavernLightFlicker & 1) != 0)
        AddSprite(0, static_cast<ResourceNumber>(cavernLightSprite), 1, 0, 0);
}

void StepBridge() {
    if (bridgeSignal != 0) {
        // The receiver plays frames 1-7 with a sound on frame 1, then hands over to the bridge by
        // setting bridgeMotion to 1.
        StepFrames(receiverTime, frameStep, false, [] {
            ++receiverFrame;
            if (receiverFrame == 1) {
                nextSoundPanTarget = 0;
                PlaySoundEffect(static_cast<ResourceNumber>(receiverSound), 0, -1, 10000,
                                soundOnce);
            }
            if (receiverFrame <= 7) return true;
            receiverFrame = 0;
            bridgeMotion = 1;
            bridgeSignal = 0;
            return false;
        });
    }
    if (receiverFrame != 0)
        AddSprite(9900, static_cast<ResourceNumber>(receiverSprite), receiverFrame, 0, 0);
    if (bridgeMotion != 0) {
        // The sound plays at frame 18 while the bridge extends. Past 23 the frame falls back to 19
        // and waits 2 s, so it keeps cycling 19-23. Reaching 0 stops the motion. Leaving 1-23
        // while escapeUnderway is 0 stores the death line.
        StepFrames(bridgeStepTime, frameStep, false, [] {
            bridgeExtension += bridgeMotion;
            if (bridgeExtension == 18 && bridgeMotion > 0) {
                nextSoundPanTarget = 10000;
                PlaySoundEffect(static_cast<ResourceNumber>(bridgeSound), 0, -1, 0, soundOnce);
            }
            if (bridgeExtension >= 1 && bridgeExtension <= bridgeFullFrame) return true;
            if (escapeUnderway == 0) gameOverLine = bridgeDeathLine;
            if (bridgeExtension > bridgeFullFrame) {
                bridgeExtension = bridgeWalkableFrame;
                bridgeStepTime = ClockPlus(0x20000);
            } else {
                bridgeMotion = 0;
            }
            return false;
        });
    }
    if (bridgeExtension != 0)
        AddSprite(10, static_cast<ResourceNumber>(bridgeSprite), bridgeExtension, 0, 0);
    // Runs every frame, so the walk zone follows the bridge frame even while it is not moving.
    disabledZones[bridgeZone] = bridgeExtension < bridgeWalkableFrame ? 1 : 0;
}

void Arrivals() {
    int32_t scene = 0;
    // Walk action 19, the bridge, is not listed here, so it is left set.
    switch (ArrivedAction()) {
        case 1:
            scene = 311;
            break;
        case 3:
            scene = 350;
            break;
        case 4:
            scene = 321;
            break;
        case 7:
            scene = 302;
            break;
        default:
            return;
    }
    nextScene = scene;
    FadeAmbience();
    walkAction = 0;
}

bool ExitRefused(bool refused) {
    if (!refused) return false;
    if (leftClick) {
        leftClick = 0;
        SayLine(21);
    }
    return true;
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("FISSURE");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(400, 430);
                SayLineOrDefaultReply(201 + NextLineIndex(fissureRemarkIndex, 2));
            }
            break;
        case 2:
        case 3:
            cursorShape = cursorArrowLeft;
            // The west exits close during the alarm and during the final countdown; exit 4 closes
            // only during the countdown.
            if (ExitRefused(colonyAlarm != 0 || cavernSequence == 11)) break;
            if (cursorHotspot == 2)
                ExitHotspot(cursorArrowLeft, 21, 330, 3, 1);
            else
                ExitHotspot(cursorArrowLeft, 126, 324, 3, 3);
            break;
        case 4:
            cursorShape = cursorArrowLeft;
            if (ExitRefused(cavernSequence == 11)) break;
            ExitHotspot(cursorArrowLeft, 196, 311, 4, 4);
            break;
        case 5:
            // Below frame 20 the bridge hotspot is dropped entirely.
            if (bridgeExtension < bridgeHotspotFrame) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("FORCE BRIDGE");
            if (WalkPlayerOnClick(519, 300, 9)) {
                walkAction = bridgeZone;
                SayLineOrDefaultReply(3);
            }
            break;
        case 6:
            ShowLabel("CONTROL ROOM");
            if (!leftClick || playerBusy) break;
            leftClick = 0;
            // Before the escape, the control room only gets a remark, and only while the hero
            // stands west of x 490.
            if (escapeUnderway != 0) {
                WalkActorTo(playerActor, 587, 299, 0);
                walkAction = 7;
            } else if (playerActor.x < 490) {
                SayLineOrDefaultReply(2);
            }
            break;
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
            cursorHotspot = -1;
            break;
        case 20:
            ShowLabel("POSTS");
            SayLineOnClick(1);
            break;
        default:
            break;
    }
}

// Puts each colony character in its scene with its topic step for the second visit. JESSICA stays
// here with state -1 at 370, 309, and the preacher moves to 1312.
void ReturnArrival() {
    PutCharacterInScene(jessicaCharacter, 301, 0);
    jessicaCharacter.y = 309;
    jessicaCharacter.state = -1;
    jessicaCharacter.x = 370;
    RemoveCharacterFromScene(preacherHandle, 0);
    PutCharacterInScene(preacherCharacter, 1312, 1);
    PutCharacterInScene(ritaCharacter, 328, 1);
    ritaCharacter.phase = 11;
    ritaTopicStep = 3;
    PutCharacterInScene(gamblerCharacter, 322, 0);
    gamblerTopicStep = 11;
    PutCharacterInScene(hackerCharacter, 322, 0);
    hackerTopicStep = 3;
    PutCharacterInScene(slashCharacter, 317, 1);
    PutCharacterInScene(marshallCharacter, 318, 1);
    PutCharacterInScene(rosaCharacter, 315, 0);
    rosaTopicStep = 2;
    PutCharacterInScene(jakeCharacter, 315, 0);
    jakeTopicStep = 2;
    PutCharacterInScene(doctorCharacter, 315, 0);
    doctorTopicStep = 4;
    PutCharacterInScene(professorCharacter, 316, 0);
    professorTopicStep = 2;
    professorCharacter.acquaintanceLevel = 1;
    PutCharacterInScene(mikeCharacter, 316, 0);
    mikeCharacter.acquaintanceLevel = 1;
}

// The inventory is emptied and refilled with four items. The RIPPER starts as colonyActor1 at 287,
// 315 with state 30101.
void FirstArrival() {
    SetMusicTheme(3156);
    PlacePlayer(378, 303, 10);
    inventoryPanelState = inventoryFrozen = 0;
    inventoryFirstSlot = 0;
    for (int32_t& entry : inventoryList) entry = 0;
    inventoryCount = 0;
    for (int32_t item : {itemBiocontainer9, itemScrewdriver, itemSecretSign, itemRobotHand})
        AddInventoryItem(item);
    firstArrivalFrame = 1;
    scriptedWalk = 1;
    InitActor(colonyActor1, 287, 315, 1);
    colonyActor1.scene = 301;
    ripperState = 30101;
    ResetColonyCharacters();
}

void EnterScene301(int32_t) {
    SetWalkArea(-2982.994f, 491.642f, 2985.112f, -2273.384f, 2884.75f, 690.245f, 168.0f,
                cavernWalkPoints, cavernPalette.data());
    SetMusicTheme(savedMusicTheme);
    PlaySoundEffect(static_cast<ResourceNumber>(cavernAmbienceSound), -1585, -1, 0, soundLooped);
    cavernAmbienceTime = NextDeadline(0x50000, 0xA0000);
    const int32_t from = currentScene;
    // The branches depend on the scene the hero came from. The cutscene case checks
    // cutsceneReturnScene first, and 350 checks for stage 3 before its ordinary arrival.
    if (from == cutsceneScene && cutsceneReturnScene == 408) {
        PlacePlayer(378, 303, 10);
        inventoryPanelState = inventoryFrozen = 0;
        returnArrivalFrame = 1;
        secretDoorFrame = 17;
        secretDoorLeftOpen = 1;
        ResetColonyCharacters();
        ActorOff(followerActor);
        ReturnArrival();
        inputLocked = 1;
        mikeTopicStep = 3;
    } else if (from == cutsceneScene) {
        FirstArrival();
    } else if (from == 302) {
        PlacePlayer(587, 299, 6);
    } else if (from == 311) {
        PlacePlayer(21, 330, 9);
        if (ripperState == 30110) {
            InitActor(colonyActor1, 33, 329, 11);
            colonyActor1.scene = 301;
        }
    } else if (from == 321) {
        PlacePlayer(196, 311, 11);
    } else if (from == 350 && cavernSequence == 3) {
        inputLocked = 1;
        ActorOff(playerActor);
        ResetColonyCharacters();
        cavernDoorOpening = 0;
        cavernDoorFrame = 1;
        cavernSequenceTime = gameSeconds + 3;
        PutCharacterInScene(hackerCharacter, 301, 0);
        hackerCharacter.x = 111;
        hackerCharacter.y = 336;
        hackerCharacter.poseDirection = 0;
        hackerCharacter.state = -6;
        PutCharacterInScene(jessicaCharacter, 301, 0);
        jessicaCharacter.x = 124;
        jessicaCharacter.y = 336;
        jessicaCharacter.poseDirection = 3;
        jessicaCharacter.state = -6;
    } else if (from == 350) {
        PlacePlayer(126, 324, 10);
        if (ripperState == 30111) {
            InitActor(colonyActor1, 140, 320, 1);
            colonyActor1.scene = 301;
        }
    }
    // An overlay still running restarts from frame 1 with its time zeroed, which StepOverlay's
    // freshTimerLimit check replaces with a new deadline.
    if (firstArrivalFrame != 0 || returnArrivalFrame != 0) {
        if (firstArrivalFrame != 0) firstArrivalFrame = 1;
        if (returnArrivalFrame != 0) returnArrivalFrame = 1;
        firstArrivalTime = returnArrivalTime = 0;
        PlaySoundEffect(static_cast<ResourceNumber>(cavernArrivalSound), 0, -1, 0, soundOnce);
        SetMusicTheme(3156);
    }
    cavernNarrationStage = 0;
}

int32_t Scene301() {
    // The sequence runs before the overlays, door and bridge, and arrivals and hotspots come last,
    // so any stage change this frame is already drawn and checked.
    StepAmbience();
    StepSequence();
    StepOverlay(firstArrivalFrame, firstArrivalTime, 71,
                static_cast<ResourceNumber>(firstArrivalSprite), -1);
    StepOverlay(returnArrivalFrame, returnArrivalTime, 73,
                static_cast<ResourceNumber>(returnArrivalSprite), 40);
    StepDoorAndLight();
    StepBridge();
    Arrivals();
    Hotspots();
    DrawOwnLines(cavernLines);
    return 0;
}

}  // namespace

void RegisterCavernHub(SceneRegistry& registry) {
    RegisterScene(registry, 301, EnterScene301, Scene301);
}
