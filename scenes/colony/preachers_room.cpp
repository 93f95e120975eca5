// Scene 312, the PREACHER's room: the door back to the church entrance, the closet with its
// locker and the bookshelf behind it, the hollow Bible with its decoder, the radio, the bell
// button and its sign, and the trap: a visit on his invitation shuts the hero in while the
// air runs out, until the bell rings through the rewired fuse box.
#include <string_view>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/walk_area.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_entrance_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/preachers_room_words.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Scene 312's own sprite and sound numbers by index; bellSound and gaspSound below come from
// scenes 310 and 155.
constexpr ResourceNumber Sprite(uint32_t index) {
    return MakeResourceNumber(312, rtSprite, index);
}
constexpr ResourceNumber Sound(uint32_t index) {
    return MakeResourceNumber(312, rtSound, index);
}
constexpr ResourceNumber bellSound = MakeResourceNumber(310, rtSound, 1);
constexpr ResourceNumber gaspSound = MakeResourceNumber(155, rtSound, 1);

constexpr int32_t second = 0x10000;
// Each air stage lasts 23 seconds. From stage 1, six steps lead to stage 7: 6 × 23 = 138 seconds.
// gameOverTime is set 3 seconds after that, so 141 seconds pass while the door stays shut.
constexpr int32_t airStageLength = 23 * second;
constexpr int32_t lastAirStage = 7;
constexpr int32_t chokedLine = 0x100129;
// Written as 312 - 1, that is scene 311: the scene behind the sliding door, and the scene the trap
// entry comes from.
constexpr int32_t churchEntrance = 312 - 1;
// Walk actions equal to these zone numbers are handled in Arrival. doorZone and doorwayZone also
// decide the door's opening and closing in DoorRules.
constexpr int32_t doorZone = 1, doorwayZone = 3, closetZone = 5;
// bellAction queues the ring. After a ring, walkAction becomes bellGesture so Arrival keeps
// playing the gesture.
constexpr int32_t bellAction = 0x304, bellGesture = 0x504;
constexpr int32_t bellHold = 8192;

// Two walk points and a zero pair; the second point is where the hero walks on arrival by
// invitation.
constexpr uint16_t walkPoints[] = {297, 365, 307, 334, 0, 0};
ActorPalette roomPalette = MakeActorPalette(30, 38, 20);

constexpr OwnLine lines[] = {
    {5, "The radio has seen better days."},
    {20, "Hello? Preacher? It's me."},
    {21, "\"DO NOT PRESS THE BUTTON.|IN CASE OF FIRE, RING THE BELL.\""},
    {22, "The door won't budge.|He has locked me in!"},
    {31, "Nothing. The bell is dead."},
    {33, "Awake, you sleepers!|The hour has come!"},
    {40, "Ouch!"},
    {41, "Something smells burnt."},
    {42, "The fuse has burnt out."},
    {43, "This fuse is done for."},
    {61, "Something is wrong with the air in here."},
    {62, "The air is getting thin."},
    {63, "I... can't... breathe..."},
    {251, "Better not touch the wires."},
    {255, "The fuse slot."},
    {258, "Not while he's watching me."},
    {259, "I can't open it with my bare hands."},
    {267, "This wasn't here before."},
    {2551, "Better leave the fuse alone."},
    {2591, "The metal cover is open."},
    {280, "Almost impossible without a key."},
    {289, "Not while he's watching me."},
    {401, "A multi-code card, like MARSHALL's!"},
    {402, "A decoder, like the one in MARSHALL's safe."},
    {403, "This Bible is a fake. It's hollow!"},
    {410, "\"THE NARROW PATH\""},
    {411, "\"Blessed are those who obey.\""},
    {412, "\"The shepherd knows every sheep.\""},
    {413, "\"Doubt is the first sin.\""},
    {420, "The PREACHER's own Bible."},
    {430, "\"HYMNS OF THE DEEP\""},
    {431, "\"Below the stone the light still burns.\""},
    {432, "\"Sing, and the dark will listen.\""},
    {433, "\"No song is ever lost.\""},
    {440, "\"ON OBEDIENCE\""},
    {441, "\"The first duty is silence.\""},
    {442, "\"The second duty is work.\""},
    {443, "\"There is no third duty.\""},
    {450, "\"THE COLONY'S CHRONICLE\""},
    {451, "\"In the first year we lost nine.\""},
    {452, "\"In the second year the lights came.\""},
    {453, "\"In the third year we stopped counting.\""},
    {460, "\"SERMONS FOR THE WEARY\""},
    {461, "\"Rest is a reward, not a right.\""},
    {462, "\"The weary are closest to grace.\""},
    {463, "\"Sleep, and be watched over.\""},
    {470, "\"THE BOOK OF NAMES\""},
    {471, "\"Every name is written once.\""},
    {472, "\"A name crossed out is forgotten.\""},
    {473, "\"The last page is blank.\""},
};

