/*
 * Drives the game headlessly, frame by frame, for tests and play tools. Start resets every runtime
 * module, reads the greybox layout of click points, switches the platform to a virtual clock and
 * opens the game. Frame then posts at most one queued message, dispatches everything pending and
 * runs one loop pass and one idle pass. The input helpers post mouse and key messages through
 * Post, and Deliver runs frames until the queue is empty. Zone clicks look up points in the layout
 * maps, and failures are only recorded, so a stage can go on calling and check the result later.
 */
#include "tools/play/game_driver.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/game_setup.h"
#include "engine/cutscene.h"
#include "engine/cutscene_settings.h"
#include "engine/devices.h"
#include "engine/display_list.h"
#include "engine/main_loop.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "engine/sound_thread.h"
#include "engine/winmain.h"
#include "frontend/front_end.h"
#include "items/inventory_objects_words.h"
#include "items/inventory_panel.h"
#include "items/item_colours.h"
#include "items/memorizer_texts.h"
#include "platform/backend.h"
#include "platform/clock.h"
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
#include "runtime/scene_registry.h"
#include "runtime/scene_runner.h"
#include "runtime/scene_runner_words.h"
#include "runtime/screen_aids.h"
#include "runtime/screen_effects.h"
#include "runtime/sentence_line.h"
#include "runtime/speech_colours.h"
#include "runtime/text_colours.h"
#include "scenes/shared/idioms.h"
#include "state/save_engine.h"
#include "state/save_request.h"
#include "state/settings.h"
#include "state/settings_file.h"
#include "state/story_state.h"
#include "tests/support/sound_fixture.h"
#include "tools/greybox/greybox.h"

namespace {

// Packs x into the low 16 bits and y into the high 16 bits of a message's lparam: (320, 240) gives
// 0x00F00140. A negative coordinate keeps only its low 16 bits.
uint32_t Point(int x, int y) {
    return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16;
}

// A missing file leaves the stream empty, so the result is an empty string and the layout stays
// empty.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// Dispatches on the first word of each line. "window G.T.I zone x y" goes into windows, keyed by
// resource number and zone. "hotspot scene map zone x y" and "walk scene zone x y" go into layout,
// keyed by scene, map and zone. Any other kind is skipped, and a later line for the same key
// overwrites an earlier one.
void ReadGreyboxLayout(const std::string& text,
                       std::map<std::tuple<int32_t, int, int>, std::pair<int, int>>* layout,
                       std::map<std::pair<ResourceNumber, int>, std::pair<int, int>>* windows) {
    std::istringstream in(text);
    std::string line, kind;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields >> kind;
        // Walk lines give no map, so they are stored under map 1.
        int scene = 0, map = 1, zone = 0, x = 0, y = 0;
        if (kind == "window") {
            unsigned group = 0, type = 0, index = 0;
            char dot = 0;
            // The char reads swallow the dots between group, type and index.
            fields >> group >> dot >> type >> dot >> index >> zone >> x >> y;
            (*windows)[{MakeResourceNumber(group, type, index), zone}] = {x, y};
            continue;
        }
        if (kind == "hotspot")
            fields >> scene >> map >> zone >> x >> y;
        else if (kind == "walk")
            fields >> scene >> zone >> x >> y;
        else
            continue;
        (*layout)[{scene, map, zone}] = {x, y};
    }
}

