// Scene 102, the alien corpse room: the corpse with its card and ring, the body on the
// wall, the alarm, the gun, the card door to the medical room and the passage down to
// the bodies corridor. While the necklace is active its noise drives the hero back.
#include "scenes/first/corpse_room.h"
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/chapter.h"
#include "scenes/first/corpse_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room.h"
#include "scenes/first/wake_room_words.h"

#include "runtime/inventory_words.h"

namespace {

ActorPalette palette = MakeActorPalette(27, 50, 26);

constexpr uint16_t walkPoints[] = {414, 256, 368, 332, 249, 318, 0, 0};

// With base 50, hotspot 51 is the body and 53 is the close zone.
constexpr CloseUpWindow wallBodyWindow{.open = &corpseRoomWallBodyOpen,
                                       .x = &corpseRoomWallBodyX,
                                       .y = &corpseRoomWallBodyY,
                                       .base = 50,
                                       .picture = corpseRoomWallBodyPicture,
                                       .zoneMap = corpseRoomWallBodyZones};
// With base 60, window zones map to 61 card, 62 body, 63 ring and 64 close.
constexpr CloseUpWindow corpseWindow{.open = &corpseRoomCorpseOpen,
                                     .x = &corpseRoomCorpseX,
                                     .y = &corpseRoomCorpseY,
                                     .base = 60,
                                     .picture = corpseRoomCorpsePicture,
                                     .zoneMap = corpseRoomCorpseZones};

constexpr OwnLine wallBodyLines[] = {
    {251, "Thrown against the wall hard enough|to dent it. Poor devil."},
};
constexpr OwnLine corpseLines[] = {
    {2620, "This one died at its post."},
    {2621, "Something burned straight through the armour."},
    {263, "The blade takes the ring off cleanly.|Sorry, friend."},
    {265, "The ring is stuck fast on the finger."},
    {266, "The screwdriver just slips off it."},
    {267, "The finger's too swollen for a card to help."},
};
constexpr OwnLine roomLines[] = {
    {5, "Locked. The sensor wants something."},
    {16, "The alarm has given up."},
    {17, "That alarm wants everyone to hurry. Me too."},
    {18, "The lights here are smashed as well."},
    {61, "There's a body by the console."},
    {91, "A gun. I'll take it, thank you."},
    {92, "I already have the gun."},
    {101, "The collar again! Back, back!"},
    {102, "I can't think with this noise. Out!"},
    {103, "It's killing me. Back to the other room!"},
    {401, "These walls melted. What burns like that?"},
};

// The door's frame runs 1..20, and StepDoor stops it only at those ends.
bool DoorClosed() {
    return corpseRoomDoorFrame <= 1;
}
bool DoorOpen() {
    return corpseRoomDoorFrame >= 20;
}
// A necklaceState of 0 is what counts as active. It drives the noise and blocks the door and the
// passage.
bool NecklaceActive() {
    return necklaceState == 0;
}

// ---- Timed work.

void StepDoor() {
    // Stepping continues only inside 2..19, so a run opening from 1 stops at 20 and a run closing
    // from 20 stops at 1. The timer is zeroed when it stops.
    if (corpseRoomDoorStep != 0) {
        StepFrames(corpseRoomDoorTime, 0xCCC, false, [] {
            Stepped(corpseRoomDoorFrame) += Stepped(corpseRoomDoorStep);
            if (corpseRoomDoorFrame >= 2 && corpseRoomDoorFrame <= 19) return true;
            corpseRoomDoorStep = 0;
            corpseRoomDoorTime = 0;
            return false;
        });
    }
    AddSprite(0, corpseRoomDoorSprite, corpseRoomDoorFrame, 0, 0);
    // Whenever the door is not shut and the hero is out of zones 1 and 10, it starts closing with
    // its sound. The step check keeps the sound from repeating every frame, and a door still
    // opening is reversed this way.
    if (!DoorClosed() && !PlayerInZone(1) && !PlayerInZone(10) && corpseRoomDoorStep != -1) {
        PlaySoundEffect(doorCloseSound, 0, -1, -10000, soundOnce);
        corpseRoomDoorStep = -1;
    }
}

void StepRoom() {
    AddSprite(481, corpseRoomForeground, 1, 0, 0);
    StepDoor();
    if (!corpseRoomCardTaken) AddSprite(0, corpseRoomObjectsSprite, 1, 0, 0);
    if (!corpseRoomGunTaken) AddSprite(0, corpseRoomObjectsSprite, 2, 0, 0);
    if (!corpseRoomRingTaken) AddSprite(0, corpseRoomObjectsSprite, 3, 0, 0);

    // The hum plays 2000 quieter once the necklace noise reaches 2. The lights stop after the
    // broadcast.
    if (StepBaseHum(necklaceNoiseLevel >= 2 ? -2000 : 0, 0) && !broadcastSeen) {
        AddSprite(481, corpseRoomHumLightSprite, 1, 0, 0);
        AddSprite(0, corpseRoomHumLightSprite, 2, 0, 0);
    }

    // The spark alternates a long random dark spell with a short random lit one. On lighting, the
    // last crackle started through the shared wakeRoomCrackleSound handle is stopped and rewound,
    // whichever room started it. Then one of three crackles is picked by (gameClock >> 4) % 3.
    if (DeadlinePassed(corpseRoomSparkTime)) {
        if (corpseRoomSpark) {
            corpseRoomSpark = 0;
            corpseRoomSparkTime = ClockPlus(RandomMixed(0x13852));
        } else {
            corpseRoomSpark = 1;
            corpseRoomSparkTime = ClockPlus(RandomMixed(7864));
            if (wakeRoomCrackleSound != 0)
                PlaySoundEffect(wakeRoomCrackleSound, soundUnchanged, -1, soundUnchanged,
                                soundStopRewind);
            wakeRoomCrackleSound = crackleSound + (gameClock >> 4) % 3;
            PlaySoundEffect(wakeRoomCrackleSound, -2000, -1, 0, soundOnce);
        }
    }
    if (corpseRoomSpark) AddSprite(0, corpseRoomSparkSprite, 1, 0, 0);

    if (!broadcastSeen) {
        StepFrames(corpseRoomPulseTime, 0x13B1, true, [] {
            // Wraps 0..9. Frame 0 is also drawn, unlike the blink.
            corpseRoomPulseFrame = (Stepped(corpseRoomPulseFrame) + 1) % 10;
            return true;
        });
        AddSprite(0, corpseRoomPulseSprite, corpseRoomPulseFrame, 0, 0);
    }

    StepFrames(corpseRoomBlinkTime, 0x1111, true, [] {
        // Counts the blink up to 10. It then rests at frame 0, which is not drawn, until the
        // deadline from NextDeadline. Returning false ends this frame's catch-up.
        if (corpseRoomBlinkFrame < 10) {
            ++Stepped(corpseRoomBlinkFrame);
            return true;
        }
        corpseRoomBlinkFrame = 0;
        corpseRoomBlinkTime = NextDeadline(0x30000, 0x30000);
        return false;
    });
    if (corpseRoomBlinkFrame != 0) AddSprite(1, corpseRoomBlinkSprite, corpseRoomBlinkFrame, 0, 0);
}

// ---- Close-up windows.

void RunWallBodyWindow() {
    if (!corpseRoomWallBodyOpen) return;
    UpdateCloseUpWindow(wallBodyWindow);
    DrawWindowPicture(wallBodyWindow, 1);
    if (cursorHotspot == 51) {
        ShowLabel("DEAD BODY");
        if (leftClick) {
            leftClick = 0;
            SayLineOrDefaultReply(251);
        }
    }
    HandleCloseZone(wallBodyWindow, 53, 2);
    // Leaving zone 8 closes the window.
    if (!PlayerInZone(8)) CloseWindow(wallBodyWindow);
    DrawOwnLines(wallBodyLines);
}

void ClickRing() {
    // The blade is put back first so the hands come free for the ring. If the cyan ring is already
    // owned, nothing is taken. The screwdriver and the cards each have their own refusal line.
    if (Holding(itemBlade)) {
        ReturnHeldItemsNow();
        if (HandsFree() && !HasItem(itemCyanRing)) {
            TakeItemInHand(itemCyanRing);
            corpseRoomRingTaken = 1;
            SayLine(263);
            PlaySoundEffect(pickUpSoundRing, 0, -1, 0, soundOnce);
        }
    } else if (Holding(itemScrewdriver)) {
        SayLine(266);
    } else if (HoldingCard()) {
        SayLine(267);
    } else {
        SayLineOrDefaultReply(265);
    }
}

void RunCorpseWindow() {
    if (!corpseRoomCorpseOpen) return;
    UpdateCloseUpWindow(corpseWindow);
    DrawWindowPicture(corpseWindow, 1);
    if (!corpseRoomRingTaken) DrawWindowPart(corpseWindow, 4);
    if (!corpseRoomCardTaken) DrawWindowPart(corpseWindow, 3);
    // A taken ring's zone falls through to the body. A taken card's zone maps to -1, which matches
    // no case.
    if (corpseRoomRingTaken && cursorHotspot == 63) cursorHotspot = 62;
    if (corpseRoomCardTaken && cursorHotspot == 61) cursorHotspot = -1;
    switch (cursorHotspot) {
        case 61:
            ShowLabel("CARD");
            if (leftClick) {
                leftClick = 0;
                // The card is taken only with free hands and when CARD FROM HALL is nowhere in the
                // inventory.
                if (HandsFree() && FindInventoryItem(itemCardFromHall) < 0) {
                    TakeItemInHand(itemCardFromHall);
                    corpseRoomCardTaken = 1;
                    PlaySoundEffect(pickUpSoundCard, 0, -1, 0, soundOnce);
                }
            }
            break;
        case 62:
            ShowLabel("ALIEN BODY");
            if (leftClick) {
                leftClick = 0;
                // Picks 2620 or 2621 through the alien-body counter, so repeated clicks can vary
                // the remark.
                SayLineOrDefaultReply(2620 + NextLineIndex(corpseRoomAlienBodyCount, 2));
                PlaySoundEffect(alienBodySound, -2000, -1, 0, soundOnce);
            }
            break;
        case 63:
            ShowLabel("RING");
            if (leftClick) {
                leftClick = 0;
                ClickRing();
            }
            break;
        case 64:
            HandleCloseZone(corpseWindow, 64, 2, &gesture1Time);
            break;
    }
    // Leaving zone 6 closes the corpse window.
    if (!PlayerInZone(6)) CloseWindow(corpseWindow);
    DrawOwnLines(corpseLines);
}

// ---- The necklace.

void StepNoise() {
    if (!NecklaceActive()) return;
    // Adds the game time since the last call divided by 50. For example, 500 elapsed adds 10. The
    // level is capped at noisePeakLevel.
    Stepped(necklaceNoiseLevel) += GameTimeDiff(gameClock, necklaceNoiseTime) / 50;
    if (necklaceNoiseLevel > noisePeakLevel) {
        necklaceNoiseLevel = noisePeakLevel;
        if (!playerBusy) {
            WalkPlayerTo(exitToWakeRoomX, exitToWakeRoomY, 3);
            SayLineAt(101 + NextLineIndex(necklaceNoiseRemarkCount, 3), -1, 100);
            playerBusy = 1;
            walkAction = 2;
        }
    }
    PlaySoundEffect(necklaceNoiseSound, soundUnchanged, necklaceNoiseLevel, soundUnchanged,
                    soundLooped);
    // The timestamp advances on every active frame, so each call adds only its own interval.
    necklaceNoiseTime = gameClock;
}

// ---- Walk-arrival actions.

void RunArrival() {
    switch (ArrivedAction()) {
        case 1:
            // Walk code 1 stays set, so this case is retried every frame until the door is shut.
            if (!DoorClosed()) break;  // waits until the door has closed
            if (!HoldingCard()) {
                if (heldItem == 0) SayLineOrDefaultReply(5);
                walkAction = 0;
                break;
            }
            walkAction = 0x201;
            [[fallthrough]];
        case 0x201:
            // Sounds play and the door opens when the card gesture returns true.
            if (PlayPlayerGesture3(3, 0x2000)) {
                PlaySoundEffect(cardAcceptedSound, 0, -1, -10000, soundOnce);
                PlaySoundEffect(doorOpenSound, 0, -1, -10000, soundOnce);
                corpseRoomDoorStep = 1;
            }
            // Once walkAction reads 0 after the gesture, the hero turns toward the door and waits
            // in 0x101 to walk through.
            if (walkAction == 0) {
                walkAction = 0x101;
                TurnPlayerTo(4);
            }
            break;
        case 0x101:
            // Walks through only when the necklace is inactive and the door is fully open. Until
            // then, 0x101 is retried each frame.
            if (!NecklaceActive() && DoorOpen() && WalkPlayerOnwards(109, 302, 4))
                walkAction = 0x0A;
            break;
        case 0x0A:
            walkAction = 0;
            nextScene = 104;
            break;
        case 2:
            walkAction = 0;
            nextScene = 101;
            break;
        case 6:
            if (PlayPlayerGesture1(7, 3 * 65536 | gestureSkipFirstHold)) corpseRoomCorpseOpen = 1;
            break;
        case 7:
            walkAction = 0;
            nextScene = 103;
            break;
        case 8:
            walkAction = 0;
            corpseRoomWallBodyOpen = 1;
            break;
        case 0x0D:
            if (PlayPlayerGesture1(6, 0)) {
                if (HasItem(itemGun)) {
                    SayLineOrDefaultReply(92);
                } else if (HandsFree()) {
                    // Hands that are not free mean the gesture plays but nothing is taken.
                    PickUpItemFrom(itemGun, 333, 303);
                    SayLine(91);
                    corpseRoomGunTaken = 1;
                    PlaySoundEffect(pickUpSoundGun, 0, -1, 0, soundOnce);
                }
            }
            break;
    }
}

// ---- Hotspots.

// The passage down: the walk and the entrance of scene 103 by the hero's zone.
void ClickPassage() {
    cursorShape = cursorArrowDown;
    // Zones 1, 9 and 10 walk to (276, 361) as entrance 3. Zones 2, 3, 6, 8 and 13 walk to (357,
    // 369) as entrance 1. Zones 4 and 5 walk to (315, 364) as entrance 2. Zone 7 walks to where
    // the hero stands and keeps the old entrance. Any other zone ignores the click.
    int32_t x = 0, y = 0, entry = keepEntry;
    switch (playerActor.zone) {
        case 1:
        case 9:
        case 10:
            x = 276, y = 361, entry = 3;
            break;
        case 2:
        case 3:
        case 6:
        case 8:
        case 13:
            x = 357, y = 369, entry = 1;
            break;
        case 4:
        case 5:
            x = 315, y = 364, entry = 2;
            break;
        case 7:
            x = static_cast<int32_t>(playerActor.x), y = static_cast<int32_t>(playerActor.y);
            break;
        default:
            return;
    }
    if (WalkPlayerOnClick(x, y, 8)) {
        // Unlike scene 103's passage, entryPoint changes only when the walk is accepted.
        if (entry != keepEntry) entryPoint = entry;
        walkAction = 7;
    }
}

void RunHotspots() {
    // Hotspot 11 only acts from x 260 rightward, and 12 disappears once the gun is taken. While
    // the necklace is active, neither the passage nor the open door can be used.
    if (cursorHotspot == 11 && playerActor.x < 260) cursorHotspot = 0;
    if (cursorHotspot == 12 && corpseRoomGunTaken) cursorHotspot = 0;
    if ((cursorHotspot == 9 || (cursorHotspot == 5 && DoorOpen())) && NecklaceActive())
        cursorHotspot = 0;
    switch (cursorHotspot) {
        case 3:
            ExitHotspot(cursorArrowUp, exitToWakeRoomX, exitToWakeRoomY, 3, 2);
            break;
        case 4:
            ShowLabel("MELTED WALLS");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerTo(2);
                SayLineOrDefaultReply(401);
            }
            break;
        case 5:
            if (DoorOpen()) {
                ExitHotspot(cursorArrowLeft, 109, 302, 4, 0x0A);
            } else {
                ShowLabel("DOOR");
                // The shut door walks the hero to its card sensor, and RunArrival case 1 checks
                // for a card there.
                WalkToAction(131, 305, 4, 1);
            }
            break;
        case 6:
            ShowLabel("ALIEN CORPSE");
            // The remark plays while he walks. A hero already standing in zone 6 gets no line, and
            // code 6 opens the window on arrival.
            if (WalkToAction(355, 293, 7, 6) && !PlayerInZone(6)) SayLineOrDefaultReply(61);
            break;
        case 7:
            ShowLabel("ALARM");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(broadcastSeen ? 16 : 17);
            }
            break;
        case 8:
            ShowLabel("BROKEN LIGHTS");
            SayLineOnClick(18);
            break;
        case 9:
            ClickPassage();
            break;
        case 10:
            ShowLabel("ALIEN BODY");
            WalkToAction(393, 343, 11, 8);
            break;
        case 11:
            cursorShape = cursorArrowLeft;
            // Walks to the door's sensor spot with no arrival action.
            WalkPlayerOnClick(131, 305, 4);
            break;
        case 12:
            ShowLabel("GUN");
            WalkToAction(374, 323, 6, 0x0D);
            break;
    }
}

}  // namespace

