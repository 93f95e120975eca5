#include "scenes/colony/colony.h"

// No colony scene has its case yet: the scenes' own issues add theirs here.
void RegisterColonyScenes(SceneRegistry& registry) {
    (void)registry;
}

void RegisterColonyManifests(SceneManifestRegistry& registry) {
    (void)registry;
}
