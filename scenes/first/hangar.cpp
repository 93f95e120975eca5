// Scene 154, the landing bay: a dead end to look at. Scene 155, the hangar: the security
// sphere that a hero coming in from 109 alarms, the OXYGEN TANKS and the OXYGEN MASK, the
// transport container the MEMORIZER opens and closes by remote, and the escape inside it
// (film 4). The maintenance robot coming up its duct finds a hero who is not shut in.
#include <algorithm>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/first/base_rooms.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/vent_drones_words.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Walk points are x,y pairs ended by a 0,0 pair; the bay's list holds only that end mark.
constexpr uint16_t bayWalkPoints[] = {0, 0};
constexpr uint16_t hangarWalkPoints[] = {312, 401, 354, 353, 445, 334, 506,
                                         336, 570, 334, 564, 354, 0,   0};

// Values for gameOverLine: one when the maintenance robot finds the hero outside the closed
// container, one when the sphere's attack runs past its last step.
constexpr int32_t caughtByRobotLine = 0x100107, sphereDeathLine = 0x100108;
// containerOpen is the container's fully open frame (it moves between 0 and 30); doorOpen is the
// inside door frame from which its exit arrow is offered.
constexpr int32_t containerOpen = 30, doorOpen = 18;
// Bounds of the sphere's tick period: calmPeriod is the slowest spin and fullSpeed the fastest;
// reaching fullSpeed starts the attack.
constexpr int32_t calmPeriod = 0x3333, fullSpeed = 0x444;
// sphereDeathStep counts up from attackFirst; running past attackLast ends the game, and zero
// means no attack.
constexpr int32_t attackFirst = 100, attackLast = 115;
// Hotspot numbers given by cursor rectangles in this code rather than by the zone map.
constexpr int32_t sphereHotspot = 33, maskHotspot = 10;

// ---- Scene 154.

constexpr OwnLine bayLines[] = {
    {2, "An alien spaceship.|It's beautiful."},
    {4, "Those look like powerful weapons."},
    {5, "With antigravity, who needs a runway?"},
    {7, "I'm not going out into that open space."},
};

// Shows the label and, if the click made the hero say the line, turns the hero to facing 3.
void BayRemark(const char* label, int32_t line) {
    ShowLabel(label);
    if (SayLineOnClick(line)) TurnPlayerTo(3);
}

// ---- Scene 155.

constexpr OwnLine hangarLines[] = {
    {1, "The big doors are far too heavy."},
    {4, "Equipment. Powerful weapons, by the look."},
    {7, "A sealed transport container.|It must work by remote control."},
    {9, "I'm in position."},
    {11, "I have a tank already."},
    {110, "An oxygen tank. It might come in handy."},
    {13, "One mask is enough."},
    {130, "An oxygen mask. I'll take it."},
    {14, "A machine like a giant blender.|I'll keep my fingers out."},
    {20, "There's air enough out here."},
    {31, "It's getting hard to breathe in here."},
    {51, "That sphere is watching me.|I'd better disable it, fast."},
    {200, "The sphere spins faster and faster."},
    {201, "It hums like an angry hornet."},
    {202, "Security. I don't like its manners."},
};

// A negative acceleration shortens the sphere's period each tick, so the sphere is speeding toward
// its attack.
bool Alarmed() {
    return securitySphereAccel < 0;
}

// Inside the container (walk zone 9) with the container at frame 0 or 1, that is, closed.
bool ShutIn() {
    return PlayerInZone(9) && containerFrame <= 1;
}

// A held item shows on the cursor as its item number plus 1000.
bool RemoteOnCursor() {
    return cursorShape == itemMemorizer + 1000;
}

// Steps and draws the inside door, which follows a hero in zone 10 or 12; if DoorFollowsHero gives
// a negative result while the sphere is alarmed and no attack is running, the attack starts.
void StepDoor() {
    int32_t& frame = hangarInsideDoorFrame;
    int32_t& step = hangarInsideDoorStep;
    StepBetween(frame, step, hangarInsideDoorTimer, 0xCCC, 1, 17);
    AddSprite(0, hangarInsideDoorSprite, frame, 0, 0);
    if (DoorFollowsHero(frame, step, PlayerInZone(10) || PlayerInZone(12), doorOpenSound,
                        doorCloseSound, 1000, 0) < 0 &&
        Alarmed() && sphereDeathStep == 0)
        sphereDeathStep = attackFirst;
}

