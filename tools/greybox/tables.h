// What the whole data set holds besides the manifests and the story constants.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/resource.h"

// Every scene the enter-scene switch has a case for (the runtime's scene table).
std::span<const int32_t> GreyboxScenes();
// Background variants besides 0 that scenes show (243.3.1, 501.3.1, 821-826 N.3.1 and N.3.2).
std::vector<ResourceNumber> BackgroundVariants();
// The fallback background.
constexpr ResourceNumber fallbackBackground = MakeResourceNumber(99, rtBackground, 0);

// Music pieces 0.8.p.
std::vector<int> MusicPieces();

// The fonts 0.6.n and their heights.
struct FontEntry {
    int index;
    int height;
};
std::span<const FontEntry> GreyboxFonts();

// Lines of the text pager's list (6.10.1 and any other text list).
struct PagerLine {
    bool condition;
    const char* text;
    int style;  // speaker index, tag mark
};
std::span<const PagerLine> PagerLines();
