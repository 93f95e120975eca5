// Scene 309, the picture sequence of the church area: five stills faded in and out with the
// crowd's sounds, then scene 314. Scene 314, the church area between the altar and the orange
// plaza, where the hero lies held after the sequence while RIPPER talks.
#include "engine/display_list.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_panel_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/church.h"
#include "scenes/colony/church_area_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_routines.h"

#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Names sound n of scene 309, the group the crowd sounds come from.
constexpr ResourceNumber Sound309(uint32_t n) {
    return MakeResourceNumber(309, rtSound, n);
}
constexpr ResourceNumber crowdLoop = Sound309(1);
constexpr ResourceNumber firstPictureSound = MakeResourceNumber(10, rtSound, 50);
constexpr ResourceNumber heldFigure = MakeResourceNumber(314, rtSprite, 1);

// Clock units per second. 13107 is a fifth of it, 39322 three fifths and 98304 one and a half; the
// picture durations run from 1.2 (78643) to 2.6 (170394) seconds.
constexpr int32_t second = 0x10000;
constexpr int32_t pictureFade = 13107;
constexpr int32_t closingBlack = 98304;
// 255 seconds is far longer than any picture's duration, so once picture 1 has played sound 55, no
// further sound falls due before that picture ends.
constexpr int32_t noMoreSounds = 255 * second;
// Index of the last still: backgroundIndex runs from 0 to 4, five stills in all.
constexpr int32_t lastPicture = 4;
// How long pictures 1-4 stay (picture 0 as picture 1).
constexpr int32_t pictureDurations[lastPicture + 1] = {104858, 104858, 170394, 170394, 78643};

// The pan target is set before PlaySoundEffect runs so that the call finds it in place; callers
// that pass no target get soundUnchanged.
void Once(ResourceNumber sound, int32_t pan, int32_t panTarget = soundUnchanged) {
    nextSoundPanTarget = panTarget;
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}

// ---- 309.

void EnterScene309(int32_t) {
    // Music is silenced and the crowd loop started, and input and walking are locked. The sequence
    // begins at step 1 with picture 0, its duration and a pictureTime of 0.
    queuedMusic = 0;
    musicTheme = 0;
    musicFadeMs = 200;
    PlaySoundEffect(crowdLoop, 0, -1, 0, soundLooped);
    playerActor.state = colonyActor1.state = 0;
    scriptedWalk = sequenceActive = inputLocked = 1;
    backgroundIndex = 0;
    pictureStep = 1;
    fadeInDuration = fadeOutDuration = pictureFade;
    pictureDuration = pictureDurations[0];
    pictureTime = 0;
}

// Step 1. While the clock is short of pictureTime, fadeInStep is held at -1. Once it is reached, a
// negative duration (set by NextPicture after the last still) fades the crowd and leaves for 314.
// Otherwise, as soon as fadeInStep is 0, the picture's end time is set and step 2 begins.
void ShowPicture() {
    if (GameTimeDiff(gameClock, pictureTime) < 0) {
        fadeInStep = -1;
        return;
    }
    if (pictureDuration < 0) {
        FadeOutAmbience(crowdLoop);
        nextScene = 314;
        return;
    }
    if (fadeInStep != 0) return;
    pictureTime = ClockPlus(pictureDuration);
    pictureStep = 2;
    // Picture 1 plays its opening sound and schedules the next one 0.6 seconds later; pictures 2
    // and up schedule their first crowd sound at a random delay.
    if (backgroundIndex == 1) {
        Once(firstPictureSound, -2000, 1000);
        pictureSoundTime = ClockPlus(39322);
        pictureSoundCount = 0;
    } else if (backgroundIndex >= 2) {
        pictureSoundTime = ClockPlus(RandomMixed(13107));
    }
}

// The next sound falls due a fifth of a second from now plus a random addition. The count chooses
// the group: n = 1 gives 10-14, 2 gives 21-22, 3 gives 31-32, 4 gives 21-22, 5 gives 10-14 and 6
// gives 31-32, so a multiple of 3 wins over the odd/even test.
void CrowdSound() {
    pictureSoundTime = GameTimeAdd(ClockPlus(13107), RandomMixed(13107));
    const int32_t n = ++Stepped(pictureSoundCount);
    if (n % 3 == 0) {
        const ResourceNumber sound = Sound309(31 + static_cast<uint32_t>(Random(2)));
        Once(sound, Random(2) == 0 ? 0 : -1000, 2000);
    } else if (n % 2 != 0) {
        const ResourceNumber sound = Sound309(10 + static_cast<uint32_t>(Random(5)));
        Once(sound, Random(2) == 0 ? 0 : 1000);
    } else {
        const ResourceNumber sound = Sound309(21 + static_cast<uint32_t>(Random(2)));
        Once(sound, Random(2) == 0 ? -2000 : -1000, 2000);
    }
}