// True only while the PREACHER's record places him in this scene. It blocks the hidden switch and
// is the locker's watched check.
bool PreacherHome() {
    return preacherCharacter.scene == 312;
}

// The door to the church entrance. It is seeded on every entry, and each frame it is stepped,
// drawn and driven by DoorRules.
constexpr SlidingDoor door{.frame = &preacherDoorFrame,
                           .motion = &preacherDoorMotion,
                           .time = &preacherDoorTime,
                           .behindScene = churchEntrance,
                           .sprite = Sprite(1),
                           .soundX = 310,
                           .soundY = 316};

// The closet locker's opened hook. It starts the closet door and its sound only while the door
// frame is below 2.
void ClosetOpened() {
    if (closetDoorFrame < 2) {
        closetDoorMotion = 1;
        PlaySoundEffect(Sound(47), 0, -1, -2000, soundOnce);
    }
}

bool LockerReady() {
    return preacherLockerReady != 0;
}

// Until preacherLockerReady is set, the locker's tiles show as sprite 22 with lit entry 4 instead
// of the values given in closetLocker.
void TileLook(ResourceNumber* sprite, int32_t* litEntry) {
    if (preacherLockerReady != 0) return;
    *sprite = Sprite(22);
    *litEntry = 4;
}

// ---- The trap's air.

void SeedAirTimes() {
    // All three trap timers start from now: the next stage in 23 seconds, a gasp about 10 seconds
    // away and a noise about 6 seconds away. The gasp and noise times are each shifted by
    // RandomMixed.
    airStageTime = ClockPlus(airStageLength);
    airLineTime = GameTimeAdd(ClockPlus(10 * second), RandomMixed(5 * second));
    airNoiseTime = GameTimeAdd(ClockPlus(6 * second), RandomMixed(2 * second));
}

// Stage n loops Sound(10 + n). Stage 1 is Sound(11), the loop AirCountdown starts first.
ResourceNumber AirLoop(int32_t stage) {
    return Sound(static_cast<uint32_t>(10 + stage));
}

void AirStep() {
    // s is the stage that is ending. Sound(20 + s) and its loop each play once before airStage
    // moves on. Example: s = 3 plays Sound(23) and Sound(13), then loops Sound(14) for stage 4.
    const int32_t s = airStage;
    airStageTime = ClockPlus(airStageLength);
    nextSoundWaitFor = AirLoop(s);
    PlaySoundEffect(Sound(static_cast<uint32_t>(20 + s)), 0, -1, 0, soundOnce);
    PlaySoundEffect(AirLoop(s), soundUnchanged, -1, soundUnchanged, soundOnce);
    airStage = s + 1;
    // Below stage 7 the next loop starts. Reaching stage 7 locks input, sets pendingGameOverLine
    // and sets gameOverTime 3 seconds ahead.
    if (airStage < lastAirStage) {
        nextSoundWaitFor = Sound(static_cast<uint32_t>(20 + s));
        PlaySoundEffect(AirLoop(airStage), 0, -1, 0, soundLooped);
        return;
    }
    nextSoundWaitFor = Sound(26);
    PlaySoundEffect(Sound(20), 0, -1, 0, soundOnce);
    inputLocked = 1;
    pendingGameOverLine = chokedLine;
    gameOverTime = ClockPlus(3 * second);
}

void AirCountdown() {
    inputActivity = 1;
    // The first call after the trap begins sets stage 1, seeds all timers and starts the stage-1
    // loop, Sound(11).
    if (airStage < 1) {
        airStage = 1;
        SeedAirTimes();
        PlaySoundEffect(Sound(10), 0, -1, 0, soundOnce);
        nextSoundWaitFor = Sound(10);
        PlaySoundEffect(Sound(11), 0, -1, 0, soundLooped);
        return;
    }
    // Stage 7 has already scheduled the game over, so nothing more runs.
    if (airStage >= lastAirStage) return;
    // A load zeroes the times: the current stage goes on from now, its loop started again.
    if (airStageTime >= 0 && airStageTime < freshTimerLimit) {
        SeedAirTimes();
        PlaySoundEffect(AirLoop(airStage), 0, -1, 0, soundLooped);
        return;
    }
    // Only one of the three deadlines is served per frame, with the stage step first; the others
    // wait for a later frame.
    if (DeadlinePassed(airStageTime)) {
        AirStep();
    } else if (DeadlinePassed(airLineTime)) {
        // Gasps come closer together as the stage rises: (7 - stage) seconds plus a random shift,
        // so 5 seconds at stage 2 and 1 second at stage 6.
        airLineTime =
            GameTimeAdd(ClockPlus((lastAirStage - airStage) * second), RandomMixed(second));
        PlaySoundEffect(gaspSound + static_cast<ResourceNumber>(Random(3)), 0, -1, 0, soundOnce);
        if (airRemarkCount >= 0 && airRemarkCount < 3) SayLine(61 + airRemarkCount++);
    } else if (DeadlinePassed(airNoiseTime)) {
        airNoiseTime = GameTimeAdd(ClockPlus(12 * second), RandomMixed(3 * second));
        const ResourceNumber noise = Sound(31 + static_cast<uint32_t>(Random(2)));
        // The noise starts at pan 10000 or -10000, and nextSoundPanTarget is set to the opposite
        // side.
        const bool fromRight = Random(2) == 0;
        nextSoundPanTarget = fromRight ? -10000 : 10000;
        PlaySoundEffect(noise, 0, -1, fromRight ? 10000 : -10000, soundOnce);
    }
}

