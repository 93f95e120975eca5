// The placeholder data set: read back through the engine's own readers, complete, its layout
// file agreeing with its maps, its fonts usable, and the same bytes from every run.
#include "tools/greybox/greybox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/font_text.h"
#include "engine/resource.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/text_list.h"
#include "engine/zone_map.h"
#include "frontend/cutscene_tables.h"
#include "frontend/frontend_manifests.h"
#include "items/inventory_manifest.h"
#include "platform/film.h"
#include "platform/memory.h"
#include "runtime/computed_resources.h"
#include "runtime/disc.h"
#include "runtime/scene_registry.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/font_fixture.h"
#include "tests/support/greybox_layout.h"
#include "tools/greybox/picture.h"
#include "tools/greybox/story_manifests.h"
#include "tools/greybox/tables.h"
#include "tools/greybox/zones.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A set written into a fresh folder, removed at the end of the program.
struct WrittenSet {
    GreyboxSet set;
    ResourceFixtureFolder folder;
    bool complete = false;
    explicit WrittenSet(const GreyboxOptions& options) {
        SceneManifestRegistry manifests;
        RegisterStoryManifests(manifests);
        complete = BuildGreybox(manifests, options, &set);
        WriteGreybox(set, folder.path);
    }
};

const WrittenSet& FullSet() {
    static const WrittenSet full{GreyboxOptions{}};
    return full;
}

// Only the front end's backgrounds, no films, short music: for what does not need them all.
const WrittenSet& LightSet() {
    static const WrittenSet light{
        GreyboxOptions{.scenes = {1, 3, 4, 5, 6, 7, 8}, .films = false, .musicMilliseconds = 50}};
    return light;
}

class GreyboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineEnvSetUp();
        PlatSetMemoryBudget(PLAT_NO_BUDGET);
    }
    void TearDown() override {
        ReleaseResources();
        textHooks = {};
        EngineEnvTearDown();
    }
    void Use(const WrittenSet& s) {
        ASSERT_TRUE(s.complete) << (s.set.errors.empty() ? "" : s.set.errors[0]);
        ASSERT_EQ(UseResourceFolder(s.folder.path), 1);
    }
    // In the directory read last.
    static bool Has(ResourceNumber n) {
        ResourceDirEntry* end = resourceDirectory + resourceCount;
        ResourceDirEntry* e = std::lower_bound(
            resourceDirectory, end, n,
            [](const ResourceDirEntry& a, ResourceNumber b) { return a.number < b; });
        return e != end && e->number == n;
    }
};

std::string Name(ResourceNumber n) {
    return std::to_string(ResourceGroup(n)) + "." + std::to_string(ResourceType(n)) + "." +
           std::to_string(ResourceIndex(n));
}

void CheckBackground(const uint8_t* data, uint32_t size) {
    ASSERT_GE(size, 256u);
    uint16_t w, h;
    std::memcpy(&w, data + 192, 2);
    std::memcpy(&h, data + 194, 2);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(data[196], 0);
    EXPECT_EQ(size, 256u + 640 * 480 * 2);
}

void CheckZoneMap(const uint8_t* data, uint32_t size, bool sceneMap) {
    ASSERT_GE(size, 4u);
    uint16_t hw, hh;
    std::memcpy(&hw, data, 2);
    std::memcpy(&hh, data + 2, 2);
    if (sceneMap) {
        EXPECT_EQ(hw, 320);
        EXPECT_EQ(hh, 240);
    }
    ASSERT_GE(size, 4u + 2u * hh);
    for (int r = 0; r < hh; r++) {
        uint16_t offset;
        std::memcpy(&offset, data + 4 + 2 * r, 2);
        size_t at = 4 + 2 * size_t(offset);
        int covered = 0;
        while (covered < hw) {
            ASSERT_LE(at + 2, size) << "row " << r;
            uint16_t run;
            std::memcpy(&run, data + at, 2);
            ASSERT_GT(run & 0x3FF, 0) << "row " << r;
            covered += run & 0x3FF;
            at += 2;
        }
        EXPECT_EQ(covered, hw) << "row " << r;
    }
}

