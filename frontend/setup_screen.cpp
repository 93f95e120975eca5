/*
 * Draws the set-up screen each frame and turns clicks into page changes, with setupState picking
 * the page. SetupScreen draws the quit button, then tests the states from highest to lowest; each
 * page's function draws its texts and sprites and runs its step. The copy and uninstall work
 * itself lives in setup_install, which reads and writes the globals declared here. On entry,
 * EnterSetupScreen reads the registry: a usable install path opens page 11, otherwise the page
 * state is left as it is. Buttons and list rows claim cursorHotspot while hovered.
 */
#include "frontend/setup_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/cutscene_settings.h"
#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/switches.h"
#include "engine/utilities.h"
#include "engine/winmain.h"
#include "frontend/program_group.h"
#include "frontend/screen_ramps.h"
#include "frontend/setup_install.h"
#include "runtime/frame_input.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"

// -1 means no drive is chosen; 0 is A.
int32_t installDrive = -1;
// On page 2 this is the chosen level's size. On page 11 it is the chosen minus the installed size,
// negative when the change frees space. It is also the divisor of the copy's progress.
int32_t neededKB;
int32_t setupRow;
int32_t copySource = -2, copyTarget = -2;
char neededText[setupTextSize];
char driveLabels[26][driveLabelSize];
char targetDriveText[setupTextSize];
char setupStatusText[setupTextSize];
char setupErrorText[setupTextSize];
char copyPercentText[setupTextSize];

const char* const setupInstalledMessage =
    "The Quil is successfully installed!\nStart game in \"Tarnvale - The Quil\" group.\n";