// ---- Enter and leave.

void EnterScene312(int32_t) {
    // Every entry sets the walk area and music. The branch on the previous scene then picks the
    // trap, a plain entry, the entry from 313 or the one from 301. The panel position and the door
    // are seeded last.
    SetWalkArea(-269.501f, 57.14f, -13.638f, -58.911f, -12.934f, 55.578f, 63.0f, walkPoints,
                roomPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case churchEntrance:
            if (preacherInvitation == 1) {
                PlacePlayerThenWalk(311, 320, 8, 322, 344, 7);
                preacherInvitation = 2;
                preacherTrap = 1;
                SetMusicTheme(0);
                sequenceActive = 1;
                fuseMelted = firstWiring = 0;
                SayLine(20);
                clickedLine = currentLine;
                lineStartTime = ClockPlus(2 * second);
            } else {
                PlacePlayerSteppingIn(311, 320, 8);
            }
            break;
        // Entry from scene 313: the slot holds the fuse (52) with its cap shut, and both covers
        // are shut (15 and 0). The trap's items are removed, the model is added, and the doctor's
        // talk starts at 8060 behind a fade-in.
        case 313:
            hiddenCoverFrame = 0;
            fuseSlotFrame = 52;
            metalCoverFrame = 15;
            fuseMelted = 0;
            PlacePlayer(314, 400, 2);
            ResetColonyCharacters();
            PutCharacterInScene(doctorCharacter, 3312, 1);
            PutCharacterInScene(preacherCharacter, 2312, 1);
            PutCharacterInScene(jessicaCharacter, 1312, 1);
            for (int32_t item : {itemSecretSign, itemFuse, itemTarotCard145, itemTarotCard146,
                                 itemTarotCard147, itemMessage})
                RemoveInventoryItem(item);
            AddInventoryItem(itemCSMModel);
            StartConversation(doctorConversationId);
            doctorTopicStep = 8060;
            inputLocked = 0;
            sequenceActive = scriptedWalk = conversationSetScriptedWalk = 1;
            StartFadeIn(second);
            break;
        // From scene 301, JESSICA stands in the room and the PREACHER's talk starts at position
        // 8210.
        case 301:
            PlacePlayer(311, 320, 8);
            PutCharacterInScene(jessicaCharacter, 2312, 1);
            jessicaCharacter.state = -6;
            jessicaCharacter.poseDirection = 2;
            StartConversation(preacherConversationId);
            dialoguePosition = 8210;
            preacherTopicStep = -1;
            break;
        default:
            break;
    }
    wallPanelX = 210;
    wallPanelY = 8;
    SeedSlidingDoor(door);
}

int32_t LeaveScene312(int32_t) {
    // The wall panel always starts closed on the next visit.
    wallPanelOpen = 0;
    return 0;
}

// ---- The room.

void DoorRules() {
    // An open door closes once the hero is outside both door zones and it is not already moving. A
    // shut door runs the air countdown during the trap; otherwise it opens when the hero is in a
    // door zone. The air therefore only runs behind a shut door.
    if (preacherDoorFrame > doorShut) {
        if (!PlayerInAnyZone({doorZone, doorwayZone}) && preacherDoorMotion == 0)
            preacherDoorMotion = -1;
    } else if (preacherTrap == 1) {
        AirCountdown();
    } else if (PlayerInAnyZone({doorZone, doorwayZone})) {
        preacherDoorMotion = 1;
    }
}

