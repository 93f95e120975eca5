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

// Time before which HandlePartnerHotspot does not turn the partner again.
extern int32_t partnerTurnTime;

// The per-frame pass, after the scene script and the inventory objects: the
// holomask transformation, the roaming colony characters (scenes 301-399, and
// the pager opened over one), the follower, then every record: its state, its
// turn, the player's walk on a click over the floor, and its figure.
void UpdateActors();

// ---- Walking and turning commands.

// StartWalk for an actor that is on; walkFailure 1 and 0 when it is off or x is
// 0 or less.
int32_t WalkActorTo(ActorRecord& actor, int32_t x, int32_t y, int32_t facing);
// Walks the player to (x, y), then turns it to `facing` (-1 none). 0 without
// doing anything while playerBusy is set, while a script walks the player
// (scriptedWalk) and a user click is pending (rawLeftClick), when the player is
// off, or when x is 0 or less.
int32_t WalkPlayerTo(int32_t x, int32_t y, int32_t facing);

// Called every frame until it returns 1: 0 while the actor is busy or turning; 1
// once it stands within about 4 pixels of (x, y), or when the walk there cannot
// be made (walkFailure set); else the walk starts (or goes on) and 0.
int32_t WalkActorUntilArrived(ActorRecord& actor, int32_t x, int32_t y, int32_t facing);
// PlacePlayer, then a walk to (x2, y2) ending on facing2 on the first frame the
// player stands.
void PlacePlayerThenWalk(int32_t x, int32_t y, int32_t facing, int32_t x2, int32_t y2,
                         int32_t facing2);
// PlacePlayer, then one straight step along the facing, up to the next footfall
// (about half a second), unless it would leave the walk map; busy until it ends.
void PlacePlayerSteppingIn(int32_t x, int32_t y, int32_t facing);
// Turns the actor to `facing` (0-11) with one step in place; a running walk stops
// at its next footfall. 0 for a facing out of range, or for an actor other than
// the player that already faces that way.
int32_t TurnActorTo(ActorRecord& actor, int32_t facing);
int32_t TurnPlayerTo(int32_t facing);
// The same towards a screen point (0 for the point under the feet).
int32_t TurnActorToPoint(ActorRecord& actor, int32_t x, int32_t y);
int32_t TurnPlayerToPoint(int32_t x, int32_t y);

// The other hero as a hotspot in the ship scenes, called every frame by their
// scripts. Flags: turn the partner to the player (at most once a second), offer
// it under the cursor (hotspot 33, its name in hoverCharacterName), show the
// sentence line, and on a click start the partner's conversation and walk the
// player up to half a figure's width from it.
enum : int32_t {
    partnerTurns = 1,
    partnerUnderCursor = 2,
    partnerSentence = 4,
    partnerTalksOnClick = 8,
};
void HandlePartnerHotspot(int32_t flags);

// ---- State.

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

// Every record zeroed with no turn pending, as a load leaves them, and the actor
// words back to their values at program start (tests).
void ResetActors();
