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
