// A loose resource file (16-byte header and data) named by two directory entries: one whose
// size comes from the header, one with a size of its own; both fetched and opened.
#include <cstdio>

#include "engine/resource.h"
#include "fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = FuzzEngine();
    static bool written = false;
    static const ResourceNumber fromHeader = MakeResourceNumber(2, rtSprite, 1);
    static const ResourceNumber sized = MakeResourceNumber(2, rtSprite, 2);
    if (!written) {
        ResourceFixture fixture;
        FixtureResource& a = fixture.Add(fromHeader, FixtureBytes(10, 1));
        a.file = "L.RES";
        a.sizeInDirectory = false;
        fixture.Add(sized, FixtureBytes(24, 2)).file = "L.RES";
        fixture.Write(root);
        written = true;
    }
    WriteHostFile(root + "/L.RES", Bytes(data, data + size));
    if (UseResourceFolder(root) != 1) return 0;  // read afresh: a load completes entries
    for (ResourceNumber number : {fromHeader, sized, fromHeader}) {
        uint32_t n = 0;
        if (uint8_t* block = GetResource(number, &n)) {
            volatile uint8_t last = n > 0 ? block[n - 1] : 0;
            (void)last;
        }
        if (std::FILE* stream = OpenResource(number, &n)) CloseResource(stream);
        FreeAllResources();
    }
    return 0;
}
