#include "tools/play/colony_first_pass_road.h"

#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/jessica_conversation_words.h"
#include "items/rita_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/diary_room_words.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/secret_door_words.h"
#include "scenes/colony/tarot_room_words.h"
#include "scenes/colony/toilet_words.h"
#include "tools/play/colony_return_road.h"
#include "tools/play/locker_play.h"
#include "tools/play/pagers_card_road.h"

#include "runtime/scene_runner_words.h"

namespace colony_first_pass {

namespace {

constexpr int32_t beating = 309, mass = 310, altar = 313, churchArea = 314, plaza = 315,
                  toilet = 323;
constexpr int32_t bookRoom = 322, tarotRoom = 324, passage = 325, photographChamber = 326,
                  notebookTable = 328, diary = 329;
constexpr int32_t hub = 301, churchEntrance = 311, orangePlaza = 316, tunnel = 321, shaftFoot = 401;
// Frames after a waited-for state before the click that answers it.
constexpr int settle = 6;

// A character of the colony standing in the hero's scene (after a walk in), then its talk.
bool TalkToWhenHere(GameDriver& game, const ColonyCharacter& c, int limit = 3000) {
    WAIT([&c] { return c.scene == currentScene && (c.state == 1 || c.state == -1); }, limit,
         "the character standing here");
    game.RunFrames(settle);
    return colony_return_road::TalkToCharacter(game, c, c.conversationId);
}

// From the plaza through the tunnel door and the tunnel down into the hub, and back up.
bool PlazaToHub(GameDriver& game) {
    return colony_return_road::ThroughSlidingDoor(game, 1, plazaTunnelDoorFrame,
                                                  plazaTunnelDoorMotion, tunnel) &&
           colony_return_road::ClickExit(game, 2, hub);
}
bool HubToBookRoom(GameDriver& game) {
    return colony_return_road::ClickExit(game, 4, tunnel) &&
           colony_return_road::ClickExit(game, 1, plaza) &&
           colony_return_road::ThroughSlidingDoor(game, 11, plazaBookDoorFrame, plazaBookDoorMotion,
                                                  bookRoom);
}

// In the tarot room with the cabinet open: the books' close-up, the great book pushed aside
// (unless it is), a card the slot takes (the PAGER'S CARD, else the king's TAROT CARD) on it,
// and through the secret door into 325.
bool ThroughTheSecretDoor(GameDriver& game) {
    game.ClickWhenIdle(7);
    WAIT([] { return bookCloseUpOpen != 0; }, 600, "the books");
    const ResourceNumber zones = static_cast<ResourceNumber>(bookCloseUpZones);
    if (bookCloseUpState < 2) {
        game.ClickWindowZone(zones, 3, bookCloseUpX, bookCloseUpY);
        REQUIRE(bookCloseUpState == 2, "the great book pushed aside");
    }
    const int32_t card = HasItem(itemPagersCard) != 0 ? itemPagersCard : itemTarotCard146;
    REQUIRE(HasItem(card) != 0, "a card for the slot");
    game.TakeFromPanel(card);
    game.ClickWindowZone(zones, 5, bookCloseUpX, bookCloseUpY);
    WAIT([] { return secretDoorFrame == 16; }, 300, "the secret door open");
    game.RightClickItemBack();
    return colony_return_road::ClickExit(game, 1, passage);
}

}  // namespace

bool TheToiletAndTheFirstMass(GameDriver& game, const Milestone& keep) {
    WAIT([] { return scriptedWalk == 0 && conversation == 0; }, 600, "the hero free");
    if (!colony_return_road::ClickExit(game, 10, 301) ||
        !colony_return_road::ClickExit(game, 4, 321) ||
        !colony_return_road::ClickExit(game, 1, 315))
        return false;
    if (!colony_return_road::ThroughSlidingDoor(game, 3, plazaToiletDoorFrame,
                                                plazaToiletDoorMotion, toilet))
        return false;
    MILESTONE();

    // SEBASTIAN asked for help, then what he knows; a goodbye.
    if (!colony_return_road::TalkToCharacter(game, sebastianCharacter, sebastianConversationId))
        return false;
    if (!colony_return_road::TalkThrough(game, {70, 200, 600, 650, 80})) return false;
    REQUIRE(massTime != 0, "the mass set");
    MILESTONE();

    // Out to the plaza; the bell, the hero's remark, the fade to the mass.
    if (!colony_return_road::ThroughSlidingDoor(game, 2, toiletExitDoorFrame, toiletExitDoorMotion,
                                                plaza))
        return false;
    // The bell comes four minutes after the RIPPER went to bed.
    WAIT([] { return currentScene == mass; }, 12000, "the bell and the mass");
    MILESTONE();
    WAIT([] { return conversation == jessicaConversationId; }, 900, "JESSICA's greeting");
    // The hero is part of the picture there: his lines wait for no walk.
    if (!colony_return_road::TalkThrough(game, {}, 3000, false)) return false;
    REQUIRE(massEnd != 0, "the mass's end set");
    MILESTONE();
    WAIT([] { return currentScene == altar; }, 1200, "the altar");
    MILESTONE();
    return true;
}

bool TheBeatingAndTheNewDay(GameDriver& game, const Milestone& keep) {
    WAIT([] { return conversation == ripperConversationId; }, 900, "the RIPPER's words");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    MILESTONE();
    WAIT([] { return currentScene == beating; }, 1500, "the walk out and the fade");
    MILESTONE();
    // The hero lies in the church area, no figure of his own: his lines wait for no walk.
    WAIT([] { return currentScene == churchArea && conversation == ripperConversationId; }, 1500,
         "the RIPPER's threat");
    if (!colony_return_road::TalkThrough(game, {}, 3000, false)) return false;
    MILESTONE();
    WAIT([] { return conversation == doctorConversationId; }, 1500, "the new day's first talk");
    if (!colony_return_road::TalkThrough(game, {})) return false;
    MILESTONE();
    return true;
}

bool JessicaAndTheDoctorsInvitation(GameDriver& game, const Milestone& keep) {
    // JESSICA waits at the altar: her first talk, the hero's answer that wins her trust, and
    // goodbye; she leaves once the hero does.
    if (currentScene == bookRoom &&
        (!colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion, plaza) ||
         !PlazaToHub(game) || !colony_return_road::ClickExit(game, 2, churchEntrance) ||
         !colony_return_road::ClickExit(game, 3, altar)))
        return false;
    if (currentScene == churchArea && !colony_return_road::ClickExit(game, 2, altar)) return false;
    REQUIRE(currentScene == altar, "at the altar");
    if (!TalkToWhenHere(game, jessicaCharacter)) return false;
    if (!colony_return_road::TalkThrough(game, {50, 260})) return false;
    REQUIRE(jessicaTopicStep == 3, "her first talk had");
    MILESTONE();
    // Out by the church to the hub, where the doctor comes a minute later; his invitation to the
    // gambling room.
    if (!colony_return_road::ClickExit(game, 4, churchEntrance)) return false;
    WAIT([] { return doctorCharacter.phase == 0 && doctorCharacter.scene == hub; }, 3000,
         "the doctor in the hub");
    game.RunFrames(settle);
    if (!colony_return_road::ClickExit(game, 4, hub)) return false;
    if (!TalkToWhenHere(game, doctorCharacter)) return false;
    if (!colony_return_road::TalkThrough(game, {22})) return false;
    MILESTONE();
    // In the gambling room he tells what he knows of JESSICA, who comes back to the hub.
    if (!HubToBookRoom(game)) return false;
    if (!TalkToWhenHere(game, doctorCharacter)) return false;
    if (!colony_return_road::TalkThrough(game, {200})) return false;
    REQUIRE(doctorAcquaintanceLevel == 2, "the doctor's name told");
    MILESTONE();
    return true;
}

