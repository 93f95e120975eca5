/*
 * Builds a set of placeholder game data for every resource the scenes, manifests and story
 * constants need. Builder::Run rasterises the fonts first, then gathers a Plan for each resource
 * number, then makes each planned resource in number order, then writes a layout file listing
 * click points and, optionally, the films. Each scene's walk and hotspot maps and click points are
 * built on first use by Scene and HotspotMap and cached, so backgrounds, zone maps and the layout
 * all read the same rasters. Errors collect in the set, and the build succeeds only when none were
 * reported.
 */
#include "tools/greybox/greybox.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "state/story_state.h"
#include "tests/support/background_fixture.h"
#include "tests/support/font_fixture.h"
#include "tools/greybox/films.h"
#include "tools/greybox/fonts.h"
#include "tools/greybox/labels.h"
#include "tools/greybox/picture.h"
#include "tools/greybox/sounds.h"
#include "tools/greybox/sprites.h"
#include "tools/greybox/tables.h"
#include "tools/greybox/zones.h"

namespace {

enum PlanKind { pkBackground, pkZoneMap, pkFont, pkSprite, pkSound, pkMusic, pkTextList };

// How one resource number is made. A specific plan replaces a default one; two specific plans must
// agree (see AddPlan).
struct Plan {
    PlanKind kind;
    const SpriteSpec* sprite = nullptr;  // null: the default sprite
    bool looped = false;
    bool specific = false;  // from a manifest's own entry, not a default
};

// CodeRects adds the scene-0 manifests' rectangles only to scenes numbered above this.
constexpr int32_t firstGameScene = 100;

// Formats a number as group.type.index, for messages and window lines of the layout.
std::string Number(ResourceNumber n) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", ResourceGroup(n), ResourceType(n),
                  ResourceIndex(n));
    return text;
}

struct Click {
    int map;  // hotspot map index; 0 for walk zones
    // Non-zero only for clicks in window maps, which name their map by this number.
    ResourceNumber window;
    int zone;
    // Set by AddClick to the point FindClickPoint finds.
    ManifestPoint at;
    std::string label;
};

// One scene's maps and the points that click its zones.
struct SceneData {
    int32_t scene = 0;
    const SceneManifest* manifest = nullptr;
    std::map<int, ZoneRaster> hotspots;  // by map index
    // Left as a blank 320 x 240 raster when the manifest asks for an empty walk map.
    ZoneRaster walk{320, 240};
    std::vector<Click> clicks;
    std::map<int, std::string> labels;  // zones of map 2, for the background
};

std::string SceneName(const SceneData& s) {
    return "scene " + std::to_string(s.scene);
}

ManifestPoint Wanted(ManifestPoint click, const ManifestRect& rect, ManifestPoint seed) {
    if (click.Given()) return click;
    if (!rect.Empty())
        return {static_cast<int16_t>((rect.left + rect.right) / 2 & ~1),
                static_cast<int16_t>((rect.top + rect.bottom) / 2 & ~1)};
    return seed;
}

class Builder {
public:
    Builder(const SceneManifestRegistry& m, const GreyboxOptions& o, GreyboxSet* s)
        : manifests(m), options(o), set(s) {}
    bool Run();

private:
    void Error(const std::string& text) { set->errors.push_back(text); }
    void AddPlan(ResourceNumber n, Plan plan);
    void PlanScene(int32_t scene);
    void PlanManifest(const SceneManifest& m);
    void PlanWindows(const SceneManifest& m);
    void PlanStoryConstants();
    void PlanDefault(ResourceNumber n);
    bool MakeFonts();
    SceneData& Scene(int32_t scene);
    ZoneRaster& HotspotMap(SceneData& s, int index);
    std::vector<ManifestRect> CodeRects(const SceneData& s) const;
    std::vector<uint8_t> Make(ResourceNumber n, const Plan& plan);
    std::vector<uint8_t> Background(ResourceNumber n);
    std::map<const FramePictureSpec*, const ZoneRaster*> CloseUpPictures(const SpriteSpec* sprite);
    std::vector<uint8_t> ZoneMap(ResourceNumber n);
    void AddClick(std::vector<Click>& clicks, const std::string& where, const ZoneRaster& r,
                  Click c, ManifestPoint wanted, std::span<const ManifestRect> keepClear);
    std::string Layout();

