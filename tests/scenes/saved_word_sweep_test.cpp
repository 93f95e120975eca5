// The saved-word sweep: every saved word of the registry, set alone to extreme values in a save
// the game made, loaded through the main loop; then the word's scene is entered and played
// with clicks on its hotspots, a key and a right click. A sanitizer report stops the program;
// a run that takes too long is a hang and stops it too, naming the word. A fatal error is an
// answer, not a finding: the game is started again for the next word.
//
// Each word is swept from a new game's save; a word of a game scene also from the shipped save
// (the demo parts' saves) whose part plays its scene, the save's chapter up to the next part's,
// so the scene runs with the state the part brings (the departure from save 8, the ship from
// save 9). From a save that starts in the word's scene, it plays as loaded. From a shipped save,
// a word of a colony character's record is also swept with the character walking out of and
// into the scene played (its state 2 and 3), so the walks' glides run on the word.
//
// The sweeps are dealt into shares, each about as long as a 24th of the words from a new game.
// Each run takes sharesPerRun of them one after another, rotating: after the shares the last
// run took, counted in the build folder; where no run left a count (a fresh clone, as CI's), from
// the commit under test, so that successive commits take successive shares.
// QUIL_SWEEP_SHARE=k/n picks one share, QUIL_SWEEP_ALL=1 takes every sweep and
// QUIL_SWEEP_WORD=name one word's. Words of every chapter come from the registry, so a new
// chapter's words are swept as soon as they are declared.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QUIL_SWEEP_SANITIZED 1
#endif

#include "app/game_setup.h"
#include "engine/fatal_error.h"
#include "engine/shell_state.h"
#include "platform/window.h"
#include "runtime/core_variables.h"
#include "runtime/scene_registry.h"
#include "scenes/colony/colony_characters.h"
#include "state/save_buffer.h"
#include "state/save_engine.h"
#include "state/save_file.h"
#include "state/save_request.h"
#include "state/story_state.h"
#include "tests/support/engine_env.h"
#include "tests/support/scene_harness/scene_harness.h"
#include "tests/support/source_commit.h"
#include "tools/greybox/greybox.h"