bool JessicasStory(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == bookRoom, "in the book room");
    // JESSICA, back in the hub, asks the hero to the gambling room.
    if (!colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion, plaza) ||
        !PlazaToHub(game))
        return false;
    if (!TalkToWhenHere(game, jessicaCharacter)) return false;
    if (!colony_return_road::TalkThrough(game, {4000})) return false;
    MILESTONE();
    // There: how she came here, her story, the hero's, the safe places.
    if (!HubToBookRoom(game)) return false;
    if (!TalkToWhenHere(game, jessicaCharacter, 6000)) return false;
    if (!colony_return_road::TalkThrough(game, {400, 460, 480, 490, 600, 830})) return false;
    REQUIRE(IsTopicActive(jessicaTopicHeroStory) && IsTopicActive(jessicaTopicSafePlaces),
            "her story and the hero's told, the safe places named");
    MILESTONE();
    return true;
}

bool RitasReading(GameDriver& game, const Milestone& keep) {
    // To the book room: from the church area by the orange plaza and the plaza.
    if (currentScene == churchArea && (!colony_return_road::ClickExit(game, 1, orangePlaza) ||
                                       !colony_return_road::ClickExit(game, 6, plaza)))
        return false;
    if (currentScene == plaza && !colony_return_road::ThroughSlidingDoor(
                                     game, 11, plazaBookDoorFrame, plazaBookDoorMotion, bookRoom))
        return false;
    REQUIRE(currentScene == bookRoom, "in the book room");
    // Met out on her rounds she is asked to her room; else she is waited for there.
    if (ritaCharacter.scene == bookRoom && ritaCharacter.state == 1) {
        if (!colony_return_road::TalkToCharacter(game, ritaCharacter,
                                                 ritaCharacter.conversationId) ||
            !colony_return_road::TalkThrough(game, {}))
            return false;
    }
    // Home, and her door shut behind her: a click on it while it still stands open would take
    // the hero in at once.
    WAIT(
        [] {
            return ritaCharacter.scene == tarotRoom && ritaCharacter.state == 1 &&
                   ritaDoorFrame <= doorShut && ritaDoorMotion == 0;
        },
        60000, "RITA at home, her door shut");
    game.RunFrames(settle);
    // Her door opens for the hero before it while she is at home.
    if (!colony_return_road::ClickExit(game, 2, 0)) return false;
    WAIT([] { return ritaDoorFrame == 16 && !IsActorBusy(playerActor); }, 600, "RITA's door open");
    if (!colony_return_road::ClickExit(game, 2, tarotRoom, false)) return false;
    MILESTONE();
    // Her reading: each card turned with a click; then thanks.
    if (game.RunUntilIdle() < 0) return false;
    game.RunFrames(settle);
    game.Hover(358, 272);
    WAIT([] { return cursorHotspot == ritaHandle; }, 300, "the cursor on RITA");
    game.ClickAt(358, 272);
    WAIT([] { return conversation == ritaConversationId; }, 60, "RITA's talk");
    if (!colony_return_road::TalkThrough(game, {20, 9000})) return false;
    REQUIRE(ritaCharacter.acquaintanceLevel == 1, "the reading had");
    MILESTONE();
    return true;
}

