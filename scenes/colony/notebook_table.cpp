// Scene 328, the notebook table behind the sensor wall: the diary (329) lies on it, and once its
// tile puzzle is solved the table opens into light and gives up the OBJECT. The right-hand way
// out leads nowhere in this demo; the light's first full run ends the demo part.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/notebook_table_words.h"
#include "state/save_request.h"

#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber tableSprite = MakeResourceNumber(328, rtSprite, 1);
constexpr ResourceNumber foreground = MakeResourceNumber(328, rtSprite, 50);
constexpr ResourceNumber lightSound = MakeResourceNumber(328, rtSound, 1);
constexpr int32_t sensorWall = 327, diary = 329;
constexpr int32_t restFrame = 19, underlayFrame = 20, objectFrame = 95, lastLightFrame = 125;
constexpr int32_t lightStep = 0x1111, lightCap = 0x8888;
constexpr int32_t crystalTopicPosition = 2060;
constexpr int32_t demoEndAction = 1, diaryAction = 3, objectAction = 0x103;
constexpr int32_t puzzleSolved = 2;

constexpr uint16_t walkPoints[] = {536, 344, 516, 350, 0, 0};
ActorPalette tablePalette = MakeActorPalette(26, 34, 20);

constexpr OwnLine lines[] = {
    {1, "There's a notebook lying on the table."},
    {11, "The notebook...|it doesn't look the way it did before."},
    {12, "Look at that light...|What on earth is this thing?"},
    {19, "You can't go there in this DEMO."},
};

void EnterScene328(int32_t) {
    SetWalkArea(-378.808f, 48.638f, -29.632f, -128.005f, -29.628f, 48.638f, 72.0f, walkPoints,
                tablePalette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == sensorWall) {
        PlacePlayerThenWalk(599, 341, 6, 536, 344, -1);
        if (HasItem(itemTiles150) && IsTopicActive(ritaTopicCrystal)) {
            StartConversation(ritaConversationId);
            dialoguePosition = crystalTopicPosition;
            ritaTopicStep = -1;
        }
        if (notebookTableVisited == 0) {
            notebookTableVisited = 1;
            SetMusicTheme(3103);
        }
    } else if (currentScene == diary && tilePuzzleState == puzzleSolved) {
        tilePuzzleState = 0;
        RemoveInventoryItem(itemCrystalCone);
        PlacePlayer(384, 327, 4);
        lightBeamRunning = 1;
        PlaySoundEffect(lightSound, 0, -1, 0, soundOnce);
    } else if (currentScene == diary) {
        PlacePlayer(337, 323, 3);
        ReturnHeldItem();
        if (diaryReturnEventDone == 0 && diaryOpened != 0) {
            ResetColonyCharacters();
            diaryReturnEventDone = 1;
            InitActor(followerActor, 599, 341, 6);
            jessicaCharacter.phase = 6;
            SayLine(11);
        }
    }
}

// The table's light: up one frame every 1/15 s; past its last frame it loops back to the
// OBJECT's first, and the demo part is over from then on.
void Light() {
    if (lightBeamFrame < restFrame || lightBeamFrame > lastLightFrame) lightBeamFrame = restFrame;
    if (lightBeamRunning != 0) {
        StepFramesCapped(lightBeamTime, lightStep, lightCap, [] {
            if (++lightBeamFrame > lastLightFrame) {
                lightBeamFrame = objectFrame;
                demoPartOver = 1;
            }
            return true;
        });
    }
    AddSprite(1, tableSprite, lightBeamFrame, 0, 0);
    if (lightBeamFrame > underlayFrame && lightBeamFrame <= 65)
        AddSprite(0, tableSprite, underlayFrame, 0, 0);
}

// A take of the OBJECT already playing its gesture: the end of the demo part cancels the walk
// action each frame, and the gesture is then played out without it (the hero would stay hidden
// in it otherwise). Gesture 2 is the only one this room plays.
bool TakeUnderWay() {
    return playerActor.state == 0 && gesture2Step != 0 && PlayerInZone(diaryAction);
}

void Arrival() {
    const int32_t arrived = ArrivedAction();
    switch (arrived == 0 && TakeUnderWay() ? objectAction : arrived) {
        case demoEndAction:
            walkAction = 0;
            SayLine(19);
            break;
        case diaryAction:
            walkAction = 0;
            nextScene = diary;
            break;
        case objectAction:
            if (PlayPlayerGesture2(3, 0x4000)) {
                PickUpItemFrom(itemObject, 312, 235);
                lightBeamFrame = restFrame;
                lightBeamRunning = 0;
                SayLine(12);
            }
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("TABLE");
            if (leftClick) {
                leftClick = 0;
                SayLineOrDefaultReply(1);
            }
            break;
        case 2:
            ShowLabel("NOTEBOOK");
            WalkToAction(337, 323, 3, diaryAction);
            break;
        case 4:
            ExitHotspot(cursorArrowRight, 599, 341, 0, demoEndAction);
            break;
        case 5:
            if (lightBeamFrame < objectFrame) {
                cursorHotspot = 0;
            } else {
                ShowLabel("OBJECT");
                if (WalkToAction(337, 323, 3, objectAction)) ReturnHeldItem();
            }
            break;
        case 6:
        case 19:
        case 20:
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

int32_t Scene328() {
    Light();
    AddSprite(481, foreground, 1, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterNotebookTableScene(SceneRegistry& registry) {
    RegisterScene(registry, 328, EnterScene328, Scene328);
}
