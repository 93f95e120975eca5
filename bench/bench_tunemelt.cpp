// TUNEMELT decode speed: five-minute 44.1 kHz stereo streams (Layer II at 192 kbit/s, Layer III
// at 128 kbit/s) decoded in memory, reported as a multiple of real time and as ratios to
// baselines measured in the same rounds: mpg123 -q -s and ffmpeg -threads 1 decoding the same
// stream to PCM (whichever is installed; ffmpeg also makes the streams), and a memcpy of the
// PCM produced. Each of five rounds times our decode and then each peer, by the clock and by
// processor time (a peer's less that of starting a shell, which system() adds): on a shared
// machine the processor time is the steadier measure, so vs_mpg123 and vs_ffmpeg are its
// ratios and the _wall ratios those of the clock. Figures are medians over the rounds, ratios
// medians of each round's ratio.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"
#include "tunemelt/decoder_registry.h"

namespace {

constexpr double streamSeconds = 300;

// Tones with a wandering band, so that every subband carries data (and noise for Layer III).
const char* const layer2Source =
    "0.3*sin(2*PI*440*t)+0.1*sin(2*PI*3300*t*(1+0.1*sin(t)))|"
    "0.3*sin(2*PI*660*t)+0.05*sin(2*PI*9000*t)";
const char* const layer3Source =
    "0.3*sin(2*PI*440*t)+0.1*sin(2*PI*3300*t*(1+0.1*sin(t)))+0.02*(random(0)-0.5)|"
    "0.3*sin(2*PI*660*t)+0.05*sin(2*PI*9000*t)+0.02*(random(1)-0.5)";

struct BenchStream {
    const char* path;
    const char* source;
    const char* encoder;  // ffmpeg output options
};
const BenchStream layer2Stream = {"/tmp/tunemelt_bench_300s.mp2", layer2Source,
                                  "-c:a mp2 -b:a 192k -f mp2"};
const BenchStream layer3Stream = {
    "/tmp/tunemelt_bench_300s.mp3", layer3Source,
    "-c:a libmp3lame -b:a 128k -id3v2_version 0 -write_xing 0 -f mp3"};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Processor time of this process, and of the children waited for.
double OwnProcessorSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double ChildrenProcessorSeconds() {
    rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& v) { return v.tv_sec + v.tv_usec * 1e-6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

struct Timing {
    double wall = 0;
    double processor = 0;
};

// A command's run through system(); zero when it failed.
Timing RunTimed(const std::string& command) {
    double start = Now();
    double children = ChildrenProcessorSeconds();
    bool ok = std::system(command.c_str()) == 0;
    if (!ok) return {};
    return {Now() - start, ChildrenProcessorSeconds() - children};
}

bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The stream's bytes, made with ffmpeg the first time; empty when it cannot be made.
std::vector<uint8_t> LoadStream(const BenchStream& s) {
    std::ifstream probe(s.path, std::ios::binary);
    if (!probe && HaveTool("ffmpeg")) {
        std::string command = std::string("ffmpeg -v error -nostdin -y -f lavfi -i \"aevalsrc=") +
                              s.source + ":d=300\" -ar 44100 " + s.encoder + " " + s.path;
        if (std::system(command.c_str()) != 0) return {};
    }
    std::ifstream in(s.path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Decodes the whole stream into a buffer of the decode loop's size, emptied whenever it holds
// more than the loop's flush limit, as the program does before writing it out (the peers write
// to /dev/null); returns the PCM bytes produced.
size_t DecodeAll(const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    MpegFrameHeader header;
    int bitRate;
    int n = static_cast<int>(stream.size());
    int size = ParseFrameHeaderAndBitRate(stream.data(), n, &header, &bitRate);
    if (size <= 0 || !InitDecoder(header, size, 0, 0, 0, 22050)) return 0;
    size_t produced = 0;
    int fill = 0;
    int pos = 0;
    while (n - pos >= size) {
        if (fill > pcmFlushLimit) fill = 0;
        DecodeResult r = DecodeFrame(stream.data() + pos, n - pos, pcm.data() + fill);
        if (r.consumed <= 0 || r.consumed > n - pos) break;
        pos += r.consumed;
        produced += r.produced;
        fill += r.produced;
    }
    return produced;
}

struct Peer {
    const char* name;
    const char* command;  // the stream's path follows
    const char* rest;
};
const Peer peers[] = {
    {"mpg123", "mpg123 -q -s ", " >/dev/null"},
    {"ffmpeg", "ffmpeg -v error -nostdin -threads 1 -f mp3 -i ", " -f s16le -y /dev/null"},
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double MemcpySeconds(size_t bytes) {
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
}

void DecodeFiveMinutes(benchmark::State& state, const BenchStream& s) {
    InstallDecoders();
    const std::vector<uint8_t> stream = LoadStream(s);
    if (stream.empty()) {
        state.SkipWithError("ffmpeg is needed to make the test stream");
        return;
    }
    std::vector<uint8_t> pcm(pcmBufferSize);
    bool have[2];
    std::string missing;
    for (int p = 0; p < 2; p++) {
        have[p] = HaveTool(peers[p].name);
        if (!have[p]) missing += std::string(missing.empty() ? "" : ", ") + peers[p].name;
    }
    Timing shell;
    for (int i = 0; i < 5; i++) {
        Timing t = RunTimed("true");
        if (i == 0 || t.processor < shell.processor) shell = t;
    }
    size_t produced = 0;
    std::vector<double> wall, processor, peerWall[2], peerProcessor[2], ratios[2], wallRatios[2];
    for (auto _ : state) {
        double start = Now();
        double startProcessor = OwnProcessorSeconds();
        produced = DecodeAll(stream, pcm);
        double ownProcessor = OwnProcessorSeconds() - startProcessor;
        double seconds = Now() - start;
        benchmark::DoNotOptimize(pcm.data());
        state.SetIterationTime(seconds);
        wall.push_back(seconds);
        processor.push_back(ownProcessor);
        for (int p = 0; p < 2; p++) {
            if (!have[p]) continue;
            Timing t = RunTimed(std::string(peers[p].command) + s.path + peers[p].rest);
            if (t.wall <= 0) continue;
            t.processor = std::max(t.processor - shell.processor, 1e-6);
            peerWall[p].push_back(t.wall);
            peerProcessor[p].push_back(t.processor);
            ratios[p].push_back(ownProcessor / t.processor);
            wallRatios[p].push_back(seconds / t.wall);
        }
    }
    double decode = Median(wall);
    state.counters["decode_s"] = decode;
    state.counters["decode_cpu_s"] = Median(processor);
    state.counters["realtime_x"] = streamSeconds / decode;
    state.counters["vs_memcpy"] = decode / MemcpySeconds(produced);
    for (int p = 0; p < 2; p++) {
        if (peerWall[p].empty()) continue;
        const std::string name = peers[p].name;
        state.counters[name + "_s"] = Median(peerWall[p]);
        state.counters[name + "_cpu_s"] = Median(peerProcessor[p]);
        state.counters["vs_" + name] = Median(ratios[p]);
        state.counters["vs_" + name + "_wall"] = Median(wallRatios[p]);
    }
    if (!missing.empty()) state.SetLabel("not installed: " + missing);
    state.SetBytesProcessed(static_cast<int64_t>(produced) * state.iterations());
}

void BM_DecodeLayer2FiveMinutes(benchmark::State& state) {
    DecodeFiveMinutes(state, layer2Stream);
}
void BM_DecodeLayer3FiveMinutes(benchmark::State& state) {
    DecodeFiveMinutes(state, layer3Stream);
}
BENCHMARK(BM_DecodeLayer2FiveMinutes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_DecodeLayer3FiveMinutes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace
