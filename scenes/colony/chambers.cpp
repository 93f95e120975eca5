#include "scenes/colony/chambers.h"

void RegisterChambersScenes(SceneRegistry& registry) {
    RegisterCorridorScene(registry);
    RegisterOwnChamberScene(registry);
    RegisterChamberPicturesScene(registry);
}
