// Scene 103, the bodies corridor below the corpse room: the shot alien with the blue
// ring, the hot door, the ventilation grate (the way into the vents after the
// broadcast), and the things of scene 102 seen through the passage, which walk the hero
// back there and click them on arrival. The vent view 243 also plays the grate's
// sequence here, with the hero hidden.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/bodies_corridor_words.h"
#include "scenes/first/chapter.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_objects_words.h"

#include "runtime/inventory_words.h"

namespace {

ActorPalette palette = MakeActorPalette(25, 46, 28);

constexpr uint16_t walkPoints[] = {316, 320, 300, 320, 294, 330, 301, 340, 0, 0};

constexpr int32_t grateLastFrame = 40;

// With base 50, the window's zone n reads as hotspot 50+n. Its zones 1 BODY, 3 RING, 4 CLOSE and 5
// BLOOD become hotspots 51, 53, 54 and 55.
constexpr CloseUpWindow alienWindow{.open = &bodiesCorridorWindowOpen,
                                    .x = &bodiesCorridorWindowX,
                                    .y = &bodiesCorridorWindowY,
                                    .base = 50,
                                    .picture = bodiesCorridorWindowPicture,
                                    .zoneMap = bodiesCorridorWindowZones};

constexpr OwnLine windowLines[] = {
    {251, "Shot from behind. It never saw it coming."},
    {252, "A clean hole, right through.|Whatever did this is still around."},
    {255, "Its blood is nearly black."},
};
constexpr OwnLine roomLines[] = {
    {11, "A ventilation grate. Too small for me, I'd have said."},
    {20, "Broken lights, all down the corridor."},
    {61, "Another of them, shot dead."},
    {62, "A blue ring. It comes off easily."},
    {71, "Heat is pouring out of that doorway."},
    {72, "Too hot. I'd cook before I got through."},
};

bool AfterBroadcast() {
    return broadcastSeen != 0;
}

// ---- Timed work.

void StepGrateSequence() {
    // A rising run (step 1) starts at frame 0 and plays the rising sound on its first step. A
    // falling run (step -1) starts at grateLastFrame and plays the falling sound. Reaching
    // grateLastFrame resets the frame to 0, unlocks input and goes to 243. Dropping below 1 goes
    // to 244 instead. For example, ventGrateExit 1 gives frame 0 and step 1, and 40 steps later
    // the scene changes to 243.
    if (bodiesCorridorGrateStep != 0) {
        StepFrames(bodiesCorridorGrateTime, 0x888, true, [] {
            if (bodiesCorridorGrateStep == 1 && bodiesCorridorGrateFrame == 0)
                PlaySoundEffect(grateRisingSound, 0, -1, 2000, soundOnce);
            if (bodiesCorridorGrateStep == -1 && bodiesCorridorGrateFrame == grateLastFrame)
                PlaySoundEffect(grateFallingSound, 0, -1, 2000, soundOnce);
            Stepped(bodiesCorridorGrateFrame) += Stepped(bodiesCorridorGrateStep);
            if (bodiesCorridorGrateFrame > grateLastFrame - 1) {
                bodiesCorridorGrateStep = 0;
                bodiesCorridorGrateFrame = 0;
                sequenceActive = inputLocked = 0;
                nextScene = 243;
                return false;
            }
            if (bodiesCorridorGrateFrame < 1) {
                bodiesCorridorGrateStep = 0;
                sequenceActive = inputLocked = 0;
                nextScene = 244;
                return false;
            }
            return true;
        });
    }
    // Frame 0 means the grate is shut and has no sprite. That is why a finished rise also resets
    // the frame to 0.
    if (bodiesCorridorGrateFrame != 0)
        AddSprite(0, bodiesCorridorGrateSprite, bodiesCorridorGrateFrame, 0, 0);
}

void StepRoom() {
    // The foreground sprite at depth 481 covers the hero only when he is both beyond y 325 and
    // right of x 300. The same flag lifts the hum light to depth 9900.
    const bool behindPillar = playerActor.y < 325;
    if (behindPillar && playerActor.x > 300) AddSprite(481, bodiesCorridorForeground, 1, 0, 0);
    StepGrateSequence();

    // Bounces the frame 0→6→0 forever. The sound plays on leaving 0. Each return to 0 pushes the
    // timer another 65536 on, which makes the pause between bounces. The second sound is chosen
    // once gameClock is above 7.
    StepFrames(bodiesCorridorBounceTime, 0x199A, true, [] {
        Stepped(bodiesCorridorBounceFrame) += Stepped(bodiesCorridorBounceStep);
        if (bodiesCorridorBounceFrame == 1 && bodiesCorridorBounceStep == 1)
            PlaySoundEffect(bounceSound + (gameClock > 7 ? 1 : 0), 0, -1, 0, soundOnce);
        if (bodiesCorridorBounceFrame < 1) {
            bodiesCorridorBounceFrame = 0;
            bodiesCorridorBounceStep = 1;
            bodiesCorridorBounceTime = GameTimeAdd(bodiesCorridorBounceTime, 65536);
        } else if (bodiesCorridorBounceFrame > 6) {
            bodiesCorridorBounceFrame = 6;
            bodiesCorridorBounceStep = -1;
        }
        return true;
    });
    if (bodiesCorridorBounceFrame != 0)
        AddSprite(0, bodiesCorridorBounceSprite, bodiesCorridorBounceFrame, 0, 0);

    // StepBaseHum is called every frame even after the broadcast, so its phase keeps running. Only
    // the lights depend on the broadcast.
    if (StepBaseHum(0, 0) && !AfterBroadcast()) {
        AddSprite(behindPillar ? 9900 : 0, bodiesCorridorHumLightSprite, 1, 0, 0);
        AddSprite(0, bodiesCorridorHumLightSprite, 2, 0, 0);
    }

    // These are scene 102's ring and gun seen through the passage, so their sprites follow that
    // room's flags.
    if (!corpseRoomRingTaken) AddSprite(3, bodiesCorridorObjectsSprite, 1, 0, 0);
    if (!corpseRoomGunTaken) AddSprite(3, bodiesCorridorObjectsSprite, 2, 0, 0);

    if (!AfterBroadcast()) {
        // Cycles the loop through frames 1..10. After the broadcast it is neither stepped nor
        // drawn.
        StepFrames(bodiesCorridorLoopTime, 0x13B1, true, [] {
            bodiesCorridorLoopFrame =
                bodiesCorridorLoopFrame >= 10 ? 1 : bodiesCorridorLoopFrame + 1;
            return true;
        });
        AddSprite(0, bodiesCorridorLoopSprite, bodiesCorridorLoopFrame, 0, 0);
    }
}

// ---- The shot alien's window.

void RunAlienWindow() {
    if (!bodiesCorridorWindowOpen) return;
    UpdateCloseUpWindow(alienWindow);
    DrawWindowPicture(alienWindow, 1);
    if (!bodiesCorridorRingTaken) DrawWindowPart(alienWindow, 3);
    // Once the ring is gone, its zone counts as the body, so a click there gives the body remark
    // instead of an empty take.
    if (bodiesCorridorRingTaken && cursorHotspot == 53) cursorHotspot = 51;
    struct Zone {
        int32_t hotspot;
        const char* label;
        int32_t line;
    };
    static constexpr Zone remarks[] = {{51, "BODY", 251}, {52, "HOLE", 252}, {55, "BLOOD", 255}};
    for (const Zone& z : remarks) {
        if (cursorHotspot != z.hotspot) continue;
        ShowLabel(z.label);
        if (leftClick) {
            leftClick = 0;
            SayLineOrDefaultReply(z.line);
        }
    }
    if (cursorHotspot == 53) {
        ShowLabel("RING");
        if (leftClick) {
            leftClick = 0;
            // Without free hands, or with the ring already owned, the click is still used up but
            // nothing happens.
            if (HandsFree() && !HasItem(itemBlueRing)) {
                TakeItemInHand(itemBlueRing);
                SayLine(62);
                PlaySoundEffect(pickUpSoundRing, 0, -1, 0, soundOnce);
                bodiesCorridorRingTaken = 1;
            }
        }
    }
    HandleCloseZone(alienWindow, 54, 2, &gesture1Time);
    // Walking out of zone 1 closes the window, whatever the cursor does.
    if (!PlayerInZone(1)) CloseWindow(alienWindow);
    DrawOwnLines(windowLines);
}

// ---- Walk-arrival actions and hotspots.

void RunArrival() {
    // The walk codes are set by the hotspots below: 1 for the grate, 3 for the shaft, 5 for the
    // hot door, 0x0B for the passage and its carried clicks, and 0x101 for the alien's window.
    // Code 0x101 is not cleared here, so the gesture is asked again each frame until it reports
    // done and the window opens.
    switch (ArrivedAction()) {
        case 1:
            SayLineOrDefaultReply(11);
            walkAction = 0;
            break;
        case 3:
            walkAction = 0;
            nextScene = 243;
            break;
        case 5:
            SayLineOrDefaultReply(72);
            walkAction = 0;
            break;
        case 0x0B:
            walkAction = 0;
            nextScene = 102;
            break;
        case 0x101:
            if (PlayPlayerGesture1(8, 3 * 65536 | gestureSkipFirstHold))
                bodiesCorridorWindowOpen = 1;
            break;
    }
}

// The passage up to 102: its entrance by the hero's zone, stored even when the walk is
// refused.
void ClickPassage() {
    cursorShape = cursorArrowDown;
    if (!leftClick) return;
    // The defaults apply to entrance 1. For example, a hero in zone 4 walks to x 269 facing 8 and
    // stores entrance 3, and scene 102 then places him at (357, 369).
    int32_t x = 335, y = 374, facing = 9;
    entryPoint = 1;
    switch (playerActor.zone) {
        case 2:
        case 5:
            x = 301, entryPoint = 2;
            break;
        case 4:
        case 7:
            x = 269, facing = 8, entryPoint = 3;
            break;
    }
    if (WalkPlayerOnClick(x, y, facing)) walkAction = 0x0B;
}

void RunHotspots() {
    // Hotspot 9 never acts here. The EXIT hotspot 6 acts only after the broadcast, when the grate
    // has become a way out.
    if (cursorHotspot == 9 || (cursorHotspot == 6 && !AfterBroadcast())) cursorHotspot = 0;
    switch (cursorHotspot) {
        case 1:
            ShowLabel("DOOR");
            // The first argument is scene 102's own hotspot (5 is its door). The hero walks to the
            // passage with walk code 0x0B, and the click is carried over to arrive in 102.
            CarryClickOut(5, 335, 374, 9, 1, 0x0B);
            break;
        case 2:
            ClickPassage();
            break;
        case 3:
            ShowLabel("ALIEN BODY");
            CarryClickOut(6, 335, 374, 9, 1, 0x0B);
            break;
        case 6:
            ExitHotspot(cursorArrowRight, 460, 320, 0, 3);
            break;
        case 7:
            ShowLabel("DOOR");
            if (WalkToAction(263, 294, 3, 5) && !PlayerInZone(5)) SayLineOrDefaultReply(71);
            break;
        case 8:
            ShowLabel("ALIEN BODY");
            CarryClickOut(10, 269, 374, 8, 3, 0x0B);
            break;
        case 10:
            ShowLabel("ALIEN BODY");
            if (WalkToAction(344, 320, 8, 0x101) && !PlayerInZone(1)) SayLineOrDefaultReply(61);
            break;
        case 11:
            // After the broadcast the grate leads into the vents exactly like the EXIT hotspot.
            if (AfterBroadcast()) {
                ShowLabel("VENTILATION SHAFT");
                ExitHotspot(cursorArrowRight, 460, 320, 0, 3);
            } else {
                ShowLabel("VENTILATION GRATE");
                WalkToAction(348, 320, 0, 1);
            }
            break;
        case 20:
            ShowLabel("BROKEN LIGHTS");
            SayLineOnClick(20);
            break;
    }
}

}  // namespace

