/*
 * Registers every church scene by calling each scene file's own registration function.
 */
#include "scenes/colony/church.h"

void RegisterChurchScenes(SceneRegistry& registry) {
    RegisterChurchAreaScenes(registry);
    RegisterMassScene(registry);
    RegisterEntranceScene(registry);
    RegisterAltarScene(registry);
    RegisterPreachersRoomScene(registry);
}
