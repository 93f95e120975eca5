// Scene 505: the ship's equipment storage. Two lockers open as close-ups from their shelves;
// each has a sliding cover with a button and holds two of one kind of item, the kind by the
// shelf clicked.
#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/late/equipment_storage_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/lower_rooms.h"

#include "items/inventory_objects_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Cover frames run from 2, shut, to 11, fully open.
constexpr int32_t coverShut = 2, coverOpen = 11;
constexpr int32_t contentsShown = 5;  // the contents can be hovered from this cover frame
constexpr int32_t lockRefusalLimit = 10101;
constexpr int32_t allPartnerBehaviours =
    partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick;

// No points here, only the 0,0 end pair.
constexpr uint16_t noWalkPoints[] = {0, 0};

// Our own colours for the storage's figures.
ActorPalette storagePalette = MakeActorPalette(24, 38, 22);

// Keys are line numbers. 1 to 7 come from the shelves. 51 and 61 are window base + 1 for the parts
// and tool lockers. 53, 532, 63 and 632 are the labels' lines.
constexpr OwnLine roomLines[] = {
    {1, "Helmets. Protective head-gear."},
    {2, "Space suits, for walks outside the ship."},
    {5, "Various electronic parts.|No need to fill my pockets before I know what I need."},
    {7, "Various maintenance equipment."},
    {51, "I've already taken two."},
    {53, "\"COMM-LINK IMPLANT, TYPE 4\"."},
    {532, "\"Y-MICROJACKS\"."},
    {61, "I've already taken two."},
    {63, "\"WIRE CUTTERS\"."},
    {632, "\"MAINTENANCE KEYS, MODEL K\"."},
};

// One locker: its words, its place in the close-ups and what its two contents give.
struct Locker {
    const CloseUpWindow window;
    // The fields point at the state the locker drives, so one set of functions serves both
    // constant lockers.
    int32_t* contents;
    int32_t* coverFrame;
    int32_t* coverDir;
    int32_t* coverTime;
    // The counts run from 0 to 2. TakeFrom gives the first item at the first take and the second
    // at the next.
    int32_t* taken[2];      // by contents: 0, 1
    // Rows follow the kind (0 or 1) that *contents selects, and columns follow the take.
    int32_t items[2][2];    // by contents: the first and the second item
    const char* labels[2];  // by contents
    int32_t labelLines[2];  // by contents
    int32_t shelfZone;      // the locker closes once the player leaves it
};

// The parts locker: window zones 51 to 55, shelf zone 4. Kind 0 holds the microjacks and kind 1
// the communicators.
const Locker partsLocker{
    .window = {.open = &partsLockerOpen,
               .x = &partsLockerX,
               .y = &partsLockerY,
               .width = 150,
               .height = 150,
               .base = 50,
               .picture = MakeResourceNumber(505, 7, 10),
               .zoneMap = MakeResourceNumber(505, 4, 10)},
    .contents = &partsLockerContents,
    .coverFrame = &partsCoverFrame,
    .coverDir = &partsCoverDir,
    .coverTime = &partsCoverTime,
    .taken = {&jacksTaken, &communicatorsTaken},
    .items = {{itemYMicrojack167, itemYMicrojack168}, {itemCommunicator160, itemCommunicator161}},
    .labels = {"Y-MICROJACK", "COMM.EQUIPMENT"},
    .labelLines = {532, 53},
    .shelfZone = 4,
};

