// Scene 515: the ship computer's screen. The ship's map in three level pages; reached from the
// vitrifax room, the DNA-scan report with its alert lamp and the computer's requests with their
// accept and deny buttons.
#include "scenes/late/ship_consoles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/window_proc.h"
#include "engine/zone_map.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cryo_booth_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_computer_words.h"
#include "scenes/late/ship_elevator_words.h"

#include "items/bloom_conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Every sprite of this screen comes from scene 515's group 7, and its two sounds from group 8.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(515, 7, n);
}
constexpr ResourceNumber mapSprite = Sprite(1);
constexpr ResourceNumber reportSprite = Sprite(2);
constexpr ResourceNumber lampSprite = Sprite(3);
constexpr ResourceNumber messageSprite = Sprite(4);
constexpr ResourceNumber tabSound = MakeResourceNumber(515, 8, 1);
constexpr ResourceNumber blipSound = MakeResourceNumber(515, 8, 2);

// RunExit leads back to one of these rooms. Only a screen entered from vitrifaxRoom shows the
// report, the lamp and the request panel.
constexpr int32_t cargoBay = 502, vitrifaxRoom = 511;
constexpr int32_t textBoxShade = 1;  // the engine's half brightness

// Entry 22 carries the same number that RunReport hands to SayLine.
constexpr OwnLine screenLines[] = {
    {22, "No."},
};

// ---- The report.

constexpr const char* reportText =
    "Emergency event: DNA-Scan pattern matching The Quil. Idle proccess ZETA-147 awaken with "
    "maximum priority  level. Security lock engaged.";

// The test is inclusive on all four edges: with the report's box (298, 398, 628, 468), a cursor at
// exactly (628, 468) still counts.
bool CursorIn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return cursorX >= left && cursorX <= right && cursorY >= top && cursorY <= bottom;
}

// Consumes the click, so only the first handler in a frame that asks for it sees it. The report
// and request buttons run before the tabs and the exit, so they win a shared click.
bool Clicked() {
    if (leftClick == 0) return false;
    leftClick = 0;
    return true;
}

// Hotspot 21 lasts only while no map page is shown, because RunMapPage runs later in the frame and
// overwrites cursorHotspot.
void RunReport() {
    AddFilledRect(20, 298, 398, 330, 71, textBoxShade);
    AddSprite(21, reportSprite, 0, 298, 398);
    DrawTextPanel(22, 305, 401, 623, 467, 0, 208, redTextRamp, 0, reportText);
    if (CursorIn(298, 398, 628, 468)) {
        cursorHotspot = 21;
        cursorShape = 0;
    }
    if (!CursorIn(462, 442, 623, 464)) return;
    cursorHotspot = 22;
    cursorShape = 0;
    AddSprite(22, reportSprite, 1, 298, 398);
    if (!Clicked()) return;
    if (shipPhase > 6)
        dnaAlertOn = 0;
    else
        SayLine(22);
}

// The lamp is drawn from its state before this frame's toggle. Each toggle sets the next one a
// second later, so the lamp stays lit or dark for about a second at a time.
void RunAlertLamp() {
    if (dnaAlertLampOn != 0) AddSprite(99, lampSprite, 1, 0, 0);
    if (GameTimeDiff(gameClock, dnaAlertLampTime) <= 0) return;
    dnaAlertLampTime = GameTimeAdd(gameClock, oneSecond);
    dnaAlertLampOn = dnaAlertLampOn == 0 ? 1 : 0;
}

// ---- The computer's requests.

constexpr int32_t elevatorAsked = 0x65;
constexpr int32_t switchAsked = 0x65;
// These are line numbers handed to DieLater by the accept handlers; crewFindsTheHeroes is the
// shipTransition that AcceptHibernation sets.
constexpr int32_t earlyAwakeningLine = 0x100134;
constexpr int32_t unaskedCallLine = 0x100135;
constexpr int32_t crewFindsTheHeroes = 0x6e;

