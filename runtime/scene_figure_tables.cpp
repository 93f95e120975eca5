// The fifteen figure colour tables chosen by scene (SelectSceneTables).
#include <array>
#include <cstdint>
#include <initializer_list>

#include "runtime/walk_area.h"

namespace {

// Packs a grey ramp as 5-6-5 words. Index 0 stays 0, and index i scales red and blue by i over 31
// steps and green by i over 63, so the last index reaches 31<<11 | 63<<5 | 31, which is 0xFFFF.
constexpr std::array<uint16_t, figureTableColours> NeutralRamp() {
    std::array<uint16_t, figureTableColours> ramp{};
    for (int32_t i = 1; i < figureTableColours; i++) {
        auto level = static_cast<uint16_t>(i * 31 / (figureTableColours - 1));
        auto green = static_cast<uint16_t>(i * 63 / (figureTableColours - 1));
        ramp[i] = static_cast<uint16_t>(level << 11 | green << 5 | level);
    }
    return ramp;
}
// This constant copy of the ramp is what ResetSceneFigureTables restores the writable table from.
constexpr std::array<uint16_t, figureTableColours> neutralRamp = NeutralRamp();

}  // namespace

// The table is writable so that its colours can be converted in place. Every slot pointer below
// starts on it.
std::array<uint16_t, figureTableColours> neutralFigureColours = neutralRamp;

namespace {
constexpr uint16_t* neutral = neutralFigureColours.data();
}  // namespace

uint16_t* actorColours1 = neutral;
uint16_t* holomaskColours = neutral;
uint16_t* actorColours2 = neutral;
uint16_t* colonyFigureColours[colonyFigureTableCount] = {
    neutral, neutral, neutral, neutral, neutral, neutral,
    neutral, neutral, neutral, neutral, neutral, neutral,
};

