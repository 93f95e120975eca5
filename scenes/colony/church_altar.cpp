// Scene 313, the church altar: a cross, the Bible on its pedestal and the flickering light.
// The hero arrives here after the mass and after his escape from the PREACHER's room.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_altar_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/mass_words.h"

#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber altarOverlay = MakeResourceNumber(313, rtSprite, 50);
constexpr ResourceNumber altarLight = MakeResourceNumber(313, rtSprite, 1);
// This line is said on arrival from the mass when massCount is 1.
constexpr LineKey massOverLine = 0x100402;

// Read as x, y pairs ending with a 0, 0 pair, so four points here; (302, 334) is also where the
// hero walks on arrival from 314.
constexpr uint16_t walkPoints[] = {477, 419, 302, 349, 302, 334, 252, 345, 0, 0};
ActorPalette altarPalette = MakeActorPalette(24, 40, 30);

constexpr OwnLine lines[] = {
    {2, "A plain cross of dark metal.|Somebody polishes it every day."},
    {7, "The Bible. It lies open|at the Book of Revelation."},
};

// currentScene still holds the scene being left, so the switch sets up the arrival by where the
// hero came from. The saved theme is set first so that case 310 can override it with 3153.
void EnterScene313(int32_t) {
    SetWalkArea(13.236f, 66.389f, 248.288f, -75.424f, 245.534f, 70.765f, 62.0f, walkPoints,
                altarPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case 310:
            SetMusicTheme(3153);
            scriptedWalk = inputLocked = sequenceActive = 0;
            PlacePlayer(289, 378, 3);
            // After the first mass only, colonyActor1 stands at (413, 416), the closing line is
            // said, and ripperState 31320 waits until six game seconds from now.
            if (massCount == 1) {
                scriptedWalk = 1;
                InitActor(colonyActor1, 413, 416, 4);
                SayLineId(massOverLine);
                ripperState = 31320;
                ripperWaitTime = gameSeconds + 6;
            }
            break;
        case 311:
            PlacePlayerSteppingIn(574, 457, 4);
            break;
        case 314:
            PlacePlayerThenWalk(457, 311, 6, 302, 334, 7);
            if (ripperState == 31310) InitActor(colonyActor1, 391, 321, 7);
            break;
        case 312:  // the escape from the trap
            // Input stays locked and the hero hidden while the PREACHER and the hacker are placed,
            // turned and given looks 20 seconds away; the PREACHER's conversation then starts at
            // topic step 8050.
            inputLocked = sequenceActive = 1;
            HidePlayer();
            ResetColonyCharacters();
            PutCharacterInScene(preacherCharacter, 3313, 0);
            PutCharacterInScene(hackerCharacter, 4313, 0);
            preacherCharacter.poseDirection = 1;
            hackerCharacter.poseDirection = 3;
            preacherCharacter.nextLookTime = hackerCharacter.nextLookTime = gameSeconds + 20;
            StartConversation(preacherConversationId);
            preacherTopicStep = 8050;
            playerActor.state = 0;
            break;
        default:
            break;
    }
}

// ArrivedAction reports the action whose walk just ended. Actions 1 and 3 come from the exits on
// hotspots 3 and 4 and lead to 314 and 311; action 4 comes from walking to the book. Each case
// clears walkAction.
void Arrival() {
    switch (ArrivedAction()) {
        case 1:
            nextScene = 314;
            walkAction = 0;
            break;
        case 3:
            nextScene = 311;
            walkAction = 0;
            break;
        case 4:
            SayLineOrDefaultReply(7);
            walkAction = 0;
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 2:
            ShowLabel("CROSS");
            if (leftClick) {
                leftClick = 0;
                TurnPlayerToPoint(152, 301);
                SayLineOrDefaultReply(2);
            }
            break;
        case 3:
            ExitHotspot(cursorArrowRight, 457, 311, 0, 1);
            break;
        case 4:
            ExitHotspot(cursorArrowRight, 574, 457, 10, 3);
            break;
        case 7:
            ShowLabel("BOOK");
            WalkToAction(178, 336, 4, 4);
            break;
        case 1:
        case 5:
        case 11:
        case 20:
            // Zones 1, 5, 11 and 20 are dropped, so they show no label and take no click here.
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

// Runs every frame: the overlay, the flickering light, then arrivals, hotspots and the scene's own
// lines.
int32_t Scene313() {
    AddSprite(340, altarOverlay, 1, 0, 0);
    // The value cycles 0, 1, 2, 3, 0 with one step per frame, and any value outside 0-3 restarts
    // at 0. Light frame 1 shows on step 1 and frame 2 on step 3; none shows on 0 or 2.
    altarLightFlicker = altarLightFlicker >= 0 && altarLightFlicker < 3 ? altarLightFlicker + 1 : 0;
    if (altarLightFlicker == 1) AddSprite(0, altarLight, 1, 0, 0);
    if (altarLightFlicker == 3) AddSprite(0, altarLight, 2, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterAltarScene(SceneRegistry& registry) {
    RegisterScene(registry, 313, EnterScene313, Scene313);
}
