/*
 * Chooses where and in what colours each speaker's line appears, then hands it to
 * ShowSpeechSubtitles once per frame. Each public speaker builds an Anchor, picks a colour table
 * and calls Speak. The Anchor is a scene-specific fixed place, a point over an actor record or
 * figure, or the cursor. Speak shows the subtitle and then overwrites the speaker codes that
 * ShowSpeechSubtitles has just reset to 101. The DialogLine routines pass a speaker to
 * RunDialogLine, and the colony characters share one table-driven routine reached through thirteen
 * macro-made wrappers. Scene checks read currentScene, while presence checks for the colony and
 * ship actors read nextScene.
 */
#include "runtime/speakers.h"

#include "engine/shell_state.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/figure_rects.h"
#include "runtime/runtime_hooks.h"
#include "runtime/speech_colours.h"
#include "runtime/speech_subtitles.h"
#include "runtime/text_colours.h"
#include "runtime/walk_area.h"

int32_t partnerPlace;
int32_t inDialogLine;

namespace {

constexpr int32_t playerCode = 0;
constexpr int32_t colonyActor1Code = 1;
constexpr int32_t partnerCode = 21;
constexpr int32_t offScreenCode = 22;
constexpr int32_t cursorOffsetY = 12;  // a text at the cursor: top 12 rows below it

// Coordinates use ShowSpeechSubtitles' offsets; values below 10000 are taken directly as the left
// column or top row, so {8, 100} puts the text's left edge at column 8 and its top at row 100.
struct Anchor {
    int32_t x, y;
};

struct FixedPlace {
    int32_t scene;
    Anchor anchor;
};

// Centred over the feet, the text's bottom at the figure's top (8 rows higher in
// scene 326).
Anchor OverFigure(int32_t feetX, int32_t top) {
    return {feetX + 10000, top + 20000 - (currentScene == 326 ? 8 : 0)};
}

Anchor OverActor(const ActorRecord& actor) {
    return OverFigure(SaturatingInt(actor.x), SaturatingInt(actor.top));
}

// Used whenever a speaker's figure is absent; y carries no offset, so a cursor at (300, 200) gives
// centre column 300 and top row 212.
Anchor AtCursor() {
    return {cursorX + 10000, cursorY + cursorOffsetY};
}

// Any state of 1 or more counts as present; 0 and negative states do not.
bool Present(const ActorRecord& actor) {
    return actor.state >= 1;
}

// Compares with nextScene rather than currentScene, unlike the partner and follower checks.
bool PresentInNextScene(const ActorRecord& actor) {
    return actor.state >= 1 && actor.scene == nextScene;
}

// Returns the anchor of the first entry whose scene equals currentScene. Entries with scene 0 are
// unused zero-filled slots and never match, even if currentScene is 0. The array size is deduced,
// so one routine serves the three-entry player table and the two-slot colony tables.
template <int32_t n>
bool FixedPlaceOf(const FixedPlace (&places)[n], Anchor& anchor) {
    for (const FixedPlace& place : places) {
        if (place.scene != 0 && place.scene == currentScene) {
            anchor = place.anchor;
            return true;
        }
    }
    return false;
}

// Order matters: ShowSpeechSubtitles first sets both speaker codes to 101, so they must be
// assigned after it returns or every speaker would report 101.
void Speak(Anchor anchor, const char* text, const uint16_t* colours, int32_t code) {
    ShowSpeechSubtitles(anchor.x, anchor.y, text, speechFont, colours);
    lineSpeaker = subtitleSpeaker = code;
}

constexpr FixedPlace playerPlaces[] = {
    {516, {10320, 20200}},
    {372, {10514, 20124}},
    {353, {10320, 20350}},
};
// Consulted only after the two hook flags, so scenes 310 and 371 yield to them. Their y values are
// plain rows that place the text's top, not its bottom: {10464, 202} centres on column 464 with
// the top at row 202.
constexpr FixedPlace playerLatePlaces[] = {
    {310, {10464, 202}},
    {371, {10451, 290}},
};

// Fixed places win over the actor, and the actor over the cursor; a player with state below 1
// speaks at the cursor.
Anchor PlayerAnchor() {
    Anchor anchor{};
    if (FixedPlaceOf(playerPlaces, anchor)) return anchor;
    if (*runtimeHooks.playerSpeechPlace324 != 0) return {10311, 20262};
    if (*runtimeHooks.playerSpeechPlace314 != 0) return {10408, 20303};
    if (FixedPlaceOf(playerLatePlaces, anchor)) return anchor;
    return Present(playerActor) ? OverActor(playerActor) : AtCursor();
}

// places holds at most two scenes per character; empty slots stay zero and are skipped by
// FixedPlaceOf.
struct ColonySpeaker {
    int32_t code;
    const uint16_t* colours;
    FixedPlace places[2];  // scene 0: none
};

// Indexed by character number minus 1, so entry order must match the 01-13 numbering of the
// wrappers; code is the speaker code Speak records, distinct from the index.
const ColonySpeaker colonySpeakers[colonyCharacterCount] = {
    {11, amberSpeechRamp, {{353, {10350, 20157}}, {318, {10483, 20251}}}},  // MARSHALL
    {8, lavenderSpeechRamp, {}},                                            // SEBASTIAN
    {10, orangeSpeechRamp, {{353, {10208, 20197}}, {310, {10413, 223}}}},   // JESSICA
    {7, yellowSpeechRamp, {}},                                              // JEFFREY MORGAN
    {2, skySpeechRamp, {}},                                                 // JAKE
    {3, violetSpeechRamp, {{324, {10360, 20247}}}},                         // RITA
    {4, goldSpeechRamp, {}},                                                // WEBBER
    {5, cyanSpeechRamp, {{353, {10213, 20196}}}},                           // HACKER
    {6, greenSpeechRamp, {}},                                               // ROSA
    {9, purpleSpeechRamp, {}},                                              // PREACHER
    {12, crimsonSpeechRamp, {{353, {10084, 20090}}}},                       // MIKE SHIFFER
    {14, limeSpeechRamp, {{322, {10120, 20210}}, {371, {10134, 124}}}},     // GAMBLER
    {13, tealSpeechRamp, {{317, {10126, 20195}}}},                          // SLASH
};
// A character number, not a speaker code: the one colony character who can speak over the
// follower.
constexpr int32_t jessica = 3;

// character must be 1 through 13. Without a fixed place, character 3 speaks over the follower when
// its state is nonzero and it is in currentScene. Every other case reads the character's position
// words from the hook and anchors over the top of the figure rectangle there, whether or not the
// character is in the scene.
void SpeakAsColonyCharacter(int32_t character, const char* text) {
    const ColonySpeaker& speaker = colonySpeakers[character - 1];
    Anchor anchor{};
    if (!FixedPlaceOf(speaker.places, anchor)) {
        if (character == jessica && followerActor.state != 0 &&
            followerActor.scene == currentScene) {
            anchor = OverActor(followerActor);
        } else {
            const ColonyCharacterWords words = runtimeHooks.colonyCharacter(character);
            anchor = OverFigure(*words.x, GetFigureRect(*words.x, *words.y).top);
        }
    }
    Speak(anchor, text, speaker.colours, speaker.code);
}

// Calls ShowSpeechSubtitles directly rather than Speak, so the speaker codes stay at the 101 it
// sets.
void SpeakFixed(const char* text) {
    ShowSpeechSubtitles(10120, 20322, text, speechFont, steelTextRamp);
}

}  // namespace

