#include "tests/support/scene_harness/scene_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/game_setup.h"
#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/devices.h"
#include "engine/fatal_error.h"
#include "engine/main_loop.h"
#include "engine/shell_hooks.h"
#include "engine/sound.h"
#include "engine/sound_thread.h"
#include "engine/sprite.h"
#include "engine/winmain.h"
#include "frontend/front_end.h"
#include "items/inventory_objects.h"
#include "items/inventory_panel.h"
#include "items/memorizer_texts.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/instance.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/colour_tables.h"
#include "runtime/conversation.h"
#include "runtime/disc.h"
#include "runtime/echoes.h"
#include "runtime/frame_input.h"
#include "runtime/game_tick.h"
#include "runtime/gestures.h"
#include "runtime/inventory.h"
#include "runtime/inventory_words.h"
#include "runtime/lines.h"
#include "runtime/lines_words.h"
#include "runtime/music_themes.h"
#include "runtime/random.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_runner.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/speech_colours.h"
#include "runtime/text_colours.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/sound_fixture.h"
#include "tools/greybox/story_manifests.h"
#include "tools/greybox/tables.h"
#include "tools/play/demo_parts.h"

namespace fs = std::filesystem;

namespace {

SceneHarness* activeHarness = nullptr;
int32_t (*innerSaveGame)() = nullptr;

// A generated set, written once per test program for each choice of scenes and manifests.
// Without a test's own manifests the files are also kept on disk beside the test program,
// so its other processes (ctest runs one per test) link them instead of generating again.
struct CachedData {
    std::optional<GreyboxSet> set;  // built when first asked for where the files came from disk
    std::unique_ptr<ResourceFixtureFolder> owned;
    std::string path;                 // the generated files
    std::set<ResourceNumber> placed;  // sprites whose frames show the manifests' pictures
    SceneManifestRegistry manifests;
    GreyboxOptions generate;
    bool demoParts = false;  // the demo parts made on the written set
    // The set's files by name, with the inode their links share.
    std::unordered_map<std::string, ino_t> files;
};

// The folder of the last harness on an unedited set, kept for the next harness on the same set:
// linking the set's files anew for each test costs more than most tests.
struct KeptRoot {
    std::string folder;
    const CachedData* data = nullptr;
    bool inUse = false;
    void Drop() {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
        folder.clear();
        data = nullptr;
    }
    ~KeptRoot() { Drop(); }
};
KeptRoot kept;

// The regular files of `folder` by name, with their inodes; false when it cannot be read.
bool ListFolder(const std::string& folder, std::unordered_map<std::string, ino_t>* files,
                std::vector<std::string>* others) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (e->d_type == DT_REG)
            files->emplace(name, e->d_ino);
        else if (others)
            others->push_back(name);
        else
            files->emplace(name, 0);
    }
    closedir(dir);
    return true;
}

// Leaves only the set's own files in `folder`, as a fresh harness finds it: anything else the
// last game or test wrote is removed, and a set file removed or replaced is linked again.
bool ClearKeptRoot(const std::string& folder, CachedData& data) {
    if (data.files.empty() && !ListFolder(data.path, &data.files, nullptr)) return false;
    std::unordered_map<std::string, ino_t> found;
    std::vector<std::string> stray;
    if (!ListFolder(folder, &found, &stray)) return false;
    for (const auto& [name, inode] : found) {
        const auto file = data.files.find(name);
        if (file == data.files.end() || file->second != inode) stray.push_back(name);
    }
    std::error_code ec;
    for (const std::string& name : stray)
        if (fs::remove_all(fs::path(folder) / name, ec); ec) return false;
    for (const auto& [name, inode] : data.files) {
        const auto there = found.find(name);
        if (there != found.end() && there->second == inode) continue;
        fs::create_hard_link(fs::path(data.path) / name, fs::path(folder) / name, ec);
        if (ec) return false;
    }
    return true;
}

