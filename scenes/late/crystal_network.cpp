// The crystal network: six nodes (821-826) whose crystals lead from one to another. Each
// journey toggles the mark of the crystal travelled through; when all fourteen are marked
// the end film runs, and the epilogue (830) hands over to the main menu.
#include "scenes/late/crystal_network.h"

#include <cmath>

#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_panel_words.h"
#include "runtime/actor_records.h"
#include "runtime/colour_tables.h"
#include "runtime/disc.h"
#include "runtime/frame_input.h"
#include "runtime/music_themes.h"
#include "runtime/positional_sound.h"
#include "runtime/scene_runner.h"
#include "scenes/late/crystal_network_words.h"
#include "scenes/late/late_frame.h"
#include "scenes/shared/manifest_shorthands.h"

#include "runtime/scene_runner_words.h"

// Entry i is crystal i+1, in the same order as CrystalStateWord's list. Within one node no colour
// appears twice, so a node plus a colour picks out exactly one crystal, which is what SceneNode's
// teleport search relies on. For example, entry 0 sits in 821, slot 1, and leads to 822.
const NetworkCrystal networkCrystals[crystalCount] = {
    {821, 1, "CYAN CRYSTAL", crystalCyan, 822},     {821, 3, "RED CRYSTAL", crystalRed, 823},
    {821, 4, "BLUE CRYSTAL", crystalBlue, 824},     {822, 2, "VIOLET CRYSTAL", crystalViolet, 824},
    {822, 3, "BLUE CRYSTAL", crystalBlue, 825},     {823, 1, "CYAN CRYSTAL", crystalCyan, 825},
    {823, 3, "YELLOW CRYSTAL", crystalYellow, 826}, {824, 1, "GREEN CRYSTAL", crystalGreen, 823},
    {824, 2, "RED CRYSTAL", crystalRed, 825},       {824, 4, "VIOLET CRYSTAL", crystalViolet, 826},
    {825, 1, "CYAN CRYSTAL", crystalCyan, 821},     {825, 2, "YELLOW CRYSTAL", crystalYellow, 824},
    {826, 3, "GREEN CRYSTAL", crystalGreen, 821},   {826, 4, "BLUE CRYSTAL", crystalBlue, 825},
};

// The array of addresses is rebuilt on every call. A number outside 1 to 14 gives nullptr, and
// RunDeparture checks for that.
int32_t* CrystalStateWord(int32_t crystal) {
    int32_t* const words[crystalCount] = {
        &crystal821Cyan, &crystal821Red,    &crystal821Blue,  &crystal822Violet, &crystal822Blue,
        &crystal823Cyan, &crystal823Yellow, &crystal824Green, &crystal824Red,    &crystal824Violet,
        &crystal825Cyan, &crystal825Yellow, &crystal826Green, &crystal826Blue,
    };
    if (crystal < 1 || crystal > crystalCount) return nullptr;
    return words[crystal - 1];
}

// ---- Colours.

uint16_t crystalTintTables[crystalColourCount][tintTableSize];
uint16_t crystalGlowTables[crystalColourCount][tintTableSize];

