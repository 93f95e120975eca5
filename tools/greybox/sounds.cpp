#include "tools/greybox/sounds.h"

#include <algorithm>
#include <cmath>

#include "tests/support/sound_fixture.h"

namespace {

constexpr int rate = 22050;
constexpr double twoPi = 6.283185307179586;

// Amplitude envelope: rises over `in` samples and falls over the last `out`.
double Envelope(int i, int count, int in, int out) {
    double e = 1.0;
    if (i < in) e = double(i) / in;
    if (count - i < out) e = std::min(e, double(count - i) / out);
    return e;
}

}  // namespace

std::vector<uint8_t> MakeToneSound(ResourceNumber number, bool looped) {
    // Two octaves of semitones above 262 Hz, chosen by the number.
    const int step = static_cast<int>((ResourceGroup(number) * 7u + ResourceIndex(number)) % 24);
    const double frequency = 262.0 * std::pow(2.0, step / 12.0);
    std::vector<int16_t> samples;
    if (looped) {
        const int period = static_cast<int>(std::lround(rate / frequency));
        const int count = period * ((rate / 4 + period - 1) / period);
        for (int i = 0; i < count; i++)
            samples.push_back(
                static_cast<int16_t>(std::lround(2500 * std::sin(twoPi * i / period))));
    } else {
        const int count = rate / 4;
        for (int i = 0; i < count; i++) {
            const double e = Envelope(i, count, rate / 100, rate / 10);
            samples.push_back(static_cast<int16_t>(
                std::lround(3000 * e * std::sin(twoPi * frequency * i / rate))));
        }
    }
    return MakeSoundFromSamples(samples, rate, 1);
}

std::vector<uint8_t> MakeMusicPiece(int piece, int milliseconds) {
    // A major or minor triad on one of twelve roots; left and right a little apart.
    const double root = 110.0 * std::pow(2.0, (piece % 12) / 12.0);
    const double third = std::pow(2.0, ((piece / 12) % 2 ? 3 : 4) / 12.0);
    const double fifth = std::pow(2.0, 7 / 12.0);
    const double notes[3] = {root, root * third, root * fifth};
    const int count = rate * milliseconds / 1000;
    std::vector<int16_t> samples;
    samples.reserve(size_t(count) * 2);
    // Sine steps by rotation, so a long piece costs no sine call per sample.
    double c[3], s[3], cs[3], sn[3];
    for (int k = 0; k < 3; k++) {
        c[k] = 1, s[k] = 0;
        cs[k] = std::cos(twoPi * notes[k] / rate), sn[k] = std::sin(twoPi * notes[k] / rate);
    }
    for (int i = 0; i < count; i++) {
        const double e = Envelope(i, count, rate / 20, rate / 20);
        const double left = 900 * (s[0] + s[1]) + 600 * s[2];
        const double right = 900 * (s[0] + s[2]) + 600 * s[1];
        samples.push_back(static_cast<int16_t>(std::lround(e * left)));
        samples.push_back(static_cast<int16_t>(std::lround(e * right)));
        for (int k = 0; k < 3; k++) {
            const double nc = c[k] * cs[k] - s[k] * sn[k];
            s[k] = s[k] * cs[k] + c[k] * sn[k];
            c[k] = nc;
        }
    }
    return MakeSoundFromSamples(samples, rate, 2);
}
