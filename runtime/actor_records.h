// The seven actor records: every character that walks on a scene's floor. Fixed
// globals in a fixed order (the order of the update pass and of the save).
// Times are gameClock values; positions are screen pixels as floats.
#pragma once
#include <cstdint>

constexpr int32_t actorWaypointSlots = 8;

struct ActorRecord {
    int32_t state;      // 0 off, 1 standing, 2 walking, 3 stopping, 4 straight step, 9 idling,
                        // 12 starting a walk (turns first); 5-8, 10 and 11 inert
    int32_t frame;      // walk sprite frame: 31 standing, 32-61 the walk cycle (footfalls 38, 53)
    int32_t frameTime;  // next walk-cycle frame in state 3
    int32_t frameStep;  // time between walk-cycle frames (2184)
    int32_t turnTime;   // next facing step
    int32_t turnStep;   // time between facing steps (4096)
    int32_t scene;      // scene the actor is in (0 none)
    int32_t depth;      // drawing depth: the feet's y truncated
    int32_t zone;       // walk zone under the feet
    int32_t frameWidth, frameHeight;    // size of a sprite frame (95, 168)
    float left, top;                    // figure's top-left corner on screen
    float x, y;                         // the feet on screen
    float width, height;                // figure's size on screen
    int32_t segmentWords[2];            // reserved, cleared when a walk segment starts
    float spareSpeed;                   // 138.0, not used
    float walkSpeed;                    // 110.681
    float walkSpeedDivisor;             // 153.0: walkSpeed / walkSpeedDivisor heights a second
    float hotX, hotY;                   // the feet in a sprite frame (47.5, 156.7)
    float heightFactor;                 // size relative to a full-size figure
    int32_t destX, destY;               // final destination of the walk (0 none)
    int32_t waypointX, waypointY;       // point the current segment walks to (0 none)
    int32_t destFacing;                 // facing on arrival, -1 none
    int32_t stepsLeft;                  // footfalls left in a straight step
    int32_t stepMark;                   // reserved; -1 after a stepping-in placement
    float velocitySide, velocityDepth;  // walk-plane velocity of a straight step, per clock unit
    int32_t facing;                     // 0-11
    int32_t targetFacing;               // facing being turned to, -1 none
    float segmentRefX;    // screen column the segment's side coordinate is measured from
    float segmentStartY;  // reserved: the segment's start y
    float segmentTargetX, segmentTargetY;
    int32_t segmentStartTime;
    int32_t segmentDuration;      // planned duration, truncated
    int32_t segmentStartFrame;    // walk-cycle frame at segmentStartTime
    int32_t lastMoveTime;         // reserved
    float lastX, lastY;           // position set by the last movement step
    float moveFloats[2];          // reserved, cleared every frame and when a segment starts
    int32_t reaimTime;            // the walk is not re-aimed before this time
    float startSide, startDepth;  // walk-plane coordinates of the segment's start
    float endSide, endDepth;      // and of its end
    float segmentLength;          // the segment's duration in clock units
    float segmentSpeed;           // walkSpeed when the segment was planned
    int32_t keepInWalkMap;        // 1: a walk's last point and a straight step stay on the map
    int32_t waypointCount;        // points left in waypointXs/waypointYs
    int16_t waypointXs[actorWaypointSlots];  // the rest of the path, the next point last
    int16_t waypointYs[actorWaypointSlots];
    int32_t queuedWalk;  // 1: walk to queuedX, queuedY, queuedFacing once standing
    int32_t queuedX, queuedY, queuedFacing;
    int32_t idleState;  // 1 while the idle cycle runs
    int32_t idleFrame;  // idle sprite frame (10-30)
    int32_t idleFrom, idleTo;
    int32_t idleDirection;  // reserved: +1 or -1
    int32_t idleTime;       // next idle step
    int32_t idleStep;       // time between idle frames (6000)
    int32_t specialIdleTime, specialIdleFacing, specialIdleFrame;  // reserved
    uint32_t dissolveMask;  // cut-mask sprite of a running dissolve, 0 none
    int32_t dissolveFrame, dissolveLastFrame;
    int32_t dissolveTime, dissolveStep;
    int32_t dissolveEnd;  // bit 0 take the actor out, bit 1 end the conversation
    int32_t stopRadius2;  // above 1: the walk ends within this squared distance of (stopX, stopY)
    int32_t stopX, stopY;
    int32_t scriptMark;  // where the ship scenes' scripts mark a playable character
};

extern ActorRecord playerActor;    // the character the user controls
extern ActorRecord colonyActor1;   // a colony character placed by scripts
extern ActorRecord followerActor;  // walks after the player while followPlayer is 1
extern ActorRecord partnerActor;   // the other playable character
extern ActorRecord colonyActor2;   // a second colony character
extern ActorRecord shipActor1;     // ship-chapter characters
extern ActorRecord shipActor2;

// The records in update and save order (index = currentActorIndex).
constexpr int32_t actorCount = 7;
extern ActorRecord* const actorRecords[actorCount];
