/*
 * Runs arbitrary bytes through two of the game's file readers and checks each result against what
 * the bytes alone predict. For a scene background, the bytes go into a resource fixture installed
 * in the current folder, the scene runs once, and on success it runs again as a reload. For a disc
 * tag, the bytes are written as the tag file and read back. Any mismatch prints a message and
 * aborts, which a fuzzer records as a crash.
 */
#include "tests/runtime/runtime_fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/draw_state.h"
#include "engine/fatal_error.h"
#include "engine/resource.h"
#include "engine/shell_state.h"
#include "engine/switches.h"
#include "platform/files.h"
#include "runtime/disc.h"
#include "runtime/scene_runner.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/zone_map_fixture.h"

namespace {

// A true condition returns at once. A false one names the broken rule on stderr and aborts.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "runtime fuzz: %s\n", what);
    std::abort();
}

// The picture the header promises is all there and 640 x 480.
bool WholeScenePicture(const uint8_t* data, size_t size) {
    // A whole picture needs a 256-byte header plus 640 x 480 two-byte pixels. Bytes 192 to 195
    // must hold 640 (0x0280) and 480 (0x01E0) as little-endian 16-bit words.
    return size >= 256 + 640 * 480 * 2 && data[192] == 0x80 && data[193] == 0x02 &&
           data[194] == 0xE0 && data[195] == 0x01;
}

}  // namespace

int FuzzSceneBackground(const uint8_t* data, size_t size) {
    char folder[PLAT_MAX_PATH];
    PlatGetCurrentFolder(folder, sizeof folder);
    ResourceFixture fixture;
    fixture.Add(MakeResourceNumber(150, rtBackground, 0), std::vector<uint8_t>(data, data + size));
    fixture.Add(MakeResourceNumber(150, rtZoneMap, 2), UniformZoneMap(320, 240, {{320, 1}}));
    Check(fixture.Install(folder) == 1, "the scratch folder cannot be written");

    // The screen buffer lives only for this call, so screenPixels is cleared before returning.
    std::vector<uint16_t> screen(640 * 480);
    screenPixels = screen.data();
    noErr = 1;
    closingAfterError = 0;
    ResetSceneRunner();
    currentScene = 0;
    nextScene = 150;
    int32_t first = RunScene();
    // Besides these three allowed results, the first frame must succeed exactly when the bytes
    // hold a whole picture; a picture cut by even one byte must fail.
    Check(first == 1 || first == -1 || first == -4, "a result other than 1, -1 or -4");
    Check((first == 1) == WholeScenePicture(data, size), "a picture taken that is not whole");
    if (first == 1) {
        // Only after a success does it reload with convert555 set, and that reload must succeed as
        // well.
        convert555 = 1;
        reloadBackground = 1;
        Check(RunScene() == 1, "the reload failed");
        convert555 = 0;
    }
    screenPixels = nullptr;
    backgroundPixels = nullptr;
    ReleaseResources();
    noErr = 0;
    return 0;
}

int FuzzDiscTag(const uint8_t* data, size_t size) {
    std::FILE* file = PlatOpenFile("QUILCD.TAG", "wb");
    Check(file != nullptr, "the scratch folder cannot be written");
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    // Only a first byte of '1' or '2' names a disc. "2\n" gives 2, while "x" or an empty file
    // gives 0.
    int32_t expected = size > 0 && (data[0] == '1' || data[0] == '2') ? data[0] - '0' : 0;
    Check(ReadDiscTag("") == expected, "a disc other than the tag's first byte");
    return 0;
}
