/*
 * Runs scene 153, the base console, one frame at a time. The frame can show the base map or the
 * life-support page (backgroundIndex 1), with a message bar, menu bar, robot popup, blinking
 * markers and scrolling text pages. EnterScene153 decides the mode: from the wake-up room the
 * screen starts asleep with no access. From elsewhere, a held ring wakes it, and after the
 * broadcast grants the access that toggles force fields. Scene153 draws first and handles clicks
 * after. Handlers eat leftClick, so their order decides which one acts on a click. The manifest
 * data at the end declares the zones, code-tested rectangles, menu pictures and sounds the code
 * relies on.
 */
#include "scenes/first/robot_console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "runtime/actor_records.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/text_panel.h"
#include "scenes/first/chapter.h"
#include "scenes/first/first_chapter.h"
#include "scenes/first/laser_door_words.h"
#include "scenes/first/laser_fight_words.h"
#include "scenes/first/sample_lab_words.h"
#include "scenes/first/sphere_hall_words.h"
#include "scenes/first/vent_drones.h"
#include "scenes/first/vent_maze_words.h"
#include "scenes/first/wake_room_words.h"
#include "scenes/shared/manifest_shorthands.h"

namespace {

// The wake-up room's scene number: tested on entry and used as the exit target.
constexpr int32_t wakeRoom = 101;
constexpr int32_t messageTime = 0x35000;  // 3.3 s
constexpr int32_t refusalLine = 80;       // route 1 or 2 without the NECKLACE
constexpr int32_t touchScreenLine = 101;
// Own line numbers, with their texts given in consoleLines.
constexpr int32_t firstRemarkLine = 4;

bool FromWakeRoom() {
    return consoleFromWakeRoom != 0;
}

// Index 0 is the map and 1 the life-support page. Menu entry 52 swaps them.
bool LifeSupport() {
    return backgroundIndex == 1;
}

int32_t MenuSprite() {
    return broadcastSeen ? consoleMenuSprite : consoleEarlyMenuSprite;
}

// Frame 0 tells MessageBar to restart the message: it re-arms the blink and the end time, and
// plays the refusal beep.
void ShowMessage(int32_t message) {
    consoleMessage = message;
    consoleMessageFrame = 0;
}

// A refused click: message 4 before the broadcast, 5 after.
void Refuse() {
    ShowMessage(broadcastSeen + 4);
}

// The bounds are inclusive on all four sides.
bool Inside(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return cursorX >= left && cursorX <= right && cursorY >= top && cursorY <= bottom;
}

bool Consume() {
    if (!leftClick) return false;
    leftClick = 0;
    return true;
}

// ---- 1, 2. Force fields and the message bar.

void DrawForceFields() {
    // Field frames 5-8 show a field on and 1-4 off.
    AddSprite(0, consoleFieldSprite, forceField3 ? 5 : 1, 0, 0);
    AddSprite(0, consoleFieldSprite, forceField2 ? 6 : 2, 0, 0);
    AddSprite(0, consoleFieldSprite, forceField1 ? 7 : 3, 0, 0);
    AddSprite(0, consoleFieldSprite, forceField4 ? 8 : 4, 0, 0);
}

void MessageBar() {
    if (consoleMessage == 0) return;
    // On the first frame of a message, the blink starts and the message is given messageTime.
    // Refusals (4 and 5) also beep.
    if (consoleMessageFrame == 0) {
        consoleMessageFrame = 1;
        consoleMessageTimer = 1;
        consoleMessageEnd = ClockPlus(messageTime);
        if (consoleMessage == 4 || consoleMessage == 5)
            PlaySoundEffect(consoleRefusalSound, 0, -1, 0, soundOnce);
    }
    // Every 0x8000 the bar alternates between frame 1 and the message's own frame. It sits 13
    // pixels lower while the menu bar is shown.
    StepFrames(consoleMessageTimer, 0x8000, true, [] {
        consoleMessageFrame = consoleMessageFrame == 1 ? consoleMessage : 1;
        return true;
    });
    AddSprite(203, consoleMessageSprite, consoleMessageFrame, 0, consoleAwake ? 13 : 0);
    // The mark of a refused menu entry blinks along with the message.
    if (consoleMessageFrame > 1 && consoleMenuMark != 0)
        AddSprite(202, MenuSprite(), consoleMenuMark, 0, 0);
    // Only messages above 3 expire; 2 and 3 are standing messages. An expired one clears when the
    // player has access or came from the wake-up room. Otherwise the standing message returns. For
    // example, refusal 5 without a ring goes back to 3.
    if (DeadlinePassed(consoleMessageEnd) && consoleMessage > 3) {
        consoleMenuMark = 0;
        if (consoleAccessRing != 0 || FromWakeRoom()) {
            consoleMessage = consoleMessageFrame = 0;
        } else {
            consoleMessage = broadcastSeen + 2;  // the standing message returns
        }
    }
}

// ---- 3. The menu bar: the entry under the cursor from the x offsets of frames 3-11.

void MenuBar() {
    if (!consoleAwake) return;
    const int32_t menu = MenuSprite();
    AddSprite(201, menu, 1, 0, 0);
    AddSprite(202, menu, 2, 0, 0);
    if (LifeSupport()) AddSprite(202, menu, 3, 0, 0);
    if (cursorY >= 22) return;
    cursorHotspot = 60;
    for (int32_t frame = 3; frame <= 11; frame++) {
        if (cursorX < GetSpriteXOffset(menu, frame, frame == 11 ? 9999 : -1)) {
            cursorHotspot = 48 + frame;
            break;
        }
    }
}

// ---- 4. The map page: the zone under the cursor lights; the power page blinks.

constexpr int8_t mapZoneFrames[14] = {0, 12, 2, 0, 1, 11, 10, 9, 8, 7, 6, 5, 4, 3};

void MapPage() {
    // The power page ignores hovering and blinks frames 10, 9 and 7 every 0x8000, plus frame 11
    // once labPowerState is above 1.
    if (consolePage == 3) {
        if (DeadlinePassed(consolePowerBlinkTime)) {
            consolePowerBlinkTime = ClockPlus(0x8000);
            consolePowerBlink ^= 1;
        }
        if (consolePowerBlink) {
            AddSprite(0, consoleMapSprite, 10, 0, 0);
            AddSprite(0, consoleMapSprite, 9, 0, 0);
            AddSprite(0, consoleMapSprite, 7, 0, 0);
            if (labPowerState > 1) AddSprite(0, consoleMapSprite, 11, 0, 0);
        }
        return;
    }
    if (consolePage != 0) return;
    const int32_t zone = cursorHotspot;
    const int32_t frame = zone >= 1 && zone <= 13 ? mapZoneFrames[zone] : 0;
    if (frame == 0) {
        // Leaving to an unlit zone resets the memory, so returning to the same zone sounds again.
        consoleLastZone = 0;
        return;
    }
    AddSprite(0, consoleMapSprite, frame, 0, 0);
    if (zone != consoleLastZone) {
        consoleLastZone = zone;
        // The hover sound plays once per new zone, panned by the cursor's distance from 320: x 0
        // gives -3200 and x 640 gives 3200.
        PlaySoundEffect(consoleHoverSound, 0, -1, (cursorX - 320) * 10, soundOnce);
    }
}

// ---- 5. The robot button and the robot on the life-support page.

void RobotControls() {
    // The robot button is a 15-pixel square. Before the broadcast it only takes the hotspot.
    const bool buttonHovered = Inside(456, 186, 470, 200);
    if (buttonHovered) {
        cursorHotspot = 21;
        if (broadcastSeen) {
            ShowLabel("MAINTENANCE ROBOT");
            if (Consume()) {
                PlaySoundEffect(consoleRobotSound, 0, -1, 0, soundOnce);
                // Popup 7 is the robot information, placed at the right of the button.
                consolePopup = 7;
                consolePopupX = 480;
                consolePopupY = 186;
                ShowMessage(7);
            }
        }
    }
    AddSprite(12, consoleRobotSprite, buttonHovered || consolePopup == 7 ? 2 : 1, 456, 186);

    const int32_t x = maintenanceRobotX, y = maintenanceRobotY;
    // A robot within 7 pixels of the screen edge is not drawn and cannot be hovered.
    if (x <= 7 || x >= 632 || y <= 7 || y >= 472) return;
    const bool hovered = std::abs(cursorX - x) <= 7 && std::abs(cursorY - y) <= 7;
    if (hovered) {
        cursorHotspot = 22;
        if (broadcastSeen) {
            ShowLabel("MAINTENANCE ROBOT");
            if (Consume()) {
                PlaySoundEffect(consoleRobotSound, 0, -1, 0, soundOnce);
                consolePopup = 1;
                // The route menu opens at a place chosen by the robot's current route. These
                // places match the boxes in consoleCodeRects.
                switch (maintenanceRobotRoute) {
                    case 0:
                    case 3:
                        consolePopupX = 55, consolePopupY = 175;
                        break;
                    case 1:
                        consolePopupX = 250, consolePopupY = 380;
                        break;
                    case 2:
                        consolePopupX = 500, consolePopupY = 230;
                        break;
                    default:
                        break;  // a robot that stands still keeps the place
                }
            }
        }
    }
    const bool menuOpen = consolePopup == 1;
    // A robot wearing the NECKLACE shows a marker while idle. The full sprite shows when the robot
    // is hovered, when its menu is open, or on the blink. A robot without the NECKLACE shows
    // nothing on the dark half of the blink.
    if (!hovered && !menuOpen && !consoleBlink && robotWearsNecklace) {
        AddSprite(12, consoleMarkerSprite, 3, x - 2, y - 2);
    } else if (consoleBlink || hovered || menuOpen) {
        AddSprite(12, consoleRobotSprite, hovered || menuOpen ? 2 : 1, x - 7, y - 7);
    }
}

// ---- 6. The popup: the robot information, or the route menu with its rows.

// Rows 1 and 2 open once the robot's copy of their route name is repaired.
bool RouteRowLocked(int32_t row) {
    // Rows 0 and 3 are never locked. Without enough data names, rows 1 and 2 stay locked. The
    // comparison reads at most chapterDataNameSize characters.
    if (row != 1 && row != 2) return false;
    const auto* names = firstChapterHooks.dataNames;
    if (names == nullptr || firstChapterHooks.dataNameCount < 11) return true;
    const int32_t copy = 8 + row, name = 4 + row;  // 9 and "ROUTE 102", 10 and "ROUTE 103"
    return std::strncmp(names[copy], names[name], chapterDataNameSize) != 0;
}

// Rows are 17 pixels high inside a 120 x 65 box, so the rows run 0-3. A cursor 40 pixels below the
// top gives row 2. Hovering a row sets its hotspot and lights that route on the map with the
// blink.
void Popup() {
    if (consolePopup == 0) return;
    const int32_t px = consolePopupX, py = consolePopupY;
    AddSprite(15, consolePopupSprite, consolePopup, px, py);
    int32_t row = -1;
    if (consolePopup == 1) {
        if (RouteRowLocked(1)) AddSprite(16, consolePopupSprite, 8, px, py);
        if (RouteRowLocked(2)) AddSprite(16, consolePopupSprite, 9, px, py);
        if (Inside(px, py, px + 120, py + 65)) {
            row = (cursorY - py) / 17;
            cursorHotspot = consoleRouteRow + row;
            AddSprite(17, consolePopupSprite, row + 2, px, py);
            AddSprite(10, consoleRouteSprite, 2 * row + 1 + consoleBlink, 0, 0);
        }
    }
    // Any click closes the popup. Only a click on a row is eaten, so other clicks still reach the
    // handlers after it.
    if (!leftClick) return;
    if (row >= 0) {
        leftClick = 0;
        PlaySoundEffect(consoleRouteSound, 0, -1, 0, soundOnce);
        // A locked row shows message 6. Rows 1 and 2 without the NECKLACE get the refusal line.
        // Otherwise the route changes, unless the current route is 100 or more.
        if (RouteRowLocked(row)) {
            ShowMessage(6);
        } else if (!robotWearsNecklace && (row == 1 || row == 2)) {
            SayLineOrDefaultReply(refusalLine);
        } else if (maintenanceRobotRoute < 100) {
            maintenanceRobotRoute = row;
        }
        // Row 3 also shows message 6 while a drone is above y 273, even when the route has
        // changed.
        if (row == 3 && (drone1Y < 273 || drone2Y < 273)) ShowMessage(6);
    }
    consolePopup = 0;
}

// ---- 8, 9. Drones and markers.

void DrawDrones() {
    // The life-support page shows the ducts transposed, so each drone's y gives the screen x.
    if (!LifeSupport() || !consoleBlink) return;
    AddSprite(11, consoleMarkerSprite, 6, drone1Y - 2, drone1X - 2);
    AddSprite(11, consoleMarkerSprite, 6, drone2Y - 2, drone2X - 2);
}

// Blinking markers are drawn only on the lit half of consoleBlink.
void Marker(int32_t frame, int32_t x, int32_t y, bool blinking = false) {
    if (!blinking || consoleBlink) AddSprite(1, consoleMarkerSprite, frame, x, y);
}

// Three markers follow the robot that wears the NECKLACE.
void RobotMarkers() {
    // Three markers trail the robot in three bands of y. Above 276 they take the robot's x, capped
    // at 200. From 276 to 322 the x runs from 89 down to 6, and markers at 10 or less are hidden.
    // From 323 to 375 the three x values grow from 1 to 121, 174 and 146: the fixed columns of the
    // lowest band, where they follow y and drop once they reach 475.
    const int32_t y = maintenanceRobotY;
    if (y < 323) {
        const int32_t x = y < 276 ? std::min<int32_t>(maintenanceRobotX, 200)
                                  : static_cast<int32_t>((y - 323) * 84 / -47.0 + 5);
        if (x > 10) {
            Marker(2, x, 225, true);
            Marker(2, x, 263, true);
            Marker(6, x, 210, true);
        }
    } else if (y <= 375) {
        const double d = y - 323;
        const int32_t x1 = static_cast<int32_t>(d * 120 / 52 + 1);
        const int32_t x2 = static_cast<int32_t>(d * 173 / 52 + 1);
        const int32_t x3 = static_cast<int32_t>(d * 145 / 52 + 1);
        if (x1 > 10) Marker(2, x1, 342, true);
        if (x2 > 10) Marker(2, x2, 365, true);
        if (x3 > 10) Marker(6, x3, 354, true);
    } else {
        if (y - 23 < 475) Marker(2, 121, y - 23, true);
        if (y < 475) Marker(2, 174, y, true);
        if (y - 13 < 475) Marker(6, 146, y - 13, true);
    }
}

void StepMovingMarker() {
    // Every 0x3333 the marker moves by its step. Past 380 the step turns to -1 and below 350 to
    // +1, so the marker swings between them.
    StepFrames(consoleMarkerTime, 0x3333, true, [] {
        Stepped(consoleMarkerX) += Stepped(consoleMarkerStep);
        if (consoleMarkerX > 380) {
            consoleMarkerStep = -1;
            return false;
        }
        if (consoleMarkerX < 350) {
            consoleMarkerStep = 1;
            return false;
        }
        return true;
    });
}

void Markers() {
    Marker(1, 214, 42);
    Marker(3, 193, 87);
    Marker(1, 252, 69);
    Marker(1, 267, 54);
    Marker(1, 303, 70);
    Marker(4, 587, 108);
    // Entry from the wake-up room adds a blinking warning marker whose frame follows
    // wakeRoomWarningIcon.
    if (FromWakeRoom()) Marker(wakeRoomWarningIcon == 2 ? 3 : 4, 185, 39, true);
    if (!FromWakeRoom() && !robotWearsNecklace) Marker(3, 323, 270, true);
    // During the laser fight, a visit to the laser door stops the door marker blinking and moves
    // it to 352, 215.
    if (laserFightMode != 0) {
        Marker(2, 248, 205, true);
        Marker(2, 246, 220, true);
        Marker(1, 330, 205, true);
        if (laserDoorVisited)
            Marker(1, 352, 215);
        else
            Marker(1, 357, 225, true);
    } else {
        Marker(1, 352, 215);
        Marker(1, 330, 205);
        // Without the NECKLACE a lone marker patrols at y 210. With it, the three markers follow
        // the robot.
        if (!robotWearsNecklace) {
            Marker(2, 357, 225, true);
            Marker(2, 165, 263, true);
            StepMovingMarker();
            Marker(6, consoleMarkerX, 210, true);
        } else {
            RobotMarkers();
        }
    }
    if (broadcastSeen) {
        Marker(2, 358, 412, true);
        Marker(6, 354, 420, true);
    }
}

// ---- 10. The pages: a text page with its scroll buttons, the power page.

const char* const pageTexts[7] = {
    // 4: research reports on the abducted humans.
    "DIAGNOSTICS - SUBJECT RESEARCH||"
    "[03.117.41] Subject W. (male)|>Neural mapping complete. Tolerance to our atmosphere|"
    ">higher than predicted. Necklace fitted.||"
    "[03.117.44] Subject B. (male)|>Resisted sedation twice. Marked for observation.||"
    "[03.118.02] Subject J. (female)|>Language centres active during sleep. She dreams|>in words "
    "we cannot read.||"
    "[03.118.09] Subject M. (male)|>Muscle density falling. Nutrient paste refused.||"
    "[03.118.15] Subject R. (male)|>Deceased. Body moved to the morgue for study.||"
    "[03.118.20] Subject W. (male)|>Awake ahead of schedule. Necklace reports noise.||"
    "[03.118.23] General|>The humans share memories through speech alone.|>Recommend further "
    "study.",
    // 5: security reports of the day of the escape.
    "SECURITY - DAILY LOG||"
    "[03.118.21] Sector 1|>Unexpected movement in the wake-up room.||"
    "[03.118.22] Sector 1|>Medical console accessed. Necklace signal lost.||"
    "[03.118.24] Sector 2|>Laser defence engaged in the laboratories.||"
    "[03.118.25] Sector 2|>Power failure in the sample laboratory.||"
    "[03.118.27] Sector 3|>Ring-lock door opened without clearance.||"
    "[03.118.28] Vents|>Drones dispatched to the duct network.||"
    "[03.118.30] Sector 3|>Grate breach in the memorizer room.||"
    "[03.118.31] Hangar|>Container manifest altered.||"
    "[03.118.33] All sectors|>Alert level raised to six.",
    // 6: personnel reports of the same day.
    "PERSONNEL||"
    "[03.118.20] Technician 4|>Reports for duty in the laboratories.||"
    "[03.118.24] Technician 4|>Missing after the laser defence engaged.||"
    "[03.118.26] Guard 2|>Wounded in sector 2. Moved to medical.||"
    "[03.118.29] Guard 7|>Posted at the ring-lock door.||"
    "[03.118.31] Pilot 1|>Ordered to the hangar. Ship to stand ready.||"
    "[03.118.34] All personnel|>Return to quarters. Sectors 2 and 3 sealed.",
    // 7: records of the bodies in the morgue.
    "ABDUCTEES - MORGUE||"
    "[03.110.05] Human (male)|>Heart failure during transport.||"
    "[03.114.17] Human (female)|>Rejected the necklace. Kept for tissue samples.||"
    "[03.118.15] Human (male)|>Died in his sleep. Cause unknown.",
    // 8: records of operations on subjects.
    "OPERATIONS||"
    "[03.112.11] Subject W.|>Necklace implanted. No complications.||"
    "[03.115.30] Subject B.|>Blood samples taken. Four containers stored.||"
    "[03.117.02] Subject J.|>Memory scan interrupted by a seizure.|>Repeat in two cycles.",
    // 9: schedules of the base's rooms.
    "SCHEDULE||"
    "[CYCLE 118] Laboratories|>0-20 sample analysis|>21-30 closed for cleaning||"
    "[CYCLE 118] Medical room|>0-12 examinations|>13-30 robot maintenance||"
    "[CYCLE 118] Projector room|>broadcast to the home world at 25||"
    "[CYCLE 118] Hangar|>ship departs at 31 with the containers||"
    "[CYCLE 119] Vents|>maintenance robot on route 102|>drones on patrol||"
    "[CYCLE 119] Wake-up room|>new subjects expected",
    // 10: messages on the communication artefact and the riot.
    "MESSAGES||"
    "[03.116.01] From the home world|>The artefact must reach us intact.||"
    "[03.116.40] To the home world|>The artefact answers to the humans' voices.||"
    "[03.117.12] From the home world|>Then keep the humans alive.||"
    "[03.118.26] To all sectors|>The subjects are loose. Seal the vents.||"
    "[03.118.30] To all sectors|>One of them wears no necklace now.||"
    "[03.118.33] From the home world|>Bring the artefact. Leave the rest.",
};

// The buttons span x 615 to 634. Up covers y 316-377 and down 413-474. A click scrolls one line.
void TextPageButtons() {
    if (cursorX <= 614 || cursorX >= 635) return;
    cursorShape = 0;
    int32_t step = 0;
    if (cursorY > 315 && cursorY < 378) {
        cursorHotspot = 71;
        AddSprite(71, consolePageSprite, 1, 0, 0);
        step = -1;
    } else if (cursorY > 412 && cursorY < 475) {
        cursorHotspot = 72;
        AddSprite(72, consolePageSprite, 2, 0, 0);
        step = 1;
    }
    if (step == 0) return;
    if (leftClick) {
        Stepped(consolePageScroll) += step;
    } else if (leftButtonHeld && buttonDownTime != 0 &&
               GameTimeDiff(gameClock, buttonDownTime) > 0x3333) {
        Stepped(consolePageScroll) += step;  // held: a line every 0.1 s after the first 0.2 s
        // Setting the press time 0x199A into the past makes the next held step come 0x199A later,
        // since steps fire past 0x3333.
        buttonDownTime = GameTimeAdd(gameClock, -0x199A);
    }
}

// The highlighted menu frame is the page plus 1: page 3 lights frame 4 (POWER) and page 4 lights
// frame 5 (DIAGNOSTICS).
void Pages() {
    if (consolePage == 0) return;
    const bool text = consolePage != 3;
    if (text) AddSprite(70, consolePageSprite, 3, 0, 0);
    AddSprite(205, MenuSprite(), consolePage + 1, 0, 0);
    // The click is left uneaten, so the menu bar handled later in the frame can act on it.
    if (leftClick && cursorY < 300) {
        consolePage = consolePageScroll = 0;  // the menu below may open another
        return;
    }
    // Pages 4-10 index pageTexts from 0. The scroll takes whatever DrawTextPanel returns, after
    // the buttons have changed it.
    if (!text || consolePage < 4 || consolePage > 10) return;
    TextPageButtons();
    consolePageScroll = DrawTextPanel(73, 10, 320, 600, 470, 30, broadcastSeen ? 203 : 202,
                                      redTextRamp, consolePageScroll, pageTexts[consolePage - 4]);
}

// ---- 11. The wake-up room heard from its terminal.

void WakeRoomSounds() {
    // Heard only when the console is reached from the wake-up room.
    if (!FromWakeRoom()) return;
    // The crackle alternates. A quiet spell waits up to 0x13800, from clock bits 0x27 shifted by
    // 11. A sounding spell waits up to 0x3800, stops any crackle still playing, and plays one of
    // three picked from the clock.
    if (DeadlinePassed(consoleCrackleTime)) {
        if (consoleCrackleState) {
            consoleCrackleState = 0;
            consoleCrackleTime = ClockPlus((gameClock & 0x27) << 11);
        } else {
            consoleCrackleState = 1;
            consoleCrackleTime = ClockPlus((gameClock & 7) << 11);
            if (wakeRoomCrackleSound != 0)
                PlaySoundEffect(wakeRoomCrackleSound, soundUnchanged, -1, soundUnchanged,
                                soundStopRewind);
            wakeRoomCrackleSound = crackleSound + (gameClock >> 4) % 3;
            PlaySoundEffect(wakeRoomCrackleSound, -1000, -1, 2000, soundOnce);
        }
    }
    // The sphere buzz repeats after 0x58000 plus up to 0x1F000 taken from the clock. Its pan runs
    // from -1950 to 650 in steps of 130.
    if (DeadlinePassed(wakeRoomSphereBuzzTime)) {
        wakeRoomSphereBuzzTime = ClockPlus(0x58000 + ((gameClock << 6) & 0x1F000));
        PlaySoundEffect(wakeRoomBuzzSound, -1000, -1, (((gameClock >> 10) % 21) - 15) * 130,
                        soundOnce);
    }
}

// ---- 14. The menu entries and the exit.

struct MenuEntry {
    const char* label;
    // The click sound's pan: from -3000 for the leftmost entry, rising by 600 per entry.
    int16_t pan;
    int8_t refusedMark;  // from the wake-up room: the entry refuses, lit with this frame (0 none)
    int8_t page;         // the page it opens (0: an entry of its own)
};
// Indexed by hotspot minus consoleMainEntry. Entries with page 0 are handled in the switch of
// MenuAndExit.
constexpr MenuEntry menuEntries[10] = {
    {"MAIN", -3000, 0, 0},        {"LIFE SUPPORT", -2400, 3, 0}, {"POWER", -1800, 0, 3},
    {"DIAGNOSTICS", -1200, 0, 4}, {"SECURITY", -600, 6, 5},      {"PERSONNEL", 0, 7, 6},
    {"ABDUCTEES", 600, 0, 7},     {"OPERATIONS", 1200, 0, 8},    {"SCHEDULE", 1800, 10, 9},
    {"MESSAGES", 2400, 0, 10},
};

// Goes back to the wake-up room or to scene 110, and re-enables the inventory that entry disabled.
void LeaveConsole() {
    nextScene = FromWakeRoom() ? wakeRoom : 110;
    inventoryEnabled = 1;
}

void MenuAndExit() {
    const int32_t hotspot = cursorHotspot;
    if (hotspot == 17) {
        cursorShape = cursorArrowDown;
        // Hotspot 17 is the zones' EXIT.
        if (leftClick) LeaveConsole();
        return;
    }
    if (hotspot < consoleMainEntry || hotspot > 60) return;
    const MenuEntry& e = menuEntries[hotspot - consoleMainEntry];
    // Labels are shown only once the broadcast is seen, but clicks work before it.
    if (broadcastSeen) UpdateSentenceLine(e.label, redTextRamp, -1);
    if (!leftClick) return;
    PlaySoundEffect(consoleMenuSound, 0, -1, e.pan, soundOnce);
    // From the wake-up room, entries with a mark refuse and light that mark with the message. They
    // also close any open page, except for the LIFE SUPPORT swap.
    if (FromWakeRoom() && e.refusedMark != 0) {
        Refuse();
        consoleMenuMark = e.refusedMark;
        if (hotspot != 52) consolePage = 0;
        return;
    }
    switch (hotspot) {
        case consoleMainEntry:
            LeaveConsole();
            break;
        case 52:  // the map and the life-support page change places
            backgroundIndex = backgroundIndex == 0 ? 1 : 0;
            reloadBackground = 1;
            // The zone map follows the background: map 2 is the base map and map 3 the
            // life-support page, as the zones are declared.
            zoneMapIndex = backgroundIndex + 2;
            break;
        case 53:
            backgroundIndex = 0;
            reloadBackground = 1;
            zoneMapIndex = 2;
            // POWER forces the map background, since the power page blinks over the map sprite.
            consolePage = 3;
            break;
        default:
            consolePage = e.page;
            break;
    }
}

// ---- 15. The life-support page's zones.

int32_t& FieldOfZone(int32_t zone) {
    // Zones 1-3 give fields 1-3, and any other zone gives field 4. LifeSupportZones calls it only
    // for 1-4.
    switch (zone) {
        case 1:
            return forceField1;
        case 2:
            return forceField2;
        case 3:
            return forceField3;
        default:
            return forceField4;
    }
}

void LifeSupportZones() {
    const int32_t zone = cursorHotspot;
    const auto label = [](const char* text) {
        if (broadcastSeen) ShowLabel(text);
    };
    switch (zone) {
        case 1:
        case 2:
        case 3:
        case 4: {
            label("FORCE FIELD");
            if (!Consume()) break;
            // Toggling needs the access ring. EnterScene153 grants it only after the broadcast and
            // only when the console is not reached from the wake-up room.
            if (consoleAccessRing == 0) {
                Refuse();
                break;
            }
            int32_t& field = FieldOfZone(zone);
            field = field ? 0 : 1;
            PlaySoundEffect(field ? consoleFieldOnSound : consoleFieldOffSound, 0, -1, 0,
                            soundOnce);
            break;
        }
        // Field 5 always refuses.
        case 5:
            label("FORCE FIELD");
            if (Consume()) Refuse();
            break;
        case 6:
            label("VENTILATION GRATE");
            break;
        case 8:
            label("VENTILATION CORRIDOR");
            break;
        default:
            break;
    }
}

// Texts for this scene's own line numbers. DrawOwnLines handles them every frame.
constexpr OwnLine consoleLines[] = {
    {firstRemarkLine, "Whoever comes here next had better|learn to read this."},
    {refusalLine, "Sending the robot out of range|would be unwise just now."},
    {touchScreenLine, "It's a touch screen."},
};

}  // namespace

