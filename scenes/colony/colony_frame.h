// The colony characters' frame logic: each character's constants in one table, the idle rules
// as data read by one interpreter, and the frame states every character shares (idle, the
// look-around turn, attending a talk, the leave and the arrival with their travelling light).
//
// A character's block each frame is UpdateColonyCharacter: its hover label and click, then,
// while it stands in the current scene, the frame state:
//   1, -1, -6  idle: the idle rules step it (-6 never looks around)
//   4          turns one twelfth every 0.1 s to targetDirection, then savedState
//   5          watches the player walk to the talk spot, then turns to its talk pose
//   2          dissolves, the light glides to (exitX, exitY), then it stands in destinationScene
//   3          the light glides in from the exit while it materialises, then 1
// A character out of the current scene in a state above 1 is set back to 1 on the spot.
//
// Adding a character: a row of ColonyCharacterRow with its idle rules (IdleRule), and a call
// of UpdateColonyCharacter in its pass.
#pragma once
#include <cstdint>
#include <span>

#include "engine/resource.h"
#include "scenes/colony/colony_characters.h"

// ---- Idle rules. After each idle step (idleFrame += idleStep) the first rule whose match
// holds acts and ends the step loop; when none holds, the loop goes on.

enum IdleFrameTest : uint8_t {
    ifNone,  // an unused entry
    ifEqual,
    ifBelow,
    ifAtMost,
    ifAbove,
    ifAtLeast,
};
struct IdleFrameMatch {
    IdleFrameTest test = ifNone;
    int16_t value = 0;
};

// Whose conversation must run for the rule to match.
enum IdleTalk : uint8_t {
    itAny,
    itOwnTalk,     // the absolute value of conversation is the character's
    itNotOwnTalk,  // it is not
};

constexpr int8_t anyIdleStep = 9;       // the rule matches whatever idleStep is
constexpr int16_t keepIdle = -9999;     // an outcome leaves idleFrame or idleStep as it is
constexpr int16_t reverseIdle = -9998;  // an outcome's step: idleStep turns round

// What a rule sets: the outcome whose `below` is the first above the draw.
struct IdleOutcome {
    int8_t below = 127;
    int16_t frame = keepIdle;
    int16_t step = keepIdle;
    bool hold = false;  // animTimer := gameClock + holdBase + RandomMixed(holdRange)
};

struct IdleRule {
    IdleFrameMatch frames[3];  // any one of them
    int8_t step = anyIdleStep;
    IdleTalk talk = itAny;
    // A gate drawn first: the rule matches only when Random(gateRange) < gateBelow (0: none).
    uint8_t gateRange = 0, gateBelow = 0;
    // The draw that picks the outcome (0: no draw, the first outcome acts).
    uint8_t drawRange = 0;
    IdleOutcome outcomes[3];
    int32_t holdBase = 0, holdRange = 0;
    bool look = false;  // the look-around check follows (after the hold)
};

// The rule tables' shorthands.
namespace idle_rules {
constexpr IdleFrameMatch Eq(int16_t v) {
    return {ifEqual, v};
}
constexpr IdleFrameMatch Below(int16_t v) {
    return {ifBelow, v};
}
constexpr IdleFrameMatch AtMost(int16_t v) {
    return {ifAtMost, v};
}
constexpr IdleFrameMatch Above(int16_t v) {
    return {ifAbove, v};
}
constexpr IdleFrameMatch AtLeast(int16_t v) {
    return {ifAtLeast, v};
}
// Sets frame and step (keepIdle: as they are) for a draw below `below`.
constexpr IdleOutcome Set(int16_t frame, int16_t step, bool hold = true, int8_t below = 127) {
    return {below, frame, step, hold};
}
constexpr int16_t K = keepIdle;
constexpr int16_t R = reverseIdle;
}  // namespace idle_rules

// ---- The per-character constants.

constexpr int32_t noScene = -1;

struct ColonyCharacterRow {
    int32_t handle = 0;
    int32_t spriteIndex = 0;      // n of the idle sprites 0.7.(25001 + 10 n + d); 0: JESSICA's sets
    int32_t shadingSlot = -1;     // index into the scene's fifteen tables; -1 none (the default)
    int32_t idleStepTime = 8192;  // gameClock units
    int32_t noIdleScene = noScene;  // in state 1 or -1 there it is neither animated nor drawn
    int32_t frameAfterTalk = 0;
    int32_t restartFrame = -1;  // idleStep 0 before a step: idleStep +1 and idleFrame this
    std::span<const IdleRule> rules;
    int32_t noLabelScene = noScene;  // no sentence line and no click there (its name is copied)
    void (*afterClick)() = nullptr;  // words its click sets after StartConversation
    // The fixed arrival spot in the chambers corridor while freezerSequence is 4 (x 0: none).
    int32_t arrivalX = 0, arrivalY = 0, arrivalDirection = 0;
    bool tallInHunt = false;  // drawn 1.132 times taller in the fountain plaza during the hunt
};

