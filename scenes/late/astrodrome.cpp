// Scene 411, the speeder dock, where the flying corridor's way ends; and 410, the
// astrodrome: two ship guards and the grey act out their scene and talk, the guards leave
// through the gate, and an IMPLANT shot into the grey (film 18) clears the way for the
// implant shot at the BIOCONTAINER.
#include "scenes/late/astrodrome.h"

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "items/conversation_trees_words.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/ship_crew_conversation_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/figure_rects.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/speakers.h"
#include "runtime/walk_area.h"
#include "scenes/late/astrodrome_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/shaft_corridor_words.h"
#include "scenes/late/speeder_dock_words.h"
#include "scenes/shared/manifest_shorthands.h"

#include "runtime/conversation_words.h"
#include "runtime/inventory_words.h"
#include "runtime/music_themes_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ActorPalette madeAstrodrome = MakeActorPalette(22, 40, 30);
constexpr ActorPalette madeHolomask = MakeActorPalette(16, 50, 20);

}  // namespace

ActorPalette astrodromePalette = madeAstrodrome;
ActorPalette astrodromeHolomaskColours = madeHolomask;

void ResetAstrodromePalettes() {
    astrodromePalette = madeAstrodrome;
    astrodromeHolomaskColours = madeHolomask;
}

namespace {

// On a click (consumed): the player turns to `facing` (-1: towards (x, y), unless x is -1
// too) and says line n.
void TurnAndSayOnClick(int32_t facing, int32_t n, int32_t x = -1, int32_t y = -1) {
    if (!leftClick) return;
    leftClick = 0;
    if (facing >= 0)
        TurnPlayerTo(facing);
    else if (x >= 0)
        TurnPlayerToPoint(x, y);
    SayLine(n);
}

// ---- 411.

constexpr uint16_t dockWalkPoints[] = {207, 371, 371, 369, 0, 0};

constexpr OwnLine dockLines[] = {
    {1, "The astrodrome is up there.|Without a speeder I'll never reach it."},
    {2, "What a view they must have|from in there."},
    {3, "Parked and locked.|No joyride for me."},
    {6, "A dark alley.|I'd rather not."},
    {7, "That's the way I came."},
    {8, "Nothing there but empty space."},
    {92, "Change my face out here in the open?|Bad idea."},
    {93, "Maybe later."},
};
constexpr OwnLine dockArrivalLine[] = {
    {11, "The docks, at last.|Nobody has stopped me yet."},
};

constexpr const char* dockNarration =
    "A long climb up narrow stairs brings you to the astrodrome.|"
    "Behind the door of a booth someone is talking:|"
    "a ship leaves for the colony within the hour.";

void EnterScene411(int32_t) {
    SetWalkArea(-189.904f, 73.48f, 224.659f, -87.546f, 185.345f, 138.689f, 50.0f, dockWalkPoints,
                astrodromePalette.data());
    SetMusicTheme(savedMusicTheme);
    walkAction = 0;  // an action of the scene left (its exit line came first) does not carry over
    if (currentScene == 402) {
        PlacePlayerThenWalk(168, 425, 1, 227, 405, 1);
        SayLine(11);
        SetMusicTheme(dockTheme);
    }
    dockLeaving = 0;
}

void RunDockLeaving() {
    if (dockLeaving != 1) return;
    if (FadeHoldingBlack()) {
        textBoxStyle = 1;
        ShowTextBox(10320, 10240, dockNarration);
    } else if (FadeOutOver()) {
        nextScene = 410;
    }
}

void RunDockActions() {
    switch (ArrivedAction()) {
        case 1:
            dockLeaving = 1;
            StartFadeOutInHold(32768, 327680);
            break;
        case 3:
            SayLineOrDefaultReply(3);
            break;
        case 4:
            SayLine(6);
            break;
        case 5:
            SayLine(8);
            break;
        case 6:
            SayLine(7);
            break;
        default:
            return;
    }
    walkAction = 0;
}

void RunDockHotspots() {
    switch (cursorHotspot) {
        case 1:
            cursorShape = cursorArrowUp;
            TurnAndSayOnClick(2, 1);
            break;
        case 2:
            ShowLabel("GLASS");
            TurnAndSayOnClick(4, 2);
            break;
        case 3:
            ShowLabel("SPEEDER");
            WalkToAction(442, 370, 2, 3);
            break;
        case 5:
            ExitHotspot(cursorArrowLeft, 297, 357, 5, 1);
            break;
        case 6:
            ExitHotspot(cursorArrowUp, 133, 362, 4, 4);
            break;
        case 7:
            ExitHotspot(cursorArrowLeft, 109, 424, 6, 6);
            break;
        case 8:
            ExitHotspot(cursorArrowRight, 518, 427, 10, 5);
            break;
    }
}

int32_t Scene411() {
    RunDockLeaving();
    AddSprite(3, dockPictureSprite, 1, 0, 0);
    StepCycle(dockLightsFrame, dockLightsTime, step15th, 15);
    AddSprite(2, dockLightsSprite, dockLightsFrame, 0, 0);
    StepCycle(dockTrafficFrame, dockTrafficTime, step15th, 8);
    AddSprite(1, dockTrafficSprite, dockTrafficFrame, 0, 0);
    RunDockActions();
    RunDockHotspots();
    DrawOwnLines(dockLines);
    SpeakOwnLines(dockArrivalLine);
    return 0;
}

// ---- 410.

constexpr uint16_t astroWalkPoints[] = {293, 403, 357, 406, 0, 0};

constexpr OwnLine astroLines[] = {
    {1, "The astrodrome.|I'd need a speeder to get over there."},
    {2, "I came here in one of those."},
    {3, "Cosmic limousines."},
    {4, "Leave now? This is my only chance."},
    {5, "My ride is waiting."},
    {81, "Better wait until he calms down."},
    {82, "I have no implants left."},
    {83, "No. Not with that one."},
    {84, "That wouldn't be wise."},
    {92, "Take off my face in front of the guards?|Not a chance."},
    {93, "Not now."},
};
constexpr const char* guardTaunt = "Hey, grey! Is that your face, or did you lose a bet?";
constexpr const char* guardsLaugh = "Ha ha ha!";

constexpr int32_t gateZone = 1;

bool AstroTimePassed() {
    return DeadlinePassed(astroTime);
}

void NextAstroStep(int32_t step, int32_t wait) {
    astroStep = step;
    astroTime = ClockPlus(wait);
}

// The gate's dissolve (the guard's one-shot exit), first frame a step after the start.
void StartGateDissolve(ActorRecord& guard, int32_t end) {
    guard.dissolveMask = static_cast<uint32_t>(dissolveMaskSprite);
    guard.dissolveFrame = 2;
    guard.dissolveLastFrame = 19;
    guard.dissolveStep = step20th;
    guard.dissolveTime = ClockPlus(step20th);
    guard.dissolveEnd = end;
}

bool GuardInGate(const ActorRecord& guard) {
    return guard.state != 0 && guard.zone == gateZone;
}

void RunAstroSequence() {
    switch (astroStep) {
        case 1:
            sequenceActive = 1;
            SpeakAsShipActor1(guardTaunt);
            if (AstroTimePassed()) NextAstroStep(2, 2 * oneSecond);
            break;
        case 2:
            SpeakAsShipActor2(guardsLaugh);
            SpeakAsPartner(guardsLaugh);
            if (!AstroTimePassed()) break;
            TurnActorTo(shipActor1, 0);
            TurnActorTo(shipActor2, 1);
            TurnActorTo(partnerActor, 1);
            NextAstroStep(3, 3 * oneSecond);
            break;
        case 3:
            if (!AstroTimePassed()) break;
            TurnActorTo(shipActor1, 9);
            TurnActorTo(shipActor2, 7);
            TurnActorTo(partnerActor, 2);
            scriptedWalk = inputLocked = 0;
            StartTalk(shipCrewConversationId, 200, shipCrewTopicStep, -2);
            scriptedWalk = 1;
            NextAstroStep(4, oneSecond / 2);
            break;
        case 4:
            if (!AstroTimePassed()) break;
            WalkActorTo(playerActor, 400, 404, 0);
            astroStep = 5;
            break;
        case 5:
            if (shipCrewTopicStep != -1) break;
            WalkActorTo(shipActor1, 323, 365, 11);
            NextAstroStep(6, 2 * oneSecond);
            break;
        case 6:
            if (!AstroTimePassed()) break;
            WalkActorTo(shipActor2, 323, 365, 11);
            astroStep = 7;
            break;
        case 7:
            if (!GuardInGate(shipActor1)) break;
            StartGateDissolve(shipActor1, 3);
            astroStep = 8;
            break;
        case 8:
            if (!GuardInGate(shipActor2)) break;
            StartGateDissolve(shipActor2, 1);
            astroStep = 9;
            break;
        case 9:
            if (shipActor2.dissolveMask != 0) break;
            NextAstroStep(10, oneSecond / 2);
            break;
        case 10:
            if (!AstroTimePassed() || !WalkActorUntilArrived(partnerActor, 267, 361, 3)) break;
            sequenceActive = 0;
            astroStep = 0;
            break;
        case 81:
            scriptedWalk = sequenceActive = inputLocked = 1;
            if (WalkActorUntilArrived(playerActor, 306, 406, 3)) NextAstroStep(82, oneSecond / 2);
            break;
        case 82:
            if (!AstroTimePassed()) break;
            astroStep = 0;
            greyImplanted = 1;
            implantGunLoad = 0;
            PlayCutscene(18);
            break;
        case 85:
            TurnPlayerToPoint(SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y));
            TurnActorToPoint(partnerActor, SaturatingInt(playerActor.x),
                             SaturatingInt(playerActor.y));
            StartConversation(shipPartnerConversationId);
            astroStep = 0;
            break;
    }
}