// Returns every module to its program-start state, so games started one after another in one
// process share nothing. Start calls it before a game and Stop after one.
void ResetWholeGame() {
    if (currentCutscene) currentCutscene = CloseCutscene(currentCutscene);
    displayListCount = 0;  // no records of the last game in the first frame's record
    ResetSoundState();
    ResetResourceState();
    ResetShellState();
    ResetShellHooks();
    ResetMainLoopState();
    ResetRuntimeHooks();
    ResetSceneRunner();
    ResetScreenEffects();
    ResetColourTables();
    ResetStoryState();
    ResetFrontEndScreens();
    // The settings the front-end screens change, as at program start.
    ResetCutsceneSettings();
    footsteps = walkerDumb = 1;
    // These are settings that the front-end screens and earlier games change.
    startWithMenu = filesGameSlot = playedAvisMask = lastUsedGameSlot = 0;
    settingsFileRead = 0;  // each game reads THEQUIL.INI as a run does
    ResetDiscState();
    // The game converts its colour tables once a run on a 5-5-5 display: each game of the
    // driver starts with them as stored, as a new run does.
    ResetTextColourTables();
    ResetSpeechColourTables();
    ResetScreenAidColours();
    ResetItemColourTables();
    // The runtime's state a game keeps between scenes, and the walking defaults the start-up
    // state gives the actors.
    ResetActors();
    SetActorWalkingDefaults();
    ResetGestures();
    ResetLines();
    ResetSentenceLine();  // a stale frame mark would swallow the first label of a game
    ResetInventoryLists();
    ResetInventoryPanel();
    ResetMusicThemes();
    ResetGameTick();
    ClearEchoes();
    ResetSaveEngine();
    ResetConversationMachinery();
    memorizerTexts = initialMemorizerTexts;
    // The registry is emptied and pointed back at gameScenes, whatever the game before had
    // registered or swapped in.
    ClearSceneRegistry(gameScenes);
    sceneRegistry = &gameScenes;
    saveLoadRequest = 0;
    demoPartOver = 0;
    soundEffectListener = nullptr;
    // Random as at program start: a game never starts from the draws of the one before.
    RestartRandom();
}

// Returns false when the startup settings cannot be read or the window cannot open. The hooks are
// installed before setUp runs, and setUp runs before the settings are read and the game starts.
bool GameDriver::Start(const std::string& folder, const DriverOptions& options,
                       const std::function<void()>& setUp) {
    root = folder;
    driverOptions = options;
    layout.clear();
    windowLayout.clear();
    // The tests start many games on one set: its layout is read once.
    static std::string lastText;
    static std::map<std::tuple<int32_t, int, int>, std::pair<int, int>> lastLayout;
    static std::map<std::pair<ResourceNumber, int>, std::pair<int, int>> lastWindows;
    std::string text = ReadText(root + "/" + greyboxLayoutFile);
    if (text != lastText || lastText.empty()) {
        lastLayout.clear();
        lastWindows.clear();
        ReadGreyboxLayout(text, &lastLayout, &lastWindows);
        lastText = std::move(text);
    }
    layout = lastLayout;
    windowLayout = lastWindows;
    ResetWholeGame();
    PlatSetMemoryBudget(PLAT_NO_BUDGET);
    PlatUseVirtualClock(true);
    // The virtual clock starts at 100000 ticks in every game, so clock-based draws repeat from run
    // to run.
    PlatSetVirtualTicks(100000);
    // With passMs set, the clock has no fixed step per pass; Frame advances it by whatever passMs
    // returns.
    platClockStepMs =
        options.passMs ? 0 : options.frameMs;  // each pass's step, as a headless run's
    InstallGameHooks();
    if (setUp) setUp();
    // Builds the command-line switches. Without the sound thread and with noErr this gives
    // "/nothreads /noerr"; extra switches follow after a space.
    std::string tail = options.soundThread ? "" : "/nothreads";
    if (options.noErr) tail += tail.empty() ? "/noerr" : " /noerr";
    if (!options.switches.empty()) tail += " " + options.switches;
    if (!ReadStartupSettings(tail.c_str()) || !OpenGameWindow()) return false;
    StartGame();
    PlatPostMessage(msgMouseMove, 0, Point(320, 240));  // clear of the tick's quick corners
    return true;
}

