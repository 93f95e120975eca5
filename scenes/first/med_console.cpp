// Scene 151, the operating corner of the medical room: the robot's console, switched on
// by the medical card and shown as a draggable screen of menus, the robot that runs the
// chosen programme (only REMOVE NECKLACE does anything), the sample cabinet scene 104
// shares, and the door back through 104 to the laboratory.
#include "scenes/first/med_console.h"
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids_words.h"
#include "runtime/walk_area.h"
#include "scenes/first/chapter.h"
#include "scenes/first/med_console_words.h"
#include "scenes/first/med_room.h"
#include "scenes/first/med_room_words.h"
#include "scenes/first/scenes.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/wake_room_words.h"

#include "runtime/game_tick_words.h"
#include "runtime/inventory_words.h"

namespace {

constexpr uint16_t walkPoints[] = {408, 414, 253, 426, 0, 0};

// The robot's top frame: a positive medRobotStep climbs until the frame passes 29, where its
// programme acts.
constexpr int32_t robotTop = 30;

// Handed to UpdateCloseUpWindow. A point gives zone 1 only when it lies past both console corner
// words; any other point gives zone 0.
int32_t ConsoleZone(int32_t x, int32_t y) {
    return x > consoleCornerX && y > consoleCornerY ? 1 : 0;
}

constexpr CloseUpWindow consoleWindow{.open = &medConsoleWindowOpen,
                                      .x = &medConsoleWindowX,
                                      .y = &medConsoleWindowY,
                                      .base = 50,
                                      .picture = medConsolePicture,
                                      .dragLabel = "DRAG MED SCREEN",
                                      .maxX = 432,
                                      .maxY = 272,
                                      .zeroZoneIsHotspot = true};

constexpr OwnLine windowLines[] = {
    {50, "Alien script. I can't read a word of it."},
};
// Keyed by the numbers spoken below: 3, 41, 42 and 108 on arrival, the rest on hotspot clicks.
constexpr OwnLine roomLines[] = {
    {3, "The screen is dead. Maybe the sensor would wake it."},
    {5, "A chair bolted to the floor."},
    {6, "Instruments, dressings, nothing I need."},
    {7, "Another grate. The air smells of metal."},
    {8, "An operating bed. Not for me, thanks."},
    {10, "More equipment hanging overhead."},
    {21, "A steady light, for once."},
    {41, "The sensor wants a card."},
    {42, "This card gets no reaction here."},
    {108, "The robot waits for orders."},
};
constexpr OwnLine robotLines[] = {
    {69, "The collar's off! Though I bet they can|still find me if they want to."},
};

// ---- The robot.

void StepRobot() {
    // Positive steps climb one frame per twentieth of a second and negative ones fall; only the
    // sign moves the frame, so -5 and -7 fall alike. From frame 1 a climb takes 29 steps, about
    // 1.45 s, before the programme acts at frame 30.
    if (medRobotStep != 0) {
        StepFrames(medRobotTime, 0xCCD, false, [] {
            Stepped(medRobotFrame) += medRobotStep > 0 ? 1 : -1;
            if (medRobotStep > 0 && medRobotFrame > robotTop - 1) {
                if (medRobotStep == 5) {
                    necklaceState = 2;
                    fixedInventoryCount = 0;
                    RemoveInventoryItem(itemNecklace);
                    PickUpItemFrom(itemNecklace, 298, 255);
                    SayLineOrDefaultReply(69);
                    medRobotStep = -5;
                    PlaySoundEffect(necklaceOffSound, 0, -1, 0, soundOnce);
                } else {
                    medRobotStep = -7;
                }
                return false;
            }
            // Back at frame 1 the robot rests and the console returns to its main menu, page 8.
            if (medRobotStep < 0 && medRobotFrame < 2) {
                medRobotStep = 0;
                medConsolePage = 8;
                return false;
            }
            return true;
        });
    }
    AddSprite(482, medRobotSprite, medRobotFrame, 0, 0);
}

// ---- The console's window.

// Hotspot 50 over a menu page, refined by the row under the cursor.
int32_t MenuRow(int32_t y) {
    // Each row maps a page to three vertical bands, measured from the window's top edge, and to
    // the hotspot of the first band. Example: on page 1 a y of 100 falls in 95 to 107 and gives
    // 56. Pages without a row, and gaps between bands, keep 50.
    struct Rows {
        int32_t page, first;
        int16_t top[3], bottom[3];
    };
    static constexpr Rows rows[] = {
        {8, 52, {66, 96, 127}, {80, 110, 141}},
        {1, 55, {65, 95, 125}, {77, 107, 137}},
        {2, 58, {65, 95, 125}, {77, 107, 137}},
    };
    for (const Rows& r : rows) {
        if (r.page != medConsolePage) continue;
        for (int32_t i = 0; i < 3; i++)
            if (y >= r.top[i] && y <= r.bottom[i]) return r.first + i;
    }
    return 50;
}

void RunConsoleWindow() {
    if (!medConsoleWindowOpen) return;
    if (broadcastSeen && medConsolePage == 9) medConsolePage = 8;
    UpdateCloseUpWindow(consoleWindow, ConsoleZone);
    DrawWindowPicture(consoleWindow, medConsolePage);
    DrawWindowPart(consoleWindow, cursorHotspot == 51 ? 2 : 1, medConsoleCornerSprite);
    // Measuring from the window's top keeps the bands on the menu rows after the window is
    // dragged, and the label and click checks below need the refined hotspot.
    if (cursorHotspot == 50) cursorHotspot = MenuRow(cursorY - medConsoleWindowY);
    if (broadcastSeen && leftClick && cursorHotspot >= 50 && cursorHotspot <= 65)
        PlaySoundEffect(consoleKeySound, 0, -1, 0, soundOnce);
    // Pages 8 and 9 are the top level, where the corner closes the window; on the programme pages
    // it returns to page 8.
    const bool menuPage = medConsolePage == 8 || medConsolePage == 9;
    struct Entry {
        int32_t hotspot;
        const char* label;
        int32_t page;
    };
    // A click on an entry opens its page. 58 to 60 share page 6, and pages 3 to 6 are the ones the
    // robot acts on.
    static constexpr Entry entries[] = {
        {52, "ABDUCTEES", 1},        {53, "PERSONNEL", 2},       {54, "REPORT", 7},
        {55, "INSTALL NECKLACE", 5}, {56, "REMOVE NECKLACE", 4}, {57, "COMM IMPLANT", 3},
        {58, "STAMINA BOOST", 6},    {59, "TELEPATHY BOOST", 6}, {60, "METABOLISM SLOW", 6},
    };
    // An unrefined 50 becomes -1, so neither the entry loop nor RunHotspots answers it.
    if (cursorHotspot == 50) {
        if (leftClick && medConsolePage == 9) SayLine(50);
        cursorHotspot = -1;
    } else if (cursorHotspot == 51) {
        ShowLabel(menuPage ? "EXIT" : "MAIN MENU");
        if (leftClick) {
            if (menuPage)
                CloseWindow(consoleWindow);
            else
                medConsolePage = 8;
        }
    }
    for (const Entry& e : entries) {
        if (cursorHotspot != e.hotspot) continue;
        ShowLabel(e.label);
        if (leftClick) medConsolePage = e.page;
    }
    DrawOwnLines(windowLines);
    // Walking away to the left of x 200 closes the window without switching the console off.
    if (playerActor.x < 200.0f) CloseWindow(consoleWindow);
}

// ---- Walk-arrival actions.

void CardAtSensor() {
    if (PlayPlayerGesture3(2, 0x2000)) {
        if (Holding(itemACard)) {
            SetFirstCardLabel("MED CARD");
            PlaySoundEffect(medCardSound, 0, -1, 1000, soundOnce);
            if (!medConsoleOn) {
                medConsoleOn = 1;
                medConsoleWindowOpen = 1;
                // Switching on opens the window on main menu 8 once broadcastSeen is set, and on
                // page 9 before that.
                medConsolePage = broadcastSeen ? 8 : 9;
            } else {
                medConsoleOn = 0;
                medConsoleWindowOpen = 0;
            }
        } else {
            SayLineOrDefaultReply(42);
        }
    }
    keepHeldItem = walkAction;
}

void OpenScreen() {
    if (medConsoleOn)
        medConsoleWindowOpen = 1;
    else
        SayLineOrDefaultReply(3);
    walkAction = 0;
}

void RunArrival() {
    switch (ArrivedAction()) {
        case 1:
        case 0x101:
            // Hotspot 12 arrives with 0x101 and enters 104 at entry point 1; the exit arrow,
            // hotspot 1, arrives with 1 and enters at entry point 0.
            entryPoint = walkAction == 0x101 ? 1 : 0;
            walkAction = 0;
            nextScene = 104;
            break;
        case 3:
            OpenScreen();
            break;
        case 0x203:
            OpenScreen();
            PlaySoundEffect(consoleSound, 0, -1, 10000, soundOnce);
            break;
        case 4:
            if (HoldingCard()) {
                CardAtSensor();
            } else {
                if (heldItem == 0) SayLineOrDefaultReply(41);
                walkAction = 0;
            }
            break;
        case 6:
        case 0x103:
        case 0x104:
            SayLineOrDefaultReply(6);
            PlaySoundEffect(cabinetSound, 0, -1, 0, soundOnce);
            walkAction = 0;
            break;
        case 0x106:
            HandleSampleCabinet(205, 294, -1000);
            walkAction = 0;
            break;
        case 7:
        case 8:
            SayLineOrDefaultReply(8);
            walkAction = 0;
            break;
        case 0x108:
            // Only pages 3 to 6 run a programme. Example: after REMOVE NECKLACE (page 4) with
            // necklaceState 0 the step is 5. Any other of those pages, or a necklaceState of 2 or
            // more, gives 1: a climb and return with no effect.
            if (medConsoleWindowOpen && medConsolePage >= 3 && medConsolePage <= 6) {
                medRobotStep = medConsolePage == 4 && necklaceState < 2 ? 5 : 1;
                PlaySoundEffect(robotStartSound, 0, -1, 0, soundOnce);
            } else {
                SayLineOrDefaultReply(108);
            }
            walkAction = 0;
            break;
    }
}

// ---- Hotspots.

void Grate(int32_t facing) {
    ShowLabel("VENTILATION GRATE");
    PlaySoundEffect(grateAirSound, 0, -1, 10000, soundOnce);
    if (SayLineOnClick(7)) TurnPlayerTo(facing);
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            ExitHotspot(cursorArrowLeft, 160, 451, 6, 1);
            break;
        case 2:
            ShowLabel("CABINET");
            WalkToAction(230, 404, 3, 6);
            break;
        case 3:
            ShowLabel("SCREEN");
            WalkToAction(408, 379, 3, 3);
            break;
        case 4:
            ShowLabel("CONSOLE");
            WalkToAction(408, 379, 3, 0x203);
            break;
        case 5:
            ShowLabel("CHAIR");
            if (SayLineOnClick(5)) TurnPlayerToPoint(320, 405);
            break;
        case 6:
            ShowLabel("LIGHT");
            SayLineOnClick(21);
            break;
        case 7:
            Grate(0);
            break;
        case 8:
            ShowLabel("MEDICAL BED");
            WalkToAction(277, 467, 9, 8);
            break;
        case 9:
            ShowLabel("MEDICAL ROBOT");
            WalkToAction(304, 466, 9, 0x108);
            break;
        case 10:
            ShowLabel("HANGING EQUIPMENT");
            if (SayLineOnClick(10)) TurnPlayerTo(6);
            break;
        case 11:
            ShowLabel("SENSOR");
            WalkToAction(313, 394, 2, 4);
            break;
        case 12:
            ShowLabel("DOOR");
            WalkToAction(147, 424, 5, 0x101);
            break;
        case 13:
            ShowLabel("CABINET");
            WalkToAction(302, 395, 3, 0x104);
            break;
        case 14:
            ShowLabel("CABINET");
            WalkToAction(408, 379, 3, 0x103);
            break;
        case 15:
            ShowLabel("MEDICAL BED");
            WalkToAction(448, 437, 9, 7);
            break;
        case 16:
            Grate(11);
            break;
        case 20:
            ShowLabel("CABINET");
            if (WalkToAction(230, 404, 3, 0x106) && !PlayerInZone(6)) SampleRemark(true);
            break;
    }
}

}  // namespace

