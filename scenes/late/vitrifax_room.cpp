// Scene 511: the vitrifax room. The vitrifax's draggable close-up, whose start button puts the
// hero into the emergency hibernation (rescued or dead by what the life-support console was
// made to do), and the console that leads to the ship computer's screen.
#include "scenes/late/ship_consoles.h"

#include <cstdint>

#include "engine/display_list.h"
#include "engine/game_clock.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/walk_area.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/life_support_words.h"
#include "scenes/late/ship_chapter_words.h"
#include "scenes/late/ship_elevator_words.h"
#include "scenes/late/vitrifax_room_words.h"

#include "items/conversation_trees_words.h"
#include "items/inventory_panel_words.h"
#include "items/ship_computer_conversation_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ResourceNumber startSound = MakeResourceNumber(511, 8, 1);
constexpr int32_t cutsceneScreen = 5, scannerScene = 514, computerScene = 515;
constexpr int32_t rescueFilm = 20;
// HibernationEnd hands rescue or death to shipTransition. rescueFilm is compared with lastCutscene
// when the scene is entered.
constexpr int32_t rescue = 0x82, death = 0x78;

// Our own colours for the room's figures.
ActorPalette vitrifaxPalette = MakeActorPalette(20, 38, 34);

constexpr OwnLine roomLines[] = {
    {3, "Junk."},
    {52, "Unforgettable. Never, ever again!"},
};

// The open flag and position sit in globals reached through pointers, so the close-up's state
// outlives each frame. base 50 turns the close-up's zones into cursorHotspot 50 plus the zone: the
// close mark is 51 and the start button is 52.
const CloseUpWindow vitrifax{.open = &vitrifaxPanelOpen,
                             .x = &vitrifaxPanelX,
                             .y = &vitrifaxPanelY,
                             .width = 178,
                             .height = 85,
                             .base = 50,
                             .picture = MakeResourceNumber(511, 7, 10),
                             .zoneMap = MakeResourceNumber(511, 4, 10),
                             .standardPointer = true};

// The hero is rescued only with a confirmed shutdown due before the crew wakes, outside
// phase 5 and with both life-sign wires cut.
int32_t HibernationEnd() {
    // A zero deadline means no shutdown was set, so it fails before the comparison. Any single
    // failing check is enough for death, for example only one of the two wires cut.
    if (gravShutdownDeadline == 0 || gravShutdownDeadline > shipDeathDeadline || shipPhase == 5 ||
        lifeSignsLinkCut == 0 || lifeSignsConfirmCut == 0)
        return death;
    return rescue;
}

// Runs the two stages that StartVitrifax begins. Stage 1 waits out the delay, closes the panel,
// unlocks input and starts the ship computer talk at 2000. Stage 2 waits until no conversation is
// running, then sets shipTransition from HibernationEnd.
void RunHibernation() {
    if (vitrifaxSequence == 1) {
        // A negative difference means the start time is still ahead of the clock.
        if (GameTimeDiff(gameClock, vitrifaxSequenceTime) < 0) return;
        vitrifaxPanelOpen = 0;
        inputLocked = 0;
        sequenceActive = 1;
        StartTalk(shipComputerConversationId, 2000, shipComputerTopicStep, 0);
        vitrifaxSequence = 2;
    } else if (vitrifaxSequence == 2 && conversation == 0) {
        vitrifaxSequence = 0;
        shipTransition = HibernationEnd();
    }
}

void StartVitrifax() {
    if (shipPhase > 9) {
        SayLine(52);
        return;
    }
    CloseWindow(vitrifax);
    // Two and a half seconds from now; RunHibernation picks the sequence up once this time has
    // passed.
    vitrifaxSequenceTime = GameTimeAdd(gameClock, 5 * oneSecond / 2);
    vitrifaxSequence = 1;
    // These targets are set just before PlaySoundEffect, the same order scene 405 uses for its
    // sweep.
    nextSoundVolumeTarget = -1585;
    nextSoundPanTarget = 3000;
    PlaySoundEffect(startSound, 0, -1, -2000, soundOnce);
    // Input stays locked until the first stage of RunHibernation clears it.
    inputLocked = 1;
}