void CheckSprite(ResourceNumber n, uint8_t* data, uint32_t size) {
    ASSERT_GE(size, 4u);
    uint16_t first, last;
    std::memcpy(&first, data, 2);
    std::memcpy(&last, data + 2, 2);
    ASSERT_LE(first, last);
    ASSERT_LE(4u + 4u * (last - first + 1), size);
    bool paletted = false;
    for (int f = first; f <= last; f++) {
        SpriteFrame frame = FindSpriteFrame(data, size, f);
        ASSERT_NE(frame.header, nullptr) << "frame " << f;
        EXPECT_TRUE(frame.drawable) << "frame " << f;
        paletted = paletted || FrameIsPaletted(frame.header);
    }
    if (paletted) {
        const SpriteFrameHeader* h = FindSpriteFrame(data, size, first).header;
        EXPECT_TRUE(FrameIsPaletted(h));
        EXPECT_EQ(h->data, -1) << "the first frame of an 8-bit sprite carries the colour table";
    }
}

void CheckSound(ResourceNumber n, const uint8_t* data, uint32_t size) {
    ASSERT_GE(size, sizeof(SoundHeader));
    SoundHeader h;
    std::memcpy(&h, data, sizeof h);
    EXPECT_EQ(h.format & 0x0F, 1);
    EXPECT_EQ(h.pcmBytes, size - sizeof h);
    EXPECT_EQ(h.sampleRate, 22050);
    EXPECT_EQ(h.format & 0x80, 0);  // 16-bit
    const bool music = ResourceGroup(n) == 0 && ResourceIndex(n) >= 10000;
    EXPECT_EQ(h.channels, music ? 2 : 1);
}

void CheckFont(const uint8_t* data, uint32_t size) {
    ASSERT_GE(size, 768u);
    const int height = data[256] | data[257] << 8;
    EXPECT_GE(height, 10);
    EXPECT_LE(height, 20);
    for (int c = 33; c <= 126; c++) {
        const int width = data[c];
        const size_t offset = data[256 + 2 * c] | data[257 + 2 * c] << 8;
        EXPECT_GT(width, 0) << "code " << c;
        EXPECT_LE(768 + offset + size_t(width) * height, size) << "code " << c;
    }
}