namespace {

// Slots are bit positions of a uint32_t, so every slot number must stay below 32.
constexpr uint32_t Slot(int32_t slot) {
    return 1u << slot;
}
constexpr uint32_t actorSlots =
    Slot(sceneTableActor1) | Slot(sceneTableHolomask) | Slot(sceneTableActor2);
constexpr uint32_t A1 = Slot(sceneTableActor1);
constexpr uint32_t HM = Slot(sceneTableHolomask);
constexpr uint32_t A2 = Slot(sceneTableActor2);

// Colony table numbers (1-12) to slot bits.
constexpr uint32_t C(std::initializer_list<int32_t> numbers) {
    uint32_t bits = 0;
    // Colony table n maps to slot sceneTableColony + n - 1. For example, C({2, 4}) sets the bits
    // of slots sceneTableColony + 1 and sceneTableColony + 3.
    for (int32_t n : numbers) bits |= Slot(sceneTableColony + n - 1);
    return bits;
}
constexpr uint32_t CRange(int32_t first, int32_t last) {
    uint32_t bits = 0;
    // Both ends are included, so CRange(6, 12) covers seven tables.
    for (int32_t n = first; n <= last; n++) bits |= Slot(sceneTableColony + n - 1);
    return bits;
}
constexpr uint32_t colonySlots = CRange(1, 12);

// A scene group: the scenes that share tables and the slots they replace. Group 0
// holds the defaults and the colony base set.
struct SceneTableGroup {
    // A group lists at most four scenes, and unused entries are 0. GroupOf skips those entries and
    // gives scene 0 to group 0 directly.
    int16_t scenes[4];
    // These are the slots a group may register and then replace. RegisterSceneFigureTable refuses
    // any other slot.
    uint32_t slots;
};

// The position in this array is the group number that indexes registered. GroupOf returns the
// first group that lists a scene.
constexpr SceneTableGroup groups[] = {
    {{0}, actorSlots | colonySlots},
    // Actor tables.
    {{401, 402}, A1 | A2},
    {{410, 411}, HM},
    {{501}, A1 | A2},
    {{502}, A2},
    {{503, 509, 513, 519}, A1 | A2},
    {{504}, A1},
    {{506}, A1 | A2},
    {{507}, A2},
    // Colony tables.
    {{301}, C({2, 4}) | CRange(6, 12)},
    {{311, 313}, CRange(1, 4) | C({6, 8, 9, 11, 12})},
    {{312}, C({4, 6, 9})},
    {{314}, CRange(1, 4) | C({6, 8, 9, 11, 12})},
    {{316}, colonySlots},
    {{317}, C({2})},
    {{319, 320}, C({2, 5, 6})},
    {{321}, C({2, 4}) | CRange(6, 12)},
    {{322}, C({1}) | CRange(3, 6) | C({8, 9, 12})},
    {{323}, C({3, 7, 9})},
    {{324}, C({1, 3, 4, 6, 9})},
    {{325, 326}, C({1, 4, 6})},
    {{327}, C({1, 4})},
    {{328}, C({1})},
    {{350}, C({2}) | CRange(7, 10) | C({12})},
};
constexpr int32_t groupCount = sizeof(groups) / sizeof(groups[0]);

// A null entry means nothing was registered, and TableOf then yields the neutral table.
uint16_t* registered[groupCount][sceneTableSlots];

int32_t GroupOf(int32_t scene) {
    if (scene == 0) return 0;
    // The search starts at group 1, and a scene listed in no group gives -1. Choose treats -1 like
    // group 0, taking the base tables only.
    for (int32_t g = 1; g < groupCount; g++) {
        for (int16_t s : groups[g].scenes) {
            if (s != 0 && s == scene) return g;
        }
    }
    return -1;
}

// Returns a reference to the global pointer, so Choose and ResetSceneFigureTables can reassign it.
// Any slot that is not one of the three actor slots indexes the colony array at slot -
// sceneTableColony.
uint16_t*& Reference(int32_t slot) {
    if (slot == sceneTableActor1) return actorColours1;
    if (slot == sceneTableHolomask) return holomaskColours;
    if (slot == sceneTableActor2) return actorColours2;
    return colonyFigureColours[slot - sceneTableColony];
}

uint16_t* TableOf(int32_t group, int32_t slot) {
    uint16_t* table = registered[group][slot];
    return table != nullptr ? table : neutral;
}

// The slots of `mask` take the base tables, then those the scene's group replaces.
void Choose(int32_t group, uint32_t mask) {
    for (int32_t slot = 0; slot < sceneTableSlots; slot++) {
        if (!(mask & Slot(slot))) continue;
        Reference(slot) = TableOf(0, slot);
        // A slot that the scene's group replaces but never registered falls back to neutral, not
        // to the base table. For example, in scene 502 actorColours2 turns neutral unless scene
        // 502 registered a table, even when group 0 did.
        if (group > 0 && (groups[group].slots & Slot(slot))) Reference(slot) = TableOf(group, slot);
    }
}

}  // namespace

// Scene 0 registers the base tables, and a scene of another group registers its replacements. A
// second registration for the same group and slot overwrites the first. A registration takes
// effect only at the next SelectSceneTables.
bool RegisterSceneFigureTable(int32_t scene, int32_t slot, uint16_t* table) {
    int32_t group = GroupOf(scene);
    if (group < 0 || table == nullptr || slot < 0 || slot >= sceneTableSlots) return false;
    if (!(groups[group].slots & Slot(slot))) return false;
    registered[group][slot] = table;
    return true;
}

void ResetSceneFigureTables() {
    for (auto& row : registered) {
        for (uint16_t*& table : row) table = nullptr;
    }
    // Only the pointers are reset here; nothing is chosen until SelectSceneTables runs again.
    for (int32_t slot = 0; slot < sceneTableSlots; slot++) Reference(slot) = neutral;
    neutralFigureColours = neutralRamp;  // also undoes a 5-5-5 conversion
}

void SelectSceneTables(int32_t scene) {
    int32_t group = GroupOf(scene);
    Choose(group, actorSlots);
    // Colony slots are re-chosen only for scenes up to 400, and above that they keep their last
    // choice. For example, scene 401 replaces actor tables 1 and 2, sets the holomask to its base
    // table and leaves the colony tables as they were.
    if (scene <= 400) Choose(group, colonySlots);
}