void RoomAnimations() {
    if (fuseSlotMotion != 0) {
        // The slot moves one frame per step in either direction and stops on any of the six
        // resting frames. Example: from 52 with motion +1 it runs 53 to 77 and stops there.
        StepFramesCapped(fuseSlotTime, 2184, 17472, [] {
            Stepped(fuseSlotFrame) += fuseSlotMotion > 0 ? 1 : -1;
            for (int32_t end : {25, 50, 52, 77, 78, 103})
                if (fuseSlotFrame == end) fuseSlotMotion = 0;
            // Any frame outside 25..103 also stops the motion.
            if (fuseSlotFrame < 25 || fuseSlotFrame > 103) fuseSlotMotion = 0;
            return fuseSlotMotion != 0;
        });
    }
    // Past frame 12 of the hidden cover, Sprite(3) is drawn at depth 0.
    if (hiddenCoverFrame > 12) AddSprite(0, Sprite(3), 1, 0, 0);
    if (sparkActive != 0) {
        // An out-of-range spark frame restarts at 0.
        if (sparkFrame < 0 || sparkFrame > 9) sparkFrame = 0;
        AddSprite(2, Sprite(4), sparkFrame, 0, 0);
        StepFramesCapped(sparkTime, 3276, 24576, [] {
            if (sparkFrame + 1 > 8) {
                sparkFrame = sparkActive = 0;
                SayLine(41);
                return false;
            }
            ++sparkFrame;
            return true;
        });
    }
    if (hiddenCoverMotion != 0) {
        StepFramesCapped(hiddenCoverTime, 3641, 29128, [] {
            Stepped(hiddenCoverFrame) += hiddenCoverMotion > 0 ? 1 : -1;
            if (hiddenCoverFrame > 0 && hiddenCoverFrame < 14) return true;
            // The hidden cover rests at 0 or 14; the metal cover below rests at 15 or 25.
            hiddenCoverFrame = hiddenCoverFrame <= 0 ? 0 : 14;
            hiddenCoverMotion = 0;
            return false;
        });
    }
    if (metalCoverMotion != 0) {
        StepFramesCapped(metalCoverTime, 4369, 34952, [] {
            Stepped(metalCoverFrame) += metalCoverMotion > 0 ? 1 : -1;
            if (metalCoverFrame > 15 && metalCoverFrame < 25) return true;
            metalCoverFrame = metalCoverFrame <= 15 ? 15 : 25;
            metalCoverMotion = 0;
            return false;
        });
    }
}

void StepCloset() {
    if (closetDoorMotion != 0) {
        StepFramesCapped(closetDoorTime, 4369, 34952, [] {
            Stepped(closetDoorFrame) += closetDoorMotion > 0 ? 1 : -1;
            // Frames 1..14 animate. Past 14 the closet rests at 15 and the bookshelf opens at
            // once; below 1 it rests at 0.
            if (closetDoorFrame >= 1 && closetDoorFrame <= 14) return true;
            closetDoorMotion = 0;
            if (closetDoorFrame > 14) {
                closetDoorFrame = 15;
                shelfView = 1;
            } else {
                closetDoorFrame = 0;
            }
            return false;
        });
    }
    // A closet at frame 0 is drawn at depth 10; any other frame is drawn at 481.
    AddSprite(closetDoorFrame < 1 ? 10 : 481, Sprite(5), closetDoorFrame, 0, 0);
}

void StepBible() {
    if (bibleMotion == 0) return;
    StepFramesCapped(bibleTime, 4369, 34952, [] {
        Stepped(bibleFrame) += bibleMotion > 0 ? 1 : -1;
        // The Bible animates through 1..9 and rests at 0 or at the open frame 10. Its time word is
        // cleared when it comes to rest.
        if (bibleFrame >= 1 && bibleFrame <= 9) return true;
        bibleFrame = bibleFrame < 1 ? 0 : 10;
        bibleMotion = 0;
        bibleTime = 0;
        return false;
    });
}

// ---- The bookshelf.

// The bookshelf's window: the shelf's map, or the Bible view's.
constexpr CloseUpWindow ShelfWindow(uint32_t map) {
    // Both windows share the open word and the position. Switching shelfView between 1 and 2
    // therefore swaps the zone map without moving the window.
    return {.open = &shelfView,
            .x = &shelfPanelX,
            .y = &shelfPanelY,
            .width = 250,
            .height = 150,
            .base = 40,
            .picture = Sprite(31),
            .zoneMap = MakeResourceNumber(312, rtZoneMap, map),
            .maxX = 382,
            .maxY = 322};
}
constexpr CloseUpWindow shelf = ShelfWindow(31);
constexpr CloseUpWindow bibleView = ShelfWindow(32);

void PageSound() {
    PlaySoundEffect(Sound(41 + static_cast<uint32_t>(Random(2))), 0, -1, 0, soundOnce);
}

void ReadBook(int32_t k) {
    int32_t& count = bookReadCount[k];
    if (count < 0) count = 0;
    SayLine(410 + 10 * k + count % 4);
    PageSound();
    if (k == 1) {
        shelfView = 2;
        return;
    }
    // count is checked before it rises, so a book counts only on its fifth read. Example: once the
    // decoder lowers booksToRead to 3, fifth reads of three books take it to 0 and hand over the
    // card.
    if (count == 4 && --booksToRead < 1 && preachersCardFound == 0) {
        preachersCardFound = 1;
        TakeItemInHand(itemPreachersCard);
        SayLine(401);
    }
    ++Stepped(count);
    PageSound();
}

void CloseShelf() {
    // Leaving the shelf also starts the closet door closing, which StepCloset runs back to frame
    // 0.
    bibleMotion = bibleFrame = shelfView = 0;
    closetDoorMotion = -1;
    PlaySoundEffect(Sound(48), 0, -1, -2000, soundOnce);
}