namespace {

// Packs r into bits 11 to 15, g into bits 5 to 10 and b into bits 0 to 4, with no masking, so
// callers must keep r and b at 31 or below and g at 63 or below. Rgb(31, 63, 31) gives 0xFFFF.
constexpr uint16_t Rgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The ramps of the tints: 5-bit channels step by one and reach full at entry 30, the 6-bit
// channel steps by two from a lift of two.
constexpr int32_t Ramp5(int32_t i) {
    // Entries below 29 pass through unchanged, 29 gives 30, and 30 upward give 31, so the value 29
    // is skipped.
    return i < 29 ? i : (i + 1 > 31 ? 31 : i + 1);
}
constexpr int32_t Ramp6(int32_t i) {
    // For example, entry 1 gives 4, entry 30 gives 62, and entry 31 would give 64 and is clamped
    // to 63.
    return i == 0 ? 0 : (2 * i + 2 > 63 ? 63 : 2 * i + 2);
}

// Which channels each colour lights (red, green, blue), by colour number - 1.
constexpr bool tintChannels[crystalColourCount][3] = {
    {false, false, true}, {false, true, true}, {false, true, false},
    {true, false, false}, {true, false, true}, {true, true, false},
};
// The hue a glow rises through on its way to white (5-6-5 channels).
constexpr int32_t glowHues[crystalColourCount][3] = {
    {10, 24, 31}, {4, 56, 28}, {6, 60, 8}, {31, 12, 6}, {26, 10, 30}, {31, 58, 4},
};

// Entries 0 to 31 follow the ramps, and entries from 32 upward hold the level (16, 32, 16). Either
// way, the channels the colour does not light are zeroed, so red entry 10 is Rgb(10, 0, 0) and red
// entry 40 is Rgb(16, 0, 0). Yellow instead holds full (31, 63, 0) from entry 31 upward.
void MakeTint(int32_t c) {
    uint16_t* t = crystalTintTables[c];
    const bool* on = tintChannels[c];
    for (int32_t i = 0; i < tintTableSize; i++) {
        int32_t r, g, b;
        if (c == crystalYellow - 1 && i >= 31) {
            r = 31, g = 63, b = 0;
        } else if (i >= 32) {
            r = 16, g = 32, b = 16;
        } else {
            r = Ramp5(i), g = Ramp6(i), b = Ramp5(i);
        }
        t[i] = Rgb(on[0] ? r : 0, on[1] ? g : 0, on[2] ? b : 0);
    }
}

// The curve hue*s + (full-hue)*s³ gives black at entry 0 and full white at entry 63. For blue at
// entry 63, red is 10 + 21 = 31 and green is 24 + 39 = 63. Entries at crystalColourTableSize and
// beyond are set to 0.
void MakeGlow(int32_t c) {
    uint16_t* t = crystalGlowTables[c];
    const int32_t* hue = glowHues[c];
    const int32_t full[3] = {31, 63, 31};
    for (int32_t i = 0; i < tintTableSize; i++) {
        if (i >= crystalColourTableSize) {
            t[i] = 0;
            continue;
        }
        // Through the hue at two thirds of the way, white at the top.
        const double s = i / 63.0;
        int32_t ch[3];
        for (int32_t k = 0; k < 3; k++)
            ch[k] = static_cast<int32_t>(std::lround(hue[k] * s + (full[k] - hue[k]) * s * s * s));
        t[i] = Rgb(ch[0], ch[1], ch[2]);
    }
    // Blue's entries 1, 3 and 5 are overwritten after the curve has filled them.
    if (c == crystalBlue - 1) {
        t[1] = Rgb(12, 25, 20);
        t[3] = Rgb(22, 44, 26);
        t[5] = Rgb(17, 35, 23);
    }
}

}  // namespace

void ResetCrystalColourTables() {
    for (int32_t c = 0; c < crystalColourCount; c++) {
        MakeTint(c);
        MakeGlow(c);
    }
}

void RegisterCrystalColours() {
    // The tables are rebuilt first, so the glow tables are registered with their made contents.
    // The tint tables are not registered.
    ResetCrystalColourTables();
    for (auto& glow : crystalGlowTables) RegisterCrystalColourTable(glow);
}

// ---- The helpers.

void RequestTeleport(int32_t target, int32_t crystal) {
    // A request made while a departure or an arrival is running is dropped, not queued. Setting
    // the counter to 1 is what starts RunDeparture.
    if (teleportCounter != 0 || arrivalCounter != 0) return;
    teleportCrystal = crystal;
    teleportTarget = target;
    teleportCounter = 1;
}

int32_t CountMarkedCrystals() {
    int32_t n = 0;
    for (int32_t i = 1; i <= crystalCount; i++)
        if (*CrystalStateWord(i) & crystalMark) n++;
    return n;
}

// 12 to 14 marks give 2, 10 or 11 give 1, and fewer give 0.
int32_t GetCrystalGrade() {
    const int32_t marked = CountMarkedCrystals();
    if (marked > 11) return 2;
    if (marked > 9) return 1;
    return 0;
}