// The rows of the first pass, in its order: SEBASTIAN, PREACHER, JESSICA, MARSHALL,
// MIKE SHIFFER, SLASH, GAMBLER.
extern const ColonyCharacterRow sebastianRow, preacherRow, jessicaRow, marshallRow, mikeRow,
    slashRow, gamblerRow;

// The colony table (1-12) of a shading slot: s + 1 for 0-6, s - 1 for 9-13; 0 for any other.
int32_t ColonyTableOfShadingSlot(int32_t slot);

// ---- The story steps' shared terms.

// The player is free: no conversation, scripted walk, sequence or input lock.
bool PlayerFree();
// A conversation the character starts itself, at a position, with its opening word at -1
// (none given: no opening word) and the walk flags set.
void AddressPlayer(int32_t conversationId, int32_t position, int32_t* opening);

// ---- The frame.

// One character's frame: hover and click, then its state.
void UpdateColonyCharacter(const ColonyCharacterRow& row);
// One idle step: the restart, idleFrame += idleStep, the first matching rule. False when a
// rule matched (the step loop ends).
bool RunIdleStep(const ColonyCharacterRow& row);
// The look-around check: when due, idle and not in its own conversation it starts turning.
void LookAroundCheck(const ColonyCharacter& c);
// The figure at (x, y) with depth = the character's y, the row's colour table, the overlay
// and, when maskFrame is not 0, the dissolve mask.
void DrawCharacterFigure(const ColonyCharacterRow& row, int32_t x, int32_t y, ResourceNumber sprite,
                         int32_t frame, ResourceNumber overlay, int32_t overlayFrame,
                         int32_t maskFrame);
// The travelling light at (x, y), depth 9900.
void DrawTransitionLight(const ColonyCharacterRow& row, int32_t x, int32_t y);

// The light's table: greys 0x0841 i for i 0-31, red (0xF800) above. Entry 0 doubles as the
// figure tables' conversion mark, so on a 5-5-5 display the figure renderer converts it once.
constexpr int32_t glowPaletteSize = 256;
extern uint16_t glowPalette[glowPaletteSize];
void ResetGlowPalette();

constexpr ResourceNumber ColonySprite(int32_t index) {
    return MakeResourceNumber(0, rtSprite, static_cast<uint32_t>(index));
}
inline constexpr ResourceNumber dissolveMaskSprite = ColonySprite(20991);
inline constexpr ResourceNumber travellingLightSprite = ColonySprite(20992);
inline constexpr ResourceNumber travellingLightOverlay = ColonySprite(20993);
constexpr int32_t lightDepth = 9900;
constexpr int32_t overlayOffset = 1000;  // a sprite's shading overlay is 1000 numbers higher

// ---- The first pass.

// SEBASTIAN; PREACHER's phase, PREACHER; JESSICA's phase, JESSICA; MARSHALL's hunt,
// MARSHALL; MIKE SHIFFER; SLASH's call, SLASH; GAMBLER's way home, GAMBLER.
void UpdateColonyCharactersA();
// The story steps, each run before its character's block.
void RunPreacherPhase();
void RunJessicaPhase();
void RunMarshallHunt();
void RunSlashCall();
void RunGamblerHome();

// ---- The second pass.

// RIPPER (hover, click, guided walks); the implant-gun remark; JAKE, RITA, WEBBER (with the
// gathering), HACKER, ROSA and JEFFREY MORGAN, each after its story phase. Returns at once
// after the gathering's film is requested.
void UpdateColonyCharactersB();
// RIPPER's block: his hover and click, then his guided walks.
void RunRipperBlock();

// The rows of the second pass, in its order.
extern const ColonyCharacterRow jakeRow, ritaRow, professorRow, hackerRow, rosaRow, doctorRow;

// With the PREACHER's countdown on, a click with the IMPLANT GUN on any colony character is
// taken and the player remarks it would be too obvious.
void RunImplantGunRemark();
// The story steps, each run before its character's block.
void RunJakePhase();
void RunRitaPhase();  // with her leave prompt first
// WEBBER's phase: the gathering in RITA's room. True in the frame it requests film 9.
bool RunGathering();
void RunHackerPhase();
void RunRosaPhase();
void RunDoctorPhase();

// The twelve base colony tables (ours) registered for scene 0.
void RegisterColonyFigureTables();
