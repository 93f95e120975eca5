// Shared by the fuzz entries: their checks, their input files, and the fixed mutations that
// run them as ordinary tests between fuzzing runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Aborts with "<who> fuzz: <what>" when `ok` is false.
void FuzzCheck(bool ok, const char* who, const char* what);
// Writes the bytes as the game file `name` (in the platform's current folder).
void FuzzPutFile(const char* name, const uint8_t* data, size_t size);

// Flips, inserts, deletes and cuts bytes: one to eight steps drawn from `random`.
std::vector<uint8_t> FuzzMutate(std::vector<uint8_t> bytes, std::mt19937& random);
