// Scene 326, the photograph chamber above the secret chambers' passage: a photograph on the
// wall, which the PREACHER's talk turns into a ventilation grate, and a NOTEBOOK on the floor.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/preacher_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_ambience.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/photo_chamber_words.h"

#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber wallSprite = MakeResourceNumber(326, rtSprite, 1);
constexpr ResourceNumber notebookSprite = MakeResourceNumber(326, rtSprite, 2);
constexpr ResourceNumber foreground = MakeResourceNumber(326, rtSprite, 50);
constexpr ResourceNumber ambience = MakeResourceNumber(326, rtSound, 1);
constexpr int32_t secretDoor = 325;
// Time unit of the clock calls: 0x10000 per second, so 5 * second is 0x50000.
constexpr int32_t second = 0x10000;
// When the wall shows this frame, Scene326 draws it at depth 9900 instead of 2.
constexpr int32_t gratePicture = 3;

// Walk point list ending in a zero pair. Its first point, 539, 356, is where the hero walks on the
// plain way in from scene 325.
constexpr uint16_t walkPoints[] = {539, 356, 0, 0};
ActorPalette photoPalette = MakeActorPalette(22, 40, 26);

constexpr OwnLine lines[] = {
    {7, "Some old photograph.|It means nothing to me."},
    {71, "I'll have to go through that grate once more."},
};

// Lifts a PREACHER topic below 1 up to 1 and leaves higher values as they are.
void RaiseTopic(int32_t& topic) {
    if (topic < 1) topic = 1;
}

void EnterScene326(int32_t) {
    SetWalkArea(-521.59f, 47.498f, -152.678f, -107.491f, -152.719f, 47.5f, 77.0f, walkPoints,
                photoPalette.data());
    SetMusicTheme(savedMusicTheme);
    PlaySoundEffect(ambience, 0, -1, 0, soundLooped);
    // Seeds the noise timer with 5 * second twice. Scene326 re-seeds it with 5 * second and 10 *
    // second after each noise.
    photoNoiseTime = NextDeadline(5 * second, 5 * second);
    if (currentScene == secretDoor) {
        // Only with JESSICA at phase 22 does the PREACHER wait here. The hero and follower are
        // placed, and his conversation opens at position 8400 with three topics raised to at least
        // 1.
        if (jessicaCharacter.phase == 22) {
            PutCharacterInScene(preacherCharacter, 1326, 0);
            PlacePlayer(587, 326, 8);
            InitActor(followerActor, 563, 347, 8);
            // The three flags are cleared before StartConversation. scriptedWalk is then set again
            // after it, together with conversationSetScriptedWalk.
            inputLocked = sequenceActive = scriptedWalk = 0;
            StartConversation(preacherConversationId);
            dialoguePosition = 8400;
            preacherTopicStep = -1;
            scriptedWalk = conversationSetScriptedWalk = 1;
            RaiseTopic(preacherTopicArk);
            RaiseTopic(preacherTopicFractionPlans);
            RaiseTopic(preacherTopicColony);
        } else {
            PlacePlayerThenWalk(587, 326, 8, 539, 356, 6);
        }
    }
}

void Arrival() {
    // Action 1 leaves for scene 325 and fades the loop started in EnterScene326. Action 8 is the
    // notebook walk queued by hotspot 17.
    switch (ArrivedAction()) {
        case 1:
            nextScene = secretDoor;
            FadeOutAmbience(ambience);
            walkAction = 0;
            break;
        case 8:
            // The notebook is given only when the gesture call returns true, and only once,
            // guarded by chamberNotebookTaken.
            if (PlayPlayerGesture2(3, 0x4000) && chamberNotebookTaken == 0) {
                chamberNotebookTaken = 1;
                PickUpItemFrom(itemNotebook152, 142, 257);
            }
            break;
        default:
            break;
    }
}

void Hotspots() {
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowUp, 587, 326, 2, 1);
            break;
        case 7:
            // Frame 1 is the photograph; any other wall frame turns this hotspot into the grate.
            if (photoWallFrame == 1) {
                ShowLabel("PHOTOGRAPH");
                if (leftClick) {
                    leftClick = 0;
                    SayLineOrDefaultReply(7);
                }
            } else {
                ShowLabel("VENTILATION GRATE");
                if (leftClick) {
                    leftClick = 0;
                    SayLine(71);
                }
            }
            break;
        case 17:
            // Once the notebook is taken, its zone is set to -1, so no label or click remains.
            if (chamberNotebookTaken != 0) {
                cursorHotspot = -1;
            } else {
                ShowLabel("NOTEBOOK");
                WalkToAction(173, 361, 3, 8);
            }
            break;
        case 3:
        case 4:
        case 8:
        case 10:
        case 20:
            cursorHotspot = -1;
            break;
        default:
            break;
    }
}

int32_t Scene326() {
    // Each noise uses RandomAmbienceNoise with a pan of -2000 and schedules the next one.
    if (DeadlinePassed(photoNoiseTime)) {
        photoNoiseTime = NextDeadline(5 * second, 10 * second);
        PlaySoundEffect(RandomAmbienceNoise(), 0, -1, -2000, soundOnce);
    }
    AddSprite(photoWallFrame == gratePicture ? 9900 : 2, wallSprite, photoWallFrame, 0, 0);
    AddSprite(1, wallSprite, photoUnderlayFrame, 0, 0);
    // The notebook is drawn only until Arrival sets chamberNotebookTaken.
    if (chamberNotebookTaken == 0) AddSprite(5, notebookSprite, 1, 0, 0);
    AddSprite(481, foreground, 1, 0, 0);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterPhotoChamberScene(SceneRegistry& registry) {
    RegisterScene(registry, 326, EnterScene326, Scene326);
}
