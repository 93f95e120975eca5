/*
 * Test helpers that drive the decoder and the unpacker's global state. DecodeStream sets the
 * decoder up from the first frame header and then feeds the stream to it one frame at a time.
 * ForcedSynthesisPath, CapturedConsole and TemporaryFolder each change shared state in their
 * constructor and restore it in their destructor, so they must live exactly as long as a test
 * needs that state. CapturedConsole points consoleOutput at an in-memory stream and replaces the
 * key-wait hook. ResetDriverState zeroes the driver's counters and handles between cases.
 */
#include "tests/tunemelt/decode_helpers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/console.h"
#include "tunemelt/conversion.h"
#include "tunemelt/decoder.h"
#include "tunemelt/driver.h"
#include "tunemelt/synthesis.h"

bool DecodeStream(const std::vector<uint8_t>& mpeg, int reduction, int outputOptions,
                  int frequencyLimit, std::vector<uint8_t>* pcm, int* frames) {
    MpegFrameHeader header;
    int bitRate;
    int size =
        ParseFrameHeaderAndBitRate(mpeg.data(), static_cast<int>(mpeg.size()), &header, &bitRate);
    // Size of the first frame. It sets up the decoder and is also the least each loop pass needs
    // left, so a shorter tail ends the decode without an error.
    if (size <= 0) return false;
    if (!InitDecoder(header, size, reduction, 0, outputOptions, frequencyLimit)) return false;
    DecoderInfo info;
    GetDecoderInfo(&info);
    pcm->clear();
    size_t pos = 0;
    int count = 0;
    // One frame's output fits here. For example, 1152 stereo 16-bit values take 4608 of the 8192
    // bytes.
    std::vector<uint8_t> out(8192);
    while (mpeg.size() - pos >= static_cast<size_t>(size)) {
        // Each frame gets exactly the bytes that remain, in a buffer of its own size.
        std::vector<uint8_t> rest(mpeg.begin() + static_cast<long>(pos), mpeg.end());
        DecodeResult r = DecodeFrame(rest.data(), static_cast<int>(rest.size()), out.data());
        // Zero or less means the decoder refused the frame.
        if (r.consumed <= 0) return false;
        // A frame that claims more bytes than remain is not added and ends the loop.
        if (static_cast<size_t>(r.consumed) > rest.size()) break;
        pcm->insert(pcm->end(), out.begin(), out.begin() + r.produced);
        pos += r.consumed;
        count++;
    }
    if (frames) *frames = count;
    return true;
}

std::vector<int> SynthesisPaths() {
    std::vector<int> paths;
    // Every path from the plain one up to the best one, in numeric order.
    for (int p = synthesisPathPlain; p <= BestSynthesisPath(); p++) paths.push_back(p);
    return paths;
}

ForcedSynthesisPath::ForcedSynthesisPath(int path) {
    SetSynthesisPath(path);
}

ForcedSynthesisPath::~ForcedSynthesisPath() {
    // Restores the best path, not the one set before, so nested forcings end on the best path.
    SetSynthesisPath(BestSynthesisPath());
}

CapturedConsole::CapturedConsole() {
    // open_memstream updates buffer and size only on a flush or close, which is why Text flushes
    // first.
    FILE* f = open_memstream(&buffer, &size);
    stream = f;
    consoleOutput = f;
    // Key waits do nothing, and the count starts at zero.
    keyWaitHook = [] {};
    keyWaitCount = 0;
}

CapturedConsole::~CapturedConsole() {
    // The globals are cleared before the stream closes, so no console write can reach a closed
    // stream. The buffer is freed only after fclose, as open_memstream requires.
    consoleOutput = nullptr;
    keyWaitHook = nullptr;
    fclose(static_cast<FILE*>(stream));
    free(buffer);
}

std::string CapturedConsole::Text() {
    fflush(static_cast<FILE*>(stream));
    return std::string(buffer, size);
}

TemporaryFolder::TemporaryFolder(const std::string& name) {
    previous = std::filesystem::current_path().string();
    path = TempDirectory(name);
    std::filesystem::current_path(path);
}

TemporaryFolder::~TemporaryFolder() {
    // Leaves the folder before deleting it. Errors go into error, so the destructor does not
    // throw.
    std::filesystem::current_path(previous);
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void ResetDriverState() {
    errorCount = 0;
    filesFound = 0;
    filesUnpacked = 0;
    // Closes any open log, so the next case starts without one.
    if (logFile) fclose(logFile);
    logFile = nullptr;
    inputHandle = -1;
    // The handles are only forgotten, not closed; the tests close them themselves.
    outputHandle = -1;
}