void EnterScene153(int32_t scene) {
    // currentScene still holds the previous scene here, which is how arrival from the wake-up room
    // is told apart.
    const int32_t from = currentScene;
    playerActor.state = 0;
    inventoryPanelState = 0;
    inventoryEnabled = 0;
    sequenceActive = 1;
    consoleFromWakeRoom = from == wakeRoom ? 1 : 0;
    if (FromWakeRoom()) {
        consoleMessage = consoleAwake = consoleAccessRing = 0;
    } else {
        // Any item from the red to the cyan ring counts as an access ring. Whatever is held goes
        // back to the inventory.
        const bool ring = heldItem >= itemRedRing && heldItem <= itemCyanRing;
        consoleAccessRing = ring ? heldItem : 0;
        consoleAwake = consoleAccessRing;
        ReturnHeldItem();
        // Before the broadcast a ring wakes the screen, but access is cleared and standing message
        // 2 shows. After it, a ring gives no message and no ring gives message 3.
        if (!broadcastSeen) {
            consoleAccessRing = 0;  // the ring wakes the screen but grants nothing yet
            consoleMessage = 2;
        } else {
            consoleMessage = consoleAccessRing ? 0 : 3;
        }
    }
    consoleLastZone = consolePage = consoleMenuMark = 0;
    // Arms the first crackle with the same quiet wait WakeRoomSounds uses.
    consoleCrackleTime = ClockPlus((gameClock & 0x27) << 11);
    (void)scene;
}

