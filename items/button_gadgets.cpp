// The holomask control, the pager and the psi-comm: close-ups with a few buttons.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/closeup_frame.h"
#include "items/gadget_closeups.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/actors_words.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/late/astrodrome_words.h"

namespace {

// Turns a story word into the resource number that AddSprite takes.
constexpr ResourceNumber Res(int32_t word) {
    return static_cast<ResourceNumber>(word);
}

// Every close-up here runs only while its item is held and no conversation is active.
bool Held(int32_t item) {
    return heldItem == item && conversation == 0;
}

// Adds one frame of a close-up sprite to the display list at the given depth and position.
void Light(int32_t depth, int32_t sprite, int32_t frame, int32_t x, int32_t y) {
    AddSprite(depth, Res(sprite), frame, x, y);
}

// Holomask control.
constexpr CloseUpFrame holomaskFrame{
    &holomaskX, &holomaskY, 272, 55,  holomaskButtons,    "DRAG HOLOMASK CONTROL",
    8,          360,        8,   420, Res(holomaskZones), hoverBoxAsZone,
    true};
// The highest mask the arrows can select. Only masks 0 and 1 can be worn.
constexpr int32_t lastMask = 3;
// LCD frame = holomaskSelected + 5 and worn lamp = holomaskWorn + 9. For example, selected 2 and
// worn 1 draw frames 7 and 10.
constexpr int32_t lcdFrames = 5, wornFrames = 9;
constexpr int32_t firstLateScene = 401;
constexpr int32_t notYetLine = 92;
constexpr int32_t morphFacing = 9;

// Starts the morph to the selected mask when it differs from the one worn. It sets the morph range
// and sprite, turns the player to facing 9 and puts the control back.
void ApplyMask() {
    if (playerBusy != 0) return;  // the click waits
    leftClick = 0;
    if (holomaskWorn == holomaskSelected) return;
    if (currentScene > firstLateScene && greyImplanted == 0) {
        SayLine(notYetLine);
        return;
    }
    if (holomaskSelected == 0) {
        // Mask 0 morphs from frame -1 up to 38, and mask 1 from 39 down to 0.
        morphFrame = -1;
        morphEnd = 38;
    } else if (holomaskSelected == 1) {
        morphFrame = 39;
        morphEnd = 0;
    } else {
        return;  // masks 2 and 3 cannot be worn
    }
    morphSprite = holomaskSprite;
    morphTarget = holomaskSelected;
    morphTime = 0;
    TurnPlayerTo(morphFacing);
    ReturnHeldItem();
}

// Pager.
constexpr CloseUpFrame pagerFrame{&pagerX,         &pagerY,    199, 88, pagerButtons,
                                  "DRAG PAGER",    8,          432, 8,  384,
                                  Res(pagerZones), hoverZones, true};
// The blink interval in game-clock units.
constexpr int32_t blinkStep = 0x8000;
// The lamp is lit while the count is odd, so counting 8 down to 0 lights it at 7, 5, 3 and 1: four
// flashes.
constexpr int32_t pagedBlinks = 8;
constexpr int32_t trapLine = 0x100504;
constexpr int32_t freezerChamber = 353;

// The call sound plays on every press. The trap starts only when marshallHunt is 0 and
// marshallScene is set: MARSHALL is sent to scene 353 and the lamp blinks.
void PageMarshall() {
    PlayGadgetSound(pagerCallSound);
    if (marshallHunt != 0 || marshallScene == 0) return;
    SayLineId(trapLine);
    marshallHunt = 1;
    marshallState = 1;
    marshallNextMoveTime = 2;
    marshallDestination = freezerChamber;
    pagerBlinks = pagedBlinks;
}

// Psi-comm.
constexpr CloseUpFrame psiCommFrame_{&psiCommX,         &psiCommY,  120, 120, psiCommButtons,
                                     "DRAG PSI-COMM",   8,          512, 8,   352,
                                     Res(psiCommZones), hoverZones, true};
constexpr int32_t psiCommTextDepth = 0x2780;
// RunTimedSteps advances the display by displayStep, and displayCatchUp is passed as its limit for
// catching up.
constexpr int32_t displayStep = 0x1111;
constexpr int32_t displayCatchUp = 0x8888;
constexpr int32_t lastDisplayFrame = 5;
constexpr int32_t notNowLine = 0x100219;
constexpr int32_t textFont = 209;

}  // namespace

