// The commit the tests were built from, for tests that take a rotating share of long work so
// that successive commits take successive shares.
#pragma once
#include <cstdint>
#include <string>

// The output of `git <args>` in the source folder (QUIL_SOURCE_DIR), "" without git or folder.
std::string GitInSource(const std::string& args);

// The commit's number: its count of commits (in a shallow clone, whose count says nothing, a
// number from its hash); 0 without git.
uint64_t SourceCommitNumber();

// Whether this run takes variant `index` of `count` variants of a long test (the same play from
// other Random states, say): one a run, the next with each commit, so that `count` commits take
// them all; `offset` turns the choice, so that two tests take different variants in one run.
// QUIL_EVERY_VARIANT=1 takes them all.
bool VariantThisRun(int index, int count, int offset = 0);
