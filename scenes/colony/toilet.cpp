// Scene 323, the toilet: the cubicle visits (twenty remarks, then at random), the disinfecting
// treatment the RIPPER imposes, the pipe, the random colony noises and the two sliding doors.
#include "scenes/colony/toilet.h"

#include "engine/display_list.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/toilet_words.h"

#include "items/sebastian_conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Unit for the game-clock helpers; every wait below is a multiple of it, so 4 * second is 0x40000.
constexpr int32_t second = 0x10000;
constexpr int32_t cubicleZone = 10;
// Each visit step keeps the cubicle zone 10 in its low byte and counts up in the high byte. For
// example, 0x20a & 0xFF is still 10, so one check can catch every step from visitWait on.
constexpr int32_t visitEnter = 10, visitWait = 0x10a, visitRemark = 0x20a, visitPause = 0x30a,
                  visitDoor = 0x40a, treatFirst = 0x50a, treatSecond = 0x60a,
                  treatNarration = 0x70a, treatDoor = 0x80a;

ActorPalette toiletPalette = MakeActorPalette(24, 50, 28);
constexpr uint16_t toiletWalkPoints[] = {574, 343, 540, 350, 64, 343, 98, 352, 0, 0};

// Numbers 1 to 20 are the cubicle remarks, 30 is the scrubbing line said twice in the treatment
// and 34 is the pipe's reply.
constexpr OwnLine toiletLines[] = {
    {1, "Ahhh. That's better."},
    {2, "One small step for a man, one giant leap for the waste disposal system."},
    {3, "Rain, rain, go away... no, wait, don't."},
    {4, "Singing in the rain, just singing in the rain..."},
    {5, "Behold: Niagara Falls."},
    {6, "Given time, this could carve a canyon."},
    {7, "Hello down there!"},
    {8, "Grandma always said: never look up during acid rain."},
    {9, "Hmm hmm hmm... the river flows, it flows to the sea..."},
    {10, "Da da dum... raindrops keep falling on my head..."},
    {11, "Hm. Running a little dry."},
    {12, "Nothing more, I'm afraid."},
    {13, "I really can't go any more."},
    {14, "This is getting depressing."},
    {15, "What is the meaning of a toilet, if one has nothing left to give?"},
    {16, "Sigh."},
    {17, "Sniff."},
    {18, "Whimper."},
    {19, "Sob."},
    {20, "Some players just like to watch a grown man despair in a cubicle, don't they?"},
    {30, "Scrub, scrub, scrub..."},
    {34, "Tastes of corroded metal."},
};

constexpr const char* treatmentNarration =
    "After an intense disinfecting treatment you are satisfied.|The toilet is clean. You step "
    "outside.";

// Seeded with scene 315, the room this door leads to, where the cubicle door's 999 names no scene.
const SlidingDoor exitDoor = {&toiletExitDoorFrame,
                              &toiletExitDoorMotion,
                              &toiletExitDoorTime,
                              315,
                              static_cast<ResourceNumber>(toiletExitDoorSprite),
                              602,
                              345};

// Built on each call instead of held as a constant because its last field follows the hero's x: at
// x = 20 it is 9900, at x = 98 it is 0.
SlidingDoor CubicleDoor() {
    // Its seed names no scene: it always starts shut. In front of the hero while he is inside.
    return {&cubicleDoorFrame,
            &cubicleDoorMotion,
            &cubicleDoorTime,
            999,
            static_cast<ResourceNumber>(cubicleDoorSprite),
            34,
            343,
            playerActor.x < 27 ? 9900 : 0};
}

// Plays at most one noise per deadline; RandomOtherThan keeps the same one of the eight sounds
// from playing twice running, and the next wait adds the sound's length, a negative length
// counting as 0.
void StepNoise() {
    if (!DeadlinePassed(toiletNoiseTime)) return;
    const int32_t k = RandomOtherThan(8, toiletLastNoise);
    toiletLastNoise = k;
    PlaySoundEffect(static_cast<ResourceNumber>(toiletNoiseSound + k), 0, -1, Random(4001) - 2000,
                    soundOnce);
    toiletNoiseTime = GameTimeAdd(NextDeadline(5 * second, 5 * second),
                                  lastSoundDuration > 0 ? lastSoundDuration : 0);
}

