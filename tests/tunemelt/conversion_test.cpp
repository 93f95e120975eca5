// The conversion of packed music files and the decode loop's handling of bad streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/conversion.h"
#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"
#include "tunemelt/driver.h"

namespace fs = std::filesystem;

namespace {

// Six mono Layer I frames at 44.1 kHz: 6 x 384 samples of PCM.
std::vector<uint8_t> SmallStream() {
    // Mode 3 is single channel and sampling index 0 is 44.1 kHz. Bit-rate index 14 and 20 coded
    // subbands follow.
    return MakeLayer1Stream(6, 3, 0, 14, 20, 9);
}
// 6 frames x 384 samples x 2 bytes = 4608 bytes of 16-bit mono PCM.
constexpr uint32_t smallStreamPcm = 6 * 384 * 2;

struct ConversionCase {
    const char* name;
    std::vector<uint8_t> content;
    const char* output;   // expected unpacked file, or "" when none
    const char* message;  // expected text on the console
    // Files the case should count as unpacked: 1 or 0.
    int unpacked;
};

// Packs SmallStream() at 44100 Hz and one channel, with pcmBytes as the promised PCM length. Type
// 8 is the only type these cases see accepted; 7, 9 and 40 are refused.
std::vector<uint8_t> Packed(uint32_t pcmBytes, int type = 8) {
    return MakePackedFile(SmallStream(), 44100, 1, pcmBytes, type);
}

TEST(Conversion, CasesByName) {
    std::vector<uint8_t> good = Packed(smallStreamPcm);
    std::vector<uint8_t> rez = good;
    // Changing only byte 2 gives the RES FILE HEADER refusal while the rest stays a good packed
    // file.
    rez[2] = 'Z';
    // The output name is the input's base up to its first dot plus .SND, as A.B.SNC to A.SND
    // shows. A base of nine or more characters is refused. SHORT1's 10 bytes are too few for the
    // file header; SHORT2's 20 bytes hold the file header but not the sound header.
    const ConversionCase cases[] = {
        {"MUSIC01.SNC", Packed(smallStreamPcm), "MUSIC01.SND", "->MUSIC01.SND Ok.", 1},
        {"A.B.SNC", Packed(smallStreamPcm), "A.SND", "->A.SND Ok.", 1},
        {"music02.snc", Packed(smallStreamPcm), "music02.SND", "Ok.", 1},
        {"NINECHARS.SNC", Packed(smallStreamPcm), "", "ERROR IN: OUT NAME ERR!! \n", 0},
        {"VERYLONGNAME.SNC", Packed(smallStreamPcm), "", "ERROR IN: OUT NAME ERR!! \n", 0},
        {"SPRITE.SNC", Packed(smallStreamPcm, 7), "", "ERROR IN: HDR - not SND type\n", 0},
        {"TYPE9.SNC", Packed(smallStreamPcm, 9), "", "ERROR IN: HDR - not SND type\n", 0},
        {"TYPE40.SNC", Packed(smallStreamPcm, 40), "", "ERROR IN: HDR - not SND type\n", 0},
        {"REZ.SNC", rez, "", "ERROR IN: RES FILE HEADER\n", 0},
        {"SHORT1.SNC", std::vector<uint8_t>(10, 'R'), "", "ERROR IN: READ FILE HEADER\n", 0},
        {"SHORT2.SNC", std::vector<uint8_t>(good.begin(), good.begin() + 20), "",
         "ERROR IN: READ SOUND HEADER\n", 0},
    };
    for (const ConversionCase& c : cases) {
        TemporaryFolder folder("conversion");
        CapturedConsole console;
        // Each case gets a new folder and fresh counters, so errorCount and filesUnpacked count
        // that case only.
        ResetDriverState();
        WriteWholeFile(c.name, c.content);
        // Refused files do not change the return value. Only a failure that stops the run returns
        // nonzero, as CreateFailureStopsTheRun checks.
        EXPECT_EQ(UnpackAllFiles(), 0) << c.name;
        std::string text = console.Text();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(filesUnpacked, c.unpacked) << c.name;
        if (c.unpacked) {
            EXPECT_TRUE(fs::exists(c.output)) << c.name;
            EXPECT_FALSE(fs::exists(c.name)) << c.name;
        } else {
            EXPECT_TRUE(fs::exists(c.name)) << c.name;
            // After a refusal the folder holds just the input, so no partial output or temporary
            // file stays.
            EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
                << c.name;
        }
        // One error per refused file, none on success.
        EXPECT_EQ(errorCount, (c.unpacked || c.message[0] == 0) ? 0 : 1) << c.name;
    }
}

TEST(Conversion, HeadersCopiedAndOutputCutToExactLength) {
    // First promises 100 bytes less than the stream decodes to, then exactly 4608. The output is
    // cut to the promise: 4508 gives a 4540-byte file, 32 header bytes plus 4508 of PCM.
    for (uint32_t pcmBytes : {smallStreamPcm - 100, smallStreamPcm}) {
        TemporaryFolder folder("cut");
        CapturedConsole console;
        ResetDriverState();
        std::vector<uint8_t> packed = Packed(pcmBytes);
        // Fields the unpacker never looks at must still come through unchanged.
        packed[3] = 0x5C;  // storage method
        for (int i : {12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31}) {
            packed[i] = static_cast<uint8_t>(0xA0 + i);  // spares
        }
        // The file still unpacks with this field changed, so the output length follows the
        // promised PCM length, not this field.
        packed[8] ^= 0x77;  // data size
        WriteWholeFile("MUSIC01.SNC", packed);
        UnpackAllFiles();
        EXPECT_EQ(filesUnpacked, 1);
        EXPECT_FALSE(fs::exists("MUSIC01.SNC"));
        std::vector<uint8_t> out = ReadWholeFile("MUSIC01.SND");
        ASSERT_EQ(out.size(), 32 + pcmBytes);
        // The 32-byte header is copied byte for byte, changed fields included.
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 32, packed.begin()));
        std::vector<uint8_t> pcm;
        // The PCM must equal the first pcmBytes of a direct decode at full rate with a 22050 Hz
        // limit.
        ASSERT_TRUE(DecodeStream(SmallStream(), 0, 0, 22050, &pcm));
        EXPECT_TRUE(std::equal(out.begin() + 32, out.end(), pcm.begin()));
    }
}

