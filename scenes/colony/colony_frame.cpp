/*
 * Drives each colony character one frame at a time. UpdateColonyCharacter looks up the record from
 * its row and runs hover and click. While the character is in the current scene, RunState then
 * sends it to idle, turning, attending, leaving or arriving code. Each of these advances timers
 * against gameClock and queues sprites through DrawCharacterFigure. Idle stepping runs
 * RunIdleStep, which reads the row's IdleRule table through Matches and Act; Act can call
 * LookAroundCheck, which saves the state and switches the record to turning. Leave and Arrive
 * share fadeFrame, glideStart and the exit point: the dissolve counts fadeFrame up or down while
 * the light glides between the standing spot and (exitX, exitY).
 */
#include "scenes/colony/colony_frame.h"

#include <cstdlib>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/positional_sound.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"
#include "runtime/walking.h"
#include "scenes/colony/colony_random.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/freezer_chamber_words.h"

namespace {

constexpr int32_t stepCap = 24576;  // a step loop lagging more than this jumps to the clock
constexpr int32_t turnStep = 6554;  // a twelfth of a turn every 0.1 s
constexpr int32_t fadeStep = 5461;  // a dissolve frame every 1/12 s
// In gameClock units, where 65536 is one second (6554 is 0.1 s), so the glide lasts 0.3125 s.
constexpr int32_t glideTime = 20480;
constexpr int32_t glideFadeFrame = 12;  // the light leaves when the dissolve reaches it
// Once fadeFrame reaches this, Leave and Arrive draw only the light and the sound, not the figure.
constexpr int32_t fadeDrawnBelow = 20;
constexpr int32_t huntScene = 315;
constexpr int32_t huntFrame = 19;
constexpr int32_t corridorScene = 350;
constexpr int32_t corridorStage = 4;  // freezerSequence at which the corridor has fixed spots
constexpr int32_t turnSpriteSet = 8;
// Facings run 0-11, a twelfth of a turn each, while pose directions run 0-3.
constexpr int32_t facingCount = 12;

// JESSICA's sets: idle by facing, turning and walking by facing, all with frame 31 but idle.
constexpr int32_t jessicaIdleSprite = 22900, jessicaIdleOverlay = 22980;
constexpr int32_t jessicaWalkSprite = 22000, jessicaWalkOverlay = 22080;
constexpr int32_t jessicaStandFrame = 31;

// The row's handle must name an existing character, since the result is dereferenced directly.
const ColonyCharacter& Record(const ColonyCharacterRow& row) {
    return *FindColonyCharacter(row.handle);
}

bool OwnTalk(const ColonyCharacter& c) {
    // Compared by magnitude, so a negated conversation id still counts as the character's own
    // talk.
    return std::abs(conversation) == c.conversationId;
}

// Frame tests are ORed across the three entries and an ifNone entry adds nothing, so a rule with
// only ifNone entries never matches. The gate is drawn last, so the colony random stream is
// consumed only by rules whose frame, step and talk tests already hold; JESSICA's frame-20 rule,
// for example, draws from 11 and passes on draws 0-3.
bool Matches(const IdleRule& rule, const ColonyCharacter& c) {
    bool frame = false;
    for (const IdleFrameMatch& m : rule.frames) {
        switch (m.test) {
            case ifNone:
                break;
            case ifEqual:
                frame = frame || c.idleFrame == m.value;
                break;
            case ifBelow:
                frame = frame || c.idleFrame < m.value;
                break;
            case ifAtMost:
                frame = frame || c.idleFrame <= m.value;
                break;
            case ifAbove:
                frame = frame || c.idleFrame > m.value;
                break;
            case ifAtLeast:
                frame = frame || c.idleFrame >= m.value;
                break;
        }
    }
    if (!frame) return false;
    if (rule.step != anyIdleStep && c.idleStep != rule.step) return false;
    if (rule.talk == itOwnTalk && !OwnTalk(c)) return false;
    if (rule.talk == itNotOwnTalk && OwnTalk(c)) return false;
    if (rule.gateRange != 0 && DrawColonyRandom(rule.gateRange) >= rule.gateBelow) return false;
    return true;
}

void Act(const IdleRule& rule, const ColonyCharacter& c) {
    // Without a drawRange the draw is 0, which the default below of 127 exceeds, so the first
    // outcome acts.
    const int32_t draw = rule.drawRange != 0 ? DrawColonyRandom(rule.drawRange) : 0;
    // If no outcome's below exceeds the draw, the first outcome stays chosen. With SEBASTIAN's
    // drawRange 3 and belows 1, 2, 3, a draw of 0 sets frame 0, 1 sets frame 10 and 2 sets frame
    // 19.
    const IdleOutcome* chosen = &rule.outcomes[0];
    for (const IdleOutcome& o : rule.outcomes) {
        if (draw < o.below) {
            chosen = &o;
            break;
        }
    }
    if (chosen->frame != keepIdle) c.idleFrame = chosen->frame;
    // Negation plays a gesture back the way it came (+1 becomes -1); a step of 0 stays 0.
    if (chosen->step == reverseIdle) {
        c.idleStep = -c.idleStep;
    } else if (chosen->step != keepIdle) {
        c.idleStep = chosen->step;
    }
    // The hold pushes animTimer ahead, delaying the next idle step by holdBase plus
    // RandomMixed(holdRange).
    if (chosen->hold) {
        c.animTimer = GameTimeAdd(
            gameClock, rule.holdBase + RandomMixed(static_cast<uint32_t>(rule.holdRange)));
    }
    // Runs after the hold, so a look-around that starts replaces the held animTimer with its own
    // turn timer.
    if (rule.look) LookAroundCheck(c);
}

// The pose direction a sprite is drawn for: a saved value outside 0-3 as 0.
int32_t DrawnDirection(int32_t direction) {
    return direction >= 0 && direction < 4 ? direction : 0;
}
int32_t DrawnFacing(int32_t facing) {
    return facing >= 0 && facing < facingCount ? facing : 0;
}

// JESSICA's idle set is picked by the facing of her pose; the others use 25001 + 10n + pose, so
// spriteIndex 8 with pose 2 gives 25083.
ResourceNumber IdleSprite(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    if (row.spriteIndex == 0)
        return ColonySprite(jessicaIdleSprite + PoseDirectionToFacing(c.poseDirection));
    return ColonySprite(25001 + 10 * row.spriteIndex + DrawnDirection(c.poseDirection));
}

// True only for rows marked tallInHunt, only while marshallHunt is nonzero and only in scene 315.
bool TallNow(const ColonyCharacterRow& row) {
    return row.tallInHunt && marshallHunt != 0 && currentScene == huntScene;
}

// The standing figure (idle sprite and frame) at P, with the dissolve mask at maskFrame.
void DrawStanding(const ColonyCharacterRow& row, const ColonyCharacter& c, int32_t x, int32_t y,
                  int32_t maskFrame) {
    if (row.spriteIndex == 0) {
        const int32_t f = PoseDirectionToFacing(c.poseDirection);
        if (maskFrame == 0) {
            DrawCharacterFigure(row, x, y, ColonySprite(jessicaIdleSprite + f), c.idleFrame,
                                ColonySprite(jessicaIdleOverlay + f), c.idleFrame, 0);
        } else {
            // Walking in or out she shows her walk set's stand frame, by scene.
            const int32_t k = currentScene % facingCount;
            DrawCharacterFigure(row, x, y, ColonySprite(jessicaWalkSprite + k), jessicaStandFrame,
                                ColonySprite(jessicaWalkOverlay + k), jessicaStandFrame, maskFrame);
        }
        return;
    }
    const ResourceNumber sprite = IdleSprite(row, c);
    // The shading overlay is the sprite plus overlayOffset, drawn with the same frame.
    DrawCharacterFigure(row, x, y, sprite, c.idleFrame, sprite + overlayOffset, c.idleFrame,
                        maskFrame);
}

// The others show set 8 of their block with the facing as frame, so spriteIndex 9 gives sprite
// 25099 at frames 0-11.
void DrawTurning(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    const int32_t f = DrawnFacing(c.facing);
    if (row.spriteIndex == 0) {
        DrawCharacterFigure(row, c.x, c.y, ColonySprite(jessicaWalkSprite + f), jessicaStandFrame,
                            ColonySprite(jessicaWalkOverlay + f), jessicaStandFrame, 0);
        return;
    }
    const ResourceNumber sprite = ColonySprite(25001 + 10 * row.spriteIndex + turnSpriteSet);
    DrawCharacterFigure(row, c.x, c.y, sprite, f, sprite + overlayOffset, f, 0);
}

void Idle(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    // State -6 is still stepped and drawn in noIdleScene; only 1 and -1 vanish there.
    if ((c.state == 1 || c.state == -1) && currentScene == row.noIdleScene) return;
    // RunIdleStep returns false when a rule acted, which ends the catch-up loop for this frame.
    StepFramesCapped(c.animTimer, row.idleStepTime, stepCap, [&] { return RunIdleStep(row); });
    // Forced after stepping, so in the hunt plaza frame 19 overrides whatever the rules set.
    if (TallNow(row) && (c.state == 1 || c.state == -1)) c.idleFrame = huntFrame;
    DrawStanding(row, c, c.x, c.y, 0);
}

void Turn(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    // One facing step per turnStep. The test comes before the step, so once the wanted facing is
    // reached one more tick commits the pose and restores savedState.
    if (GameTimeDiff(gameClock, c.animTimer) > 0) {
        c.animTimer = GameTimeAdd(gameClock, turnStep);
        const int32_t wanted = PoseDirectionToFacing(c.targetDirection);
        if (c.facing == wanted) {
            c.poseDirection = c.targetDirection;
            c.state = c.savedState;
        } else {
            c.facing = StepFacingTo(c.facing, wanted);
        }
    }
    DrawTurning(row, c);
}

void Attend(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    if (GameTimeDiff(gameClock, c.animTimer) > 0) {
        c.animTimer = GameTimeAdd(gameClock, turnStep);
        if (conversation == 0) talkSpotX = 0;  // the talk ended before the player got there
        int32_t wanted;
        // Until the player stands at the talk spot the character turns toward the player; after
        // that it turns to targetDirection, and once there it resumes savedState playing forward
        // from frameAfterTalk.
        if (!WalkActorUntilArrived(playerActor, talkSpotX, talkSpotY, talkFacing)) {
            wanted = DirectionOfVector(c.x, c.y, SaturatingInt(playerActor.x),
                                       SaturatingInt(playerActor.y));
        } else {
            wanted = PoseDirectionToFacing(c.targetDirection);
            if (c.facing == wanted) {
                c.poseDirection = c.targetDirection;
                c.idleFrame = row.frameAfterTalk;
                c.idleStep = 1;
                c.state = c.savedState;
            }
        }
        c.facing = StepFacingTo(c.facing, wanted);
    }
    DrawTurning(row, c);
}

// The dissolve frame drawn: a restored fadeFrame below 1 as 1 (the mask has frames 1-19).
int32_t MaskFrame(const ColonyCharacter& c) {
    return c.fadeFrame >= 1 ? c.fadeFrame : 1;
}

// Where the light stands t units into the glide from (x0, y0) to (x1, y1).
int32_t Glide(int32_t from, int32_t to, int32_t t) {
    // The double keeps (to - from) * t from overflowing 32 bits. From 100 to 300 at t = 10240: 100
    // + 200 * 10240 / 20480 = 200.
    return SaturatingInt(from + static_cast<double>(to - from) * t / glideTime);
}

void FollowWithSound(const ColonyCharacter& c, int32_t x, int32_t y) {
    // Volume follows the drawn y and pan the drawn x, so the sound travels with the light.
    PlaySoundEffect(static_cast<ResourceNumber>(c.transitionSound), VolumeFromScreenY(y), -1,
                    PanFromScreenX(x), -1);
}

void Leave(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    // Each fadeStep moves the dissolve one frame on; when it reaches frame 12 the glide's start
    // time is fixed.
    StepFramesCapped(c.animTimer, fadeStep, stepCap, [&] {
        c.fadeFrame++;
        if (c.fadeFrame == glideFadeFrame) c.glideStart = gameClock;
        return true;
    });
    // Until the glide starts glideStart is 0, so t is only used behind the glideStart checks
    // below.
    const int32_t t = GameTimeDiff(gameClock, c.glideStart);
    // After the full glideTime the character is placed at its spot in the destination scene, idle
    // in state 1.
    if (c.glideStart != 0 && t > glideTime) {
        c.state = 1;
        c.scene = c.destinationScene;
        GetCharacterSpot(c.handle, c.destinationScene, &c.x, &c.y);
        // The pose sits in bits 8-11; values 1-4 become directions 0-3 (0x300 gives 2), and any
        // other value keeps the current direction.
        const int32_t pose = (GetCharacterPose(c.handle, c.destinationScene) & 0xF00) >> 8;
        if (pose >= 1 && pose <= 4) c.poseDirection = pose - 1;
        return;
    }
    int32_t px = c.x, py = c.y;
    if (c.glideStart != 0) {
        px = Glide(c.x, c.exitX, t);
        py = Glide(c.y, c.exitY, t);
        DrawTransitionLight(row, px, py);
    }
    if (c.fadeFrame < fadeDrawnBelow) DrawStanding(row, c, px, py, MaskFrame(c));
    FollowWithSound(c, px, py);
}

void Arrive(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    // A glideStart still in the future delays the arrival, and nothing is drawn until then.
    if (GameTimeDiff(gameClock, c.glideStart) < 0) return;  // waits for a door
    // Rewritten every frame of the arrival, so the glide ends on the row's fixed corridor spot.
    if (row.arrivalX != 0 && freezerSequence == corridorStage && c.scene == corridorScene) {
        c.x = row.arrivalX;
        c.y = row.arrivalY;
        c.poseDirection = row.arrivalDirection;
    }
    const int32_t t = GameTimeDiff(gameClock, c.glideStart);
    int32_t px = c.x, py = c.y;
    // The light glides from the exit to the standing spot and stops after glideTime, even if the
    // figure is still materialising.
    if (t < glideTime) {
        px = Glide(c.exitX, c.x, t);
        py = Glide(c.exitY, c.y, t);
        if (TallNow(row)) c.idleFrame = huntFrame;
        DrawTransitionLight(row, px, py);
    }
    // The dissolve counts down one frame per fadeStep; once it would fall below 2 the character
    // becomes idle and the loop stops.
    StepFramesCapped(c.animTimer, fadeStep, stepCap, [&] {
        c.fadeFrame--;
        if (c.fadeFrame >= 2) return true;
        c.state = 1;
        return false;
    });
    // While fadeFrame is still 20 or more only the light is drawn.
    if (c.fadeFrame < fadeDrawnBelow) DrawStanding(row, c, px, py, MaskFrame(c));
    FollowWithSound(c, px, py);
}

void RunState(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    switch (c.state) {
        case 1:
        case -1:
        case -6:
            Idle(row, c);
            break;
        case 4:
            Turn(row, c);
            break;
        case 5:
            Attend(row, c);
            break;
        case 2:
            Leave(row, c);
            break;
        case 3:
            Arrive(row, c);
            break;
        default:
            break;  // absent, or a value that draws nothing
    }
}

void HoverAndClick(const ColonyCharacterRow& row, const ColonyCharacter& c) {
    // The name is refreshed both for the hovered character and for the one whose talk is running.
    const bool hovered = cursorHotspot == c.handle;
    if (hovered || OwnTalk(c))
        hoverCharacterName = AcquaintanceLevel(c.handle, c.acquaintanceLevel);
    // In noLabelScene the name is still taken, but no label and no click follow.
    if (!hovered || currentScene == row.noLabelScene) return;
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    // A click starts nothing during a conversation or while the character is leaving (state 2).
    if (!leftClick || conversation != 0 || c.state == 2) return;
    StartConversation(c.conversationId);
    // Runs after StartConversation, so it can set the talk's opening position and topic step.
    if (row.afterClick) row.afterClick();
    scriptedWalk = 1;
    conversationSetScriptedWalk = 1;
}

}  // namespace