void RunCloseUp() {
    if (vitrifaxPanelOpen == 0) return;
    Stepped(vitrifaxPanelX);
    Stepped(vitrifaxPanelY);
    UpdateCloseUpWindow(vitrifax);
    DrawWindowPicture(vitrifax, 0);
    HandleCloseZone(vitrifax, 51, 1);
    // Hotspot 52 is zone 2 of the close-up. The click is cleared so the handlers that run later
    // this frame do not act on it too.
    if (cursorHotspot == 52 && leftClick != 0) {
        leftClick = 0;
        StartVitrifax();
    }
    // The panel is opened by arriving in zone 4, so leaving that zone closes it.
    if (!PlayerInZone(4)) CloseWindow(vitrifax);
}

void RunWalkActions() {
    // ArrivedAction returns walkAction only once the player stands in the zone named by its low
    // byte. So action 4 fires in zone 4, action 5 in zone 5, and action 1 in zone 1.
    const int32_t action = ArrivedAction();
    if (action == 0) return;
    // Cleared before the switch so each action fires only once.
    walkAction = 0;
    switch (action) {
        case 1:
            nextScene = scannerScene;
            break;
        case 4:
            vitrifaxPanelOpen = 1;
            break;
        case 5:
            nextScene = computerScene;
            break;
        default:
            break;
    }
}

// The player's x, truncated; a position off the screen (a damaged save) counts as the middle.
int32_t PlayerColumn() {
    const float x = playerActor.x;
    // For example, x 412.7 gives 412, and -3 or 700 give 320.
    return x >= 0.0f && x < 640.0f ? static_cast<int32_t>(x) : 320;
}

void RunHotspots() {
    switch (cursorHotspot) {
        case 1:
            // The target is the player's own column at y 426, so the exit walk goes straight down
            // instead of to a fixed point.
            ExitHotspot(cursorArrowDown, PlayerColumn(), 426, 8, 1);
            break;
        case 2:
            ShowLabel("VITRIFAX");
            WalkToAction(204, 370, 5, 4);
            break;
        case 3:
            if (leftClick == 0) break;
            leftClick = 0;
            TurnPlayerToPoint(576, 355);
            SayLine(3);
            break;
        case 4:
            ShowLabel("CONSOLE");
            WalkToAction(379, 306, 2, 5);
            break;
        default:
            break;
    }
}

}  // namespace

void EnterScene511(int32_t) {
    SetWalkArea(-11099.5f, 1365.22f, -4605.9f, -1804.4f, -4590.23f, 1334.02f, 1850.0f, nullptr,
                vitrifaxPalette.data());
    SetMusicTheme(savedMusicTheme);
    // Every return from the cutscene screen puts the player back in this scene. Only the rescue
    // film also clears the sequence, message and elevator state and sets phase 10.
    if (currentScene == cutsceneScreen) {
        playerActor.scene = 511;
        playerActor.state = 1;
        if (lastCutscene == rescueFilm) {
            vitrifaxPanelOpen = 0;
            sequenceActive = 0;
            scriptedWalk = 0;
            inputLocked = 0;
            computerMessage = 0;
            computerMessageQueued = 0;
            elevatorState = 0;
            shipPhase = 10;
        }
    } else if (currentScene == scannerScene) {
        // Arriving from the scanner passage steps in at the bottom edge and turns the inventory
        // back on.
        PlacePlayerSteppingIn(281, 426, 2);
        inventoryEnabled = 1;
    }
}

// The hibernation sequence runs first, so when its first stage closes the panel, RunCloseUp
// returns at once that same frame. Walk actions are handled before the hotspots.
int32_t Scene511() {
    RunHibernation();
    RunCloseUp();
    DrawOwnLines(roomLines);
    RunWalkActions();
    HandlePartnerHotspot(partnerTurns | partnerUnderCursor | partnerSentence | partnerTalksOnClick);
    RunHotspots();
    return 0;
}