// A stream that ends before the promised PCM length is an error: the packed file stays, no
// output is left, and the closing lines count it.
TEST(Conversion, ShortOutputIsAnErrorThatKeepsThePackedFile) {
    std::vector<uint8_t> stream = SmallStream();
    std::vector<uint8_t> half(stream.begin(), stream.begin() + stream.size() / 2);
    // 4610 bytes promised is one 16-bit sample more than the six frames give. The cut stream keeps
    // three of the six frames under the full 4608-byte promise.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"one sample more promised", Packed(smallStreamPcm + 2)},
        {"stream cut in half", MakePackedFile(half, 44100, 1, smallStreamPcm)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TemporaryFolder folder("short");
        CapturedConsole console;
        ResetDriverState();
        WriteWholeFile("MUSIC01.SNC", content);
        // RunUnpacker also prints the closing lines that the summary check below reads. It still
        // returns 0 after this error.
        EXPECT_EQ(RunUnpacker(), 0);
        EXPECT_EQ(filesUnpacked, 0);
        EXPECT_EQ(errorCount, 1);
        EXPECT_TRUE(fs::exists("MUSIC01.SNC"));
        EXPECT_FALSE(fs::exists("MUSIC01.SND"));
        // Neither the final name nor the .TMP temporary output remains.
        EXPECT_FALSE(fs::exists("MUSIC01.SND.TMP"));
        std::string text = console.Text();
        EXPECT_EQ(text.find("Ok."), std::string::npos);
        // The name line ends with a space and a line break before the error text.
        EXPECT_NE(text.find("->MUSIC01.SND \nERROR IN: DATA TOO SHORT\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Tunemelt - 1 errors registered"), std::string::npos) << text;
    }
}

TEST(Conversion, ShowsLengthRateSizeAndChannels) {
    TemporaryFolder folder("show");
    CapturedConsole console;
    ResetDriverState();
    // The header claims 22050 Hz stereo and 441000 bytes while the stream is mono 44.1 kHz. The
    // printed line follows the header: 441000 / (22050 x 2 channels x 2 bytes) = 5.00 s.
    WriteWholeFile("SONG.SNC", MakePackedFile(SmallStream(), 22050, 2, 441000));
    UnpackAllFiles();
    EXPECT_NE(console.Text().find("    SONG.SNC:  5.00s 22050Hz 16-bit Stereo ->SONG.SND "),
              std::string::npos)
        << console.Text();
}

TEST(Conversion, CreateFailureStopsTheRun) {
    TemporaryFolder folder("create");
    CapturedConsole console;
    ResetDriverState();
    WriteWholeFile("A.SNC", Packed(smallStreamPcm));
    WriteWholeFile("B.SNC", Packed(smallStreamPcm));
    // A folder under the temporary name makes creating A.SND.TMP fail.
    fs::create_directory("A.SND.TMP");  // the temporary output cannot be created
    // This failure ends the run with 1. Both packed files stay, and B is never converted.
    EXPECT_EQ(UnpackAllFiles(), 1);
    EXPECT_NE(console.Text().find("FILE CREATE ERR - PLEASE CHECK DISK FREE SPACE!!"),
              std::string::npos);
    EXPECT_TRUE(fs::exists("A.SNC"));
    EXPECT_TRUE(fs::exists("B.SNC"));
    EXPECT_FALSE(fs::exists("B.SND"));
}

// The decode loop's messages for bad streams; what was decoded before stays.
struct StreamCase {
    const char* name;
    std::vector<uint8_t> mpeg;
    const char* message;  // "" for none
    size_t pcmBytes;
};