uint16_t glowPalette[glowPaletteSize];

void ResetGlowPalette() {
    // i = 1 gives 0x0841 and i = 31 gives 0xFFDF; entries 32-255 are 0xF800.
    for (int32_t i = 0; i < glowPaletteSize; i++)
        glowPalette[i] = i < 32 ? static_cast<uint16_t>(0x0841 * i) : 0xF800;
}

int32_t ColonyTableOfShadingSlot(int32_t slot) {
    // Slots 7 and 8, negative slots and slots above 13 give 0, meaning no colour table. Slot 6
    // gives table 7 and slot 11 gives table 10.
    if (slot >= 0 && slot <= 6) return slot + 1;
    if (slot >= 9 && slot <= 13) return slot - 1;
    return 0;
}

bool RunIdleStep(const ColonyCharacterRow& row) {
    const ColonyCharacter& c = Record(row);
    // A character whose step became 0 (MIKE's frame-37 rule can set it) restarts forward from
    // restartFrame; rows with restartFrame -1 stay on their frame.
    if (row.restartFrame >= 0 && c.idleStep == 0) {
        c.idleStep = 1;
        c.idleFrame = row.restartFrame;
    }
    c.idleFrame += c.idleStep;
    // Only the first match in table order acts, so an earlier rule shadows a later one on the same
    // frame.
    for (const IdleRule& rule : row.rules) {
        if (!Matches(rule, c)) continue;
        Act(rule, c);
        return false;
    }
    return true;
}

