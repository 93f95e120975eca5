#include "tools/play/ship_road.h"
#include "tools/play/road_steps.h"

#include <algorithm>
#include <string>

#include "engine/game_clock.h"
#include "engine/resource.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/walk_area.h"
#include "scenes/late/cargo_bay_words.h"
#include "scenes/late/character_switch_words.h"
#include "scenes/late/cockpit_words.h"
#include "scenes/late/deck_words.h"
#include "scenes/late/elevator_cabin_words.h"
#include "scenes/late/equipment_storage_words.h"
#include "scenes/late/hibernation_room_words.h"
#include "scenes/late/junction_words.h"
#include "scenes/late/landing_words.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/scanner_door_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_door.h"
#include "scenes/late/ship_elevator_words.h"

#include "items/conversation_trees_words.h"
#include "items/gadget_closeups_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/memorizer_closeup.h"
#include "items/memorizer_texts.h"
#include "items/memorizer_words.h"
#include "runtime/conversation_words.h"
#include "runtime/dialog_choices.h"
#include "runtime/scene_runner_words.h"
#include "tools/play/colony_return_road.h"
#include "tools/play/escape_road.h"

namespace {

constexpr ResourceNumber cardSlotZones = MakeResourceNumber(0, 4, 30501);
constexpr ResourceNumber callPanelZones = MakeResourceNumber(0, 4, 30502);
constexpr ResourceNumber partsLockerZones = MakeResourceNumber(505, 4, 10);
constexpr ResourceNumber toolLockerZones = MakeResourceNumber(505, 4, 11);
// The container's close-up: its map in front of the crates, and behind them.
constexpr ResourceNumber crateZones = MakeResourceNumber(502, 4, 10);
constexpr ResourceNumber behindZones = MakeResourceNumber(502, 4, 11);
constexpr int32_t behindTheCrates = 4, floorBehind = 1, valveBehind = 5;
// The container's open and shut lid.
constexpr int32_t lidUp = 39;
// The memorizer's local list: the key-code's row; the link command of the container.
constexpr int32_t keyCodeRow = 4;
constexpr int32_t slotZone = 2, slotCloseZone = 3, callZone = 1;
// The booth's maintenance panel: its close button, the two microslots (the lock while the
// cover is shut; the tank slot while a tank is in or held), the red and blue wire ends.
constexpr ResourceNumber maintPanelZones = MakeResourceNumber(501, 4, 11);
constexpr int32_t panelClose = 1, leftMicroslot = 2, rightMicroslot = 3, redWireEnd = 4;
constexpr int32_t coverShut = 2, tankOut = 11, tankIn = 18;
// The cabin's buttons for levels C and D.
constexpr int levelC = 2, levelD = 3;
// A door above this frame lets a walk through.
constexpr int32_t doorPassable = 12;
constexpr int32_t lockerTake = 1, lockerButton = 4, lockerClose = 5;
// The card slot's accepted count, the locker's open cover, the booth's open lid.
constexpr int32_t cardAccepted = 10, coverOpen = 11, lidOpen = 30;
constexpr int32_t walker = 0, bloom = 1;
// The card slot's longest reading and a step more (clock units), and the frames by which the
// two readings' verdicts lie apart, with a margin.
constexpr int32_t longestRead = 7 * 16384, readSpread = 20;
// The frames by which two of the elevator's rides can end apart (two seconds each), with a
// margin.
constexpr int ridesSpread = 2 * 61 + 10;
// The same for one ride.
constexpr int rideSpread = 61 + 10;
// Where a talk's lines are clicked on, and the frames kept clear after a talk.
constexpr int talkX = 320, talkY = 240, talkMargin = 6;

// BLOOM's choices the road takes by name.
constexpr int32_t nothingLeft = 840, waitForTheCall = 850, oneMoreThing = 860;
constexpr int32_t thatIsAll = 830, aRequest = 820;
// Choices that end the talk or hand control over: never taken while topics are told.
constexpr int32_t notATopic[] = {200, 205, 810, 820, 830, 840, 850, 860};

bool Offered(const RoadTalk& talk, int32_t id) {
    const std::vector<int32_t> menu = talk.Menu();
    return std::find(menu.begin(), menu.end(), id) != menu.end();
}

bool ClickThrough(GameDriver& game, RoadTalk& talk) {
    return game.Check(talk.ClickThrough(3000), "a talk stalled");
}

bool Choose(GameDriver& game, RoadTalk& talk, int32_t id) {
    return game.Check(talk.Choose(id), "choice " + std::to_string(id) + " is not offered") &&
           ClickThrough(game, talk);
}

// BLOOM's topics told, the first offered each time, until `id` is offered.
bool TellUntil(GameDriver& game, RoadTalk& talk, int32_t id) {
    for (int told = 0; !Offered(talk, id); told++) {
        REQUIRE(told < 40 && !talk.Menu().empty(), "BLOOM's talk reaches " + std::to_string(id));
        int32_t next = 0;
        for (int32_t offered : talk.Menu())
            if (next == 0 && std::find(std::begin(notATopic), std::end(notATopic), offered) ==
                                 std::end(notATopic))
                next = offered;
        REQUIRE(next != 0, "a topic to tell");
        if (!Choose(game, talk, next)) return false;
    }
    return true;
}

// Waits until the player and the partner stand, then clicks the partner's figure: the talk
// with the partner starts.
bool TalkToThePartner(GameDriver& game) {
    WAIT([] { return !IsActorBusy(playerActor) && !IsActorBusy(partnerActor) && walkAction == 0; },
         400, "the heroes standing");
    const FigureRect r =
        GetFigureRect(SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y));
    game.ClickAt(r.left + r.width / 2, r.top + r.height / 2);
    WAIT([] { return conversation == shipPartnerConversationId; }, 60, "the partner's talk");
    return true;
}