int32_t LeaveScene153(int32_t scene) {
    // Clears the sequence flag EnterScene153 set.
    sequenceActive = 0;
    (void)scene;
    return 0;
}

// Drawing handlers run first, then click handlers. The popup and the page close before
// MenuAndExit, so a click that closes them can still pick a menu entry.
int32_t Scene153() {
    if (LifeSupport()) DrawForceFields();
    MessageBar();
    MenuBar();
    if (!LifeSupport()) MapPage();
    if (LifeSupport()) RobotControls();
    Popup();
    // One blink, toggled every 0x999A, drives the markers, drones, robot and route highlight.
    if (DeadlinePassed(consoleBlinkTime)) {
        consoleBlinkTime = ClockPlus(0x999A);
        consoleBlink ^= 1;
    }
    DrawDrones();
    Markers();
    Pages();
    WakeRoomSounds();
    // Clicking the screen with an item says the touch-screen line. Clearing the hotspot keeps the
    // menu and zone handlers from acting on that click.
    if (leftClick && heldItem != 0 && cursorHotspot != 17) {
        cursorHotspot = 0;
        SayLine(touchScreenLine);
    }
    // The first click wakes a sleeping screen. Before the broadcast, the first remark is said once
    // per game.
    if (leftClick && !consoleAwake) {
        consoleAwake = 1;
        if (!broadcastSeen && !consoleRemarkSaid) {
            consoleRemarkSaid = 1;
            SayLineOrDefaultReply(firstRemarkLine);
        }
    }
    MenuAndExit();
    if (LifeSupport()) LifeSupportZones();
    DrawOwnLines(consoleLines);
    return 0;
}

