#include "frontend/main_menu.h"

#include <algorithm>
#include <cstdint>

#include "engine/demo.h"
#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/music.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/window_proc.h"
#include "engine/zone_map.h"
#include "frontend/front_end.h"
#include "frontend/front_end_steps.h"
#include "frontend/menu_animations.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "runtime/walk_area.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/slot_files.h"

uint16_t menuLineColour = 0x9D4B;

namespace {

constexpr int32_t fadeStep = 0x1111;  // 1/15 s
constexpr int32_t fadeCap = 0x8888;
constexpr int32_t captionFont = 207;

// Button n's target colour of the line (none for 2 and 7).
constexpr MenuColour buttonColours[8] = {
    {}, {31, 0, 0}, {}, {16, 0, 0}, {26, 16, 6}, {14, 18, 18}, {31, 0, 0}, {},
};
constexpr MenuColour backColour{31, 0, 0};

bool ButtonHasLine(int32_t button) {
    return button == 1 || (button >= 3 && button <= 6);
}

void PlayOnce(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, 0, 0, 0);
}

// A page of the credits or the new game turns in: its overlay fades in from 9.
void TurnToPage(int32_t page) {
    menuPage = page;
    subFadeDir = -1;
    subFadeStep = 9;
    subFadeTime = GameTimeAdd(gameClock, fadeStep);
    PlayOnce(screenOpenSound);
}

void LoadLastGame() {
    loadSlot = lastUsedGameSlot;
    saveLoadRequest = saveLoadLoad;
}

// Step 2: the credits page. Portraits 51-55 and 57 of map 1.4.3, back on 56.
void CreditsPage() {
    AddSprite(30, menuBackgroundSprite, 0, 0, 0);
    // A missing map answers -1: hotspot 49, no portrait.
    cursorHotspot = 50 + GetZoneAt(creditsZoneMap, cursorX, cursorY);
    for (const PortraitText& p : creditsPortraits) {
        if (cursorHotspot != p.line) continue;
        UpdateSentenceLine(p.label, whiteTextRamp, sentenceLabel);
        SayLineOnClick(p.line);
    }
}

// Step 3: the portraits' quotes.
void PortraitQuotes() {
    for (const PortraitText& p : creditsPortraits)
        if (currentLine == SceneLineKey(1, p.line)) ShowTextBox(lineX, lineY, p.quote);
}

// Step 4: the new-game page. Three buttons spaced by their widths at y 255, back in the
// bottom right corner.
void NewGamePage() {
    AddSprite(30, menuBackgroundSprite, 0, 0, 0);
    const bool onBack = cursorX >= 550 && cursorX <= 639 && cursorY >= 450 && cursorY <= 479;
    cursorHotspot = onBack ? 56 : 0;
    int32_t widths[3], lefts[3];
    for (int32_t i = 0; i < 3; i++) widths[i] = GetSpriteWidth(newGameButtonSprite, i);
    const int32_t gap = (640 - widths[0] - widths[1] - widths[2]) / 4;
    lefts[0] = gap;
    lefts[1] = 2 * gap + widths[0];
    lefts[2] = 640 - widths[2] - gap;
    for (int32_t i = 0; i < 3; i++) {
        AddSprite(9901, newGameButtonSprite, i, lefts[i], 255);
        if (cursorX >= lefts[i] && cursorX < lefts[i] + widths[i] && cursorY >= 255 &&
            cursorY <= 279)
            cursorHotspot = 58 + i;
    }
    if (cursorHotspot >= 58) {
        const int32_t i = cursorHotspot - 58;
        AddSprite(9902, newGameButtonSprite, 3 + i, lefts[i], 255);
        DrawTextPanel(9902, 84, 309, 545, 443, 16, captionFont, whiteTextRamp, 0,
                      newGameHelpTexts[i]);
    }
    if (!leftClick) return;
    if (cursorHotspot == 58 || cursorHotspot == 59) {
        leftClick = 0;
        memorySnapshot = 0;
        easyModeChoice = cursorHotspot == 58 ? 1 : 0;
        PlayCutscene(1);
    } else if (cursorHotspot == 60 && demoState == demoNone) {
        leftClick = 0;
        demoState = demoListPending;
    }
}