// Writes the set into `folder`, then the demo parts when the set asks for them.
void WriteSet(const CachedData& data, const std::string& folder) {
    WriteGreybox(*data.set, folder);
    if (!data.demoParts) return;
    DemoPartsResult made;
    if (!MakeDemoParts(folder, folder, {}, &made)) ADD_FAILURE() << "demo parts: " << made.error;
}

// The disk cache's folder for this build of the test program and `key`; empty without one.
std::string DiskCacheFolder(const std::string& key) {
    const std::string build = HarnessBuildFolder();
    if (build.empty()) return {};
    char name[24];
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(key));
    return build + "/" + name;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces each file of `folder` by a hard link to the same bytes in `objects`, so sets that
// share resources keep one copy of each on disk.
void ShareFiles(const fs::path& folder, const fs::path& objects) {
    std::error_code ec;
    fs::create_directories(objects, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string bytes = ReadWhole(e.path());
        char name[48];
        std::snprintf(name, sizeof name, "%016zx-%zu", std::hash<std::string>{}(bytes),
                      bytes.size());
        const fs::path object = objects / name;
        std::error_code linked;
        fs::create_hard_link(e.path(), object, linked);
        if (!linked || ReadWhole(object) != bytes) continue;  // the first copy, or a clash
        const fs::path staging = e.path().string() + ".link";
        fs::create_hard_link(object, staging, linked);
        if (!linked) fs::rename(staging, e.path(), linked);
        if (linked) fs::remove(staging, ec);
    }
}

// Generates the set into the disk cache's `to`; another process may have put it there first.
bool GenerateOnDisk(CachedData& data, const std::string& to) {
    std::error_code ec;
    const std::string staging = to + ".part" + std::to_string(getpid());
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    if (ec) return false;
    WriteSet(data, staging);
    ShareFiles(staging, fs::path(to).parent_path() / "objects");
    fs::rename(staging, to, ec);
    if (ec) fs::remove_all(staging, ec);
    return fs::is_directory(to, ec);
}

// The scenes whose backgrounds a set needs: none named (every scene) when the game's table or
// its manifests know every scene asked for, so the tests of those share one set; otherwise the
// test's own scenes.
std::vector<int32_t> SetScenes(const HarnessOptions& options) {
    std::vector<int32_t> scenes = options.scenes;
    std::sort(scenes.begin(), scenes.end());
    static const std::set<int32_t> known = [] {
        std::set<int32_t> k(GreyboxScenes().begin(), GreyboxScenes().end());
        SceneManifestRegistry manifests;
        RegisterStoryManifests(manifests);
        for (const SceneManifest* m : manifests.manifests)
            if (m->scene != 0) k.insert(m->scene);
        return k;
    }();
    if (std::all_of(scenes.begin(), scenes.end(), [](int32_t s) { return known.count(s) != 0; }))
        scenes.clear();
    return scenes;
}

