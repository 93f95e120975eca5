#include "scenes/colony/colony.h"

#include <array>
#include <iterator>

#include "scenes/colony/blackjack_table.h"
#include "scenes/colony/cavern_hub.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/church.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/colony_frame.h"
#include "scenes/colony/control_room.h"
#include "scenes/colony/departure.h"
#include "scenes/colony/fountain_plaza.h"
#include "scenes/colony/locker.h"
#include "scenes/colony/orange_plaza.h"
#include "scenes/colony/toilet.h"
#include "scenes/colony/tunnel_door.h"
#include "scenes/colony/wings.h"

namespace {

constexpr ResourceNumber Footstep(int32_t k) {
    return static_cast<ResourceNumber>(roamingFootstepSound + k);
}

// What the colony's machinery plays in any colony scene: the roaming's ten footsteps and the
// sliding doors' opening sound.
constexpr SoundSpec machinerySounds[] = {
    {Footstep(0)},
    {Footstep(1)},
    {Footstep(2)},
    {Footstep(3)},
    {Footstep(4)},
    {Footstep(5)},
    {Footstep(6)},
    {Footstep(7)},
    {Footstep(8)},
    {Footstep(9)},
    {MakeResourceNumber(10, rtSound, 21)},  // the sliding doors' opening (closing: 104.8.2)
};

const SceneManifest colonyMachineryManifest = {.scene = 0, .sounds = machinerySounds};

// The characters' figures: for n 2-9 and 11-14 the four idle sets 0.7.(25001 + 10 n + d) up to
// the character's highest idle frame and the turning set (+ 8, the twelve facings), each with
// its shading overlay 1000 higher; the travelling light and its overlay.
struct FigureSets {
    int32_t n, lastIdleFrame;
};
constexpr FigureSets figureSets[] = {
    {2, 21}, {3, 28}, {4, 41},  {5, 29},  {6, 20},  {7, 45},
    {8, 29}, {9, 24}, {11, 45}, {12, 45}, {13, 33}, {14, 30},
};
constexpr int32_t setsPerCharacter = 5;
constexpr size_t figureSpecCount = std::size(figureSets) * setsPerCharacter * 2 + 2;

constexpr std::array<SpriteSpec, figureSpecCount> FigureSpecs() {
    std::array<SpriteSpec, figureSpecCount> specs{};
    size_t k = 0;
    for (const FigureSets& f : figureSets) {
        for (int32_t d : {0, 1, 2, 3, 8}) {
            const int32_t index = 25001 + 10 * f.n + d;
            const auto last = static_cast<int16_t>(d == 8 ? 11 : f.lastIdleFrame);
            specs[k++] = {
                .resource = ColonySprite(index), .first = 0, .last = last, .kind = mskFigure};
            specs[k++] = {.resource = ColonySprite(index + overlayOffset),
                          .first = 0,
                          .last = last,
                          .kind = mskAlpha};
        }
    }
    specs[k++] = {.resource = travellingLightSprite, .first = 0, .last = 0, .kind = mskFigure};
    specs[k++] = {.resource = travellingLightOverlay, .first = 0, .last = 0, .kind = mskAlpha};
    return specs;
}
constexpr std::array<SpriteSpec, figureSpecCount> figureSpecs = FigureSpecs();

const SceneManifest colonyFiguresManifest = {.scene = 0, .sprites = figureSpecs};

}  // namespace

// Each colony scene's case and manifest, added by its own issue; the scenes bind their
// doors to the road map (RegisterColonyDoor).
void RegisterColonyScenes(SceneRegistry& registry) {
    ClearColonyDoors();
    RegisterBlackjackTable(registry);
    RegisterChurchScenes(registry);
    RegisterLampRoom(registry);
    RegisterOffice(registry);
    RegisterSurveillanceRoom(registry);
    RegisterLockerRoom(registry);
    RegisterBookRoom(registry);
    RegisterTarotRoom(registry);
    RegisterSecretDoor(registry);
    RegisterChambersScenes(registry);
    RegisterCavernHub(registry);
    RegisterControlRoom(registry);
    RegisterTunnelDoor(registry);
    RegisterOrangePlaza(registry);
    RegisterToilet(registry);
    RegisterFountainPlaza(registry);
    RegisterDeparture(registry);
    RegisterColonyFigureTables();
}

void RegisterColonyManifests(SceneManifestRegistry& registry) {
    registry.Add(colonyMachineryManifest);
    registry.Add(colonyFiguresManifest);
    registry.Add(blackjackTableManifest);
    registry.Add(cavernHubManifest);
    registry.Add(controlRoomManifest);
    registry.Add(tunnelDoorManifest);
    registry.Add(orangePlazaManifest);
    registry.Add(toiletManifest);
    registry.Add(fountainPlazaManifest);
    registry.Add(departureManifest);
    registry.Add(lockerSharedManifest);
    RegisterChurchManifests(registry);
    RegisterWingManifests(registry);
    RegisterChambersManifests(registry);
}