    // Plans are kept in a std::map, so Run makes resources in ascending number order.
    const SceneManifestRegistry& manifests;
    const GreyboxOptions& options;
    GreyboxSet* set;
    std::map<ResourceNumber, Plan> plans;
    std::map<int32_t, SceneData> scenes;
    std::map<ResourceNumber, ZoneRaster> windows;  // the manifests' window maps, any scene's
    std::vector<Click> windowClicks;
    std::map<int, std::vector<uint8_t>> fonts;  // by index 0.6.n
    FontView titleFont, labelFont, tagFont;
};

// Where no click point may lie: the rectangles the scene's script tests itself and, in game
// scenes, those the manifests of no scene name (what the game keeps in every scene).
std::vector<ManifestRect> Builder::CodeRects(const SceneData& s) const {
    std::vector<ManifestRect> rects;
    if (s.manifest) rects.assign(s.manifest->codeRects.begin(), s.manifest->codeRects.end());
    // Only scenes numbered above 100 get the rectangles of manifests with scene 0.
    if (s.scene > firstGameScene)
        for (const SceneManifest* m : manifests.manifests)
            if (m->scene == 0) rects.insert(rects.end(), m->codeRects.begin(), m->codeRects.end());
    return rects;
}

// A new number is simply added. A default plan never overrides an existing one. A specific plan
// replaces a default one. Two specific plans must match in kind and looping, and in sprite: the
// same pointer, or the same kind, first and last with no pictures on either. Otherwise an error is
// reported and the first plan is kept.
void Builder::AddPlan(ResourceNumber n, Plan plan) {
    auto [it, added] = plans.emplace(n, plan);
    if (added) return;
    Plan& old = it->second;
    if (!plan.specific) return;
    if (!old.specific) {
        old = plan;
        return;
    }
    const bool sameSprite =
        old.sprite == plan.sprite ||
        (old.sprite && plan.sprite && old.sprite->kind == plan.sprite->kind &&
         old.sprite->first == plan.sprite->first && old.sprite->last == plan.sprite->last &&
         old.sprite->pictures.empty() && plan.sprite->pictures.empty());
    if (old.kind != plan.kind || !sameSprite || old.looped != plan.looped)
        Error(Number(n) + " is given two different ways");
}

// The kind follows the resource type. Group-0 sounds of index 10000 and up are music. Any other
// type is an error.
void Builder::PlanDefault(ResourceNumber n) {
    switch (ResourceType(n)) {
        case rtBackground:
            AddPlan(n, {pkBackground});
            break;
        case rtZoneMap:
            AddPlan(n, {pkZoneMap});
            break;
        case rtLocalized:
            AddPlan(n, {pkFont});
            break;
        case rtSprite:
            AddPlan(n, {pkSprite});
            break;
        case rtSound:
            AddPlan(n, {ResourceGroup(n) == 0 && ResourceIndex(n) >= 10000 ? pkMusic : pkSound});
            break;
        case rtTextList:
            AddPlan(n, {pkTextList});
            break;
        default:
            Error(Number(n) + " is of a type no data is made for");
            break;
    }
}

SceneData& Builder::Scene(int32_t scene) {
    // The scene's data is built only when first requested. Later calls return the cached entry.
    auto [it, added] = scenes.emplace(scene, SceneData{});
    SceneData& s = it->second;
    if (!added) return s;
    // Scene and manifest are set before any click is added, since HotspotMap and CodeRects read
    // them.
    s.scene = scene;
    s.manifest = manifests.Find(scene);
    const SceneManifest* m = s.manifest;
    if (m && !m->walkZones.empty()) {
        s.walk = PaintWalkZones(m->walkZones, m->floor);
        for (const WalkZoneSpec& z : m->walkZones)
            AddClick(s.clicks, SceneName(s), s.walk, {0, 0, z.zone, {}, ""},
                     Wanted(z.click, z.rect, z.seed), CodeRects(s));
    } else if (!m || !(m->flags & smEmptyWalkMap)) {
        s.walk = DefaultWalkZones();
        // Without walk zones in a manifest, the default walk map gets one click near (320, 360).
        AddClick(s.clicks, SceneName(s), s.walk, {0, 0, 1, {}, ""}, {320, 360}, CodeRects(s));
    }
    // Map 2 is made for every scene, since Background draws its zones and labels.
    HotspotMap(s, 2);
    if (m)
        for (const HotspotZoneSpec& z : m->hotspots) HotspotMap(s, z.map);
    return s;
}