CachedData& DataFor(const HarnessOptions& options) {
    static std::map<std::string, std::unique_ptr<CachedData>> cache;
    const std::vector<int32_t> scenes = SetScenes(options);
    std::ostringstream key;
    for (int32_t s : scenes) key << s << ',';
    for (const SceneManifest* m : options.manifests) key << m << ';';
    if (options.demoParts) key << "demo parts";
    std::unique_ptr<CachedData>& data = cache[key.str()];
    if (data) return *data;
    data = std::make_unique<CachedData>();
    RegisterStoryManifests(data->manifests);
    for (const SceneManifest* m : options.manifests)
        if (!data->manifests.Add(*m)) ADD_FAILURE() << "a second manifest for scene " << m->scene;
    data->generate = {.scenes = scenes, .films = false, .musicMilliseconds = 100};
    if (options.demoParts) {
        // The whole set with its films, as the generator program writes it.
        data->generate = {.musicMilliseconds = 100};
        data->demoParts = true;
    }
    for (const SceneManifest* m : data->manifests.manifests)
        for (const SpriteSpec& sprite : m->sprites)
            if (!sprite.pictures.empty()) data->placed.insert(sprite.resource);

    const std::string disk = options.manifests.empty() ? DiskCacheFolder(key.str()) : "";
    // One process generates a set while the others that need it wait (the lock goes with the
    // process, should it die).
    const int lock = disk.empty() ? -1 : open((disk + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    std::error_code ec;
    if (!disk.empty() && fs::is_directory(disk, ec)) {
        data->path = disk;
    } else {
        data->set.emplace();
        bool built = BuildGreybox(data->manifests, data->generate, &*data->set);
        if (!built)
            for (const std::string& e : data->set->errors) ADD_FAILURE() << "greybox: " << e;
        if (built && !disk.empty() && GenerateOnDisk(*data, disk)) {
            data->path = disk;
        } else {
            data->owned = std::make_unique<ResourceFixtureFolder>();
            data->path = data->owned->path;
            WriteSet(*data, data->path);
        }
    }
    if (lock >= 0) close(lock);
    return *data;
}

void ListenToSound(ResourceNumber sound, int32_t volume, int32_t frequency, int32_t pan,
                   int32_t loop) {
    if (activeHarness)
        activeHarness->sounds.push_back({activeHarness->frame, sound, volume, frequency, pan, loop,
                                         nextSoundVolumeTarget, nextSoundPanTarget,
                                         nextSoundWaitFor});
}

int32_t RecordSaveGame() {
    if (activeHarness)
        activeHarness->saveLoads.push_back(
            {activeHarness->frame, saveLoadRequest, loadSlot, saveSlot, memorySnapshot});
    return innerSaveGame ? innerSaveGame() : 0;
}

}  // namespace

// Folders of earlier builds of the program are removed when the first of this build is made.
std::string HarnessBuildFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto stamp = fs::last_write_time(exe, ec).time_since_epoch().count();
    if (ec) return {};
    const uintmax_t size = fs::file_size(exe, ec);
    if (ec) return {};
    const fs::path root = exe.parent_path() / "harness-data";
    const std::string prefix = exe.filename().string() + "-";
    const std::string build = prefix + std::to_string(stamp) + "-" + std::to_string(size);
    if (!fs::exists(root / build, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name != build) fs::remove_all(e.path(), ec);
        }
        fs::create_directories(root / build, ec);
        if (ec) return {};
    }
    return (root / build).string();
}

SceneHarness::SceneHarness(HarnessOptions o) : options(std::move(o)) {
    if (activeHarness) ADD_FAILURE() << "one scene harness at a time";
    CachedData& data = DataFor(options);
    placedPictures = data.placed;
    if (options.editData) {
        root = EngineEnvSetUp();
        if (!data.set) {
            data.set.emplace();
            BuildGreybox(data.manifests, data.generate, &*data.set);
        }
        GreyboxSet edited = *data.set;
        options.editData(edited);
        WriteGreybox(edited, root);
    } else if (kept.data == &data && ClearKeptRoot(kept.folder, data)) {
        root = EngineEnvUse(kept.folder);
        kept.inUse = true;
    } else {
        kept.Drop();
        root = EngineEnvSetUp();
        // Linked, not copied (the game never writes a resource file); copied across devices.
        bool linked = true;
        for (const fs::directory_entry& e : fs::directory_iterator(data.path)) {
            const fs::path to = root + "/" + e.path().filename().string();
            std::error_code ec;
            fs::create_hard_link(e.path(), to, ec);
            if (ec) fs::copy_file(e.path(), to);
            linked = linked && !ec;
        }
        if (linked) {
            kept.folder = root;
            kept.data = &data;
            kept.inUse = true;
        }
    }

    const DriverOptions driver{.frameMs = options.frameMs,
                               .passMs = options.passMs,
                               .noErr = options.noErr,
                               .soundThread = options.soundThread,
                               .switches = options.switches,
                               .oneMessageAFrame = options.oneMessageAFrame};
    const bool started = Start(root, driver, [this] {
        innerSaveGame = shellHooks.saveGame;
        shellHooks.saveGame = RecordSaveGame;
        if (options.record) soundEffectListener = ListenToSound;
        activeHarness = this;
        if (options.registerScenes) options.registerScenes(gameScenes);
        PlatSetPixelFormat555(options.pixelFormat555);
        if (options.beforeStart) options.beforeStart(root);
    });
    if (!started) {
        ADD_FAILURE() << "the game did not start";
        return;
    }
    Record();
    if (closingAfterError) ADD_FAILURE() << "the game stopped at start: " << errorText;
}

