#include "scenes/colony/colony.h"

#include "scenes/colony/blackjack_table.h"
#include "scenes/colony/locker.h"

// Each colony scene's case and manifest, added by its own issue.
void RegisterColonyScenes(SceneRegistry& registry) {
    RegisterBlackjackTable(registry);
}

void RegisterColonyManifests(SceneManifestRegistry& registry) {
    registry.Add(blackjackTableManifest);
    registry.Add(lockerSharedManifest);
}