// ---- Placeholder data.

namespace {

using namespace manifest_shorthands;

// A zone of the map (2) or of the life-support page (3).
constexpr HotspotZoneSpec Zone(int map, int zone, const char* label, ManifestRect rect) {
    // Map 2 is the base map and map 3 the life-support page, matching zoneMapIndex.
    return {.map = static_cast<int16_t>(map),
            .zone = static_cast<int16_t>(zone),
            .label = label,
            .rect = rect};
}

// Zone numbers here must match what the code tests: map zones 1-13 index mapZoneFrames,
// life-support zones 1-8 are read by LifeSupportZones, and 17 is the exit on both.
constexpr HotspotZoneSpec consoleZones[] = {
    // The map of the base (153.4.2): thirteen places and the exit.
    Zone(2, 1, "PLACE 1", Box(40, 60, 120, 110)),
    Zone(2, 2, "PLACE 2", Box(130, 60, 210, 110)),
    Zone(2, 3, "PLACE 3", Box(220, 60, 300, 110)),
    Zone(2, 4, "PLACE 4", Box(310, 60, 390, 110)),
    Zone(2, 5, "PLACE 5", Box(400, 60, 480, 110)),
    Zone(2, 6, "PLACE 6", Box(490, 60, 570, 110)),
    Zone(2, 7, "PLACE 7", Box(40, 130, 120, 180)),
    Zone(2, 8, "PLACE 8", Box(130, 130, 210, 180)),
    Zone(2, 9, "PLACE 9", Box(220, 130, 300, 180)),
    Zone(2, 10, "PLACE 10", Box(310, 130, 390, 180)),
    Zone(2, 11, "PLACE 11", Box(400, 130, 480, 180)),
    Zone(2, 12, "PLACE 12", Box(490, 130, 570, 180)),
    Zone(2, 13, "PLACE 13", Box(40, 200, 120, 250)),
    Zone(2, 17, "EXIT", Box(10, 440, 90, 476)),
    // The life-support page (153.4.3): the fields where the ducts cross them, shown
    // transposed, the grate, the corridor and the exit.
    Zone(3, 1, "FIELD 1", Box(330, 150, 352, 178)),
    Zone(3, 2, "FIELD 2", Box(262, 150, 284, 178)),
    Zone(3, 3, "FIELD 3", Box(296, 214, 318, 240)),
    Zone(3, 4, "FIELD 4", Box(296, 146, 318, 172)),
    Zone(3, 5, "FIELD 5", Box(400, 100, 430, 130)),
    Zone(3, 6, "GRATE", Box(540, 300, 600, 330)),
    Zone(3, 7, "ZONE 7", Box(100, 300, 140, 340)),
    Zone(3, 8, "CORRIDOR", Box(150, 300, 240, 330)),
    Zone(3, 17, "EXIT", Box(10, 440, 90, 476)),
};

// What the script tests itself: the menu bar, the robot button, the scroll buttons, the
// route menu and the robot information where they open.
constexpr ManifestRect consoleCodeRects[] = {
    Box(0, 0, 640, 22),      Box(456, 186, 472, 202), Box(614, 300, 636, 480),
    Box(54, 174, 178, 242),  Box(250, 380, 372, 448), Box(500, 230, 622, 298),
    Box(480, 186, 602, 254),
};

// The menu bar: the whole bar in frames 1 and 2, each entry's highlight from its x offset.
constexpr FramePictureSpec MenuEntryPicture(int frame, const char* label) {
    // Each entry spans from its own x offset to the next entry's offset, and the last one spans to
    // 640. For example, frame 5 runs from consoleMenuOffsets[2] to consoleMenuOffsets[3].
    const int left = consoleMenuOffsets[frame - 3];
    const int right = frame == 11 ? 640 : consoleMenuOffsets[frame - 2];
    return {static_cast<int16_t>(frame), static_cast<int16_t>(frame), Box(left, 0, right, 22),
            label, fpsOutline | fpsHighlight};
}
constexpr FramePictureSpec menuPictures[] = {
    {1, 2, Box(0, 0, 640, 22), "", fpsFilled | fpsOutline},
    MenuEntryPicture(3, "LIFE SUPPORT"),
    MenuEntryPicture(4, "POWER"),
    MenuEntryPicture(5, "DIAGNOSTICS"),
    MenuEntryPicture(6, "SECURITY"),
    MenuEntryPicture(7, "PERSONNEL"),
    MenuEntryPicture(8, "ABDUCTEES"),
    MenuEntryPicture(9, "OPERATIONS"),
    MenuEntryPicture(10, "SCHEDULE"),
    MenuEntryPicture(11, "MESSAGES"),
};
// Both menu sprites share the same pictures, so the hit test in MenuBar works before and after the
// broadcast.
constexpr SpriteSpec consoleSprites[] = {
    {.resource = static_cast<ResourceNumber>(consoleMenuSprite),
     .first = 1,
     .last = 11,
     .pictures = menuPictures},
    {.resource = static_cast<ResourceNumber>(consoleEarlyMenuSprite),
     .first = 1,
     .last = 11,
     .pictures = menuPictures},
};
constexpr SoundSpec consoleSounds[] = {{Sound(101, 12)}, {Sound(101, 13)}};
// Lists the life-support background, index 1, which LifeSupport tests.
constexpr int16_t lifeSupportBackground[] = {1};

}  // namespace

// Scene 153 has no walking, so its walk map is declared empty.
const SceneManifest robotConsoleManifest{.scene = 153,
                                         .flags = smEmptyWalkMap,
                                         .backgrounds = lifeSupportBackground,
                                         .hotspots = consoleZones,
                                         .codeRects = consoleCodeRects,
                                         .sprites = consoleSprites,
                                         .sounds = consoleSounds};