// Step 2. When pictureSoundTime passes, picture 1 plays sound 55 and then pushes the deadline 255
// seconds out, while pictures 2 and 3 play crowd sounds; 0 and 4 play none. When pictureTime
// passes, the fade-out starts, step 3 follows, and pictures 3 and 2 play a closing sound.
void PictureShown() {
    if (DeadlinePassed(pictureSoundTime)) {
        if (backgroundIndex == 1) {
            Once(Sound309(55), 1000, 3000);
            pictureSoundTime = ClockPlus(noMoreSounds);
        } else if (backgroundIndex == 2 || backgroundIndex == 3) {
            CrowdSound();
        }
    }
    if (GameTimeDiff(gameClock, pictureTime) < 0) return;
    fadeOutStep = -1;
    pictureStep = 3;
    if (backgroundIndex == 3) Once(Sound309(54), 0);
    if (backgroundIndex == 2) Once(Sound309(51 + static_cast<uint32_t>(Random(3))), 2000);
}

// Step 3 waits until fadeOutStep is 0. Indices 0-3 advance to the next still with its own duration
// and a fresh fade-in. At index 4 the duration becomes -1 and pictureTime lands 1.5 seconds away,
// so ShowPicture leaves for 314 after that pause. Either way the background is reloaded.
void NextPicture() {
    if (fadeOutStep != 0) return;
    if (backgroundIndex >= 0 && backgroundIndex < lastPicture) {
        ++backgroundIndex;
        pictureDuration = pictureDurations[backgroundIndex];
        pictureTime = 0;
        fadeInStep = -1;
        fadeInDuration = fadeOutDuration = pictureFade;
    } else {
        pictureDuration = -1;
        pictureTime = ClockPlus(closingBlack);
    }
    pictureStep = 1;
    reloadBackground = 1;
}

// Each frame the inventory panel is shut and cursorMode set to -1; an unexpected step falls back
// to 1.
int32_t Scene309() {
    inventoryPanelState = 0;
    cursorMode = -1;
    switch (pictureStep) {
        case 1:
            ShowPicture();
            break;
        case 2:
            PictureShown();
            break;
        case 3:
            NextPicture();
            break;
        default:
            pictureStep = 1;
            break;
    }
    return 0;
}

// ---- 314.

constexpr uint16_t walkPoints[] = {0, 0};
ActorPalette areaPalette = MakeActorPalette(28, 44, 22);

// Coming from 309, the hero is held: input is unlocked but walking stays scripted, the held flag
// and first noise time are set, colonyActor1 is placed, and the RIPPER conversation starts at
// position 200 with ripperState 31422 and the inventory enabled. Coming from 313, ripperState
// 31420 and 31430 place the hero and colonyActor1 at nearly swapped positions.
void EnterScene314(int32_t) {
    SetWalkArea(242.045f, 72.972f, 318.933f, 12.795f, 325.795f, 61.071f, 78.0f, walkPoints,
                areaPalette.data());
    SetMusicTheme(savedMusicTheme);
    switch (currentScene) {
        case 309:
            SetMusicTheme(3152);
            inputLocked = 0;
            sequenceActive = scriptedWalk = 1;
            playerActor.state = 0;
            churchAreaHeld = 1;
            churchAreaNoiseTime = GameTimeAdd(ClockPlus(second), RandomMixed(2 * second));
            InitActor(colonyActor1, 342, 329, 11);
            StartConversation(ripperConversationId);
            dialoguePosition = 200;
            ripperTopicStep = -1;
            marshallOpinion = -3;
            ripperState = 31422;
            inventoryEnabled = 1;
            break;
        case 313:
            if (ripperState == 31420) {
                ResetColonyCharacters();
                scriptedWalk = 1;
                InitActor(playerActor, 521, 346, 5);
                InitActor(colonyActor1, 622, 359, 5);
            } else if (ripperState == 31430) {
                InitActor(colonyActor1, 524, 349, 5);
                InitActor(playerActor, 620, 358, 5);
            } else {
                PlacePlayerSteppingIn(607, 355, 5);
            }
            break;
        case 316:
            PlacePlayerSteppingIn(18, 298, 11);
            if (ripperState == 31410) InitActor(colonyActor1, 76, 304, 11);
            break;
        default:
            break;
    }
}

// While churchAreaHeld is set, crowd sounds play at least 3 seconds apart, the held figure is
// drawn, and every hotspot from 1 to 99 is cleared, so the exits below can't be used.
int32_t Scene314() {
    if (churchAreaHeld != 0) {
        if (DeadlinePassed(churchAreaNoiseTime)) {
            churchAreaNoiseTime = GameTimeAdd(ClockPlus(3 * second), RandomMixed(2 * second));
            PlaySoundEffect(Sound309(51 + static_cast<uint32_t>(Random(3))), -1585, -1, 1000,
                            soundOnce);
        }
        AddSprite(0, heldFigure, 1, 0, 0);
        if (cursorHotspot >= 1 && cursorHotspot <= 99) cursorHotspot = 0;
    }
    switch (ArrivedAction()) {
        case 3:
            nextScene = 313;
            walkAction = 0;
            break;
        case 4:
            nextScene = 316;
            walkAction = 0;
            break;
        default:
            break;
    }
    // Hotspot 1 walks left to (18, 298) with action 4, which the arrival switch turns into scene
    // 316; hotspot 2 walks right with action 3 for 313.
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowLeft, 18, 298, 6, 4);
            break;
        case 2:
            ExitHotspot(cursorArrowRight, 607, 355, 0, 3);
            break;
        case 5:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

void RegisterChurchAreaScenes(SceneRegistry& registry) {
    RegisterScene(registry, 309, EnterScene309, Scene309);
    RegisterScene(registry, 314, EnterScene314, Scene314);
}
