// Fuzz entries for the runtime's file readers. Each takes arbitrary bytes as a file's
// contents, puts them in the platform's current folder (a scratch folder the caller
// provides) and runs them through the calls the game makes; a broken invariant aborts.
// A libFuzzer target calls one of them from LLVMFuzzerTestOneInput.
#pragma once
#include <cstddef>
#include <cstdint>

// The bytes as a scene's background image (150.3.0, beside a whole hotspot map and no
// fallback picture): the scene's first frame, then a reload on a 5-5-5 display.
int FuzzSceneBackground(const uint8_t* data, size_t size);
// The bytes as a disc's tag file QUILCD.TAG: ReadDiscTag.
int FuzzDiscTag(const uint8_t* data, size_t size);