void LookAroundCheck(const ColonyCharacter& c) {
    // Due only after nextLookTime has passed, only in states -1 to 1 (so -6 never looks) and only
    // outside its own talk.
    if (!(c.nextLookTime < gameSeconds) || c.state < -1 || c.state > 1 || OwnTalk(c)) return;
    // The next look comes 30 s plus Random(31) later.
    c.nextLookTime = gameSeconds + 30 + Random(31);
    c.targetDirection = RandomOtherThan(4, c.poseDirection);
    c.facing = PoseDirectionToFacing(c.poseDirection);
    // Saved so that Turn can restore it when the turn is done.
    c.savedState = c.state;
    c.animTimer = GameTimeAdd(gameClock, turnStep);
    c.state = 4;
}

void DrawCharacterFigure(const ColonyCharacterRow& row, int32_t x, int32_t y, ResourceNumber sprite,
                         int32_t frame, ResourceNumber overlay, int32_t overlayFrame,
                         int32_t maskFrame) {
    const ColonyCharacter& c = Record(row);
    // Turning and attending keep the normal size.
    const bool tall = TallNow(row) && c.state != 4 && c.state != 5;
    const FigureRect r = tall ? GetTallFigureRect(x, y) : GetFigureRect(x, y);
    const int32_t table = ColonyTableOfShadingSlot(row.shadingSlot);
    // Table n (1-12) is colonyFigureColours[n - 1]; 0 passes no colour table.
    uint16_t* colours = table != 0 ? colonyFigureColours[table - 1] : nullptr;
    // Depth is the record's y even when drawn elsewhere, as during a glide, so the figure sorts at
    // its standing spot.
    AddSpriteEx(static_cast<int16_t>(c.y), sprite, frame, r.left, r.top, r.width, r.height, colours,
                maskFrame != 0 ? dissolveMaskSprite : 0, maskFrame, overlay, overlayFrame);
}

