// TUNEMELT decode speed: a five-minute 44.1 kHz stereo Layer II stream decoded in memory,
// reported as a multiple of real time and as ratios to baselines measured in the same run:
// a memcpy of the PCM it produces, and ffmpeg -threads 1 decoding the same stream (when
// ffmpeg is installed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tunemelt/decoder.h"

namespace {

constexpr double streamSeconds = 300;
const char* const streamPath = "/tmp/tunemelt_bench_300s.mp2";

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool HaveFfmpeg() {
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

const std::vector<uint8_t>& Stream() {
    static std::vector<uint8_t> stream = [] {
        std::ifstream probe(streamPath, std::ios::binary);
        if (!probe && HaveFfmpeg()) {
            std::string command =
                std::string("ffmpeg -v error -nostdin -y -f lavfi -i \"aevalsrc=") +
                "0.3*sin(2*PI*440*t)+0.1*sin(2*PI*3300*t*(1+0.1*sin(t)))|" +
                "0.3*sin(2*PI*660*t)+0.05*sin(2*PI*9000*t):d=300\" -ar 44100 -c:a mp2 -b:a 192k " +
                "-f mp2 " + streamPath;
            if (std::system(command.c_str()) != 0) return std::vector<uint8_t>();
        }
        std::ifstream in(streamPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return stream;
}

// Decodes the whole stream; returns the PCM bytes produced.
size_t DecodeAll(const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    MpegFrameHeader header;
    int bitRate;
    int n = static_cast<int>(stream.size());
    int size = ParseFrameHeaderAndBitRate(stream.data(), n, &header, &bitRate);
    if (size <= 0 || !InitDecoder(header, size, 0, 0, 0, 22050)) return 0;
    size_t produced = 0;
    int pos = 0;
    while (n - pos >= size) {
        DecodeResult r = DecodeFrame(stream.data() + pos, n - pos, pcm.data() + produced);
        if (r.consumed <= 0 || r.consumed > n - pos) break;
        pos += r.consumed;
        produced += r.produced;
    }
    return produced;
}

double FfmpegSeconds() {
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

double MemcpySeconds(size_t bytes) {
    static double seconds = [bytes] {
        std::vector<uint8_t> a(bytes, 1), b(bytes);
        double best = 1e9;
        for (int i = 0; i < 5; i++) {
            double start = Now();
            std::memcpy(b.data(), a.data(), bytes);
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
            best = std::min(best, Now() - start);
        }
        return best;
    }();
    return seconds;
}

void BM_DecodeLayer2FiveMinutes(benchmark::State& state) {
    const std::vector<uint8_t>& stream = Stream();
    if (stream.empty()) {
        state.SkipWithError("ffmpeg is needed to make the test stream");
        return;
    }
    std::vector<uint8_t> pcm(static_cast<size_t>(streamSeconds * 44100 * 4) + (1 << 20));
    size_t produced = 0;
    double best = 1e9;
    for (auto _ : state) {
        double start = Now();
        produced = DecodeAll(stream, pcm);
        best = std::min(best, Now() - start);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["realtime_x"] = streamSeconds / best;
    state.counters["vs_memcpy"] = best / MemcpySeconds(produced);
    double ffmpeg = FfmpegSeconds();
    if (ffmpeg > 0) {
        state.counters["ffmpeg_s"] = ffmpeg;
        state.counters["vs_ffmpeg"] = best / ffmpeg;
    }
    state.SetBytesProcessed(static_cast<int64_t>(produced) * state.iterations());
}
BENCHMARK(BM_DecodeLayer2FiveMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
