// The polyphase synthesis: silence, rounding, saturation, the channel modes, the standard's
// formula, and the vector paths against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tunemelt/synthesis.h"

namespace {

// Each subband row holds 160 block values, so channel 1 begins 32 * 160 values into the input and
// the calls of one run may cover at most 160 blocks together.
constexpr int stride = 160;  // blocks per subband row of the test input

// Reads the 16-bit sample at `index` from the byte output in host byte order, copying the two
// bytes rather than casting the pointer.
int16_t Sample(const std::vector<uint8_t>& out, int index) {
    int16_t v;
    std::memcpy(&v, out.data() + 2 * index, 2);
    return v;
}

// The paths this processor has: plain first.
std::vector<int> Paths() {
    // Assumes the path numbers run without gaps from synthesisPathPlain up to BestSynthesisPath(),
    // so a test that loops over these runs once for each path.
    std::vector<int> paths;
    for (int p = synthesisPathPlain; p <= BestSynthesisPath(); p++) paths.push_back(p);
    return paths;
}

// Restores the path chosen for the processor after a test that forces one.
struct ForcedPath {
    // The constructor expects the forced path to be accepted. The destructor restores the best
    // path even when an ASSERT leaves the test body early.
    explicit ForcedPath(int path) { EXPECT_TRUE(SetSynthesisPath(path)); }
    ~ForcedPath() { SetSynthesisPath(BestSynthesisPath()); }
};

// Two channels of subband values, [channel][subband][block] with `stride` blocks a row.
std::vector<float> RandomSubbands(uint32_t seed, float range) {
    // A fixed seed gives the same input on every run and for every path, so outputs of different
    // paths can be compared sample by sample.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-range, range);
    std::vector<float> v(2 * 32 * stride);
    for (float& x : v) x = value(random);
    return v;
}

// Synthesizes the input's blocks in calls of n blocks for each n of `calls`, from a fresh
// history.
std::vector<uint8_t> RunSynthesis(const SynthesisSetup& setup, const std::vector<float>& input,
                                  const std::vector<int>& calls) {
    // Resetting first makes each run independent of earlier tests. The output per block is (32 >>
    // reduction) samples times `bytes`: at reduction 1 with two 16-bit channels that is 16 * 4 =
    // 64 bytes.
    ResetSynthesis();
    const int bytes = (setup.eightBit ? 1 : 2) * (setup.mode == synthesisBothChannels ? 2 : 1);
    std::vector<uint8_t> out;
    int done = 0;
    for (int n : calls) {
        // Filled with 0x55 so a byte the call leaves unwritten shows as 0x55 and not as silence.
        std::vector<uint8_t> part(static_cast<size_t>(n) * (32 >> setup.reduction) * bytes, 0x55);
        // The call starts at column `done` of channel 0; channel 1's rows begin 32 * stride values
        // further on. The history carries over between calls.
        const float* first = input.data() + done;
        SynthesizeBlocks(setup, first, first + 32 * stride, stride, n, part.data());
        out.insert(out.end(), part.begin(), part.end());
        done += n;
    }
    return out;
}

// Silence is 0 in 16-bit output and 128 in eight-bit output. It is checked for every path and both
// widths, over a call of 16 blocks and then one of 3.
TEST(Synthesis, ZeroBlocksGiveExactSilence) {
    std::vector<float> zeros(2 * 32 * stride, 0.0f);
    for (int path : Paths()) {
        ForcedPath forced(path);
        for (int eightBit : {0, 1}) {
            std::vector<uint8_t> out =
                RunSynthesis({0, synthesisBothChannels, eightBit}, zeros, {16, 3});
            for (uint8_t byte : out) ASSERT_EQ(byte, eightBit ? 128 : 0) << path;
        }
    }
}

TEST(Synthesis, CosineFactorsAreBuiltOnce) {
    ResetSynthesis();
    // After a reset no cosine factors are pending. Entries 0 and 30 are checked against 0.5 /
    // cos(pi/64) and 0.5 / cos(pi/4), the latter about 0.7071.
    EXPECT_EQ(cosinesPending, 0);
    EXPECT_FLOAT_EQ(GetCosineTable()[0], static_cast<float>(0.5 / std::cos(3.14159265358979 / 64)));
    EXPECT_FLOAT_EQ(GetCosineTable()[30], static_cast<float>(0.5 / std::cos(3.14159265358979 / 4)));
}

// Output 22 of a full-rate block takes the window tap 2/65536 against transform output 26 of
// the block two before, so a history value v there (all else silent) gives v / 32768 exactly.
struct StoreCase {
    // Written into channel 0's history before the run; sample16 and sample8 are the expected
    // 16-bit sample and eight-bit byte.
    float historyValue;
    int sample16;
    int sample8;
};

// History 2.5 * 32768 gives 2.5, which rounds to even as 2; 3.5 gives 4 and -2.5 gives -2. Values
// past the range saturate, and -32768.5 rounds to even as -32768. The eight-bit bytes equal the
// 16-bit sample shifted right by 8, plus 128: -2 gives -1 + 128 = 127.
const StoreCase storeCases[] = {
    {2.5f * 32768, 2, 128},
    {3.5f * 32768, 4, 128},
    {-2.5f * 32768, -2, 127},
    {1e12f, 32767, 255},
    {-1e12f, -32768, 0},
    {32767.0f * 32768, 32767, 255},
    {-32768.5f * 32768, -32768, 0},
};

TEST(Synthesis, RoundsTiesToEvenAndSaturates) {
    // Confirms the premise of the cases: the window tap used for output 22 is exactly 2/65536.
    ASSERT_FLOAT_EQ(synthesisWindow[16 * 10 + 13], 2.0f / 65536);
    std::vector<float> zeros(2 * 32 * stride, 0.0f);
    for (int path : Paths()) {
        ForcedPath forced(path);
        for (const StoreCase& c : storeCases) {
            for (int eightBit : {0, 1}) {
                // Reset for each case, so the only non-zero input is the single history value
                // written next.
                ResetSynthesis();
                // Row 26 of the history, two blocks before the first block this call synthesizes.
                synthesisHistory[0][26 * synthesisHistoryStride + synthesisPastBlocks - 2] =
                    c.historyValue;
                // Room for 8 blocks of 32 two-byte samples. Eight-bit output uses only the first
                // half. The second channel is null because only one channel is synthesized.
                std::vector<uint8_t> out(8 * 32 * 2);
                SynthesizeBlocks({0, synthesisOneChannel, eightBit}, zeros.data(), nullptr, stride,
                                 8, out.data());
                if (eightBit) {
                    EXPECT_EQ(out[22], c.sample8) << c.historyValue << " path " << path;
                } else {
                    EXPECT_EQ(Sample(out, 22), c.sample16) << c.historyValue << " path " << path;
                }
            }
        }
    }
}

// Subband 15 cycles through -1000, 0 and 1000 over 20 blocks, and every path gives all-zero bytes
// at half rate. The quarter-rate run follows the loop, so it uses the restored best path. Subband
// 15's values are still set during that run.
TEST(Synthesis, HalfRateIgnoresSubband15AndQuarterRateUsesSubband7) {
    std::vector<float> input(2 * 32 * stride, 0.0f);
    for (int b = 0; b < 20; b++) input[15 * stride + b] = 1000.0f * ((b % 3) - 1);
    for (int path : Paths()) {
        ForcedPath forced(path);
        for (uint8_t byte : RunSynthesis({1, synthesisOneChannel, 0}, input, {20}))
            ASSERT_EQ(byte, 0);
    }
    for (int b = 0; b < 20; b++) input[7 * stride + b] = 1000.0f;
    bool any = false;
    for (uint8_t byte : RunSynthesis({2, synthesisOneChannel, 0}, input, {20})) any |= byte != 0;
    EXPECT_TRUE(any);
}

TEST(Synthesis, OneChannelLeavesTheSecondHistoryAlone) {
    std::vector<float> input = RandomSubbands(3, 1000.0f);
    for (int mode : {synthesisOneChannel, synthesisMixed}) {
        // No path is forced here, so this runs on the path active at the time. After 12 blocks of
        // random input, history 1 must be untouched and history 0 must hold some non-zero value.
        RunSynthesis({0, mode, 0}, input, {12});
        for (float v : synthesisHistory[1]) ASSERT_EQ(v, 0.0f);
        bool any = false;
        for (float v : synthesisHistory[0]) any |= v != 0.0f;
        EXPECT_TRUE(any);
    }
}

TEST(Synthesis, TwoChannelsInterleaveLikeOneChannelEach) {
    std::vector<float> input = RandomSubbands(7919, 1000.0f);
    // Channel 1's rows are copied to the start of a full-size, zero-padded buffer, so they can be
    // fed as channel 0 of a one-channel run.
    std::vector<float> right(input.begin() + 32 * stride, input.end());
    right.resize(input.size());
    for (int path : Paths()) {
        ForcedPath forced(path);
        for (int reduction = 0; reduction < 3; reduction++) {
            int n = 32 >> reduction;
            std::vector<uint8_t> both =
                RunSynthesis({reduction, synthesisBothChannels, 0}, input, {24});
            std::vector<uint8_t> left =
                RunSynthesis({reduction, synthesisOneChannel, 0}, input, {24});
            std::vector<uint8_t> alone =
                RunSynthesis({reduction, synthesisOneChannel, 0}, right, {24});
            // Two-channel output interleaves the samples: sample 2i must equal the left-only run
            // exactly, and sample 2i + 1 the right-only run, for each reduction.
            for (int i = 0; i < 24 * n; i++) {
                ASSERT_EQ(Sample(both, 2 * i), Sample(left, i)) << reduction << " " << i;
                ASSERT_EQ(Sample(both, 2 * i + 1), Sample(alone, i)) << reduction << " " << i;
            }
        }
    }
}

// The standard's synthesis in double precision: V = matrixed subband values, each output the
// window D against the V of the last 16 blocks. D is rebuilt from our window rows.
double WindowD(int n) {
    // Maps the standard's 512-tap index to our window rows. With k = n / 64 and p = n % 64, p 0-15
    // reads the even column 2k of row p, p 32-47 reads the odd column of row p - 32, and p 48
    // reads the negated entry 256 + k. Any other p is taken by symmetry as -D(512 - n). For n =
    // 16: 496 has k 7 and p 48, so D(16) = window[263].
    int k = n / 64;
    int p = n % 64;
    if (p < 16) return synthesisWindow[16 * p + 2 * k];
    if (p >= 32 && p < 48) return synthesisWindow[16 * (p - 32) + 2 * k + 1];
    if (p == 48) return -synthesisWindow[256 + k];
    return -WindowD(512 - n);
}

std::vector<double> DirectSynthesis(const std::vector<float>& input, int blocks) {
    const double pi = 4 * std::atan(1.0);
    // v[b][i] is the matrixed value cos((16 + i)(2s + 1)pi/64) summed over the 32 subbands of
    // block b, on channel 0 at full rate only.
    std::vector<std::vector<double>> v(blocks, std::vector<double>(64));
    std::vector<double> out;
    for (int b = 0; b < blocks; b++) {
        for (int i = 0; i < 64; i++) {
            double sum = 0;
            for (int s = 0; s < 32; s++) {
                sum += std::cos((16 + i) * (2 * s + 1) * pi / 64) * input[s * stride + b];
            }
            v[b][i] = sum;
        }
        for (int j = 0; j < 32; j++) {
            double sum = 0;
            for (int k = 0; k < 8; k++) {
                // Output j of block b sums eight taps on row j of blocks b, b-2, ... and eight on
                // row 32 + j of blocks b-1, b-3, .... Blocks before 0 count as zero, matching a
                // fresh history. The result is neither scaled nor clamped.
                if (b - 2 * k >= 0) sum += WindowD(64 * k + j) * v[b - 2 * k][j];
                if (b - 2 * k - 1 >= 0) sum += WindowD(64 * k + 32 + j) * v[b - 2 * k - 1][32 + j];
            }
            out.push_back(sum);
        }
    }
    return out;
}

TEST(Synthesis, FollowsTheStandardFormula) {
    std::vector<float> input = RandomSubbands(11, 3000.0f);
    std::vector<double> expected = DirectSynthesis(input, 40);
    for (int path : Paths()) {
        ForcedPath forced(path);
        // 40 blocks in calls of 36 and 4. The reference is clamped to the 16-bit range before
        // comparing. ceil makes any error above 0 and up to 1 count as 1, so a worst of 1 passes.
        std::vector<uint8_t> out = RunSynthesis({0, synthesisOneChannel, 0}, input, {36, 4});
        int worst = 0;
        for (size_t i = 0; i < expected.size(); i++) {
            double e = std::clamp(expected[i], -32768.0, 32767.0);
            worst = std::max(worst, static_cast<int>(std::ceil(std::abs(Sample(out, i) - e))));
        }
        EXPECT_LE(worst, 1) << "path " << path;
    }
}

// Each vector path against the plain one, on random input in calls of several sizes.
struct AgreementCase {
    // Output rate shift: 0, 1 or 2.
    int reduction;
    // 1 for eight-bit output, 0 for 16-bit.
    int eightBit;
};

const AgreementCase agreementCases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};