// The item given to the other hero from the panel while the talk's menu shows: the cursor on
// its slot draws the GIVE sentence, the click hands it over.
bool Give(GameDriver& game, int32_t item) {
    // The menu left to show a while first: a replay whose talk opens a frame later has the
    // icon up by the time the cursor reaches it.
    game.RunFrames(talkMargin);
    game.OpenPanel();
    int x = 0, y = 0;
    game.PanelZonePoint(game.ShowInPanel(item), &x, &y);
    game.Hover(x, y);
    game.ClickAt(x, y);
    REQUIRE(HasItem(item) == 0 && HasEverOwnedItem(item) != 0, "the item given");
    // Nothing came into the hand: a right click beside the panel closes it.
    game.RightClick(320, 200);
    REQUIRE(inventoryPanelState == 0, "the panel closed");
    return true;
}

// The door's hotspot clicked until its close-up (`open`) shows with the player standing at the
// front spot: a walk that passes the front zone on its way opens the close-up early, and it
// closes again while the walk leaves the zone.
bool ToTheFrontSpot(GameDriver& game, int hotspot, const int32_t* open) {
    for (int tries = 0; tries < 2 && *open == 0; tries++) {
        game.ClickWhenIdle(hotspot);
        if (game.RunUntilIdle(900) < 0) return false;
    }
    REQUIRE(*open != 0, "the door's close-up");
    return true;
}

// A door opened with a card: the walk to its front spot opens the card slot, the card is read
// and accepted, the slot is closed.
bool OpenWithCard(GameDriver& game, int hotspot, const int32_t* frame) {
    if (!ToTheFrontSpot(game, hotspot, &slotPanelState)) return false;
    game.TakeFromPanel(itemStdCard);
    game.ClickWindowZone(cardSlotZones, slotZone, slotPanelX, slotPanelY);
    // The reading takes four or six quarter seconds by a draw: the card stays in hand for the
    // longer one, so that a replay that draws the other reads it too.
    const int32_t read = gameClock;
    WAIT(
        [read] {
            return slotReadCount == cardAccepted && GameTimeDiff(gameClock, read) > longestRead;
        },
        200, "the card accepted");
    game.RightClickItemBack();
    game.ClickWindowZone(cardSlotZones, slotCloseZone, slotPanelX, slotPanelY);
    WAIT([frame] { return *frame == doorOpen; }, 200, "the door open");
    // Opened half a second later after the longer reading.
    game.RunFrames(readSpread);
    return true;
}

// A door opened with its button: the walk to its front spot opens the button's close-up.
bool OpenWithButton(GameDriver& game, int hotspot, const int32_t* frame) {
    if (!ToTheFrontSpot(game, hotspot, &buttonPanelOpen)) return false;
    game.ClickAt(buttonPanelX + 20, buttonPanelY + 10);
    WAIT([frame] { return *frame == doorOpen; }, 200, "the door open");
    return true;
}