namespace {

// Negative, the most negative, large, the largest.
constexpr int32_t sweepValues[] = {-3, INT32_MIN, 1000000, INT32_MAX};
constexpr int sweepFrames = 200;
constexpr int wordShares = 24;  // a share holds as many sweeps as a 24th of the words
// The shares a run of ctest takes, one after another: as many as keep CI's run (./test.sh on two
// cores) well inside its time; a share costs about a processor minute and a half.
constexpr int sharesPerRun = 4;
constexpr int partCount = 4;  // a share's sweeps in parts, each a test of its own
// Above the shipped saves' slots, which are links into the shared set and never written.
constexpr int32_t baseSlot = 20;     // the save the game made
constexpr int32_t patchedSlot = 21;  // a base save with one word changed
constexpr int hangSeconds = 120;     // one word and value, under the sanitizers

struct SweptWord {
    const StoryWord* word;
    std::vector<SavedVariableKey> keys;  // one per element
    int32_t firstScene;                  // a front-end scene played first, or 0
    int32_t scene;                       // the game scene played
    // A word of a colony character's record: the keys of the character's scene and state, which
    // a walking sweep sets as well (none for the scene and state words themselves).
    std::vector<SavedVariableKey> walkKeys;
};

// The scenes with a case in the game's registry.
std::set<int32_t> RegisteredScenes() {
    InstallGameHooks();
    std::set<int32_t> scenes;
    for (int32_t s = 1; s < sceneNumberLimit; s++)
        if (FindSceneCase(gameScenes, s) != nullptr) scenes.insert(s);
    return scenes;
}

// A word's scene is the second word of its key: a game scene (100 and up) when it has a case,
// else the first scene with a case from it on in its hundred, else the hundred's first; below
// 100 (the front end and the runtime's words) the screen of that number when it has one, then
// the first room.
void ChooseScenes(const std::set<int32_t>& registered, uint32_t k2, SweptWord* w) {
    constexpr int32_t firstRoom = 101;
    const int32_t key = k2 < static_cast<uint32_t>(sceneNumberLimit) ? static_cast<int32_t>(k2) : 0;
    w->firstScene = 0;
    w->scene = firstRoom;
    if (key < 100) {
        if (key > 0 && registered.count(key)) w->firstScene = key;
        return;
    }
    const int32_t hundredEnd = key / 100 * 100 + 99;
    auto from = registered.lower_bound(key);
    if (from != registered.end() && *from <= hundredEnd) {
        w->scene = *from;
        return;
    }
    auto first = registered.lower_bound(key / 100 * 100);
    if (first != registered.end() && *first <= hundredEnd) w->scene = *first;
}

std::vector<SweptWord> SweptWords(const std::set<int32_t>& registered) {
    std::vector<SweptWord> words;
    int32_t count = 0;
    const SavedVariable* registry = SavedVariableRegistry(&count);
    for (int32_t i = 0; i < count; i++) {
        const SavedVariable& v = registry[i];
        if (v.variable == nullptr || v.word == nullptr) continue;
        if (words.empty() || words.back().word != v.word) {
            words.push_back({v.word, {}, 0, 0, {}});
            ChooseScenes(registered, v.key.key2, &words.back());
        }
        words.back().keys.push_back(v.key);
    }
    return words;
}

bool SameKey(const SavedVariableKey& a, const SavedVariableKey& b) {
    return a.key == b.key && a.key2 == b.key2 && a.key3 == b.key3;
}

// Marks the words of each colony character's record with the keys of its scene and state: a
// record's words are saved under KEY(300, 100 h + field) for the character's handle h.
void MarkCharacterWords(std::vector<SweptWord>* words) {
    int32_t count = 0;
    const SavedVariable* registry = SavedVariableRegistry(&count);
    for (const ColonyCharacter& c : colonyCharacters) {
        const SavedVariableKey* scene = nullptr;
        const SavedVariableKey* state = nullptr;
        for (int32_t i = 0; i < count; i++) {
            if (registry[i].variable == &c.scene) scene = &registry[i].key;
            if (registry[i].variable == &c.state) state = &registry[i].key;
        }
        ASSERT_TRUE(scene != nullptr && state != nullptr) << "handle " << c.handle;
        for (SweptWord& w : *words) {
            const SavedVariableKey& k = w.keys.front();
            if (w.keys.size() == 1 && k.key == state->key && k.key2 == state->key2 &&
                k.key3 / 100 == state->key3 / 100 && !SameKey(k, *scene) && !SameKey(k, *state))
                w.walkKeys = {*scene, *state};
        }
    }
}

// A shipped save: its slot and the scene it starts in.
struct ShippedSave {
    int32_t slot;
    int32_t scene;
};

// A colony character walking out of the scene played (its state 2) or into it (3).
constexpr int32_t walkingStates[] = {2, 3};

// One word swept from a save: a new game's (slot 0) or a shipped one; for a word of a colony
// character's record, with the character as saved (walking 0) or walking in the scene played.
struct Sweep {
    const SweptWord* word;
    ShippedSave from;
    int32_t walking;
};

// The sweeps: each word from a new game; a word of a game scene (its key names one) also from
// the shipped save whose part plays that scene. A part plays from its save's chapter (the
// hundred of its scene; its own scene where an earlier save starts in the same chapter) up to
// where the next part's begins, the last one to the end. A word of a colony character's record
// is swept from each of these saves also with the character walking out and walking in.
std::vector<Sweep> Sweeps(const std::vector<SweptWord>& words, std::vector<ShippedSave> saves) {
    std::sort(saves.begin(), saves.end(),
              [](const ShippedSave& a, const ShippedSave& b) { return a.scene < b.scene; });
    std::vector<int32_t> starts;
    for (size_t i = 0; i < saves.size(); i++) {
        const int32_t chapter = saves[i].scene / 100 * 100;
        starts.push_back(i > 0 && saves[i - 1].scene / 100 * 100 == chapter ? saves[i].scene
                                                                            : chapter);
    }
    std::vector<Sweep> sweeps;
    for (const SweptWord& w : words) {
        sweeps.push_back({&w, {0, 0}, 0});
        if (w.keys.front().key2 < 100) continue;  // the front end's and the runtime's words
        for (size_t i = 0; i < saves.size(); i++) {
            const int32_t end = i + 1 < saves.size() ? starts[i + 1] : sceneNumberLimit;
            if (w.scene < starts[i] || w.scene >= end) continue;
            sweeps.push_back({&w, saves[i], 0});
            if (!w.walkKeys.empty())
                for (int32_t walking : walkingStates) sweeps.push_back({&w, saves[i], walking});
        }
    }
    return sweeps;
}

// "name (scene s)", or "name = value (scene s)" for one run, "from save k" for a shipped save.
std::string Describe(const Sweep& sweep, const int32_t* value = nullptr) {
    const SweptWord& w = *sweep.word;
    std::ostringstream s;
    s << w.word->name;
    if (value != nullptr) s << " = " << *value;
    s << " (";
    if (sweep.from.slot != 0) s << "from save " << sweep.from.slot << ", ";
    s << "scene ";
    if (w.firstScene) s << w.firstScene << ", then ";
    s << w.scene;
    if (sweep.walking != 0) s << ", its character walking " << (sweep.walking == 2 ? "out" : "in");
    s << ")";
    return s.str();
}

// Names the run in progress when a sanitizer stops the program.
char runInProgress[256];
#ifdef QUIL_SWEEP_SANITIZED
void NameTheRun() {
    std::fprintf(stderr, "saved-word sweep: stopped during %s\n", runInProgress);
}
#endif

// Stops the program when one run goes on for too long, naming it.
class Watchdog {
public:
    Watchdog() : thread([this] { Watch(); }) {
#ifdef QUIL_SWEEP_SANITIZED
        __sanitizer_set_death_callback(NameTheRun);
#endif
    }
    ~Watchdog() {
        stop = true;
        thread.join();
    }
    void Start(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        current = what;
        started = Now();
        std::snprintf(runInProgress, sizeof runInProgress, "%s", what.c_str());
    }

private:
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Watch() {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::lock_guard<std::mutex> lock(mutex);
            if (started != 0 && Now() - started > hangSeconds) {
                std::fprintf(stderr, "saved-word sweep: no end after %d s: %s\n", hangSeconds,
                             current.c_str());
                std::abort();
            }
        }
    }
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::string current;
    int64_t started = 0;
    std::thread thread;
};