bool BehindRitasBack(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == tarotRoom, "in the tarot room");
    // Out to the book room, by the door to the plaza, until RITA goes out on her rounds: her
    // door opens as she comes through it, and the hero goes in while it stands open.
    if (!colony_return_road::ClickExit(game, 2, 0)) return false;
    WAIT([] { return tarotDoorFrame == 16 && !IsActorBusy(playerActor); }, 600,
         "the door to the book room open");
    if (!colony_return_road::ClickExit(game, 2, bookRoom, false)) return false;
    if (!colony_return_road::ClickExit(game, 1, 0)) return false;
    WAIT([] { return plazaDoorFrame == 16 && !IsActorBusy(playerActor); }, 900,
         "by the door to the plaza");
    MILESTONE();
    // Coming out, not going home: a walk home through the book room opens the door too.
    WAIT(
        [] {
            return ritaCharacter.scene == bookRoom && ritaCharacter.state != 2 &&
                   ritaCharacter.destination != tarotRoom && ritaDoorFrame == doorOpen;
        },
        60000, "RITA coming out of her room");
    game.RunFrames(3);
    if (!colony_return_road::ClickExit(game, 2, tarotRoom, false)) return false;
    REQUIRE(ritaCharacter.scene != tarotRoom, "RITA out");
    MILESTONE();
    // The king's card taken from her table.
    game.ClickWhenIdle(4);
    WAIT([] { return tarotCardShown != 0 && !IsActorBusy(playerActor); }, 600, "her table");
    game.RunFrames(settle);
    game.ClickWindowZone(static_cast<ResourceNumber>(tarotCloseUpZones), 1, tarotCloseUpX,
                         tarotCloseUpY);
    game.FlyHome();
    REQUIRE(heldItem == itemTarotCard146, "the king's TAROT CARD taken");
    game.RightClickItemBack();
    game.ClickWindowZone(static_cast<ResourceNumber>(tarotCloseUpZones), 5, tarotCloseUpX,
                         tarotCloseUpY);
    REQUIRE(HasItem(itemTarotCard146) != 0 && tarotCardShown == 0, "the card kept, the table shut");
    MILESTONE();
    return true;
}