void EnterScene103(int32_t) {
    SetWalkArea(-138.882f, 47.410f, -579.248f, -135.921f, -579.245f, 47.410f, 74.838f, walkPoints,
                palette.data());
    // Coming back from 243 with a grate exit pending leaves the music theme alone.
    if (currentScene != 243 || ventGrateExit == 0) SetMusicTheme(1);
    bodiesCorridorGrateStep = bodiesCorridorGrateFrame = 0;
    if (currentScene == 243) {
        ClearEchoes();
        // Whenever the hero returns from the vent view, the gun of 102 is marked taken.
        corpseRoomGunTaken = 1;
        // Exits 1 and 2 replay the grate with the hero hidden and input locked. Exit 1 rises from
        // frame 0 and exit 2 falls from grateLastFrame. The exit is cleared so the sequence runs
        // once. Any other return walks him in from (382, 320) to (292, 320).
        if (ventGrateExit == 1 || ventGrateExit == 2) {
            inputLocked = 1;
            playerActor.state = 0;
            bodiesCorridorGrateTime = ClockPlus(65536);
            bodiesCorridorGrateStep = ventGrateExit == 1 ? 1 : -1;
            bodiesCorridorGrateFrame = ventGrateExit == 1 ? 0 : grateLastFrame;
            ventGrateExit = 0;
        } else {
            PlacePlayerThenWalk(382, 320, 6, 292, 320, 8);
        }
    } else if (currentScene == 102) {
        // These match 102's walk targets: entrance 1 was reached from 102's (357, 369) and arrives
        // at x 269, and entrance 3 was reached from (276, 361) and arrives at x 335.
        if (entryPoint == 1)
            PlacePlayerSteppingIn(269, 374, 2);
        else if (entryPoint == 3)
            PlacePlayerSteppingIn(335, 374, 3);
        else
            PlacePlayerSteppingIn(301, 374, 3);
    } else {
        // From any other scene the hero is only made visible where he already stands.
        playerActor.state = 1;
    }
}

int32_t Scene103() {
    // Room sprites and timers come first. The window runs before the walk actions and hotspots so
    // it can rewrite cursorHotspot and clicks before they do.
    StepRoom();
    RunAlienWindow();
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}