void EnterScene151(int32_t) {
    SetWalkArea(-255.238f, 51.608f, 51.085f, -46.868f, 43.544f, 70.854f, 72.128f, walkPoints,
                medRoomPalette.data());
    if (currentScene == 104) PlacePlayerSteppingIn(331, 428, 0);
}

int32_t Scene151() {
    // Cleared each frame, so keepHeldItem is set only on frames where CardAtSensor copies
    // walkAction into it.
    keepHeldItem = 0;
    AddSprite(481, medConsoleForeground, 1, 0, 0);
    StepRobot();
    DrawOwnLines(robotLines);
    if (medConsoleOn)
        AddSprite(0, medConsoleScreenSprite, medConsolePage == 8 || medConsolePage == 9 ? 1 : 2, 0,
                  0);
    RunConsoleWindow();
    // Bits 0 to 3 of medRoomSamples map to frames 1, 2, 4 and 3, so bit 2 draws frame 4 and bit 3
    // draws frame 3.
    static constexpr int32_t sampleFrames[4] = {1, 2, 4, 3};
    for (int32_t i = 0; i < 4; i++)
        if (medRoomSamples & (1 << i)) AddSprite(0, medConsoleSamplesSprite, sampleFrames[i], 0, 0);
    RunArrival();
    RunHotspots();
    DrawOwnLines(roomLines);
    DrawOwnLines(sampleLines);
    return 0;
}