// The container moves with input locked; the way in (walk zone 8) opens only when it is open.
void StepContainer() {
    // Each tick moves the frame by the step with input locked. Opening from 1 with step 1 runs up
    // to 30, closing from 30 with step -1 runs down to 0; at either end the step, timer and locks
    // are cleared.
    if (containerStep != 0) {
        StepFrames(containerTimer, 0xCCC, false, [] {
            inputLocked = sequenceActive = 1;
            Stepped(containerFrame) += Stepped(containerStep);
            if (containerFrame >= 1 && containerFrame <= 29) return true;
            containerStep = sequenceActive = inputLocked = containerTimer = 0;
            return false;
        });
    }
    // Drawn at depth 509 while the hero stands inside the container, else at 5; the fully open
    // frame adds layer 31 at depth 510.
    AddSprite(PlayerInZone(9) ? 509 : 5, containerSprite, containerFrame, 0, 0);
    if (containerFrame == containerOpen) AddSprite(510, containerSprite, 31, 0, 0);
    disabledZones[8] = containerFrame > 29 ? 0 : 1;
}

// The sphere's saved spin, wobble and speed, brought into the values it steps through (a
// damaged save); the game's own values stay as they are.
void KeepSphereInRange() {
    securitySphereFrame = std::clamp(securitySphereFrame, 0, 59);
    securitySphereJitterX = std::clamp(securitySphereJitterX, 0, 1);
    securitySphereJitterY = std::clamp(securitySphereJitterY, -1, 0);
    securitySpherePeriod = std::clamp(securitySpherePeriod, fullSpeed, calmPeriod);
    securitySphereAccel = std::clamp(securitySphereAccel, -calmPeriod, calmPeriod);
    // Zero means no attack and is left alone; any other step goes into 100..116, 116 being the
    // step past the last that gives the game over.
    if (sphereDeathStep != 0)
        sphereDeathStep = std::clamp(sphereDeathStep, attackFirst, attackLast + 1);
}

void StepSphere() {
    // Clamped first so the stepping below always starts from values inside its ranges.
    KeepSphereInRange();
    StepFrames(securitySphereTimer, securitySpherePeriod, true, [] {
        // The spin wraps from 59 to 0; the wobble cycles (0,0), (0,-1), (1,-1) and back to (0,0).
        securitySphereFrame = securitySphereFrame >= 59 ? 0 : securitySphereFrame + 1;
        if (securitySphereJitterX == 0 && securitySphereJitterY == 0) {
            securitySphereJitterY = -1;
        } else if (securitySphereJitterX == 0 && securitySphereJitterY == -1) {
            securitySphereJitterX = 1;
        } else {
            securitySphereJitterX = securitySphereJitterY = 0;
        }
        // From calmPeriod 0x3333 (13107) with an acceleration of -100, the period falls under
        // fullSpeed 0x444 (1092) on the 121st tick, which pins it at fullSpeed, stops the
        // acceleration and starts the attack.
        securitySpherePeriod += securitySphereAccel;
        if (securitySpherePeriod < fullSpeed) {
            securitySpherePeriod = fullSpeed;
            securitySphereAccel = 0;
            if (sphereDeathStep == 0) sphereDeathStep = attackFirst;
            return false;
        }
        // A positive acceleration can slow the sphere only down to calmPeriod, where the period
        // stops changing.
        if (securitySpherePeriod > calmPeriod) {
            securitySpherePeriod = calmPeriod;
            securitySphereAccel = 0;
        }
        return true;
    });
    // Only hotspots 0..99 are replaced, so the sphere's 16-pixel square at 324,201 wins over the
    // room's zones but not over negative or 100-plus values.
    if (cursorHotspot >= 0 && cursorHotspot <= 99 && cursorX >= 324 && cursorX <= 339 &&
        cursorY >= 201 && cursorY <= 216)
        cursorHotspot = sphereHotspot;
    AddSprite(511, securitySphereSprite, securitySphereFrame, 324 + securitySphereJitterX,
              201 + securitySphereJitterY, nullptr, securitySphereAlpha, securitySphereFrame);
}

void StepAttack() {
    // While an attack runs, each frame keeps input locked, holds the hero in actor state 1 and
    // shows attack frame step % 5 (step 100 gives frame 0).
    if (sphereDeathStep == 0) return;
    inputLocked = sequenceActive = 1;
    if (sphereDeathStep == attackFirst) PlaySoundEffect(sphereAttackSound, 0, -1, 1000, soundOnce);
    playerActor.state = 1;
    AddSprite(510, sphereAttackSprite, sphereDeathStep % 5, 0, 0);
    StepFrames(sphereDeathTimer, 0xA3D, true, [] {
        ++sphereDeathStep;
        return true;
    });
    // Step 116 sets the sphere's line unless another game-over line is already set.
    if (sphereDeathStep > attackLast && gameOverLine == 0) gameOverLine = sphereDeathLine;
}