void RunAstroAnimations() {
    StepFrames(astroLightsTime, step15th, true, [] {
        astroLightsFrame = astroLightsFrame >= 13 ? 0 : astroLightsFrame + 1;
        return true;
    });
    AddSprite(1, astroLightsSprite, astroLightsFrame, 0, 0);
    StepCycle(astroTrafficFrame, astroTrafficTime, step15th, 8);
    AddSprite(0, astroTrafficSprite, astroTrafficFrame, 0, 0);
    AddSprite(388, astroRailSprite, 2, 0, 0);
}

bool GreyBusy() {
    return IsActorBusy(partnerActor) || partnerActor.dissolveMask != 0;
}

void ClickGrey() {
    leftClick = 0;
    if (conversation != 0) return;
    if (GreyBusy() || astroStep != 0) return SayLine(81);
    if (Holding(itemImplantGun)) {
        if (greyImplanted) return SayLine(82);
        if (implantGunLoad != itemImplant138 && implantGunLoad != itemImplant142)
            return SayLine(83);
        astroStep = 81;
        SayLine(0);
        return;
    }
    if (!greyImplanted || !HandsFree()) return SayLineOrDefaultReply(84);
    astroStep = 85;
}

void RunAstroHotspots() {
    if (partnerActor.state != 0 && partnerActor.scene == currentScene &&
        IsCursorOnFigure(SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y)))
        cursorHotspot = 8;
    switch (cursorHotspot) {
        case 1:
            ShowLabel("ASTRODROM");
            TurnAndSayOnClick(-1, 1, 310, 290);
            break;
        case 2:
        case 3:
            ShowLabel(cursorHotspot == 2 ? "TRANSPORT SHIPS" : "CIGAR SHIPS");
            TurnAndSayOnClick(-1, cursorHotspot, cursorX, 290);
            break;
        case 4:
            cursorShape = cursorArrowRight;
            TurnAndSayOnClick(-1, 4);
            break;
        case 5:
            ShowLabel("DRACONIAN SHIP");
            TurnAndSayOnClick(4, 5);
            break;
        case 8:
            ShowLabel(HandsFree() ? "TALK TO GREY" : "GREY");
            if (leftClick) ClickGrey();
            break;
    }
}