void ShowCrystalLabel(int32_t state, const char* label) {
    ShowLabel((state & crystalMark) ? label : "CRYSTAL");
}

void PlayCrystalSound(int32_t n) {
    // The colour number picks the sound: colour n is the nth sound from crystalSound1, matching
    // the order of networkSounds.
    const ResourceNumber sound = static_cast<ResourceNumber>(crystalSound1 + n - 1);
    // A copy that is still playing is stopped and rewound, so a quick second click restarts the
    // sound.
    if (GetSoundStatus(sound) != 0) PlaySoundEffect(sound, 0, -1, 0, soundStopRewind);
    nextSoundPanTarget = 0;
    PlaySoundEffect(sound, 0, -1, PanFromScreenX(cursorX), soundOnce);
}

// ---- The tick.

namespace {

// A colour outside 1 to 6 gives nullptr, and that null is passed straight on to AddSprite.
uint16_t* GlowTable(int32_t colour) {
    if (colour < 1 || colour > crystalColourCount) return nullptr;
    return crystalGlowTables[colour - 1];
}
uint16_t* TintTable(int32_t colour) {
    if (colour < 1 || colour > crystalColourCount) return nullptr;
    return crystalTintTables[colour - 1];
}

void EndEffect() {
    effectScene = effectCommand = effectActive = effectFrame = 0;
}

// Command 2 opens the effect from frame 0 upward, and passing 10 ends it entirely. Command -2
// closes it from frame 10 downward unless it is already closed. On falling below 0 only the
// command stops: effectActive stays set and effectFrame stays at -1, which keeps the glow drawn
// and lets RunCrystals offer hotspot 5.
void RunEffect() {
    // Changing scene clears an effect left over from another node.
    if (effectScene != 0 && effectScene != currentScene) EndEffect();
    if (effectCommand == 0) return;
    effectScene = currentScene;
    effectActive = 1;
    if (effectCommand >= 2) {
        effectCommand = 1;
        effectFrame = 0;
        effectTime = ClockPlus(step20th);
    } else if (effectCommand <= -2) {
        if (effectFrame < 0) {
            effectCommand = 0;
        } else {
            effectCommand = -1;
            effectFrame = 10;
        }
        effectTime = ClockPlus(step20th);
    }
    if (effectCommand == 0) return;
    StepFrames(effectTime, step20th, true, [] {
        effectFrame += effectCommand > 0 ? 1 : -1;
        if (effectFrame > 10) {
            EndEffect();
            return false;
        }
        if (effectFrame < 0) {
            effectCommand = 0;
            return false;
        }
        return true;
    });
    if (effectCommand == 0) return;
    AddSprite(23, teleportEffectSprite, effectFrame, effectX + 10, effectY + 10);
    // During a departure, the effect sprite's display record is drawn with the black mask op.
    if (teleportCounter != 0) lastDisplayRecord->op = opMaskBlack;
}

void RunGlow() {
    if (!effectActive) return;
    // The glow cycles through frames 0 to 35, matching the glow sprite range in networkSprites.
    StepFrames(glowTime, step15th, true, [] {
        glowFrame = glowFrame >= 35 ? 0 : glowFrame + 1;
        return true;
    });
    AddSprite(22, crystalGlowSprite, glowFrame, effectX, effectY, GlowTable(chosenCrystal),
              crystalGlowAlpha, glowFrame);
}

// Top-left corners of slots 1 to 4, indexed by slot minus 1.
constexpr int32_t slotX[4] = {0, 460, 0, 460};
constexpr int32_t slotY[4] = {0, 0, 300, 300};

// The right-hand tests use 460, the slots' x, while the left ones stop at 180.
bool CursorOnSlot(int32_t slot) {
    switch (slot) {
        case 0:
            return cursorX < 180 && cursorY < 180;
        case 1:
            return cursorX > 460 && cursorY < 180;
        case 2:
            return cursorX < 180 && cursorY > 300;
        default:
            return cursorX > 460 && cursorY > 300;
    }
}

bool InTheNodes() {
    // Scene 830 lies outside this range, so the epilogue takes no part in the crystals or the
    // teleport.
    return currentScene >= 821 && currentScene <= 829;
}

void RunCrystals() {
    if (!InTheNodes()) return;
    markedCrystalCount = CountMarkedCrystals();
    // While all fourteen are marked, this runs on every tick in the nodes.
    if (markedCrystalCount == crystalCount) {
        PlayCutscene(25);
        sequenceActive = 1;
    }
    StepFrames(crystalShimmerTime, step15th, true, [] {
        crystalShimmerFrame = crystalShimmerFrame >= 49 ? 0 : crystalShimmerFrame + 1;
        return true;
    });
    // The manifests give all-zero hotspot maps, so the hotspot is cleared and rebuilt here from
    // the cursor on every tick.
    cursorHotspot = 0;
    for (int32_t s = 0; s < 4; s++) {
        const int32_t state = crystalSlotState[s];
        if (state == 0) continue;
        const int32_t shape = state & 0x0F;
        // The low four bits choose one of four 50-frame shapes. Shape 2 at shimmer 7 gives frame
        // 57, which is why the crystal sprites run from 0 to 199.
        const int32_t frame = 50 * (shape - 1) + crystalShimmerFrame;
        if (state & crystalMark)
            AddSprite(1, markedCrystalSprite, frame, slotX[s], slotY[s],
                      TintTable(crystalSlotColour[s]), markedCrystalAlpha, frame);
        else
            AddSprite(1, crystalSprite, frame, slotX[s], slotY[s], nullptr, crystalAlpha, frame);
        if (CursorOnSlot(s)) cursorHotspot = s + 1;
    }
    // The centre becomes hotspot 5 only once a chosen crystal's effect has fully closed, leaving
    // effectFrame at -1.
    if (effectFrame < 0 && cursorX > 240 && cursorX < 400 && cursorY > 160 && cursorY < 320)
        cursorHotspot = 5;
}

// True when the journey happened (the tick ends there).
bool RunDeparture() {
    if (teleportCounter == 0) return false;
    Stepped(teleportCounter);
    bool journey = false;
    // The counter climbs every twentieth. At 8 it opens the effect and at 9 it starts the flash.
    // Past 16 it waits at 16 while the effect is still opening, and the journey happens on the
    // first step past 16 after the effect has ended.
    StepFrames(teleportTime, step20th, true, [&journey] {
        Stepped(teleportCounter)++;
        if (teleportCounter == 8) effectCommand = 2;
        if (teleportCounter == 9) {
            teleportFlashFrame = 1;
            teleportFlashTime = ClockPlus(step20th);
        }
        if (teleportCounter > 16) {
            if (effectCommand != 0) {
                teleportCounter = 16;
                return true;
            }
            journey = true;
            return false;
        }
        return true;
    });
    if (journey) {
        teleportCounter = 0;
        int32_t* const crystal = CrystalStateWord(teleportCrystal);
        // A departure restored from a save knows neither target nor crystal: cancelled.
        if (crystal == nullptr || teleportTarget < 1 || teleportTarget >= sceneNumberLimit)
            return false;
        nextScene = teleportTarget;
        *crystal ^= crystalMark;
        arrivalCounter = 1;
        return true;
    }
    // Counters 1 to 16 draw departure frames 0 to 15.
    AddSprite(21, teleportDepartureSprite, teleportCounter - 1, 0, 0);
    lastDisplayRecord->op = opMaskBlack;
    return false;
}

void RunArrival() {
    if (arrivalCounter == 0) return;
    Stepped(arrivalCounter);
    // The arrival counter advances every 1800 clock units unless held. While held it shows frame
    // 16, and it ends after 15.
    StepFrames(arrivalTime, 1800, true, [] {
        if (!arrivalHold) arrivalCounter++;
        if (arrivalCounter > 15) {
            arrivalCounter = 0;
            return false;
        }
        return true;
    });
    if (arrivalCounter == 0) return;
    AddSprite(21, arrivalSprite, arrivalHold ? 16 : arrivalCounter - 1, 0, 0);
    lastDisplayRecord->op = opMaskBlack;
}

void RunFlash() {
    if (teleportFlashFrame == 0) return;
    Stepped(teleportFlashFrame);
    // Drawn at layer 9999 as frames 0 to 20, with the alpha frame matching.
    AddSprite(9999, teleportFlashSprite, teleportFlashFrame - 1, 0, 0, nullptr, teleportFlashAlpha,
              teleportFlashFrame - 1);
    StepFrames(teleportFlashTime, step20th, true, [] {
        teleportFlashFrame++;
        // A held arrival is released once the flash passes frame 14, and its timer restarts from
        // that moment.
        if (arrivalHold && teleportFlashFrame > 14) {
            arrivalTime = ClockPlus(1800);
            arrivalHold = 0;
        }
        if (teleportFlashFrame > 21) {
            teleportFlashFrame = 0;
            return false;
        }
        return true;
    });
}

// A teleport ends with the nodes: the last journey's arrival frame starts the end film, whose
// screen stays black while the film waits, and a departure left for the menu by Esc never
// takes the game out of it.
void EndTeleportOutsideTheNodes() {
    if (InTheNodes()) return;
    teleportCounter = arrivalCounter = arrivalHold = teleportFlashFrame = 0;
}

}  // namespace