// Draws the body, the LCD and the worn lamp. Then it handles zones 1 (apply), 2 and 3 (arrows), 4
// (put back) and 5 (LCD label).
void RunHolomaskCloseUp() {
    if (!Held(itemHolomaskControl)) return;
    RunCloseUpFrame(holomaskFrame);
    const int32_t x = holomaskX, y = holomaskY;
    Light(closeUpDepth, holomaskCloseUp, 0, x, y);
    Light(closeUpLightDepth, holomaskCloseUp, holomaskSelected + lcdFrames, x, y);
    Light(closeUpLightDepth, holomaskCloseUp, holomaskWorn + wornFrames, x, y);
    const int32_t zone = CloseUpButton(holomaskButtons, 5);
    switch (zone) {
        case 1:
            if (leftButtonHeld) Light(closeUpLightDepth, holomaskCloseUp, 4, x, y);
            if (leftClick) ApplyMask();
            break;
        case 2:
        case 3:
            if (leftButtonHeld) Light(closeUpLightDepth, holomaskCloseUp, zone, x, y);
            if (leftClick) {
                // The arrows keep the selection within 0 to 3.
                if (zone == 2 && holomaskSelected > 0) holomaskSelected--;
                if (zone == 3 && holomaskSelected < lastMask) holomaskSelected++;
                leftClick = 0;
            }
            break;
        case 4:
            Light(closeUpLightDepth, holomaskCloseUp, 1, x, y);
            if (leftClick) {
                ReturnHeldItem();
                leftClick = 0;
            }
            break;
        case 5:
            UpdateSentenceLine("LCD", whiteTextRamp, sentenceUse);
            leftClick = 0;
            break;
    }
}

void RunPagerCloseUp() {
    if (!Held(itemPager)) return;
    RunCloseUpFrame(pagerFrame);
    const int32_t x = pagerX, y = pagerY;
    Light(closeUpDepth, pagerCloseUp, 0, x, y);
    const int32_t zone = CloseUpButton(pagerButtons, 6);
    // Zones 1, 2 and 3 light frames 3, 4 and 2 while the button is held. Index 0 is unused.
    constexpr int32_t lights[] = {0, 3, 4, 2};
    if (zone >= 1 && zone <= 3) {
        UpdateSentenceLine("BUTTON", whiteTextRamp, sentenceUse);
        if (leftButtonHeld) Light(closeUpLightDepth, pagerCloseUp, lights[zone], x, y);
    } else if (zone == 4) {
        UpdateSentenceLine("EXIT", whiteTextRamp, sentenceUse);
    } else if (zone == 6) {
        // Zone 6 clears cursorHotspot for the frame.
        cursorHotspot = -1;
    }
    if (leftClick && zone != 0) {
        leftClick = 0;
        if (zone == 1) PlayGadgetSound(pagerButtonSound);
        if (zone == 2) {
            // Button 2 clears the blink count, which stops the lamp at once.
            pagerBlinks = 0;
            PlayGadgetSound(pagerButtonSound);
        }
        if (zone == 3) PageMarshall();
        if (zone == 4) ReturnHeldItem();
    }
    // Takes one from the count every blinkStep while blinks remain.
    if (pagerBlinks != 0 && TimeHasPassed(pagerBlinkTime)) {
        pagerBlinkTime = GameTimeAdd(gameClock, blinkStep);
        pagerBlinks--;
    }
    if (pagerBlinks % 2 != 0) Light(closeUpLightDepth, pagerCloseUp, 1, x, y);
}

// Draws the psi-comm with its name and the display cycling through frames 1 to 5. Zones 1 to 3
// light up, zone 2 plays a refusal line and zone 6 puts the item back.
void RunPsiCommCloseUp() {
    if (!Held(itemPsiComm)) return;
    RunCloseUpFrame(psiCommFrame_);
    const int32_t x = psiCommX, y = psiCommY;
    Light(closeUpDepth, psiCommCloseUp, 0, x, y);
    AddText(psiCommTextDepth, x + 58, y + 40, "Gowddeln", textFont, yellowTextRamp);
    RunTimedSteps(psiCommFrameTime, displayStep, displayCatchUp, [] {
        // Wraps 6 back to 1 and resets any value below 1. For example, 0 becomes 1 and 5 goes on
        // to 1.
        if (++psiCommFrame > lastDisplayFrame || psiCommFrame < 1) psiCommFrame = 1;
        return true;
    });
    Light(closeUpLightDepth, psiCommCloseUp, psiCommFrame, x, y);
    const int32_t zone = CloseUpButton(psiCommButtons, 6);
    // Held and hovered frames for zones 1 to 3. Index 0 is unused.
    constexpr int32_t heldLights[] = {0, 9, 11, 10}, hoverLights[] = {0, 6, 8, 7};
    if (zone >= 1 && zone <= 3)
        Light(psiCommTextDepth, psiCommCloseUp,
              leftButtonHeld ? heldLights[zone] : hoverLights[zone], x, y);
    if (zone == 5) cursorHotspot = -1;
    if (leftClick && zone != 0) {
        leftClick = 0;
        if (zone == 2) SayLineId(notNowLine);
        if (zone == 6) ReturnHeldItem();
    }
}