void GameDriver::Stop() {
    // Drops the queued messages first, so none of them reach the next game.
    queued.clear();
    if (currentCutscene) currentCutscene = CloseCutscene(currentCutscene);
    StopSoundThread();
    ShutdownDirectX();
    if (PlatWindowExists()) PlatDestroyWindow();
    PlatReleaseSingleInstance();
    ResetWholeGame();
    platClockStepMs = 0;
    PlatUseVirtualClock(false);
}

// When oneMessageAFrame is set, the queue feeds one message per frame; otherwise the queue stays
// empty and every posted message is dispatched here.
void GameDriver::Frame() {
    if (!queued.empty()) {
        const Message m = queued.front();
        queued.pop_front();
        PlatPostMessage(m.message, m.wparam, m.lparam);
    }
    PlatMessage m;
    while (PlatPeekMessage(&m, true)) {
        // Quit messages are dropped instead of dispatched, so the game keeps running under the
        // driver.
        if (m.message == msgQuit) continue;
        PlatTranslateMessage(&m);
        PlatDispatchMessage(&m);
    }
    if (driverOptions.passMs) PlatStepVirtualTicks(driverOptions.passMs());
    PlatLoopPass();
    IdlePass();
    // AfterFrame runs after the counter is bumped, so it sees the number of the frame just run.
    ++frame;
    AfterFrame();
}

void GameDriver::Post(uint32_t message, uint32_t wparam, uint32_t lparam) {
    if (driverOptions.oneMessageAFrame)
        queued.push_back({message, wparam, lparam});
    else
        PlatPostMessage(message, wparam, lparam);
}

// Always runs at least one frame, so directly posted messages are dispatched too. In queued mode a
// click of move, press and release takes three frames.
void GameDriver::Deliver() {
    do Frame();
    while (!queued.empty());
}

void GameDriver::RunFrames(int count) {
    for (int i = 0; i < count; i++) Frame();
}

// Checks done after each frame and returns the 1-based count of frames it took. On timeout it
// records the scene, line and hotspot of the last frame and returns -1; a limit of 0 fails without
// running a frame.
int GameDriver::RunUntil(const std::function<bool()>& done, int frameLimit,
                         const std::string& waitingFor) {
    for (int n = 1; n <= frameLimit; n++) {
        Frame();
        if (done()) return n;
    }
    char last[128];
    std::snprintf(last, sizeof last, "scene %d, line 0x%X, hotspot %d", currentScene,
                  static_cast<unsigned>(currentLine), cursorHotspot);
    Fail("waited " + std::to_string(frameLimit) + " frames for " + waitingFor +
         "; last frame: " + last);
    return -1;
}

void GameDriver::Hover(int x, int y) {
    Post(msgMouseMove, 0, Point(x, y));
    Deliver();
}

void GameDriver::ClickAt(int x, int y) {
    // The move is skipped only in queued mode with the cursor already in place, which saves that
    // mode a frame.
    if (!driverOptions.oneMessageAFrame || cursorX != x || cursorY != y)
        Post(msgMouseMove, 0, Point(x, y));
    Post(msgLButtonDown, 1, Point(x, y));
    Post(msgLButtonUp, 0, Point(x, y));
    Deliver();
}

void GameDriver::ClickHotspot(int zone) {
    int x = 0, y = 0;
    if (!LayoutPoint(currentScene, zoneMapIndex, zone, &x, &y)) {
        Fail("no click point for zone " + std::to_string(zone) + " of map " +
             std::to_string(currentScene) + ".4." + std::to_string(zoneMapIndex));
        return;
    }
    ClickAt(x, y);
}

void GameDriver::RightClick(int x, int y) {
    if (!driverOptions.oneMessageAFrame || cursorX != x || cursorY != y)
        Post(msgMouseMove, 0, Point(x, y));
    Post(msgRButtonDown, 2, Point(x, y));
    Post(msgRButtonUp, 0, Point(x, y));
    Deliver();
}

