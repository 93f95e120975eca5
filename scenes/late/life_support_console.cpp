// The life-support console's close-up: the lock and the cover, the readouts of the six
// systems with the shutdown programme on the message panel, the spark and the wires.
#include "scenes/late/life_support_console.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/zone_map.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "scenes/late/late_chapter.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_rooms.h"

#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/ship_computer_conversation_words.h"

namespace {

// Every resource of this close-up has 507 as its first part. Sprites use 7, sounds use 8 and the
// zone maps below use 4.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(507, 7, n);
}
constexpr ResourceNumber Sound(uint32_t n) {
    return MakeResourceNumber(507, 8, n);
}
constexpr ResourceNumber closeUpSprite = Sprite(30);
constexpr ResourceNumber readoutsSprite = Sprite(10);
constexpr ResourceNumber wiresSprite = Sprite(20);
constexpr ResourceNumber sparkSprite = Sprite(31);
constexpr ResourceNumber sparkAlpha = Sprite(32);
constexpr ResourceNumber closeUpMap = MakeResourceNumber(507, 4, 30);
constexpr ResourceNumber readoutsMap = MakeResourceNumber(507, 4, 10);
constexpr ResourceNumber wiresMap = MakeResourceNumber(507, 4, 20);
constexpr ResourceNumber closeSound = Sound(6);
constexpr ResourceNumber sparkSound = Sound(7);
constexpr ResourceNumber keyInSound = Sound(8);
constexpr ResourceNumber keyOutSound = Sound(9);
constexpr ResourceNumber buttonSound = Sound(10);

// Sizes of the three hit areas, which Inside tests the cursor against.
constexpr int32_t closeUpWidth = 520, closeUpHeight = 300;
constexpr int32_t readoutsWidth = 500, readoutsHeight = 174;
constexpr int32_t wiresWidth = 270, wiresHeight = 76;
// Offsets from the panel's corner, which RunCloseUp adds each frame to place the readouts and the
// wires.
constexpr int32_t readoutsDX = 9, readoutsDY = 9;
constexpr int32_t wiresDX = 187, wiresDY = 192;

// Cover frames. RunCover walks coverFrame toward coverTarget; 2 is open and 5 is shut. Frames
// above coverOpen are drawn, and they block the wires.
constexpr int32_t coverShut = 5, coverOpen = 2;
constexpr int32_t coverStep = 3640;
// A consoleSparkFrame of sparkStart or more means a spark is requested but has not started. Frames
// 1 to 5 are playing.
constexpr int32_t sparkStart = 100, sparkFrames = 5;
constexpr int32_t textDepth = 10112;
constexpr int32_t textFont = 209;
constexpr int32_t lineGap = 10;

// Each hotspot is its map's zone plus a base. The close-up uses base 80, so zone 1 is closeButton
// and zone 2 is lockSpot. The readouts use base 50, so buttons B, A and C are zones 3, 4 and 5.
// The wires use base 60.
constexpr int32_t closeButton = 81, lockSpot = 82;
constexpr int32_t buttonB = 53, buttonA = 54, buttonC = 55;
constexpr int32_t litA = 0x100, litB = 0x200, litC = 0x400;

// The codes this console posts to the ship computer. WithdrawRequests clears only these two.
constexpr int32_t abortRequest = 5, shutdownRequest = 6;
constexpr int32_t severedLine = 0x100136;

