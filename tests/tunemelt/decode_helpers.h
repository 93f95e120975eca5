// Decoding helpers for the tests: whole streams through the floating-point decoder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decodes a whole stream in memory frame by frame; false when set-up or a frame is refused.
bool DecodeStream(const std::vector<uint8_t>& mpeg, int reduction, int outputOptions,
                  int frequencyLimit, std::vector<uint8_t>* pcm, int* frames = nullptr);

// The synthesis paths this processor has, plain first.
std::vector<int> SynthesisPaths();

// Forces a synthesis path while it lives; the processor's best path after.
struct ForcedSynthesisPath {
    explicit ForcedSynthesisPath(int path);
    ~ForcedSynthesisPath();
};

// Console output captured while a test runs, and key waits counted instead of read.
struct CapturedConsole {
    CapturedConsole();
    ~CapturedConsole();
    std::string Text();
    char* buffer = nullptr;
    size_t size = 0;
    void* stream = nullptr;
};

// Runs in a fresh temporary folder, restoring the previous one after.
struct TemporaryFolder {
    explicit TemporaryFolder(const std::string& name);
    ~TemporaryFolder();
    std::string path;
    std::string previous;
};

void ResetDriverState();
