// Scene 320, the guards' locker room beside the surveillance room: a bed, a locker, a glass
// pane and the way back to 319. For a while the PREACHER lies here unconscious: the data
// reader brings out his biocontainer, and the IMPLANT GUN shoots the tracking implant into him.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/walk_area.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/locker_room_words.h"
#include "scenes/colony/wings.h"

#include "runtime/inventory_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 320;
// Entering from this scene resumes the implant shot and plays the sleeping line and its theme.
constexpr int32_t cutsceneScreen = 5;
constexpr int32_t second = 0x10000;
constexpr int32_t preacherReady = 11;  // the PREACHER's phase that takes the implant
// The shot runs forward to frame 13, holds half a second at frame 10 on the way out, then winds
// back below 0.
constexpr int32_t shotLastFrame = 13, shotHoldFrame = 10;
// The container runs up to 60 and bounces back to 56, so it loops between 56 and 60. Searching
// sets 55 with motion -1, which passes below 56 and runs down to 0.
constexpr int32_t containerLastFrame = 60, containerLoopFrame = 56, containerBackFrame = 55;
constexpr uint16_t noWalkPoints[] = {0, 0};
ActorPalette palette = MakeActorPalette(26, 40, 20);  // the guards' dull lamps

constexpr OwnLine lines[] = {
    {4, "The guards' quarters.|Not exactly comfortable."},
    {6, "The guard's belongings.|Nothing I could use."},
    {171, "PREACHER! Can you hear me?|He can't answer me like this."},
    {172, "Wake up, PREACHER!|Nothing. He's out cold."},
    {18, "Sleep on, PREACHER.|Now they can't hide you from us any more."},
    {19, "Something is missing.|The gun isn't loaded with the right implant."},
    {21, "The biocontainer is empty."},
    {22, "He hid something inside!"},
    {23, "I'll put it back where it was."},
    {31, "Whoa! What's that coming out of him?"},
};

// Arriving from 319 places the hero at the door and walks him in.
void Enter(int32_t) {
    SetWalkArea(-332.942f, 56.371f, -191.47f, -45.895f, -191.439f, 56.371f, 60.0f, noWalkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 319) {
        PlacePlayerThenWalk(2, 428, 0, 128, 405, 0);
    } else if (currentScene == cutsceneScreen) {
        trackerShotTime = ClockPlus(second / 4);  // the shot, left at frame 13, winds back
        SayLine(18);
        SetMusicTheme(3991);
    }
}

// Drawn only while the breath motion is nonzero. The breath frame bounces between 0 and 6, with
// the frame-0 body always drawn under it.
void Preacher() {
    if (preacherBreathMotion == 0) return;
    StepFrames(preacherBreathTime, 0x2aaa, true, [] {
        preacherBreathFrame += preacherBreathMotion > 0 ? 1 : -1;
        if (preacherBreathFrame <= 0) {
            preacherBreathFrame = 0;
            preacherBreathMotion = 1;
        } else if (preacherBreathFrame >= 6) {
            preacherBreathFrame = 6;
            preacherBreathMotion = -1;
        }
        return true;
    });
    AddSprite(10, lyingPreacherSprite, 0, 0, 0);
    if (preacherBreathFrame != 0) AddSprite(11, lyingPreacherSprite, preacherBreathFrame, 0, 0);
}

// The implant shot; true in the frame it reaches the PREACHER and the film starts.
bool ImplantShot() {
    // Returns false at once when no shot is running.
    if (trackerShotMotion == 0) return false;
    bool filmed = false;
    StepFrames(trackerShotTime, 0x1111, false, [&] {
        trackerShotFrame = Stepped(trackerShotFrame) + (trackerShotMotion > 0 ? 1 : -1);
        // On reaching frame 13 the shot takes effect: the PREACHER's phase is reset, the implant
        // is removed, the gun is unloaded and film 7 starts. Motion -1 makes the shot wind back on
        // re-entry.
        if (trackerShotFrame >= shotLastFrame) {
            trackerShotFrame = shotLastFrame;
            trackerShotMotion = -1;
            preacherPhase = 0;
            countdownEnd = 0;
            RemoveInventoryItem(itemTrackingImplant);
            implantGunLoad = 0;
            PlayCutscene(7);
            filmed = true;
            return false;
        }
        // The hold at frame 10 applies only on the way out, not while winding back.
        if (trackerShotFrame == shotHoldFrame && trackerShotMotion > 0) {
            trackerShotTime = ClockPlus(second / 2);
            return false;
        }
        // Winding back past frame 0 ends the shot and the gesture figure.
        if (trackerShotFrame < 0) {
            trackerShotFrame = trackerShotMotion = 0;
            EndGestureFigure();
            return false;
        }
        return true;
    });
    // Nothing is drawn on the frame the film starts.
    if (filmed) return true;
    if (trackerShotMotion != 0)
        DrawGestureFigure(static_cast<ResourceNumber>(trackerShotSprite), trackerShotFrame);
    return false;
}