// The layout file's hotspot points per scene.
std::map<int32_t, std::vector<std::pair<int, int>>> HotspotPoints(const std::string& folder) {
    std::map<int32_t, std::vector<std::pair<int, int>>> points;
    std::istringstream in(EngineEnvReadFile(folder + "/" + greyboxLayoutFile));
    std::string line, kind;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int scene = 0, map = 0, zone = 0, x = 0, y = 0;
        if (fields >> kind && kind == "hotspot" && fields >> scene >> map >> zone >> x >> y)
            points[scene].push_back({x, y});
    }
    return points;
}

std::string SlotFile(const std::string& folder, int32_t slot) {
    char name[32];
    FormatSaveFileName(name, sizeof name, slot);
    return folder + "/" + name;
}

// The base save with every element of the sweep's word set to `value` (and for a walking
// sweep, its character in the scene played in the walking state), checksums made again.
std::vector<char> Patched(const std::vector<char>& base, const Sweep& run, int32_t value,
                          int* found) {
    const SweptWord& w = *run.word;
    std::vector<char> file = base;
    GameHeader header;
    std::memcpy(&header, file.data(), sizeof header);
    const int32_t count = static_cast<int32_t>(header.blockCount);
    std::vector<GameBlock> blocks(static_cast<size_t>(count));
    std::memcpy(blocks.data(), file.data() + saveFileHeadSize, blocks.size() * sizeof(GameBlock));
    *found = 0;
    for (GameBlock& b : blocks) {
        const SavedVariableKey key{b.key, b.key2, b.key3};
        for (const SavedVariableKey& k : w.keys) {
            if (SameKey(key, k)) {
                b.value = static_cast<uint32_t>(value);
                ++*found;
            }
        }
        if (run.walking != 0 && SameKey(key, w.walkKeys[0]))
            b.value = static_cast<uint32_t>(w.scene);
        if (run.walking != 0 && SameKey(key, w.walkKeys[1]))
            b.value = static_cast<uint32_t>(run.walking);
    }
    const SaveChecksums sums = ComputeSaveChecksums(blocks.data(), count);
    header.checksum1 = sums.rotl;
    header.checksum2 = sums.rotr;
    header.checksum3 = sums.sum;
    header.checksum4 = sums.exclusiveOr;
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + saveFileHeadSize, blocks.data(), blocks.size() * sizeof(GameBlock));
    return file;
}

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of its own: a name linked into the shared set is unlinked first, never written through.
void WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The scene a save starts in (its nextScene), 0 when the bytes hold none.
int32_t SavedScene(const std::vector<char>& save) {
    if (save.size() < static_cast<size_t>(saveFileHeadSize)) return 0;
    GameHeader header;
    std::memcpy(&header, save.data(), sizeof header);
    const size_t count = header.blockCount;
    if (save.size() < saveFileHeadSize + count * sizeof(GameBlock)) return 0;
    for (size_t i = 0; i < count; i++) {
        GameBlock b;
        std::memcpy(&b, save.data() + saveFileHeadSize + i * sizeof(GameBlock), sizeof b);
        if (b.key == coreKeyBase + 6 && b.key2 == 0 && b.key3 == 0)
            return static_cast<int32_t>(b.value);
    }
    return 0;
}

