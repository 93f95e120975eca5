// Resources the runtime fetches by numbers it computes (a base plus a facing, an index or a
// fixed offset), which no RES(...) word names alone: the actor figure sets and their alpha
// sets, the gestures, the animated cursors' alpha sprites, the footsteps and the death
// sounds; and the animated cursors' own pictures, placed at the pointer. The data generator writes
// each of them; keep this list in step with the code that computes the numbers.
#pragma once
#include "runtime/scene_manifest.h"

// As a manifest of scene 0: sprites (with their kinds and frames) and sounds.
const SceneManifest& ComputedResources();