// In queued mode the move and the press are delivered first, so the held frames count from the
// press. In immediate mode the first held frame dispatches them. The release is then delivered at
// once.
void GameDriver::HoldLeft(int x, int y, int frames) {
    Post(msgMouseMove, 0, Point(x, y));
    Post(msgLButtonDown, 1, Point(x, y));
    if (driverOptions.oneMessageAFrame) Deliver();
    RunFrames(frames);
    Post(msgLButtonUp, 0, Point(x, y));
    Deliver();
}

void GameDriver::Drag(int fromX, int fromY, int toX, int toY, int steps) {
    Post(msgMouseMove, 0, Point(fromX, fromY));
    Post(msgLButtonDown, 1, Point(fromX, fromY));
    Deliver();
    // Each step is interpolated with integer division: from 0 to 10 in 3 steps gives 3, 6 and 10,
    // so the last step always lands on the target. With 0 steps the button is released at the
    // target straight away.
    for (int i = 1; i <= steps; i++) {
        Post(msgMouseMove, 1,
             Point(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps));
        Deliver();
    }
    Post(msgLButtonUp, 0, Point(toX, toY));
    Deliver();
}

// The key-up is posted without a frame, so it is dispatched by the next frame any later call runs.
void GameDriver::PressKey(uint32_t virtualKey, uint32_t character, bool release) {
    Post(msgKeyDown, virtualKey, 0);
    if (character) Post(msgChar, character, 0);
    Deliver();
    // Released before the next frame: the frame above saw the key as its last key.
    if (release) Post(msgKeyUp, virtualKey, 0);
}

int32_t& GameDriver::Word(const std::string& name, int element) {
    const StoryWord* w = FindStoryWord(name.c_str());
    // An unknown name, a word without a variable, or an element outside 0..count-1 records a
    // failure and returns dummyWord, so the caller can still read and write through the reference.
    if (!w || !w->variable || element < 0 || element >= w->count) {
        Fail("no story variable " + name + "[" + std::to_string(element) + "]");
        return dummyWord;
    }
    return w->variable[element];
}

// When the key is missing, x and y are left untouched.
bool GameDriver::LayoutPoint(int32_t scene, int map, int zone, int* x, int* y) const {
    auto found = layout.find({scene, map, zone});
    if (found == layout.end()) return false;
    *x = found->second.first;
    *y = found->second.second;
    return true;
}

bool GameDriver::WindowPoint(ResourceNumber map, int zone, int* x, int* y) const {
    auto found = windowLayout.find({map, zone});
    if (found == windowLayout.end()) return false;
    *x = found->second.first;
    *y = found->second.second;
    return true;
}

// Window points are relative to the window, so the window's current left and top are added before
// the click.
void GameDriver::ClickWindowZone(ResourceNumber map, int zone, int left, int top) {
    int x = 0, y = 0;
    if (!WindowPoint(map, zone, &x, &y)) {
        Fail("no click point for zone " + std::to_string(zone) + " of window map " +
             std::to_string(ResourceGroup(map)) + ".4." + std::to_string(ResourceIndex(map)));
        return;
    }
    ClickAt(left + x, top + y);
}

void GameDriver::ClickWindow(const CloseUpWindow& w, int zone) {
    ClickWindowZone(w.zoneMap, zone, *w.x, *w.y);
}

void GameDriver::HoverWindow(const CloseUpWindow& w, int zone) {
    int x = 0, y = 0;
    // A missing zone records a failure but still hovers, at the window's corner.
    if (!WindowPoint(w.zoneMap, zone, &x, &y)) Fail("no point for zone " + std::to_string(zone));
    Hover(*w.x + x, *w.y + y);
}

bool GameDriver::PlayerIdle() {
    // A player state of 0 never counts as idle, whatever the other flags say.
    return playerActor.state != 0 && !IsActorBusy(playerActor) && !playerBusy && walkAction == 0;
}