// The game on the demo parts' set, with the save it made of a new game in the first room and
// the shipped saves of the parts.
class SweepGame {
public:
    SceneHarness& Game() {
        if (!game) Start();
        return *game;
    }
    void Restart() { game.reset(); }
    // The base save of a sweep: the new game's, or the shipped save's bytes.
    const std::vector<char>& BaseSave(int32_t slot) {
        if (slot == 0) return baseSave;
        return shippedSaves[slot];
    }
    // The shipped saves in slot order (read on the first start).
    std::vector<ShippedSave> Shipped() {
        Game();
        std::vector<ShippedSave> saves;
        for (const auto& [slot, bytes] : shippedSaves) saves.push_back({slot, SavedScene(bytes)});
        return saves;
    }
    const std::map<int32_t, std::vector<std::pair<int, int>>>& Points() const { return points; }

private:
    void Start() {
        HarnessOptions o;
        o.demoParts = true;
        o.record = false;
        game = std::make_unique<SceneHarness>(o);
        if (points.empty()) points = HotspotPoints(game->Folder());
        if (shippedSaves.empty()) {
            for (int32_t slot = firstNormalSlot; slot < baseSlot; slot++) {
                std::vector<char> bytes = ReadFile(SlotFile(game->Folder(), slot));
                if (SavedScene(bytes) != 0) shippedSaves[slot] = std::move(bytes);
            }
        }
        if (baseSave.empty()) {
            loadSlot = newGameLoadSlot;
            memorySnapshot = 0;
            saveLoadRequest = saveLoadLoad;
            game->RunFrames(60);
            saveSlot = baseSlot;
            saveLoadRequest = saveLoadSave;
            game->RunFrames(2);
            baseSave = ReadFile(SlotFile(game->Folder(), baseSlot));
            ASSERT_GE(baseSave.size(), static_cast<size_t>(saveFileHeadSize))
                << "the game made no save of a new game";
        } else {
            WriteFile(SlotFile(game->Folder(), baseSlot), baseSave);
        }
    }

    std::unique_ptr<SceneHarness> game;
    std::vector<char> baseSave;
    std::map<int32_t, std::vector<char>> shippedSaves;
    std::map<int32_t, std::vector<std::pair<int, int>>> points;
};

