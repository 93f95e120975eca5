// RIPPER: his hover and click, and his guided walks.
//
// A walk is RIPPER's state, a step numbered scene x 100 + step, and each step is a row of
// ripperSteps, which RunStep carries out once a frame in whatever scene the player is in:
//   marks   what the row holds each frame: scriptedWalk and sequenceActive (all but the rows
//           marked markNoFlags; markFlagsOnceWaited: only once the wait holds), inputLocked
//           (markLock), playerBusy cleared (markFree), inputLocked cleared before the wait
//           (markUnlockFirst)
//   wait    tested after those flags; while it fails the row does nothing more
//   ripper  R's walk, WalkActorUntilArrived (colonyActor1, x, y, facing); `ripperWhile` makes
//           it only while that holds; `ripperIgnored`: his arrival does not end the row
//   player  the player's walk to `target`: first (before R's, while `playerWhile` holds),
//           whileAway (after R's, in the frames he has not arrived), always (after R's),
//           withThen (WalkPlayerTo in the frame the Then runs)
//   by      what ends the row: R's arrival, the player's, the row's `when` test, or the
//           wait alone (a row without walks)
//   then    the next step, nextScene, the talk ended or started, words set or raised, a
//           remark due after a delay, and a named action for what a row does beyond that
// Every scene a walk leads into places colonyActor1 at its entry when the step that starts
// there is RIPPER's state; the rows only request the scene.
#include <cstdlib>

#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/doctor_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "items/sebastian_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/conversation_words.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/text_colours.h"
#include "scenes/colony/book_room_words.h"
#include "scenes/colony/church_area_words.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/fountain_plaza_words.h"
#include "scenes/colony/lamp_room_words.h"
#include "scenes/colony/mass_words.h"
#include "scenes/colony/office_words.h"
#include "scenes/colony/tunnel_door_words.h"