// Seconds from now to a saved time, held within int32 for a damaged save.
int32_t SecondsTo(int32_t when) {
    // Widened to 64 bits before subtracting so a far-off saved time cannot wrap. It is clamped
    // into the int32 range instead.
    const int64_t left = int64_t{when} - gameSeconds;
    return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

bool Inside(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Both edges are inclusive. With left 9 and width 500, x from 9 to 508 counts as inside.
    return cursorX >= left && cursorX <= left + width - 1 && cursorY >= top &&
           cursorY <= top + height - 1;
}

// base + the zone under the cursor, -1 for no zone.
int32_t ZoneHotspot(ResourceNumber map, int32_t left, int32_t top, int32_t base) {
    const int32_t zone = GetZoneAt(map, cursorX - left, cursorY - top);
    // A zone of 0 or below gives -1. With base 50, zone 4 gives 54 (buttonA), and an empty cell
    // gives -1.
    return zone > 0 ? base + zone : -1;
}

bool Click() {
    // Ignored while a conversation runs. Clearing leftClick stops later handlers in the same frame
    // from acting on the same click.
    if (leftClick == 0 || conversation != 0) return false;
    leftClick = 0;
    return true;
}

// ---- The six systems.

enum class Ramp : uint8_t { green, red, yellow, amber };

// Green comes from the hooks, so the app layer decides it, white by default. Amber, and any other
// value, falls to the orange ramp.
const uint16_t* RampOf(Ramp ramp) {
    switch (ramp) {
        case Ramp::green:
            return lateChapterHooks.greenRamp;
        case Ramp::red:
            return redTextRamp;
        case Ramp::yellow:
            return yellowTextRamp;
        default:
            return orangeTextRamp;
    }
}

struct Diagnosis {
    const char* text;
    Ramp ramp;
};
// By [linkCut][confirmCut].
constexpr Diagnosis diagnoses[2][2] = {
    {{"DIAGNOSTICS: OK", Ramp::green}, {"DIAGNOSTICS: unconfirmed input", Ramp::yellow}},
    {{"DIAGNOSTICS: input link broken", Ramp::red}, {"DIAGNOSTICS: unknown failure", Ramp::amber}},
};

using Lines = std::span<const char* const>;

// The line sets under each heading. DrawSystem picks the unknown set while the system's red wire
// is cut, and otherwise the early or late set by shipPhase.
constexpr const char* lifeSignsUnknown[] = {"ACTIVE: unknown", "PASSIVE: unknown",
                                            "DECEASED: unknown"};
constexpr const char* lifeSignsEarly[] = {"ACTIVE: 4", "PASSIVE: 6", "DECEASED: /"};
constexpr const char* lifeSignsLate[] = {"ACTIVE: 2", "PASSIVE: 6", "DECEASED: 2"};
constexpr const char* levelsUnknown[] = {"LEVEL A - unknown", "LEVEL B - unknown",
                                         "LEVEL C - unknown", "LEVEL D - unknown",
                                         "LEVEL E - unknown", "LEVEL F - unknown"};
constexpr const char* airEarly[] = {"LEVEL A - nominal", "LEVEL B - nominal", "LEVEL C - nominal",
                                    "LEVEL D - nominal", "LEVEL E - nominal", "LEVEL F - nominal"};
constexpr const char* airLate[] = {"LEVEL A - nominal",
                                   "LEVEL B - nominal",
                                   "LEVEL C - nominal",
                                   "LEVEL D - nominal",
                                   "LEVEL E - methane levels HIGH",
                                   "LEVEL F - nominal"};
constexpr const char* taravahEarly[] = {"LEVEL A - nominal 98% RMA", "LEVEL B - nominal 97% RMA",
                                        "LEVEL C - nominal 98% RMA", "LEVEL D - nominal 101% RMA",
                                        "LEVEL E - HIGH 107% RMA",   "LEVEL F - HIGH 105% RMA"};
constexpr const char* taravahLate[] = {"LEVEL A - nominal 98% RMA",  "LEVEL B - nominal 97% RMA",
                                       "LEVEL C - nominal 98% RMA",  "LEVEL D - nominal 101% RMA",
                                       "LEVEL E - nominal 102% RMA", "LEVEL F - nominal 103% RMA"};
constexpr const char* gravGenUnknown[] = {"STATUS: unknown", "MAINTAINING: unknown",
                                          "RPM: unknown"};
constexpr const char* gravGenLines[] = {"STATUS: nominal", "MAINTAINING: 1G", "RPM: 840000"};
constexpr const char* computerUnknown[] = {"SQE: unknown", "SMNA: unknown", "MLPU: unknown",
                                           "CT: unknown", "SET: unknown"};
constexpr const char* computerLines[] = {"SQE: 1%", "SMNA: uses 105% SQ", "MLPU: 2% capabilities",
                                         "CT: incomparable pattern", "SET: 1Ared spectrum"};
constexpr const char* radiationUnknown[] = {"BUFFER 1: unknown", "BUFFER 2: unknown",
                                            "BUFFER 3: unknown", "BUFFER 4: unknown"};
constexpr const char* radiationEarly[] = {"BUFFER 1: 55% capacity", "BUFFER 2: 56% capacity",
                                          "BUFFER 3: initializing", "BUFFER 4: initializing"};
constexpr const char* radiationLate[] = {"BUFFER 1: 76% capacity", "BUFFER 2: 80% capacity",
                                         "BUFFER 3: 34% capacity", "BUFFER 4: 49% capacity"};

struct ConsoleSystem {
    const char* heading;
    int32_t x, y;  // relative to the readouts screen
    // These point at the same flags the wires table sets, so a cut shows in the readouts on the
    // next frame.
    const int32_t* linkCut;
    const int32_t* confirmCut;
    int32_t diagnosticsX, diagnosticsY;
    Lines unknown, early, late;  // red wire cut; phase 5 or lower; above 5
};
// In the order they are drawn.
const ConsoleSystem systems[] = {
    {"LIFE SIGN READINGS>", 3, 16, &lifeSignsLinkCut, &lifeSignsConfirmCut, 3, 56, lifeSignsUnknown,
     lifeSignsEarly, lifeSignsLate},
    {"AIR LEVELS>", 3, 90, &airLinkCut, &airConfirmCut, 3, 160, levelsUnknown, airEarly, airLate},
    {"TARAVAH SATURATION>", 175, 90, &taravahLinkCut, &taravahConfirmCut, 175, 160, levelsUnknown,
     taravahEarly, taravahLate},
    {"INTERNAL GRAV GEN>", 170, 16, &gravGenLinkCut, &gravGenConfirmCut, 170, 56, gravGenUnknown,
     gravGenLines, gravGenLines},
    {"MAIN COMPUTER>", 355, 16, &mainComputerLinkCut, &mainComputerConfirmCut, 355, 76,
     computerUnknown, computerLines, computerLines},
    {"RADIATION>", 355, 104, &radiationLinkCut, &radiationConfirmCut, 355, 154, radiationUnknown,
     radiationEarly, radiationLate},
};

void DrawSystem(const ConsoleSystem& s) {
    const int32_t x = readoutsX + s.x, y = readoutsY + s.y;
    AddText(textDepth, x, y, s.heading, textFont, whiteTextRamp);
    // A cut red wire overrides the phase. With the wire intact, shipPhase 6 picks late and 5 picks
    // early.
    const Lines lines = *s.linkCut != 0 ? s.unknown : shipPhase > 5 ? s.late : s.early;
    // Line i sits (i + 1) * lineGap below the heading, so the first is 10 pixels down.
    for (size_t i = 0; i < lines.size(); i++)
        AddText(textDepth, x, y + lineGap * static_cast<int32_t>(i + 1), lines[i], textFont,
                whiteTextRamp);
    // The diagnostics line has its own position, and its colour comes from both wires.
    ShowDiagnosticsLine(textDepth, readoutsX + s.diagnosticsX, readoutsY + s.diagnosticsY, textFont,
                        whiteTextRamp, *s.linkCut, *s.confirmCut);
}

// ---- The thirteen wires.

struct ConsoleWire {
    int32_t hotspot;
    const char* label;
    int32_t* cut;
    // The sprite frame is drawn for every cut wire, so several overlays can show at once.
    int32_t overlay;         // frame of the wires' sprite while cut
    // RunSpark subtracts 75 from these when it places the spark sprite.
    int32_t sparkX, sparkY;  // relative to the close-up's corner, plus 75
};
// Twelve wires pair with the six systems as a red link and a blue confirm. The thirteenth, hotspot
// 75, cuts authorisationLinkCut, which PostRequest checks.
const ConsoleWire wires[] = {
    {63, "RED WIRE", &mainComputerLinkCut, 3, 310, 215},
    {64, "RED WIRE", &lifeSignsLinkCut, 2, 205, 210},
    {65, "RED WIRE", &taravahLinkCut, 4, 384, 219},
    {66, "BLUE WIRE", &taravahConfirmCut, 10, 421, 217},
    {67, "BLUE WIRE", &mainComputerConfirmCut, 9, 338, 216},
    {68, "BLUE WIRE", &lifeSignsConfirmCut, 8, 241, 213},
    {69, "RED WIRE", &gravGenLinkCut, 5, 205, 247},
    {70, "BLUE WIRE", &gravGenConfirmCut, 11, 241, 249},
    {71, "RED WIRE", &radiationLinkCut, 6, 301, 249},
    {72, "BLUE WIRE", &radiationConfirmCut, 12, 338, 253},
    {73, "RED WIRE", &airLinkCut, 7, 384, 248},
    {74, "BLUE WIRE", &airConfirmCut, 13, 421, 254},
    {75, "RED WIRE", &authorisationLinkCut, 14, 364, 203},
};

// ---- The shutdown programme.

enum class Message : uint8_t {
    none,
    countdown,  // the countdown line decides
    waiting,
    empty,
    warning,  // by the life-sign wires
    startTime,
    summary,
    severed,
    aborted,
    restore,
};

struct ProgrammeRow {
    int32_t state;
    int32_t mask;  // lit buttons (0x100 A, 0x200 B, 0x400 C) and the message's number
    Message message;
};
// RunProgramme scans this table for the current lifeSupportConsoleState. A state without a row,
// such as 50, keeps mask 0 and Message::none, which leaves the panel to Countdown. For example,
// state 35 gives 0x307, which lights A and B and shows the summary.
constexpr ProgrammeRow programmeRows[] = {
    {10, 0, Message::countdown},     {20, 0x102, Message::waiting}, {30, 0x403, Message::empty},
    {31, 0x304, Message::warning},   {32, 0, Message::none},        {33, 0, Message::none},
    {34, 0x106, Message::startTime}, {35, 0x307, Message::summary}, {36, 0x108, Message::waiting},
    {37, 0, Message::none},          {50, 0x209, Message::severed}, {51, 0x210, Message::aborted},
    {52, 0x211, Message::restore},
};

// The start delays and durations the ship computer's menus offer, by the position they
// leave.
struct MenuAnswer {
    // position is the dialoguePosition a menu choice leaves; seconds is the start delay or
    // duration it stands for.
    int32_t position, seconds;
};
constexpr MenuAnswer startDelays[] = {{2210, 180}, {2220, 600}, {2230, 1800}, {2240, 3600}};
constexpr MenuAnswer durations[] = {{2410, 60}, {2420, 600}, {2430, 3600}};
// Picking until Draco sets the end to the fixed dracoArrival time instead of a duration after the
// start.
constexpr int32_t untilDraco = 2440;
constexpr int32_t dracoArrival = 2520000;

// Chosen by the life-sign wires: one text when both are cut, another when only the red link is
// cut, and otherwise the active-signs text.
const char* WarningText() {
    if (lifeSignsLinkCut != 0 && lifeSignsConfirmCut != 0)
        return "ATTENTION: Life readings system suffered unknown failure.|WARNING>> Any active "
               "life form on board will|suffer loss of life at moment of grav.gen. shutdown.";
    if (lifeSignsLinkCut != 0)
        return "ATTENTION: life readings input severed.|There will be no shutdown at the "
               "designated moment|if input is not restored and all lifesigns read as passive.";
    return "ATTENTION: active life signs detected.|There will be no shutdown at the designated "
           "moment|if active life signs will be still present on board.";
}

// Built fresh each frame in RunReadouts. A mask of 0 means the text panel is not drawn.
struct Panel {
    int32_t mask = 0;
    char text[256] = {};
};

void Print(Panel& panel, const char* text) {
    // Copies at most 255 characters and always ends the text with a terminator.
    std::snprintf(panel.text, sizeof panel.text, "%s", text);
}

// "h:mm:ss" of a number of seconds, into `out`.
void PrintTime(char (&out)[48], int32_t r) {
    // Hours are not capped: 3725 gives 1:02:05 and 360000 gives 100:00:00.
    std::snprintf(out, sizeof out, "%d:%02d:%02d", r / 3600, r / 60 % 60, r % 60);
}

// r is the number of seconds to the planned start. The summary also prints the seconds from now to
// plannedShutdownEnd. For none, countdown and empty the text stays as it was built, which is
// empty.
void Compose(Panel& panel, Message message, int32_t r) {
    char time[48], second[48];
    switch (message) {
        case Message::waiting:
            Print(panel, "Waiting for proper authorisation.|Reason: unknown event pattern");
            break;
        case Message::warning:
            Print(panel, WarningText());
            break;
        case Message::startTime:
            PrintTime(time, r);
            std::snprintf(panel.text, sizeof panel.text, "Time of shutdown: %s", time);
            break;
        case Message::summary:
            PrintTime(time, r);
            PrintTime(second, SecondsTo(plannedShutdownEnd));
            std::snprintf(panel.text, sizeof panel.text,
                          "Time of shutdown: %s|Duration of shutdown: %s", time, second);
            break;
        case Message::severed:
            Print(panel, "WARNING>> Connection is severed.|Unable to get authorisation.");
            break;
        case Message::aborted:
            Print(panel, "Life signs still present.|Shutdown sequence aborted.");
            break;
        case Message::restore:
            Print(panel, "Life readings input still severed.|Please restore.");
            break;
        default:
            break;
    }
}

// The countdown's own message, when no state gave one.
void Countdown(Panel& panel) {
    // Acts only when no state set a mask and a shutdown deadline is armed.
    if (panel.mask != 0 || gravShutdownDeadline == 0) return;
    const int32_t r = SecondsTo(gravShutdownDeadline);
    // With more than a minute left, A lights and h:mm:ss shows; r of 125 gives 0:02:05. In the
    // last minute plain seconds show with no button lit. Once r is below 0 nothing shows.
    if (r > 59) {
        char time[48];
        PrintTime(time, r);
        std::snprintf(panel.text, sizeof panel.text,
                      "Ship's 1G maintenance field will| be shut down in> %s", time);
        panel.mask = litA | 0x01;
    } else if (r >= 0) {
        std::snprintf(panel.text, sizeof panel.text,
                      "WARNING>>|Ship's 1G maintenance field will|be shut down in seconds> %d", r);
        panel.mask = 0x01;
    }
}

// The requests of a finished programme withdrawn (only the console's own codes).
void WithdrawRequests() {
    // Both the current and the queued message are checked, so a request still waiting in the queue
    // is dropped too. Other codes are kept.
    if (computerMessage == abortRequest || computerMessage == shutdownRequest) computerMessage = 0;
    if (computerMessageQueued == abortRequest || computerMessageQueued == shutdownRequest)
        computerMessageQueued = 0;
}

void PostRequest(int32_t code) {
    // With the authorisation wire intact, the request goes to the computer. With it cut, a failure
    // is armed two seconds ahead instead, only while none is already pending. A computed time of 0
    // is stored as 1, because 0 means none is pending.
    if (authorisationLinkCut == 0) {
        PostComputerRequest(code);
        return;
    }
    if (authorisationFailTime != 0) return;
    const int32_t failAt = ClockPlus(2 * oneSecond);
    authorisationFailTime = failAt != 0 ? failAt : 1;
}

void StartComputerTalk(int32_t position) {
    StartTalk(shipComputerConversationId, position, shipComputerTopicStep, 0);
}

// The first matching position wins. seconds is left untouched when nothing matches.
bool Chosen(std::span<const MenuAnswer> answers, int32_t& seconds) {
    for (const MenuAnswer& a : answers)
        if (dialoguePosition == a.position) {
            seconds = a.seconds;
            return true;
        }
    return false;
}

// Runs each frame while the readouts show. The table lookup sets the mask and message, then the
// state acts. C leads to 31. B starts the delay menu (32, then 33), and a pick starts the duration
// menu (34). A second pick leads to the summary (35), and B confirms it (36). In phase 5, 36 keeps
// posting the shutdown request; otherwise 37 arms the deadline and returns to 10.
void RunProgramme(Panel& panel) {
    const int32_t state = lifeSupportConsoleState;
    const int32_t r = SecondsTo(plannedShutdownTime);
    Message message = Message::none;
    for (const ProgrammeRow& row : programmeRows)
        if (row.state == state) {
            panel.mask = row.mask;
            message = row.message;
        }
    int32_t seconds = 0;
    switch (state) {
        case 10:
        case 51:
        case 52:
            WithdrawRequests();
            break;
        case 20:
            PostRequest(abortRequest);
            break;
        case 30:
            WithdrawRequests();
            // State 30 withdraws requests and cancels any running countdown.
            gravShutdownDeadline = 0;
            break;
        case 31:
            gravShutdownDeadline = 0;
            break;
        case 32:
            StartComputerTalk(2200);
            // Moves on at once so the menu is started only one time.
            lifeSupportConsoleState = 33;
            break;
        case 33:
            // Cleared each frame until a delay is picked, so only the current dialogue position
            // sets it.
            plannedShutdownTime = 0;
            if (Chosen(startDelays, seconds)) {
                plannedShutdownTime = gameSeconds + seconds;
                EndConversation();
                StartComputerTalk(2400);
                lifeSupportConsoleState = 34;
            }
            break;
        case 34:
            // A start less than a minute away ends the menu and falls back to 30. For example, a
            // 180-second delay with more than two minutes spent choosing the duration leaves 59.
            if (r < 60) {
                EndConversation();
                lifeSupportConsoleState = 30;
                break;
            }
            plannedShutdownEnd = 0;
            if (dialoguePosition == untilDraco)
                plannedShutdownEnd = dracoArrival;
            else if (Chosen(durations, seconds))
                plannedShutdownEnd = plannedShutdownTime + seconds;
            if (plannedShutdownEnd != 0) {
                EndConversation();
                lifeSupportConsoleState = 35;
            }
            break;
        case 35:
            if (r < 60) {
                EndConversation();
                lifeSupportConsoleState = 30;
            }
            break;
        case 36:
            // Outside phase 5 no request is needed. The state goes to 37, and nothing shows this
            // frame.
            if (shipPhase != 5) {
                lifeSupportConsoleState = 37;
                panel.mask = 0;
                message = Message::none;
            } else {
                PostRequest(shutdownRequest);
            }
            break;
        case 37:
            if (r < 60) {
                lifeSupportConsoleState = 30;
                break;
            }
            // The first confirmation pushes shipDeathDeadline to at least 240 seconds from now;
            // later confirmations leave it alone.
            if (shutdownConfirmCount == 0)
                shipDeathDeadline = std::max(shipDeathDeadline, gameSeconds + 240);
            // Arms the deadline that Countdown shows once state 10's zero mask lets it.
            gravShutdownDeadline = plannedShutdownTime;
            shutdownConfirmCount++;
            lifeSupportConsoleState = 10;
            break;
        default:
            break;
    }
    Compose(panel, message, r);
}

void RunAuthorisationFailure() {
    // While a failure is pending, sequenceActive is set every frame. After two seconds the severed
    // line is scheduled through DieLater, and state 50 shows the severed message from the next
    // frame.
    if (authorisationFailTime == 0) return;
    sequenceActive = 1;
    if (GameTimeDiff(gameClock, authorisationFailTime) <= 0) return;
    authorisationFailTime = 0;
    DieLater(severedLine, 2 * oneSecond);
    lifeSupportConsoleState = 50;
}

// A backs out. From 10 it goes to 20 (abort) in phase 5, or to 30 otherwise. From 20 it returns to
// 10, and from 31 or 34 to 36 it goes to 30.
void PressA() {
    PlayOnce(buttonSound, 0);
    switch (lifeSupportConsoleState) {
        case 31:
        case 34:
        case 35:
        case 36:
            lifeSupportConsoleState = 30;
            break;
        case 10:
            lifeSupportConsoleState = shipPhase == 5 ? 20 : 30;
            break;
        case 20:
            lifeSupportConsoleState = 10;
            break;
        default:
            break;
    }
}

// B moves forward: 31 opens the delay menu, and 35 confirms. From 51 or 52 it returns to 30.
void PressB() {
    switch (lifeSupportConsoleState) {
        case 31:
            lifeSupportConsoleState = 32;
            break;
        case 35:
            lifeSupportConsoleState = 36;
            break;
        case 51:
        case 52:
            lifeSupportConsoleState = 30;
            break;
        default:
            break;
    }
}

void RunButtons(int32_t mask) {
    // Sprite frames of the lit buttons A, B and C.
    constexpr int32_t frames[] = {4, 3, 6};  // A, B, C
    constexpr int32_t lit[] = {litA, litB, litC};
    for (int i = 0; i < 3; i++)
        if ((mask & lit[i]) != 0) AddSprite(10115, readoutsSprite, frames[i], readoutsX, readoutsY);
    // A hotspot over an unlit button is dropped, except that an unlit B becomes C. In state 30
    // (mask 0x403, only C lit), the cursor over B therefore acts as C.
    if (cursorHotspot == buttonA && (mask & litA) == 0) cursorHotspot = -1;
    if (cursorHotspot == buttonB && (mask & litB) == 0) cursorHotspot = buttonC;
    if (cursorHotspot == buttonC && (mask & litC) == 0) cursorHotspot = -1;
    // Zone 1 of the readouts map is never active.
    if (cursorHotspot == 51) cursorHotspot = -1;
    switch (cursorHotspot) {
        case buttonA:
            if (Click()) PressA();
            break;
        case buttonB:
            if (Click()) PressB();
            break;
        case buttonC:
            // C starts the programme at 31 only while shipPhase is below 10.
            if (Click() && shipPhase < 10) lifeSupportConsoleState = 31;
            break;
        default:
            break;
    }
}

// ---- The frame's steps.

void ReturnKey() {
    // The lock is cleared before the key is handed back. Only the two maintenance keys return to
    // the hand.
    const int32_t key = keyInLock;
    keyInLock = 0;
    if (key == itemMaintenanceKey165 || key == itemMaintenanceKey166) TakeItemInHand(key);
}

void RunLock() {
    if (cursorHotspot == closeButton) {
        // Frame 1 highlights the close button while the cursor is over it.
        AddSprite(windowPartDepth, closeUpSprite, 1, lifeSupportPanelX, lifeSupportPanelY);
        if (Click()) {
            PlayOnce(closeSound, 0);
            lifeSupportPanelOpen = 0;
        }
        return;
    }
    if (cursorHotspot != lockSpot) return;
    if (keyInLock != 0) {
        ShowLabel("MAINT.KEY");
        if (!Click()) return;
        // Taking the key out closes the cover first, and RunCover hands the key back when the
        // cover reaches shut. A cover already moving keeps its target.
        if (coverTarget == 0) coverTarget = coverShut;
        coverStepTime = ClockPlus(24576);
        PlayOnce(keyOutSound, -2000);
        return;
    }
    ShowLabel("LOCK");
    if (!Click()) return;
    if (Holding(itemMaintenanceKey165) || Holding(itemMaintenanceKey166)) {
        // The held key moves into the lock and leaves the hand. The cover starts opening half a
        // second later.
        keyInLock = heldItem;
        cursorShape = 0;
        heldItem = 0;
        coverStepTime = ClockPlus(oneSecond / 2);
        coverTarget = coverOpen;
        SayLine(0);
        nextSoundPanTarget = 1000;
        PlayOnce(keyInSound, -2000);
    } else {
        SayLineOrDefaultReply(282);
    }
}

void RunCover() {
    if (coverTarget == 0) return;
    Stepped(coverFrame);
    StepFrames(coverStepTime, coverStep, true, [] {
        // One frame per coverStep toward the target, so shut 5 to open 2 takes three steps.
        coverFrame += coverFrame < coverTarget ? 1 : -1;
        if (coverFrame != coverTarget) return true;
        coverTarget = 0;
        // Reaching shut with a key still in the lock hands it back.
        if (coverFrame == coverShut && keyInLock != 0) ReturnKey();
        return false;
    });
}

void RunCloseUp() {
    if (lifeSupportPanelOpen == 0) return;
    // These positions are set here every frame, before RunReadouts and RunWires use them, which is
    // why RunCloseUp runs first.
    readoutsX = lifeSupportPanelX + readoutsDX;
    readoutsY = lifeSupportPanelY + readoutsDY;
    wiresX = lifeSupportPanelX + wiresDX;
    wiresY = lifeSupportPanelY + wiresDY;
    if (Inside(lifeSupportPanelX, lifeSupportPanelY, closeUpWidth, closeUpHeight))
        cursorHotspot = ZoneHotspot(closeUpMap, lifeSupportPanelX, lifeSupportPanelY, 80);
    AddSprite(windowDepth, closeUpSprite, 0, lifeSupportPanelX, lifeSupportPanelY);
    // The cover is drawn only while it is not fully open.
    if (coverFrame > coverOpen)
        AddSprite(10139, closeUpSprite, coverFrame, lifeSupportPanelX, lifeSupportPanelY);
    if (keyInLock != 0)
        AddSprite(windowPartDepth, closeUpSprite, 2, lifeSupportPanelX, lifeSupportPanelY);
    RunCover();
    RunLock();
}

void RunReadouts() {
    if (readoutsShown == 0) return;
    if (Inside(readoutsX, readoutsY, readoutsWidth, readoutsHeight))
        cursorHotspot = ZoneHotspot(readoutsMap, readoutsX, readoutsY, 50);
    // The lamp toggles once a second.
    if (GameTimeDiff(gameClock, consoleLampTime) > 0) {
        consoleLampTime = ClockPlus(oneSecond);
        consoleLampOn = consoleLampOn != 0 ? 0 : 1;
    }
    if (consoleLampOn != 0) AddSprite(windowPartDepth, readoutsSprite, 2, readoutsX, readoutsY);
    for (const ConsoleSystem& s : systems) DrawSystem(s);
    AddFilledRect(10113, readoutsX + 118, readoutsY + 71, 314, 52, 1);
    AddSprite(10114, readoutsSprite, 5, readoutsX, readoutsY);
    Panel panel;
    // Order matters. The programme sets the mask first. A pending authorisation failure may then
    // change the state for the next frame. Countdown fills only a mask left at 0.
    RunProgramme(panel);
    RunAuthorisationFailure();
    Countdown(panel);
    if (panel.mask != 0)
        DrawTextPanel(10116, readoutsX + 125, readoutsY + 75, readoutsX + 400, readoutsY + 120, 0,
                      203, whiteTextRamp, 0, panel.text);
    // The buttons read the final mask, countdown included, so in the countdown's first phase only
    // A works.
    RunButtons(panel.mask);
}

void RunSpark() {
    // A cut sets sparkStart + 1. This restarts the spark at frame 1 and plays its sound, panned by
    // its x.
    if (consoleSparkFrame >= sparkStart) {
        consoleSparkFrame = 1;
        consoleSparkTime = ClockPlus(step15th);
        PlayOnce(sparkSound, PanFromScreenX(consoleSparkX));
    }
    // Any other value ends the spark and resets it to 0.
    if (consoleSparkFrame < 1 || consoleSparkFrame > sparkFrames) {
        consoleSparkFrame = 0;
        return;
    }
    AddSprite(10129, sparkSprite, consoleSparkFrame - 1, lifeSupportPanelX + consoleSparkX - 75,
              lifeSupportPanelY + consoleSparkY - 75, nullptr, sparkAlpha, consoleSparkFrame - 1);
    StepFrames(consoleSparkTime, step15th, true, [] {
        if (++consoleSparkFrame <= sparkFrames) return true;
        consoleSparkFrame = 0;
        return false;
    });
}

void CutWire(const ConsoleWire& wire) {
    if (*wire.cut != 0) {
        SayLine(60);
    } else if (Holding(itemCutter158) || Holding(itemCutter162)) {
        SayLine(0);
        *wire.cut = 1;
        consoleSparkX = wire.sparkX;
        consoleSparkY = wire.sparkY;
        consoleSparkFrame = sparkStart + 1;
    } else {
        SayLineOrDefaultReply(62);
    }
}

void RunWires() {
    if (wiresShown == 0) return;
    if (Inside(wiresX, wiresY, wiresWidth, wiresHeight))
        cursorHotspot = coverFrame > coverOpen ? -1 : ZoneHotspot(wiresMap, wiresX, wiresY, 60);
    for (const ConsoleWire& wire : wires)
        if (*wire.cut != 0) AddSprite(10121, wiresSprite, wire.overlay, wiresX, wiresY);
    // Zones 1 and 2 of the wires map are never active.
    if (cursorHotspot == 61 || cursorHotspot == 62) cursorHotspot = -1;
    for (const ConsoleWire& wire : wires) {
        if (cursorHotspot != wire.hotspot) continue;
        ShowLabel(wire.label);
        if (leftClick == 0) continue;
        leftClick = 0;
        CutWire(wire);
    }
}

}  // namespace

void ShowDiagnosticsLine(int32_t depth, int32_t x, int32_t y, int32_t font, const uint16_t*,
                         int32_t linkCut, int32_t confirmCut) {
    // Indexed by both cut flags: a cut red wire with an intact blue one gives "input link broken"
    // in red. The colour comes from the diagnosis, not from the ramp argument.
    const Diagnosis& d = diagnoses[linkCut != 0 ? 1 : 0][confirmCut != 0 ? 1 : 0];
    AddText(depth, x, y, d.text, font, RampOf(d.ramp));
}

void RunLifeSupportConsole() {
    // Per frame: the close-up sets positions and the cursor hotspot. The readouts and wires then
    // run only while the panel is open, and the spark is drawn between them. Wires run last, so
    // their hotspot replaces one set earlier.
    RunCloseUp();
    readoutsShown = wiresShown = lifeSupportPanelOpen;
    RunReadouts();
    RunSpark();
    RunWires();
}
