// The actors: the per-frame update of the seven actor records, their placement,
// and the predicates that tell which character a record is drawn as.
#pragma once
#include <cstdint>

#include "runtime/actor_records.h"
#include "runtime/actors_words.h"

// The record the update is working on, and its index in actorRecords (7 after
// the pass, with currentActor left on the last record).
extern ActorRecord* currentActor;
extern int32_t currentActorIndex;

// 1 while the player plays a gesture, a scripted step or the holomask
// transformation; cleared whenever the player stands. A load clears it.
extern int32_t playerBusy;
// The action a script waits on while the player walks or gestures (0 none); a
// gesture clears it when it ends. A load clears it.
extern int32_t walkAction;

// Every record's walking parameters at their defaults (frame, turn and idle
// steps, frame size, speeds, the feet's point, keepInWalkMap, the height
// factors), then, while BLOOM is played, the player's and the partner's height
// factors exchanged. The start-up game state runs it at start and on every load.
void SetActorWalkingDefaults();

// Puts the actor standing at (x, y) in nextScene, facing `facing` (0 when not
// 0-11), with no turn, queued walk, idle cycle, dissolve or stop circle. The walk
// plan is left as it is.
void InitActor(ActorRecord& actor, int32_t x, int32_t y, int32_t facing);
// InitActor on the player, who is then no longer busy.
void PlacePlayer(int32_t x, int32_t y, int32_t facing);
// Takes the player off: state, idle cycle and scene 0.
void HidePlayer();
// The player walks `factor` times as fast: walkSpeed and the walk-cycle frame time.
void SetPlayerWalkSpeed(float factor);

// Walks the player to (x, y), then turns it to `facing` (-1 none). 0 without
// doing anything while playerBusy is set, while a script walks the player
// (scriptedWalk) and a user click is pending (rawLeftClick), when the player is
// off, or when x is 0 or less.
int32_t WalkPlayerTo(int32_t x, int32_t y, int32_t facing);

// 1 while the actor walks, stops, steps or turns (or is in an inert state); 0 when
// it is off, or stands or idles with no turn pending.
int32_t IsActorBusy(const ActorRecord& actor);

// What the record at currentActorIndex is drawn as (activeCharacter swaps the
// two heroes' records).
int32_t IsCurrentActorWalker();
int32_t IsCurrentActorBloom();
// shipActor1, shipActor2, and the player while the holomask is worn.
int32_t IsCurrentActorShipKind();
int32_t IsCurrentActorFollower();

// Every record zeroed and the actor words back to their values at program start (tests).
void ResetActors();
