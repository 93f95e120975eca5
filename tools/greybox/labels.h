// Labels on a scene's background: each inside its zone, where it covers no other label and
// none of the places already taken; shortened from the end of its name where nothing fits.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "tools/greybox/picture.h"
#include "tools/greybox/zones.h"

struct LabelWanted {
    std::string number;  // kept whole ("15")
    std::string name;    // after the number; shortened where the whole does not fit
    const ZoneRaster* zones = nullptr;
    int zone = 0;
    ManifestPoint near;  // the place tried first (the label centred on it)
    const FontView* font = nullptr;
};

struct PlacedLabel {
    std::string text;
    ManifestRect box;   // where the text is drawn: its top left and its width and height
    size_t wanted = 0;  // which of the wanted labels
};

// A picture's label centred in its rectangle: in `font`, in `smallFont` where it is too wide,
// shortened where even that is.
struct FittedLabel {
    const FontView* font;
    std::string text;
    ManifestRect box;
};
FittedLabel FitLabel(const FontView& font, const FontView& smallFont, const std::string& text,
                     const ManifestRect& r);

// Places the labels in order. A label whose number alone fits nowhere inside its zone goes to
// the nearest free place on the screen.
std::vector<PlacedLabel> PlaceLabels(std::span<const LabelWanted> wanted,
                                     std::vector<ManifestRect> taken);

bool Overlap(const ManifestRect& a, const ManifestRect& b);
