/*
 * Tests the FILE streams that OpenResource gives out. A stream opened inside a library keeps its
 * own position while GetResource reads other entries from that library, and after
 * FreeAllResources. A stream for a loose file starts at the resource data, whether its size comes
 * from the directory or from the file's header. A failed open returns null, sets resourceError and
 * writes nothing to ERROR.LOG. Each test installs its fixture through ResourceTest.
 */
#include "tests/engine/resource_test_env.h"

namespace {

using ResourceStreamTest = ResourceTest;

const ResourceNumber kMusic = MakeResourceNumber(0, rtSound, 1);
const ResourceNumber kOther = MakeResourceNumber(0, rtSound, 2);
const ResourceNumber kLooseMusic = MakeResourceNumber(0, rtSound, 3);

// Shrinks to the count fread returned, so asking past the end gives only what is there: 600 asked
// of a 500-byte stream gives exactly 500.
std::vector<uint8_t> ReadBytes(std::FILE* stream, size_t n) {
    std::vector<uint8_t> bytes(n);
    bytes.resize(std::fread(bytes.data(), 1, n, stream));
    return bytes;
}

// The caller keeps from + n within v.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& v, size_t from, size_t n) {
    return std::vector<uint8_t>(v.begin() + from, v.begin() + from + n);
}

TEST_F(ResourceStreamTest, LibraryStreamKeepsItsPositionWhileTheLoaderReads) {
    ResourceFixture fixture;
    std::vector<uint8_t> music = FixtureBytes(4000, 1);
    fixture.Add(kOther, FixtureBytes(3000, 2), 5);
    fixture.Add(kMusic, music, 5);
    Install(fixture);

    uint32_t size = 0;
    std::FILE* stream = OpenResource(kMusic, &size);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(size, 4000u);
    EXPECT_EQ(streamFromLibrary, 5);
    EXPECT_EQ(ReadBytes(stream, 1000), Slice(music, 0, 1000));

    // The loader reads another resource of the same library in between.
    EXPECT_EQ(BlockBytes(GetResource(kOther), 3000), FixtureBytes(3000, 2));
    // This read goes on at offset 1000, so reading kOther from library 5 did not move this stream.
    EXPECT_EQ(ReadBytes(stream, 1000), Slice(music, 1000, 1000));
    FreeAllResources();  // closes the cached library stream, not ours
    EXPECT_EQ(ReadBytes(stream, 2000), Slice(music, 2000, 2000));
    CloseResource(stream);
}

TEST_F(ResourceStreamTest, LooseStreamsStartAtTheData) {
    ResourceFixture fixture;
    std::vector<uint8_t> music = FixtureBytes(500, 3);
    // With no size in the directory, the first open has to take the size from the data's header.
    fixture.Add(kLooseMusic, music).sizeInDirectory = false;
    fixture.Add(kOther, FixtureBytes(10, 4)).file = "OTHER.SND";
    Install(fixture);

    for (int round = 0; round < 2; round++) {  // completed from the header, then known
        uint32_t size = 0;
        std::FILE* stream = OpenResource(kLooseMusic, &size);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(size, 500u);
        EXPECT_EQ(streamFromLibrary, 0);
        EXPECT_EQ(ReadBytes(stream, 600), music);
        CloseResource(stream);
    }
    std::FILE* other = OpenResource(kOther);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ReadBytes(other, 10), FixtureBytes(10, 4));
    CloseResource(other);
}

TEST_F(ResourceStreamTest, FailuresGiveNoStreamAndNoReport) {
    ResourceFixture fixture;
    // With no directory size and this header storage value, the open fails with resErrStored.
    fixture.Add(kMusic, FixtureBytes(10, 5)).headerStorage = 3;
    fixture.resources.back().sizeInDirectory = false;
    Install(fixture);

    EXPECT_EQ(OpenResource(kOther), nullptr);
    EXPECT_EQ(resourceError, resErrNotFound);
    EXPECT_EQ(OpenResource(kMusic), nullptr);
    EXPECT_EQ(resourceError, resErrStored);
    // Both failures are reported only through resourceError.
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ResourceStreamTest, CloseResourceLeavesACachedLibraryStreamOpen) {
    ResourceFixture fixture;
    fixture.Add(kMusic, FixtureBytes(10, 6), 1);
    Install(fixture);
    std::FILE* cached = OpenResourceLibrary(1);
    ASSERT_NE(cached, nullptr);
    CloseResource(cached);
    // The library stream stays cached, and the next load still reads through it.
    EXPECT_EQ(libraryStreams[1], cached);
    EXPECT_EQ(BlockBytes(GetResource(kMusic), 10), FixtureBytes(10, 6));
    CloseResource(nullptr);
}

}  // namespace
