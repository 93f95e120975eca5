// Fuzz entries for the state layer's file readers. Each takes arbitrary bytes as a file's
// contents, puts them in the platform's current folder (a scratch folder the caller
// provides) and runs them through the calls the game makes; a broken invariant aborts.
// A libFuzzer target calls one of them from LLVMFuzzerTestOneInput.
#pragma once
#include <cstddef>
#include <cstdint>

// THEQUIL.INI: ReadSettings, then WriteSettings and a second run's ReadSettings.
int FuzzSettingsFile(const uint8_t* data, size_t size);
// QUIL%03d.SAV: the bytes as slot 0 and their first half as slot 1; ReadSlotHeaders,
// FormatSaveTime of each time stamp, WriteSlotDescriptions and CopySaveSlot.
int FuzzSlotHeaders(const uint8_t* data, size_t size);