SceneHarness::~SceneHarness() {
    activeHarness = nullptr;
    innerSaveGame = nullptr;
    Stop();
    PlatSetPixelFormat555(false);
    if (kept.inUse) {
        kept.inUse = false;
        EngineEnvRelease();
    } else {
        EngineEnvTearDown();
    }
}

void SceneHarness::AfterFrame() {
    if (options.eachFrame) options.eachFrame();
    if (!options.record) return;
    CheckPicturesOnScreen();
    Record();
}

void SceneHarness::Fail(const std::string& what) {
    GameDriver::Fail(what);
    ADD_FAILURE() << what;
}

namespace {

// Pictures drawn past the screen's edge by design, by their record's depth.
struct OffScreenPicture {
    int32_t depth;
    const char* why;
};
constexpr OffScreenPicture offScreenByDesign[] = {
    {cursorIconDepth, "an item in hand follows the pointer up to the screen's edge"},
    {0x27E3, "the data reader's card slides out of the reader and down off the screen"},
};

}  // namespace

// A placeholder picture of a manifest, drawn by a plain sprite record, lies wholly on the
// screen: the frame's rectangle where the renderer put it (its offsets taken, centring
// resolved).
void SceneHarness::CheckPicturesOnScreen() {
    for (int i = 0; i < displayListCount; i++) {
        const DLREC& r = displayList[i];
        if ((r.op != opSprite && r.op != opTintedSprite && r.op != opRecolouredSprite) ||
            r.x1 == nothingDrawn || !placedPictures.count(r.no))
            continue;
        const SpriteFrameHeader* h = GetSpriteFrame(r.no, r.fr);
        if (!h) continue;
        const int bottom = r.y1 + h->height - 1;
        if (r.x1 >= 0 && r.y1 >= 0 && r.x2 <= 639 && bottom <= 479) continue;
        if (std::any_of(std::begin(offScreenByDesign), std::end(offScreenByDesign),
                        [&](const OffScreenPicture& p) { return p.depth == r.Z; }))
            continue;
        if (!offScreen.insert({r.no, r.fr}).second) continue;
        ADD_FAILURE() << "scene " << currentScene << " draws picture " << ResourceGroup(r.no) << "."
                      << ResourceType(r.no) << "." << ResourceIndex(r.no) << " frame " << r.fr
                      << " at " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << bottom
                      << ", past the screen's edge";
    }
}

void SceneHarness::Record() {
    RecordedDisplay d{frame, {}, {}};
    for (int i = 0; i < displayListCount; i++) {
        DLREC r = displayList[i];
        const bool text = (r.op == opText || r.op == opTextInBox) && r.text;
        d.texts.push_back(text ? r.text : "");
        r.text = nullptr;
        d.records.push_back(r);
    }
    displays.push_back(std::move(d));
    if (currentScene != lastScene) sceneChanges.push_back({frame, lastScene, currentScene});
    lastScene = currentScene;
    if (currentLine != lastLine && currentLine != 0) lines.push_back({frame, currentLine});
    lastLine = currentLine;
    if (cutsceneToPlay != lastCutscene && cutsceneToPlay != 0)
        cutscenes.push_back({frame, cutsceneToPlay});
    lastCutscene = cutsceneToPlay;
    std::error_code ec;
    const uintmax_t logSize = fs::file_size(root + "/ERROR.LOG", ec);
    if (!ec && logSize > errorLogSize) {
        const std::string log = EngineEnvReadFile(root + "/ERROR.LOG");
        fatalErrors.push_back({frame, log.substr(std::min(errorLogSize, log.size()))});
        errorLogSize = log.size();
    }
}