// When the active-character hook is nonzero, the line goes over the partner if it is in
// currentScene, keeping the player's colours. Otherwise it stays at the player anchor but in steel
// colours.
void SpeakAsPlayer(const char* text) {
    const uint16_t* colours = playerSpeechRamp;
    Anchor anchor = PlayerAnchor();
    if (*runtimeHooks.activeCharacter != 0) {
        if (Present(partnerActor) && partnerActor.scene == currentScene)
            anchor = OverActor(partnerActor);
        else
            colours = steelTextRamp;
    }
    // Requests a 640-wide layout for a plain player line; inside a dialogue line the flag is left
    // alone, and DrawPage clears it after one page.
    if (inDialogLine == 0) fullWidthSubtitle = 1;
    Speak(anchor, text, colours, playerCode);
}

void SpeakAsPartner(const char* text) {
    const uint16_t* colours = steelTextRamp;
    Anchor anchor{};
    // When the active character is switched, the player actor stands in for the partner's figure.
    const ActorRecord& figure = *runtimeHooks.activeCharacter != 0 ? playerActor : partnerActor;
    // The first matching case wins: scene 372, then partnerPlace 1-3 with their own colours, then
    // scene 408. Only the last two cases look at the figure.
    if (currentScene == 372) {
        anchor = {10107, 20131};
    } else if (partnerPlace == 1) {
        anchor = {10075, 20235};
        colours = redSpeechRamp;
    } else if (partnerPlace == 2) {
        anchor = {10205, 20290};
        colours = tealSpeechRamp;
    } else if (partnerPlace == 3) {
        anchor = {10460, 20283};
        colours = limeSpeechRamp;
    } else if (currentScene == 408) {
        anchor = {10525, 20235};
    } else if (!Present(figure)) {
        anchor = AtCursor();
    } else {
        anchor = OverActor(figure);
    }
    Speak(anchor, text, colours, partnerCode);
}

