// Fuzz entries for what the whole game does with a file. Each takes arbitrary bytes as a
// file's contents, puts them in the platform's current folder (a scratch folder the caller
// provides) and runs them through the calls the game makes; a broken invariant aborts. A
// libFuzzer target calls one of them from LLVMFuzzerTestOneInput.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// QUIL005.SAV loaded by SaveGame with the program's syncs (story words, actors, core
// variables, item lists, gadget texts), then the same bytes as a checkpoint (through
// CopySaveSlot); whatever was loaded must save, load and save again to the same gameblocks.
int FuzzSaveGameLoad(const uint8_t* data, size_t size);
// Its seeds: a game saved by the game itself (items, stored codes, a walking actor), a
// file holding one core variable and a count too large for its list, and junk.
std::vector<std::vector<uint8_t>> SaveGameSeeds();