// The open door's hotspot: the walk through it into `scene`.
bool GoThrough(GameDriver& game, int hotspot, int32_t scene) {
    game.ClickWhenIdle(hotspot);
    WAIT([scene] { return currentScene == scene; }, 600, "scene " + std::to_string(scene));
    return true;
}

// The switch icon beside the inventory icon, clicked; the animation played out.
bool ClickTheSwitch(GameDriver& game) {
    const int x = inventoryIconX <= 300 ? 0 : 590;
    const int y = inventoryIconY <= 80 ? inventoryIconY + 64 : inventoryIconY - 50;
    game.Hover(x + 25, y + 25);
    game.ClickAt(x + 25, y + 25);
    REQUIRE(switchStep != 0, "the switch icon offered");
    return true;
}

// A locker close-up of the storage: its zone map, whether it is open, its cover's frame and
// its top-left.
struct Locker {
    ResourceNumber zones;
    const int32_t *open, *cover, *x, *y;
};
const Locker toolLocker{toolLockerZones, &toolLockerOpen, &toolCoverFrame, &toolLockerX,
                        &toolLockerY};
const Locker partsLocker{partsLockerZones, &partsLockerOpen, &partsCoverFrame, &partsLockerX,
                         &partsLockerY};

// The locker opened from its shelf (`hotspot`; the tool lockers' 7 the keys, 4 the cutters;
// the parts shelf 5 the Y-MICROJACKs): its cover opened, `item` taken and put away, the
// locker closed.
bool TakeFromLocker(GameDriver& game, int hotspot, const Locker& locker, int32_t item) {
    game.ClickWhenIdle(hotspot);
    WAIT([&locker] { return *locker.open != 0; }, 400, "the locker");
    game.RunFrames(1);
    game.ClickWindowZone(locker.zones, lockerButton, *locker.x, *locker.y);
    WAIT([&locker] { return *locker.cover == coverOpen; }, 200, "the locker's cover open");
    game.ClickWindowZone(locker.zones, lockerTake, *locker.x, *locker.y);
    game.FlyHome();
    REQUIRE(heldItem == item, "the item in hand");
    game.RightClickItemBack();
    game.ClickWindowZone(locker.zones, lockerClose, *locker.x, *locker.y);
    REQUIRE(*locker.open == 0, "the locker closed");
    return true;
}

// The container's close-up from its front spot, turned to behind the crates.
bool BehindTheCrates(GameDriver& game) {
    game.ClickWhenIdle(4);
    WAIT([] { return containerView == 1 && !IsActorBusy(playerActor); }, 600,
         "the container's close-up");
    game.RunFrames(2);
    game.ClickWindowZone(crateZones, behindTheCrates, containerViewX, containerViewY);
    REQUIRE(containerView == 2, "behind the crates");
    game.RunFrames(2);
    return true;
}

// Closed by a click on its bare corner.
bool CloseTheContainerView(GameDriver& game) {
    game.ClickAt(containerViewX + 270, containerViewY + 205);
    REQUIRE(containerView == 0, "the close-up closed");
    game.RunFrames(2);
    return true;
}

// Up or down by the elevator: its door (`doorHotspot`, `doorFrame`) opened by a call from
// its front spot unless it stands open, into the cabin, the level's button, out at `level`.
bool RideTo(GameDriver& game, int doorHotspot, const int32_t* doorFrame, int button,
            int32_t level) {
    game.RunUntilIdle();
    if (*doorFrame <= doorPassable) {
        if (!ToTheFrontSpot(game, doorHotspot, &callPanelOpen)) return false;
        game.ClickWindowZone(callPanelZones, callZone, callPanelX, callPanelY);
    }
    // A ride takes two to four seconds by a draw: each is waited out for as long as a replay's
    // could take.
    WAIT([doorFrame] { return *doorFrame == doorOpen; }, 900, "the elevator door open");
    game.RunFrames(rideSpread);
    if (!GoThrough(game, doorHotspot, 512)) return false;
    game.RunFrames(2);
    game.ClickHotspot(button);
    WAIT(
        [level] {
            return elevatorLevel == level && elevatorState == 0 && cabinIndicatorTarget == 0;
        },
        900, "level " + std::to_string(level));
    game.RunFrames(rideSpread);
    game.ClickHotspot(1);
    WAIT([level] { return currentScene == level; }, 60, "scene " + std::to_string(level));
    return true;
}

