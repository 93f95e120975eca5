// The speakers: anchors, colours and codes, and the dialogue-line routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/colour_tables.h"
#include "tests/runtime/conversation_test_env.h"
#include "tests/runtime/walk_test_env.h"

namespace {

using Speakers = ConversationTest;

// Hook words: each test points runtimeHooks at these, so setting one in a case is what the speech
// code reads.
int32_t activeWord, place324Word, place314Word;

void Stand(ActorRecord& actor, float x, float top, int32_t scene) {
    actor.state = 1;
    actor.x = x;
    actor.top = top;
    actor.scene = scene;
}

// Where a one-line "AB" (22 x 20 in font 200) lands for an anchor.
struct Place {
    int32_t x, y;
};
// Turns an anchor into the top-left corner of the 22-by-20 text. An x from 10000 up is a centre
// column, so 10300 gives 300 - 11 = 289; a y from 20000 up is a bottom row and from 10000 up a
// centre row, so 20150 gives 150 - 20 = 130 and 10200 gives 190. Smaller values stand as they are,
// and the result is clamped to keep the whole text on a 640x480 screen, so x never exceeds 618.
Place Placed(int32_t ax, int32_t ay) {
    int32_t x = ax >= 10000 ? ax - 10000 - 11 : ax;
    int32_t y = ay >= 20000 ? ay - 20000 - 20 : ay >= 10000 ? ay - 10000 - 10 : ay;
    return {std::clamp(x, 0, 640 - 22), std::clamp(y, 0, 480 - 20)};
}

// The speaker says "AB" in a new frame: one line at the anchor, in the colours, with the code.
void ExpectSpoken(void (*speak)(const char*), int32_t anchorX, int32_t anchorY,
                  const uint16_t* colours, int32_t code) {
    NewFrame();
    speak("AB");
    // Exactly one record means the two-letter line was drawn unwrapped.
    const std::vector<DrawnText> texts = Texts(subtitleDepth);
    ASSERT_EQ(texts.size(), 1u);
    const Place p = Placed(anchorX, anchorY);
    EXPECT_EQ(texts[0].x, p.x);
    EXPECT_EQ(texts[0].y, p.y);
    // Colours are compared as pointers, so the speaker must use that very ramp table.
    EXPECT_EQ(texts[0].colours, colours);
    // Both the dialogue line's speaker and the subtitle's speaker must carry the code.
    EXPECT_EQ(lineSpeaker, code);
    EXPECT_EQ(subtitleSpeaker, code);
}

// One speaker check: the set-up run before speaking, the routine that speaks, and the anchor, ramp
// and speaker code expected.
struct SpeakerCase {
    const char* name;
    void (*setUp)();
    void (*speak)(const char*);
    int32_t anchorX, anchorY;
    const uint16_t* colours;
    int32_t code;
};

TEST_F(Speakers, AnchorsColoursAndCodes) {
    // In the first case the player stands at 300.9, 150.7 and the anchor is 10300, 20150: the
    // fractions are dropped, the line is centred on x and its bottom sits at the figure's top.
    const SpeakerCase cases[] = {
        {"player over the head", [] { Stand(playerActor, 300.9f, 150.7f, 101); }, SpeakAsPlayer,
         10300, 20150, playerSpeechRamp, 0},
        {"player in scene 326",
         [] {
             // In scene 326 the same stance gives a bottom eight rows higher, 20142 against 20150.
             currentScene = 326;
             Stand(playerActor, 300, 150, 326);
         },
         SpeakAsPlayer, 10300, 20142, playerSpeechRamp, 0},
        {"player in scene 516",
         [] {
             // Scene 516 puts the player's line at 10320, 20200 whatever the player's position.
             currentScene = 516;
             Stand(playerActor, 100, 300, 516);
         },
         SpeakAsPlayer, 10320, 20200, playerSpeechRamp, 0},
        {"player's place 324",
         [] {
             // With the place-324 word set the anchor is 10311, 20262 rather than the player's
             // 100, 300; the place-314 case below does the same with 10408, 20303.
             place324Word = 1;
             Stand(playerActor, 100, 300, 101);
         },
         SpeakAsPlayer, 10311, 20262, playerSpeechRamp, 0},
        {"player's place 314",
         [] {
             place314Word = 1;
             Stand(playerActor, 100, 300, 101);
         },
         SpeakAsPlayer, 10408, 20303, playerSpeechRamp, 0},
        {"player in scene 310",
         [] {
             // In scene 310 the y anchor is 202, below 10000, so the line's top sits at row 202
             // instead of being bottom-aligned.
             currentScene = 310;
             Stand(playerActor, 100, 300, 310);
         },
         SpeakAsPlayer, 10464, 202, playerSpeechRamp, 0},
        {"player absent", [] {}, SpeakAsPlayer, 10200, 162, playerSpeechRamp, 0},
        {"BLOOM played, WALKER here",
         [] {
             // With the active-character word set and the partner in the same scene, the player's
             // line goes over the partner at 500, 120.
             activeWord = 1;
             Stand(playerActor, 100, 300, 101);
             Stand(partnerActor, 500, 120, 101);
         },
         SpeakAsPlayer, 10500, 20120, playerSpeechRamp, 0},
        {"BLOOM played, WALKER elsewhere",
         [] {
             // With the partner in another scene the line returns to the player's position but
             // uses the steel ramp instead of the player's.
             activeWord = 1;
             Stand(playerActor, 100, 300, 101);
             Stand(partnerActor, 500, 120, 102);
         },
         SpeakAsPlayer, 10100, 20300, steelTextRamp, 0},
        {"partner over the partner",
         [] {
             Stand(playerActor, 100, 300, 101);
             Stand(partnerActor, 500, 120, 101);
         },
         SpeakAsPartner, 10500, 20120, steelTextRamp, 21},
        {"partner while BLOOM is played",
         [] {
             // The partner's own line, while the active word is set, goes over the player instead,
             // still with code 21.
             activeWord = 1;
             Stand(playerActor, 100, 300, 101);
             Stand(partnerActor, 500, 120, 101);
         },
         SpeakAsPartner, 10100, 20300, steelTextRamp, 21},
        {"partner absent", [] {}, SpeakAsPartner, 10200, 162, steelTextRamp, 21},
        {"partner at place 1", [] { partnerPlace = 1; }, SpeakAsPartner, 10075, 20235,
         redSpeechRamp, 21},
        {"partner at place 2", [] { partnerPlace = 2; }, SpeakAsPartner, 10205, 20290,
         tealSpeechRamp, 21},
        {"partner at place 3", [] { partnerPlace = 3; }, SpeakAsPartner, 10460, 20283,
         limeSpeechRamp, 21},
        {"partner in scene 372",
         [] {
             // Scene 372 keeps the steel ramp even with partnerPlace 1, which alone gives red at
             // 10075, 20235.
             currentScene = 372;
             partnerPlace = 1;
         },
         SpeakAsPartner, 10107, 20131, steelTextRamp, 21},
        {"partner in scene 408", [] { currentScene = 408; }, SpeakAsPartner, 10525, 20235,
         steelTextRamp, 21},
        {"off-screen voice", [] {}, SpeakOffScreen, 10320, 100, yellowSpeechRamp, 22},
        {"off-screen in 507", [] { currentScene = 507; }, SpeakOffScreen, 10320, 20080,
         yellowSpeechRamp, 22},
        {"off-screen in 506", [] { currentScene = 506; }, SpeakOffScreen, 8, 100, yellowSpeechRamp,
         22},
        {"colonyActor1 in the scene", [] { Stand(colonyActor1, 250, 200, 101); },
         SpeakAsColonyActor1, 10250, 20200, redSpeechRamp, 1},
        {"colonyActor1 elsewhere", [] { Stand(colonyActor1, 250, 200, 102); }, SpeakAsColonyActor1,
         10200, 162, redSpeechRamp, 1},
        {"colonyActor1 in 353",
         [] {
             // Scene 353 gives colonyActor1 a fixed anchor, 10293, 20141, not its own 250, 200.
             currentScene = 353;
             Stand(colonyActor1, 250, 200, 101);
         },
         SpeakAsColonyActor1, 10293, 20141, redSpeechRamp, 1},
        {"shipActor1 in the scene", [] { Stand(shipActor1, 250, 200, 101); }, SpeakAsShipActor1,
         10250, 20200, crimsonSpeechRamp, 21},
        {"shipActor1 off, shipActor2 here", [] { Stand(shipActor2, 400, 180, 101); },
         SpeakAsShipActor1, 10400, 20180, tealSpeechRamp, 22},
        {"shipActor1 in 516", [] { currentScene = 516; }, SpeakAsShipActor1, 10100, 10200,
         crimsonSpeechRamp, 21},
        {"shipActor1 and 2 absent", [] {}, SpeakAsShipActor1, 10200, 162, crimsonSpeechRamp, 21},
        {"shipActor2 in 410",
         [] {
             // Both scene words are set to 410; shipActor2's bottom then lands ten rows above its
             // top of 180.
             currentScene = nextScene = 410;
             Stand(shipActor2, 400, 180, 410);
         },
         SpeakAsShipActor2, 10400, 20170, tealSpeechRamp, 22},
    };
    for (const SpeakerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every actor record, hook word, scene, partner place and the cursor go back to one
        // baseline before each case, so a case sees only its own set-up.
        for (ActorRecord* actor : actorRecords) *actor = ActorRecord{};
        activeWord = place324Word = place314Word = 0;
        runtimeHooks.activeCharacter = &activeWord;
        runtimeHooks.playerSpeechPlace324 = &place324Word;
        runtimeHooks.playerSpeechPlace314 = &place314Word;
        currentScene = nextScene = 101;
        partnerPlace = 0;
        cursorX = 200;
        cursorY = 150;
        c.setUp();
        ExpectSpoken(c.speak, c.anchorX, c.anchorY, c.colours, c.code);
    }
}

// One row of nine words per colony character, indexed by character number and so sized one past
// the count; FakeCharacter hands out pointers to a row's nine words in order.
int32_t characterWords[colonyCharacterCount + 1][9];
ColonyCharacterWords FakeCharacter(int32_t character) {
    int32_t* w = characterWords[character];
    return {w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6, w + 7, w + 8};
}

TEST_F(Speakers, ColonyCharactersFromTheirPositionWords) {
    SetFirstWalkArea();  // feet on row 400: a figure 225 high, its top on row 189
    PlaceStanding(playerActor, 100, 300);
    playerActor.state = 0;  // only its frame constants count
    runtimeHooks.colonyCharacter = FakeCharacter;
    for (auto& words : characterWords) {
        // Every character gets x 320 and row 400, which with the walk area gives the usual anchor
        // 10320, 20189.
        words[0] = 320;
        words[1] = 400;
    }
    characterWords[12][0] = 500;  // GAMBLER stands elsewhere
    struct Case {
        const char* name;
        void (*speak)(const char*);
        int32_t scene;
        bool follower;
        int32_t anchorX, anchorY;
        const uint16_t* colours;
        int32_t code;
    } cases[] = {
        {"MARSHALL", SpeakAsColonyCharacter01, 101, false, 10320, 20189, amberSpeechRamp, 11},
        {"MARSHALL in 353", SpeakAsColonyCharacter01, 353, false, 10350, 20157, amberSpeechRamp,
         11},
        {"MARSHALL in 318", SpeakAsColonyCharacter01, 318, false, 10483, 20251, amberSpeechRamp,
         11},
        {"SEBASTIAN", SpeakAsColonyCharacter02, 353, false, 10320, 20189, lavenderSpeechRamp, 8},
        {"JESSICA", SpeakAsColonyCharacter03, 101, false, 10320, 20189, orangeSpeechRamp, 10},
        {"JESSICA following", SpeakAsColonyCharacter03, 101, true, 10200, 20250, orangeSpeechRamp,
         10},
        {"JESSICA in 310", SpeakAsColonyCharacter03, 310, true, 10413, 223, orangeSpeechRamp, 10},
        {"JEFFREY MORGAN", SpeakAsColonyCharacter04, 101, true, 10320, 20189, yellowSpeechRamp, 7},
        {"JAKE", SpeakAsColonyCharacter05, 101, false, 10320, 20189, skySpeechRamp, 2},
        {"JAKE in 326", SpeakAsColonyCharacter05, 326, false, 10320, 20181, skySpeechRamp, 2},
        {"RITA in 324", SpeakAsColonyCharacter06, 324, false, 10360, 20247, violetSpeechRamp, 3},
        {"WEBBER", SpeakAsColonyCharacter07, 101, false, 10320, 20189, goldSpeechRamp, 4},
        {"HACKER in 353", SpeakAsColonyCharacter08, 353, false, 10213, 20196, cyanSpeechRamp, 5},
        {"ROSA", SpeakAsColonyCharacter09, 101, false, 10320, 20189, greenSpeechRamp, 6},
        {"PREACHER", SpeakAsColonyCharacter10, 101, false, 10320, 20189, purpleSpeechRamp, 9},
        {"MIKE SHIFFER in 353", SpeakAsColonyCharacter11, 353, false, 10084, 20090,
         crimsonSpeechRamp, 12},
        {"GAMBLER", SpeakAsColonyCharacter12, 101, false, 10500, 20189, limeSpeechRamp, 14},
        {"GAMBLER in 322", SpeakAsColonyCharacter12, 322, false, 10120, 20210, limeSpeechRamp, 14},
        {"GAMBLER in 371", SpeakAsColonyCharacter12, 371, false, 10134, 124, limeSpeechRamp, 14},
        {"SLASH", SpeakAsColonyCharacter13, 101, false, 10320, 20189, tealSpeechRamp, 13},
        {"SLASH in 317", SpeakAsColonyCharacter13, 317, false, 10126, 20195, tealSpeechRamp, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        currentScene = nextScene = c.scene;
        followerActor = {};
        // Only cases marked follower place one at 200, 250; JESSICA's line then goes over it,
        // while JEFFREY MORGAN's stays at 10320, 20189.
        if (c.follower) Stand(followerActor, 200, 250, c.scene);
        ExpectSpoken(c.speak, c.anchorX, c.anchorY, c.colours, c.code);
    }
}

TEST_F(Speakers, ThePlayerSpeaksFullWidthExceptInAReply) {
    const std::string text = "AAAAAAAA AAAAAAAA AAAAAAAA AAAAAAAA AAAAAAAA AAAAAAAA";  // 53
    SpeakAsPlayer(text.c_str());
    // Outside a dialogue line the player's long line is drawn as a single record, not wrapped.
    EXPECT_EQ(Texts(subtitleDepth).size(), 1u);
    EXPECT_EQ(fullWidthSubtitle, 0);  // taken by the page
    NewFrame();
    // Inside a dialogue line the same text wraps into several records.
    inDialogLine = 1;
    SpeakAsPlayer(text.c_str());
    EXPECT_GT(Texts(subtitleDepth).size(), 1u);
    inDialogLine = 0;
    NewFrame();
    // The partner's long line wraps even outside a dialogue line.
    SpeakAsPartner(text.c_str());
    EXPECT_GT(Texts(subtitleDepth).size(), 1u);
}

TEST_F(Speakers, DialogLinesStartWithoutDrawingThenSpeak) {
    struct Case {
        int32_t (*line)(const char*);
        int32_t code;
    } cases[] = {
        {DialogLinePartner, 21},    {DialogLineOffScreen, 22},  {DialogLineColonyActor1, 1},
        {DialogLineShipActor1, 21}, {DialogLineShipActor2, 22}, {DialogLineFixed, noSpeaker},
    };
    int32_t topic = 0;
    for (const Case& c : cases) {
        // Each case sets the position and the counter to step 30 so the routine's line matches on
        // its first call.
        dialoguePosition = 30;
        topicStepPtr = &topic;
        dialogStepCounter = 30;
        lineSpeaker = -1;
        NewFrame();
        // The first call returns 1, draws nothing and leaves the speaker unset.
        EXPECT_EQ(c.line("AB"), 1);
        EXPECT_EQ(displayListCount, 0);
        EXPECT_EQ(lineSpeaker, -1);
        // The counter is put back to 30 so the second call reaches the same line, which now
        // returns 2, fills the page and sets the speaker code.
        dialogStepCounter = 30;
        EXPECT_EQ(c.line("AB"), 2);
        EXPECT_EQ(Page(), "AB");
        EXPECT_EQ(lineSpeaker, c.code);
    }
    // The fixed place: centred on column 120, bottom at row 322, in steel.
    NewFrame();
    dialogStepCounter = 30;
    EXPECT_EQ(DialogLineFixed("AB"), 2);
    const std::vector<DrawnText> texts = Texts(subtitleDepth);
    EXPECT_EQ(texts[0].x, 120 - 11);
    EXPECT_EQ(texts[0].y, 322 - 20);
    EXPECT_EQ(texts[0].colours, steelTextRamp);
}

// Every entry of the fifteen speech ramps, 5-6-5 as stored, darkest first.
struct RampCase {
    const char* name;
    const uint16_t* table;
    uint16_t entries[16];
};
const RampCase speechRamps[] = {
    {"player",
     playerSpeechRamp,
     {0x0841, 0x18C3, 0x2945, 0x39C7, 0x4A49, 0x62EC, 0x736E, 0x83F0, 0x9472, 0xA4F4, 0xB576,
      0xC5F8, 0xD67A, 0xE6FC, 0xF77E, 0xFFFF}},
    {"red",
     redSpeechRamp,
     {0x0800, 0x1800, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000,
      0xC000, 0xD000, 0xE000, 0xF000, 0xF800}},
    {"teal",
     tealSpeechRamp,
     {0x0041, 0x08A2, 0x0923, 0x0984, 0x0A06, 0x1267, 0x12E8, 0x1349, 0x1BCB, 0x1C2C, 0x1C8D,
      0x250E, 0x256F, 0x25F0, 0x2652, 0x2ED3}},
    {"lime",
     limeSpeechRamp,
     {0x0860, 0x18E1, 0x2981, 0x3221, 0x42C2, 0x5342, 0x63E2, 0x7483, 0x7D03, 0x8DA3, 0x9E44,
      0xAEE4, 0xB706, 0xBF28, 0xC72B, 0xCF4D}},
    {"yellow",
     yellowSpeechRamp,
     {0x0840, 0x18C0, 0x3140, 0x41C0, 0x5220, 0x62A0, 0x7320, 0x83A0, 0x9420, 0xA4A0, 0xB500,
      0xC580, 0xD600, 0xE660, 0xF700, 0xFF60}},
    {"crimson",
     crimsonSpeechRamp,
     {0x0800, 0x1821, 0x2821, 0x3842, 0x4042, 0x5063, 0x6063, 0x7083, 0x8084, 0x88A4, 0x98A5,
      0xA8C5, 0xB8C5, 0xC0E6, 0xD0E6, 0xE107}},
    {"amber",
     amberSpeechRamp,
     {0x1020, 0x2040, 0x3880, 0x48A0, 0x58E0, 0x7100, 0x8140, 0x9960, 0xA9A0, 0xC1E0, 0xD200,
      0xEA40, 0xFA80, 0xFAC1, 0xFB24, 0xFBA6}},
    {"lavender",
     lavenderSpeechRamp,
     {0x0821, 0x1063, 0x18C5, 0x1906, 0x2168, 0x29AA, 0x31EB, 0x3A4D, 0x428F, 0x4AF1, 0x5332,
      0x5B74, 0x63D5, 0x7436, 0x8497, 0x94F8}},
    {"orange",
     orangeSpeechRamp,
     {0x0820, 0x1880, 0x30C0, 0x4120, 0x5160, 0x61C0, 0x7200, 0x8260, 0x92C0, 0xA300, 0xB360,
      0xC3A0, 0xD400, 0xE440, 0xF4A0, 0xFCE0}},
    {"sky",
     skySpeechRamp,
     {0x0001, 0x0065, 0x00A8, 0x010C, 0x016F, 0x01B3, 0x01F6, 0x0259, 0x0ABC, 0x0ADC, 0x0AFC,
      0x0B1C, 0x0B5C, 0x23BC, 0x3C5C, 0x5CFC}},
    {"violet",
     violetSpeechRamp,
     {0x0801, 0x1843, 0x2865, 0x3087, 0x40A9, 0x50EA, 0x590C, 0x692E, 0x7950, 0x8172, 0x91B4,
      0xA1D5, 0xA9F7, 0xB258, 0xBAB9, 0xC33A}},
    {"gold",
     goldSpeechRamp,
     {0x0840, 0x18C0, 0x2940, 0x39A0, 0x4A20, 0x5AA0, 0x6B20, 0x7BA0, 0x8C20, 0x9C80, 0xAD00,
      0xBD80, 0xCE00, 0xDE80, 0xEF00, 0xFF60}},
    {"cyan",
     cyanSpeechRamp,
     {0x0041, 0x00E4, 0x0166, 0x0208, 0x028A, 0x032D, 0x03AF, 0x0431, 0x04D3, 0x0555, 0x05F8,
      0x067A, 0x06FC, 0x079E, 0x07FF, 0x1FFF}},
    {"green",
     greenSpeechRamp,
     {0x0040, 0x08C0, 0x0961, 0x11E1, 0x1A61, 0x1AE1, 0x2361, 0x2401, 0x2C82, 0x2D02, 0x3582,
      0x3602, 0x3E82, 0x3F22, 0x4764, 0x5766}},
    {"purple",
     purpleSpeechRamp,
     {0x0801, 0x1004, 0x1806, 0x2828, 0x302B, 0x382D, 0x4030, 0x4852, 0x5854, 0x6056, 0x6859,
      0x787B, 0x807E, 0x88DE, 0x915F, 0x99FF}},
};

// The first pass checks all sixteen stored 5-6-5 entries of each ramp; the second checks every
// entry after conversion against the formula below.
TEST_F(Speakers, SpeechColoursAreStoredAndConvertedFor555) {
    for (const RampCase& c : speechRamps) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(c.table[i], c.entries[i]) << c.name << " entry " << i + 1;
        }
    }
    // Tables are reset before registering, so only the speech ramps are converted, and reset again
    // at the end, as the TextColours fixture also does.
    ResetColourTables();
    RegisterSpeechColourTables();
    ConvertColourTablesTo555();
    // 5-5-5: blue stays, red and the upper five green bits move down one, the lowest green
    // bit is dropped.
    for (const RampCase& c : speechRamps) {
        for (int i = 0; i < 16; ++i) {
            // For example 0xFFFF gives 0x7FFF and 0xF800 gives 0x7C00, as the checks below
            // confirm.
            const uint16_t c555 = ((c.entries[i] >> 1) & 0x7FE0) | (c.entries[i] & 0x001F);
            EXPECT_EQ(c.table[i], c555) << c.name << " entry " << i + 1 << " in 5-5-5";
        }
    }
    EXPECT_EQ(playerSpeechRamp[15], 0x7FFF);
    EXPECT_EQ(redSpeechRamp[15], 0x7C00);
    EXPECT_EQ(cyanSpeechRamp[14], 0x03FF);  // 0x07FF: green 63 becomes 31
    ResetColourTables();
}

}  // namespace