bool TheTarotCabinetOpened(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == tarotRoom && ritaCharacter.scene != tarotRoom,
            "in the tarot room without RITA");
    game.ClickWhenIdle(7);
    WAIT([] { return cabinetLockerOpen != 0; }, 600, "the cabinet's lock");
    const LockerInPlay lock{cabinetLockerCells,          8,
                            &cabinetLockerOpen,          &cabinetLockerSlidesLeft,
                            &cabinetLockerAnimationTime, &cabinetLockerSlidingCell,
                            &cabinetLockerRotatingCell,  &cabinetLockerPanelX,
                            &cabinetLockerPanelY};
    if (!SolveLocker(game, lock)) return false;
    WAIT([] { return tarotCabinetFrame == 15; }, 300, "the cabinet open");
    MILESTONE();
    return true;
}

bool TheSecretChambersFound(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == tarotRoom, "in the tarot room");
    if (!ThroughTheSecretDoor(game)) return false;
    REQUIRE(secretChambersStage == 1, "the secret chambers found");
    MILESTONE();

    // Back to the book room, where the RIPPER waits.
    if (!colony_return_road::ClickExit(game, 7, tarotRoom)) return false;
    if (!colony_return_road::ClickExit(game, 2, 0)) return false;
    WAIT([] { return tarotDoorFrame == 16 && !IsActorBusy(playerActor); }, 600,
         "the door to the book room open");
    if (!colony_return_road::ClickExit(game, 2, bookRoom, false)) return false;
    WAIT([] { return conversation == ripperConversationId; }, 300, "the RIPPER's meeting");
    // ROSA's word in it leaves the hero one answer.
    if (!colony_return_road::TalkThrough(game, {1060})) return false;
    REQUIRE(secretChambersStage == 2, "the RIPPER's talk had");
    WAIT([] { return scriptedWalk == 0 && sequenceActive == 0; }, 900, "the hero free");
    MILESTONE();
    return true;
}