TEST_F(GreyboxTest, EveryFileReadsBackThroughTheEngine) {
    const WrittenSet& s = FullSet();
    Use(s);
    ASSERT_GE(resourceCount, 10);
    const std::string dir = ReadAll(s.folder.path + "/RESDIR.DAT");
    ASSERT_EQ(dir.size(), size_t(resourceCount) * sizeof(ResourceDirEntry));
    for (int i = 0; i < resourceCount; i++) {
        const ResourceDirEntry& e = resourceDirectory[i];
        SCOPED_TRACE(Name(e.number));
        if (i > 0) {
            ASSERT_LT(resourceDirectory[i - 1].number, e.number);
        }
        EXPECT_EQ(e.library, 0);
        const std::string file = ReadAll(s.folder.path + "/" + e.name);
        ASSERT_GE(file.size(), sizeof(LooseResourceHeader));
        LooseResourceHeader h;
        std::memcpy(&h, file.data(), sizeof h);
        EXPECT_EQ(std::string(h.tag, 3), "RES");
        EXPECT_EQ(h.storage, 0);
        EXPECT_EQ(h.number, e.number);
        EXPECT_EQ(h.size, e.size);
        EXPECT_EQ(file.size(), sizeof h + e.size);

        uint32_t size = 0;
        uint8_t* data = GetResource(e.number, &size);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(size, e.size);
        switch (ResourceType(e.number)) {
            case rtBackground:
                CheckBackground(data, size);
                break;
            case rtZoneMap:
                CheckZoneMap(data, size, ResourceIndex(e.number) <= 2);
                break;
            case rtSprite:
                CheckSprite(e.number, data, size);
                break;
            case rtSound:
                CheckSound(e.number, data, size);
                break;
            case rtLocalized:
                CheckFont(data, size);
                break;
            case rtTextList:
                EXPECT_GT(CountTextListLines(e.number), 0);
                break;
            default:
                ADD_FAILURE() << "a resource of an unexpected type";
                break;
        }
        if (i % 64 == 63) FreeAllResources();
    }
    // The films open and hold their pictures and sound, and run a second past the end of
    // their last cue: 15 frames a second, every letter typed at the slowest setting (100 ms)
    // and the line's hold (lines 1 and 2: 4 s, 3 and 4: 20 s, 5: 2 s; letters 80 ms there).
    uintmax_t bytes = 0;
    for (const CutsceneEntry& f : cutsceneEntries) {
        SCOPED_TRACE(f.file);
        PlatFilm* film = nullptr;
        ASSERT_EQ(PlatFilmOpen(f.file, &film), prOk);
        ASSERT_EQ(PlatFilmStreamCount(film), 2);
        PlatFilmStreamInfo video, audio;
        ASSERT_EQ(PlatFilmGetStreamInfo(film, 0, &video), prOk);
        ASSERT_EQ(PlatFilmGetStreamInfo(film, 1, &audio), prOk);
        // The film screen copies a film to x 0, y 90 with its rows doubled and types the
        // speech subtitles from row 392: 640 x 150 fills rows 90-389 of the 640-pixel screen.
        EXPECT_EQ(video.width, 640);
        EXPECT_EQ(video.height, 150);
        EXPECT_EQ(video.rate / video.scale, 15u);
        int32_t needed = 30;  // no cues: two seconds
        for (const CutsceneCue& cue : CutsceneCues(f)) {
            const int letters = int(std::strlen(cue.text)) - (cue.text[0] == '+');
            const int ms = cue.line <= 2   ? letters * 100 + 4000
                           : cue.line <= 4 ? letters * 80 + 20000
                                           : letters * 80 + 2000;
            needed = std::max(needed, cue.frame + (ms * 15 + 999) / 1000 + 15);
        }
        EXPECT_GE(video.length, needed);
        EXPECT_LT(video.length, needed + 15);
        EXPECT_EQ(audio.kind, fkAudio);
        EXPECT_NEAR(audio.length, int64_t(video.length) * 22050 / 15, 22050 / 15);
        // Pictures decode at the start, at the last cue (a frame between key frames) and at
        // the end, where the bar is full.
        PlatFilmDecoder* d = nullptr;
        ASSERT_EQ(PlatFilmOpenDecoder(film, 0, 16, 0xF800, 0x07E0, 0x001F, &d), prOk);
        const auto cues = CutsceneCues(f);
        for (int32_t frame : {0, cues.empty() ? 1 : cues.back().frame, video.length - 1}) {
            PlatFilmPicture p{};
            ASSERT_EQ(PlatFilmGetFrame(d, frame, &p), prOk) << frame;
            ASSERT_EQ(p.width, 640);
        }
        // The bar across the picture, x 42-597 on picture row 110 (stored bottom-up: row 39),
        // empty on the first frame and full on the last. The decoder dithers to 5-6-5: one
        // colour is every pixel within 2 steps of it on each channel.
        const auto Pixel = [](const PlatFilmPicture& p, int x) {
            uint16_t v;
            std::memcpy(&v, p.bits + 39 * p.stride + x * 2, 2);
            return v;
        };
        const auto Same = [](uint16_t a, uint16_t b) {
            return std::abs((a >> 11) - (b >> 11)) <= 2 &&
                   std::abs((a >> 5 & 63) - (b >> 5 & 63)) <= 2 &&
                   std::abs((a & 31) - (b & 31)) <= 2;
        };
        PlatFilmPicture first{};
        ASSERT_EQ(PlatFilmGetFrame(d, 0, &first), prOk);
        const uint16_t empty = Pixel(first, 42);
        EXPECT_TRUE(Same(Pixel(first, 597), empty));
        PlatFilmPicture last{};
        ASSERT_EQ(PlatFilmGetFrame(d, video.length - 1, &last), prOk);
        const uint16_t barStart = Pixel(last, 42), barEnd = Pixel(last, 597);
        EXPECT_FALSE(Same(barStart, empty));
        EXPECT_TRUE(Same(barEnd, barStart));
        EXPECT_FALSE(Same(Pixel(last, 598), barEnd));
        EXPECT_FALSE(Same(Pixel(last, 41), barStart));
        PlatFilmCloseDecoder(d);
        PlatFilmClose(film);
        bytes += fs::file_size(s.folder.path + "/" + f.file);
    }
    // A few colours, frames coded against the one before and a low sound rate keep some 24
    // minutes of film at the screen's width small.
    EXPECT_LT(bytes, 6'500'000u);
}

