// Scene 508, the follow-me walk after film 19 (where the demo's playable part ends), and
// scene 510, a room no script of the ship asks for.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/music_themes.h"
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/speakers.h"
#include "runtime/walk_area.h"
#include "scenes/late/follow_walk_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/lower_rooms.h"
#include "scenes/late/ship_door.h"
#include "state/save_request.h"

#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "scenes/late/implant_gun_words.h"

namespace {

// Looped ambience started on entry to scene 508 and run out on leave.
constexpr ResourceNumber followLoop = MakeResourceNumber(508, 8, 1);
constexpr ResourceNumber followAnimation = MakeResourceNumber(508, 7, 1);
constexpr ResourceNumber roomOverlay = MakeResourceNumber(510, 7, 50);
// The follow animation advances one frame per step15th until frame 90, then holds on that frame.
constexpr int32_t lastFollowFrame = 90;
constexpr int32_t cutsceneScreen = 5;
constexpr int32_t allPartnerBehaviours =
    partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick;

constexpr uint16_t noWalkPoints[] = {0, 0};
constexpr uint16_t roomPoints[] = {85, 322, 0, 0};

// Our own colours for the room nobody asks for.
ActorPalette room510Palette = MakeActorPalette(18, 38, 26);

// Strictly later than followStepTime. Due() in scene 501 also counts the exact moment as due.
bool FollowDue() {
    return GameTimeDiff(gameClock, followStepTime) > 0;
}

// Schedules the walk's next step `units` of game time from now.
void FollowOn(int32_t step, int32_t units) {
    followStepTime = GameTimeAdd(gameClock, units);
    followStep = step;
}

// Draws the current frame on every call. StepFrames keeps advancing it while the lambda returns
// true, and the lambda refuses once frame 90 is reached.
void RunFollowAnimation() {
    Stepped(followLoopFrame);
    AddSprite(0, followAnimation, followLoopFrame, 0, 0);
    StepFrames(followLoopTime, step15th, true, [] {
        if (followLoopFrame >= lastFollowFrame) return false;
        followLoopFrame++;
        return true;
    });
}

}  // namespace

void EnterScene508(int32_t) {
    StartShipAmbience(followLoop);
    SetWalkArea(-1395.54f, 151.644f, -145.91f, -457.48f, -143.333f, 146.277f, 50.0f, noWalkPoints,
                fogRoomPalette.data());
    SetMusicTheme(savedMusicTheme);
    // The walk is set up only when arriving from scene 5. Any other entry leaves followStep as it
    // was.
    if (currentScene == cutsceneScreen) {
        InitActor(playerActor, 249, 375, 2);
        InitActor(partnerActor, 300, 379, 2);
        followLoopTime = GameTimeAdd(gameClock, step15th);
        countdownEnd = 0;
        inputLocked = 1;
        FollowOn(1, 2 * oneSecond);
        // Without biocontainer 9, or with a content other than 3, followStep is 0, so Scene508's
        // switch does nothing. intruderDeadline is then set three seconds ahead.
        if (HasItem(itemBiocontainer9) == 0 || biocontainerContent != 3) {
            followStep = 0;
            intruderDeadline = gameSeconds + 3;
        }
    }
}

int32_t LeaveScene508(int32_t) {
    RunOutSceneSound(followLoop);
    return 0;
}

// Steps run 1 to 4 with waits of 2 s, then 0.5 s, then 1 s, then 3 s. The partner walks at step 1
// and the player at step 2, and "Follow me." is shown each frame during steps 2 and 3.
int32_t Scene508() {
    RunFollowAnimation();
    inventoryEnabled = 0;
    inventoryPanelState = 0;
    cursorHotspot = 0;
    switch (followStep) {
        case 1:
            if (!FollowDue()) break;
            FollowOn(2, oneSecond / 2);
            WalkActorTo(partnerActor, 312, 315, -1);
            return 0;
        case 2:
            SpeakAsPartner("Follow me.");
            if (!FollowDue()) break;
            FollowOn(3, oneSecond);
            WalkActorTo(playerActor, 290, 315, -1);
            return 0;
        case 3:
            SpeakAsPartner("Follow me.");
            if (!FollowDue()) break;
            FollowOn(4, 3 * oneSecond);
            return 0;
        case 4:
            // Step 4 never moves on, so once it is due demoPartOver is set again on every frame.
            if (FollowDue()) demoPartOver = 1;
            break;
        default:
            break;
    }
    return 0;
}

void EnterScene510(int32_t) {
    SetWalkArea(-407.622f, 130.065f, 229.78f, -178.52f, 230.235f, 129.026f, 185.0f, roomPoints,
                room510Palette.data());
    SetMusicTheme(savedMusicTheme);
}

int32_t Scene510() {
    AddSprite(343, roomOverlay, 1, 0, 0);
    const int32_t action = ArrivedAction();
    // Arrival actions 1 and 3 are cleared here with no other response.
    if (action == 1 || action == 3) walkAction = 0;
    HandlePartnerHotspot(allPartnerBehaviours);
    return 0;
}