void Bookshelf() {
    inputActivity = 1;
    // shelfView 2 shows the Bible view and 1 the shelf. Hotspot 40 is set to -1 so it shows no
    // label.
    const CloseUpWindow& w = shelfView == 2 ? bibleView : shelf;
    UpdateCloseUpWindow(w);
    DrawWindowPicture(w, shelfView == 2 ? 1 : 0);
    if (cursorHotspot == 40) cursorHotspot = -1;
    const int32_t id = cursorHotspot;
    if (shelfView == 1 && id >= 41 && id <= 47) {
        ShowLabel("BOOK");
        if (leftClick) {
            leftClick = 0;
            ReadBook(id - 41);
        }
    } else if (shelfView == 2) {
        DrawWindowPart(w, bibleFrame >= 0 && bibleFrame <= 10 ? bibleFrame : 0, Sprite(32));
        // The Bible counts as shut until frame 10, and the labels below depend on that.
        const bool shut = bibleFrame < 10;
        const char* label = nullptr;
        if (shut && (id == 42 || id == 46)) label = "RETURN BOOK";
        if (shut && (id == 43 || id == 44 || id == 47)) label = "OPEN BIBLE";
        if (!shut && (id == 42 || id == 43)) label = "RETURN BOOK";
        if (!shut && id == 44) label = "DECODER";
        if (!shut && (id == 46 || id == 47)) label = "CLOSE BIBLE";
        if (label != nullptr) {
            ShowLabel(label);
            if (leftClick) {
                leftClick = 0;
                // The chosen label is compared as text to pick the action, so these strings must
                // match the labels above.
                const std::string_view l = label;
                if (l == "RETURN BOOK") {
                    shelfView = 1;
                    bibleFrame = 0;
                } else if (l == "OPEN BIBLE") {
                    bibleMotion = 1;
                    SayLine(403);
                    PlaySoundEffect(Sound(45), 0, -1, 0, soundOnce);
                } else if (l == "DECODER") {
                    SayLine(402);
                    // Reading the decoder lowers the books still to read to at most 3, as long as
                    // the card has not been found.
                    if (preachersCardFound == 0 && booksToRead > 3) booksToRead = 3;
                } else {
                    bibleMotion = -1;
                    PlaySoundEffect(Sound(46), 0, -1, 0, soundOnce);
                }
            }
        }
    }
    // Walking out of the closet zone closes the shelf, whichever view is open.
    if (!PlayerInZone(closetZone)) {
        CloseShelf();
        return;
    }
    if (id == 48) {
        // Hotspot 48 is the close button; its highlight frame is drawn above the Bible pages.
        AddSprite(windowPartDepth + 1, w.picture, 2, shelfPanelX, shelfPanelY);  // over the pages
        if (leftClick) {
            leftClick = 0;
            CloseShelf();
        }
    }
}

// ---- The wall panel behind the picture.

constexpr int32_t ornamentView = 2;
// Resting slot frames in pairs: a shut cap over the model, the fuse or nothing, and its open frame
// 25 higher. RoomAnimations stops the slot on exactly these six frames.
constexpr int32_t slotHoldsModel = 25, modelCapOpen = 50, slotHoldsFuse = 52, fuseCapOpen = 77,
                  slotEmpty = 78, emptyCapOpen = 103;

constexpr CloseUpWindow wallPanel{.open = &wallPanelOpen,
                                  .x = &wallPanelX,
                                  .y = &wallPanelY,
                                  .width = 200,
                                  .height = 200,
                                  .base = 50,
                                  .picture = Sprite(10),
                                  .zoneMap = MakeResourceNumber(312, rtZoneMap, 10),
                                  .maxX = 432,
                                  .maxY = 272};

bool Trapped() {
    return preacherTrap == 1;
}

// True on the three shut frames; CapOpen covers the three open ones. Frames passed while moving
// satisfy neither.
bool CapShut() {
    return fuseSlotFrame == slotHoldsModel || fuseSlotFrame == slotHoldsFuse ||
           fuseSlotFrame == slotEmpty;
}

bool CapOpen() {
    return fuseSlotFrame == modelCapOpen || fuseSlotFrame == fuseCapOpen ||
           fuseSlotFrame == emptyCapOpen;
}

void PanelSound(uint32_t n) {
    PlaySoundEffect(Sound(n), 0, -1, 0, soundOnce);
}

// The ids the covers leave to act: below the open hidden cover only the switch, the close
// button and the ornament; the four wire zones are one; the shut metal cover hides the wires.
void FilterPanelIds() {
    int32_t& id = cursorHotspot;
    if (wallPanelOpen == ornamentView) {
        if (id != 60 && CursorOverWindow(wallPanel)) id = -1;
        return;
    }
    if (hiddenCoverFrame < 14 && id >= 51 && id <= 69 && id != 58 && id != 60 && id != 67) id = -1;
    if (id >= 51 && id <= 54) id = 51;
    if (metalCoverFrame < 25 && id == 51) id = 59;
}