void DrawTransitionLight(const ColonyCharacterRow& row, int32_t x, int32_t y) {
    const FigureRect r = TallNow(row) ? GetTallFigureRect(x, y) : GetFigureRect(x, y);
    // Uses the tall rectangle when the row is tall now, so the light matches the figure it covers.
    AddSpriteEx(lightDepth, travellingLightSprite, 0, r.left, r.top, r.width, r.height, glowPalette,
                0, 0, travellingLightOverlay, 0);
}

bool PlayerFree() {
    return conversation == 0 && scriptedWalk == 0 && sequenceActive == 0 && inputLocked == 0;
}

void AddressPlayer(int32_t conversationId, int32_t position, int32_t* opening) {
    StartConversation(conversationId);
    dialoguePosition = position;
    if (opening != nullptr) *opening = -1;
    scriptedWalk = 1;
    conversationSetScriptedWalk = 1;
}

void UpdateColonyCharacter(const ColonyCharacterRow& row) {
    const ColonyCharacter& c = Record(row);
    HoverAndClick(row, c);
    // Only a character in the current scene runs its state; elsewhere its animation stands still.
    if (c.scene == currentScene) {
        RunState(row, c);
    } else if (c.state > 1) {
        c.state = 1;  // a move begun before the player's eyes ends on the spot
    }
}
