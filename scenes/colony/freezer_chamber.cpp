// Scene 353, the freezer chamber: MARSHALL's and the RIPPER's talks with MIKE SHIFFER's visit,
// the RIPPER's body with its close-up, the countdown until the HACKER takes the DATA READER,
// and a cabinet whose locker never opens.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/conversation_trees_words.h"
#include "items/hacker_conversation_words.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel_words.h"
#include "items/item_uses_words.h"
#include "items/jessica_conversation_words.h"
#include "items/marshall_conversation_words.h"
#include "items/ripper_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/conversation.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_characters_words.h"
#include "scenes/colony/colony_routines.h"
#include "scenes/colony/freezer_chamber_words.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/locker_room_words.h"
#include "scenes/colony/preachers_room_words.h"

#include "runtime/conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

// Builds sprite resource n of scene 353. Sprite(15) serves both as the RIPPER's moving sheet and
// as his dead pose, and Sprite(17) holds the FREEZER and PAGER still on the body.
constexpr ResourceNumber Sprite(uint32_t n) {
    return MakeResourceNumber(353, rtSprite, n);
}
// Both sounds come from other scenes' resource groups. The closing sound plays when the player
// comes back at freezerSequence 2, and the refused sound plays when the cabinet gives its final
// answer.
constexpr ResourceNumber closingSound = MakeResourceNumber(104, rtSound, 2);
constexpr ResourceNumber refusedSound = MakeResourceNumber(10, rtSound, 44);
// The corridor is every exit from this scene. The fountain plaza is the previous scene that starts
// the whole sequence. The pictures scene is where case 6 of Sequence goes once its fade turns.
constexpr int32_t corridor = 350, fountainPlaza = 315, pictures = 354;
// When the RIPPER's motion is 0 and his frame equals this value, the body is lying. Figures, the
// RIPPER hotspot and Enter all test this same pairing.
constexpr int32_t deadFrame = 9;
// Added to gameSeconds to get the countdown's end. For example, at gameSeconds 1000 both
// countdownEnd and JESSICA's phaseTime become 1899.
constexpr int32_t countdown = 899;

// Ids used by SayLine and SayLineOrDefaultReply: 31 for the HACKER refusal, 51 and 52 when items
// are taken, 53 and 55 on the body, and 260 from the cabinet. DrawOwnLines draws them every frame.
constexpr OwnLine lines[] = {
    {31, "I can't bother the HACKER now."},
    {51, "The RIPPER's freezer."},
    {52, "His pager."},
    {53, "It's over for him."},
    {55, "We'll get rid of the body later."},
    {260, "Without the key it's next to impossible."},
};

// Shown during freezerSequence 8 for as long as the fade hold lasts.
constexpr const char* readerNarration =
    "The HACKER takes my decoder|and carefully starts testing combinations.";

// A figure of the chamber: frames 0 to last, resting in the middle (mid, -1 none).
struct Figure {
    // +1 or -1 gives the stepping direction. When it is 0 the figure is neither stepped nor drawn.
    int32_t* motion;
    int32_t* frame;
    int32_t* time;
    // last is the frame where the figure turns back. mid is an extra pause frame; -1 never matches
    // because the frame is clamped at 0 and above.
    int32_t last, mid;
    // The interval passed to StepFrames for each plain frame step.
    int32_t step;
    // A pause ends at ClockPlus(pauseBase) plus RandomMixed(pauseRange). With a base of 0, as for
    // the HACKER, only the random part remains.
    int32_t pauseBase, pauseRange;
    ResourceNumber sprite;
    // restFrame is always drawn at depth, and the moving frame is drawn one layer above it.
    int32_t restFrame, depth;
};

// The HACKER rests on his mid frame, 8. Whenever he pauses there, only the rest sprite shows.
const Figure hackerFigure{&hackerFigureMotion,
                          &hackerFigureFrame,
                          &hackerFigureTime,
                          16,
                          8,
                          0x199A,
                          0,
                          0x30000,
                          Sprite(11),
                          8,
                          30};