// From the junction into the storage: its door opened with the card unless it stands open.
bool IntoTheStorage(GameDriver& game) {
    game.RunUntilIdle();
    if (junctionStorageDoorFrame <= doorPassable &&
        !OpenWithCard(game, 2, &junctionStorageDoorFrame))
        return false;
    WAIT([] { return junctionStorageDoorFrame == doorOpen; }, 200, "the storage door open");
    return GoThrough(game, 2, 505);
}

// The booth's maintenance panel opened from its spot beside the booth.
bool OpenTheMaintenancePanel(GameDriver& game) {
    game.ClickWhenIdle(4);
    WAIT([] { return maintPanelOpen != 0; }, 600, "the maintenance panel");
    game.RunFrames(2);
    return true;
}

// A click on a zone of the maintenance panel, and a frame for it to take effect.
void PanelZone(GameDriver& game, int zone) {
    game.ClickWindowZone(maintPanelZones, zone, maintPanelX, maintPanelY);
    game.RunFrames(1);
}

}  // namespace

GameTalk::GameTalk(GameDriver& game) : game(game) {}

GameTalk::~GameTalk() = default;

colony_return_road::TalkPace& GameTalk::Pace() {
    // A talk in a close-up without the hero (the booth's) waits for no walk of his.
    if (!pace) pace = std::make_unique<colony_return_road::TalkPace>(playerActor.state != 0);
    return *pace;
}

std::vector<int32_t> GameTalk::Menu() const {
    std::vector<int32_t> ids;
    if (conversation == 0 || dialogChoiceCount == 0 || dialogChoices[0].width == 0) return ids;
    for (int32_t i = 0; i < dialogChoiceCount; i++)
        ids.push_back(static_cast<int32_t>(dialogChoices[i].id));
    return ids;
}

bool GameTalk::ClickThrough(int limit) {
    for (int n = 0; n < limit; n++) {
        if (conversation == 0) {
            // The frames after the talk kept clear of the next step.
            pace.reset();
            game.RunFrames(talkMargin);
            return true;
        }
        Pace().Note();
        if (!Menu().empty()) return true;
        if (conversation < 0 || !Pace().LineTakesAClick()) {
            game.RunFrames(1);
            continue;
        }
        colony_return_road::ClickTheLine(game, talkX, talkY);
    }
    return false;
}

bool GameTalk::Choose(int32_t id) {
    for (int n = 0; n < 300 && !Pace().ShownAWhile(); n++) {
        game.RunFrames(1);
        Pace().Note();
    }
    const DialogChoice* pick = nullptr;
    for (int32_t i = 0; i < dialogChoiceCount && conversation > 0; i++)
        if (static_cast<int32_t>(dialogChoices[i].id) == id && dialogChoices[i].width != 0)
            pick = &dialogChoices[i];
    if (pick == nullptr) return false;
    game.ClickAt(pick->x + pick->width / 2, pick->y + pick->height / 2);
    // The question waits for a click: it is clicked away once it has shown a while.
    game.RunFrames(talkMargin);
    if (conversation < 0) game.ClickAt(talkX, talkY);
    for (int n = 0; n < 30 && conversation < 0; n++) game.RunFrames(1);
    Pace().Note();
    return conversation >= 0;
}