namespace {

enum class Test : uint8_t {
    none,  // holds
    ripperXBelow,
    ripperXAbove,
    ripperYBelow,
    playerYBelow,
    wordAtLeast,
    wordIs,
    wordNotZero,
    secondsReached,   // gameSeconds >= *word
    notPreacherTalk,  // the PREACHER's conversation does not run (or end)
};
struct Condition {
    Test test = Test::none;
    int32_t value = 0;
    const int32_t* word = nullptr;
};

struct Point {
    int16_t x = 0, y = 0;  // x 0: no walk
    int8_t facing = -1;
};

enum class Mode : uint8_t { none, first, whileAway, always, withThen };
enum class By : uint8_t { ripper, player, when, wait };

struct Write {
    int32_t* word = nullptr;
    int32_t value = 0;
    bool raise = false;  // to at least value
};

struct Then {
    int32_t next = 0;   // RIPPER's next step
    int32_t scene = 0;  // nextScene, 0 none
    bool endTalk = false;
    bool startTalk = false;  // his conversation (the writes follow it)
    Write writes[6];
    int32_t remark = 0, remarkDelay = 0;  // a position the running talk goes on at, later
    void (*action)() = nullptr;
};

enum Marks : uint8_t {
    markNoFlags = 1,
    markFlagsOnceWaited = 2,
    markLock = 4,
    markFree = 8,
    markUnlockFirst = 16,
};

struct RipperStep {
    int32_t step;
    uint8_t marks = 0;
    Condition wait;
    Point ripper;
    Condition ripperWhile;
    bool ripperIgnored = false;
    Mode player = Mode::none;
    Condition playerWhile;
    Point target;
    By by = By::ripper;
    Condition when;
    void (*eachFrame)() = nullptr;   // once the wait holds, before the walks
    void (*notArrived)() = nullptr;  // after R's walk, while he has not arrived
    Then then;
};

constexpr Condition AtLeast(const int32_t& word, int32_t value) {
    return {Test::wordAtLeast, value, &word};
}
constexpr Condition Is(const int32_t& word, int32_t value) {
    return {Test::wordIs, value, &word};
}
constexpr Condition NotZero(const int32_t& word) {
    return {Test::wordNotZero, 0, &word};
}
constexpr Condition RipperXBelow(int32_t x) {
    return {Test::ripperXBelow, x};
}
constexpr Condition RipperXAbove(int32_t x) {
    return {Test::ripperXAbove, x};
}
constexpr Condition RipperYBelow(int32_t y) {
    return {Test::ripperYBelow, y};
}
constexpr Write Set(int32_t& word, int32_t value) {
    return {&word, value, false};
}
constexpr Write Raise(int32_t& word) {
    return {&word, 1, true};
}

constexpr int32_t doorOpen = 15;  // a door frame at which the way through is open
constexpr int32_t second = 65536;

bool Holds(const Condition& c) {
    switch (c.test) {
        case Test::none:
            return true;
        case Test::ripperXBelow:
            return colonyActor1.x < static_cast<float>(c.value);
        case Test::ripperXAbove:
            return colonyActor1.x > static_cast<float>(c.value);
        case Test::ripperYBelow:
            return colonyActor1.y < static_cast<float>(c.value);
        case Test::playerYBelow:
            return playerActor.y < static_cast<float>(c.value);
        case Test::wordAtLeast:
            return *c.word >= c.value;
        case Test::wordIs:
            return *c.word == c.value;
        case Test::wordNotZero:
            return *c.word != 0;
        case Test::secondsReached:
            return gameSeconds >= *c.word;
        case Test::notPreacherTalk:
            return std::abs(conversation) != preacherConversationId;
    }
    return false;
}

// ---- The named actions.

// The first meeting: the player's walk back at its start-up pace.
void WalkAtStartUpPace() {
    playerActor.frameStep = 2184;
    playerActor.walkSpeed = 110.681f;
}

void FaceTheAltar() {
    TurnPlayerTo(10);
}

void FadeToTheChurch() {
    StartFadeOutIn(19661);
}

// He leaves the church area in the dark: a fade-in begun before he is off is started again,
// and once he is left of x 200 the fade to black begins.
void KeepTheNightDark() {
    if (fadeInStep != 0) {
        fadeInStep = -1;
    } else if (fadeOutStep == 0 && colonyActor1.x < 200.0f) {
        fadeInDuration = 45875;
        fadeOutStep = -1;
    }
}

void WakeInTheChurchArea() {
    InitActor(playerActor, 425, 341, 4);
}

// The new day: the colony placed afresh and JEFFREY MORGAN speaks to the player.
void PlaceTheNewDay() {
    scriptedWalk = sequenceActive = inputLocked = 0;
    ResetColonyCharacters();
    struct Placing {
        const ColonyCharacter* who;
        int32_t sceneCode;
        int32_t held;
    };
    const Placing placings[] = {
        {&sebastianCharacter, 323, 1}, {&doctorCharacter, 3314, 0}, {&slashCharacter, 317, 1},
        {&marshallCharacter, 318, 1},  {&jakeCharacter, 322, 1},    {&hackerCharacter, 322, 0},
        {&gamblerCharacter, 352, 0},   {&ritaCharacter, 324, 0},    {&rosaCharacter, 316, 0},
        {&professorCharacter, 322, 0}, {&mikeCharacter, 319, 0},
    };
    for (const Placing& p : placings) PutCharacterInScene(*p.who, p.sceneCode, p.held);
    StartConversation(doctorConversationId);
    dialoguePosition = 10;
    doctorTopicStep = -1;
    scriptedWalk = conversationSetScriptedWalk = 1;
    doctorCharacter.nextMoveTime = -1;
    doctorCharacter.destination = 311;
    doctorCharacter.phase = 1;
    jessicaCharacter.phase = 1;
    if (sebastianTopicStep == 0) {
        sebastianRudeChoicesOff = 1;
    } else if (sebastianTrust < 1) {
        sebastianTrust = 1;
        sebastianTopicStep = 50;
    }
}

void ReadTheTextThenOpenTheDoor() {
    WaitForSpokenText();
    lampRoomDoorTime = GameTimeAdd(gameClock, second);
    lampRoomDoorMotion = 1;
}

void SilenceTheTalk() {
    dialoguePosition = 0;
}

// Back from MARSHALL's summons: the PREACHER and JEFFREY MORGAN are gone for a while.
void SummonsOver() {
    SetMusicTheme(3152);
    TakeCharacterOff(preacherCharacter);
    TakeCharacterOff(doctorCharacter);
    doctorCharacter.phase = 5;
    doctorCharacter.phaseTime = gameSeconds + 45 + Random(15);
}

// While he is right of x 250 the talk's choices cannot be clicked.
void SwallowChoiceClicks() {
    if (colonyActor1.x > 250.0f && cursorHotspot >= 1001 && cursorHotspot <= 19998) leftClick = 0;
}

void JakeGoesToBed() {
    TakeCharacterOff(jakeCharacter);
}

void LieInWaitAfterDefiance() {
    if (marshallFirstImpression < 0) ripperChambersFlag = 1;
}

void GoodNight() {
    massTime = gameSeconds + 240;
    SetMusicTheme(3152);
}

void TheBrazilianNamed() {
    ScheduleDialogStep(186, 1);
    WaitDialogTime(1);
}

void FadeOutOfThePlaza() {
    StartFadeOutIn(second);
}

void BookRoomTheme() {
    if (currentScene == 322) SetMusicTheme(3158);
}

// ---- The steps.

constexpr RipperStep ripperSteps[] = {
    // The first tour: from the arrival in the cavern to MARSHALL's office.
    {.step = 30101,
     .marks = markNoFlags,
     .ripper = {372, 306, 1},
     .then = {.next = 0,
              .startTalk = true,
              .writes = {Set(dialoguePosition, 5000)},
              .action = WalkAtStartUpPace}},
    {.step = 30102,
     .ripper = {196, 311, 4},
     .player = Mode::first,
     .playerWhile = RipperXBelow(364),
     .target = {199, 313, 4},
     .then = {.next = 32101, .scene = 321}},
    {.step = 32101,
     .ripper = {295, 302, 3},
     .player = Mode::first,
     .playerWhile = RipperYBelow(380),
     .target = {284, 318, 2},
     .then = {.next = 32102}},
    {.step = 32102,
     .wait = AtLeast(tunnelRoomDoorFrame, doorOpen),
     .ripper = {289, 292, 3},
     .player = Mode::whileAway,
     .target = {289, 292, 3},
     .then = {.next = 31501, .scene = 315}},
    {.step = 31501,
     .ripper = {626, 300, 11},
     .player = Mode::whileAway,
     .target = {597, 301, 11},
     .then = {.next = 31601, .scene = 316}},
    {.step = 31601,
     .ripper = {231, 287, 0},
     .player = Mode::whileAway,
     .target = {235, 295, 0},
     .then = {.next = 31701, .scene = 317}},
    {.step = 31701,
     .ripper = {253, 372, 8},
     .player = Mode::whileAway,
     .target = {225, 336, 9},
     .then = {.next = 0, .startTalk = true, .writes = {Set(ripperTopicStep, 90)}}},
    {.step = 31702,
     .ripper = {460, 329, 11},
     .player = Mode::whileAway,
     .playerWhile = RipperXAbove(360),
     .target = {398, 331, 11},
     .then = {.next = 31801, .scene = 318, .endTalk = true}},
    {.step = 31801,
     .ripper = {283, 355, 9},
     .then = {.next = 0, .writes = {Set(sequenceActive, 0)}}},

    // The night walk: from MARSHALL's office to the chambers corridor.
    {.step = 31810,
     .ripper = {154, 362},
     .player = Mode::first,
     .playerWhile = RipperXBelow(230),
     .target = {181, 379, 4},
     .then = {.next = 31811, .endTalk = true}},
    {.step = 31811,
     .wait = AtLeast(officeDoorFrame, doorOpen),
     .ripper = {130, 359},
     .player = Mode::whileAway,
     .target = {154, 362, 5},
     .then = {.next = 31710,
              .scene = 317,
              .startTalk = true,
              .writes = {Set(ripperTopicStep, 1), Raise(ripperTopicBaseSize)}}},
    {.step = 31710,
     .marks = markFree,
     .ripper = {121, 329},
     .player = Mode::whileAway,
     .target = {172, 329},
     .then = {.next = 31610, .scene = 316}},
    {.step = 31610,
     .marks = markFree,
     .ripper = {593, 385},
     .player = Mode::whileAway,
     .target = {491, 408},
     .then = {.next = 31410, .scene = 314}},
    {.step = 31410,
     .marks = markFree,
     .ripper = {605, 354},
     .player = Mode::whileAway,
     .target = {522, 347},
     .eachFrame = SwallowChoiceClicks,
     .then = {.next = 31310,
              .scene = 313,
              .writes = {Raise(ripperTopicOrWhat)},
              .remark = 192,
              .remarkDelay = 8 * second}},
    {.step = 31310,
     .marks = markFree,
     .ripper = {549, 452},
     .player = Mode::whileAway,
     .target = {485, 425},
     .then = {.next = 31110, .scene = 311}},
    {.step = 31110,
     .marks = markFree,
     .ripper = {118, 387},
     .player = Mode::whileAway,
     .target = {174, 391},
     .then = {.next = 30110, .scene = 301}},
    {.step = 30110,
     .marks = markFree,
     .ripper = {125, 324},
     .player = Mode::whileAway,
     .target = {107, 329},
     .then = {.next = 35010, .scene = 350, .action = JakeGoesToBed}},
    {.step = 35010,
     .marks = markFree,
     .ripper = {360, 472, 5},
     .player = Mode::whileAway,
     .target = {322, 470, 11},
     .then = {.next = 35011,
              .writes = {Raise(ripperTopicStopped), Set(sequenceActive, 0)},
              .action = LieInWaitAfterDefiance}},
    {.step = 35012,
     .ripper = {15, 466, 5},
     .then = {.next = 0,
              .writes = {Set(scriptedWalk, 0), Set(conversation, 0), Set(sequenceActive, 0),
                         Set(conversationSetScriptedWalk, 0), Set(dialogWaiting, 0),
                         Set(colonyActor1.scene, 0)},
              .action = GoodNight}},
    {.step = 35013,
     .ripper = {1, 466, 5},
     .player = Mode::always,
     .playerWhile = RipperXBelow(90),
     .target = {45, 467, 6},
     .then = {.next = 30111, .scene = 301}},
    {.step = 30111,
     .ripper = {196, 311, 4},
     .player = Mode::always,
     .target = {199, 313, 4},
     .then = {.next = 32111, .scene = 321}},
    {.step = 32111,
     .ripper = {295, 302, 3},
     .player = Mode::first,
     .playerWhile = RipperYBelow(380),
     .target = {284, 318, 2},
     .then = {.next = 32112}},
    {.step = 32112,
     .wait = AtLeast(tunnelRoomDoorFrame, doorOpen),
     .ripper = {289, 292, 3},
     .player = Mode::always,
     .target = {289, 292, 3},
     .then = {.next = 31511, .scene = 315}},
    {.step = 31511,
     .ripper = {260, 300, 9},
     .player = Mode::always,
     .target = {274, 315, 5},
     .then = {.next = 31512, .remark = 187, .remarkDelay = 2 * second}},
    {.step = 31512,
     .wait = AtLeast(plazaToiletDoorFrame, doorOpen),
     .player = Mode::always,
     .target = {236, 300, 5},
     .by = By::player,
     .then = {.next = 32311, .scene = 323}},
    {.step = 32311, .ripper = {554, 349, 6}, .then = {.next = 32312, .action = TheBrazilianNamed}},
    {.step = 32312,
     .wait = Is(dialoguePosition, 0),
     .ripper = {630, 343, 2},
     .then = {.next = 0,
              .writes = {Set(colonyActor1.scene, 0), Set(sequenceActive, 0),
                         Set(scriptedWalk, 0)}}},

    // The church walk: from the altar to the church area, and the night falls.
    {.step = 31320,
     .wait = {Test::secondsReached, 0, &ripperWaitTime},
     .ripper = {325, 386, 4},
     .then = {.next = 31321,
              .startTalk = true,
              .writes = {Set(dialoguePosition, 70), Set(ripperTopicStep, -1),
                         Set(sequenceActive, 0)},
              .action = FaceTheAltar}},
    {.step = 31321,
     .marks = markFlagsOnceWaited,
     .wait = Is(conversation, 0),
     .ripper = {332, 329, 0},
     .ripperWhile = {Test::playerYBelow, 350},
     .ripperIgnored = true,
     .player = Mode::always,
     .target = {368, 324, 0},
     .by = By::player,
     .then = {.next = 31420, .scene = 314}},
    {.step = 31420,
     .ripper = {492, 346, 5},
     .ripperIgnored = true,
     .player = Mode::always,
     .target = {324, 327, 5},
     .by = By::player,
     .then = {.next = 31421,
              .writes = {Set(sequenceActive, 1), Set(inputLocked, 1)},
              .action = FadeToTheChurch}},
    {.step = 31421, .wait = NotZero(fadeInStep), .by = By::wait, .then = {.next = 0, .scene = 309}},

    // The night and the new day.
    {.step = 31422,
     .wait = Is(conversation, 0),
     .ripper = {18, 298, 5},
     .notArrived = KeepTheNightDark,
     .then = {.next = 31423,
              .writes = {Set(colonyActor1.scene, 0), Set(colonyActor1.state, 0),
                         Set(churchAreaHeld, 0), Set(ripperChambersFlag, 0)},
              .action = WakeInTheChurchArea}},
    {.step = 31423,
     .marks = markNoFlags,
     .wait = NotZero(fadeInStep),
     .by = By::wait,
     .then = {.next = 0, .action = PlaceTheNewDay}},

    // The short walks.
    {.step = 31330, .marks = markLock, .ripper = {333, 329, 7}, .then = {.next = 31331}},
    {.step = 31331,
     .marks = markUnlockFirst,
     .wait = {Test::notPreacherTalk},
     .player = Mode::withThen,
     .target = {303, 358, 1},
     .by = By::wait,
     .then = {.next = 0,
              .startTalk = true,
              .writes = {Set(dialoguePosition, 1010), Set(scriptedWalk, 1),
                         Set(conversationSetScriptedWalk, 1), Set(ripperTopicStep, -1)}}},
    {.step = 31332,
     .ripper = {368, 324, 0},
     .player = Mode::first,
     .playerWhile = RipperXAbove(300),
     .target = {332, 329, 0},
     .then = {.next = 31430, .scene = 314}},
    {.step = 31430,
     .marks = markLock,
     .ripper = {321, 328, 11},
     .player = Mode::first,
     .target = {435, 337, 5},
     .then = {.next = 0,
              .startTalk = true,
              .writes = {Set(dialoguePosition, 1020), Set(scriptedWalk, 1),
                         Set(conversationSetScriptedWalk, 1), Set(ripperTopicStep, -1),
                         Set(inputLocked, 0)}}},
    {.step = 31431,
     .marks = markLock,
     .ripper = {18, 298, 5},
     .player = Mode::first,
     .playerWhile = RipperXBelow(315),
     .target = {101, 307, 5},
     .then = {.next = 31630, .scene = 316}},
    {.step = 31630,
     .marks = markLock,
     .ripper = {233, 287, 0},
     .player = Mode::first,
     .target = {233, 287, 2},
     .then = {.next = 31730, .scene = 317}},
    {.step = 31730,
     .marks = markLock,
     .ripper = {253, 372, 8},
     .then = {.next = 31732,
              .startTalk = true,
              .writes = {Set(dialoguePosition, 193), Set(ripperTopicStep, -1)},
              .action = ReadTheTextThenOpenTheDoor}},
    {.step = 31732,
     .marks = markLock,
     .wait = AtLeast(lampRoomDoorFrame, 5),
     .ripper = {475, 329, 0},
     .player = Mode::first,
     .playerWhile = RipperXAbove(360),
     .target = {379, 329, 0},
     .eachFrame = SilenceTheTalk,
     .then = {.next = 31830, .scene = 318}},
    {.step = 31830, .ripper = {283, 355, 9}, .then = {.next = 0}},
    {.step = 31831,
     .marks = markLock,
     .wait = Is(conversation, 0),
     .player = Mode::always,
     .target = {154, 362},
     .by = By::player,
     .then = {.next = 31832}},
    {.step = 31832,
     .wait = AtLeast(officeDoorFrame, doorOpen),
     .player = Mode::always,
     .target = {130, 359},
     .by = By::player,
     .then = {.next = 31731, .scene = 317, .writes = {Set(colonyActor1.scene, 0)}}},
    {.step = 31731,
     .player = Mode::always,
     .target = {121, 329},
     .by = By::player,
     .then = {.next = 0,
              .scene = 316,
              .writes = {Set(inputLocked, 0), Set(sequenceActive, 0), Set(scriptedWalk, 0)},
              .action = SummonsOver}},
    {.step = 31531, .ripper = {467, 343, 6}, .then = {.next = 0}},
    {.step = 31532,
     .ripper = {522, 273},
     .ripperIgnored = true,
     .by = By::when,
     .when = RipperYBelow(290),
     .then = {.next = 31533, .action = FadeOutOfThePlaza}},
    {.step = 31533,
     .ripper = {522, 273},
     .ripperIgnored = true,
     .by = By::when,
     .when = Is(fadeOutStep, 0),
     .then = {.next = 0,
              .scene = 353,
              .writes = {Set(colonyActor1.state, 0), Set(colonyActor1.scene, 0)}}},
    {.step = 32230, .ripper = {564, 268, 0}, .then = {.next = 32231, .endTalk = true}},
    {.step = 32231,
     .wait = AtLeast(plazaDoorFrame, doorOpen),
     .ripper = {633, 268, 0},
     .then = {.next = 0,
              .writes = {Set(colonyActor1.scene, 0), Set(sequenceActive, 0), Set(scriptedWalk, 0)},
              .action = BookRoomTheme}},
};

const RipperStep* FindStep(int32_t step) {
    for (const RipperStep& s : ripperSteps)
        if (s.step == step) return &s;
    return nullptr;
}

bool Walk(ActorRecord& actor, const Point& p) {
    return WalkActorUntilArrived(actor, p.x, p.y, p.facing) != 0;
}

void HoldFlags(const RipperStep& s) {
    scriptedWalk = sequenceActive = 1;
    if (s.marks & markLock) inputLocked = 1;
    if (s.marks & markFree) playerBusy = 0;
}

void CarryOut(const Then& t) {
    if (t.endTalk) EndConversation();
    if (t.startTalk) StartConversation(ripperCharacter.conversationId);
    for (const Write& w : t.writes) {
        if (w.word == nullptr) continue;
        if (!w.raise || *w.word < w.value) *w.word = w.value;
    }
    if (t.remark != 0) {
        dialoguePosition = t.remark;
        nextDialogueTime = DialogDeadline(t.remarkDelay);
    }
    ripperState = t.next;
    if (t.scene != 0) nextScene = t.scene;
    if (t.action) t.action();
}

void RunStep(const RipperStep& s) {
    if (!(s.marks & (markNoFlags | markFlagsOnceWaited))) HoldFlags(s);
    if (s.marks & markUnlockFirst) inputLocked = 0;
    if (!Holds(s.wait)) return;
    if (s.marks & markFlagsOnceWaited) HoldFlags(s);
    if (s.eachFrame) s.eachFrame();

    bool playerArrived = false;
    if (s.player == Mode::first && Holds(s.playerWhile))
        playerArrived = Walk(playerActor, s.target);
    bool ripperArrived = false;
    if (s.ripper.x != 0 && Holds(s.ripperWhile)) ripperArrived = Walk(colonyActor1, s.ripper);
    if ((s.player == Mode::always || (s.player == Mode::whileAway && !ripperArrived)) &&
        Holds(s.playerWhile))
        playerArrived = Walk(playerActor, s.target);
    if (s.ripper.x != 0 && !ripperArrived && s.notArrived) s.notArrived();

    bool done = false;
    switch (s.by) {
        case By::ripper:
            done = ripperArrived && !s.ripperIgnored;
            break;
        case By::player:
            done = playerArrived;
            break;
        case By::when:
            done = Holds(s.when);
            break;
        case By::wait:
            done = true;
            break;
    }
    if (!done) return;
    if (s.player == Mode::withThen) WalkPlayerTo(s.target.x, s.target.y, s.target.facing);
    CarryOut(s.then);
}

void HoverAndClick() {
    const ColonyCharacter& r = ripperCharacter;
    const bool hovered = cursorHotspot == r.handle;
    if (hovered || std::abs(conversation) == r.conversationId)
        hoverCharacterName = AcquaintanceLevel(r.handle, 0);
    if (!hovered) return;
    UpdateSentenceLine(hoverCharacterName.c_str(), whiteTextRamp, 0);
    if (leftClick && conversation == 0) StartConversation(r.conversationId);
}

}  // namespace

void RunRipperBlock() {
    HoverAndClick();
    if (const RipperStep* s = FindStep(ripperState)) RunStep(*s);
}