TEST(DecodeLoop, BadAndTruncatedStreams) {
    std::vector<uint8_t> good = SmallStream();
    std::vector<uint8_t> notFF = good;
    // Only the first sync byte is changed.
    notFF[0] = 0xFE;
    // Cutting 100 bytes leaves five whole frames and a partial sixth, which is dropped without an
    // error: 5 x 384 x 2 = 3840 bytes.
    std::vector<uint8_t> cut(good.begin(), good.end() - 100);
    std::vector<uint8_t> junk = good;
    // 600 bytes of 0x5A follow the six frames. All 4608 bytes are still written before the error.
    junk.insert(junk.end(), 600, 0x5A);
    std::vector<uint8_t> tiny(good.begin(), good.begin() + 200);
    // 0xFF 0xFB starts an MPEG-1 Layer III header; zero bytes fill the rest up to 2000.
    std::vector<uint8_t> layer3 = {0xFF, 0xFB, 0x90, 0x64};
    layer3.resize(2000, 0);
    const StreamCase cases[] = {
        {"good", good, "", smallStreamPcm},
        {"first byte", notFF, "BAD FILE", 0},
        {"cut last frame", cut, "", 5 * 384 * 2},
        {"junk after", junk, "BAD DATA IN FILE", smallStreamPcm},
        {"shorter than a frame", tiny, "", 0},
        {"layer III not installed", layer3, "INTERNAL ERROR 2", 0},
    };
    // Layer III is refused while its hooks are empty.
    LayerInitRoutine savedInit = layer3InitRoutine;
    // The routine is saved and restored, and the loop uses only EXPECT checks, so the restore runs
    // even when a case fails.
    layer3InitRoutine = nullptr;
    for (const StreamCase& c : cases) {
        TemporaryFolder folder("loop");
        CapturedConsole console;
        ResetDriverState();
        WriteWholeFile("in.mp", c.mpeg);
        // DecodeToPcm works on the global handles, so the test opens them itself and sets them
        // back to -1 after closing.
        inputHandle = open("in.mp", O_RDONLY);
        outputHandle = open("out.pcm", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Returns 1 in every case here, bad streams included; errors show only in the console text
        // and errorCount.
        EXPECT_EQ(DecodeToPcm(0, 0, 0, 22050, 0), 1);
        close(inputHandle);
        close(outputHandle);
        inputHandle = outputHandle = -1;
        EXPECT_EQ(fs::file_size("out.pcm"), c.pcmBytes) << c.name;
        std::string text = console.Text();
        if (c.message[0]) {
            EXPECT_NE(text.find(std::string("ERROR IN: ") + c.message), std::string::npos)
                << c.name << ": " << text;
        } else {
            EXPECT_EQ(errorCount, 0) << c.name << ": " << text;
        }
    }
    layer3InitRoutine = savedInit;
}

// A read error ends only its own file: the next file of the same run is read and decoded whole.
TEST(DecodeLoop, ReadErrorEndsOnlyItsFile) {
    TemporaryFolder folder("readerror");
    CapturedConsole console;
    ResetDriverState();
    WriteWholeFile("good.mp", SmallStream());
    // On Linux a folder opens read-only, but reading it fails, so this gives a read error rather
    // than a bad sync.
    fs::create_directory("folder.mp");  // opens for reading, but every read fails
    struct Step {
        const char* input;
        uint32_t pcmBytes;
        int errors;
    } steps[] = {{"folder.mp", 0, 1}, {"good.mp", smallStreamPcm, 1}};
    for (const Step& step : steps) {
        inputHandle = open(step.input, O_RDONLY);
        outputHandle = open("out.pcm", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ASSERT_GE(inputHandle, 0);
        EXPECT_EQ(DecodeToPcm(0, 0, 0, 22050, 0), 1);
        close(inputHandle);
        close(outputHandle);
        inputHandle = outputHandle = -1;
        EXPECT_EQ(fs::file_size("out.pcm"), step.pcmBytes) << step.input;
        EXPECT_EQ(errorCount, step.errors) << step.input << ": " << console.Text();
    }
    std::string text = console.Text();
    EXPECT_NE(text.find("ERROR IN: FILE READ ERROR"), std::string::npos) << text;
    // The read error must not also be reported as a bad first byte.
    EXPECT_EQ(text.find("BAD FILE"), std::string::npos) << text;
}

TEST(DecodeLoop, VariantIndexByRequest) {
    // By these expectations, a third argument of 1 gives 2 or 3 instead of 0 or 1. With the second
    // argument 1, raising the first from 3 to 4 moves 0 to 1.
    EXPECT_EQ(DecoderVariantIndex(0, 0, 0), 0);
    EXPECT_EQ(DecoderVariantIndex(3, 1, 0), 0);
    EXPECT_EQ(DecoderVariantIndex(4, 1, 0), 1);
    EXPECT_EQ(DecoderVariantIndex(0, 0, 1), 2);
    EXPECT_EQ(DecoderVariantIndex(12, 1, 1), 3);
}

}  // namespace