bool BackIntoThePassage(GameDriver& game, const Milestone& keep) {
    REQUIRE(HasItem(itemPagersCard) != 0, "the PAGER'S CARD held");
    if (currentScene == hub && (!colony_return_road::ClickExit(game, 4, tunnel) ||
                                !colony_return_road::ClickExit(game, 1, plaza)))
        return false;
    if (currentScene == bookRoom &&
        !colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion, plaza))
        return false;
    REQUIRE(currentScene == plaza, "in the plaza");
    MILESTONE();
    // In the plaza until RITA has gone out on her rounds and stands somewhere (she rests a minute
    // and a half at least where she goes); should she be on her way home once the hero is in
    // the book room, he goes back out and waits again.
    const auto ritaOut = [] {
        return ritaCharacter.scene != tarotRoom && ritaCharacter.scene != 0 &&
               (ritaCharacter.state == 1 || ritaCharacter.state == -1) &&
               ritaCharacter.destination != tarotRoom;
    };
    for (int attempt = 0;; attempt++) {
        REQUIRE(attempt < 8, "RITA out of her room while the hero goes in");
        // A character who comes up to the hero meanwhile (JAKE with a message) is heard out.
        if (game.RunUntil([&] { return ritaOut() || conversation != 0; }, 60000,
                          "RITA out of her room") >= 0 &&
            conversation != 0) {
            if (!colony_return_road::TalkThrough(game, {})) return false;
            continue;
        }
        if (!ritaOut()) {
            std::string why = "RITA kept home (her door ";
            why += std::to_string(ritaDoorFrame);
            why += ", her goal ";
            why += std::to_string(ritaCharacter.destination);
            why += ", warning ";
            why += std::to_string(ripperWarning);
            why += "; in 322-328:";
            for (const ColonyCharacter& c : colonyCharacters) {
                if (c.scene < bookRoom || c.scene > notebookTable) continue;
                why += ' ';
                why += std::to_string(c.handle & 0xff);
                why += '@';
                why += std::to_string(c.scene);
            }
            why += ')';
            return game.Check(false, why);
        }
        game.RunFrames(settle);
        if (!colony_return_road::ThroughSlidingDoor(game, 11, plazaBookDoorFrame,
                                                    plazaBookDoorMotion, bookRoom))
            return false;
        if (ritaOut()) break;
        if (!colony_return_road::ThroughSlidingDoor(game, 1, plazaDoorFrame, plazaDoorMotion,
                                                    plaza))
            return false;
    }
    MILESTONE();
    // Her door, locked while she is out, opened with the PAGER'S CARD; her room.
    game.TakeFromPanel(itemPagersCard);
    if (!colony_return_road::ClickExit(game, 2, 0)) return false;
    WAIT([] { return ritaDoorFrame == 16 && !IsActorBusy(playerActor); }, 600, "RITA's door open");
    game.RightClickItemBack();
    if (!colony_return_road::ClickExit(game, 2, tarotRoom, false)) return false;
    REQUIRE(ritaCharacter.scene != tarotRoom, "RITA out of her room");
    MILESTONE();
    // The cabinet shut at the meeting opened again, the slot, the secret door.
    if (!TheTarotCabinetOpened(game, keep)) return false;
    if (!ThroughTheSecretDoor(game)) return false;
    MILESTONE();
    return true;
}

bool ThroughTheSensorWall(GameDriver& game, const Milestone& keep) {
    REQUIRE(currentScene == passage, "in the passage");
    // The NOTEBOOK first: the star map goes into it at the diary (the own chamber's lock).
    if (!HasItem(itemNotebook152) && !HasItem(itemNotebook153) &&
        !colony_return_road::TheNotebookFetched(game))
        return false;
    if (!colony_return_road::IntoTheSensorWall(game)) return false;
    MILESTONE();
    if (!colony_return_road::ThroughTheWall(game)) return false;
    MILESTONE();
    return true;
}