// Maps are cached by index. A map is painted from the manifest when any of its hotspots names this
// index, or when it is map 2 and the manifest flags an empty hotspot map; only then can `m` be
// dereferenced.
ZoneRaster& Builder::HotspotMap(SceneData& s, int index) {
    auto found = s.hotspots.find(index);
    if (found != s.hotspots.end()) return found->second;
    const SceneManifest* m = s.manifest;
    const bool given = m && std::any_of(m->hotspots.begin(), m->hotspots.end(),
                                        [&](const HotspotZoneSpec& z) { return z.map == index; });
    if (given || (m && index == 2 && (m->flags & smEmptyHotspotMap))) {
        ZoneRaster& r =
            s.hotspots.emplace(index, PaintHotspots(640, 480, m->hotspots, index)).first->second;
        for (const HotspotZoneSpec& z : m->hotspots) {
            if (z.map != index) continue;
            AddClick(s.clicks, SceneName(s), r, {index, 0, z.zone, {}, z.label},
                     Wanted(z.click, z.rect, z.seed), CodeRects(s));
            if (index == 2) s.labels[z.zone] = z.label;
        }
        return r;
    }
    ZoneRaster& r = s.hotspots.emplace(index, DefaultHotspots()).first->second;
    // The default map's zones 1-63 get clicks near grid centres (40 + 80 (z % 8), 30 + 60 (z /
    // 8)), so zone 9 is sought near (120, 90).
    for (int z = 1; z < 64; z++) {
        const std::string label = "ZONE " + std::to_string(z);
        const ManifestPoint centre{static_cast<int16_t>(40 + 80 * (z % 8)),
                                   static_cast<int16_t>(30 + 60 * (z / 8))};
        AddClick(s.clicks, SceneName(s), r, {index, 0, z, {}, label}, centre, CodeRects(s));
        if (index == 2) s.labels[z] = label;
    }
    return r;
}

void Builder::AddClick(std::vector<Click>& clicks, const std::string& where, const ZoneRaster& r,
                       Click c, ManifestPoint wanted, std::span<const ManifestRect> keepClear) {
    // FindClickPoint looks for a point of the zone near `wanted` outside `keepClear`. On failure
    // the error is reported and the click dropped.
    if (!FindClickPoint(r, c.zone, wanted, keepClear, &c.at)) {
        Error(where + ": zone " + std::to_string(c.zone) + " has no cell in its map");
        return;
    }
    clicks.push_back(c);
}

// Plans background 0, zone maps 1 and 2, every hotspot map Scene made, and any extra backgrounds
// the manifest lists. Scene must run before the hotspot loop.
void Builder::PlanScene(int32_t scene) {
    const uint32_t g = static_cast<uint32_t>(scene);
    AddPlan(MakeResourceNumber(g, rtBackground, 0), {pkBackground});
    AddPlan(MakeResourceNumber(g, rtZoneMap, 1), {pkZoneMap});
    AddPlan(MakeResourceNumber(g, rtZoneMap, 2), {pkZoneMap});
    SceneData& s = Scene(scene);
    for (const auto& [index, raster] : s.hotspots)
        AddPlan(MakeResourceNumber(g, rtZoneMap, static_cast<uint32_t>(index)), {pkZoneMap});
    if (s.manifest)
        for (int16_t v : s.manifest->backgrounds)
            AddPlan(MakeResourceNumber(g, rtBackground, static_cast<uint32_t>(v)), {pkBackground});
}

// Window maps belong to no scene's maps: a manifest of any scene (or of none) may name them.
void Builder::PlanWindows(const SceneManifest& m) {
    for (const WindowMapSpec& w : m.windows) {
        // Windows are keyed by resource and shared across scenes. A repeat is repainted and must
        // give the same cells. Only the first naming adds clicks and a plan, and its clicks keep
        // clear of nothing.
        auto [it, added] =
            windows.emplace(w.resource, PaintHotspots(w.width, w.height, w.zones, 0));
        if (!added) {  // a window two scenes show is named once
            if (it->second.cells != PaintHotspots(w.width, w.height, w.zones, 0).cells)
                Error(Number(w.resource) + " is given two different ways");
            continue;
        }
        for (const HotspotZoneSpec& z : w.zones)
            AddClick(windowClicks, Number(w.resource), it->second,
                     {0, w.resource, z.zone, {}, z.label}, Wanted(z.click, z.rect, z.seed), {});
        AddPlan(w.resource, {pkZoneMap});
    }
}