// JESSICA has no mid frame, so she pauses only at frame 0 and frame 10.
const Figure jessicaFigure{&jessicaFigureMotion,
                           &jessicaFigureFrame,
                           &jessicaFigureTime,
                           10,
                           -1,
                           0x199A,
                           0x20000,
                           0x40000,
                           Sprite(12),
                           0,
                           20};
const Figure marshallFigure{&marshallFigureMotion,
                            &marshallFigureFrame,
                            &marshallFigureTime,
                            18,
                            7,
                            0x199A,
                            0x10000,
                            0x10000,
                            Sprite(13),
                            0,
                            10};
const Figure ripperFigure{&ripperFigureMotion,
                          &ripperFigureFrame,
                          &ripperFigureTime,
                          8,
                          -1,
                          0x2AAA,
                          0x20000,
                          0x40000,
                          Sprite(15),
                          0,
                          40};

// Each step adds the motion to the frame. At either end the frame is clamped and turned around.
// For example, MARSHALL at frame 18 is set back to 18 with motion -1. At mid the figure pauses and
// reverses only when Random(11) falls below 4.
void StepFigure(const Figure& f) {
    if (*f.motion == 0) return;
    StepFrames(*f.time, f.step, true, [&f] {
        int32_t& frame = *f.frame;
        frame = Stepped(frame) + *f.motion;
        bool pause = false;
        if (frame <= 0) {
            frame = 0;
            *f.motion = 1;
            pause = true;
        } else if (frame >= f.last) {
            frame = f.last;
            *f.motion = -1;
            pause = true;
        } else if (frame == f.mid) {
            if (Random(11) < 4) *f.motion = -*f.motion;
            pause = true;
        }
        // On a pause the lambda sets the pause deadline itself and returns false; a plain step
        // returns true.
        if (!pause) return true;
        *f.time = GameTimeAdd(ClockPlus(f.pauseBase), RandomMixed(f.pauseRange));
        return false;
    });
    AddSprite(f.depth, f.sprite, f.restFrame, 0, 0);
    // At rest the frame equals restFrame, so the extra layer is skipped to avoid drawing the same
    // picture twice.
    if (*f.frame != f.restFrame) AddSprite(f.depth + 1, f.sprite, *f.frame, 0, 0);
}

// RipperCloseUp reads this window's zones as cursor hotspots 50 and up.
const CloseUpWindow ripperWindow{.open = &ripperCloseUpOpen,
                                 .x = &ripperCloseUpX,
                                 .y = &ripperCloseUpY,
                                 .picture = Sprite(16),
                                 .zoneMap = MakeResourceNumber(353, rtZoneMap, 16),
                                 .maxX = 432,
                                 .maxY = 272};

bool DoneNeverOpens() {
    PlaySoundEffect(refusedSound, 0, -1, 0, soundOnce);
    SayLine(260);
    return true;
}

// No key item, a skip condition that is always false and an offer that is always made. The cabinet
// can be worked, but it only ever ends in DoneNeverOpens.
const Locker cabinetLocker{
    .cells = freezerLockerCells,
    .words = {&freezerLockerOpen, &freezerLockerSetUp, &freezerLockerScrambleSlidesLeft,
              &freezerLockerAnimationTime, &freezerLockerRotatingCell, &freezerLockerRotationFrame,
              &freezerLockerSlidingCell, &freezerLockerHoleX, &freezerLockerHoleY,
              &freezerLockerPanelX, &freezerLockerPanelY, &freezerLockerLastRandomClick},
    .combination = 1,
    .base = 50,
    .tileSprite = Sprite(21),
    .litEntry = 4,
    .closeZone = 0,
    .keyItem = 0,
    .skipCondition = [] { return false; },
    .refusalLine = 260,
    .doneAnswer = DoneNeverOpens,
    .offerAlways = true,
};

