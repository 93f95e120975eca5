// The other world: the player wakes there with empty hands after the ship's fog door and
// walks a short chain of scenes, 801 to 806. The runes of 804 flash the player away to the
// portal (film 23); the flow of 806 shows the teleport's glow once and carries the player
// into the crystal network (film 24).
#include "scenes/late/other_world.h"

#include <array>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/inventory.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_effects.h"
#include "runtime/walk_area.h"
#include "scenes/late/crystal_network_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/late/other_world_words.h"
#include "scenes/shared/manifest_shorthands.h"

#include "runtime/inventory_words.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids_words.h"

namespace {

constexpr ActorPalette madeArrival = MakeActorPalette(28, 50, 31);
constexpr ActorPalette madePath = MakeActorPalette(26, 46, 28);
constexpr ActorPalette madeAbyss = MakeActorPalette(20, 40, 31);
constexpr ActorPalette madeRunes = MakeActorPalette(31, 44, 24);

// These are the palettes the scenes actually use. They are non-const and SetWalkArea gets their
// data pointer, so any change made through it lasts until ResetOtherWorldPalettes copies the made
// values back. Scenes 804, 805 and 806 all share runesPalette.
ActorPalette arrivalPalette = madeArrival;
ActorPalette pathPalette = madePath;
ActorPalette abyssPalette803 = madeAbyss;
ActorPalette runesPalette = madeRunes;

// Each point list ends with a 0, 0 pair, and noWalkPoints holds only that pair.
constexpr uint16_t noWalkPoints[] = {0, 0};
constexpr uint16_t pathWalkPoints[] = {545, 300, 490, 310, 105, 335, 0, 0};
constexpr uint16_t runesWalkPoints[] = {323, 320, 0, 0};
constexpr uint16_t flowWalkPoints[] = {232, 368, 0, 0};

constexpr int32_t keepFacing = -1;

constexpr OwnLine arrivalLines[] = {
    {10, "Strange. I should be afraid,|but I feel no fear at all."}};
// Each table pairs a line number with its text. SayLine and SayLineOnClick pick a number, and
// DrawOwnLines draws from the table the scene passes in.
constexpr OwnLine abyssLines[] = {{2, "No end in any direction.|Even time seems to stand still."}};
constexpr OwnLine runesLines[] = {{5, "Something stirs inside me.|I can feel the runes."}};
// This reuses number 5, so in 805 clicking the runes says this line and not the 804 one, because
// 805 draws portalLines.
constexpr OwnLine portalLines[] = {{5, "They urge me on."}};

void Mute() {
    // With -1 no hotspot is left for anything that reads cursorHotspot later in the frame, so the
    // zone shows no label or arrow and starts no walk.
    cursorHotspot = -1;
}

// The exit of a scene's hotspot 1: the arrow up (or a label) and the walk to action 1.
void RunWayOn(int32_t x, int32_t y) {
    // Walk action 1 is what ActionOneArrived picks up on arrival. That then sets nextScene, or in
    // 804 starts the flash out.
    ExitHotspot(cursorArrowUp, x, y, keepFacing, 1);
}

// The common part of every entry: the walk area (seven values), the music, and no walk
// action left over from the scene before (its exit line may have outrun it).
void EnterPlace(const std::array<float, 7>& area, const uint16_t* points, ActorPalette& palette) {
    SetWalkArea(area[0], area[1], area[2], area[3], area[4], area[5], area[6], points,
                palette.data());
    SetMusicTheme(otherWorldTheme);
    // This is cleared after the walk area is set, so an action number left by the previous scene
    // cannot fire ActionOneArrived on this scene's first frame.
    walkAction = 0;
}

// A leave case that stops the scene's loop.
template <int32_t loop>
int32_t LeaveStoppingLoop(int32_t) {
    // The loop's resource number is a template argument, so each looping scene gets its own plain
    // function to register. The int argument is ignored.
    StopSceneSound(static_cast<ResourceNumber>(loop));
    return 0;
}

bool ActionOneArrived() {
    // Any other arrived action is left untouched. Action 1 is consumed, so it triggers only once
    // per arrival.
    if (ArrivedAction() != 1) return false;
    walkAction = 0;
    return true;
}

// ---- 801.

void EnterScene801(int32_t) {
    // The loop starts before the early return, so it plays whatever scene 801 is entered from.
    StartAmbientSound(otherWorldLoop);
    EnterPlace({1499.53f, 13.74f, 1416.66f, -34.07f, 1416.15f, 12.832f, 24.0f}, noWalkPoints,
               arrivalPalette);
    // Only an entry from scene 500 counts as the arrival. Any other scene before it keeps the
    // player's items and position as they were.
    if (currentScene != 500) return;
    scriptedWalk = inputLocked = sequenceActive = 0;
    // The player arrives with nothing.
    for (int32_t& entry : inventoryList) entry = 0;
    // The counts, slots and held or moving item are zeroed to match the emptied list, so the panel
    // shows nothing to pick up.
    inventoryCount = inventoryFirstSlot = fixedInventoryCount = 0;
    heldItem = movingItem = itemReturning = 0;
    cursorShape = 0;
    inventoryPanelState = inventoryFrozen = 0;
    inventoryEnabled = 0;
    PlacePlayerSteppingIn(368, 441, 3);
    // Setting -1 starts the flash-in. The remark is then scheduled on the clock.
    flashInStep = -1;
    arrivalRemarkTime = ClockPlus(98304);
}

int32_t Scene801() {
    // A nonzero time means the remark is pending. It is said once and zeroed, so it never repeats
    // while the scene runs.
    if (arrivalRemarkTime != 0 && DeadlinePassed(arrivalRemarkTime)) {
        SayLine(10);
        arrivalRemarkTime = 0;
    }
    // This is checked before the hotspot switch, so the scene changes on arriving at the way on,
    // not on the click.
    if (ActionOneArrived()) nextScene = 802;
    switch (cursorHotspot) {
        case 1:
            RunWayOn(305, 263);
            break;
        case 2:
        case 3:
            Mute();
            break;
    }
    DrawOwnLines(arrivalLines);
    return 0;
}

// ---- 802.

void EnterScene802(int32_t) {
    // Unlike 801, this scene starts otherWorldLoop through PlaySoundEffect. Its registered leave
    // case stops that same resource.
    PlaySoundEffect(otherWorldLoop, -322, -1, 10000, -1);
    EnterPlace({1670.77f, 25.544f, 1493.54f, -85.57f, 1488.66f, 16.866f, 24.0f}, pathWalkPoints,
               pathPalette);
    // Only an entry from 801 places the player at the right edge and walks them in along the path.
    if (currentScene == 801) PlacePlayerThenWalk(615, 283, 7, 541, 300, 6);
}

int32_t Scene802() {
    // Both stone frames are drawn every frame at depth 481, matching the manifest's sprite range 1
    // to 2.
    AddSprite(481, pathStoneSprite, 1, 0, 0);
    AddSprite(481, pathStoneSprite, 2, 0, 0);
    if (ActionOneArrived()) nextScene = 803;
    switch (cursorHotspot) {
        case 1:
            RunWayOn(27, 280);
            break;
        case 3:
            Mute();
            break;
    }
    return 0;
}

// ---- 803.

constexpr float abyssExitY = 300.0f;

void EnterScene803(int32_t) {
    StartAmbientSound(abyssLoopSound803);
    EnterPlace({1892.82f, 22.205f, 1716.63f, 65.293f, 1715.64f, 20.136f, 24.0f}, noWalkPoints,
               abyssPalette803);
    if (currentScene == 802) PlacePlayerSteppingIn(570, 353, 4);
}

int32_t Scene803() {
    // There are two ways out. One is arriving at action 1. The other is any moving player whose y
    // drops below 300, which the floor box allows because it reaches up to y 240. For example, a
    // player walking at y 299 leaves for 804 at once.
    if (playerActor.state != 0 && playerActor.y < abyssExitY) nextScene = 804;
    if (ActionOneArrived()) nextScene = 804;
    switch (cursorHotspot) {
        case 1:
            RunWayOn(260, 252);
            break;
        case 2:
            ShowLabel("ABYSS");
            SayLineOnClick(2);
            break;
        case 3:
            Mute();
            break;
    }
    DrawOwnLines(abyssLines);
    return 0;
}

// ---- 804.

constexpr int32_t runesZone = 4;
// The runes animate from frame 0 up to 30. runesLit is both the last frame and the stop condition.
constexpr int32_t runesLit = 30;

void EnterScene804(int32_t) {
    StartAmbientSound(runesLoopSound);
    EnterPlace({2738.71f, 58.26f, 2542.14f, -61.37f, 2532.45f, 38.137f, 24.0f}, runesWalkPoints,
               runesPalette);
    if (currentScene == 803) PlacePlayerSteppingIn(591, 428, 4);
    // The flash-out step starts from 0 on every entry. runesFrame is not reset, so runes already
    // lit stay lit.
    runesStep = 0;
}

void RunRunes() {
    // The runes start only while the player stands in walk zone 4, the floor band, and only if
    // they are neither running nor fully lit. Once they reach 30 they never start again, since
    // nothing shown lowers runesFrame.
    if (PlayerInZone(runesZone) && runesFrame < runesLit && !runesRunning) {
        runesRunning = 1;
        PlayOnce(runesSound, 0);
        WalkPlayerTo(1, 1, keepFacing);
    }
    if (runesRunning) {
        // The lambda returns whether to keep stepping, one frame per step15th. For example, at
        // frame 29 the increment gives 30, which is not below 30, so the frame is pinned at 30 and
        // running stops.
        StepFrames(runesTime, step15th, false, [] {
            if (++Stepped(runesFrame) < runesLit) return true;
            runesFrame = runesLit;
            runesRunning = 0;
            return false;
        });
    }
    // The runes are drawn every frame at their current frame, whether running or not.
    AddSprite(0, runesSprite, runesFrame, 0, 0);
    AddSprite(317, runesStoneSprite, 1, 0, 0);
}

int32_t Scene804() {
    RunRunes();
    // This is a two-stage handshake. Step 1 starts the flash out by setting flashOutStep to -1.
    // Step 2 waits for flashOutStep to come back to 0, then plays film 23 and returns before any
    // hotspot handling. Action 1 sets step 1 below this block, so the flash begins on the next
    // frame.
    if (runesStep == 1) {
        flashOutStep = -1;
        runesStep = 2;
    } else if (runesStep == 2 && flashOutStep == 0) {
        runesStep = 0;
        PlayCutscene(23);
        return 0;
    }
    if (ActionOneArrived()) runesStep = 1;
    switch (cursorHotspot) {
        case 1:
            RunWayOn(252, 291);
            break;
        case 3:
        case 4:
            Mute();
            break;
        case 5:
            ShowLabel("RUNES");
            SayLineOnClick(5);
            break;
    }
    DrawOwnLines(runesLines);
    return 0;
}

// ---- 805.

void EnterScene805(int32_t) {
    EnterPlace({4881.14f, 145.352f, 4304.53f, -218.95f, 4270.78f, 75.329f, 40.0f}, noWalkPoints,
               runesPalette);
    // From 804 the player arrives through the flash (flashInStep -1). From 806 they return to the
    // portal spot. Any other scene leaves the player where they were.
    if (currentScene == 804) {
        PlacePlayerSteppingIn(309, 287, 10);
        flashInStep = -1;
    } else if (currentScene == 806) {
        PlacePlayerSteppingIn(387, 322, 4);
    }
}

int32_t Scene805() {
    if (ActionOneArrived()) nextScene = 806;
    switch (cursorHotspot) {
        case 1:
            ShowLabel("PORTAL");
            // Walking to the portal ends in action 1, which the check above turns into scene 806.
            WalkToAction(387, 322, keepFacing, 1);
            break;
        case 3:
            // The elevator only shows its label; it starts no walk and says no line.
            ShowLabel("ELEVATOR");
            break;
        case 4:
            Mute();
            break;
        case 5:
            ShowLabel("RUNES");
            SayLineOnClick(5);
            break;
    }
    DrawOwnLines(portalLines);
    return 0;
}

// ---- 806.

constexpr float flowExitY = 380.0f;

void EnterScene806(int32_t) {
    EnterPlace({5014.63f, 120.001f, 4013.94f, -249.277f, 3997.43f, 66.725f, 40.0f}, flowWalkPoints,
               runesPalette);
    // Only an entry from 805 places the player and schedules the glow, one second later.
    if (currentScene != 805) return;
    PlacePlayerSteppingIn(154, 419, 1);
    flowStep = 1;
    flowTime = ClockPlus(oneSecond);
}

int32_t Scene806() {
    // When the deadline passes, the sound plays and the effect position and command are set for
    // the glow. flowStep drops to 0, so the glow runs once per entry.
    if (flowStep == 1 && DeadlinePassed(flowTime)) {
        PlayOnce(teleportSound, 0);
        effectX = 192;
        effectY = 115;
        chosenCrystal = 0;
        effectCommand = -2;
        flowStep = 0;
    }
    // No action-1 check exists here; the scene ends only when the moving player crosses above y
    // 380. The flow hotspot walks to y 329, which lies beyond that line, so walking to the flow
    // plays film 24 on the way.
    if (playerActor.state != 0 && playerActor.y < flowExitY) {
        PlayCutscene(24);
        return 0;
    }
    switch (cursorHotspot) {
        case 1:
            ShowLabel("FLOW");
            WalkToAction(278, 329, keepFacing, 1);
            break;
        case 3:
            Mute();
            break;
    }
    return 0;
}

}  // namespace