TEST_F(GreyboxTest, HoldsEveryResourceTheGameAsksFor) {
    const WrittenSet& s = FullSet();
    Use(s);
    std::vector<ResourceNumber> wanted;
    for (int32_t i = 0; i < storyWordCount; i++) {
        const StoryWord& w = storyWords[i];
        const int type = ResourceType(static_cast<ResourceNumber>(w.value));
        if (w.resource && std::set<int>{3, 4, 6, 7, 8, 10}.count(type)) wanted.push_back(w.value);
    }
    EXPECT_GE(wanted.size(), 8u);  // at least the screen aids' sprites
    const SceneManifest& computed = ComputedResources();
    for (const SpriteSpec& sprite : computed.sprites) wanted.push_back(sprite.resource);
    for (const SoundSpec& sound : computed.sounds) wanted.push_back(sound.resource);
    for (int f = 0; f < 12; f++) wanted.push_back(MakeResourceNumber(0, rtSprite, 20000 + f));
    ASSERT_EQ(GreyboxScenes().size(), 166u);
    for (int32_t scene : GreyboxScenes()) {
        const uint32_t g = static_cast<uint32_t>(scene);
        wanted.insert(wanted.end(),
                      {MakeResourceNumber(g, rtBackground, 0), MakeResourceNumber(g, rtZoneMap, 1),
                       MakeResourceNumber(g, rtZoneMap, 2)});
    }
    for (ResourceNumber v : BackgroundVariants()) wanted.push_back(v);
    wanted.push_back(MakeResourceNumber(99, rtBackground, 0));
    for (uint32_t font : {1, 3, 4, 5, 6, 7, 8, 9, 53, 104, 106})
        wanted.push_back(MakeResourceNumber(0, rtLocalized, font));
    wanted.push_back(MakeResourceNumber(6, rtTextList, 1));
    for (int piece : MusicPieces())
        wanted.push_back(MakeResourceNumber(0, rtSound, static_cast<uint32_t>(piece)));
    EXPECT_EQ(MusicPieces().size(), 177u);
    for (ResourceNumber n : wanted) EXPECT_TRUE(Has(n)) << Name(n);
    for (int32_t absent : {0, 2, 280, 409, 517, 831})
        EXPECT_FALSE(Has(MakeResourceNumber(static_cast<uint32_t>(absent), rtBackground, 0)))
            << absent;
    // The manifests' own sprites and sounds, in the kinds they ask for.
    SceneManifestRegistry manifests;
    RegisterFrontEndManifests(manifests);
    RegisterInventoryManifests(manifests);
    for (const SceneManifest* m : manifests.manifests) {
        for (const SpriteSpec& sprite : m->sprites) {
            SCOPED_TRACE(Name(sprite.resource));
            ASSERT_TRUE(Has(sprite.resource));
            EXPECT_EQ(GetSpriteFrame(sprite.resource, sprite.last + 1), nullptr);
            const SpriteFrameHeader* first = GetSpriteFrame(sprite.resource, sprite.first);
            ASSERT_NE(first, nullptr);
            const bool eightBit = sprite.kind == mskPaletted || sprite.kind == mskRunCoded ||
                                  sprite.kind == mskFigure || sprite.kind == mskAlpha;
            EXPECT_EQ(FrameIsPaletted(first), eightBit);
        }
        for (const SoundSpec& sound : m->sounds)
            EXPECT_TRUE(Has(sound.resource)) << Name(sound.resource);
    }
    // Every scene's sounds: its own list and the list it shares with other scenes.
    SceneManifestRegistry story;
    RegisterStoryManifests(story);
    for (const SceneManifest* m : story.manifests)
        for (std::span<const SoundSpec> list : {m->sounds, m->sharedSounds})
            for (const SoundSpec& sound : list)
                EXPECT_TRUE(Has(sound.resource)) << m->scene << ": " << Name(sound.resource);
    // The colony's ambience is one such list (the tunnel's noises 10.8.61-75).
    for (uint32_t i = 61; i <= 75; i++) EXPECT_TRUE(Has(MakeResourceNumber(10, rtSound, i))) << i;
    // The new-game buttons are as wide as the script spaces them.
    const ResourceNumber buttons = MakeResourceNumber(1, rtSprite, 17);
    const int widths[] = {120, 140, 100};
    for (int f = 0; f < 6; f++) EXPECT_EQ(GetSpriteWidth(buttons, f), widths[f % 3]) << f;
    // The inventory's icons are 64 pixels wide; the panel's slots lie where the runtime
    // draws the items (169-437), and the icon's places at rest hold no zone.
    EXPECT_EQ(GetSpriteWidth(MakeResourceNumber(0, rtSprite, 10105), 29), 64);
    EXPECT_EQ(GetSpriteWidth(MakeResourceNumber(0, rtSprite, 1903), 1), 640);
    const ResourceNumber panel = MakeResourceNumber(0, rtZoneMap, 1904);
    const int slotXs[] = {169, 236, 303, 370, 437};
    for (int i = 0; i < 5; i++) EXPECT_EQ(GetZoneAt(panel, slotXs[i] + 32, 412), 11 - i);
    EXPECT_EQ(GetZoneAt(panel, 300, 360), 1);
    for (int x : {0, 63, 576, 639}) EXPECT_EQ(GetZoneAt(panel, x, 412), 0) << x;
}

