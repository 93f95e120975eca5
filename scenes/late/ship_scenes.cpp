/*
 * Keeps the live sprite palettes of the ship's scenes as mutable globals, each seeded from a
 * constexpr made colour, and ties them to scenes and figure slots. RegisterShipScenes registers
 * scenes 512 and 514 and hands each table's data pointer to the registry. ResetShipPalettes copies
 * every made colour back over its table. cargoBayPalette is not in figureTables, so it is reset on
 * its own line.
 */
#include "scenes/late/ship_scenes.h"

#include "runtime/walk_area.h"

namespace {

// Our own colours: the ship's rooms lit cold, the crew in the greens of their suits.
constexpr ActorPalette madeCargoBay = MakeActorPalette(16, 34, 28);
constexpr ActorPalette madeHibernation = MakeActorPalette(14, 40, 31);
constexpr ActorPalette madeDeck = MakeActorPalette(22, 42, 24);
constexpr ActorPalette madeCockpit = MakeActorPalette(28, 36, 18);
constexpr ActorPalette madeFogRoom = MakeActorPalette(20, 44, 30);
constexpr ActorPalette madeLifeSupport = MakeActorPalette(26, 30, 14);
constexpr ActorPalette madeCrew = MakeActorPalette(12, 50, 16);

// The figure tables of the ship's scene groups, by slot.
ActorPalette hibernationCrew1 = madeHibernation;
ActorPalette hibernationCrew2 = madeCrew;
ActorPalette cargoBayCrew2 = madeCargoBay;
ActorPalette deckCrew1 = madeDeck;
ActorPalette deckCrew2 = madeCrew;
ActorPalette cockpitCrew1 = madeCockpit;
ActorPalette fogRoomCrew1 = madeFogRoom;
ActorPalette fogRoomCrew2 = madeCrew;
ActorPalette lifeSupportCrew2 = madeLifeSupport;

// One row for each scene and figure slot. table is the palette whose data is registered; made is
// the constant it is restored from.
struct FigureTable {
    int32_t scene, slot;
    ActorPalette* table;
    const ActorPalette* made;
};
// Scenes 501, 503 and 506 each have a row for both slots. madeCrew seeds the second slot in all
// three.
const FigureTable figureTables[] = {
    {501, sceneTableActor1, &hibernationCrew1, &madeHibernation},
    {501, sceneTableActor2, &hibernationCrew2, &madeCrew},
    {502, sceneTableActor2, &cargoBayCrew2, &madeCargoBay},
    {503, sceneTableActor1, &deckCrew1, &madeDeck},
    {503, sceneTableActor2, &deckCrew2, &madeCrew},
    {504, sceneTableActor1, &cockpitCrew1, &madeCockpit},
    {506, sceneTableActor1, &fogRoomCrew1, &madeFogRoom},
    {506, sceneTableActor2, &fogRoomCrew2, &madeCrew},
    {507, sceneTableActor2, &lifeSupportCrew2, &madeLifeSupport},
};

}  // namespace

// Shared through the header with the scanner passage. It is kept outside figureTables, so
// ResetShipPalettes assigns it separately.
ActorPalette cargoBayPalette = madeCargoBay;

void ResetShipPalettes() {
    cargoBayPalette = madeCargoBay;
    // Assigns into the same table objects whose data was registered, so only their contents change
    // back.
    for (const FigureTable& t : figureTables) *t.table = *t.made;
}

void RegisterShipScenes(SceneRegistry& registry) {
    RegisterScene(registry, 512, EnterScene512, Scene512);
    RegisterScene(registry, 514, EnterScene514, Scene514);
    // Registers the mutable table's data rather than the made constant, so what ResetShipPalettes
    // writes is what the figures use.
    for (const FigureTable& t : figureTables)
        RegisterSceneFigureTable(t.scene, t.slot, t.table->data());
}