void EnterScene410(int32_t) {
    SetWalkArea(-18811.2f, 932.606f, 1657.9f, -6203.07f, -573.186f, 4677.23f, 1750.0f,
                astroWalkPoints, astrodromePalette.data());
    SetMusicTheme(savedMusicTheme);
    walkAction = 0;
    if (currentScene == 411) {
        SetMusicTheme(astroGuardsTheme);
        scriptedWalk = sequenceActive = inputLocked = 1;
        PlacePlayer(317, 367, 6);
        InitActor(shipActor1, 137, 398, 9);
        InitActor(shipActor2, 209, 406, 7);
        InitActor(partnerActor, 136, 424, 2);
        NextAstroStep(1, 2 * oneSecond);
    } else if (currentScene == 5) {
        sequenceActive = scriptedWalk = inputLocked = 0;
        PlacePlayer(SaturatingInt(playerActor.x), SaturatingInt(playerActor.y), playerActor.facing);
        InitActor(partnerActor, SaturatingInt(partnerActor.x), SaturatingInt(partnerActor.y),
                  partnerActor.facing);
        SetMusicTheme(astroImplantedTheme);
    }
}

int32_t Scene410() {
    RunAstroSequence();
    RunAstroAnimations();
    RunAstroHotspots();
    DrawOwnLines(astroLines);
    return 0;
}

}  // namespace

