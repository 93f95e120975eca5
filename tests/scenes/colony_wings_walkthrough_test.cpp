// The colony's wings played through the game's own input path: the lamp room and the office
// (the hidden button, the safe's locker skipped in an easy game, the DATA READER, the FREEZER
// on the map and the IMPLANT GUN), and the tarot wing (RITA's door by the PREACHER'S CARD, the
// cabinet's locker skipped, the books, the slot, the secret chambers and the RIPPER's meeting).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/inventory.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "tests/scenes/colony_walk.h"

#include "runtime/conversation_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber lockerPanelMap = MakeResourceNumber(318, rtZoneMap, 20);
constexpr int32_t lockerDone = 10;

ResourceNumber Res(int32_t constant) {
    return static_cast<ResourceNumber>(constant);
}

struct Walk : ColonyWalk {
    Walk() : ColonyWalk({315, 316, 317, 318, 322, 324, 325, 327}) {}
};

TEST(ColonyWingsWalkthrough, TheLampRoomAndTheOffice) {
    Walk game;
    easyMode = 1;
    AddInventoryItem(itemMarshallsPaper);
    AddInventoryItem(itemFreezer);
    game.EnterScene(317, {}, 316);

    // 317, SLASH away: under the table, the hidden button opens the office door.
    game.ClickWhenIdle(8);
    game.RunUntil([] { return tableCloseUpOpen != 0; }, 400, "the table close-up");
    game.ClickWindowZone(Res(tableCloseUpZones), 4, tableCloseUpX, tableCloseUpY);
    game.RunUntil([] { return lampRoomDoorFrame == 16; }, 200, "the office door open");
    EXPECT_EQ(lampRoomDoorHeld, 1);
    game.ClickWhenIdle(1);
    game.WaitForScene(318);

    // 318: the safe's lock, skipped by the choice panel with MARSHALL'S PAPER; DONE.
    game.ClickWhenIdle(11);
    game.RunUntil([] { return safeLockerOpen != 0; }, 600, "the safe's lock");
    game.AcceptOffer();
    game.RunUntil([] { return IsLockerSolved(9, safeLockerCells) != 0; }, 200, "the lock solved");
    game.ClickWindowZone(lockerPanelMap, lockerDone, safeLockerPanelX, safeLockerPanelY);
    game.RunUntil([] { return safeDoorFrame == 16; }, 200, "the safe open");
    game.ClickWhenIdle(11);
    game.RunUntil([] { return dataReaderTaken != 0; }, 600, "the DATA READER");
    game.RunUntilIdle();
    game.RightClickItemBack();
    EXPECT_TRUE(HasItem(itemDataReader137));

    // The FREEZER on the map; the GUN while the field is down.
    game.TakeFromPanel(itemFreezer);
    game.ClickWhenIdle(3);
    game.RunUntil([] { return forceFieldFrame >= 30; }, 600, "the field down");
    game.RightClickItemBack();
    game.RunUntil([] { return officeShotMotion == 0; }, 200, "the shot over");
    game.ClickWhenIdle(21);
    game.RunUntil([] { return implantGunTaken != 0; }, 600, "the IMPLANT GUN");
    game.RunUntilIdle();
    game.RightClickItemBack();
    EXPECT_TRUE(HasItem(itemImplantGun));

    // Back to 317 through the office door.
    game.ClickWhenIdle(10);
    game.RunUntil([] { return officeDoorFrame == 16; }, 600, "the office door open");
    game.ClickWhenIdle(10);
    game.WaitForScene(317);
    game.Finish({317, 318, 317});
}

// The RIPPER's talk in the book room, as its tree's step leaves it: the chambers' stage 2.
void RippersMeeting() {
    if (dialoguePosition != 0) return;
    secretChambersStage = 2;
    EndConversation();
}

TEST(ColonyWingsWalkthrough, TheTarotWing) {
    Walk game;
    easyMode = 1;
    ResetConversationBlocks();
    RegisterConversationBlock(&ripperConversationId, RippersMeeting);
    AddInventoryItem(itemPreachersCard);
    AddInventoryItem(itemTarotCard147);
    ritaCharacter.scene = 316;  // RITA out: her door is locked
    ritaCharacter.nextMoveTime = gameSeconds + 100000;
    game.EnterScene(322, {}, 315);

    // 322: the PREACHER'S CARD opens RITA's door.
    game.TakeFromPanel(itemPreachersCard);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return ritaDoorFrame == 16; }, 600, "RITA's door open");
    game.RightClickItemBack();
    game.ClickWhenIdle(2);
    game.WaitForScene(324);

    // 324: the cabinet's lock skipped with TAROT CARD 147 owned; DONE opens the cabinet.
    game.ClickWhenIdle(7);
    game.RunUntil([] { return cabinetLockerOpen != 0; }, 600, "the cabinet's lock");
    game.AcceptOffer();
    game.RunUntil([] { return IsLockerSolved(8, cabinetLockerCells) != 0; }, 200, "solved");
    game.ClickWindowZone(lockerPanelMap, lockerDone, cabinetLockerPanelX, cabinetLockerPanelY);
    game.RunUntil([] { return tarotCabinetFrame == 15; }, 200, "the cabinet open");

    // The books: the great book pushed aside, the PREACHER'S CARD on the sensor.
    game.ClickWhenIdle(7);
    game.RunUntil([] { return bookCloseUpOpen != 0; }, 600, "the books");
    game.ClickWindowZone(Res(bookCloseUpZones), 3, bookCloseUpX, bookCloseUpY);
    EXPECT_EQ(bookCloseUpState, 2);
    game.TakeFromPanel(itemPreachersCard);
    game.ClickWindowZone(Res(bookCloseUpZones), 5, bookCloseUpX, bookCloseUpY);
    game.RunUntil([] { return secretDoorFrame == 16; }, 200, "the secret door open");
    game.RightClickItemBack();
    game.ClickWhenIdle(1);
    game.WaitForScene(325);
    EXPECT_EQ(secretChambersStage, 1);
    EXPECT_EQ(currentLine, LineKeyOf(325, 101));

    // Back through the tarot room to the book room, where the RIPPER waits.
    game.ClickWhenIdle(7);
    game.WaitForScene(324);
    game.ClickWhenIdle(2);
    game.RunUntil([] { return tarotDoorFrame == 16 && !IsActorBusy(playerActor); }, 600,
                  "the door to 322 open");
    game.ClickHotspot(2);  // the walk to the door waits there, its action left standing
    game.WaitForScene(322);
    game.RunUntil([] { return secretChambersStage == 2; }, 200, "the RIPPER's talk");
    game.RunUntil([] { return conversation == 0; }, 200, "the talk's end");
    game.Finish({322, 324, 325, 324, 322});
}

}  // namespace