// The animated cursors take the pointer's place (no marker is drawn while one shows): every
// frame, drawn where the tick draws it (the pointer less the cursor's offset, kept within its
// ranges), covers the pointer and stays on the screen.
TEST_F(GreyboxTest, TheAnimatedCursorsCoverThePointer) {
    Use(FullSet());
    struct Cursor {
        uint32_t index;
        int last, dx, dy, maxX, maxY;
    };
    const Cursor cursors[] = {
        {1031, 10, 15, 42, 610, 430},  // arrow down
        {1032, 10, 9, 15, 590, 450},   // arrow left
        {1033, 10, 42, 15, 590, 450},  // arrow right
        {1034, 10, 14, 7, 610, 430},   // arrow up
        {1035, 39, 35, 22, 570, 435},  // vent exit
    };
    for (const Cursor& c : cursors) {
        for (int frame = 0; frame <= c.last; frame++) {
            SCOPED_TRACE(testing::Message() << "0.7." << c.index << " frame " << frame);
            const SpriteFrameHeader* h =
                GetSpriteFrame(MakeResourceNumber(0, rtSprite, c.index), frame);
            ASSERT_NE(h, nullptr);
            EXPECT_LE(h->xOffset, c.dx);
            EXPECT_GT(h->xOffset + h->width, c.dx);
            EXPECT_LE(h->yOffset, c.dy);
            EXPECT_GT(h->yOffset + h->height, c.dy);
            EXPECT_GE(h->xOffset, 0);
            EXPECT_GE(h->yOffset, 0);
            EXPECT_LE(c.maxX + h->xOffset + h->width, 640);
            EXPECT_LE(c.maxY + h->yOffset + h->height, 480);
        }
    }
}

TEST_F(GreyboxTest, LayoutPointsLieInTheirZones) {
    const WrittenSet& s = LightSet();
    Use(s);
    const std::vector<LayoutLine> lines = ReadLayout(s.folder.path + "/greybox-layout.txt");
    SceneManifestRegistry manifests;
    RegisterStoryManifests(manifests);
    std::map<std::pair<int, int>, std::set<int>> zones;  // (scene, map) -> zones
    for (const LayoutLine& l : lines) {
        SCOPED_TRACE(l.kind + " " + std::to_string(l.scene) + " " + std::to_string(l.zone));
        ASSERT_TRUE(l.kind == "hotspot" || l.kind == "walk" || l.kind == "window");
        const ResourceNumber map =
            l.window ? l.window
                     : MakeResourceNumber(static_cast<uint32_t>(l.scene), rtZoneMap,
                                          static_cast<uint32_t>(l.map));
        EXPECT_EQ(GetZoneAt(map, l.x, l.y), l.zone);
        zones[{l.scene, l.map}].insert(l.zone);
        // Clear of the rectangles the scene's script tests itself (unless the zone lies inside
        // one, as the credits page's back button does).
        const SceneManifest* m = manifests.Find(l.scene);
        if (m && l.map == 2) {
            for (const ManifestRect& r : m->codeRects) EXPECT_FALSE(r.Contains(l.x, l.y));
        }
    }
    const std::set<int> sevenZones = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(zones[std::make_pair(1, 2)], sevenZones);
    EXPECT_EQ(zones[std::make_pair(1, 3)], sevenZones);
    for (const LayoutLine& l : lines)
        if (l.scene == 1 && l.map == 3 && l.zone == 6) {
            EXPECT_GE(l.x, 550);
            EXPECT_GE(l.y, 450);
        }
    // A scene the manifests do not know (the first such of the table with a walk area, while
    // there is one): the default grid and walk zone.
    int32_t unknown = 0;
    for (const SceneTableRow& row : sceneTable)
        if (row.walkArea && manifests.Find(row.scene) == nullptr) {
            unknown = row.scene;
            break;
        }
    if (unknown != 0) {
        EXPECT_EQ(zones[std::make_pair(unknown, 2)].size(), 63u) << unknown;
        EXPECT_EQ(zones[std::make_pair(unknown, 1)], std::set<int>{1}) << unknown;
    }
    EXPECT_TRUE(zones[std::make_pair(830, 2)].empty());  // the epilogue: no hotspots, no floor
    EXPECT_TRUE(zones[std::make_pair(830, 1)].empty());
    const std::set<int> roomWalkZones = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(zones[std::make_pair(109, 1)], roomWalkZones);
    EXPECT_TRUE(zones[std::make_pair(8, 2)].empty());
    for (int scene : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(zones[std::make_pair(scene, 1)].empty()) << scene;
}

TEST_F(GreyboxTest, FontsMeasureAsTheScreensSpaceThem) {
    Use(LightSet());
    textHooks.getFontMetric = FixtureFontMetric;
    int32_t widest = 0, height = 0;
    EXPECT_EQ(MeasureTextLines("NEW GAME", 207, &widest, &height), 1);
    EXPECT_EQ(height, 16);
    EXPECT_GT(widest, 40);
    const std::map<int, int> heights = {{200, 16}, {207, 16}, {209, 10},
                                        {203, 12}, {208, 12}, {204, 20}};
    for (auto [font, expected] : heights) {
        EXPECT_EQ(MeasureTextLines("Ag", font, &widest, &height), 1);
        EXPECT_EQ(height, expected) << font;
    }
    // The pager's lines fit its 59-character rows.
    const ResourceNumber pager = MakeResourceNumber(6, rtTextList, 1);
    const int visible = CountTextListLines(pager);
    EXPECT_GE(visible, 50);
    for (int n = 0; n < visible; n++) {
        char text[maxTextListLineLength + 1];
        EXPECT_LE(std::strlen(CopyTextListLine(text, GetTextListLine(pager, n))), 59u) << n;
    }
}

TEST_F(GreyboxTest, TwoRunsGiveTheSameFiles) {
    const WrittenSet& first = FullSet();
    const WrittenSet second{GreyboxOptions{}};
    ASSERT_TRUE(first.complete && second.complete);
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(first.folder.path))
        names.push_back(e.path().filename().string());
    size_t count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(second.folder.path))
        count += e.is_regular_file();
    EXPECT_EQ(count, names.size());
    for (const std::string& name : names)
        EXPECT_TRUE(ReadAll(first.folder.path + "/" + name) ==
                    ReadAll(second.folder.path + "/" + name))
            << name;
}