void DrawPanel() {
    DrawWindowPicture(wallPanel, 1);
    const int32_t x = wallPanelX, y = wallPanelY;
    // Layers go slot, wiring, metal cover, hidden cover, then the frame at +17 on top, so each
    // cover is drawn over the parts beneath it.
    AddSprite(windowPartDepth, Sprite(12), fuseSlotFrame, x, y);
    AddSprite(windowPartDepth + 1, Sprite(14), wiring, x, y);
    AddSprite(windowPartDepth + 2, Sprite(15), metalCoverFrame, x, y);
    AddSprite(windowPartDepth + 3, Sprite(13), hiddenCoverFrame, x, y);
    if (wallPanelOpen == ornamentView) {
        AddSprite(windowPartDepth + 5, Sprite(13), 16, x, y);
    } else if (preacherLockerReady != 0 && hiddenCoverFrame < 1) {
        AddSprite(windowPartDepth + 4, Sprite(13), 15, x, y);
        if (openPanel == 0 && cursorX >= x + 89 && cursorX <= x + 120 && cursorY >= y + 18 &&
            cursorY <= y + 40)
            cursorHotspot = 67;
    }
    AddSprite(windowPartDepth + 17, Sprite(11), 1, x, y);
}

void ClickWires() {
    if (!Trapped()) {
        SayLine(251);
        return;
    }
    wiring = wiring == 1 ? 6 : wiring == 6 ? 7 : 1;
    PanelSound(6);
}

void ClickFuseSlot() {
    if (CapShut()) {
        if (!Trapped()) {
            SayLine(2551);
            return;
        }
        fuseSlotMotion = 1;
        PanelSound(4);
    } else {
        SayLineOrDefaultReply(255);
    }
}

void TakeFromSlot(int32_t item) {
    // The item is picked up from a point fixed relative to the panel, and the slot is left empty
    // with its cap open.
    PickUpItemFrom(item, wallPanelX + 76, wallPanelY + 142);
    SayLine(0);
    fuseSlotFrame = emptyCapOpen;
}

void ClickCap() {
    // Empty hands close the cap: motion -1 runs 50, 77 or 103 back down to 25, 52 or 78. An empty
    // open slot takes the fuse or the model from the hand.
    if (HandsFree()) {
        fuseSlotMotion = -1;
    } else if (fuseSlotFrame == emptyCapOpen && Holding(itemFuse)) {
        heldItem = cursorShape = 0;
        fuseSlotFrame = fuseCapOpen;
        SayLine(0);
    } else if (fuseSlotFrame == emptyCapOpen && Holding(itemCSMModel)) {
        heldItem = cursorShape = 0;
        fuseSlotFrame = modelCapOpen;
        SayLine(0);
    } else {
        SayLineOrDefaultReply(257);
    }
}

void ClickMetalCover() {
    // Only while the screwdriver is carried and the cover is not yet unscrewed must it be in hand.
    // In every other case the cover opens with sound 1.
    if (HasItem(itemScrewdriver) && metalCoverUnscrewed == 0) {
        if (!Holding(itemScrewdriver)) {
            SayLineOrDefaultReply(259);
            return;
        }
        metalCoverMotion = 1;
        metalCoverUnscrewed = 1;
        PanelSound(3);
    } else {
        metalCoverMotion = 1;
        PanelSound(1);
    }
    SayLine(2591);
    if (!Trapped()) currentLine = 0;
}

// The label of an id as the panel stands, or null when the id does nothing now.
const char* PanelLabel(int32_t id) {
    // An empty string means the id acts but shows no label text. Null means WallPanelCloseUp sets
    // the hotspot to -1.
    switch (id) {
        case 51:
            // Any wiring value other than 1, 6 or 7 is reset to 1 before the label is chosen.
            if (wiring != 1 && wiring != 6 && wiring != 7) wiring = 1;
            return wiring == 1   ? "DISCONNECTED WIRES"
                   : wiring == 6 ? "WIRES IN X SHAPE"
                                 : "WIRES IN = SHAPE";
        case 55:
            return CapShut() ? "FUSE CAP" : "FUSE SLOT";
        case 56:
            if (fuseSlotFrame == modelCapOpen) return "C.S.M. MODEL";
            if (fuseSlotFrame == fuseCapOpen) return "FUSE";
            return fuseSlotFrame == emptyCapOpen ? "FUSE CAP" : nullptr;
        case 57:
            return CapOpen() ? "FUSE CAP" : nullptr;
        case 58:
            return hiddenCoverFrame == 0 ? "HIDDEN SWITCH" : nullptr;
        case 59:
            return metalCoverFrame <= 15 ? "METAL COVER" : nullptr;
        case 60:
            return "";
        case 62:
            return hiddenCoverFrame == 14 ? "" : nullptr;
        case 67:
            return "ORNAMENT";
        case 68:
            return metalCoverFrame == 25 ? "" : nullptr;
        default:
            return nullptr;
    }
}