// The mask used with the tank: the escape inside the closed container, else a remark.
// True when the film was requested.
bool MaskOnTank() {
    // With no hook set, only a left click counts as using the item; the pair may be held either
    // way round.
    const int32_t* itemUse = firstChapterHooks.itemUsedOnItem;
    const bool used = leftClick || (itemUse != nullptr && *itemUse != 0);
    const bool pair = (Holding(itemMask) && hoveredItem == itemOxygenTank) ||
                      (Holding(itemOxygenTank) && hoveredItem == itemMask);
    if (!used || !pair) return false;
    leftClick = 0;
    // The same closed-container test as in StepHangar: frame below 2 with the hero in zone 9.
    if (PlayerInZone(9) && containerFrame < 2) {
        PlayCutscene(4);
        return true;
    }
    SayLine(20);
    return false;
}

// True when the film was requested.
bool StepHangar() {
    StepDoor();
    StepContainer();
    if (!oxygenTanksTaken) AddSprite(0, oxygenSprite, 1, 0, 0);
    if (!oxygenMaskTaken) AddSprite(0, oxygenSprite, 2, 0, 0);
    if (DeadlinePassed(hangarSoundTime)) {
        PlaySoundEffect(hangarAmbienceSound, -2000, -1, 0, soundOnce);
        const uint32_t clock = static_cast<uint32_t>(gameClock);
        // The next wait is 0x58000 plus clock bits: (clock << 6) & 0x1F000 adds 0 to 0x1F000 in
        // steps of 0x1000, so clock 0x40 gives 0x59000.
        hangarSoundTime = ClockPlus(0x58000 + static_cast<int32_t>((clock << 6) & 0x1F000));
    }
    // An alarmed sphere keeps the scene in sequence mode every frame.
    if (Alarmed()) sequenceActive = 1;
    StepSphere();
    StepAttack();
    AddSprite(481, hangarForeground, 1, 0, 0);
    // Shut in the closed container the music stops and breathing plays; anywhere else theme 155 is
    // set again.
    if (PlayerInZone(9) && containerFrame < 2) {
        sequenceActive = 1;
        SetMusicTheme(0);
        if (DeadlinePassed(containerBreathTime)) {
            const uint32_t clock = static_cast<uint32_t>(gameClock);
            // One of three breath sounds is picked by (clock >> 4) % 3; the next wait adds clock
            // bits masked by 0x2B000, so clock 0x40 gives 0x27000.
            PlaySoundEffect(breathSound + static_cast<int32_t>((clock >> 4) % 3), 0, -1, 10000,
                            soundOnce);
            containerBreathTime = ClockPlus(0x26000 + static_cast<int32_t>((clock << 6) & 0x2B000));
        }
    } else {
        SetMusicTheme(155);
    }
    // A requested film ends the step, and Scene155 then skips arrival and hotspots for this frame.
    if (MaskOnTank()) return true;
    // Once the robot's y drops below 323 and the hero is not shut in, the game is lost.
    if (maintenanceRobotY < 323 && !ShutIn()) gameOverLine = caughtByRobotLine;
    return false;
}

// The remote toggles the container once the hero stands still.
void RemoteAtContainer(bool withMusic) {
    // Returns before walkAction is cleared while the hero is busy, leaving the arrival action set.
    if (IsActorBusy(playerActor)) return;
    // Frames 0-1 (closed) start opening and frame 30 starts closing; a container mid-move is left
    // alone. withMusic, used from inside, mutes the theme on closing and restores it on opening.
    if (containerFrame < 2) {
        containerStep = 1;
        if (withMusic) SetMusicTheme(155);
    } else if (containerFrame > 29) {
        containerStep = -1;
        if (withMusic) SetMusicTheme(0);
    }
    walkAction = 0;
}

// Something to take on arrival, once: it flies to the cursor with its remark. True when it
// was taken now.
bool TakeOnArrival(int32_t& taken, int32_t item, int32_t x, int32_t y, int32_t line,
                   int32_t takenLine) {
    // walkAction is cleared in every case. Once taken, the arrival gives the plain remark instead;
    // with full hands or the item already held nothing happens.
    walkAction = 0;
    if (taken) {
        SayLineOrDefaultReply(line);
        return false;
    }
    if (!HandsFree() || HasItem(item)) return false;
    PickUpItemFrom(item, x, y);
    taken = 1;
    SayLine(takenLine);
    return true;
}