// Each talk uses its own topic step counter, which is reset to -1 after the conversation starts at
// the given position.
void StartTalk(int32_t id, int32_t position, int32_t& topicStep) {
    StartConversation(id);
    dialoguePosition = position;
    topicStep = -1;
}

// Moves the colony's characters to their countdown scenes, including SLASH to his lamp room, 317.
// The HACKER's rescue topic is only ever raised to 1, never lowered.
void PlaceForTheCountdown() {
    PutCharacterInScene(jakeCharacter, 313, 0);
    PutCharacterInScene(rosaCharacter, 313, 0);
    PutCharacterInScene(doctorCharacter, 322, 0);
    PutCharacterInScene(ritaCharacter, 328, 1);
    PutCharacterInScene(professorCharacter, 323, 0);
    PutCharacterInScene(hackerCharacter, 322, 1);
    if (hackerTopicRescue < 1) hackerTopicRescue = 1;
    PutCharacterInScene(slashCharacter, 317, 1);
    PutCharacterInScene(gamblerCharacter, 301, 0);
}

// freezerSequence drives the visits. Coming from the fountain plaza starts step 1 and MARSHALL's
// talk at 1200. Returns at steps 2, 4 and 6 advance to 3, 5 and 7. Each return starts the next
// talk or, at 6, lays out the body and starts the countdown.
void EnterScene353(int32_t) {
    SetMusicTheme(savedMusicTheme);
    playerActor.state = 0;
    minFigureHeight = 230;
    if (currentScene == fountainPlaza) {
        freezerSequence = 1;
        ResetColonyCharacters();
        jessicaFigureMotion = marshallFigureMotion = ripperFigureMotion = 1;
        preacherBreathMotion = 1;
        StartTalk(marshallConversationId, 1200, marshallTopicStep);
        preacherLockerReady = 1;
        closetLockerSetUp = 0;
    }
    // Reopens JESSICA's countdown talk whenever she is still in phase 10 and the HACKER is not
    // shown.
    if (jessicaCharacter.phase == 10 && hackerFigureMotion == 0)
        StartTalk(jessicaConversationId, 8220, jessicaTopicStep);
    if (freezerSequence == 2) {
        inputLocked = 0;
        mikeFigureShown = 1;
        freezerSequence = 3;
        PlaySoundEffect(closingSound, 0, -1, 0, soundOnce);
        StartTalk(marshallConversationId, 1220, marshallTopicStep);
    }
    if (freezerSequence == 4) {
        inputLocked = 0;
        sequenceActive = 1;
        TakeCharacterOff(marshallCharacter);
        TakeCharacterOff(mikeCharacter);
        PutCharacterInScene(marshallCharacter, 318, 1);
        PutCharacterInScene(mikeCharacter, 319, 1);
        mikeFigureShown = 0;
        freezerSequence = 5;
        marshallFigureMotion = 0;
        StartTalk(ripperConversationId, 1210, ripperTopicStep);
    }
    if (freezerSequence == 6) {
        freezerSequence = 7;
        ripperFigureMotion = 0;
        ripperFigureFrame = deadFrame;
        scriptedWalk = inputLocked = sequenceActive = 0;
        inventoryEnabled = 1;
        // The countdown is measured from the current gameSeconds, and JESSICA's phase shares the
        // same deadline.
        countdownEnd = gameSeconds + countdown;
        jessicaCharacter.phaseTime = countdownEnd;
        jessicaCharacter.phase = 10;
        SetMusicTheme(3155);
        jessicaTopicStep = 11;
        PlaceForTheCountdown();
    }
}

// Clearing the open flag keeps the cabinet close-up from reappearing on the next visit.
int32_t LeaveScene353(int32_t) {
    freezerLockerOpen = 0;
    return 0;
}