void ClickPanel(int32_t id) {
    switch (id) {
        case 51:
            ClickWires();
            break;
        case 55:
            ClickFuseSlot();
            break;
        case 56:
            if (fuseSlotFrame == modelCapOpen) {
                TakeFromSlot(itemCSMModel);
            } else if (fuseSlotFrame == fuseCapOpen) {
                TakeFromSlot(itemFuse);
                if (fuseMelted != 0) SayLine(42 + NextLineIndex(fuseRemarkIndex, 2));
            } else {
                ClickCap();
            }
            break;
        case 57:
            ClickCap();
            break;
        case 58:
            if (PreacherHome()) {
                SayLine(258);
            } else {
                hiddenCoverMotion = 1;
            }
            break;
        case 59:
            ClickMetalCover();
            break;
        case 60:
            // Hotspot 60 returns from the ornament view to the panel, and from the panel it closes
            // the window.
            wallPanelOpen = wallPanelOpen == ornamentView ? 1 : 0;
            break;
        case 62:
            hiddenCoverMotion = -1;
            // Closing the hidden cover also closes the metal cover if it is open.
            if (metalCoverFrame > 15) {
                metalCoverMotion = -1;
                PanelSound(2);
            }
            break;
        case 67:
            wallPanelOpen = ornamentView;
            if (ornamentSeen == 0) SayLine(267);
            ornamentSeen = 1;
            break;
        case 68:
            metalCoverMotion = -1;
            PanelSound(2);
            break;
        default:
            break;
    }
}

void WallPanelCloseUp() {
    inputActivity = 1;
    // Whether the cursor is over the panel is taken before the window updates. Ids are filtered
    // and labels shown only when it is.
    const bool over = openPanel == 0 && CursorOverWindow(wallPanel);
    UpdateCloseUpWindow(wallPanel);
    DrawPanel();
    if (over) FilterPanelIds();
    const int32_t id = cursorHotspot;
    if (over && id >= 50 && id <= 69) {
        const char* label = PanelLabel(id);
        if (label == nullptr) {
            cursorHotspot = -1;
        } else {
            if (id == 60) AddSprite(windowPartDepth + 18, Sprite(11), 2, wallPanelX, wallPanelY);
            if (id == 62 || id == 68) {
                // The arrows 62 and 68 only change the cursor shape when nothing is held.
                if (heldItem == 0) cursorShape = cursorArrowRight;
            } else if (*label != '\0') {
                ShowLabel(label);
            }
            if (leftClick) {
                leftClick = 0;
                ClickPanel(id);
            }
        }
    }
    // Any click over the panel is used up here, so the room's hotspots never act on it.
    if (over) leftClick = 0;
    // Walking out of the door zone closes the panel, except in the ornament view.
    if (!PlayerInZone(doorZone) && wallPanelOpen != ornamentView) wallPanelOpen = 0;
}

// ---- Arrivals and hotspots.

void PlaceByStoryHeld(const ColonyCharacter& c, int32_t scene) {
    PutCharacterInScene(c, scene, 1);
}

void RingBell() {
    // With ripperWarning at 2, the bell sets colonyAlarm. The PREACHER goes to 311 at phase 6 and
    // RITA goes to 313.
    if (ripperWarning == 2) {
        // Until the gesture call returns true, RingBell returns with nothing else done.
        if (!PlayPlayerGesture2(1, bellHold)) return;
        ripperWarning = 0;
        colonyAlarm = 1;
        PlaySoundEffect(bellSound, 0, -1, 0, soundOnce);
        SayLine(33);
        ResetColonyCharacters();
        PlaceByStoryHeld(preacherCharacter, 311);
        preacherCharacter.phase = 6;
        PlaceByStoryHeld(ritaCharacter, 313);
        walkAction = bellGesture;
        return;
    }
    if (preacherTrap == 1) {
        if (!PlayPlayerGesture2(1, bellHold)) return;
        // Power needs wiring other than 1 and a shut slot holding either the model (25) or an
        // unmelted fuse (52).
        const bool power = wiring != 1 && (fuseSlotFrame == 25 || fuseSlotFrame == 52) &&
                           !(fuseSlotFrame == 52 && fuseMelted != 0);
        if (!power) {
            SayLine(31);
        } else {
            // The first powered ring records the wiring; ringing with that same wiring sparks,
            // resets the wires and melts a fuse in the slot. Example: ring with 6, get a spark,
            // set 7 with the model in and ring again: preacherTrap becomes 2 and the hero leaves
            // for 313.
            if (firstWiring < 1) firstWiring = wiring;
            if (wiring == firstWiring) {
                SayLine(40);
                sparkActive = 1;
                sparkTime = ClockPlus(3276);
                wiring = 1;
                if (fuseSlotFrame == 52) fuseMelted = 1;
            } else {
                preacherTrap = 2;
                inputLocked = 1;
                nextScene = 313;
                PlaySoundEffect(AirLoop(airStage), 0, -1, 0, soundStopLooping);
            }
        }
        walkAction = bellGesture;
        return;
    }
    SayLineOrDefaultReply(21);
    walkAction = 0;
}