// The tool locker: window zones 61 to 65, shelf zone 3. Kind 0 holds the keys and kind 1 the
// cutters.
const Locker toolLocker{
    .window = {.open = &toolLockerOpen,
               .x = &toolLockerX,
               .y = &toolLockerY,
               .width = 150,
               .height = 150,
               .base = 60,
               .picture = MakeResourceNumber(505, 7, 11),
               .zoneMap = MakeResourceNumber(505, 4, 11)},
    .contents = &toolLockerContents,
    .coverFrame = &toolCoverFrame,
    .coverDir = &toolCoverDir,
    .coverTime = &toolCoverTime,
    .taken = {&keysTaken, &cuttersTaken},
    .items = {{itemMaintenanceKey165, itemMaintenanceKey166}, {itemCutter158, itemCutter162}},
    .labels = {"MAINTENANCE KEY", "WIRE CUTTER"},
    .labelLines = {632, 63},
    .shelfZone = 3,
};

// The click is consumed, so no later handler in the same frame sees it.
bool Clicked() {
    if (leftClick == 0) return false;
    leftClick = 0;
    return true;
}

// The cover moves one frame per 1/15 s in the current direction. It is clamped to 2 to 11 and
// stops at either end.
void StepCover(const Locker& l) {
    int32_t& frame = *l.coverFrame;
    int32_t& direction = *l.coverDir;
    if (direction == 0) return;
    Stepped(frame);
    StepFrames(*l.coverTime, step15th, false, [&] {
        frame += direction;
        if (frame <= coverShut) {
            frame = coverShut;
            direction = 0;
        } else if (frame >= coverOpen) {
            frame = coverOpen;
            direction = 0;
        }
        return direction != 0;
    });
}

void TakeFrom(const Locker& l, int32_t kind) {
    int32_t& taken = *l.taken[kind];
    if (taken >= 2) {
        SayLineOrDefaultReply(l.window.base + 1);
        return;
    }
    if (!HandsFree()) return;
    if (taken < 0) taken = 0;
    taken++;
    TakeItemInHand(l.items[kind][taken - 1]);
}

void RunLocker(const Locker& l) {
    if (*l.window.open == 0) return;
    // Any nonzero *contents selects the second kind.
    const int32_t kind = *l.contents != 0 ? 1 : 0;
    const int32_t base = l.window.base;
    Stepped(*l.window.x);
    Stepped(*l.window.y);
    UpdateCloseUpWindow(l.window);
    DrawWindowPicture(l.window, 0);
    // The count, clamped to 0 to 2, picks the drawn part. Kind 1 uses parts 12 to 14 and kind 0
    // uses 15 to 17, so one item taken of kind 0 draws part 16.
    const int32_t taken = *l.taken[kind] < 0 ? 0 : (*l.taken[kind] > 2 ? 2 : *l.taken[kind]);
    DrawWindowPart(l.window, (kind == 1 ? 12 : 15) + taken);
    AddSprite(10112, l.window.picture, *l.coverFrame, *l.window.x, *l.window.y);
    StepCover(l);
    // Below cover frame 5, hovering the contents or the cover sets cursorHotspot to -1, so the
    // room's hotspots cannot react either.
    const bool contentsHidden = *l.coverFrame < contentsShown;
    // Window zones are numbered base + 1 to base + 5. Subtracting the base gives 1 contents, 2
    // cover, 3 label, 4 button and 5 close.
    switch (cursorHotspot - base) {
        case 1:
            if (contentsHidden) {
                cursorHotspot = -1;
                break;
            }
            ShowLabel(l.labels[kind]);
            if (Clicked()) TakeFrom(l, kind);
            break;
        case 2:
            if (contentsHidden) {
                cursorHotspot = -1;
                break;
            }
            ShowLabel("COVER");
            // Clicking the visible cover starts it closing. StepCover then stops it at the shut
            // frame.
            if (Clicked()) *l.coverDir = -1;
            break;
        case 3:
            ShowLabel("LABEL");
            if (Clicked()) SayLineOrDefaultReply(l.labelLines[kind]);
            break;
        case 4:
            ShowLabel("BUTTON");
            // The button works only on a shut cover. It restarts the cover from the shut frame
            // toward open.
            if (Clicked() && *l.coverFrame <= coverShut) {
                *l.coverDir = 1;
                *l.coverFrame = coverShut;
            }
            break;
        case 5:
            HandleCloseZone(l.window, base + 5, 1);
            break;
        default:
            break;
    }
    // The window closes as soon as the player stands outside the locker's shelf zone.
    if (!PlayerInZone(l.shelfZone)) *l.window.open = 0;
}