// RunCrystals decides the hotspots before the departure runs. A frame that completes a journey
// skips the arrival and the flash, so the arrival it started begins drawing on the next tick.
void CrystalSceneTick() {
    RunEffect();
    RunGlow();
    RunCrystals();
    EndTeleportOutsideTheNodes();
    if (RunDeparture()) return;
    RunArrival();
    RunFlash();
}

// ---- The nodes.

namespace {

// The background follows the current grade, and each slot copies its crystal's colour and state
// word, while slots without a crystal stay 0. Only 821 goes on: arriving from 806 starts a held
// arrival together with the flash, and every entry to 821, journeys included, resets the player,
// the sequence, the input lock and the inventory.
void EnterNode(int32_t scene) {
    SetMusicTheme(crystalTheme);
    backgroundIndex = GetCrystalGrade();
    for (int32_t s = 0; s < 4; s++) crystalSlotColour[s] = crystalSlotState[s] = 0;
    for (int32_t i = 0; i < crystalCount; i++) {
        const NetworkCrystal& c = networkCrystals[i];
        if (c.node != scene) continue;
        crystalSlotColour[c.slot - 1] = c.colour;
        crystalSlotState[c.slot - 1] = *CrystalStateWord(i + 1);
    }
    if (scene != 821) return;
    if (currentScene == 806) {
        teleportFlashFrame = 1;
        arrivalCounter = 1;
        arrivalHold = 1;
    }
    playerActor.state = 0;
    playerActor.scene = 0;
    sequenceActive = inputLocked = 0;
    inventoryPanelState = inventoryFrozen = 0;
    inventoryEnabled = 0;
}

int32_t SceneNode() {
    const int32_t hotspot = cursorHotspot;
    if (hotspot >= 1 && hotspot <= 4) {
        for (int32_t i = 0; i < crystalCount; i++) {
            const NetworkCrystal& c = networkCrystals[i];
            if (c.node != currentScene || c.slot != hotspot) continue;
            ShowCrystalLabel(*CrystalStateWord(i + 1), c.label);
            // The label shows on hover, and the search stops at the first crystal of this node in
            // the hovered slot.
            if (!leftClick) return 0;
            leftClick = 0;
            PlayCrystalSound(c.colour);
            // Choosing a crystal places the effect and starts closing it, which leads to the -1
            // state that enables the teleport hotspot.
            effectX = 192;
            effectY = 115;
            chosenCrystal = c.colour;
            effectCommand = -2;
            return 0;
        }
    } else if (hotspot == 5) {
        ShowLabel("TELEPORT");
        if (!leftClick) return 0;
        leftClick = 0;
        PlaySoundEffect(teleportSound, 0, -1, 0, soundOnce);
        for (int32_t i = 0; i < crystalCount; i++) {
            const NetworkCrystal& c = networkCrystals[i];
            if (c.node == currentScene && c.colour == chosenCrystal) {
                // i+1 is the crystal's number, and the teleport only starts if no departure or
                // arrival is running.
                RequestTeleport(c.target, i + 1);
                break;
            }
        }
    }
    return 0;
}

// ---- The epilogue.

void EnterScene830(int32_t) {
    SetMusicTheme(crystalTheme);
    epilogueStep = 10;
    backgroundIndex = 0;
    sequenceActive = 1;
}

// With step 10, every frame clears lastCutscene and asks for scene 1.
int32_t Scene830() {
    cursorHotspot = 1;
    if (epilogueStep == 10) {
        lastCutscene = 0;
        nextScene = 1;
    }
    return 0;
}

}  // namespace

