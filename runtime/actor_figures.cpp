/*
 * Turns actor records into display-list sprite entries. SizeActorFigure works out a record's
 * on-screen box from the figure height at its row. DrawCurrentActorFigure picks a drawing routine
 * by currentActorIndex and by which hero is played, and each routine chooses a sprite set and a
 * walk, idle, cut or dissolving pose. AddActorFigure passes the box to AddSpriteEx and also stores
 * fixed-point copies of it. AddActorFigure reads the left, top, width, height and depth that
 * SizeActorFigure stores, so sizing has to run first for the entry to match the record's position.
 */
#include "runtime/actor_figures.h"

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/runtime_hooks.h"
#include "runtime/timed_steps.h"
#include "runtime/walk_area.h"
#include "state/settings.h"

namespace {

// A character's four sprite bases (sprite + facing); 0 where it has none.
struct SpriteSet {
    // Each base plus the actor's facing gives the sprite number; every walk or idle sprite is
    // paired with its alpha sprite.
    int32_t walk, walkAlpha, idle, idleAlpha;
};

constexpr SpriteSet walkerSprites{walkerWalkSprite, walkerWalkAlpha, walkerIdleSprite,
                                  walkerIdleAlpha};
constexpr SpriteSet shipSprites{shipWalkSprite, shipWalkAlpha, shipIdleSprite, shipIdleAlpha};
// The colony actor has no idle sprites, so it is only ever drawn with Walk.
constexpr SpriteSet colonyActorSprites{colonyActorWalkSprite, colonyActorWalkAlpha, 0, 0};
constexpr SpriteSet followerSprites{followerWalkSprite, followerWalkAlpha, followerIdleSprite,
                                    followerIdleAlpha};
constexpr SpriteSet bloomSprites{bloomWalkSprite, bloomWalkAlpha, bloomIdleSprite, bloomIdleAlpha};

int32_t Fixed(float value) {
    // 20 fractional bits: 1.5 becomes 1572864.
    return SaturatingInt(static_cast<double>(value) * 1048576.0 + 0.5);
}

// Draws the record with one of its sprite pairs, cut by a mask or not.
struct FigureDraw {
    ActorRecord& actor;
    uint16_t* colours;

    // The walk frame is used for both the sprite and its alpha; a mask of 0 means the figure is
    // not cut.
    void Walk(const SpriteSet& set, int32_t mask = 0, int32_t maskFrame = 0) const {
        AddActorFigure(actor, set.walk + actor.facing, actor.frame, colours, mask, maskFrame,
                       set.walkAlpha + actor.facing, actor.frame);
    }
    void Idle(const SpriteSet& set, int32_t frame) const {
        AddActorFigure(actor, set.idle + actor.facing, frame, colours, 0, 0,
                       set.idleAlpha + actor.facing, frame);
    }
};

// The dissolve's end: the character may go, and the conversation may end.
void EndDissolve(ActorRecord& a) {
    // dissolveEnd bit 1 removes the character from the scene and bit 2 ends the conversation; 3
    // does both.
    a.dissolveMask = 0;
    int32_t end = a.dissolveEnd;
    a.dissolveEnd = 0;
    if (end & 1) {
        a.scene = 0;
        a.state = 0;
    }
    if (end & 2) EndConversation();
}

void StepDissolve(ActorRecord& a) {
    // Each step moves dissolveFrame one frame toward dissolveLastFrame; once it is there, the next
    // step ends the dissolve and returns false to stop. From frame 5 to last frame 2: 4, 3, 2,
    // then the end.
    RunTimedSteps(a.dissolveTime, a.dissolveStep, StepsOf(8, a.dissolveStep), [&a] {
        if (a.dissolveFrame == a.dissolveLastFrame) {
            EndDissolve(a);
            return false;
        }
        a.dissolveFrame += a.dissolveFrame < a.dissolveLastFrame ? 1 : -1;
        return true;
    });
}

// A running dissolve: the walk sprite cut by the dissolve's mask (with or without
// the alpha frame), then one dissolve step.
void DrawDissolving(ActorRecord& a, const SpriteSet& set, uint16_t* colours, bool withAlpha) {
    AddActorFigure(a, set.walk + a.facing, a.frame, colours, static_cast<int32_t>(a.dissolveMask),
                   a.dissolveFrame, withAlpha ? set.walkAlpha + a.facing : 0, a.frame);
    StepDissolve(a);
}

void RaiseToStanding(ActorRecord& a) {
    // Frames below 31 are lifted to 31 before drawing.
    if (a.frame < 31) a.frame = 31;
}

void DrawWalker(ActorRecord& a) {
    // With the holomask worn, the ship sprites and actorColours1 are used, and an idle pose is
    // shown only while masked or while walkerDumb is 1.
    const bool masked = holomaskWorn == 1;
    const SpriteSet& set = masked ? shipSprites : walkerSprites;
    FigureDraw draw{a, masked ? actorColours1 : figureColourTable};
    if (a.dissolveMask != 0) {
        // Drawn and stepped as BLOOM's, so a dissolve on a record drawn as WALKER ends.
        DrawDissolving(a, set, draw.colours, true);
    } else if (currentScene == 327 && *runtimeHooks.wallPassageState != 0) {
        draw.Walk(set, scene327CutMask, *runtimeHooks.wallPassageFrame);
    } else if (currentScene == 404 && *runtimeHooks.scene404CutActor == 1) {
        draw.Walk(set, scene404CutMask, *runtimeHooks.scene404CutFrame);
    } else if (a.idleState != 0 && (masked || walkerDumb == 1)) {
        draw.Idle(set, a.idleFrame);
    } else {
        draw.Walk(set);
    }
}

void DrawFollower(ActorRecord& a) {
    RaiseToStanding(a);
    FigureDraw draw{a, figureColourTable};
    if (currentScene == 404 && *runtimeHooks.scene404CutActor == 2) {
        draw.Walk(followerSprites, scene404CutMask, *runtimeHooks.scene404CutFrame);
    } else if (a.idleState != 0) {
        // Idle frames below 11 are drawn as frame 11.
        draw.Idle(followerSprites, a.idleFrame < 11 ? 11 : a.idleFrame);
    } else {
        draw.Walk(followerSprites);
    }
}

void DrawBloom(ActorRecord& a) {
    RaiseToStanding(a);
    FigureDraw draw{a, figureColourTable};
    if (a.dissolveMask != 0) {
        DrawDissolving(a, bloomSprites, draw.colours, true);
    } else if (a.idleState != 0) {
        draw.Idle(bloomSprites, a.idleFrame);
    } else if (a.frame < 32) {
        draw.Idle(bloomSprites, 20);  // she stands in the middle pose of her idle cycle
    } else {
        draw.Walk(bloomSprites);
    }
}

void DrawShipKind(ActorRecord& a, uint16_t* colours) {
    RaiseToStanding(a);
    FigureDraw draw{a, colours};
    if (a.dissolveMask != 0) {
        // Ship figures dissolve without their alpha sprite.
        DrawDissolving(a, shipSprites, colours, false);
    } else if (a.idleState != 0) {
        draw.Idle(shipSprites, a.idleFrame);
    } else {
        draw.Walk(shipSprites);
    }
}

}  // namespace

