// The ship chapter's road played through the game's input, in stages that each play on from
// where the one before ends: the walk-throughs play them, and the ship's demo part can. A stage
// returns false once a step failed (the driver holds why); `keep` runs at each of its
// milestones with the milestone's name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tools/play/game_driver.h"

// The talks as the road plays them, each step through the game's input: the scene tests hand
// in their conversation driver.
class RoadTalk {
public:
    virtual ~RoadTalk() = default;
    // Clicks a frame at a time until a menu shows or the talk ends; false on a stall.
    virtual bool ClickThrough(int limit) = 0;
    // The choices offered (none once the talk has ended).
    virtual std::vector<int32_t> Menu() const = 0;
    // Clicks an offered choice, then the question away; false when it is not offered.
    virtual bool Choose(int32_t id) = 0;
};

namespace colony_return_road {
class TalkPace;
}

// The talks played through the game's window alone, as a recorded demo can replay them: a
// click at a time, each kept clear of the talk's start guard and of a line's start and end, a
// menu left to show a while before its choice is clicked, and a chosen question left to run
// out (a click on it could land on the line after it).
class GameTalk : public RoadTalk {
public:
    explicit GameTalk(GameDriver& game);
    ~GameTalk() override;
    bool ClickThrough(int limit) override;
    std::vector<int32_t> Menu() const override;
    bool Choose(int32_t id) override;

private:
    // The pace of the running talk, begun when it is first met.
    colony_return_road::TalkPace& Pace();

    GameDriver& game;
    std::unique_ptr<colony_return_road::TalkPace> pace;
};

using ShipMilestone = std::function<void(const char* name)>;

namespace ship_road {

// The FULL GAS TANK fetched, from the chapter's start in the cargo bay 502 (phase 0, WALKER
// played): WALKER asks BLOOM for something (820), which hands control to her ("BLOOM asked").
// She opens the cargo door and the storage door with the STD.CARD and takes a MAINTENANCE KEY
// ("the MAINTENANCE KEY"); the crewman on the deck greets her; by the elevator up to the
// hibernation room, where the key opens the cover of her booth's maintenance panel, the full
// tank comes out of its slot and a wire is taken, which tells her what the microjacks are for
// ("the wire's remark"). Down again, a Y-MICROJACK from the storage's parts shelf ("the
// Y-MICROJACK"); up again, the rack's EMPTY GAS TANK taken, the jack in the left microslot with
// both wires through it and the empty tank in the slot: the booth shows no error ("the booth
// rewired"). Back in the cargo bay she gives WALKER the full tank and "that is all" (830) hands
// control back to him ("the tank given").
bool TheFullTank(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep);

// Ship A, from the chapter's start in the cargo bay 502 (phase 0, WALKER played, BLOOM beside
// him): BLOOM's talk, every topic told until only "nothing left to do" (840) is new; 840, "one
// more thing" (860) back to the main menu, 840 again and "wait for the hibernation call" (850).
// Milestone "the wait" once the fade with "YOU WAIT" is over (phase 1).
bool WaitForTheCall(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep);
// The crew's call, played by the rooms alone: "503 200" (the alarm on the deck), "507 210"
// (the call in the life-support room), "504 220" (the cockpit), "503 230" (the change of
// posts), "502 240" (the call in the cargo bay).
bool TheCrewCall(GameDriver& game, const ShipMilestone& keep);
// BLOOM's farewell at 870 clicked through; "the call over" once the cargo bay's step is 0 with
// no booth error and control has passed to BLOOM.
bool TheFarewell(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep);

// Ship B, from the call's end (phase 1, BLOOM played in 502). BLOOM opens the cargo door and
// the storage door with the STD.CARD, takes both COMMUNICATORs from the electronics locker of
// 505 and comes back; in a talk she gives WALKER one of them and the card, and "that is all"
// (830) hands control to him. WALKER opens the cargo door with the card and stays in its
// doorway while the switch icon, live now that each hero carries a communicator, hands control
// back to BLOOM. Milestone "the communicators shared". `withTools`: in the storage BLOOM also
// takes a WIRE CUTTER and, unless she carries one, a MAINTENANCE KEY from the tool lockers
// (milestone "the tools") and gives WALKER the MEMORIZER too.
bool ShareTheCommunicators(GameDriver& game, RoadTalk& talk, const ShipMilestone& keep,
                           bool withTools = false);
// BLOOM through the held door to the junction and up to the deck: the crew sends her up
// (80-86); "501 in mode 70" once the hibernation room is entered and the phase is 2.
bool ToTheHibernationRoom(GameDriver& game, const ShipMilestone& keep);
// BLOOM at the booth console: programme 2, the lid opened, the console closed; she lies down
// in the booth. "the booth" in 516 with phase 21.
bool IntoTheBooth(GameDriver& game, const ShipMilestone& keep);
// The switch icon from the booth: phase 3 and the hibernation room's chain 500 ("the switch");
// "WALKER back" once the chain has returned him to the cargo bay.
bool TheSwitch(GameDriver& game, const ShipMilestone& keep);
// The trap, from WALKER back in the cargo bay in phase 3 with the FULL GAS TANK: the MEMORIZER
// links to the open container and keeps its code ("the container's code"); the tank goes behind
// the crates; the key-code sent into the air takes the implant out ("WITH IMPLANT": the intruder
// countdown runs from here, so TheRide must follow at once); the implant goes beside the tank
// and the valve is opened ("the trap laid"); the container's code starts the lid shutting
// ("the lid shut"), which ends while TheRide walks to the door.
bool TheTrapSet(GameDriver& game, const ShipMilestone& keep);
// WALKER opens the cargo door with the card, goes up to the deck and calls the elevator: the
// ride ends in the hibernation room's chain 800 ("501 800", phase 4); a click hurries its last
// step and the search begins on the deck ("the search").
bool TheRide(GameDriver& game, const ShipMilestone& keep);
// Into the cabin while the elevator door stands open, down to level E, through the landing's
// scanner door into 514 and to the scanner: "the scan" once the phase is 5.
bool TheScan(GameDriver& game, const ShipMilestone& keep);

}  // namespace ship_road
