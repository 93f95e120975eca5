// TUNEMELT Layer III decode speed: a five-minute 44.1 kHz stereo stream at 128 kbit/s decoded
// in memory, reported as a multiple of real time and as the ratio to ffmpeg -threads 1
// decoding the same stream in the same run (when ffmpeg is installed; it also makes the
// stream).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tunemelt/decoder.h"
#include "tunemelt/decoder_registry.h"

namespace {

constexpr double streamSeconds = 300;
// The file is kept between runs and is made only when absent.
const char* const streamPath = "/tmp/tunemelt_bench_300s.mp3";

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool HaveFfmpeg() {
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

const std::vector<uint8_t>& Stream() {
    // Built once per process; when the file is absent and ffmpeg is missing or fails, the result
    // is an empty vector, which the benchmark treats as a skip.
    static std::vector<uint8_t> stream = [] {
        std::ifstream probe(streamPath, std::ios::binary);
        if (!probe && HaveFfmpeg()) {
            // Tones with a wandering band of noise, so that every subband carries data.
            std::string command =
                std::string("ffmpeg -v error -nostdin -y -f lavfi -i \"aevalsrc=") +
                "0.3*sin(2*PI*440*t)+0.1*sin(2*PI*3300*t*(1+0.1*sin(t)))+0.02*(random(0)-0.5)|" +
                "0.3*sin(2*PI*660*t)+0.05*sin(2*PI*9000*t)+0.02*(random(1)-0.5):d=300\" " +
                "-ar 44100 -c:a libmp3lame -b:a 128k -id3v2_version 0 -write_xing 0 -f mp3 " +
                streamPath;
            if (std::system(command.c_str()) != 0) return std::vector<uint8_t>();
        }
        std::ifstream in(streamPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return stream;
}

// Decodes from the first frame's header on. The loop stops when fewer bytes remain than that first
// frame's size, when the output has less than 4608 bytes of room left, or when a frame consumes
// nothing. Output is appended end to end, so produced is both the byte count and the next write
// offset.
size_t DecodeAll(const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    MpegFrameHeader header;
    int bitRate;
    int n = static_cast<int>(stream.size());
    int size = ParseFrameHeaderAndBitRate(stream.data(), n, &header, &bitRate);
    if (size <= 0 || !InitDecoder(header, size, 0, 0, 0, 22050)) return 0;
    size_t produced = 0;
    int pos = 0;
    while (n - pos >= size && produced + 4608 <= pcm.size()) {
        DecodeResult r = DecodeFrame(stream.data() + pos, n - pos, pcm.data() + produced);
        if (r.consumed <= 0) break;
        pos += r.consumed;
        produced += r.produced;
    }
    return produced;
}

double FfmpegSeconds() {
    // The best of three wall-clock runs, including ffmpeg's process start, measured once and
    // cached; 0 when ffmpeg is missing or any run fails, which leaves out the ffmpeg counters.
    static double seconds = [] {
        if (!HaveFfmpeg()) return 0.0;
        double best = 1e9;
        for (int i = 0; i < 3; i++) {
            double start = Now();
            std::string command = std::string("ffmpeg -v error -nostdin -threads 1 -f mp3 -i ") +
                                  streamPath + " -f s16le -y /dev/null";
            if (std::system(command.c_str()) != 0) return 0.0;
            best = std::min(best, Now() - start);
        }
        return best;
    }();
    return seconds;
}

void BM_DecodeLayer3FiveMinutes(benchmark::State& state) {
    InstallDecoders();
    const std::vector<uint8_t>& stream = Stream();
    if (stream.empty()) {
        state.SkipWithError("ffmpeg is needed to make the test stream");
        return;
    }
    // 300 × 44,100 × 4 = 52,920,000 bytes plus 1 MiB of slack.
    std::vector<uint8_t> pcm(static_cast<size_t>(streamSeconds * 44100 * 4) + (1 << 20));
    size_t produced = 0;
    double best = 1e9;
    for (auto _ : state) {
        double start = Now();
        produced = DecodeAll(stream, pcm);
        // The fastest of the three iterations is reported, not the mean.
        best = std::min(best, Now() - start);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["decode_s"] = best;
    state.counters["realtime_x"] = streamSeconds / best;
    double ffmpeg = FfmpegSeconds();
    if (ffmpeg > 0) {
        state.counters["ffmpeg_s"] = ffmpeg;
        // Below 1 means faster than ffmpeg; for example, 2 s against 4 s gives 0.5, and realtime_x
        // for 2 s would be 150.
        state.counters["vs_ffmpeg"] = best / ffmpeg;
    }
    state.SetBytesProcessed(static_cast<int64_t>(produced) * state.iterations());
}
BENCHMARK(BM_DecodeLayer3FiveMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
