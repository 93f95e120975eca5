/*
 * Parses the generator's layout text into LayoutLine records; LayoutPoint rereads and scans the
 * whole file on each call.
 */
#include "tests/support/greybox_layout.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/greybox/greybox.h"

std::vector<LayoutLine> ReadLayout(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::istringstream in(std::string(std::istreambuf_iterator<char>(file), {}));
    std::vector<LayoutLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines and lines starting with '#' are skipped; a line of an unknown kind is still
        // kept, with only its kind set.
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        LayoutLine l;
        fields >> l.kind;
        if (l.kind == "hotspot") {
            fields >> l.scene >> l.map >> l.zone >> l.x >> l.y;
            std::getline(fields >> std::ws, l.label);
        } else if (l.kind == "walk") {
            fields >> l.scene >> l.zone >> l.x >> l.y;
            // Walk lines carry no map number, so every one of them gets map 1.
            l.map = 1;
        } else if (l.kind == "window") {
            int g, t, i;
            char dot;
            // A window number is read as group.type.index, e.g. 12.3.4, with each dot going into a
            // throwaway char.
            fields >> g >> dot >> t >> dot >> i >> l.zone >> l.x >> l.y;
            l.window = MakeResourceNumber(g, t, i);
        }
        lines.push_back(l);
    }
    return lines;
}

bool LayoutPoint(const std::string& folder, int scene, int map, int zone, int* x, int* y) {
    for (const LayoutLine& l : ReadLayout(folder + "/" + greyboxLayoutFile)) {
        // The first matching hotspot line wins; walk and window lines never match here.
        if (l.kind == "hotspot" && l.scene == scene && l.map == map && l.zone == zone) {
            *x = l.x;
            *y = l.y;
            return true;
        }
    }
    return false;
}