void HangarArrival() {
    // The arrival actions are the walk actions set by HangarHotspots and ClickContainer.
    switch (ArrivedAction()) {
        case 1:
            SayLineOrDefaultReply(1);
            walkAction = 0;
            break;
        case 2:
        // Both lower exits lead to the bay.
        case 16:
            walkAction = 0;
            nextScene = 154;
            break;
        case 4:
        case 5:
        case 6:
            SayLineOrDefaultReply(4);
            walkAction = 0;
            break;
        case 7:
            if (RemoteOnCursor()) {
                RemoteAtContainer(false);
            } else {
                SayLineOrDefaultReply(7);
                walkAction = 0;
            }
            break;
        case 9:
            if (RemoteOnCursor()) {
                RemoteAtContainer(true);
            } else {
                // From inside, the hero complains of the air while the container is closed and
                // reports being in position while it is open.
                SayLineOrDefaultReply(containerFrame < 2 ? 31 : 9);
                walkAction = 0;
            }
            break;
        case 10:
            walkAction = 0;
            nextScene = 109;
            break;
        case 11:
            if (TakeOnArrival(oxygenTanksTaken, itemOxygenTank, 483, 317, 11, 110))
                PlaySoundEffect(tankTakenSound, 0, -1, 2000, soundOnce);
            break;
        case 12:
            // The hero only goes through once the door has reached frame 17; the walk then becomes
            // action 10, the way to 109.
            if (hangarInsideDoorFrame >= 17) {
                WalkPlayerTo(444, 314, 3);
                walkAction = 10;
            }
            break;
        case 13:
            TakeOnArrival(oxygenMaskTaken, itemMask, 363, 285, 13, 130);
            break;
        case 14:
            SayLineOrDefaultReply(14);
            walkAction = 0;
            break;
    }
}

void ClickContainer() {
    ShowLabel("CONTAINER");
    // Acts only on a left click while the hero is free, and consumes it.
    if (!leftClick || playerBusy) return;
    leftClick = 0;
    SayLine(0);
    // With the remote, it is used at once from inside, from the way in (zone 8) after stepping in,
    // else from the front (action 7). Without it, an open container is walked into, a closed one
    // draws the air remark from inside, and from outside a look.
    if (RemoteOnCursor()) {
        if (PlayerInZone(9)) {
            walkAction = 9;
        } else if (PlayerInZone(8)) {
            WalkPlayerTo(635, 331, 5);
            walkAction = 9;
        } else {
            WalkPlayerTo(506, 336, 11);
            walkAction = 7;
        }
    } else if (containerFrame > 29) {
        WalkPlayerTo(635, 331, 5);
        walkAction = 9;
    } else if (PlayerInZone(9)) {
        SayLine(31);
    } else {
        WalkPlayerTo(506, 336, 11);
        walkAction = 7;
    }
}

void HangarHotspots() {
    // The mask's rectangle is only applied where the zone map gave no hotspot.
    if (cursorHotspot == 0 && cursorX >= 384 && cursorX <= 411 && cursorY >= 284 && cursorY <= 309)
        cursorHotspot = maskHotspot;
    switch (cursorHotspot) {
        case 1:
            if (hangarInsideDoorFrame >= doorOpen) {
                ExitHotspot(cursorArrowUp, 444, 314, 3, 10);
            } else {
                ShowLabel("DOOR");
                WalkToAction(441, 319, 3, 12);
            }
            break;
        case 2:
            ShowLabel("OXYGEN TANKS");
            WalkToAction(472, 328, 1, 11);
            break;
        case 3:
            ClickContainer();
            break;
        case 4:
            ShowLabel("EQUIPMENT");
            WalkToAction(445, 354, 9, 5);
            break;
        case 5:
            ShowLabel("EQUIPMENT");
            WalkToAction(542, 363, 7, 6);
            break;
        case 6:
            ShowLabel("EQUIPMENT");
            WalkToAction(371, 396, 11, 4);
            break;
        case 8:
            ShowLabel("EQUIPMENT");
            WalkToAction(326, 345, 5, 14);
            break;
        case 9:
        case 11:
        case 14:
        case 15:
            // These zones have no label or action and are blanked.
            cursorHotspot = 0;
            break;
        case maskHotspot:
            // Once the mask is taken its spot goes blank.
            if (oxygenMaskTaken) {
                cursorHotspot = 0;
            } else {
                ShowLabel("OXYGEN MASK");
                WalkToAction(379, 325, 3, 13);
            }
            break;
        case 13:
            ShowLabel("BIG DOOR");
            WalkToAction(68, 399, 5, 1);
            break;
        case 16:
            ExitHotspot(cursorArrowDown, 115, 424, 9, 2);
            break;
        case 17:
            ExitHotspot(cursorArrowDown, 274, 424, 9, 16);
            break;
        case sphereHotspot:
            ShowLabel("SECURITY SPHERE");
            if (leftClick) {
                leftClick = 0;
                // Remarks 200-202 follow the order NextLineIndex gives for securitySphereRemarks.
                SayLineOrDefaultReply(200 + NextLineIndex(securitySphereRemarks, 3));
            }
            break;
    }
}

}  // namespace