// Plays `frames` frames of the current scene: a click on the next hotspot every tenth frame,
// a key halfway, a right click at three quarters. False when a fatal error closed the game.
bool Play(SweepGame& sweep, int frames) {
    SceneHarness& game = sweep.Game();
    size_t next = 0;
    for (int i = 0; i < frames; i++) {
        if (closingAfterError) return false;
        const auto points = sweep.Points().find(currentScene);
        if (i % 10 == 5 && points != sweep.Points().end() && !points->second.empty()) {
            const auto [x, y] = points->second[next++ % points->second.size()];
            game.ClickAt(x, y);
        } else if (i == frames / 2) {
            game.PressKey(vkSpace, ' ');
        } else if (i == frames * 3 / 4) {
            game.RightClick(320, 240);
        } else {
            game.RunFrames(1);
        }
    }
    return !closingAfterError;
}

// One word at one value: the patched save loaded, the word's scenes entered and played; from a
// shipped save that starts in the word's scene, that scene as loaded.
void SweepOnce(SweepGame& sweep, const Sweep& run, int32_t value) {
    const SweptWord& w = *run.word;
    SceneHarness& game = sweep.Game();
    const std::vector<char>& base = sweep.BaseSave(run.from.slot);
    if (base.empty()) return;
    int found = 0;
    WriteFile(SlotFile(game.Folder(), patchedSlot), Patched(base, run, value, &found));
    EXPECT_EQ(found, static_cast<int>(w.keys.size())) << w.word->name << " not in the save";
    loadSlot = patchedSlot;
    memorySnapshot = 0;
    saveLoadRequest = saveLoadLoad;
    for (int i = 0; i < 10 && saveLoadRequest != saveLoadNone && !closingAfterError; i++)
        game.RunFrames(1);
    bool open = !closingAfterError && saveLoadRequest == saveLoadNone;
    const int32_t loaded = *w.word->variable;
    if (open && w.firstScene != 0) {
        game.EnterScene(w.firstScene);
        open = Play(sweep, sweepFrames / 2);
    }
    if (open) {
        if (run.from.scene != w.scene) game.EnterScene(w.scene);
        open = Play(sweep, w.firstScene != 0 ? sweepFrames / 2 : sweepFrames);
    }
    if (std::getenv("QUIL_SWEEP_VERBOSE") != nullptr)
        std::printf("%s: loaded %d, ended in scene %d%s%s\n", Describe(run, &value).c_str(), loaded,
                    currentScene, closingAfterError ? ", fatal error: " : "",
                    closingAfterError ? errorText : "");
    if (!open) sweep.Restart();  // closed by a fatal error, or a load that never came
}

// The first share of a run that finds no count: from the commit under test, its number of
// commits times the shares a run takes, so that successive commits take successive shares (in a
// shallow clone, whose count says nothing, from its hash); 0 without git.
int CommitShare(int shares) {
    const uint64_t n = SourceCommitNumber() * sharesPerRun;
    return static_cast<int>(n % static_cast<uint64_t>(shares));
}