// Acts on the even steps 2, 4, 6, 8 and 10.
void Sequence() {
    switch (freezerSequence) {
        case 2:
        case 4:
            if (conversation == 0) nextScene = corridor;
            break;
        case 6:
            // Step 6 strips input again every frame until the fade takes over.
            sequenceActive = inputLocked = inventoryPanelState = inventoryEnabled = 0;
            scriptedWalk = 0;
            if (conversation != 0) break;
            // Once the fade has turned to fading in, the scene leaves for the pictures scene.
            // Testing fadeOutStep keeps a fade that is already running from being restarted.
            if (fadeInStep != 0) {
                nextScene = pictures;
            } else if (fadeOutStep == 0) {
                StartFadeOutIn(0x4CCD);
            }
            break;
        case 8:
            // Step 8 begins when the HACKER is handed the DATA READER. The narration waits until
            // the fade-out ends and stays for the hold. When the hold ends, step 10 starts a
            // second held fade.
            if (fadeOutStep != 0) break;
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                countdownEnd = 0;
                ShowTextBox(10320, 10240, readerNarration);
            } else {
                freezerSequence = 10;
                StartFadeInHold(0x8000, 0x20000);
            }
            break;
        // The items are granted in the first frame after the hold. After that, nextScene is the
        // corridor, and the guard below stops the grant from repeating.
        case 10:
            if (fadeHoldTime != 0) {
                textBoxStyle = 1;
                ShowTextBox(10320, 10240, "-click-");
                break;
            }
            if (nextScene == corridor) break;  // the corridor's enter case clears the step
            SetMusicTheme(3992);
            countdownEnd = 0;
            nextScene = corridor;
            TakeCharacterOff(jessicaCharacter);
            TakeCharacterOff(hackerCharacter);
            jessicaFigureMotion = hackerFigureMotion = 0;
            ripperFigureFrame = ripperFigureMotion = 0;
            AddInventoryItem(itemPagersCard);
            AddInventoryItem(itemDataReader137);
            // Any card left with the reader goes back to the inventory once and is then cleared.
            if (dataReaderCard != 0) {
                AddInventoryItem(dataReaderCard);
                dataReaderCard = 0;
            }
            TakeCharacterOff(slashCharacter);
            PutCharacterInScene(slashCharacter, 316, 1);
            slashCallsPlayer = 1;
            break;
        default:
            break;
    }
}

// Figures are drawn in a fixed order. The RIPPER is stepped while he moves. When he is stopped on
// the dead frame, his body is drawn with the FREEZER and PAGER until each is taken. Step 10 zeroes
// both frame and motion, so he then vanishes.
void Figures() {
    StepFigure(hackerFigure);
    StepFigure(jessicaFigure);
    StepFigure(marshallFigure);
    if (mikeFigureShown != 0) AddSprite(50, Sprite(14), 0, 0, 0);
    if (ripperFigureMotion != 0) {
        StepFigure(ripperFigure);
    } else if (ripperFigureFrame == deadFrame) {
        AddSprite(41, Sprite(15), deadFrame, 0, 0);
        if (freezerTaken == 0) AddSprite(40, Sprite(17), 1, 0, 0);
        if (pagerTaken == 0) AddSprite(42, Sprite(17), 2, 0, 0);
    }
}

// The FREEZER or the PAGER off the body: only with empty hands, nothing flying, not owned.
void TakeFromBody(int32_t item, int32_t& taken, int32_t line) {
    if (!leftClick || heldItem != 0 || movingItem != 0 || FindInventoryItem(item) >= 0) return;
    leftClick = 0;
    TakeItemInHand(item);
    // Setting the flag hides the item both on the body and in the close-up.
    taken = 1;
    SayLine(line);
}

// The label shows on hover, and only a click speaks the line.
void BodyLine(const char* label, int32_t line) {
    ShowLabel(label);
    if (leftClick) {
        leftClick = 0;
        SayLineOrDefaultReply(line);
    }
}