TEST_F(GreyboxTest, ARewriteKeepsSavesAndSettings) {
    GreyboxSet tiny;
    tiny.resources.Add(MakeResourceNumber(1, rtSound, 1), {1, 2});
    ResourceFixtureFolder folder;
    WriteGreybox(tiny, folder.path);
    for (const char* name : {"QUIL001.SAV", "THEQUIL.INI", "0000ABCD.RES", "intro1n.avi"})
        std::ofstream(folder.path + "/" + name) << "x";
    GreyboxSet other;
    other.resources.Add(MakeResourceNumber(1, rtSound, 2), {3});
    WriteGreybox(other, folder.path);
    EXPECT_TRUE(fs::exists(folder.path + "/QUIL001.SAV"));
    EXPECT_TRUE(fs::exists(folder.path + "/THEQUIL.INI"));
    EXPECT_FALSE(fs::exists(folder.path + "/0000ABCD.RES"));
    EXPECT_FALSE(fs::exists(folder.path + "/intro1n.avi"));
    EXPECT_FALSE(fs::exists(folder.path + "/00480001.RES"));
    EXPECT_TRUE(fs::exists(folder.path + "/00480002.RES"));
}

// The set-up's disc: every row of the table in QUILCD, the resources in the three libraries
// the install levels split them by, the program copied with its execute permission and the
// link SETUP.EXE to it.
TEST_F(GreyboxTest, TheDiscHoldsTheTableInThreeLibraries) {
    GreyboxSet set;
    SceneManifestRegistry manifests;
    RegisterStoryManifests(manifests);
    ASSERT_TRUE(BuildGreybox(manifests, {.scenes = {51}, .musicMilliseconds = 50}, &set));
    ResourceFixtureFolder folder;
    const std::string program = folder.path + "/program";
    std::ofstream(program) << "#!/bin/sh\n";
    WriteGreyboxDisc(set, folder.path + "/disc", program);
    const std::string data = folder.path + "/disc/QUILCD";
    size_t files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(data)) files += e.is_regular_file();
    EXPECT_EQ(files, 21u);
    for (const InstalledFile& row : installedFileTable) {
        if (row.discMask == 0) break;
        EXPECT_TRUE(fs::is_regular_file(data + "/" + row.name)) << row.name;
    }
    for (const char* name : {"QUILDEMO.LST", "QUIL005.SAV", "QDMO010.SAV"})
        EXPECT_EQ(fs::file_size(data + "/" + name), 0u) << name;
    EXPECT_EQ(ReadAll(data + "/THEQUIL.EXE"), "#!/bin/sh\n");
    EXPECT_NE(fs::status(data + "/THEQUIL.EXE").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(fs::read_symlink(folder.path + "/disc/SETUP.EXE"), fs::absolute(program));
    EXPECT_EQ(ReadAll(folder.path + "/disc/QUILCD.TAG"), "1");

    ASSERT_EQ(UseResourceFolder(data), 1);
    std::set<int> libraries;
    for (int i = 0; i < resourceCount; i++) {
        const ResourceDirEntry& e = resourceDirectory[i];
        const ResourceNumber n = e.number;
        const bool music =
            ResourceType(n) == rtSound && ResourceGroup(n) == 0 && ResourceIndex(n) >= 10000;
        const int expected = ResourceType(n) == rtBackground ? 2 : music ? 101 : 1;
        EXPECT_EQ(e.library, expected) << Name(n);
        libraries.insert(e.library);
    }
    EXPECT_EQ(libraries, (std::set<int>{1, 2, 101}));
    uint32_t size = 0;
    EXPECT_NE(GetResource(MakeResourceNumber(51, rtBackground, 0), &size), nullptr);
    EXPECT_GT(size, 0u);
}

