/*
 * Runs the cutscene screen. EnterCutsceneScreen records the scene to return to and the input lock,
 * and schedules the film oneSecond ahead, or sooner for death films. CutsceneScreen runs each
 * frame and dispatches on cutsceneErrorShown and cutsceneState. While the state is 0 or less it
 * waits, then starts the film; below filmEnded it shows subtitle cues as their frames fall due;
 * from filmEnded up it decides what follows: another film, a scene, a load or the main menu. A
 * failed start raises the error box, which offers retry, ignore or quit.
 */
#include "frontend/cutscene_screen.h"

#include <algorithm>
#include <cstring>

#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/fatal_error.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/window_proc.h"
#include "engine/winmain.h"
#include "frontend/front_end.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "scenes/first/memorizer_room_words.h"
#include "state/save_request.h"
#include "state/settings.h"

// Points into the current entry's cue list and moves forward as cues fall due. It is null when the
// film has no cues or failed to start.
const CutsceneCue* cueCursor;

namespace {

constexpr int32_t mainMenuScene = 1;
constexpr int32_t extrasScene = 3;
constexpr int32_t insertDiscScene = 8;
constexpr int32_t colonyDiscMask = 0x102;
constexpr int32_t colonyDiscReason = 4;
constexpr int32_t oneSecond = 65536;
constexpr int32_t deathFilmDelay = 6554;
constexpr int32_t filmEnded = 1000;
constexpr int32_t deathFilms = 900;
constexpr int32_t filmEntryBase = 10000;  // demo-list entries above it are films
constexpr int32_t demoPlaying = 3;

constexpr int32_t retryButton = 1, ignoreButton = 2, quitButton = 3;
// Button b is drawn with frame b, or b + 3 under the cursor: retry uses 1 or 4, ignore 2 or 5,
// quit 3 or 6.
constexpr int32_t hoverFrames = 3;  // a button's frame while the cursor is on it: its own + 3

constexpr char errorMessage[] =
    "OOPS! We cannot play the cutscene.||Please check if the correct CD is in the drive.||"
    "Choose:|>RETRY to try again eager to see the cutscene, or|>IGNORE to ignore this and just "
    "skip cutscene, or|>QUIT to exit game and try to fix problem (read README.TXT)";

// The five subtitle lines of every film with cues: row, centred, ms per letter (0: the
// player's setting), hold (0: the saved hold time) and linked line.
struct SubtitleLineSpec {
    int32_t row, centred, msPerLetter, hold, link;
};
constexpr SubtitleLineSpec subtitleLines[] = {
    {392, 1, 0, 0, 2},     {408, 1, 0, 0, 0},    {0, 0, 80, 20000, 5},
    {30, 0, 80, 20000, 5}, {60, 0, 80, 2000, 0},
};
// A row times this gives the byte offset of that row's start, so row 392 starts at byte 501760.
constexpr int32_t bytesPerRow = 1280;  // a 640-pixel row of 16-bit pixels

// The trailer's loop.
constexpr struct { int32_t film, next; } trailerLoop[] = {{15, 101}, {101, 1}, {1, 102}, {102, 15}};

constexpr int32_t captureLines[] = {0x100109, 0x10010A, 0x10010B, 0x10010C};

// Clearing cutsceneToPlay leaves no film waiting, which ends the screen.
void RequestScene(int32_t scene) {
    nextScene = scene;
    cutsceneToPlay = 0;
}

void SilenceMusic(int32_t fadeMs) {
    musicFadeMs = fadeMs;
    queuedMusic = 0;
    musicTheme = 0;
}

// Both raw and processed clicks are dropped each frame, so a click made during the film reaches
// neither the game nor the next screen.
void ClearClicks() {
    leftClick = rightClick = rawLeftClick = rawRightClick = rawLeftDown = rawRightDown = 0;
    parkedLeftClick = parkedRightButton = 0;
    lineCutByRightClick = 0;
    if (frontEndHooks.itemUsedOnItem) *frontEndHooks.itemUsedOnItem = 0;
}

// Zero fields take the player's ms per letter and the saved hold time. The first two lines are
// centred at rows 392 and 408.
void AddSubtitleLines() {
    for (const SubtitleLineSpec& s : subtitleLines)
        AddCutsceneSubtitle(s.row * bytesPerRow, s.centred,
                            s.msPerLetter ? s.msPerLetter : aviCharDelayMs,
                            s.hold ? s.hold : subtitleHoldMs, subtitleLineParam, s.link);
}

// Step 6: the film of cutsceneToPlay.
void StartFilm() {
    cueCursor = nullptr;
    cutsceneStartTime = 0;
    const CutsceneEntry* entry = FindCutsceneEntry(cutsceneToPlay);
    if (entry == nullptr) {
        // An unknown number shows the fatal message and raises the error flag without starting
        // anything.
        FatalError("Cutscene no. %d not defined", cutsceneToPlay);
        cutsceneErrorShown = 1;
        return;
    }
    // The seen bits are set even when the start fails.
    const int32_t started = BeginCutscene(entry->file, entry->number);
    if (entry->seenBit >= 0) {
        sessionAvisMask |= 1 << entry->seenBit;
        playedAvisMask |= 1 << entry->seenBit;
    }
    if (entry->cues != nullptr) {
        cueCursor = entry->cues;
        AddSubtitleLines();
    }
    // After a failed start the cues are dropped, and the error box takes over on the next frame.
    if (!started) {
        cutsceneErrorShown = 1;
        cueCursor = nullptr;
    }
}

void PlayNext(int32_t number) {
    cutsceneToPlay = number;
    StartFilm();
}

// The first capture line that holds after film 4, or 0.
int32_t CaptureLine() {
    // The checks run in order: crystal cone, biocontainer, key code unchanged from the initial
    // one, then key code among the stored local codes. The stored count is clamped to the list's
    // slots.
    if (HasItem(itemCrystalCone)) return captureLines[0];
    if (HasItem(itemBiocontainer8)) return captureLines[1];
    const char* keyCode = memorizerTexts.keyCodeField;
    if (std::strncmp(keyCode, initialMemorizerTexts.keyCodeField, memorizerCodeSize) == 0)
        return captureLines[2];
    const int32_t stored = std::clamp(localCodeCount, 0, localCodeSlots);
    for (int32_t i = 0; i < stored; ++i)
        if (std::strncmp(keyCode, memorizerTexts.localCodeList[i], memorizerCodeSize) == 0)
            return captureLines[3];
    return 0;
}

// Step 5.6: the follow-up of the entry.
void FollowUp(const CutsceneEntry& entry) {
    switch (entry.followUp) {
        case cfFilm:
        case cfBecomes:
            break;  // taken by the chain rule
        case cfScene:
            // A nonzero from replaces currentScene before the request, so the next scene sees that
            // scene as the one it came from.
            if (entry.from != 0) currentScene = entry.from;
            RequestScene(entry.value);
            break;
        case cfReturn:
            RequestScene(cutsceneReturnScene);
            break;
        // A load ends the screen as a scene request does: no film is left to play (demo
        // playback waits while there is one).
        case cfNewGame:
            loadSlot = -1;
            memorySnapshot = 0;
            settingsChangedMask = 0;
            saveLoadRequest = saveLoadLoad;
            cutsceneToPlay = 0;
            break;
        case cfSystemLine:
            pendingSystemLine = entry.value;
            saveLoadRequest = saveLoadLoad;
            cutsceneToPlay = 0;
            break;
        case cfVentGrate:
            ventGrateBurned = 1;
            gunCharged = 0;
            RequestScene(entry.value);
            break;
        case cfCaptureCheck:
            // From the extras scene the capture check is skipped. Otherwise a capture line found
            // overrides gameOverLine, and any nonzero gameOverLine ends at the main menu instead
            // of the next film.
            if (cutsceneReturnScene != extrasScene) {
                if (const int32_t line = CaptureLine()) gameOverLine = line;
                if (gameOverLine != 0) {
                    RequestScene(mainMenuScene);
                    break;
                }
            }
            PlayNext(entry.value);
            break;
        case cfColony:
            // Any installType below 3, including -1 and -2, goes through the disc-wait scene with
            // the colony mask.
            if (installType < 3) {
                neededDiscMask = colonyDiscMask;
                discWaitReason = colonyDiscReason;
                RequestScene(insertDiscScene);
            } else {
                RequestScene(entry.value);
            }
            break;
    }
}

// Step 5: the film has ended or was skipped.
void FilmEnded() {
    musicTheme = 0;
    musicFadeMs = 0;
    cutsceneState = 0;
    lastMusicTheme = 0;
    // A demo that was playing a film entry returns to the main menu.
    if (demoState == demoPlaying && currentDemoNumber > filmEntryBase) {
        RequestScene(mainMenuScene);
        return;
    }
    // Death films, numbered above 900, end at the main menu.
    if (cutsceneToPlay > deathFilms) {
        RequestScene(mainMenuScene);
        return;
    }
    if (trailerMode) {
        // The trailer loops 15, 101, 1, 102 and back to 15. Any other number raises the fatal
        // error.
        for (const auto& step : trailerLoop) {
            if (step.film == cutsceneToPlay) {
                PlayNext(step.next);
                return;
            }
        }
        FatalError("TRAILER MODE ERROR!!!");
    }
    const CutsceneEntry* entry = FindCutsceneEntry(cutsceneToPlay);
    if (entry != nullptr && entry->followUp == cfFilm) {
        PlayNext(entry->value);
        return;
    }
    // cfBecomes swaps in the linked number, and that entry's follow-up is the one used.
    if (entry != nullptr && entry->followUp == cfBecomes) {
        cutsceneToPlay = entry->value;
        entry = FindCutsceneEntry(cutsceneToPlay);
    }
    // Back in extras, every film except 4 returns there; film 4 goes on to its own follow-up.
    if (cutsceneReturnScene == extrasScene && cutsceneToPlay != 4) {
        RequestScene(extrasScene);
        return;
    }
    // A number that is no film has had its message: the main menu follows (staying here
    // would start film 0 next, again and again).
    if (entry == nullptr) {
        RequestScene(mainMenuScene);
        return;
    }
    FollowUp(*entry);
}

// Step 4: the cues that have fallen due.
void ShowDueCues() {
    const int32_t frame = GetCutsceneFrame();
    // A cue with a frame below 1 stops the walk. Several cues may be shown in one call when frames
    // were skipped.
    while (cueCursor != nullptr && cueCursor->frame >= 1 && cueCursor->frame <= frame) {
        // With subtitles off, cues are still consumed, so switching them on later does not replay
        // old ones.
        if (aviSubtitlesOn)
            SetCutsceneSubtitleText(cueCursor->line, cueCursor->text, cueCursor->font,
                                    cueCursor->ramp);
        ++cueCursor;
    }
}

// Step 3: nothing of the game shows while the film waits.
void Wait() {
    // The held item is put back into the inventory before heldItem is cleared.
    AddInventoryItem(heldItem);
    playerActor.state = followerActor.state = colonyActor1.state = 0;
    currentLine = heldItem = cursorShape = inventoryPanelState = 0;
    // A talk still running (a demo skipped in the middle of one) ends with its line and choices.
    if (conversation != 0) StartConversation(0);
    // The film waits until the game clock reaches cutsceneStartTime; a start time of 0 starts it
    // at once.
    if (cutsceneStartTime != 0 && GameTimeDiff(gameClock, cutsceneStartTime) < 0) return;
    StartFilm();
}

void Ignore() {
    inputLocked = cutsceneInputLock;
    // The clamp keeps the sum from overflowing. For example, film 12 gives state 1012, which the
    // next frame handles as an ended film.
    cutsceneState = std::clamp(cutsceneToPlay, 0, INT32_MAX - filmEnded) + filmEnded;
    cutsceneErrorShown = 0;
}

// Step 1: the error box.
void ErrorBox() {
    // Input is unlocked so the buttons can be clicked, and a parked click counts as one.
    inputLocked = 0;
    if (parkedLeftClick) leftClick = 1;
    // A film that is not listed is skipped without the box.
    if (!IsCutsceneListed(cutsceneToPlay)) {
        Ignore();
        return;
    }
    DrawTextPanel(22, 50, 0, 590, 50, 30, 200, yellowTextRamp, 0, cutscenePath);
    DrawTextPanel(22, 50, 100, 638, 350, 30, 200, orangeTextRamp, 0, errorMessage);
    for (int32_t button = retryButton; button <= quitButton; ++button)
        AddSprite(0, cutsceneButtonSprite, cursorHotspot == button ? button + hoverFrames : button,
                  0, 0);
    if (!leftClick) return;
    switch (cursorHotspot) {
        case retryButton:
            leftClick = 0;
            inputLocked = cutsceneInputLock;
            // Retry restores the saved lock, fades the music, and starts the film one second later
            // through Wait.
            SilenceMusic(1000);
            cutsceneStartTime = GameTimeAdd(gameClock, oneSecond);
            cutsceneErrorShown = 0;
            break;
        case ignoreButton:
            leftClick = 0;
            Ignore();
            break;
        case quitButton:
            leftClick = 0;
            quitRequest = 1;
            break;
        default:
            break;
    }
}

}  // namespace