bool TheDiaryAndJessica(GameDriver& game, const Milestone& keep) {
    // No talk at the table on the way in: the hero walks up to the notebook.
    game.RunFrames(2);
    REQUIRE(conversation == 0, "no talk at the table on the first visit");
    game.FlyHome();
    if (heldItem != 0) game.RightClickItemBack();
    game.ClickWhenIdle(2);
    WAIT([] { return currentScene == diary; }, 1500, "the diary");
    // Its first page turned to, once; then back down to the table.
    game.RunFrames(4);
    for (int i = 0; i < 5 && diaryOpened == 0; i++) game.ClickHotspot(5);
    REQUIRE(diaryOpened != 0, "the diary opened");
    game.RunFrames(10);
    if (HasItem(itemNotebook152) && !colony_return_road::TheStarMapCopied(game)) return false;
    MILESTONE();
    game.RunFrames(10);
    game.ClickHotspot(3);
    WAIT([] { return currentScene == notebookTable; }, 300, "back at the table");
    REQUIRE(jessicaCharacter.phase == 6, "JESSICA on her way to the hero");

    // She walks up under the locks, the hero turns to her and her talk opens.
    WAIT(
        [] {
            return conversation == jessicaConversationId && jessicaCharacter.phase == 0 &&
                   inputLocked == 0;
        },
        900, "JESSICA's talk");
    MILESTONE();
    // Each of her new questions, then who the Nexus is: she leads the hero off.
    if (!colony_return_road::TalkThrough(game, {1680, 1830, 1870, 1690})) return false;
    REQUIRE(jessicaCharacter.phase == 7 || jessicaCharacter.phase == 8,
            "her lead under way (phase " + std::to_string(jessicaCharacter.phase) + ")");
    MILESTONE();
    return true;
}

bool JessicaLeadsToThePreacher(GameDriver& game, const Milestone& keep) {
    // To the table's edge, the fade, and across the passage beside her.
    WAIT([] { return currentScene == passage; }, 1500, "the passage after the fade");
    MILESTONE();
    WAIT([] { return currentScene == photographChamber; }, 1500, "the photograph chamber");
    WAIT([] { return conversation == preacherConversationId; }, 10, "the PREACHER's talk");
    REQUIRE(preacherCharacter.scene == photographChamber, "the PREACHER in the chamber");
    MILESTONE();
    return true;
}

bool ThePreachersPlansToFilm8(GameDriver& game, const Milestone& keep) {
    // Each of his plans asked; what he suggests comes last and ends the talk.
    if (!colony_return_road::TalkThrough(game, {670, 680, 690, 840, 800, 820})) return false;
    REQUIRE(preacherCharacter.phase == 7 || preacherCharacter.phase == 8,
            "the punishment under way (phase " + std::to_string(preacherCharacter.phase) + ")");
    MILESTONE();
    // The fade, the narration held through the black (no click cuts it short), the film.
    WAIT([] { return cutsceneToPlay == 8 || currentScene != photographChamber; }, 900, "film 8");
    MILESTONE();
    WAIT([] { return currentScene == shaftFoot; }, 20000, "the shaft's foot after film 8");
    MILESTONE();
    return true;
}

bool FromThePassageToFilm8(GameDriver& game, const Milestone& keep) {
    return ThroughTheSensorWall(game, keep) && TheDiaryAndJessica(game, keep) &&
           JessicaLeadsToThePreacher(game, keep) && ThePreachersPlansToFilm8(game, keep);
}

bool RitasPartToTheMeeting(GameDriver& game, const Milestone& keep) {
    return JessicaAndTheDoctorsInvitation(game, keep) && JessicasStory(game, keep) &&
           RitasReading(game, keep) && BehindRitasBack(game, keep) &&
           TheTarotCabinetOpened(game, keep) && TheSecretChambersFound(game, keep);
}

bool FromTheNightToFilm8(GameDriver& game, const Milestone& keep, const CardRoad& cardRoad) {
    return TheToiletAndTheFirstMass(game, keep) && TheBeatingAndTheNewDay(game, keep) &&
           cardRoad(game, keep, [&] { return RitasPartToTheMeeting(game, keep); }) &&
           BackIntoThePassage(game, keep) && FromThePassageToFilm8(game, keep);
}

bool FromTheNightToFilm8(GameDriver& game, const Milestone& keep) {
    return FromTheNightToFilm8(game, keep, pagers_card::ThePagersCard);
}

}  // namespace colony_first_pass