// Seconds from now to a saved time; a damaged save's extreme time stays far away or long past.
int32_t SecondsTo(int32_t time) {
    // The subtraction is done in 64 bits so the difference is exact before the clamp. A saved time
    // of INT32_MIN with gameSeconds at 100 gives -2147483748, which clamps to INT32_MIN.
    const int64_t left = int64_t{time} - gameSeconds;
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

// The request's text (empty for a code of no request); times as h:mm:ss of the seconds left,
// none below 0.
struct MessageText {
    char text[160] = "";
};
// Codes 0x101..0x103 show the same text as 1..3, and only their handlers in answers differ. Codes
// 5 and 6 format a countdown, and unknown codes give an empty text.
MessageText TextOf(int32_t code) {
    MessageText m;
    const char* fixed = "";
    switch (code) {
        case 1:
        case 0x101:
            fixed = "Elevator requested from level C";
            break;
        case 2:
        case 0x102:
            fixed = "Elevator requested from level D";
            break;
        case 3:
        case 0x103:
            fixed = "Elevator requested from level E";
            break;
        case 4:
            fixed = "Early awakening requested for all hibernated crewmembers";
            break;
        case 7:
            fixed = "Request for hibernation of crewmember at pod 9 has arrived";
            break;
        case 5:
        case 6: {
            // A time already past shows as 0:00:00. For r = 3725 the text ends in 1:02:05, since
            // 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5.
            const int32_t r =
                std::max(SecondsTo(code == 5 ? gravShutdownDeadline : plannedShutdownTime), 0);
            std::snprintf(m.text, sizeof m.text, "%s %d:%02d:%02d",
                          code == 5 ? "Authorisation requested to abort shutdown of grav.gen. in"
                                    : "Authorisation requested for shutdown of grav.gen. in",
                          r / 3600, r / 60 % 60, r % 60);
            return m;
        }
        default:
            break;
    }
    std::snprintf(m.text, sizeof m.text, "%s", fixed);
    return m;
}

bool GameOverPending() {
    return pendingGameOverLine != 0 || gameOverLine != 0;
}

// Setting switchStep lets Scene515 hand back the inventory saved on entry from the next frame.
void AcceptElevator() {
    switchStep = switchAsked;
    elevatorState = elevatorAsked;
}
void DenyElevator() {
    elevatorState = 0;
}
void AcceptAwakening() {
    if (!GameOverPending()) DieLater(earlyAwakeningLine, 60 * oneSecond);
}
void Nothing() {}
// Accepting the abort and denying the shutdown both set 30, the same value that an expired
// shutdown request sets.
void AcceptAbort() {
    lifeSupportConsoleState = 30;
}
void DenyAbort() {
    lifeSupportConsoleState = 10;
}
void AcceptShutdown() {
    if (lifeSupportConsoleState < INT32_MAX) lifeSupportConsoleState++;
}
void DenyShutdown() {
    lifeSupportConsoleState = 30;
}
// Phase 6 alone doesn't let the report's button clear the alert. The transition is set when no
// gravity deadline exists, or when it lies past shipDeathDeadline: with a death deadline of 400, a
// deadline of 500 sets it but 300 doesn't.
void AcceptHibernation() {
    cryoSequence = 0;
    shipPhase = 6;
    if (gravShutdownDeadline == 0 || gravShutdownDeadline > shipDeathDeadline)
        shipTransition = crewFindsTheHeroes;
}
void DenyHibernation() {
    cryoSequence = 0;
}
// A call nobody made: the cabin comes, and with it the crew.
void AcceptUnasked() {
    elevatorState = elevatorAsked;
    DieLater(unaskedCallLine, 5 * oneSecond);
}
void DenyUnasked() {
    elevatorState = 0;
    // Keeps the next phantom call at least five seconds away without pulling a later one earlier.
    // At gameSeconds 100, a time of 90 becomes 105, while a time of 200 stays.
    phantomCallTime = std::max(phantomCallTime, gameSeconds + 5);
}

struct Answer {
    int32_t code;
    void (*accept)();
    void (*deny)();
};
// Codes are unique, so AnswerRequest runs at most one handler; an unlisted code runs none.
constexpr Answer answers[] = {
    {1, AcceptElevator, DenyElevator},
    {2, AcceptElevator, DenyElevator},
    {3, AcceptElevator, DenyElevator},
    {4, AcceptAwakening, Nothing},
    {5, AcceptAbort, DenyAbort},
    {6, AcceptShutdown, DenyShutdown},
    {7, AcceptHibernation, DenyHibernation},
    {0x101, AcceptUnasked, DenyUnasked},
    {0x102, AcceptUnasked, DenyUnasked},
    {0x103, AcceptUnasked, DenyUnasked},
};

// The next request moves up.
void MoveQueueUp() {
    // There is only one queued slot. When it holds 0, no request remains and Scene515 stops
    // running the panel.
    computerMessage = computerMessageQueued;
    computerMessageQueued = 0;
}

void AnswerRequest(bool accept) {
    for (const Answer& a : answers)
        if (a.code == computerMessage) (accept ? a.accept : a.deny)();
    MoveQueueUp();
}

void RunMessagePanel() {
    AddFilledRect(20, 88, 201, 464, 77, textBoxShade);
    AddSprite(21, messageSprite, 0, 88, 201);
    const MessageText text = TextOf(computerMessage);
    // A shutdown less than a minute away can no longer be authorised: the request expires,
    // still shown this frame, and the one behind it moves up.
    bool expired = false;
    // With plannedShutdownTime 59 seconds away, the request expires here.
    if (computerMessage == 6 && SecondsTo(plannedShutdownTime) < 60) {
        lifeSupportConsoleState = 30;
        MoveQueueUp();
        expired = true;
    }
    DrawTextPanel(22, 95, 205, 545, 275, 0, 200, orangeTextRamp, 0, text.text);
    if (!CursorIn(88, 201, 551, 277)) return;
    cursorHotspot = -1;
    int32_t button = 0;
    // 41 accepts and 42 denies, and button - 40 picks sprite frame 1 or 2. RunMapPage overwrites
    // this hotspot later whenever a map page is shown.
    if (CursorIn(393, 248, 476, 272)) button = 41;
    if (CursorIn(489, 248, 546, 272)) button = 42;
    if (button == 0) return;
    cursorHotspot = button;
    AddSprite(22, messageSprite, button - 40, 88, 201);
    // After an expiry, computerMessage already holds the next request, so the click must not
    // answer it unseen. Clicked isn't called in that case, which leaves the click for later
    // handlers.
    if (expired || !Clicked()) return;
    AnswerRequest(button == 41);
}

// ---- The map.

struct Entry {
    // zone is what GetZoneAt returns on the page's map, highlight is the frame drawn on hover, and
    // number is the id compared with computerHoverEntry.
    int32_t zone, highlight, number;
    int32_t* topic;  // the room's topic of BLOOM's talk, null for none
};
struct Page {
    // base1 and base2 are the map sprite frames drawn as the page's background.
    int32_t base1, base2;
    ResourceNumber zoneMap;
    std::span<const Entry> entries;
};
const Entry levelC[] = {
    {4, 6, 14, nullptr},
    {5, 7, 15, &bloomTopicHibernationChamber},
    {6, 8, 16, &bloomTopicHangar},
};
const Entry levelD[] = {
    {4, 9, 24, nullptr},
    {5, 10, 25, nullptr},
    {6, 11, 26, &bloomTopicCockpit},
    {7, 12, 27, &bloomTopicEquipment},
    {8, 13, 28, &bloomTopicComputerRoom},
    {9, 14, 29, &bloomTopicLifeSupport},
    {10, 15, 20, &bloomTopicStorage},
    {11, 16, 21, &bloomTopicDnaScan},
};
const Entry levelE[] = {
    {4, 17, 34, nullptr},
    {5, 18, 35, nullptr},
    {6, 19, 36, nullptr},
    {7, 20, 37, &bloomTopicUnmarkedRoom},
    {8, 21, 38, &bloomTopicSecurityRoom},
    {9, 22, 39, &bloomTopicDnaScan},
};
const Page pages[] = {
    {0, 3, MakeResourceNumber(515, 4, 2), levelC},
    {1, 4, MakeResourceNumber(515, 4, 3), levelD},
    {2, 5, MakeResourceNumber(515, 4, 4), levelE},
};

// Page 0 draws nothing. The blip plays only when the hovered entry changes to a nonzero one:
// moving from 14 to 15 plays it, resting on 15 doesn't, and leaving resets the entry to 0 so that
// a return plays it again.
void RunMapPage() {
    int32_t noted = 0;
    if (computerPage >= 1 && computerPage <= 3) {
        const Page& page = pages[computerPage - 1];
        AddSprite(0, mapSprite, page.base1, 0, 0);
        AddSprite(0, mapSprite, page.base2, 0, 0);
        cursorHotspot = GetZoneAt(page.zoneMap, cursorX, cursorY);
        for (const Entry& e : page.entries) {
            if (e.zone != cursorHotspot) continue;
            AddSprite(1, mapSprite, e.highlight, 0, 0);
            noted = e.number;
            // The topic is raised only from below 1, so a topic already further along is kept.
            if (e.topic != nullptr && *e.topic < 1) *e.topic = 1;
        }
    }
    if (noted != 0 && noted != computerHoverEntry)
        PlaySoundEffect(blipSound, 0, -1, PanFromScreenX(rawMouseX), soundOnce);
    computerHoverEntry = noted;
}

// RunMapPage has already run this frame, so the newly chosen page appears on the next frame.
void Tab(const char* label, int32_t page) {
    ShowLabel(label);
    if (!Clicked()) return;
    computerPage = page;
    PlaySoundEffect(tabSound, 0, -1, 10000, soundOnce);
}

// The way back; a screen entered from neither room (a damaged save) leads to the cargo bay.
void RunExit() {
    // A click restores the player's state to 1 and brings back the inventory setting saved on
    // entry.
    cursorShape = cursorArrowDown;
    if (!Clicked()) return;
    nextScene = computerReturnScene == vitrifaxRoom ? vitrifaxRoom : cargoBay;
    playerActor.state = 1;
    inventoryEnabled = computerSavedInventory;
}

// Zone 1 opens level C, zone 3 level D and zone 2 level E. The report and panel values (21, 22,
// 41, 42) fall to default.
void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            Tab("LEVEL C", 1);
            break;
        case 3:
            Tab("LEVEL D", 2);
            break;
        case 2:
            Tab("LEVEL E", 3);
            break;
        case 20:
            RunExit();
            break;
        default:
            break;
    }
}

}  // namespace

// Only an entry from one of the two rooms records the return scene and the inventory setting; any
// other entry keeps the earlier values. shipPhase 5 raises the DNA alert.
void EnterScene515(int32_t) {
    SetMusicTheme(savedMusicTheme);
    playerActor.state = 0;
    computerPage = 0;
    if (currentScene == cargoBay || currentScene == vitrifaxRoom) {
        computerReturnScene = currentScene;
        computerSavedInventory = inventoryEnabled;
    }
    if (shipPhase == 5) dnaAlertOn = 1;
}

// The inventory stays off unless switchStep is nonzero. The order of the calls decides which
// handler claims a click.
int32_t Scene515() {
    inventoryPanelState = 0;
    inventoryEnabled = switchStep != 0 ? computerSavedInventory : 0;
    const bool fromVitrifax = computerReturnScene == vitrifaxRoom;
    if (fromVitrifax && dnaAlertOn != 0) RunReport();
    DrawOwnLines(screenLines);
    if (fromVitrifax && dnaAlertOn != 0) {
        RunAlertLamp();
        if (computerMessage != 0) RunMessagePanel();
    }
    RunMapPage();
    RunHotspots();
    return 0;
}