TEST(GreyboxZones, SeededWalkZonesGiveNearbyTargetsZonesOfTheirOwn) {
    constexpr WalkZoneSpec zones[] = {
        {.zone = 1, .seed = {300, 400}},
        {.zone = 2, .seed = {306, 400}},
        {.zone = 3, .rect = {0, 300, 100, 340}},
    };
    constexpr ManifestRect floor[] = {{0, 360, 640, 480}};
    const ZoneRaster r = PaintWalkZones(zones, floor);
    const std::vector<uint8_t> map = EncodeZoneMap(r);
    const auto at = [&](int x, int y) {
        return ZoneInMap(map.data(), static_cast<uint32_t>(map.size()), x, y);
    };
    EXPECT_EQ(at(300, 400), 1);
    EXPECT_EQ(at(306, 400), 2);
    EXPECT_EQ(at(50, 320), 3);
    EXPECT_EQ(at(300, 350), 0);  // above the floor
    EXPECT_EQ(at(10, 470), 1);
    EXPECT_EQ(at(630, 470), 2);
    ManifestPoint p;
    constexpr ManifestRect keepClear[] = {{0, 300, 60, 340}};
    ASSERT_TRUE(FindClickPoint(r, 3, {20, 310}, keepClear, &p));
    EXPECT_EQ(at(p.x, p.y), 3);
    EXPECT_GE(p.x, 60);
    EXPECT_FALSE(FindClickPoint(r, 9, {20, 310}, {}, &p));
}

TEST(GreyboxZones, SeededHotspotsReachOnlyTheirRadius) {
    constexpr HotspotZoneSpec zones[] = {
        {.zone = 5, .seed = {100, 100}, .reach = 20},
        {.zone = 6, .rect = {90, 90, 96, 96}},
        {.map = 3, .zone = 7, .rect = {0, 0, 640, 480}},
    };
    const ZoneRaster r = PaintHotspots(640, 480, zones, 2);
    EXPECT_EQ(r.At(110, 100), 5);
    EXPECT_EQ(r.At(130, 100), 0);
    EXPECT_EQ(r.At(92, 92), 6);  // the rectangle wins over the seed
    EXPECT_EQ(r.At(400, 400), 0);
}

TEST(GreyboxManifests, OneManifestPerSceneAndConflictsAreReported) {
    SceneManifestRegistry registry;
    RegisterStoryManifests(registry);
    std::set<int32_t> scenes;
    for (const SceneManifest* m : registry.manifests)
        EXPECT_TRUE(m->scene == 0 || scenes.insert(m->scene).second) << m->scene;
    static constexpr SpriteSpec one[] = {{MakeResourceNumber(0, rtSprite, 20000), 0, 5, mskTag}};
    static constexpr SceneManifest clash{.scene = 900, .sprites = one};
    EXPECT_TRUE(registry.Add(clash));
    EXPECT_FALSE(registry.Add(clash));
    GreyboxSet set;
    EXPECT_FALSE(
        BuildGreybox(registry, {.scenes = {900}, .films = false, .musicMilliseconds = 20}, &set));
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_NE(set.errors[0].find("0.7.20000"), std::string::npos) << set.errors[0];
}

}  // namespace