// Each opening starts with the cover shut. The button has to be pressed again to see the contents.
void OpenLocker(const Locker& l, int32_t contents, int32_t x, int32_t y) {
    *l.window.open = 1;
    *l.contents = contents;
    *l.window.x = x;
    *l.window.y = y;
    *l.coverFrame = coverShut;
}

void RunWalkActions() {
    // The high byte of each code is the hotspot number. The low byte is the shelf zone of the
    // locker it opens: 3 for tools, 4 for parts.
    const int32_t action = ArrivedAction();
    if (action == 0) return;
    walkAction = 0;
    switch (action) {
        case 1:
            nextScene = 513;
            break;
        case 0x403:
            // Hardware/tools opens the tool locker on kind 1, the wire cutters.
            OpenLocker(toolLocker, 1, 470, 80);
            break;
        case 0x504:
            if (wireRemarkDone != 0)
                OpenLocker(partsLocker, 0, 115, 110);
            else
                SayLine(5);
            break;
        case 0x604:
            // Electronic devices open the parts locker on kind 1, the communicators.
            OpenLocker(partsLocker, 1, 70, 250);
            break;
        case 0x703:
            // The refusal mark only ever holds 0 or 1: the keys are always there.
            if (lockRefusalDone < lockRefusalLimit)
                OpenLocker(toolLocker, 0, 485, 230);
            else
                SayLine(7);
            break;
        default:
            break;
    }
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            ShowLabel("HELMETS");
            if (Clicked()) {
                TurnPlayerTo(0);
                SayLine(1);
            }
            break;
        case 2:
            ShowLabel("SPACE SUITS");
            if (Clicked()) {
                TurnPlayerTo(5);
                SayLine(2);
            }
            break;
        case 3:
            // Hotspot 3 is the way out. Its walk ends in action 1, which goes to 513.
            ExitHotspot(cursorArrowDown, 368, 451, 9, 1);
            break;
        case 4:
            ShowLabel("HARDWARE/TOOLS");
            WalkToAction(398, 359, 0, 0x403);
            break;
        case 5:
            ShowLabel("ELECTRONIC PARTS");
            WalkToAction(342, 313, 0, 0x504);
            break;
        case 6:
            ShowLabel("ELECTRONIC DEVICES");
            WalkToAction(342, 313, 1, 0x604);
            break;
        case 7:
            ShowLabel("MAINTENANCE EQUIPMENT");
            WalkToAction(398, 359, 1, 0x703);
            break;
        default:
            break;
    }
}

}  // namespace

void EnterScene505(int32_t) {
    SetWalkArea(-224.277f, 125.804f, 126.8f, -45.7f, 127.697f, 124.004f, 166.5f, noWalkPoints,
                storagePalette.data());
    SetMusicTheme(savedMusicTheme);
    // A player arriving from 513 steps in at the exit point 368,451.
    if (currentScene == 513) PlacePlayerSteppingIn(368, 451, 3);
    // Covers are reset on every entry. An open window closes on the next frame if the player is
    // not in its shelf zone.
    partsCoverFrame = toolCoverFrame = coverShut;
    partsCoverDir = toolCoverDir = 0;
}

int32_t Scene505() {
    // The lockers run before the walk actions and hotspots. Their zones, 51 to 65, lie outside the
    // room's hotspot cases 1 to 7.
    RunLocker(partsLocker);
    RunLocker(toolLocker);
    SpeakOwnLines(roomLines);
    RunWalkActions();
    HandlePartnerHotspot(allPartnerBehaviours);
    RunHotspots();
    return 0;
}
