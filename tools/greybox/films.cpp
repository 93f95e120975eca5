#include "tools/greybox/films.h"

#include <cmath>
#include <string>

#include "tests/support/avi_writer.h"

namespace {

constexpr int filmWidth = 160, filmHeight = 75, filmFps = 5, filmFrames = 10;

uint32_t Rgb888(uint16_t c) {
    const uint32_t r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63,
                   b = (c & 31) * 255 / 31;
    return r << 16 | g << 8 | b;
}

}  // namespace

std::vector<uint8_t> MakeFilm(const CutsceneEntry& film, const FontView& titleFont,
                              const FontView& smallFont) {
    std::vector<Picture> frames;
    for (int n = 0; n < filmFrames; n++) {
        Picture p(filmWidth, filmHeight, Rgb565(12, 14, 30));
        const std::string title = "FILM " + std::to_string(film.number);
        titleFont.Draw(p, (filmWidth - titleFont.TextWidth(title)) / 2, 12, title,
                       Rgb565(240, 220, 140));
        smallFont.Draw(p, (filmWidth - smallFont.TextWidth(film.file)) / 2, 36, film.file,
                       Rgb565(200, 200, 220));
        // A bar that grows frame by frame, so the film visibly runs.
        p.Fill({10, 58, static_cast<int16_t>(10 + 14 * (n + 1)), 64}, HueColour(film.number));
        frames.push_back(std::move(p));
    }
    AviFilmLayout layout;
    layout.width = filmWidth;
    layout.height = filmHeight;
    layout.bitsPerPixel = 16;
    layout.frames = filmFrames;
    layout.fps = filmFps;
    layout.pixel = [&frames](int frame, int x, int y) { return Rgb888(frames[frame].At(x, y)); };
    const double frequency = 196.0 * std::pow(2.0, (film.number % 12) / 12.0);
    layout.sample = [frequency](int64_t i, int ch) {
        const double t = double(i) / 22050;
        const double fade = std::max(0.0, std::min(1.0, std::min(t * 10, (2.0 - t) * 10)));
        return static_cast<int16_t>(std::lround(
            1200 * fade * std::sin(6.283185307179586 * frequency * (ch ? 1.5 : 1.0) * t)));
    };
    return BuildAviFilm(layout);
}