void SizeActorFigure(ActorRecord& a) {
    // Example: frameHeight 100 and height 50 give scale 0.5; frameWidth 60 gives width 30, and
    // hotX 30 puts left 15 pixels left of x. depth is the saturated row y.
    float h = FigureHeightAtRow(a.y, a.heightFactor);
    a.height = h;
    float scale = h / static_cast<float>(a.frameHeight);
    a.width = static_cast<float>(a.frameWidth) * scale;
    a.left = a.x - scale * a.hotX;
    a.top = a.y - scale * a.hotY;
    a.depth = SaturatingInt(a.y);
}

void AddActorFigure(const ActorRecord& a, int32_t sprite, int32_t frame, uint16_t* colours,
                    int32_t mask, int32_t maskFrame, int32_t alpha, int32_t alphaFrame) {
    // AddSpriteEx gets whole pixels; the fixed-point copies written next keep the fractional
    // position and size.
    AddSpriteEx(a.depth, static_cast<ResourceNumber>(sprite), frame, SaturatingInt(a.left),
                SaturatingInt(a.top), SaturatingInt(a.width), SaturatingInt(a.height), colours,
                static_cast<ResourceNumber>(mask), maskFrame, static_cast<ResourceNumber>(alpha),
                alphaFrame);
    // A full list hands out a spare record here, so these writes draw nothing.
    lastDisplayRecord->fixedX = Fixed(a.left);
    lastDisplayRecord->fixedY = Fixed(a.top);
    lastDisplayRecord->fixedWidth = Fixed(a.width);
    lastDisplayRecord->fixedHeight = Fixed(a.height);
}

void DrawCurrentActorFigure(ActorRecord& a) {
    const bool bloomPlayed = *runtimeHooks.activeCharacter == 1;
    // Indices 0 and 3 swap WALKER and BLOOM depending on the played hero, 4 is always BLOOM, 5 and
    // 6 are ship figures with different colour tables, and any other index draws nothing.
    switch (currentActorIndex) {
        case 0:
            bloomPlayed ? DrawBloom(a) : DrawWalker(a);
            break;
        case 1:
            FigureDraw{a, figureColourTable}.Walk(colonyActorSprites);
            break;
        case 2:
            DrawFollower(a);
            break;
        case 3:
            bloomPlayed ? DrawWalker(a) : DrawBloom(a);
            break;
        case 4:
            DrawBloom(a);
            break;
        case 5:
            DrawShipKind(a, actorColours1);
            break;
        case 6:
            DrawShipKind(a, actorColours2);
            break;
        default:
            break;
    }
}

void AddHolomaskFigure() {
    // Drawn over the player's own box, using morphFrame for both the holomask sprite and its
    // alpha, which is the next sprite number.
    AddActorFigure(playerActor, holomaskSprite, morphFrame, holomaskColours, 0, 0,
                   holomaskSprite + 1, morphFrame);
}
