/*
 * Fills the registry in a fixed sequence: the runtime's computed resources first, then each story
 * module's manifests, from the front end through the late chapter.
 */
#include "tools/greybox/story_manifests.h"

#include "frontend/frontend_manifests.h"
#include "items/gadget_manifest.h"
#include "items/inventory_manifest.h"
#include "runtime/computed_resources.h"
#include "scenes/colony/colony.h"
#include "scenes/first/first_chapter.h"
#include "scenes/late/late_chapter.h"

void RegisterStoryManifests(SceneManifestRegistry& registry) {
    registry.Add(ComputedResources());
    RegisterFrontEndManifests(registry);
    RegisterFirstChapterManifests(registry);
    RegisterInventoryManifests(registry);
    RegisterGadgetManifests(registry);
    RegisterColonyManifests(registry);
    RegisterLateChapterManifests(registry);
}
