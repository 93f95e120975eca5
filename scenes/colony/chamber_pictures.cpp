// Scene 354, the freezer chamber's pictures: five stills cut or faded one after another with
// the crowd's sounds, then back to scene 353. It takes no input.
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/chamber_pictures_words.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_routines.h"

#include "runtime/scene_runner_words.h"

namespace {

// This scene takes its crowd and ending sounds from scene 309's sound group.
constexpr ResourceNumber Sound309(uint32_t n) {
    return MakeResourceNumber(309, rtSound, n);
}

constexpr int32_t freezerChamber = 353;
constexpr int32_t firstPictureTime = 183501;  // 2.8 s
constexpr int32_t shortFade = 19661;          // 0.3 s
// Clock values count 65536 per second: the entry fade 0x8000 is 0.5 s and soundGap 13107 is 0.2 s.
constexpr int32_t entryFade = 0x8000;
constexpr int32_t blackBeforeLast = 0x8000;
constexpr int32_t soundGap = 13107;

// Stores the pan target before the one-shot sound starts; callers that omit it pass
// soundUnchanged.
void Once(ResourceNumber sound, int32_t pan, int32_t panTarget = soundUnchanged) {
    nextSoundPanTarget = panTarget;
    PlaySoundEffect(sound, 0, -1, pan, soundOnce);
}

// Starts at picture 0 in step 1, with a 0.5 s fade-in and a 2.8 s showing.
void EnterScene354(int32_t) {
    colonyActor1.state = playerActor.state = 0;
    scriptedWalk = sequenceActive = inputLocked = 1;
    chamberPictureStep = 1;
    backgroundIndex = 0;
    fadeInDuration = entryFade;
    fadeOutDuration = 0;
    chamberPictureDuration = firstPictureTime;
    chamberPictureTime = 0;
}

// Step 1: while the clock is before chamberPictureTime, as in the 0.5 s black gap before picture
// 4, the fade-in is held. Once that time has passed, a negative duration ends the scene. Otherwise
// it waits for fadeInStep to reach 0, schedules the picture's end and moves to step 2.
void ShowPicture() {
    if (GameTimeDiff(gameClock, chamberPictureTime) < 0) {
        fadeInStep = -1;
        return;
    }
    if (chamberPictureDuration < 0) {
        nextScene = freezerChamber;
        return;
    }
    if (fadeInStep != 0) return;
    chamberPictureTime = ClockPlus(chamberPictureDuration);
    chamberPictureStep = 2;
    if (backgroundIndex >= 2) chamberPictureSoundTime = ClockPlus(RandomMixed(soundGap));
}

// The count picks the kind of sound. Multiples of 3 pan from -3000 to 3000, other odd counts sit
// at -1000 or 1000, and the rest pan from 10000 to -10000. Count 6 takes the first kind because
// the test for 3 comes first.
void CrowdSound() {
    chamberPictureSoundTime = GameTimeAdd(ClockPlus(soundGap), RandomMixed(soundGap));
    const int32_t n = ++Stepped(chamberPictureSoundCount);
    if (n % 3 == 0) {
        Once(Sound309(31 + static_cast<uint32_t>(Random(2))), -3000, 3000);
    } else if (n % 2 != 0) {
        const ResourceNumber sound = Sound309(10 + static_cast<uint32_t>(Random(5)));
        Once(sound, Random(2) == 1 ? -1000 : 1000);
    } else {
        Once(Sound309(21 + static_cast<uint32_t>(Random(2))), 10000, -10000);
    }
}

// Step 2: crowd sounds play only on pictures 2 and 3. When the showing ends, a fade-out starts if
// one is set, step 3 follows, and picture 3 ends with sound 54.
void PictureShown() {
    if ((backgroundIndex == 2 || backgroundIndex == 3) && DeadlinePassed(chamberPictureSoundTime))
        CrowdSound();
    if (GameTimeDiff(gameClock, chamberPictureTime) < 0) return;
    if (fadeOutDuration != 0) fadeOutStep = -1;
    chamberPictureStep = 3;
    if (backgroundIndex == 3) Once(Sound309(54), 0);
}

// Zeroing fadeInStep lets ShowPicture pass its fade-in wait at once, so the next picture cuts in.
void Cut(int32_t duration) {
    chamberPictureDuration = duration;
    chamberPictureTime = 0;
    fadeInStep = 0;
}

// Step 3 waits for any fade-out, then advances. Pictures 1, 2 and 3 cut in for 3, 1.5 and 2 s,
// picture 3 fading out over 0.3 s. Picture 4 follows 0.5 s of black, fades over 0.3 s and shows
// for 3 s. After it, a duration of -1 sends ShowPicture back to 353.
void NextPicture() {
    if (fadeOutStep != 0) return;
    switch (backgroundIndex) {
        case 0:
            backgroundIndex = 1;
            Cut(196608);
            fadeOutDuration = 0;
            break;
        case 1:
            backgroundIndex = 2;
            Cut(98304);
            fadeOutDuration = 0;
            break;
        case 2:
            backgroundIndex = 3;
            Cut(131072);
            fadeOutDuration = shortFade;
            break;
        case 3:
            backgroundIndex = 4;
            chamberPictureDuration = 196608;
            fadeInStep = -1;
            fadeInDuration = fadeOutDuration = shortFade;
            chamberPictureTime = ClockPlus(blackBeforeLast);
            break;
        default:
            chamberPictureDuration = -1;
            fadeInDuration = shortFade;
            chamberPictureTime = 0;
            break;
    }
    chamberPictureStep = 1;
    reloadBackground = 1;
}

// Every frame clears the inventory panel state and cursor mode before stepping; a step outside 1-3
// does nothing.
int32_t Scene354() {
    inventoryPanelState = 0;
    cursorMode = -1;
    switch (chamberPictureStep) {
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
            break;
    }
    return 0;
}

}  // namespace

void RegisterChamberPicturesScene(SceneRegistry& registry) {
    RegisterScene(registry, 354, EnterScene354, Scene354);
}