void EnterCutsceneScreen(int32_t) {
    // The current scene becomes the scene to return to, which the cfReturn and extras follow-ups
    // use.
    cutsceneReturnScene = currentScene;
    SilenceMusic(1000);
    lastCutscene = cutsceneToPlay;
    PlaySoundEffect(0, 0, 0, 0, soundStopLooping);
    cutsceneStartTime = GameTimeAdd(gameClock, oneSecond);
    if (cutsceneToPlay > deathFilms) {
        musicFadeMs = 100;
        cutsceneStartTime = GameTimeAdd(gameClock, deathFilmDelay);
    }
    // The lock is saved so that retry and ignore can restore it.
    cutsceneInputLock = inputLocked;
    cutsceneErrorShown = 0;
}

int32_t CutsceneScreen() {
    // While the flag is 1, the error box replaces every other step, including click clearing.
    if (cutsceneErrorShown == 1) {
        ErrorBox();
        return 0;
    }
    ClearClicks();
    if (cutsceneState <= 0) {
        Wait();
    } else if (cutsceneState < filmEnded) {
        ShowDueCues();
    } else {
        FilmEnded();
    }
    return 0;
}

int32_t SessionAvisMask() {
    return sessionAvisMask;
}

void ResetCutsceneScreen() {
    cueCursor = nullptr;
}
