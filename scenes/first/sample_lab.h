// The sample laboratory's parts that the dark laboratory (107) shares, and the touch
// screen's choices (tests read them).
#pragma once
#include <cstdint>

#include "engine/font_text.h"
#include "scenes/first/chapter.h"

constexpr int32_t analyzerBase = 50;     // the analyzer's hotspots 50 + zone
constexpr int32_t touchScreenBase = 70;  // the touch screen's, at the same corner

// The laboratory's walk area (105-107) in its light: 0 bright, 1 dark (106), 2 dim (107).
void SetLabWalkArea(int32_t light);
// The foreground, the two machines and the pulsating matter (105-107).
void DrawLabForeground();
void StepLabMachines();
void StepMatter(bool shortCatchUp);
// The analyzer's close-up: its words, picture and zones (107 draws its own picture).
extern const CloseUpWindow analyzerWindow;
// The pedestal's arrival action 0x114 (105 and 107).
void PedestalAction();

// What 105 and 107 share of their rooms: the screens, consoles, apparatus, pedestal,
// microscope and lights, with the lines that differ (the display not understood, the
// screen switched off) and the consoles' sound.
struct LabLines {
    int32_t display, screenOff;
    bool consoleSound;
};
// The arrival actions of those hotspots (and 2, the way to 108).
void LabArrivalAction(const LabLines& lines);
// Those hotspots under the cursor; the doors (8, 18) are the scene's.
void LabHotspot(const LabLines& lines);
// A card swiped at a door (gesture 3 facing `facing`): at the turning point the reader and
// the door sound and the door's step := 1; once the gesture has ended, the next action and
// the facing to turn to.
void SwipeCardAtDoor(int32_t facing, int32_t& doorStep, int32_t nextAction, int32_t nextFacing);

// What the touch screen shows: a message 1-5, or a result picture 21-25 (105.7.n) with the
// sample its caption names.
struct TouchScreenView {
    int32_t message, picture, sample;
};
TouchScreenView TouchScreenShows();
// The analyzer's TOUCH SCREEN button and the BIOMATTER mode button's scan.
void OpenTouchScreen();
void StartBiomatterScan();
