#include "scenes/colony/chambers.h"

void RegisterChambersScenes(SceneRegistry& registry) {
    RegisterCorridorScene(registry);
    RegisterOwnChamberScene(registry);
    RegisterSecondChamberScene(registry);
    RegisterPhotoChamberScene(registry);
    RegisterFreezerChamberScene(registry);
    RegisterSensorWallScene(registry);
    RegisterChamberPicturesScene(registry);
}