// Step 5: S or L pressed in a game. True when the frame ends here.
bool SaveLoadKeys() {
    if (saveLoadKey <= 10) return false;
    if (menuEnteredFrom == 7) {
        LoadLastGame();
        memorySnapshot = 0;
        saveLoadKey = 0;
        nextScene = -1;  // below 1: no scene change, and the load may go ahead
    } else {
        nextScene = 7;
    }
    return true;
}

// Step 7: the narration of the last death.
void DeathNarration() {
    for (const MenuLineText& n : gameOverNarrations)
        if (currentLine == n.key) ShowTextBox(lineX, lineY, n.text);
}

// Step 8: the main page's buttons.
void MainPageInput() {
    if (menuChoice == 0) {
        menuHover = cursorHotspot >= 1 && cursorHotspot <= 7 ? cursorHotspot : 0;
        if (leftClick) {
            menuChoice = menuHover;
            PlayOnce(screenCloseSound);
        }
    }
    if (menuChoice != 0 || menuFadeStep != 0) menuHover = 0;
    if (menuHover != 0) AddSprite(21, menuHoverSprite, menuHover, 0, 0);
}

// What a button does once the main page has faded out.
void CarryOutChoice() {
    switch (menuChoice) {
        case 1:
            TurnToPage(2);
            break;
        case 6:
            TurnToPage(1);
            break;
        case 2:
            LoadLastGame();  // a checkpoint held in memory is what loads
            break;
        case 3:
            nextScene = 7;
            break;
        case 4:
            nextScene = 3;
            break;
        case 5:
            nextScene = 4;
            break;
        default:
            break;
    }
    menuChoice = 0;
}

// Step 9: the main page's fade, with the line changing colour on the way out.
void MainPageFade() {
    if (menuFadeDir == 0) {
        menuLineStart = gameClock;
    } else if (ButtonHasLine(menuChoice)) {
        const MenuColour& to = buttonColours[menuChoice];
        DrawFadeLine(menuRestColour.red, menuRestColour.green, menuRestColour.blue, to.red,
                     to.green, to.blue, menuLineStart);
        if (menuChoice == 1 || menuChoice == 6) menuPageTurn = 1;
    }
    if (menuChoice != 0) menuFadeDir = 1;
    while (menuFadeDir != 0 && FrontEndStepDue(menuFadeTime, fadeStep, fadeCap)) {
        menuFadeStep += menuFadeDir > 0 ? 1 : -1;
        if (menuFadeStep <= 0) {
            menuFadeStep = 0;
            menuFadeDir = menuPageTurn = 0;
        } else if (menuFadeStep > 19 && menuChoice == 7) {
            quitRequest = 1;
        } else if (menuFadeStep == 9 && menuFadeDir > 0 && menuChoice != 7) {
            menuFadeDir = 0;
            CarryOutChoice();
        }
    }
}

// Step 10: the main page, or the curtain over it (steps 10-20).
void MainPageDrawing() {
    if (menuFadeStep < 10) {
        AddSprite(20, menuPanelSprite, menuFadeStep, 0, 0);
        AddSprite(30, menuBackgroundSprite, menuPageTurn ? 0 : menuFadeStep, 0, 0);
        return;
    }
    const int32_t step = menuFadeStep;
    AddSprite(20, menuPanelSprite, 9, 0, (step - 9) * 3);
    const auto k = static_cast<int32_t>((step - 9) * -35 / 10.0 + 35);
    for (int32_t y = 0; y < k; y += 2) AddRectEffect(30, 0, y, 640, 2, 0);
    AddRectEffect(31, 0, k, 640, 2, menuLineColour);
}

// Step 11: back on the credits and new-game pages.
void BackButton() {
    if (backPressed == 0) {
        backHover = cursorHotspot == 56 ? 1 : 0;
        if (backHover && leftClick) {
            backPressed = menuPage;
            PlayOnce(screenCloseSound);
        }
    }
    if (backPressed != 0 || subFadeStep != 0) backHover = 0;
    if (backHover == 1) AddSprite(21, menuBackSprite, 1, 0, 0);
}

