#include "tools/greybox/films.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "tests/support/avi_writer.h"

namespace {

// The film screen shows a film at x 0, y 90, each row twice (the line-averaging film mode):
// 640 x 150 pictures fill rows 90-389 of the 640-pixel screen and leave the subtitle rows (392
// on) free. The card is drawn at half size (320 x 150) and each of its pixels doubled across,
// so that with the rows doubled on screen it looks as drawn.
constexpr int filmWidth = 640, filmHeight = 150;
constexpr int cardWidth = filmWidth / 2;
constexpr ManifestRect barBox{20, 104, 300, 116};
constexpr int slowestLetterMs = 100;  // the slowest typing the options allow

// A cue's line: its letters' interval (speech lines at the slowest setting) and hold.
int LineMs(const CutsceneCue& cue, int letters) {
    struct Line {
        int letterMs, holdMs;
    };
    static constexpr Line lines[] = {
        {slowestLetterMs, 4000}, {slowestLetterMs, 4000}, {80, 20000}, {80, 20000}, {80, 2000}};
    const Line& l = lines[std::clamp<int>(cue.line, 1, 5) - 1];
    return letters * l.letterMs + l.holdMs;
}

uint32_t Rgb888(uint16_t c) {
    const uint32_t r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63,
                   b = (c & 31) * 255 / 31;
    return r << 16 | g << 8 | b;
}

}  // namespace

int GreyboxFilmFrames(const CutsceneEntry& film) {
    int end = greyboxFilmFps;  // without cues: two seconds in all
    for (const CutsceneCue& cue : CutsceneCues(film)) {
        const int letters = int(std::strlen(cue.text)) - (cue.text[0] == '+' ? 1 : 0);
        const int ms = LineMs(cue, letters);
        end = std::max(end, cue.frame + (ms * greyboxFilmFps + 999) / 1000);
    }
    return end + greyboxFilmFps;
}

std::vector<uint8_t> MakeFilm(const CutsceneEntry& film, const FontView& titleFont,
                              const FontView& smallFont) {
    Picture card(cardWidth, filmHeight, Rgb565(12, 14, 30));
    card.Outline({0, 0, cardWidth, filmHeight}, Rgb565(40, 44, 70));
    const std::string title = "FILM " + std::to_string(film.number);
    titleFont.Draw(card, (cardWidth - titleFont.TextWidth(title)) / 2, 30, title,
                   Rgb565(240, 220, 140));
    smallFont.Draw(card, (cardWidth - smallFont.TextWidth(film.file)) / 2, 64, film.file,
                   Rgb565(200, 200, 220));
    card.Outline(barBox, Rgb565(90, 90, 110));
    const uint16_t barColour = HueColour(film.number);
    // One palette for the whole film: the card's colours and the bar's.
    std::map<uint16_t, uint8_t> index;
    std::vector<uint32_t> palette;
    auto Colour = [&](uint16_t c) {
        auto [at, added] = index.try_emplace(c, uint8_t(palette.size()));
        if (added && palette.size() < 256) palette.push_back(Rgb888(c));
        return at->second;
    };
    std::vector<uint8_t> pixels(size_t(filmWidth) * filmHeight);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = Colour(card.pixels[i / 2]);
    const uint8_t bar = Colour(barColour);

    AviFilmLayout layout;
    layout.width = filmWidth;
    layout.height = filmHeight;
    layout.bitsPerPixel = 8;
    layout.palette = palette;
    layout.rle8 = true;
    layout.keyInterval = 4 * greyboxFilmFps;
    layout.frames = GreyboxFilmFrames(film);
    layout.fps = greyboxFilmFps;
    // The bar grows from nothing on the first frame to full on the last (in card pixels).
    const int frames = layout.frames;
    layout.indices = [&pixels, bar, frames](int frame, std::vector<uint8_t>* out) {
        *out = pixels;
        const int inside = barBox.right - barBox.left - 2;
        const int filled = inside * frame / std::max(1, frames - 1);
        for (int y = barBox.top + 1; y < barBox.bottom - 1; y++)
            std::fill_n(out->begin() + y * filmWidth + 2 * (barBox.left + 1), 2 * filled, bar);
    };
    layout.audioRate = 2000;
    layout.audioChannels = 1;
    layout.audioBits = 8;
    const double frequency = 196.0 * std::pow(2.0, (film.number % 12) / 12.0);
    layout.sample = [frequency](int64_t i, int) {
        const double t = double(i) / 2000;
        const double fade = std::max(0.0, std::min(1.0, std::min(t * 10, (2.0 - t) * 10)));
        return static_cast<int16_t>(
            std::lround(3000 * fade * std::sin(6.283185307179586 * frequency * t)));
    };
    return BuildAviFilm(layout);
}