// Each door advances only while its motion is nonzero but is drawn every frame; the cubicle door
// answers the hero in zone 1, and the exit door answers the hero or an active colonyActor1 in zone
// 3.
void StepDoors() {
    const SlidingDoor cubicle = CubicleDoor();
    if (cubicleDoorMotion != 0) StepSlidingDoor(cubicle);
    DrawSlidingDoor(cubicle);
    TriggerSlidingDoor(cubicle, PlayerInZone(1));
    if (toiletExitDoorMotion != 0) StepSlidingDoor(exitDoor);
    DrawSlidingDoor(exitDoor);
    TriggerSlidingDoor(exitDoor,
                       PlayerInZone(3) || (colonyActor1.state != 0 && colonyActor1.zone == 3));
}

// A line shown for 2 s.
void SayShortLine(int32_t n) {
    SayLineOrDefaultReply(n);
    clickedLine = currentLine;
    lineStartTime = gameClock;
}

// Called every frame of the door steps, it does nothing until the cubicle door reaches frame 12;
// scriptedWalk is cleared so the walk can start, and it is put back when WalkPlayerOnwards fails
// so the next frame tries again.
void WalkOut() {
    if (cubicleDoorFrame < 12) return;
    scriptedWalk = 0;
    if (WalkPlayerOnwards(98, 352, 11))
        walkAction = 0;
    else
        scriptedWalk = 1;
}

// Advances one visit step per call. A plain visit waits 4 s, says a remark, waits for it to end,
// pauses 2 s, then opens the door; the treatment scrubs twice 4 s apart, then shows the narration
// and opens the door after 10 s.
void CubicleVisit() {
    switch (ArrivedAction()) {
        case visitEnter:
            scriptedWalk = 1;
            cubicleTime = ClockPlus(4 * second);
            ReturnHeldItem();
            // Both flags must be set for the treatment; disinfectionDue is cleared at the first
            // scrub, so the next visit is a plain one.
            walkAction = ripperChambersFlag != 0 && disinfectionDue != 0 ? treatFirst : visitWait;
            break;
        case visitWait:
            if (!DeadlinePassed(cubicleTime)) break;
            cubicleTime = ClockPlus(4 * second);
            walkAction = visitRemark;
            if (gagLineIndex < 0 || gagLineIndex > 20) gagLineIndex = 20;  // a damaged save
            SayLine(1 + NextLineIndex(gagLineIndex, 20));
            break;
        case visitRemark:
            if (currentLine != 0) break;
            cubicleTime = ClockPlus(2 * second);
            walkAction = visitPause;
            break;
        case visitPause:
            if (!DeadlinePassed(cubicleTime)) break;
            walkAction = visitDoor;
            cubicleDoorMotion = 1;
            break;
        case visitDoor:
        case treatDoor:
            WalkOut();
            break;
        case treatFirst:
            if (!DeadlinePassed(cubicleTime)) break;
            cubicleTime = ClockPlus(4 * second);
            walkAction = treatSecond;
            SayShortLine(30);
            disinfectionDue = 0;
            break;
        case treatSecond:
            if (!DeadlinePassed(cubicleTime)) break;
            cubicleTime = ClockPlus(10 * second);
            walkAction = treatNarration;
            SayShortLine(30);
            break;
        case treatNarration:
            // The deadline is 10 s off, so the box shows from 4 s in: at 5 s the difference is -5
            // s, which is at least -6 s.
            if (GameTimeDiff(gameClock, cubicleTime) >= -6 * second)
                ShowTextBox(10320, 10150, treatmentNarration);
            if (!DeadlinePassed(cubicleTime)) break;
            // Only the values 12 and 1012 move on to 14; every other step is left as it is.
            if (sebastianTopicStep == 12 || sebastianTopicStep == 1012) sebastianTopicStep = 14;
            walkAction = treatDoor;
            cubicleDoorMotion = 1;
            break;
        case 3:
            walkAction = 0;
            nextScene = 315;
            break;
        case 1:  // standing there opens the cubicle door
            walkAction = 0;
            break;
        default:
            break;
    }
    // Hides the cursor for every step from visitWait to treatDoor; plain 10 is below 0x10a, and
    // once WalkOut clears the action to 0 the check no longer holds.
    if ((walkAction & 0xFF) == cubicleZone && walkAction >= visitWait) cursorHotspot = -1;
}