void EnterScene154(int32_t) {
    SetWalkArea(5016.81f, 179.528f, 4177.4f, -165.354f, 4171.59f, 164.642f, 150.0f, bayWalkPoints,
                hangarPalette.data());
    SetMusicTheme(155);
    // currentScene is compared as the scene the hero comes from; the hero is placed only on
    // arriving from the hangar.
    if (currentScene == 155) PlacePlayerSteppingIn(520, 421, 3);
}

int32_t Scene154() {
    // The lights swing between frames 1 and 11: from 11 a step to 12 puts the frame back to 11 and
    // turns the step to -1.
    StepFrames(landingBayLightTimer, 0x1555, true, [] {
        Stepped(landingBayLightFrame) += Stepped(landingBayLightStep);
        if (landingBayLightFrame > 11) {
            landingBayLightFrame = 11;
            landingBayLightStep = -1;
        } else if (landingBayLightFrame < 1) {
            landingBayLightFrame = 1;
            landingBayLightStep = 1;
        }
        return true;
    });
    AddSprite(0, landingBayLightSprite, landingBayLightFrame, 0, 0);
    // Action 3 is the walk set by the exit hotspot below.
    if (ArrivedAction() == 3) nextScene = 155;
    // Hotspot 6 is handled as 5; a blank hotspot 0 becomes -1.
    switch (cursorHotspot == 6 ? 5 : cursorHotspot) {
        case 0:
            cursorHotspot = -1;
            break;
        case 1:
            // The exit keeps the hero's own x.
            ExitHotspot(cursorArrowDown, SaturatingInt(playerActor.x), 432, 8, 3);
            break;
        case 2:
            BayRemark("SPACESHIP", 2);
            break;
        case 4:
            ShowLabel("EQUIPMENT");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(225, 429);
                SayLineOrDefaultReply(4);
            }
            break;
        case 5:
            BayRemark("FLYING TUNNEL", 5);
            break;
        case 7:
            BayRemark("LANDING BAY", 7);
            break;
    }
    DrawOwnLines(bayLines);
    return 0;
}

void EnterScene155(int32_t) {
    SetWalkArea(-561.021f, 118.362f, 66.845f, -259.198f, 48.079f, 146.56f, 110.0f, hangarWalkPoints,
                hangarPalette.data());
    SetMusicTheme(155);
    const int32_t from = currentScene;
    if (from == 109)
        PlacePlayerSteppingIn(444, 314, 9);
    else if (from == 154)
        PlacePlayerSteppingIn(180, 424, 2);
    hangarInsideDoorStep = 0;
    // From 109 the inside door starts fully open at doorOpen, otherwise closed at 0.
    hangarInsideDoorFrame = from == 109 ? doorOpen : 0;
    // The container starts open only on the first visit; later visits keep its saved frame.
    if (!hangarVisited) {
        containerFrame = containerOpen;
        hangarVisited = 1;
    }
    securitySpherePeriod = calmPeriod;
    // Coming in from 109 alarms the sphere; any other way in leaves it calm at calmPeriod.
    if (from == 109) {
        SayLineOrDefaultReply(51);
        securitySphereAccel = -100;
    } else {
        securitySphereAccel = 0;
    }
    // The sphere's first tick is one period away and the ambience starts after 0x8000.
    securitySphereTimer = ClockPlus(securitySpherePeriod);
    hangarSoundTime = ClockPlus(0x8000);
}

int32_t Scene155() {
    if (StepHangar()) return 0;
    HangarArrival();
    DrawOwnLines(hangarLines);
    HangarHotspots();
    return 0;
}