void Builder::PlanManifest(const SceneManifest& m) {
    PlanWindows(m);
    for (const SpriteSpec& sprite : m.sprites)
        AddPlan(sprite.resource, {pkSprite, &sprite, false, true});
    for (std::span<const SoundSpec> list : {m.sounds, m.sharedSounds})
        for (const SoundSpec& sound : list)
            AddPlan(sound.resource, {pkSound, nullptr, sound.looped, true});
    for (ResourceNumber n : m.extras) PlanDefault(n);
}

void Builder::PlanStoryConstants() {
    static const std::set<int> types = {rtBackground, rtZoneMap, rtLocalized,
                                        rtSprite,     rtSound,   rtTextList};
    // Only story words marked as resources are read, and only numbers of a type PlanDefault can
    // make are planned.
    for (int32_t i = 0; i < storyWordCount; i++) {
        const StoryWord& w = storyWords[i];
        if (!w.resource) continue;
        const ResourceNumber n = static_cast<ResourceNumber>(w.value);
        if (types.count(ResourceType(n))) PlanDefault(n);
    }
}

// The first font that fails stops the build. fonts.at throws when GreyboxFonts lacks index 1, 4 or
// 5.
bool Builder::MakeFonts() {
    for (const FontEntry& f : GreyboxFonts()) {
        std::string error;
        std::vector<uint8_t> font = RasteriseFont(options.fontFile, f.height, &error);
        if (font.empty()) {
            Error(error);
            return false;
        }
        fonts[f.index] = std::move(font);
    }
    titleFont.data = &fonts.at(1);  // 20 rows
    labelFont.data = &fonts.at(5);  // 16 rows
    tagFont.data = &fonts.at(4);    // 10 rows
    return true;
}

