/*
 * Registry seeds made by the registry itself: a default value, a spaced name with tab, newline and
 * backslash, a DWORD and an empty key, written to a file store, then read back beside an empty
 * seed.
 */
#include "fuzz/fuzz_env.h"
#include "platform/registry.h"

void BuildSeeds(SeedWriter& seeds) {
    const std::string path = FuzzEngine() + "/seed.txt";
    PlatRegUseFile(path.c_str());
    PlatRegWriteString(hkLocalMachine, "Software\\Tarnvale - The Quil", nullptr, "C:\\Games\\Quil");
    PlatRegWriteString(hkCurrentUser, "Software\\Odd", "Name With Spaces", "tab\there\nnew \\line");
    PlatRegWriteDword(hkCurrentUser, "Software\\Policies", "NoDriveTypeAutoRun", 0x95);
    PlatRegCreateKey(hkCurrentUser, "Software\\Empty\\Key");
    PlatRegUseMemory();
    seeds.Add(ReadHostFile(path));
    seeds.Add(Bytes{});
}