void Arrival() {
    switch (ArrivedAction()) {
        case doorZone:
            // During the trap the door is locked. Otherwise the hero goes through only at frame 15
            // or above, by walking and queueing doorwayZone.
            if (preacherTrap == 1) {
                SayLine(22);
                walkAction = 0;
            } else if (preacherDoorFrame >= 15) {
                WalkPlayerTo(311, 320, 2);
                walkAction = doorwayZone;
            }
            break;
        case doorwayZone:
            nextScene = churchEntrance;
            walkAction = 0;
            break;
        case closetZone:
            // An open closet goes straight to the shelf; a closed one opens the locker close-up.
            if (closetDoorFrame > 14) {
                shelfView = 1;
            } else {
                closetLockerOpen = 1;
            }
            walkAction = 0;
            break;
        case 0x101:
            wallPanelOpen = 1;
            walkAction = 0;
            break;
        case 0x204:
            SayLineOrDefaultReply(5);
            walkAction = 0;
            break;
        case bellAction:
            RingBell();
            break;
        case bellGesture:
            PlayPlayerGesture2(1, bellHold);
            break;
        case 0x404:
            SayLineOrDefaultReply(21);
            walkAction = 0;
            break;
        default:
            break;
    }
}

void WalkOnClick(int32_t x, int32_t y, int32_t facing, int32_t action) {
    // A busy player leaves the click unconsumed.
    if (!leftClick || playerBusy) return;
    leftClick = 0;
    WalkPlayerTo(x, y, facing);
    walkAction = action;
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("PICTURE");
            WalkOnClick(310, 325, 2, 0x101);
            break;
        case 2:
            // The door is an exit only when open past 15 and not during the trap. Otherwise
            // clicking walks to it and Arrival decides what happens.
            if (preacherDoorFrame > 15 && preacherTrap != 1) {
                ExitHotspot(cursorArrowUp, 311, 320, 2, doorwayZone);
            } else {
                ShowLabel("DOOR");
                WalkToAction(309, 326, 2, doorZone);
            }
            break;
        case 5:
            ShowLabel("RADIO");
            WalkToAction(369, 324, 0, 0x204);
            break;
        case 6:
            ShowLabel("CLOSET");
            WalkOnClick(241, 347, 5, closetZone);
            break;
        case 19:
            ShowLabel("BUTTON");
            WalkToAction(369, 324, 1, bellAction);
            break;
        case 20:
            ShowLabel("WARNING SIGN");
            WalkToAction(369, 324, 2, 0x404);
            break;
        case 3:
        case 4:
        case 7:
        case 8:
        case 9:
        case 10:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

int32_t Scene312() {
    // Each frame runs in this order: room, door and its rules, animations, panel, closet and
    // shelf, locker, arrivals, hotspots and lines.
    AddSprite(410, Sprite(50), 1, 0, 0);
    StepSlidingDoor(door);
    DrawSlidingDoor(door);
    DoorRules();
    AddSprite(0, Sprite(2), 1, 0, 0);
    RoomAnimations();
    if (wallPanelOpen != 0) WallPanelCloseUp();
    StepCloset();
    if (shelfView != 0) Bookshelf();
    StepBible();
    RunLockerCloseUp(closetLocker);
    Arrival();
    Hotspots();
    if (currentLine == SceneLineKey(312, 20)) {
        SpeakAsPlayer(OwnLineText(lines, 20));
    } else {
        DrawOwnLines(lines);
    }
    return 0;
}

}  // namespace

const Locker closetLocker{
    .cells = closetLockerCells,
    .words = {&closetLockerOpen, &closetLockerSetUp, &closetLockerScrambleSlidesLeft,
              &closetLockerAnimationTime, &closetLockerRotatingCell, &closetLockerRotationFrame,
              &closetLockerSlidingCell, &closetLockerHoleX, &closetLockerHoleY, &closetLockerPanelX,
              &closetLockerPanelY, &closetLockerLastRandomClick},
    .combination = 2,
    .base = 70,
    .tileSprite = Sprite(21),
    .litEntry = 6,
    .closeZone = closetZone,
    .keyItem = 0,
    .skipCondition = LockerReady,
    .refusalLine = 280,
    .watched = PreacherHome,
    .watchLine = 289,
    .doneAllowed = LockerReady,
    .opened = ClosetOpened,
    .offerUntilSkipAllowed = true,
    .tileLook = TileLook,
};

void RegisterPreachersRoomScene(SceneRegistry& registry) {
    RegisterScene(registry, 312, EnterScene312, Scene312, LeaveScene312);
    // The door is also registered as a colony door between 312 and 311 through its motion word.
    RegisterColonyDoor(ColonyDoor(312, churchEntrance), &preacherDoorMotion);
}