// The container sprite is drawn only while its frame is 1 or more. Stepping below 1 clears it and
// its timer.
void Biocontainer() {
    if (biocontainerMotion == 0) return;
    StepFrames(biocontainerTime, 0x1111, true, [] {
        biocontainerFrame = Stepped(biocontainerFrame) + (biocontainerMotion > 0 ? 1 : -1);
        if (biocontainerFrame < 1) {
            biocontainerFrame = biocontainerMotion = biocontainerTime = 0;
            return false;
        }
        if (biocontainerFrame >= containerLastFrame) {
            biocontainerFrame = containerLastFrame;
            biocontainerMotion = -1;
        } else if (biocontainerFrame == containerLoopFrame && biocontainerMotion < 0) {
            biocontainerMotion = 1;
        }
        return true;
    });
    if (biocontainerFrame >= 1) AddSprite(12, biocontainerSprite, biocontainerFrame, 0, 0);
}

void SearchBiocontainer() {
    if (PlayPlayerGesture2(2, gestureSkipFirstHold | 3 * second)) {
        if (psiCommFound != 0) {
            SayLine(21);
        } else {
            // The first search finds the PSI COMM and records it. Later searches only say the
            // container is empty.
            PickUpItemFrom(itemPsiComm, 279, 291);
            psiCommFound = 1;
            SayLine(22);
        }
    }
    if (walkAction == 0) {  // the gesture ended: the biocontainer goes back
        SayLine(23);
        biocontainerFrame = containerBackFrame;
        biocontainerMotion = -1;
    }
}

void Arrival() {
    // Actions: 1 leaves for 319; 3 is a click on the PREACHER; 0x103 searches the container; 7
    // fires the implant gun once the hero stands still.
    switch (ArrivedAction()) {
        case 1:
            nextScene = 319;
            walkAction = 0;
            break;
        case 3:
            // Once the container is out, the PREACHER click becomes a search.
            if (biocontainerFrame != 0) {
                walkAction = 0x103;
            } else if (PlayPlayerGesture2(2, second / 2)) {
                SayLine(171 + NextLineIndex(wakeRemarkIndex, 2));
            }
            break;
        case 0x103:
            SearchBiocontainer();
            break;
        case 7:
            if (IsActorBusy(playerActor)) break;
            walkAction = 0;
            trackerShotMotion = 1;
            trackerShotTime = ClockPlus(0x1111);
            break;
        default:
            break;
    }
}

void ClickPreacher() {
    if (!leftClick || IsActorBusy(playerActor)) return;
    leftClick = 0;
    if (Holding(itemImplantGun) && preacherPhase == preacherReady) {
        if (implantGunLoad != itemTrackingImplant) {
            SayLine(19);
        } else if (trackerShotMotion == 0) {
            SayLine(0);
            WalkActorTo(playerActor, 240, 401, 2);
            walkAction = 7;
        }
        return;
    }
    WalkActorTo(playerActor, 255, 374, 2);
    walkAction = heldItem != 0 ? 0 : 3;  // with an item the default reply answers
}

void Hotspots() {
    // While the PREACHER is not lying here, his hotspot acts as the bed.
    if (cursorHotspot == 17 && preacherBreathMotion == 0) cursorHotspot = 4;
    switch (cursorHotspot) {
        case 3:
            ExitHotspot(cursorArrowLeft, 2, 428, 6, 1);
            break;
        case 4:
            ShowLabel("BED");
            if (leftClick) SayLineOrDefaultReply(4);
            break;
        case 6:
            ShowLabel("LOCKER");
            SayLineOnClick(6);
            break;
        case 7:
            ShowLabel("GLASS");
            break;
        case 17:
            ShowLabel("PREACHER");
            ClickPreacher();
            break;
        // These hotspots are turned off.
        case 5:
        case 8:
            cursorHotspot = 0;
            break;
        case 19:
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

int32_t Scene320() {
    Preacher();
    // On the frame the film starts, the container, the foreground, the arrival and the hotspots
    // are all skipped.
    if (ImplantShot()) return 0;
    Biocontainer();
    AddSprite(481, lockerRoomForeground, 1, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterLockerRoom(SceneRegistry& registry) {
    RegisterScene(registry, scene, Enter, Scene320);
}
