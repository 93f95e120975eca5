/*
 * Keeps manifest pointers, allowing at most one per nonzero scene. Each manifest must outlive the
 * registry, since only its address is stored.
 */
#include "runtime/scene_manifest.h"

bool SceneManifestRegistry::Add(const SceneManifest& manifest) {
    if (manifest.scene != 0 && Find(manifest.scene) != nullptr) return false;
    manifests.push_back(&manifest);
    return true;
}

const SceneManifest* SceneManifestRegistry::Find(int32_t scene) const {
    // The search is linear, and for scene 0 it returns the first manifest added.
    for (const SceneManifest* m : manifests)
        if (m->scene == scene) return m;
    return nullptr;
}