void SceneHarness::ClearRecords() {
    displays.clear();
    sounds.clear();
    sceneChanges.clear();
    lines.clear();
    cutscenes.clear();
    saveLoads.clear();
    fatalErrors.clear();
}

void SceneHarness::EnterScene(int32_t scene,
                              const std::vector<std::pair<std::string, int32_t>>& words,
                              int32_t from) {
    for (const auto& [name, value] : words) Word(name) = value;
    currentScene = lastScene = from;
    nextScene = scene;
    randomState = options.randomSeed;
    randomShift = 0;
    Frame();
}

std::vector<std::pair<std::string, DLREC>> SceneHarness::Texts() const {
    std::vector<std::pair<std::string, DLREC>> found;
    if (displays.empty()) return found;
    const RecordedDisplay& d = displays.back();
    for (size_t i = 0; i < d.records.size(); i++)
        if (d.records[i].op == opText) found.emplace_back(d.texts[i], d.records[i]);
    return found;
}

std::vector<DLREC> SceneHarness::Sprites(ResourceNumber sprite) const {
    std::vector<DLREC> found;
    if (displays.empty()) return found;
    for (const DLREC& r : displays.back().records)
        if ((r.op == opSprite || r.op == opScaledSprite) && r.no == sprite) found.push_back(r);
    return found;
}

std::vector<std::string> SceneHarness::DrawnBesidesPointer() const {
    std::vector<std::string> drawn;
    if (displays.empty()) return drawn;
    const RecordedDisplay& d = displays.back();
    for (size_t i = 0; i < d.records.size(); i++) {
        const DLREC& r = d.records[i];
        if (r.op == opMarker) continue;
        char what[80];
        std::snprintf(what, sizeof what, "op %d, depth %d, sprite %d.%d.%d frame %d ", r.op, r.Z,
                      ResourceGroup(r.no), ResourceType(r.no), ResourceIndex(r.no), r.fr);
        drawn.push_back(what + d.texts[i]);
    }
    return drawn;
}

int SceneHarness::RunBlackBeforeFilm(const std::function<bool()>& done, int frameLimit,
                                     const std::string& waitingFor) {
    constexpr int32_t filmScreen = 5;
    int waited = 0;
    RunUntil(
        [&] {
            if (currentScene == filmScreen && cutsceneState == 0) {
                waited++;
                for (const std::string& r : DrawnBesidesPointer())
                    ADD_FAILURE() << "frame " << frame << ": " << r;
            }
            return done();
        },
        frameLimit, waitingFor);
    return waited;
}

void SceneHarness::StandInZone(int zone, int32_t facing) {
    int x = 0, y = 0;
    if (!LayoutPoint(currentScene, 1, zone, &x, &y))
        ADD_FAILURE() << "no walk point for zone " << zone << " of scene " << currentScene;
    PlacePlayer(x, y, facing);
    playerActor.scene = currentScene;
    playerActor.zone = zone;
}

void SceneHarness::Arrive(int32_t action, int32_t facing) {
    StandInZone(action & 0xFF, facing);
    walkAction = action;
    RunFrames(1);
}

void SceneHarness::Hold(int32_t item) {
    ReturnHeldItemsNow();
    const int32_t index = FindInventoryItem(item);
    if (index >= 0) RemoveInventoryEntryAt(index);
    heldItem = cursorShape = item;
}

void SaveToSlot(int32_t slot) {
    saveSlot = slot;
    saveLoadRequest = saveLoadSave;
    shellHooks.saveGame();
    saveLoadRequest = saveLoadNone;
}

void LoadFromSlot(int32_t slot) {
    loadSlot = slot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    shellHooks.saveGame();
    saveLoadRequest = saveLoadNone;
}

void PinRandom(uint32_t n, int32_t value) {
    for (uint32_t s = 0; s < 65536; s++) {
        randomState = static_cast<uint16_t>(s);
        randomShift = 0;
        if (Random(n) != value) continue;
        randomState = static_cast<uint16_t>(s);
        randomShift = 0;
        return;
    }
    ADD_FAILURE() << "no state gives " << value;
}
