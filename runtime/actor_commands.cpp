// The walking and turning commands of scripts, enter cases and conversations,
// and the other hero as a hotspot of the ship scenes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/game_clock.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/inventory_words.h"
#include "runtime/runtime_hooks.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/timed_steps.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"

int32_t partnerTurnTime;

// A removed actor (state 0) or an x at or below 0 sets walkFailure and returns 0; otherwise the
// result of StartWalk is returned, and walkFailure is left as it was.
int32_t WalkActorTo(ActorRecord& actor, int32_t x, int32_t y, int32_t facing) {
    if (actor.state == 0 || x <= 0) {
        walkFailure = 1;
        return 0;
    }
    return StartWalk(actor, x, y, facing);
}

int32_t WalkActorUntilArrived(ActorRecord& actor, int32_t x, int32_t y, int32_t facing) {
    // Returns 0 while the actor is busy or a turn is pending, so the caller keeps waiting.
    if (IsActorBusy(actor) || actor.targetFacing >= 0) return 0;
    int64_t dx = SaturatingInt(static_cast<double>(x) - actor.x);
    int64_t dy = SaturatingInt(static_cast<double>(y) - actor.y);
    // Arrival is a squared distance under 15: dx 3 and dy 2 give 13, so arrived; dx 3 and dy 3
    // give 18, so a walk starts.
    if (dx * dx + dy * dy < 15) return 1;
    walkFailure = 0;
    WalkActorTo(actor, x, y, facing);
    // A failed walk also returns 1, so a caller waiting for arrival does not wait on a walk that
    // never began.
    return walkFailure != 0 ? 1 : 0;
}

void PlacePlayerThenWalk(int32_t x, int32_t y, int32_t facing, int32_t x2, int32_t y2,
                         int32_t facing2) {
    PlacePlayer(x, y, facing);
    // The second walk is only stored and flagged with queuedWalk, to be started after the
    // placement.
    playerActor.queuedX = x2;
    playerActor.queuedY = y2;
    playerActor.queuedFacing = facing2;
    playerActor.queuedWalk = 1;
}

void PlacePlayerSteppingIn(int32_t x, int32_t y, int32_t facing) {
    PlacePlayer(x, y, facing);
    ActorRecord& p = playerActor;
    // The middle of the facing's sector, on the walk plane, at the speed of a walk.
    double angle = p.facing * std::numbers::pi / 6 + std::numbers::pi / 12;
    auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    p.segmentRefX = fx;
    WalkPoint start = UnprojectScreenPoint(fx, fy, fx);
    p.startDepth = start.depth;
    p.startSide = start.side;
    // Unprojecting a point one pixel right of and above the start shows which way the walk-plane
    // axes run on screen; each velocity component is negated when its axis runs the other way.
    WalkPoint upRight = UnprojectScreenPoint(fx + 1, fy - 1, fx);
    // Example: walkSpeed 65536, figure height 100 and divisor 10 give a speed of 10.
    double speed =
        static_cast<double>(p.walkSpeed) * walkArea.walkFigureHeight / p.walkSpeedDivisor / 65536.0;
    // Walk-plane axes turned to screen right and screen up.
    p.velocitySide = static_cast<float>(std::cos(angle) * speed);
    if (upRight.side < p.startSide) p.velocitySide = -p.velocitySide;
    p.velocityDepth = static_cast<float>(std::sin(angle) * speed);
    if (upRight.depth < p.startDepth) p.velocityDepth = -p.velocityDepth;
    p.segmentStartTime = 0;  // the first movement step starts the clock
    p.segmentStartFrame = 39;
    p.frame = 39;
    p.stepsLeft = 1;
    p.state = 4;
    p.stepMark = -1;
    playerBusy = 1;
}

int32_t TurnActorTo(ActorRecord& actor, int32_t facing) {
    // Facings run 0 to 11; for any actor other than the player, asking for the current facing does
    // nothing and returns 0.
    if (facing < 0 || facing > 11) return 0;
    if (facing == actor.facing && &actor != &playerActor) return 0;
    actor.targetFacing = facing;
    // No walk map holds (1, 1): the walk fails, so a running walk stops at its
    // next footfall and an idling actor stands.
    if (IsActorBusy(actor)) WalkActorTo(actor, 1, 1, facing);
    if (actor.state == 1) {
        actor.state = 3;  // one step in place while it turns
        if (actor.frame == 31) actor.frame = 39;
        actor.frameTime = 0;
    }
    return 1;
}

int32_t TurnPlayerTo(int32_t facing) {
    return TurnActorTo(playerActor, facing);
}

int32_t TurnActorToPoint(ActorRecord& actor, int32_t x, int32_t y) {
    // The facing is taken from the vector running from the actor's position to the point.
    return TurnActorTo(actor,
                       DirectionOfVector(SaturatingInt(actor.x), SaturatingInt(actor.y), x, y));
}

int32_t TurnPlayerToPoint(int32_t x, int32_t y) {
    return TurnActorToPoint(playerActor, x, y);
}

void HandlePartnerHotspot(int32_t flags) {
    // A hotspot outside 1 to 99 (for example 150) drops partnerUnderCursor, so the partner does
    // not take over that hotspot; 0 or 42 keep the flag.
    if (cursorHotspot != 0 && (cursorHotspot < 1 || cursorHotspot > 99))
        flags &= ~partnerUnderCursor;
    ActorRecord& q = partnerActor;
    if (q.scene != currentScene || IsActorBusy(q)) return;
    const int32_t partnerX = SaturatingInt(q.x), partnerY = SaturatingInt(q.y);
    const int64_t partnerConversation = *runtimeHooks.shipPartnerConversationId;
    if (flags & partnerTurns) {
        const int64_t running = conversation;
        const bool talking =
            running != 0 && (running == partnerConversation || -running == partnerConversation);
        if (!talking) {
            if (GameTimeDiff(partnerTurnTime, gameClock) > 65536) partnerTurnTime = 0;
            // The partner turns only when TurnActorTo accepts the turn, and then waits 65536
            // game-clock units before the next turn.
            if (TimeHasPassed(partnerTurnTime) &&
                TurnActorToPoint(q, SaturatingInt(playerActor.x), SaturatingInt(playerActor.y)))
                partnerTurnTime = GameTimeAdd(gameClock, 65536);
        }
    }
    if (!(flags & partnerUnderCursor) || !IsCursorOnFigure(partnerX, partnerY)) return;
    cursorHotspot = 33;
    hoverCharacterName = *runtimeHooks.activeCharacter == 1 ? "WALKER" : "BLOOM";
    if (flags & partnerSentence) {
        UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
        cursorShape = 0;
    }
    if ((flags & partnerTalksOnClick) && leftClick != 0) {
        // The click is consumed here so that nothing else handles it in the same frame.
        leftClick = 0;
        StartConversation(*runtimeHooks.shipPartnerConversationId);
        // The player stops half a figure's width from the partner's feet.
        int64_t w = GetFigureRect(partnerX, partnerY).width;
        playerActor.stopX = partnerX;
        playerActor.stopY = partnerY;
        // (w/2) squared: a figure 40 wide gives a stop radius squared of 400; the product is
        // capped at INT32_MAX.
        playerActor.stopRadius2 = static_cast<int32_t>(std::min<int64_t>(w * w / 4, INT32_MAX));
        WalkActorTo(playerActor, partnerX, partnerY, -1);
    }
}