// Every background of every manifest: its labels (the zones' and the buttons' pictured ones)
// lie on the screen and no two cover each other; the menu's buttons carry one label each.
TEST(GreyboxLabels, NoTwoLabelsOfABackgroundOverlap) {
    const WrittenSet& s = FullSet();
    ASSERT_TRUE(s.complete);
    size_t backgrounds = 0;
    for (const auto& [number, labels] : s.set.labels) {
        SCOPED_TRACE(Name(number));
        ++backgrounds;
        for (size_t i = 0; i < labels.size(); ++i) {
            const ManifestRect& a = labels[i].box;
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 640 && a.bottom <= 480)
                << labels[i].text;
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const ManifestRect& b = labels[j].box;
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom &&
                             b.top < a.bottom)
                    << labels[i].text << " and " << labels[j].text;
            }
        }
    }
    EXPECT_GT(backgrounds, 150u);
    // Main menu: the seven buttons' labels once each, without the zone numbers.
    std::multiset<std::string> menu;
    for (const PlacedLabel& l : s.set.labels.at(MakeResourceNumber(1, rtBackground, 0)))
        menu.insert(l.text);
    for (const char* button :
         {"NEW GAME", "CONTINUE", "LOAD/SAVE", "EXTRAS", "OPTIONS", "CREDITS", "QUIT"}) {
        EXPECT_EQ(menu.count(button), 1u) << button;
        EXPECT_EQ(menu.count(std::string("1 ") + button), 0u);
    }
    // Room 101's crowded labels: each zone's number is shown once.
    std::map<std::string, int> numbers;
    for (const PlacedLabel& l : s.set.labels.at(MakeResourceNumber(101, rtBackground, 0)))
        ++numbers[l.text.substr(0, l.text.find(' '))];
    for (const char* zone : {"8", "15", "16", "20"}) EXPECT_EQ(numbers[zone], 1) << zone;
}

// The film screen waits a second on its background before every film: plain black, no title
// and no zone drawn. Its zones (RETRY, IGNORE, QUIT) are the error box's buttons, which the
// box's own sprite 5.7.1 draws with their labels (frames 1-3, lit 4-6) only while it shows;
// they stay clickable there. The load/save screen beside it keeps its drawn buttons.
TEST_F(GreyboxTest, TheFilmScreenIsBlackAndOnlyTheErrorBoxShowsItsButtons) {
    const WrittenSet& s = LightSet();
    Use(s);
    uint32_t size = 0;
    const uint8_t* film = GetResource(MakeResourceNumber(5, rtBackground, 0), &size);
    ASSERT_NE(film, nullptr);
    ASSERT_EQ(size, 256u + 640 * 480 * 2);
    size_t lit = 0;
    for (uint32_t at = 256; at < size; at += 2) lit += film[at] != 0 || film[at + 1] != 0;
    EXPECT_EQ(lit, 0u) << "pixels not black";
    EXPECT_TRUE(s.set.labels.at(MakeResourceNumber(5, rtBackground, 0)).empty());
    EXPECT_FALSE(s.set.labels.at(MakeResourceNumber(7, rtBackground, 0)).empty());

    const ResourceNumber buttons = MakeResourceNumber(5, rtSprite, 1);
    const std::pair<int, const char*> zones[] = {{1, "RETRY"}, {2, "IGNORE"}, {3, "QUIT"}};
    for (const auto& [zone, label] : zones) {
        SCOPED_TRACE(label);
        int x = 0, y = 0;
        ASSERT_TRUE(LayoutPoint(s.folder.path, 5, 2, zone, &x, &y));
        EXPECT_EQ(GetZoneAt(MakeResourceNumber(5, rtZoneMap, 2), x, y), zone);
        for (int frame : {zone, zone + 3}) {
            const SpriteFrame f = GetSpriteFrameData(buttons, frame);
            ASSERT_NE(f.header, nullptr) << frame;
            const int left = f.header->xOffset, top = f.header->yOffset;
            const int right = left + f.header->width, bottom = top + f.header->height;
            EXPECT_TRUE(left <= x && x < right && top <= y && y < bottom)
                << "frame " << frame << " at " << left << "," << top << "-" << right << ","
                << bottom;
        }
    }
}

// A close-up's whole picture outlines its window's zones: the medical room's controls (zone 1,
// the OUT button, x 20-69, y 20-59 of the window) edged in the zone's colour, plain inside.
TEST_F(GreyboxTest, ACloseUpPictureOutlinesItsZones) {
    const WrittenSet& s = FullSet();
    Use(s);
    const SpriteFrame f = GetSpriteFrameData(MakeResourceNumber(104, rtSprite, 11), 0);
    ASSERT_NE(f.header, nullptr);
    ASSERT_EQ(f.header->width, 200);
    ASSERT_EQ(f.header->height, 200);
    const auto At = [&f](int x, int y) {
        uint16_t v;
        std::memcpy(&v, f.pixels + 2 * (y * 200 + x), 2);
        return v;
    };
    EXPECT_EQ(At(20, 40), HueColour(1));
    EXPECT_EQ(At(45, 20), HueColour(1));
    EXPECT_NE(At(45, 40), HueColour(1));
    EXPECT_EQ(At(30, 80), HueColour(4));  // zone 4, LOCK, below it
}