std::vector<uint8_t> Builder::Background(ResourceNumber n) {
    const int32_t scene = ResourceGroup(n);
    Picture p(640, 480, 0);
    const SceneManifest* manifest = manifests.Find(scene);
    // A plain background is black, with no labels recorded for it.
    if (manifest && (manifest->flags & smPlainBackground)) {
        set->labels[n] = {};
        return BuildBackgroundImage(640, 480, p.pixels);
    }
    for (int y = 0; y < 480; y++) {
        // A vertical gradient: row 0 is Rgb565(22, 24, 34), and row 479 is (22 + 11, 24 + 11, 34 +
        // 15) = (33, 35, 49).
        const uint16_t row = Rgb565(22 + y / 40, 24 + y / 40, 34 + y / 30);
        for (int x = 0; x < 640; x++) p.At(x, y) = row;
    }
    std::string title = "SCENE " + std::to_string(scene);
    if (n == fallbackBackground) title = "NO PICTURE (99.3.0)";
    if (ResourceIndex(n) != 0) title += " / VARIANT " + std::to_string(ResourceIndex(n));
    // The fallback background gets only the gradient and its title, and builds no scene data.
    if (n != fallbackBackground) {
        SceneData& s = Scene(scene);
        const ZoneRaster& hot = HotspotMap(s, 2);
        uint16_t zoneColours[64], floorColours[64];
        for (int z = 0; z < 64; z++) {
            zoneColours[z] = HueColour(static_cast<uint32_t>(z));
            floorColours[z] =
                MixColour(Rgb565(10, 12, 14), HueColour(static_cast<uint32_t>(z + 7)), 2);
        }
        // Cell by cell (2 x 2 pixels): the floor darker, hotspots tinted, their edge cells lit.
        for (int hy = 0; hy < 240; hy++)
            for (int hx = 0; hx < 320; hx++) {
                const int x = 2 * hx, y = 2 * hy;
                const int w = s.walk.At(x, y), z = hot.At(x, y);
                // Walk zones replace the gradient. A hotspot cell is drawn in full zone colour
                // when any of its four neighbour cells lies in another zone, else the zone colour
                // is mixed into the cell.
                uint16_t colour = w != 0 ? floorColours[w] : p.At(x, y);
                if (z != 0) {
                    const bool edge = hot.At(x - 2, y) != z || hot.At(x + 2, y) != z ||
                                      hot.At(x, y - 2) != z || hot.At(x, y + 2) != z;
                    colour = edge ? zoneColours[z] : MixColour(colour, zoneColours[z], 4);
                }
                p.At(x, y) = p.At(x + 1, y) = p.At(x, y + 1) = p.At(x + 1, y + 1) = colour;
            }
        // The title's box is reserved so that no label is placed over it.
        std::vector<ManifestRect> taken = {{12, 6,
                                            static_cast<int16_t>(12 + titleFont.TextWidth(title)),
                                            static_cast<int16_t>(6 + titleFont.Height())}};
        // A button whose pictures carry its label: the background shows that label where the
        // pictures draw it (one label on the button), or none when they differ (a switch).
        std::set<int> pictured;
        std::vector<PlacedLabel> drawn;
        for (const HotspotZoneSpec& z :
             s.manifest ? s.manifest->hotspots : std::span<const HotspotZoneSpec>{}) {
            if (z.map != 2 || z.rect.Empty()) continue;
            std::set<std::string> names;
            // Only pictures with a label and a rectangle equal to the zone's count.
            for (const SpriteSpec& sprite : s.manifest->sprites)
                for (const FramePictureSpec& pic : sprite.pictures)
                    if (*pic.label && pic.rect.left == z.rect.left && pic.rect.top == z.rect.top &&
                        pic.rect.right == z.rect.right && pic.rect.bottom == z.rect.bottom)
                        names.insert(pic.label);
            if (names.empty()) continue;
            pictured.insert(z.zone);
            // The zone's own label when a picture shows it (LOAD, whose picture also answers
            // YES), else the pictures' one label; a switch's states (ON, OFF) leave it bare.
            const std::string shown = names.count(z.label) ? std::string(z.label)
                                      : names.size() == 1  ? *names.begin()
                                                           : std::string();
            // Every picture label's box is reserved, even when it is not drawn. A drawn one is
            // recorded with SIZE_MAX where other labels hold an index into `wanted`.
            for (const std::string& name : names) {
                const FittedLabel l = FitLabel(labelFont, tagFont, name, z.rect);
                taken.push_back(l.box);
                if (name != shown) continue;
                l.font->Draw(p, l.box.left, l.box.top, l.text, 0xFFFF);
                drawn.push_back({l.text, l.box, SIZE_MAX});
            }
        }
        std::vector<LabelWanted> wanted;
        for (const Click& c : s.clicks) {
            // Only the scene's walk clicks and its map-2 clicks get labels, and not zones whose
            // pictures already carry one.
            if (c.window != 0 || (c.map != 0 && c.map != 2)) continue;
            if (c.map == 2 && pictured.count(c.zone)) continue;
            LabelWanted l;
            l.number = c.map == 0 ? "WALK " + std::to_string(c.zone) : std::to_string(c.zone);
            l.name = c.map == 0 ? "" : c.label;
            l.zones = c.map == 0 ? &s.walk : &hot;
            l.zone = c.zone;
            l.near = c.at;
            l.font = c.map == 0 ? &tagFont : &labelFont;
            wanted.push_back(l);
        }
        std::vector<PlacedLabel> placed = PlaceLabels(wanted, taken);
        // l.wanted indexes `wanted`. Walk labels, the ones in the tag font, are drawn grey;
        // hotspot labels are drawn white.
        for (const PlacedLabel& l : placed) {
            const bool walk = wanted[l.wanted].font == &tagFont;
            wanted[l.wanted].font->Draw(p, l.box.left, l.box.top, l.text,
                                        walk ? Rgb565(150, 160, 170) : Rgb565(255, 255, 255));
        }
        drawn.insert(drawn.end(), placed.begin(), placed.end());
        // Records every label the background shows, for the caller.
        set->labels[n] = std::move(drawn);
    }
    // The title is drawn last, over the zone colouring.
    titleFont.Draw(p, 12, 6, title, Rgb565(200, 200, 210));
    return BuildBackgroundImage(640, 480, p.pixels);
}