TEST(Synthesis, VectorPathsAgreeWithThePlainPath) {
    std::vector<float> input = RandomSubbands(2024, 5000.0f);
    // Uneven calls totalling 149 blocks, within the 160 of a row, split the input at many points.
    const std::vector<int> calls = {36, 13, 36, 5, 18, 40, 1};
    for (const AgreementCase& c : agreementCases) {
        for (int mode : {synthesisBothChannels, synthesisMixed}) {
            SynthesisSetup setup = {c.reduction, mode, c.eightBit};
            std::vector<uint8_t> plain;
            {
                ForcedPath forced(synthesisPathPlain);
                plain = RunSynthesis(setup, input, calls);
            }
            for (int path : Paths()) {
                ForcedPath forced(path);
                std::vector<uint8_t> ours = RunSynthesis(setup, input, calls);
                ASSERT_EQ(ours.size(), plain.size());
                // One byte per sample in eight-bit output, two otherwise. A difference of at most
                // 1 is allowed between paths.
                size_t samples = c.eightBit ? ours.size() : ours.size() / 2;
                for (size_t i = 0; i < samples; i++) {
                    int a = c.eightBit ? ours[i] : Sample(ours, i);
                    int b = c.eightBit ? plain[i] : Sample(plain, i);
                    ASSERT_LE(std::abs(a - b), 1) << "path " << path << " reduction " << c.reduction
                                                  << " eight-bit " << c.eightBit << " at " << i;
                }
            }
        }
    }
}

TEST(Synthesis, PathsThisProcessorLacksAreRefused) {
    // -1 and the number one past the AVX2 path are refused; the plain path is accepted and stored
    // in synthesisPath. The test ends by setting the best path back.
    EXPECT_FALSE(SetSynthesisPath(-1));
    EXPECT_FALSE(SetSynthesisPath(synthesisPathAvx2 + 1));
    EXPECT_TRUE(SetSynthesisPath(synthesisPathPlain));
    EXPECT_EQ(synthesisPath, synthesisPathPlain);
    EXPECT_TRUE(SetSynthesisPath(BestSynthesisPath()));
}

}  // namespace
