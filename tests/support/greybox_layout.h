// Reads the layout file the data generator writes beside a set (greybox-layout.txt): each
// zone's click point, and a hotspot's label.
#pragma once
#include <string>
#include <vector>

#include "engine/resource.h"

struct LayoutLine {
    std::string kind;  // "hotspot", "walk" or "window"
    int scene = 0, map = 0, zone = 0, x = 0, y = 0;
    ResourceNumber window = 0;
    std::string label;  // a hotspot's
};

// The file's lines in order; none when it cannot be read.
std::vector<LayoutLine> ReadLayout(const std::string& path);

// The click point of a zone of a scene's hotspot map; false when the file names none.
bool LayoutPoint(const std::string& folder, int scene, int map, int zone, int* x, int* y);