// The sprite's pictures that show a close-up window of its manifest whole (the window's size
// at the frame's origin; a size two windows of the manifest share names neither).
std::map<const FramePictureSpec*, const ZoneRaster*> Builder::CloseUpPictures(
    const SpriteSpec* sprite) {
    std::map<const FramePictureSpec*, const ZoneRaster*> found;
    if (!sprite) return found;
    // Finds the manifest whose sprites array holds this pointer by comparing addresses with that
    // array's range.
    for (const SceneManifest* m : manifests.manifests) {
        if (m->sprites.empty() || sprite < m->sprites.data() ||
            sprite >= m->sprites.data() + m->sprites.size())
            continue;
        for (const WindowMapSpec& w : m->windows) {
            const auto sameSize = std::count_if(
                m->windows.begin(), m->windows.end(),
                [&](const WindowMapSpec& o) { return o.width == w.width && o.height == w.height; });
            auto raster = windows.find(w.resource);
            if (sameSize != 1 || raster == windows.end()) continue;
            for (const FramePictureSpec& p : sprite->pictures)
                if (p.rect.left == 0 && p.rect.top == 0 && p.rect.right == w.width &&
                    p.rect.bottom == w.height)
                    found[&p] = &raster->second;
        }
    }
    return found;
}

// A window map is looked up first. Otherwise index 1 is the scene's walk map and any other index
// is a hotspot map.
std::vector<uint8_t> Builder::ZoneMap(ResourceNumber n) {
    auto window = windows.find(n);
    if (window != windows.end()) return EncodeZoneMap(window->second);
    SceneData& s = Scene(ResourceGroup(n));
    if (ResourceIndex(n) == 1) return EncodeZoneMap(s.walk);
    return EncodeZoneMap(HotspotMap(s, ResourceIndex(n)));
}

std::vector<uint8_t> Builder::Make(ResourceNumber n, const Plan& plan) {
    switch (plan.kind) {
        case pkBackground:
            return Background(n);
        case pkZoneMap:
            return ZoneMap(n);
        case pkFont: {
            // Group-0 fonts of a known index reuse the bytes already rasterised. Any other font is
            // rasterised at 14 rows.
            auto known = fonts.find(ResourceIndex(n));
            if (ResourceGroup(n) == 0 && known != fonts.end()) return known->second;
            std::string error;
            std::vector<uint8_t> font = RasteriseFont(options.fontFile, 14, &error);
            if (font.empty()) Error(error);
            return font;
        }
        case pkSprite: {
            const SpriteSpec plain{.resource = n};
            return MakeSprite(plan.sprite ? *plan.sprite : plain, tagFont, labelFont,
                              CloseUpPictures(plan.sprite));
        }
        case pkSound:
            return MakeToneSound(n, plan.looped);
        case pkMusic:
            return MakeMusicPiece(ResourceIndex(n), options.musicMilliseconds);
        case pkTextList: {
            std::vector<FixtureTextLine> lines;
            for (const PagerLine& l : PagerLines()) lines.push_back({l.condition, l.text, l.style});
            return BuildTextListResource(lines);
        }
    }
    // An empty result makes Run report "no data" for the number.
    return {};
}

std::string Builder::Layout() {
    std::string text =
        "# Click points of the placeholder data (screen points; window points inside the window).\n"
        "# hotspot <scene> <map> <zone> <x> <y> <label> | walk <scene> <zone> <x> <y> | "
        "window <map> <zone> <x> <y>\n";
    // snprintf cuts a line longer than 255 characters, such as one with a long label.
    char line[256];
    for (auto& [scene, s] : scenes) {
        std::vector<Click> clicks = s.clicks;
        // Within each scene, clicks are sorted by window, map and zone. The stable sort keeps
        // their insertion order where these tie.
        std::stable_sort(clicks.begin(), clicks.end(), [](const Click& a, const Click& b) {
            return std::tie(a.window, a.map, a.zone) < std::tie(b.window, b.map, b.zone);
        });
        for (const Click& c : clicks) {
            if (c.map == 0)
                std::snprintf(line, sizeof line, "walk %d %d %d %d\n", scene, c.zone, c.at.x,
                              c.at.y);
            else
                std::snprintf(line, sizeof line, "hotspot %d %d %d %d %d %s\n", scene, c.map,
                              c.zone, c.at.x, c.at.y, c.label.c_str());
            text += line;
        }
    }
    std::vector<Click> clicks = windowClicks;
    std::stable_sort(clicks.begin(), clicks.end(), [](const Click& a, const Click& b) {
        return std::tie(a.window, a.zone) < std::tie(b.window, b.zone);
    });
    for (const Click& c : clicks) {
        std::snprintf(line, sizeof line, "window %s %d %d %d\n", Number(c.window).c_str(), c.zone,
                      c.at.x, c.at.y);
        text += line;
    }
    return text;
}

