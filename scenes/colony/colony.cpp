#include "scenes/colony/colony.h"

#include "scenes/colony/blackjack_table.h"
#include "scenes/colony/cavern_hub.h"
#include "scenes/colony/chambers.h"
#include "scenes/colony/church.h"
#include "scenes/colony/colony_characters.h"
#include "scenes/colony/control_room.h"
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
}

void RegisterColonyManifests(SceneManifestRegistry& registry) {
    registry.Add(colonyMachineryManifest);
    registry.Add(blackjackTableManifest);
    registry.Add(cavernHubManifest);
    registry.Add(controlRoomManifest);
    registry.Add(tunnelDoorManifest);
    registry.Add(orangePlazaManifest);
    registry.Add(toiletManifest);
    registry.Add(fountainPlazaManifest);
    registry.Add(lockerSharedManifest);
    RegisterChurchManifests(registry);
    RegisterWingManifests(registry);
    RegisterChambersManifests(registry);
}