void RipperCloseUp() {
    if (ripperCloseUpOpen == 0) return;
    UpdateCloseUpWindow(ripperWindow);
    DrawWindowPicture(ripperWindow, 0);
    if (freezerTaken == 0) DrawWindowPart(ripperWindow, 2);
    if (pagerTaken == 0) DrawWindowPart(ripperWindow, 1);
    if (cursorHotspot < 50 || cursorHotspot > 99) return;
    int32_t zone = cursorHotspot - 50;
    if (zone == 2 && pagerTaken != 0) zone = 5;
    switch (zone) {
        case 1:
            if (freezerTaken != 0) {
                cursorHotspot = -1;
                break;
            }
            ShowLabel("FREEZER");
            TakeFromBody(itemFreezer, freezerTaken, 51);
            break;
        case 2:
            ShowLabel("PAGER");
            TakeFromBody(itemPager, pagerTaken, 52);
            break;
        case 3:
            BodyLine("FACE", 53);
            break;
        case 4:
            HandleCloseZone(ripperWindow, cursorHotspot, 3);
            break;
        case 5:
            BodyLine("BODY", 55);
            break;
        default:
            cursorHotspot = -1;
            break;
    }
}

// Hotspot 10 is labelled as the lock, while 8 and 9 are the cabinet. A click only sets the open
// flag, and RunLockerCloseUp takes over from there.
void OpenLocker() {
    ShowLabel(cursorHotspot == 10 ? "CABINET LOCK" : "CABINET");
    if (leftClick) {
        leftClick = 0;
        freezerLockerOpen = 1;
    }
}

void Hotspots() {
    // During a conversation every scene and close-up hotspot is ignored.
    if (conversation != 0 && cursorHotspot >= 1 && cursorHotspot <= 99) cursorHotspot = 0;
    // Hotspot 6 stands for the HACKER while he is moving and for JESSICA otherwise. Each case then
    // rejects its character if that figure is stopped.
    if (cursorHotspot == 6) cursorHotspot = hackerFigureMotion != 0 ? 3 : 4;
    switch (cursorHotspot) {
        case 3:
            if (hackerFigureMotion == 0) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("HACKER");
            if (!leftClick) break;
            leftClick = 0;
            // Handing over the reader starts step 8, ends JESSICA's phase 10 so Enter no longer
            // reopens her talk, and empties the hand.
            if (Holding(itemDataReader137)) {
                StartFadeOutInHold(0x8000, 0x70000);
                freezerSequence = 8;
                jessicaCharacter.phase = 0;
                heldItem = 0;
            } else {
                SayLineOrDefaultReply(31);
            }
            break;
        case 4:
            if (jessicaFigureMotion == 0) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("JESSICA");
            if (leftClick) {
                leftClick = 0;
                StartConversation(jessicaConversationId);
            }
            break;
        case 7:
            cursorShape = cursorArrowDown;
            if (leftClick) nextScene = corridor;
            break;
        case 8:
        case 9:
        case 10:
            OpenLocker();
            break;
        case 17:
            // The RIPPER can be examined only once his body is lying.
            if (ripperFigureFrame != deadFrame) {
                cursorHotspot = 0;
                break;
            }
            ShowLabel("RIPPER");
            if (leftClick) {
                leftClick = 0;
                ripperCloseUpOpen = 1;
            }
            break;
        // These zones exist in the scene but never answer here.
        case 1:
        case 5:
        case 19:
            cursorHotspot = 0;
            break;
        default:
            break;
    }
}

int32_t Scene353() {
    Sequence();
    Figures();
    RipperCloseUp();
    // Any conversation closes the body close-up after it has been drawn for this frame.
    if (conversation != 0) ripperCloseUpOpen = 0;
    RunLockerCloseUp(cabinetLocker);
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

// Enter, frame and leave handlers are all registered for scene 353.
void RegisterFreezerChamberScene(SceneRegistry& registry) {
    RegisterScene(registry, 353, EnterScene353, Scene353, LeaveScene353);
}