// A shut door walks the hero to the spot before it, whose zone opens it; an open door becomes an
// exit arrow. Hotspots 3 and 6 are set to 0, and 5 and 7 to -1.
void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            if (SlidingDoorOpen(CubicleDoor())) {
                ExitHotspot(cursorArrowLeft, 5, 343, 5, visitEnter);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(80, 347, 5, 1);
            break;
        case 2:
            if (SlidingDoorOpen(exitDoor)) {
                ExitHotspot(cursorArrowRight, 634, 343, 0, 3);
                break;
            }
            ShowLabel("DOOR");
            WalkToAction(555, 347, 0, 0);
            break;
        case 4:
            ShowLabel("PIPE");
            SayLineOnClick(34);
            break;
        case 3:
        case 6:
            cursorHotspot = 0;
            break;
        case 5:
        case 7:
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

void EnterScene323(int32_t) {
    SetWalkArea(-72.352f, 67.328f, 243.8f, -94.2f, 248.777f, 56.825f, 77.0f, toiletWalkPoints,
                toiletPalette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 315) {
        // With ripperState 32311 the hero enters with the RIPPER at the doorway and music theme
        // 3152; otherwise he enters alone, and a sebastianTrust of -1 is reset to 0 while
        // ripperChambersFlag is 0.
        if (ripperState == 32311) {
            PlacePlayerThenWalk(583, 343, 6, 460, 375, 5);
            PlaceRipperFigure(634, 343, 6);
            SetMusicTheme(3152);
        } else {
            PlacePlayerThenWalk(634, 343, 6, 540, 350, 6);
            if (ripperChambersFlag == 0 && sebastianTrust == -1) sebastianTrust = 0;
        }
    } else if (scriptedWalk != 0 && playerActor.x < 27) {
        // Saved in the cubicle: the visit's action is lost on loading, so the door opens and
        // the hero walks out as after any visit.
        walkAction = visitPause;
        cubicleTime = 0;
    }
    // The doors are seeded last because CubicleDoor reads the hero's x, which the placing above
    // sets.
    const SlidingDoor cubicle = CubicleDoor();
    SeedSlidingDoor(cubicle);
    SeedSlidingDoor(exitDoor);
}

int32_t Scene323() {
    StepNoise();
    AddSprite(481, static_cast<ResourceNumber>(toiletForeground), 1, 0, 0);
    AddSprite(481, static_cast<ResourceNumber>(toiletForeground), 2, 0, 0);
    AddSprite(481, static_cast<ResourceNumber>(toiletForeground), 3, 0, 0);
    AddSprite(481, static_cast<ResourceNumber>(toiletForeground), 4, 0, 0);
    StepDoors();
    CubicleVisit();
    // Runs after CubicleVisit so the -1 cursorHotspot set during a visit is what this switch sees.
    Hotspots();
    DrawOwnLines(toiletLines);
    return 0;
}

}  // namespace

void RegisterToilet(SceneRegistry& registry) {
    RegisterScene(registry, 323, EnterScene323, Scene323);
    RegisterColonyDoor(ColonyDoor(323, 315), &toiletExitDoorMotion);
}