// Step 12: the page's fade; back fades it out and the main page in.
void SubPageFade() {
    if (subFadeDir == 0) {
        subLineStart = gameClock;
    } else if (backPressed != 0) {
        DrawFadeLine(backColour.red, backColour.green, backColour.blue, menuRestColour.red,
                     menuRestColour.green, menuRestColour.blue, subLineStart);
    }
    if (backPressed != 0) subFadeDir = 1;
    if (StepScreenPanel(subFadeStep, subFadeDir, subFadeTime)) {
        if (backPressed != 0) {
            menuPage = 0;
            menuFadeStep = 9;
            menuFadeTime = GameTimeAdd(gameClock, fadeStep);
            menuFadeDir = -1;
            PlayOnce(screenOpenSound);
        }
        backPressed = 0;
    }
    AddSprite(19, menuOverlaySprite, subFadeStep, 0, 0);
}

}  // namespace

void EnterMainMenu(int32_t) {
    // 1. The page.
    easyModeChoice = menuPageTurn = menuPage = 0;
    menuEnteredFrom = currentScene;

    // 2. Nothing is carried in.
    movingItem = heldItem = cursorShape = 0;
    for (ActorRecord* actor : actorRecords) actor->state = 0;
    HidePlayer();
    runtimeHooks.resetColonyCharacters();
    frontEndHooks.clearColonyStages();
    inventoryPanelState = 0;
    currentLine = countdownEnd = 0;
    frontEndHooks.clearShipStages();
    StartConversation(0);
    slotEditActive = 0;

    // 3. A death or a sequence: the menu's music, the playing piece faded out.
    if (gameOverLine != 0 || sequenceActive != 0) {
        SetMusicTheme(1);
        musicFadeMs.store(1000, std::memory_order_relaxed);
    }

    // 4. The death's narration, held 18 s past the line's 2 s.
    if (gameOverLine != 0) {
        saveLoadKey = 0;
        SayLineIdOrDefaultReply(gameOverLine);
        clickedLine = currentLine;
        lineX = 10320;
        lineY = 30;
        lineStartTime = GameTimeAdd(gameClock, 0x120000);
    }

    // 5. No death, lock or sequence goes on; figures without a table of their own
    // take the default one.
    gameOverEffectStep = inputLocked = pendingGameOverLine = gameOverLine = 0;
    sequenceActive = scriptedWalk = gameOverSoundPlayed = 0;
    figureColourTable = neutralFigureColours.data();

    // 6. No looping sound, echo or load/save picture stays.
    PlaySoundEffect(0, 0, 0, 0, 4);
    ClearEchoes();
    FreeSlotThumbnails();

    // 7. The fade in: after the curtain (start-up, a new game) 0.75 s later, silently. A
    // damaged save's step past the curtain starts at its top.
    menuFadeDir = -1;
    menuFadeStep = std::min(menuFadeStep, 19);
    menuFadeTime = GameTimeAdd(gameClock, fadeStep);
    if (menuFadeStep <= 9) {
        menuFadeStep = 9;
        PlayOnce(screenOpenSound);
    } else {
        menuFadeTime = GameTimeAdd(menuFadeTime, 0xC000);
    }

    // 8. The swing at rest for 1-7 s.
    swingFrame = 10;
    swingDir = Random(2) != 0 ? 1 : -1;
    swingTime = GameTimeAdd(gameClock, 0x10000 + RandomMixed(0x60000));
}

int32_t MainMenuScreen() {
    AddText(481, 340, 9, "DEMO", captionFont, whiteTextRamp);
    if (menuPage == 1) CreditsPage();
    PortraitQuotes();
    if (menuPage == 2) NewGamePage();
    if (SaveLoadKeys()) return 0;
    if (musicTheme == 0) SetMusicTheme(1);
    DeathNarration();
    if (menuPage == 0) {
        MainPageInput();
        MainPageFade();
        MainPageDrawing();
    } else {
        BackButton();
        SubPageFade();
    }
    RunMenuAnimations();
    return 0;
}

void ResetMainMenu() {
    menuLineColour = 0x9D4B;
    ResetRunnerPalettes();
}