void RegisterCrystalScenes(SceneRegistry& registry) {
    // Scenes 821 to 826 share one enter function and one script, which tell the nodes apart by
    // scene number.
    for (int32_t scene = 821; scene <= 826; scene++)
        RegisterScene(registry, scene, EnterNode, SceneNode);
    RegisterScene(registry, 830, EnterScene830, Scene830);
}

// ---- Manifests: no floor, all-zero hotspot maps (the tick finds the crystals).

namespace {

using manifest_shorthands::Res;

constexpr int16_t gradeBackgrounds[] = {1, 2};
// These are shared through the scene 0 manifest. The ranges match the frames drawn: glow 0 to 35,
// effect 0 to 10, four 50-frame crystal shapes in 0 to 199, departure 0 to 15, arrival 0 to 16
// with 16 as the held frame, and flash 0 to 20.
constexpr SpriteSpec networkSprites[] = {
    {.resource = crystalGlowSprite, .first = 0, .last = 35, .kind = mskRunCoded},
    {.resource = crystalGlowAlpha, .first = 0, .last = 35, .kind = mskAlpha},
    {.resource = teleportEffectSprite, .first = 0, .last = 10, .kind = mskMask},
    {.resource = crystalSprite, .first = 0, .last = 199, .kind = mskRunCoded},
    {.resource = markedCrystalSprite, .first = 0, .last = 199, .kind = mskRunCoded},
    {.resource = crystalAlpha, .first = 0, .last = 199, .kind = mskAlpha},
    {.resource = markedCrystalAlpha, .first = 0, .last = 199, .kind = mskAlpha},
    {.resource = teleportDepartureSprite, .first = 0, .last = 15, .kind = mskMask},
    {.resource = arrivalSprite, .first = 0, .last = 16, .kind = mskMask},
    {.resource = teleportFlashSprite, .first = 0, .last = 20},
    {.resource = teleportFlashAlpha, .first = 0, .last = 20, .kind = mskAlpha},
};
// The six crystal sounds follow one another from crystalSound1, in the order PlayCrystalSound
// uses, and the teleport sound comes last.
constexpr SoundSpec networkSounds[] = {
    {.resource = Res(crystalSound1)},     {.resource = Res(crystalSound1) + 1},
    {.resource = Res(crystalSound1) + 2}, {.resource = Res(crystalSound1) + 3},
    {.resource = Res(crystalSound1) + 4}, {.resource = Res(crystalSound1) + 5},
    {.resource = Res(teleportSound)},
};

constexpr SceneManifest NodeManifest(int32_t scene) {
    return {.scene = scene,
            .flags = smEmptyWalkMap | smEmptyHotspotMap,
            .backgrounds = gradeBackgrounds};
}
// Only 821's manifest lists the network sounds.
constexpr SceneManifest networkManifests[] = {
    {.scene = 0, .sprites = networkSprites},
    {.scene = 821,
     .flags = smEmptyWalkMap | smEmptyHotspotMap,
     .backgrounds = gradeBackgrounds,
     .sounds = networkSounds},
    NodeManifest(822),
    NodeManifest(823),
    NodeManifest(824),
    NodeManifest(825),
    NodeManifest(826),
    {.scene = 830, .flags = smEmptyWalkMap | smEmptyHotspotMap},
};

}  // namespace

void RegisterCrystalManifests(SceneManifestRegistry& registry) {
    for (const SceneManifest& m : networkManifests) registry.Add(m);
}
