// The ship's sliding doors: one component over a row of constants per door, and the shape
// every ship room's enter and leave cases share. A room keeps its doors' rows and, every
// frame, before its walk actions: RunSlidingDoor for each door, then CloseDoorCloseUps.
#pragma once
#include <cstdint>
#include <span>

#include "engine/resource.h"

enum class DoorCloseUp : uint8_t { none, cardSlot, button, callPanel };

struct SlidingDoor {
    int32_t* frame;       // 0 shut .. 19 open; 2000 + the scene left on entry
    int32_t* direction;   // 1 opening, -1 closing, 0 still; 2 on entry
    int32_t* time;        // clock time of the next step (transient)
    int32_t mark;         // the doorway mark, the same on both sides of the door
    int32_t doorway[2];   // walk zones of the doorway
    int32_t blockedZone;  // blocked while the door is shut
    int32_t soundX, soundY;
    ResourceNumber sprite;
    int32_t behind;  // the scene behind the door (its open-entry value is 2000 + behind)
    DoorCloseUp closeUp = DoorCloseUp::none;
    int32_t panelX = 0, panelY = 0;
    int32_t frontZone = 0;  // where the close-up may stay open
    int32_t depth = 0;
    // A depth of its own while the player stands in this zone (0: none).
    int32_t nearZone = 0, nearDepth = 0;
    // Where the close-up reports (null: the door's direction word).
    int32_t* report = nullptr;
};

constexpr int32_t doorShut = 0;
constexpr int32_t doorOpen = 19;
constexpr int32_t doorEntryBase = 2000;

// The doors of the ship's rooms, by room.
extern const SlidingDoor hibernationDoor;  // 501, the elevator
extern const SlidingDoor cargoDoor;        // 502, to the junction
extern const SlidingDoor deckCockpitDoor, deckLifeSupportDoor, deckElevatorDoor;       // 503
extern const SlidingDoor fogRoomDoor;                                                  // 506
extern const SlidingDoor lifeSupportDoor;                                              // 507
extern const SlidingDoor landingElevatorDoor, landingScannerDoor;                      // 509
extern const SlidingDoor junctionScannerDoor, junctionCargoDoor, junctionStorageDoor;  // 513
extern const SlidingDoor corridorDoor;                                                 // 519
// Every door, room by room.
std::span<const SlidingDoor* const> ShipDoors();

// The enter case's part: frame 2000 + the scene left (currentScene while the case runs),
// direction and time 2, so the first step settles the door.
void EnterSlidingDoor(const SlidingDoor& door);
// The door's frame: its steps, its doorway and its sprite.
void RunSlidingDoor(const SlidingDoor& door);
// The door's hotspot: below frame 13 the label (DOOR, ELEVATOR) and a walk to the front spot
// with `openAction`; from 13 the direction cursor and a walk to the doorway with `exitAction`.
struct DoorSpots {
    const char* label;
    int32_t cursor;
    int32_t frontX, frontY, frontFacing, openAction;
    int32_t doorwayX, doorwayY, doorwayFacing, exitAction;
};
void DoorHotspot(const SlidingDoor& door, const DoorSpots& spots);
// The open action on arrival: below frame 2 the door's close-up opens, aimed at the door.
void DoorOpenAction(const SlidingDoor& door);
// The exit action on arrival: the scene behind the door.
void DoorExitAction(const SlidingDoor& door);
// Closes each close-up the room's doors use once the player stands in no front zone of a
// door that uses it.
void CloseDoorCloseUps(std::span<const SlidingDoor* const> doors);

// ---- The shape of the ship's enter and leave cases.

// The room's ambience (scene.8.1, looping) where it has one; 0 for none.
void StartShipAmbience(ResourceNumber loop);
// The loop ends after its pass, fading, unless the next scene is one of `keepers`.
void RunOutShipAmbience(ResourceNumber loop, std::span<const int32_t> keepers);