void RegisterAstrodromeScenes(SceneRegistry& registry) {
    RegisterScene(registry, 410, EnterScene410, Scene410);
    RegisterScene(registry, 411, EnterScene411, Scene411);
    RegisterSceneFigureTable(410, sceneTableHolomask, astrodromeHolomaskColours.data());
}

// ---- Manifests.

namespace {

using namespace manifest_shorthands;

// 411: the dock's floor; each walk action's zone around its target, the rest zone 2.
constexpr HotspotZoneSpec dockSpots[] = {
    Spot(1, "", 250, 90, 360, 200),         Spot(2, "GLASS", 380, 90, 520, 220),
    Spot(3, "SPEEDER", 400, 250, 500, 340), Spot(5, "", 250, 290, 330, 340),
    Spot(6, "", 100, 250, 160, 340),        Spot(7, "", 0, 380, 60, 476),
    Spot(8, "", 580, 380, 640, 476),
};
constexpr ManifestRect dockFloor[] = {Box(90, 340, 540, 440)};
constexpr WalkZoneSpec dockWalk[] = {
    Zone(1, 288, 346, 306, 366), Zone(3, 432, 360, 452, 380), Zone(4, 124, 352, 142, 372),
    Zone(5, 508, 418, 530, 436), Zone(6, 96, 414, 120, 434),  Walk(2, 300, 400),
};
constexpr SpriteSpec dockSprites[] = {
    {.resource = Res(dockPictureSprite), .first = 1, .last = 1},
    {.resource = Res(dockLightsSprite), .first = 1, .last = 15},
    {.resource = Res(dockTrafficSprite), .first = 1, .last = 8},
};

// 410: the gate (zone 1) at the back, the rest of the floor zone 2.
constexpr HotspotZoneSpec astroSpots[] = {
    Spot(1, "ASTRODROM", 240, 120, 400, 250),    Spot(2, "TRANSPORT SHIPS", 0, 60, 200, 200),
    Spot(3, "CIGAR SHIPS", 420, 60, 640, 200),   Spot(4, "", 600, 300, 640, 476),
    Spot(5, "DRACONIAN SHIP", 200, 0, 440, 110),
};
constexpr ManifestRect astroFloor[] = {Box(100, 340, 460, 440)};
constexpr WalkZoneSpec astroWalk[] = {Zone(1, 320, 340, 344, 366), Walk(2, 250, 400)};
constexpr SpriteSpec astroSprites[] = {
    {.resource = Res(astroLightsSprite), .first = 0, .last = 13},
    {.resource = Res(astroTrafficSprite), .first = 1, .last = 8},
    {.resource = Res(astroRailSprite), .first = 2, .last = 2},
};

constexpr SpriteSpec shotSprites[] = {
    {.resource = Res(implantShotSprite), .first = 0, .last = 20},
    {.resource = Res(implantShotAlpha), .first = 0, .last = 20, .kind = mskAlpha},
};

constexpr SceneManifest astrodromeManifests[] = {
    {.scene = 0, .sprites = shotSprites},
    {.scene = 410,
     .hotspots = astroSpots,
     .floor = astroFloor,
     .walkZones = astroWalk,
     .sprites = astroSprites},
    {.scene = 411,
     .hotspots = dockSpots,
     .floor = dockFloor,
     .walkZones = dockWalk,
     .sprites = dockSprites},
};

}  // namespace

void RegisterAstrodromeManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest& m : astrodromeManifests) registry.Add(m);
}