namespace {

constexpr int32_t insertDiscScene = 8;
constexpr int32_t textFont = 201;
constexpr int32_t blinkStep = 0x8000;   // 0.5 s
constexpr int32_t holdDelay = 0x3333;   // 0.2 s before a held arrow repeats
constexpr int32_t repeatStep = 0x199A;  // then every 0.1 s
// The bar's full width, reached when copiedKB equals neededKB.
constexpr int32_t barWidth = 358;
constexpr int32_t panelDepth = 22;
constexpr int32_t statusDepth = 11;
constexpr int32_t filesRemainedMark = 0x65;
constexpr int32_t runGameAtExit = 0x65;

// The text colours, named by their brightest value.
const uint16_t* const cyanText = slotCyanRamp;
const uint16_t* const greenText = optionsGreenRamp;
const uint16_t* const yellowText = yellowTextRamp;
const uint16_t* const orangeText = orangeTextRamp;
const uint16_t* const whiteText = whiteTextRamp;
const uint16_t* const greyBlueText = steelTextRamp;

// A button of the right-hand column (x 555-639, 30 rows from `top`), drawn at (0, drawY).
struct Button {
    int32_t top;
    int32_t hotspot;
    ResourceNumber sprite;
    int32_t hoveredFrame;  // the normal frame follows it
    int32_t drawY;
    int32_t depth;
};
// (0, 90) moves a button from the row at y 315 to the row at y 405.
constexpr Button installButton{315, 11, setupButtonSprite, 1, 0, 0};
// Shares the install hotspot 11 but is drawn 90 lower at depth 51; agreementButton uses the same
// spot with its own frames.
constexpr Button lowerInstallButton{405, 11, setupButtonSprite, 1, 90, 51};
constexpr Button agreementButton{405, 13, setupButtonSprite, 3, 90, 51};
constexpr Button quitButton{360, 15, setupButtonSprite, 5, 0, 0};
constexpr Button runButton{270, 21, setupRunSprite, 1, 0, 0};
constexpr Button uninstallButton{315, 23, setupRunSprite, 3, 0, 51};
constexpr Button lowerUninstallButton{405, 23, setupRunSprite, 3, 90, 51};

struct LevelRow {
    const char* name;
    const char* size;
};
// The sizes here are display text only; the sizes compared with free space come from
// installLevelSizes.
constexpr LevelRow levelRows[installLevelCount] = {
    {"1. Minimal", " 60Mb (sprites+sfx)"},
    {"2. Medium", " 70Mb (Minimal+backgrounds)"},
    {"3. Large", "150Mb (Medium+music)"},
    {"4. Complete", "150Mb (same as 3.)"},
};

void PlayOnce(ResourceNumber sound) {
    PlaySoundEffect(sound, 0, 0, 0, 0);
}

void Text(int32_t x, int32_t y, const char* text, const uint16_t* colours,
          int32_t depth = panelDepth) {
    AddText(depth, x, y, text, textFont, colours);
}

// Draws the button in its hovered or normal frame and claims its hotspot; true on a click.
bool RunButton(const Button& b) {
    // The hit box is x 555-639 and 30 rows down from top, so quitButton's top of 360 covers y
    // 360-389. A click counts only while hovered.
    const bool hovered =
        cursorX >= 555 && cursorX < 640 && cursorY >= b.top && cursorY < b.top + 30;
    if (hovered) cursorHotspot = b.hotspot;
    AddSprite(b.depth, b.sprite, hovered ? b.hoveredFrame : b.hoveredFrame + 1, 0, b.drawY);
    return hovered && leftClick;
}

bool BlinkDue() {
    // Due at most once per blinkStep. The next time is counted from the current clock, so a late
    // frame shifts the rhythm rather than catching up. Page 1's hint and page 2's cursor share
    // setupBlinkTime.
    if (GameTimeDiff(gameClock, setupBlinkTime) <= 0) return false;
    setupBlinkTime = GameTimeAdd(gameClock, blinkStep);
    return true;
}

void TextPanel(const uint16_t* colours, const char* text) {
    AddSprite(0, setupPanelSprite, 1, 0, 0);
    // The returned line is stored back, so the next frame and the arrows start from it.
    setupPanelLine =
        DrawTextPanel(panelDepth, 20, 290, 485, 460, 30, textFont, colours, setupPanelLine, text);
}

// The arrows of zones 1 (up) and 2 (down): a click steps the panel by a line, a held button
// repeats after 0.2 s every 0.1 s. Page 1's down arrow blinks until it is clicked.
void ScrollArrows(bool clickSound, bool blinkingHint) {
    const bool onUp = cursorHotspot == 1, onDown = cursorHotspot == 2;
    AddSprite(210, setupButtonSprite, onUp ? 7 : 8, 0, 0);
    const bool lit = onDown || (blinkingHint && scrollHintState == 1);
    AddSprite(210, setupButtonSprite, lit ? 9 : 10, 0, 0);
    if (!onUp && !onDown) return;
    const int32_t step = onUp ? -1 : 1;
    // After the 0.2 s hold, buttonDownTime is set 0.1 s in the past. The next difference then
    // starts at repeatStep and passes holdDelay again after 0x3333 - 0x199A, about 0.1 s. Held
    // repeats play no sound.
    if (leftButtonHeld && GameTimeDiff(gameClock, buttonDownTime) > holdDelay) {
        setupPanelLine += step;
        buttonDownTime = GameTimeAdd(gameClock, -repeatStep);
    } else if (leftClick) {
        setupPanelLine += step;
        if (clickSound) PlayOnce(setupScrollSound);
        if (blinkingHint && onDown) scrollHintState = 2;
    }
}

// The four levels at y 160-239 (pages 2 and 11): a click chooses one and is used up.
void LevelList(bool installedPage) {
    for (int32_t k = 0; k < installLevelCount; k++) {
        // Row k sits at y 160 + 20k; row 3, for example, is at 220.
        const int32_t y = 160 + 20 * k;
        const bool hovered = cursorX >= 275 && cursorX < 400 && cursorY >= y && cursorY < y + 20;
        if (hovered) {
            cursorHotspot = 60 + k;
            if (leftClick) {
                // The click is cleared so that later checks in this frame do not act on it.
                leftClick = 0;
                installType = k;
                // For example, a level 20480 KB larger than the installed one gives neededKB
                // 20480, shown as adds 20Mb.
                if (installedPage) neededKB = installLevelSizes[k] - installedLevelKB;
            }
        }
        const uint16_t* colours = greyBlueText;
        if (installedPage && k == installedLevel) colours = greenText;
        if (k == installType) colours = whiteText;
        if (hovered) colours = yellowText;
        Text(k == 0 ? 278 : 275, y, levelRows[k].name, colours);
        Text(360, y, levelRows[k].size, colours);
    }
}

// Page 2's drive buttons: every drive with a free size, four to a column.
void DriveButtons() {
    int32_t k = 0;
    for (int32_t i = 0; i < 26; i++) {
        const int32_t freeKB = driveFreeKB[i];
        if (freeKB < 0) continue;
        std::snprintf(driveLabels[i], driveLabelSize, "%c: ", 'A' + i);
        AppendSizeText(freeKB, driveLabels[i], driveLabelSize);
        // k counts only the drives shown, four to a column: the fifth shown drive (k 4) sits at x
        // 105, y 385.
        const int32_t x = 15 + 90 * (k / 4), y = 385 + 20 * (k % 4);
        const bool hovered = cursorX >= x && cursorX < x + 75 && cursorY >= y && cursorY < y + 15;
        AddFilledRect(21, x, y, 75, 15, 1);
        Text(x + 2, y + 2, driveLabels[i],
             hovered             ? yellowText
             : freeKB < neededKB ? orangeText
                                 : cyanText);
        if (hovered) {
            cursorHotspot = 20 + k;
            if (leftClick) {
                // A too-small drive is still chosen, with the refuse sound; ChoicePage then hides
                // the install button.
                setupError = 0;
                targetDriveFreeKB = freeKB;
                PlayOnce(freeKB < neededKB ? setupRefuseSound : setupConfirmSound);
                installDrive = i;
                char root[4] = {static_cast<char>('A' + i), ':', '\\', 0};
                char label[maxFolderTextLength + 1];
                GetVolumeLabel(root, label, sizeof label);
                std::snprintf(targetDriveText, sizeof targetDriveText, "%s [%s]", root,
                              label[0] ? label : "unlabeled");
            }
        }
        k++;
    }
}

// Page 2's folder: Backspace, Delete and typed characters; the cursor is drawn after the text,
// never stored in it.
void FolderEditing() {
    size_t length = std::strlen(setupPathText);
    // Backspace (8) drops one character; Delete (0x2E) clears the text.
    if (lastKey == 8 && length > 0) setupPathText[--length] = 0;
    if (lastKey == 0x2E) setupPathText[length = 0] = 0;
    // A character is taken only while the text is shorter than maxFolderTextLength, so
    // setupPathText needs one byte more for the terminator. Characters such as : can be typed but
    // are refused later by SetupFolderTextUsable.
    if (typedChar >= 0x20 && typedChar < 0x100 && typedChar != '|' &&
        length < static_cast<size_t>(maxFolderTextLength)) {
        setupPathText[length] = static_cast<char>(typedChar);
        setupPathText[length + 1] = 0;
    }
    if (BlinkDue()) setupCursorOn = setupCursorOn ? 0 : 1;
    const std::string shown = std::string(setupPathText) + (setupCursorOn == 1 ? "_" : "");
    Text(275, 132, "path:", cyanText);
    Text(320, 132, shown.c_str(), yellowText);
    // Drawn only while the cursor is on, so the error blinks with it.
    if (setupCursorOn == 1 && setupError) Text(320, 146, "(create folder error)", orangeText);
}

void InstalledPathLines() {
    Text(275, 105, "Already installed to:", cyanText);
    Text(275, 120, setupPathText, yellowText);
}

void ReinstalledPage() {
    Text(144, 380, "Reinstall Done.", yellowText, statusDepth);
}

void UninstalledPage() {
    // filesRemainedMark from Uninstall swaps the done line for the folder and the remaining-files
    // panel.
    if (setupError != filesRemainedMark) {
        Text(144, 380, "Uninstall Done.", yellowText, statusDepth);
        return;
    }
    Text(275, 106, "Some files remained in folder:", cyanText);
    Text(275, 126, setupPathText, yellowText);
    TextPanel(yellowText, setupFilesRemainedText);
}

void StartInstalledGame() {
    quitRequest = 1;
    setupMode = runGameAtExit;
}

void UninstallWarningPage() {
    if (RunButton(runButton)) StartInstalledGame();
    if (RunButton(lowerUninstallButton)) {
        setupState = 13;
        PlayOnce(setupConfirmSound);
    }
    InstalledPathLines();
    TextPanel(orangeText, setupUninstallWarningText);
}

void InstalledPage() {
    AddSprite(0, setupPanelSprite, 2, 0, 0);
    // More than the drive's free space shows the requirement and hides the reinstall button. A
    // negative value is negated after the division, so -81920 gives frees 80Mb; 0 shows nothing.
    if (neededKB > targetDriveFreeKB) {
        std::snprintf(neededText, sizeof neededText, "(%dMb required)", neededKB / 1024);
        Text(275, 135, neededText, orangeText);
    } else if (neededKB > 0) {
        std::snprintf(neededText, sizeof neededText, "(adds %dMb)", neededKB / 1024);
        Text(275, 135, neededText, whiteText);
    } else if (neededKB < 0) {
        std::snprintf(neededText, sizeof neededText, "(frees %dMb)", -(neededKB / 1024));
        Text(275, 135, neededText, greenText);
    }
    if (RunButton(uninstallButton)) {
        setupState = 12;
        setupPanelLine = 0;
        PlayOnce(setupPageSound);
    }
    if (RunButton(runButton)) StartInstalledGame();
    if (neededKB <= targetDriveFreeKB && RunButton(lowerInstallButton)) StartReinstall();
    ScrollArrows(true, false);
    InstalledPathLines();
    LevelList(true);
    TextPanel(cyanText, setupAlreadyInstalledText);
}

void ProgramGroupPage() {
    Text(144, 380, "Creating program group ...", cyanText, statusDepth);
    Text(144, 400, setupErrorText, orangeText, statusDepth);
    ProgramGroupStep();
}

void CopyingPage() {
    AddSprite(0, setupProgressSprite, 1, 0, 0);
    int64_t width = 0, percent = 0;
    // The 64-bit products keep copiedKB * 358 from overflowing; copiedKB 35840 of neededKB 71680,
    // for example, gives width 179 and 50%. A neededKB of 0 or less, as on some reinstalls, leaves
    // the bar empty.
    if (neededKB > 0) {
        width = std::min<int64_t>(int64_t{copiedKB} * barWidth / neededKB, barWidth);
        percent = std::min<int64_t>(int64_t{copiedKB} * 100 / neededKB, 100);
    }
    AddScaledSprite(10, setupProgressSprite, 2, 0, 0, static_cast<int32_t>(width), 4999);
    std::snprintf(copyPercentText, sizeof copyPercentText, "%d%%", static_cast<int>(percent));
    Text(310, 348, copyPercentText, yellowText, statusDepth);
    // The bar and percentage use the total from before this frame's chunk.
    CopyStep();
    Text(144, 380, setupStatusText, cyanText, statusDepth);
    Text(144, 400, setupErrorText, orangeText, statusDepth);
}

void ChoicePage() {
    AddSprite(0, setupPanelSprite, 2, 0, 0);
    AddSprite(0, setupPanelSprite, 3, 0, 0);
    // Recomputed every frame from the chosen level, with an out-of-range installType read as level
    // 0.
    neededKB =
        installLevelSizes[installType >= 0 && installType < installLevelCount ? installType : 0];
    // With a drive too small, the prompt shows only while the folder cursor is on, so it blinks.
    if (setupCursorOn == 1 || neededKB <= targetDriveFreeKB)
        Text(15, 360, "Choose a drive:", cyanText);
    if (neededKB > targetDriveFreeKB) {
        std::snprintf(neededText, sizeof neededText, "(%dMb required)", neededKB / 1024);
        Text(150, 360, neededText, orangeText);
    }
    DriveButtons();
    Text(275, 102, "from:", cyanText);
    Text(320, 102, aviPath, yellowText);
    Text(275, 117, "  to:", cyanText);
    Text(320, 117, targetDriveText, yellowText);
    FolderEditing();
    LevelList(false);
    if (targetDriveFreeKB >= neededKB && RunButton(installButton)) {
        PlayOnce(setupConfirmSound);
        StartFreshInstall();
    }
}

void AgreementPage() {
    if (RunButton(agreementButton)) {
        setupState = 2;
        // Entering page 2 sets the default folder, leaves no installed level to highlight, and
        // chooses level 0.
        std::snprintf(setupPathText, sizeof setupPathText, "TV-QUIL");
        installedLevel = -1;
        installType = 0;
        PlayOnce(setupPageSound);
    }
    // The hint toggles between 0 and 1 each blink until a click on the down arrow sets it to 2.
    if (scrollHintState < 2 && BlinkDue()) scrollHintState = scrollHintState == 1 ? 0 : 1;
    ScrollArrows(true, true);
    TextPanel(cyanText, setupAgreementText);
}

}  // namespace