bool Builder::Run() {
    // Fonts come first, since backgrounds, sprites and films draw with them.
    if (!MakeFonts()) return false;
    std::set<int32_t> sceneNumbers(GreyboxScenes().begin(), GreyboxScenes().end());
    for (const SceneManifest* m : manifests.manifests)
        if (m->scene != 0) sceneNumbers.insert(m->scene);
    sceneNumbers.insert(options.scenes.begin(), options.scenes.end());
    // AddPlan's rules make the order of planning irrelevant: a specific plan wins over a default
    // whether it comes before or after.
    for (int32_t scene : sceneNumbers) PlanScene(scene);
    for (ResourceNumber v : BackgroundVariants()) AddPlan(v, {pkBackground});
    AddPlan(fallbackBackground, {pkBackground});
    for (const SceneManifest* m : manifests.manifests) PlanManifest(*m);
    PlanStoryConstants();
    for (const FontEntry& f : GreyboxFonts())
        AddPlan(MakeResourceNumber(0, rtLocalized, f.index), {pkFont});
    for (int piece : MusicPieces())
        AddPlan(MakeResourceNumber(0, rtSound, static_cast<uint32_t>(piece)), {pkMusic});
    AddPlan(MakeResourceNumber(6, rtTextList, 1), {pkTextList});

    // When scenes are asked for, backgrounds of other scenes are skipped, except the fallback one.
    // Every other kind is still made.
    const std::set<int32_t> wanted(options.scenes.begin(), options.scenes.end());
    for (const auto& [n, plan] : plans) {
        if (plan.kind == pkBackground && n != fallbackBackground && !wanted.empty() &&
            !wanted.count(ResourceGroup(n)))
            continue;
        std::vector<uint8_t> data = Make(n, plan);
        if (data.empty()) {
            Error("no data for " + Number(n));
            continue;
        }
        set->resources.Add(n, std::move(data));
    }
    const std::string layout = Layout();
    set->files.emplace_back(greyboxLayoutFile, std::vector<uint8_t>(layout.begin(), layout.end()));
    if (options.films)
        for (const CutsceneEntry& film : cutsceneEntries)
            set->files.emplace_back(film.file, MakeFilm(film, titleFont, labelFont));
    return set->errors.empty();
}

}  // namespace

// Returns the first resource with this number, or nullptr.
FixtureResource* GreyboxSet::Find(ResourceNumber number) {
    for (FixtureResource& r : resources.resources)
        if (r.number == number) return &r;
    return nullptr;
}

// Removes every resource with this number.
void GreyboxSet::Remove(ResourceNumber number) {
    std::erase_if(resources.resources,
                  [&](const FixtureResource& r) { return r.number == number; });
}

// Replaces the data of the first resource with this number, or adds a new one.
void GreyboxSet::Replace(ResourceNumber number, std::vector<uint8_t> data) {
    if (FixtureResource* r = Find(number))
        r->data = std::move(data);
    else
        resources.Add(number, std::move(data));
}

bool BuildGreybox(const SceneManifestRegistry& manifests, const GreyboxOptions& options,
                  GreyboxSet* set) {
    // The builder holds references to `manifests` and `options` and lives only for this call.
    return Builder(manifests, options, set).Run();
}

void WriteGreybox(const GreyboxSet& set, const std::string& folder) {
    namespace fs = std::filesystem;
    // Before writing, the folder loses the resource directory, the layout, every film name and
    // every file named as eight upper-case hex digits plus .RES. Resources left out since an
    // earlier build therefore do not remain. Only regular files are removed, and removal errors
    // are ignored.
    std::set<std::string> ours = {"RESDIR.DAT", greyboxLayoutFile};
    for (const CutsceneEntry& film : cutsceneEntries) ours.insert(film.file);
    const std::regex resourceFile("[0-9A-F]{8}\\.RES");
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && (ours.count(name) || std::regex_match(name, resourceFile)))
                fs::remove(e.path(), ec);
        }
    set.resources.Write(folder);
    for (const auto& [name, bytes] : set.files) WriteFixtureFile(folder + "/" + name, bytes);
}