int GameDriver::RunUntilIdle(int limit) {
    return RunUntil(PlayerIdle, limit, "the player to stand idle");
}

void GameDriver::ClickWhenIdle(int hotspot) {
    RunUntilIdle();
    ClickHotspot(hotspot);
}

void GameDriver::PanelZonePoint(int zone, int* x, int* y) {
    if (!WindowPoint(static_cast<ResourceNumber>(inventoryPanelZones), zone, x, y))
        Fail("no point for panel zone " + std::to_string(zone));
    *y += panelOffset;
}

void GameDriver::ClickPanelZone(int zone) {
    int x = 0, y = 0;
    PanelZonePoint(zone, &x, &y);
    Hover(x, y);
    ClickAt(x, y);
}

// Opens the panel by hovering over the middle of its icon. A second hover is tried if the first
// leaves the panel shut, and a failure is recorded if it is still closed.
void GameDriver::OpenPanel() {
    if (inventoryPanelState != 0) return;
    const int x = inventoryIconX + 32, y = inventoryIconY + 32;
    // The icon opens it only once the cursor has been off the icon since the scene changed
    // (or since it rested there).
    if (inventoryHoverBlock != 0 || (cursorX == x && cursorY == y)) Hover(320, 240);
    Hover(x, y);
    if (inventoryPanelState == 0) Hover(x, y);
    Check(inventoryPanelState != 0, "the panel did not open");
}

// Scrolls with zone 6 while the item lies before the visible slots, and with zone 3 while it lies
// past them, at most 100 clicks each way. Returns the item's zone, counted down from 11 at the
// first visible slot: an index two past the first slot gives zone 9.
int GameDriver::ShowInPanel(int32_t item) {
    const int32_t index = FindInventoryItem(item);
    if (index < 0) {
        char text[64];
        std::snprintf(text, sizeof text, "not in the inventory: %x", static_cast<unsigned>(item));
        Fail(text);
        return 0;
    }
    for (int i = 0; i < 100 && index < inventoryFirstSlot; i++) ClickPanelZone(6);
    for (int i = 0; i < 100 && index >= inventoryFirstSlot + inventorySlotCount; i++)
        ClickPanelZone(3);
    return 11 - (index - inventoryFirstSlot);
}

void GameDriver::TakeFromPanel(int32_t item) {
    TakeOutOfThePanel(item);
    Hover(320, 200);
}

void GameDriver::UseInPanel(int32_t item, int32_t target) {
    TakeOutOfThePanel(item);
    ClickPanelZone(ShowInPanel(target));
    Hover(320, 200);
}

void GameDriver::TakeOutOfThePanel(int32_t item) {
    // Any held or flying item is sent back first, so the panel click picks up only the wanted one.
    if (heldItem != 0 || movingItem != 0) RightClickItemBack();
    OpenPanel();
    ClickPanelZone(ShowInPanel(item));
    if (heldItem == item) return;
    char text[160];
    std::snprintf(text, sizeof text,
                  "taking %x from the panel: held %x (panel state %d, hotspot %d, first slot %d, "
                  "index %d)",
                  static_cast<unsigned>(item), static_cast<unsigned>(heldItem), inventoryPanelState,
                  cursorHotspot, inventoryFirstSlot, FindInventoryItem(item));
    Fail(text);
}

// Waits out any flight both before and after the right click at the screen centre, so the item is
// home when this returns.
void GameDriver::RightClickItemBack() {
    FlyHome();
    RightClick(320, 240);
    FlyHome();
}

void GameDriver::FlyHome() {
    if (movingItem != 0) RunUntil([] { return movingItem == 0; }, 200, "the item's flight");
}

void GameDriver::Fail(const std::string& what) {
    // Only the first failure's text is kept; later calls just keep failed set.
    if (!failed) failure = what;
    failed = true;
}

bool GameDriver::Check(bool ok, const std::string& what) {
    if (!ok) Fail(what);
    return ok;
}