void EnterSetupScreen(int32_t) {
    // Back from the insert-disc screen: every page word stays and the copy goes on.
    if (currentScene == insertDiscScene) return;
    // The level held on entry becomes the installed level; for a fresh set-up, AgreementPage later
    // sets it to -1.
    installedLevel = installType;
    installDrive = -1;
    // At most 128 characters are read. A path that fails InstallPathUsable is cleared, and the
    // page state is left unchanged.
    if (ReadRegistryString(setupRegistryKey, setupPathText, 128) &&
        InstallPathUsable(setupPathText)) {
        // The drive comes from the path's letter in either case; d:\TV-QUIL, for example, gives 3.
        installDrive = std::toupper(static_cast<unsigned char>(setupPathText[0])) - 'A';
        AllowChangesIn(setupPathText);
    } else {
        setupPathText[0] = 0;
    }
    if (installDrive < 0) return;
    if (installType < 0 || installType >= installLevelCount) RepairInstallLevel();
    targetDriveFreeKB = driveFreeKB[installDrive];
    // neededKB 0 means the installed level counts as chosen again until LevelList changes it.
    neededKB = 0;
    installedLevelKB = installLevelSizes[installType];
    setupState = 11;
}

int32_t SetupScreen() {
    // Hotspots above 2 are dropped each frame, so only what is hovered now claims one; 1 and 2 are
    // left for the arrows.
    if (cursorHotspot > 2) cursorHotspot = 0;
    if (RunButton(quitButton)) quitRequest = 1;
    // A change to a lower page shows in the same frame, to a higher one from the next.
    if (setupState == 24) ReinstalledPage();
    if (setupState == 14) UninstalledPage();
    if (setupState == 13) Uninstall();
    if (setupState == 12) UninstallWarningPage();
    if (setupState == 11) InstalledPage();
    if (setupState == 5) {
        ScrollArrows(false, false);
        TextPanel(cyanText, setupInstalledText);
    }
    if (setupState == 4) ProgramGroupPage();
    if (setupState == 3) CopyingPage();
    if (setupState == 2) ChoicePage();
    if (setupState == 1) AgreementPage();
    if (setupState == 0 && RunButton(installButton)) {
        setupState = 1;
        PlayOnce(setupConfirmSound);
    }
    return 0;
}

void SetupChapterTick() {}

void ResetSetupScreen() {
    CloseCopyFiles();
    installDrive = -1;
    neededKB = setupRow = 0;
    copySource = copyTarget = -2;
    neededText[0] = targetDriveText[0] = setupStatusText[0] = 0;
    setupErrorText[0] = copyPercentText[0] = 0;
    for (char* label : driveLabels) label[0] = 0;
}