namespace ship_road {

bool TheFullTank(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep) {
    REQUIRE(currentScene == 502 && shipPhase == 0 && activeCharacter == walker,
            "WALKER in the cargo bay in phase 0");
    REQUIRE(tankSlotFrame == tankIn && tankSlotFull != 0 && rackEmptyTank != 0,
            "the full tank in the booth's slot, the empty one in the rack");
    // The first meeting's topics told: the main menu offers the request.
    if (!TalkToThePartner(game) || !ClickThrough(game, talk) || !TellUntil(game, talk, aRequest) ||
        !Choose(game, talk, aRequest))
        return false;
    WAIT([] { return switchStep == 0 && activeCharacter == bloom; }, 300, "control to BLOOM");
    NAMED_MILESTONE("BLOOM asked");

    // The key from the storage's tool locker.
    if (!OpenWithCard(game, 2, &cargoDoorFrame) || !GoThrough(game, 2, 513) ||
        !IntoTheStorage(game) || !TakeFromLocker(game, 7, toolLocker, itemMaintenanceKey165))
        return false;
    NAMED_MILESTONE("the MAINTENANCE KEY");

    // Up to the deck, where the crewman greets BLOOM once, and by the elevator to level C.
    if (!GoThrough(game, 3, 513) || !GoThrough(game, 4, 503)) return false;
    WAIT([] { return conversation != 0; }, 900, "the crewman's greeting");
    if (!ClickThrough(game, talk)) return false;
    if (!RideTo(game, 4, &deckElevatorDoorFrame, levelC, 501)) return false;

    // The key opens the cover; the full tank out of its slot; a wire taken and dropped.
    if (!OpenTheMaintenancePanel(game)) return false;
    game.TakeFromPanel(itemMaintenanceKey165);
    PanelZone(game, rightMicroslot);
    WAIT([] { return maintCoverFrame == coverOpen; }, 200, "the cover open");
    game.FlyHome();
    REQUIRE(heldItem == 0 && HasItem(itemMaintenanceKey165) != 0, "the key back");
    PanelZone(game, leftMicroslot);
    WAIT([] { return tankSlotFrame == tankOut; }, 200, "the tank out");
    game.FlyHome();
    REQUIRE(heldItem == itemFullGasTank, "the FULL GAS TANK in hand");
    game.RightClickItemBack();
    PanelZone(game, redWireEnd);
    REQUIRE(heldWire == 1 && wireRemarkDone != 0, "the red wire's end taken");
    game.RunFrames(talkMargin);
    PanelZone(game, panelClose);
    REQUIRE(maintPanelOpen == 0 && heldWire == 0 && redWirePlug == 1, "the wire dropped");
    NAMED_MILESTONE("the wire's remark");

    // Down again for a Y-MICROJACK from the parts shelf.
    if (!RideTo(game, 1, &hibernationDoorFrame, levelD, 503) || !GoThrough(game, 1, 513) ||
        !IntoTheStorage(game))
        return false;
    if (!TakeFromLocker(game, 5, partsLocker, itemYMicrojack167)) return false;
    NAMED_MILESTONE("the Y-MICROJACK");

    // Up again: the rack's empty tank, the jack in the left microslot, both wires through it,
    // the empty tank in the slot.
    if (!GoThrough(game, 3, 513) || !GoThrough(game, 4, 503) ||
        !RideTo(game, 4, &deckElevatorDoorFrame, levelC, 501))
        return false;
    game.ClickWhenIdle(7);
    WAIT([] { return rackEmptyTank == 0; }, 600, "the empty tank from the rack");
    game.FlyHome();
    REQUIRE(heldItem == itemEmptyGasTank, "the EMPTY GAS TANK in hand");
    game.RightClickItemBack();
    if (!OpenTheMaintenancePanel(game)) return false;
    game.TakeFromPanel(itemYMicrojack167);
    PanelZone(game, leftMicroslot);
    REQUIRE(leftMicroslotJack == itemYMicrojack167 && heldItem == 0, "the jack in the left");
    PanelZone(game, redWireEnd);
    REQUIRE(heldWire == 1, "the red wire's end");
    PanelZone(game, leftMicroslot);
    REQUIRE(redWirePlug == 3 && heldWire == 0, "the red wire through the jack");
    PanelZone(game, rightMicroslot);
    REQUIRE(heldWire == 2, "the blue wire's end");
    PanelZone(game, leftMicroslot);
    REQUIRE(blueWirePlug == 4 && heldWire == 0, "the blue wire through the jack");
    game.TakeFromPanel(itemEmptyGasTank);
    PanelZone(game, leftMicroslot);
    WAIT([] { return tankSlotFrame == tankIn; }, 200, "the empty tank in");
    REQUIRE(tankSlotFull == 0, "the empty tank in the slot");
    game.ClickWindowZone(maintPanelZones, 6, maintPanelX, maintPanelY);
    WAIT([] { return maintCoverFrame == coverShut; }, 200, "the cover shut");
    PanelZone(game, panelClose);
    REQUIRE(maintPanelOpen == 0, "the panel closed");
    // The error is worked out anew at most half a second later.
    game.RunFrames(30);
    REQUIRE(boothError == 0, "no booth error");
    NAMED_MILESTONE("the booth rewired");

    // Back to WALKER with the full tank.
    if (!RideTo(game, 1, &hibernationDoorFrame, levelD, 503) || !GoThrough(game, 1, 513) ||
        !OpenWithButton(game, 1, &junctionCargoDoorFrame) || !GoThrough(game, 1, 502) ||
        !TalkToThePartner(game) || !ClickThrough(game, talk) || !Give(game, itemFullGasTank) ||
        !Choose(game, talk, thatIsAll))
        return false;
    WAIT([] { return switchStep == 0 && activeCharacter == walker; }, 300, "control to WALKER");
    REQUIRE(HasItem(itemFullGasTank) != 0, "WALKER with the FULL GAS TANK");
    NAMED_MILESTONE("the tank given");
    return true;
}

bool WaitForTheCall(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep) {
    REQUIRE(currentScene == 502 && shipPhase == 0, "the cargo bay in phase 0");
    if (!TalkToThePartner(game) || !ClickThrough(game, talk) ||
        !TellUntil(game, talk, nothingLeft) || !Choose(game, talk, nothingLeft))
        return false;
    REQUIRE(Offered(talk, oneMoreThing), "the waiting menu");
    if (!Choose(game, talk, oneMoreThing) || !Choose(game, talk, nothingLeft)) return false;
    // BLOOM's answer read to its end: a click would cut the black hold short.
    REQUIRE(talk.Choose(waitForTheCall), "the wait offered");
    WAIT([] { return conversation == 0; }, 600, "BLOOM's answer");
    REQUIRE(shipPhase == 1 && shipTransition == 0x65, "phase 1, the wait");
    WAIT([] { return shipTransition == 0x66; }, 300, "the fade over");
    NAMED_MILESTONE("the wait");
    return true;
}

bool TheCrewCall(GameDriver& game, const ShipMilestone& keep) {
    WAIT([] { return currentScene == 503 && deckSequence == 201; }, 300, "the alarm on the deck");
    NAMED_MILESTONE("503 200");
    WAIT([] { return currentScene == 507 && hibernationCallStep == 210; }, 300,
         "the call in the life-support room");
    NAMED_MILESTONE("507 210");
    WAIT([] { return currentScene == 504 && cockpitSequence >= 220; }, 400, "the cockpit");
    NAMED_MILESTONE("504 220");
    WAIT([] { return currentScene == 503 && deckSequence >= 230; }, 400, "the change of posts");
    NAMED_MILESTONE("503 230");
    WAIT([] { return currentScene == 502 && cargoTrapStep >= 240; }, 900, "the cargo bay's call");
    NAMED_MILESTONE("502 240");
    return true;
}

bool TheFarewell(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep) {
    WAIT([] { return cargoTrapStep == 241 && conversation == shipPartnerConversationId; }, 600,
         "BLOOM's farewell");
    REQUIRE(dialoguePosition >= 870, "the talk at 870");
    if (!ClickThrough(game, talk)) return false;
    REQUIRE(conversation == 0, "the farewell over");
    WAIT([] { return cargoTrapStep == 0; }, 600, "the call over");
    REQUIRE(boothError == 0 && hibernationSequence == 0 && currentScene == 502,
            "no booth error: no crew in the hibernation room");
    WAIT([] { return switchStep == 0 && activeCharacter == bloom; }, 300, "control to BLOOM");
    NAMED_MILESTONE("the call over");
    return true;
}

bool ShareTheCommunicators(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep,
                           bool withTools) {
    REQUIRE(currentScene == 502 && activeCharacter == bloom && HasItem(itemStdCard) != 0,
            "BLOOM with the card in the cargo bay");
    // The cargo door, the junction's storage door, the electronics locker.
    if (!OpenWithCard(game, 2, &cargoDoorFrame) || !GoThrough(game, 2, 513) ||
        !OpenWithCard(game, 2, &junctionStorageDoorFrame) || !GoThrough(game, 2, 505))
        return false;
    game.ClickWhenIdle(6);
    WAIT([] { return partsLockerOpen != 0 && partsLockerContents == 1; }, 400,
         "the communicators' locker");
    game.ClickWindowZone(partsLockerZones, lockerButton, partsLockerX, partsLockerY);
    WAIT([] { return partsCoverFrame == coverOpen; }, 200, "the cover open");
    for (const int32_t item : {itemCommunicator160, itemCommunicator161}) {
        game.ClickWindowZone(partsLockerZones, lockerTake, partsLockerX, partsLockerY);
        game.FlyHome();
        REQUIRE(heldItem == item, "a COMMUNICATOR in hand");
        game.RightClickItemBack();
    }
    game.ClickWindowZone(partsLockerZones, lockerClose, partsLockerX, partsLockerY);
    if (withTools) {
        if ((HasItem(itemMaintenanceKey165) == 0 &&
             !TakeFromLocker(game, 7, toolLocker, itemMaintenanceKey165)) ||
            !TakeFromLocker(game, 4, toolLocker, itemCutter158))
            return false;
        NAMED_MILESTONE("the tools");
    }
    // Back to the cargo bay; WALKER is given a communicator and the card.
    if (!GoThrough(game, 3, 513) || !OpenWithButton(game, 1, &junctionCargoDoorFrame) ||
        !GoThrough(game, 1, 502) || !TalkToThePartner(game) || !ClickThrough(game, talk) ||
        !Give(game, itemCommunicator161) || !Give(game, itemStdCard) ||
        (withTools && !Give(game, itemMemorizer)))
        return false;
    if (!Choose(game, talk, thatIsAll)) return false;
    WAIT([] { return switchStep == 0 && activeCharacter == walker; }, 300, "control to WALKER");
    // WALKER opens the door (once it has shut behind BLOOM) and stays in its doorway.
    WAIT([] { return cargoDoorFrame == 0 && cargoDoorDir == 0; }, 300, "the cargo door shut");
    if (!OpenWithCard(game, 2, &cargoDoorFrame) || !ClickTheSwitch(game)) return false;
    WAIT([] { return switchStep == 0 && activeCharacter == bloom; }, 300, "control to BLOOM");
    REQUIRE(cargoDoorFrame == doorOpen, "the door held open");
    NAMED_MILESTONE("the communicators shared");
    return true;
}

bool ToTheHibernationRoom(GameDriver& game, const ShipMilestone& keep) {
    if (!GoThrough(game, 2, 513) || !GoThrough(game, 4, 503)) return false;
    REQUIRE(deckSequence >= 80 && deckSequence <= 86, "the crew sends BLOOM up");
    WAIT([] { return currentScene == 501; }, 1500, "the hibernation room");
    REQUIRE(shipPhase == 2 && hibernationSequence == 0, "mode 70: phase 2");
    // The crew's two rides take two to four seconds each by a draw: BLOOM stands a while, so
    // that a replay whose rides took longer has her there before the next click.
    game.RunFrames(ridesSpread);
    NAMED_MILESTONE("501 in mode 70");
    return true;
}

bool IntoTheBooth(GameDriver& game, const ShipMilestone& keep) {
    game.ClickWhenIdle(5);
    WAIT([] { return boothConsoleOpen != 0; }, 400, "the booth console");
    // It takes its place in the frame after it opens.
    game.RunFrames(1);
    game.ClickAt(boothConsoleX + 100, boothConsoleY + 53);
    REQUIRE(boothChoice == 2, "programme 2");
    game.ClickAt(boothConsoleX + 100, boothConsoleY + 107);
    WAIT([] { return boothLidFrame == lidOpen; }, 200, "the lid open");
    game.ClickAt(boothConsoleX + 185, boothConsoleY + 185);
    REQUIRE(boothConsoleOpen == 0, "the console closed");
    game.ClickWhenIdle(2);
    WAIT([] { return currentScene == 516; }, 400, "the booth");
    REQUIRE(shipPhase == 21, "phase 21");
    NAMED_MILESTONE("the booth");
    return true;
}

bool TheSwitch(GameDriver& game, const ShipMilestone& keep) {
    game.RunFrames(2);
    if (!ClickTheSwitch(game)) return false;
    WAIT([] { return currentScene == 501 && hibernationSequence >= 500; }, 60,
         "the hibernation room's chain 500");
    REQUIRE(shipPhase == 3 && activeCharacter == walker, "phase 3, WALKER played");
    NAMED_MILESTONE("the switch");
    WAIT([] { return hibernationSequence == 0 && currentScene == 502; }, 900,
         "WALKER back in the cargo bay");
    WAIT([] { return playerActor.state != 0; }, 30, "WALKER standing");
    NAMED_MILESTONE("WALKER back");
    return true;
}

bool TheTrapSet(GameDriver& game, const ShipMilestone& keep) {
    REQUIRE(currentScene == 502 && shipPhase == 3 && activeCharacter == walker,
            "WALKER in the cargo bay in phase 3");
    REQUIRE(HasItem(itemFullGasTank) != 0 && HasItem(itemBiocontainer9) != 0,
            "the FULL GAS TANK and the BIOCONTAINER");
    REQUIRE(containerLidFrame == lidUp && containerLidDir == 0, "the container open");
    game.RunUntilIdle();
    // The container's code kept in the local list while it stands open.
    game.TakeFromPanel(itemMemorizer);
    if (!memorizer_keys::Link(game, deviceContainer) || !memorizer_keys::CursorTo(game, 0))
        return false;
    memorizer_keys::Key(game, keyReceive);
    REQUIRE(memorizerMessage == msgReceived || memorizerMessage == msgCodeExists,
            "the container's code kept");
    const int32_t containerRow = memorizer_keys::LocalRow(memorizerTexts.remoteCodeList[0]);
    REQUIRE(containerRow > keyCodeRow, "the container's code in the local list");
    NAMED_MILESTONE("the container's code");
    game.RightClickItemBack();
    // The tank behind the crates while the valve stays shut.
    if (!BehindTheCrates(game)) return false;
    game.TakeFromPanel(itemFullGasTank);
    game.ClickWindowZone(behindZones, floorBehind, containerViewX, containerViewY);
    REQUIRE(gasTankPlace == 2 && heldItem == 0, "the tank behind the crates");
    game.RunFrames(2);
    if (!CloseTheContainerView(game)) return false;
    // From here the implant's countdown runs: the key-code into the air takes it out.
    game.TakeFromPanel(itemMemorizer);
    if (!memorizer_keys::Transmit(game, memorizerTexts.localCodeList[keyCodeRow])) return false;
    REQUIRE(HasItem(itemWithImplant) != 0, "WITH IMPLANT");
    game.RightClickItemBack();
    NAMED_MILESTONE("WITH IMPLANT");
    if (!BehindTheCrates(game)) return false;
    game.TakeFromPanel(itemWithImplant);
    game.ClickWindowZone(behindZones, floorBehind, containerViewX, containerViewY);
    REQUIRE(implantPlace == 2 && heldItem == 0, "the implant behind the crates");
    game.RunFrames(2);
    game.ClickWindowZone(behindZones, valveBehind, containerViewX, containerViewY);
    REQUIRE(valveOpen == 1, "the valve open");
    NAMED_MILESTONE("the trap laid");
    // The lid shut by its code.
    if (!CloseTheContainerView(game)) return false;
    game.TakeFromPanel(itemMemorizer);
    if (!memorizer_keys::Transmit(game, memorizerTexts.localCodeList[containerRow])) return false;
    REQUIRE(containerLidDir < 0 && gasLeakDeadline == 0, "the lid closing");
    game.RightClickItemBack();
    NAMED_MILESTONE("the lid shut");
    return true;
}

bool TheRide(GameDriver& game, const ShipMilestone& keep) {
    if (!OpenWithCard(game, 2, &cargoDoorFrame)) return false;
    // A lid shut by its code closes while WALKER walks to the door.
    if (containerLidDir != 0) WAIT([] { return containerLidDir == 0; }, 300, "the lid still");
    if (!GoThrough(game, 2, 513) || !GoThrough(game, 4, 503)) return false;
    // WALKER waits at the elevator's front spot, in its doorway: the door the crew opens later
    // stays open for him.
    if (!ToTheFrontSpot(game, 4, &callPanelOpen)) return false;
    game.ClickWindowZone(callPanelZones, callZone, callPanelX, callPanelY);
    WAIT([] { return currentScene == 501 && hibernationSequence >= 800; }, 60,
         "the hibernation room's chain 800");
    REQUIRE(shipPhase == 4, "phase 4");
    NAMED_MILESTONE("501 800");
    WAIT([] { return hibernationSequence == 803; }, 600, "the crew's orders");
    game.ClickAt(320, 240);
    WAIT([] { return currentScene == 503; }, 60, "the deck");
    REQUIRE(shipEventStep == 1 && deckSequence == 300, "the search begun");
    NAMED_MILESTONE("the search");
    return true;
}

bool TheScan(GameDriver& game, const ShipMilestone& keep) {
    WAIT([] { return deckElevatorDoorFrame == doorOpen; }, 300, "the elevator door open");
    if (!GoThrough(game, 4, 512)) return false;
    game.RunFrames(2);
    game.ClickHotspot(4);
    REQUIRE(elevatorTarget == 509, "level E called");
    WAIT([] { return elevatorState == 0 && cabinIndicatorTarget == 0; }, 300, "level E");
    game.ClickHotspot(1);
    WAIT([] { return currentScene == 509; }, 30, "the landing");
    if (!OpenWithButton(game, 2, &landingScannerDoorFrame) || !GoThrough(game, 2, 514))
        return false;
    game.ClickWhenIdle(2);
    WAIT([] { return shipPhase == 5; }, 400, "the scan");
    NAMED_MILESTONE("the scan");
    return true;
}

}  // namespace ship_road
