// The crystal network (scenes 821-826) and the epilogue (scene 830): the crystals, their
// colours, the teleport machinery and its chapter tick, the nodes' one script.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

// Colour numbers of the crystals, their sounds, glows and labels.
enum CrystalColour : int32_t {
    crystalBlue = 1,
    crystalCyan,
    crystalGreen,
    crystalRed,
    crystalViolet,
    crystalYellow,
};
constexpr int32_t crystalColourCount = 6;
constexpr int32_t crystalCount = 14;
constexpr int32_t crystalMark = 0x10;
constexpr int32_t tintTableSize = 256;

// One crystal of the network: its node, its slot (1 top left, 2 top right, 3 bottom left,
// 4 bottom right: its hotspot id), label, colour and the node it leads to.
struct NetworkCrystal {
    int32_t node;
    int32_t slot;
    const char* label;
    int32_t colour;
    int32_t target;
};
// The fourteen crystals in the order of their states (index 1..14 = entry + 1).
extern const NetworkCrystal networkCrystals[crystalCount];
// The state word of crystal 1..14, or none.
int32_t* CrystalStateWord(int32_t crystal);

// The tint tables (256 colours) and the glow tables (64 colours, kept in 256 so a frame's
// stray pixel reads black), 5-6-5, by colour number - 1.
extern uint16_t crystalTintTables[crystalColourCount][tintTableSize];
extern uint16_t crystalGlowTables[crystalColourCount][tintTableSize];
// Puts the tables back as made (the colours of a new run).
void ResetCrystalColourTables();
// Registers the six glow tables for the 5-5-5 conversion.
void RegisterCrystalColours();

// Asks for a journey to `target` through crystal 1..14 unless a departure or an arrival runs.
void RequestTeleport(int32_t target, int32_t crystal);
int32_t CountMarkedCrystals();
// The nodes' background variant: 2 above 11 marks, 1 above 9, else 0.
int32_t GetCrystalGrade();
// "CRYSTAL", or the crystal's own label once it is marked.
void ShowCrystalLabel(int32_t state, const char* label);
// Crystal sound n at the cursor's pan, drifting to the centre.
void PlayCrystalSound(int32_t n);

// The chapter tick: the teleport effect, the glow, the crystals of a node, the departure,
// the arrival and the flash.
void CrystalSceneTick();

void RegisterCrystalScenes(SceneRegistry& registry);
void RegisterCrystalManifests(SceneManifestRegistry& registry);