void EnterScene102(int32_t) {
    SetWalkArea(-497.074f, 65.485f, -303.769f, -79.321f, -284.829f, 28.060f, 74.838f, walkPoints,
                palette.data());
    SetMusicTheme(1);
    // The medley jump to part 7 happens once, and only while no necklace noise has built up.
    // Clearing the queue makes it take effect now.
    if (corpseRoomMusicDone == 0 && necklaceNoiseLevel == 0) {
        corpseRoomMusicDone = 1;
        JumpToMedleyPart(7, 10 + MusicRandom(10));
        lastMusicTheme = -1;
        queuedMusic.store(0, std::memory_order_relaxed);
    }
    if (currentScene == 101) {
        PlacePlayerSteppingIn(428, 236, 8);
    } else if (currentScene == 104) {
        PlacePlayerSteppingIn(109, 302, 11);
    } else if (currentScene == 103) {
        // Arrival spots match 103's walk targets. Entrance 1 came from 103's x 335, entrance 3
        // from x 269, and entrance 2 from x 301.
        int32_t x = 315, y = 364, facing = 2;
        if (entryPoint == 1)
            x = 276, y = 361, facing = 2;
        else if (entryPoint == 3)
            x = 357, y = 369, facing = 3;
        // When QueueArrivalClick returns true, the hero is placed directly at the spot instead of
        // being shown stepping in.
        if (QueueArrivalClick())
            PlacePlayer(x, y, facing);
        else
            PlacePlayerSteppingIn(x, y, facing);
    }
    corpseRoomDoorStep = 0;
    // Arriving from 104 the door starts open behind the hero, and StepDoor closes it once he
    // leaves zones 1 and 10. Any other arrival starts it shut.
    corpseRoomDoorFrame = currentScene == 104 ? 20 : 1;
    // The first spark waits a shorter random delay than the later dark spells.
    corpseRoomSparkTime = ClockPlus(RandomMixed(0x2666));
    if (necklaceNoiseLevel < 1) PlaySoundEffect(baseHumSound, 0, -1, soundUnchanged, -1);
}

int32_t Scene102() {
    // Room timers come first. The windows run before the walk actions and hotspots so they can
    // adjust cursorHotspot and consume clicks first.
    StepRoom();
    RunWallBodyWindow();
    RunCorpseWindow();
    StepNoise();
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    return 0;
}
