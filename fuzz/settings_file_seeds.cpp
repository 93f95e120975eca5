/*
 * Settings seeds: an empty file, a full file with CRLF line ends, and an LF file with a lower-case
 * key whose value is too large for 32 bits.
 */
#include <string>

#include "fuzz/fuzz_env.h"

namespace {
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}
}  // namespace

void BuildSeeds(SeedWriter& seeds) {
    seeds.Add(Text(""));
    seeds.Add(
        Text("AviPath=D:\\Films\r\nAviPlayMode=2\r\nAviColors=1\r\nAviCharDelayMs=40\r\n"
             "AviSubtitlesOn=0\r\nPlayedAvisMask=21\r\nMusicVolume=-300\r\nSoundVolume=-10000\r\n"
             "LastUsedGameSlot=12\r\nLastUsedCD=2\r\nFootsteps=0\r\nWalkerDumb=0\r\n"
             "StartWithMenu=0\r\nShowStatusAndIcon=0\r\n"));
    seeds.Add(Text("musicvolume=-99999999999\nFilesGameSlot=9990\nAutoincrementGameSlot=0\n"));
}