// The first of the shares this run takes: the one after the last run's, kept in the build
// folder with the process that started the run, so the parts that one run (ctest) starts side
// by side take the same shares; from the commit where no run left a count.
int RotatingShare(int shares, int taken) {
    const char* dir = std::getenv("QUIL_BINARY_DIR");
    const std::string counter = std::string(dir != nullptr ? dir : ".") + "/saved_word_sweep.next";
    const int lock = open((counter + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    int next = -1;
    long startedBy = -1;
    {
        std::ifstream in(counter);
        if (!(in >> next) || next < 0) next = -1;
        if (!(in >> startedBy)) startedBy = -1;
    }
    const long parent = static_cast<long>(getppid());
    int share = 0;
    if (next >= 0 && startedBy == parent) {
        share = ((next - taken) % shares + shares) % shares;  // a part of the run that took them
    } else {
        share = next >= 0 ? next % shares : CommitShare(shares);
        std::ofstream(counter, std::ios::trunc)
            << (share + taken) % shares << " " << parent << "\n";
    }
    if (lock >= 0) close(lock);
    return share;
}

// Which sweeps this run takes: QUIL_SWEEP_WORD, QUIL_SWEEP_ALL, QUIL_SWEEP_SHARE=k/n, or
// sharesPerRun shares from the one after the last run's (kept in the build folder; from the
// commit where none is kept); `words` sets the rotation's shares, each as long as a 24th of the
// words from a new game.
std::vector<Sweep> Chosen(const std::vector<Sweep>& all, size_t words, std::string* which) {
    const char* one = std::getenv("QUIL_SWEEP_WORD");
    if (one != nullptr && *one != '\0') {
        std::vector<Sweep> chosen;
        for (const Sweep& s : all)
            if (std::strcmp(s.word->word->name, one) == 0) chosen.push_back(s);
        *which = std::string("the word ") + one;
        return chosen;
    }
    const char* everything = std::getenv("QUIL_SWEEP_ALL");
    if (everything != nullptr && std::strcmp(everything, "1") == 0) {
        *which = "every sweep";
        return all;
    }
    const int rotation =
        static_cast<int>((all.size() * wordShares + words - 1) / std::max<size_t>(words, 1));
    int share = 0, shares = rotation, taken = 1;
    const char* picked = std::getenv("QUIL_SWEEP_SHARE");
    if (picked == nullptr || std::sscanf(picked, "%d/%d", &share, &shares) != 2 || shares < 1) {
        shares = rotation;
        taken = std::min(sharesPerRun, shares);
        share = RotatingShare(shares, taken);
    }
    share = ((share % shares) + shares) % shares;
    std::vector<Sweep> chosen;
    for (size_t i = 0; i < all.size(); i++) {
        const int s = static_cast<int>(i % static_cast<size_t>(shares));
        if ((s - share + shares) % shares < taken) chosen.push_back(all[i]);
    }
    *which = "share " + std::to_string(share);
    if (taken > 1)
        *which =
            "shares " + std::to_string(share) + "-" + std::to_string((share + taken - 1) % shares);
    *which += "/" + std::to_string(shares);
    return chosen;
}

// The chosen sweeps in parts (every partCount-th), each part a test that runs in a process of
// its own.
class SavedWordSweep : public ::testing::TestWithParam<int> {};

TEST_P(SavedWordSweep, ExtremeSavedValuesLoadAndPlayWithoutAFault) {
    const std::set<int32_t> registered = RegisteredScenes();
    std::vector<SweptWord> words = SweptWords(registered);
    ASSERT_FALSE(words.empty());
    MarkCharacterWords(&words);
    if (::testing::Test::HasFatalFailure()) return;
    SweepGame sweep;
    const std::vector<ShippedSave> shipped = sweep.Shipped();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(shipped.empty()) << "no shipped save in the demo parts' set";
    const std::vector<Sweep> all = Sweeps(words, shipped);
    std::string which;
    const std::vector<Sweep> share = Chosen(all, words.size(), &which);
    ASSERT_FALSE(share.empty()) << which;
    std::vector<Sweep> chosen;
    for (size_t i = static_cast<size_t>(GetParam()); i < share.size(); i += partCount)
        chosen.push_back(share[i]);
    std::printf("saved-word sweep: %s, part %d/%d: %zu of %zu sweeps (%zu words, %zu saves)\n",
                which.c_str(), GetParam(), partCount, chosen.size(), all.size(), words.size(),
                shipped.size());

    Watchdog watchdog;
    for (const Sweep& run : chosen) {
        // Named before its runs: an undefined-behaviour report ends the program at once.
        std::fprintf(stderr, "saved-word sweep: %s\n", Describe(run).c_str());
        for (int32_t value : sweepValues) {
            const std::string what = Describe(run, &value);
            SCOPED_TRACE(what);
            watchdog.Start(what);
            SweepOnce(sweep, run, value);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    watchdog.Start("");
}

INSTANTIATE_TEST_SUITE_P(, SavedWordSweep, ::testing::Range(0, partCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Part" + std::to_string(info.param);
                         });

}  // namespace