void ResetOtherWorldPalettes() {
    arrivalPalette = madeArrival;
    pathPalette = madePath;
    abyssPalette803 = madeAbyss;
    runesPalette = madeRunes;
}

void RegisterOtherWorldScenes(SceneRegistry& registry) {
    // Scenes 801, 805 and 806 register no leave case. The three other scenes stop their own loop
    // on leaving.
    RegisterScene(registry, 801, EnterScene801, Scene801);
    RegisterScene(registry, 802, EnterScene802, Scene802, LeaveStoppingLoop<otherWorldLoop>);
    RegisterScene(registry, 803, EnterScene803, Scene803, LeaveStoppingLoop<abyssLoopSound803>);
    RegisterScene(registry, 804, EnterScene804, Scene804, LeaveStoppingLoop<runesLoopSound>);
    RegisterScene(registry, 805, EnterScene805, Scene805);
    RegisterScene(registry, 806, EnterScene806, Scene806);
}

// ---- Manifests: each scene's way on is walk zone 1 (806 walks out over its exit line). The
// zones carry what the scripts make of them: the way on of 801-804 shows the arrow up (UP),
// the others their labels; a muted zone is nothing to the player and keeps its number only.

namespace {

using namespace manifest_shorthands;

constexpr HotspotZoneSpec arrivalSpots[] = {
    Spot(1, "UP", 260, 150, 360, 240), Spot(2, "", 0, 0, 120, 120), Spot(3, "", 500, 0, 640, 120)};
constexpr ManifestRect arrivalFloor[] = {Box(200, 250, 560, 460)};
constexpr WalkZoneSpec arrivalWalk[] = {Zone(1, 290, 250, 320, 276), Walk(2, 368, 400)};
constexpr SoundSpec arrivalSounds[] = {{Res(otherWorldLoop), true}};

constexpr HotspotZoneSpec pathSpots[] = {Spot(1, "UP", 0, 200, 60, 268),
                                         Spot(3, "", 300, 0, 420, 120)};
constexpr ManifestRect pathFloor[] = {Box(0, 270, 640, 350)};
constexpr WalkZoneSpec pathWalk[] = {Zone(1, 10, 270, 44, 292), Walk(2, 300, 320)};
constexpr SpriteSpec pathSprites[] = {{.resource = Res(pathStoneSprite), .first = 1, .last = 2}};

// The abyss: the floor reaches up beyond the exit line (y 300).
constexpr HotspotZoneSpec abyssSpots[] = {Spot(1, "UP", 220, 150, 300, 236),
                                          Spot(2, "ABYSS", 0, 380, 180, 476),
                                          Spot(3, "", 540, 0, 640, 100)};
constexpr ManifestRect abyssFloor[] = {Box(200, 240, 620, 380)};
constexpr WalkZoneSpec abyssWalk[] = {Zone(1, 244, 240, 276, 264), Walk(2, 450, 340)};
constexpr SoundSpec abyssSounds[] = {{Res(abyssLoopSound803), true}};

// The runes: zone 4 a band across the floor between the arrival and the way on.
constexpr HotspotZoneSpec runesSpots[] = {
    Spot(1, "UP", 220, 180, 290, 276), Spot(3, "", 0, 0, 100, 100), Spot(4, "", 540, 0, 640, 100),
    Spot(5, "RUNES", 330, 120, 480, 240)};
constexpr ManifestRect runesFloor[] = {Box(200, 280, 640, 450)};
constexpr WalkZoneSpec runesWalk[] = {Zone(1, 236, 280, 270, 304), Zone(4, 400, 280, 440, 450),
                                      Walk(2, 520, 400)};
constexpr SpriteSpec runesSprites[] = {
    {.resource = Res(runesSprite), .first = 0, .last = 30},
    {.resource = Res(runesStoneSprite), .first = 1, .last = 1},
};
// runesSound lacks the true flag that the loop entries carry. RunRunes plays it once through
// PlayOnce.
constexpr SoundSpec runesSounds[] = {{Res(runesLoopSound), true}, {Res(runesSound)}};

constexpr HotspotZoneSpec portalSpots[] = {
    Spot(1, "PORTAL", 360, 180, 440, 300), Spot(3, "ELEVATOR", 240, 150, 320, 260),
    Spot(4, "", 0, 0, 100, 100), Spot(5, "RUNES", 460, 150, 600, 260)};
constexpr ManifestRect portalFloor[] = {Box(240, 270, 460, 360)};
constexpr WalkZoneSpec portalWalk[] = {Zone(1, 376, 310, 400, 334), Walk(2, 300, 300)};

constexpr HotspotZoneSpec flowSpots[] = {Spot(1, "FLOW", 240, 200, 320, 300),
                                         Spot(3, "", 500, 0, 640, 100)};
constexpr ManifestRect flowFloor[] = {Box(100, 310, 400, 440)};
constexpr WalkZoneSpec flowWalk[] = {Walk(2, 200, 400)};

constexpr SceneManifest otherWorldManifests[] = {
    {.scene = 801,
     .hotspots = arrivalSpots,
     .floor = arrivalFloor,
     .walkZones = arrivalWalk,
     .sounds = arrivalSounds},
    {.scene = 802,
     .hotspots = pathSpots,
     .floor = pathFloor,
     .walkZones = pathWalk,
     .sprites = pathSprites},
    {.scene = 803,
     .hotspots = abyssSpots,
     .floor = abyssFloor,
     .walkZones = abyssWalk,
     .sounds = abyssSounds},
    {.scene = 804,
     .hotspots = runesSpots,
     .floor = runesFloor,
     .walkZones = runesWalk,
     .sprites = runesSprites,
     .sounds = runesSounds},
    {.scene = 805, .hotspots = portalSpots, .floor = portalFloor, .walkZones = portalWalk},
    {.scene = 806, .hotspots = flowSpots, .floor = flowFloor, .walkZones = flowWalk},
};

}  // namespace

void RegisterOtherWorldManifests(SceneManifestRegistry& registry) {
    // Manifests are added in table order, from 801 to 806.
    for (const SceneManifest& m : otherWorldManifests) registry.Add(m);
}