// The default centres on column 320 with the top at row 100; scene 507 puts the bottom at row 80,
// and scene 506 puts the left edge at column 8.
void SpeakOffScreen(const char* text) {
    Anchor anchor{10320, 100};
    if (currentScene == 507) anchor = {10320, 20080};
    if (currentScene == 506) anchor = {8, 100};
    Speak(anchor, text, yellowSpeechRamp, offScreenCode);
}

void SpeakAsColonyActor1(const char* text) {
    Anchor anchor{};
    if (currentScene == 353)
        anchor = {10293, 20141};
    else if (PresentInNextScene(colonyActor1))
        anchor = OverActor(colonyActor1);
    else
        anchor = AtCursor();
    Speak(anchor, text, redSpeechRamp, colonyActor1Code);
}

// Scene 516 centres the text on column 100 and row 200. If shipActor1 is absent but shipActor2
// (any nonzero state) is in nextScene, the whole line is delegated, so it shows in teal with code
// 22 instead of crimson with 21.
void SpeakAsShipActor1(const char* text) {
    Anchor anchor{};
    if (currentScene == 516) {
        anchor = {10100, 10200};
    } else if (PresentInNextScene(shipActor1)) {
        anchor = OverActor(shipActor1);
    } else if (shipActor2.state != 0 && shipActor2.scene == nextScene) {
        SpeakAsShipActor2(text);
        return;
    } else {
        anchor = AtCursor();
    }
    Speak(anchor, text, crimsonSpeechRamp, partnerCode);
}

void SpeakAsShipActor2(const char* text) {
    Anchor anchor = AtCursor();
    if (PresentInNextScene(shipActor2)) {
        anchor = OverActor(shipActor2);
        // The 10-row lift in scene 410 applies only over the actor, not at the cursor.
        if (currentScene == 410) anchor.y -= 10;
    }
    Speak(anchor, text, tealSpeechRamp, offScreenCode);
}

// Each wrapper passes its speaker to RunDialogLine and returns its step value unchanged.
int32_t DialogLinePartner(const char* text) {
    return RunDialogLine(SpeakAsPartner, text);
}
int32_t DialogLineOffScreen(const char* text) {
    return RunDialogLine(SpeakOffScreen, text);
}
int32_t DialogLineColonyActor1(const char* text) {
    return RunDialogLine(SpeakAsColonyActor1, text);
}
int32_t DialogLineShipActor1(const char* text) {
    return RunDialogLine(SpeakAsShipActor1, text);
}
int32_t DialogLineShipActor2(const char* text) {
    return RunDialogLine(SpeakAsShipActor2, text);
}
int32_t DialogLineFixed(const char* text) {
    return RunDialogLine(SpeakFixed, text);
}

// Character nn's speaker and dialogue line (1nn - 100 reads nn without octal).
#define COLONY_SPEAKER(nn)                                      \
    void SpeakAsColonyCharacter##nn(const char* text) {         \
        SpeakAsColonyCharacter(1##nn - 100, text);              \
    }                                                           \
    int32_t DialogLineColonyCharacter##nn(const char* text) {   \
        return RunDialogLine(SpeakAsColonyCharacter##nn, text); \
    }
// COLONY_SPEAKER(08) pastes 108, and 108 - 100 gives character 8, where a bare 08 would be an
// invalid octal literal.
COLONY_SPEAKER(01)
COLONY_SPEAKER(02)
COLONY_SPEAKER(03)
COLONY_SPEAKER(04)
COLONY_SPEAKER(05)
COLONY_SPEAKER(06)
COLONY_SPEAKER(07)
COLONY_SPEAKER(08)
COLONY_SPEAKER(09)
COLONY_SPEAKER(10)
COLONY_SPEAKER(11)
COLONY_SPEAKER(12)
COLONY_SPEAKER(13)
#undef COLONY_SPEAKER
