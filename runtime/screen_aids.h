// The game tick's own aids on screen, as steps of the tick: the demo-recording
// notice, the statistics line (F9), the choice panel some scripts slide in, the
// draggable status line, the animated arrow cursors, the countdown, the pulsing
// marker at the mouse pointer, the texts of the system lines, the drag help and
// the help boxes of F1.
#pragma once
#include <array>
#include <cstdint>

#include "runtime/screen_aids_words.h"

// Colours of the pointer marker by step (1-8; entry 0 is drawn only for step 0):
// a grey pulse, and a yellow one over a hotspot. 5-6-5, converted on a 5-5-5
// display once RegisterScreenAidColours has registered them.
constexpr int32_t pointerMarkerSteps = 9;
extern uint16_t pointerMarkerColours[pointerMarkerSteps];
extern uint16_t hotspotMarkerColours[pointerMarkerSteps];
// The choice panel's colours above scene 300 (a sprite's replacement table, which
// the renderer converts on a 5-5-5 display).
constexpr int32_t choicePanelColourCount = 256;
extern std::array<uint16_t, choicePanelColourCount> choicePanelColonyColours;

// The text the tick draws for a system line (group 0), or null: the default
// replies, the inventory remarks, the save, load and demo messages (the corners'
// prompts from their buffers) and a few remarks other parts say.
const char* SystemLineText(int32_t key);
// The text of a help page (1-3, 91), or null.
const char* HelpPageText(int32_t page);

// Step 22: the demo-recording notice, the statistics line and the choice panel.
void DrawDemoNotice();
void StepStatisticsLine();
void StepChoicePanel();
// Step 31: a drag on the status line moves it; statusLineY stays in 0 .. 455.
void StepStatusLine();
// Step 32: the animated cursor, the countdown and the pointer marker.
void DrawAnimatedCursor();
void StepCountdown();
void StepPointerMarker();
// Step 35: the text box of a current system line.
void DrawSystemLineText();
// Step 36: the help shown once a drag has run for a second.
void ShowDragHelp();
// Step 39: the help box. True while help was shown: the tick ends here.
bool RunHelpBoxes();

// The tick sound once, at full volume and centre pan (Tab's sound).
void PlayTickSound();

// Registers the marker colours for the 5-5-5 conversion.
void RegisterScreenAidColours();
// The colour tables as stored (tests).
void ResetScreenAidColours();
