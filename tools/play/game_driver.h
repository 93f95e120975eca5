// The game driven as a player drives it: the real engine, scene runner and game tick on the
// headless platform, in a folder of generated data, run frame by frame on the virtual clock
// and worked through the window's messages. The scene tests' harness and the demo maker both
// drive the game through it; a failed step is reported through Fail (the harness turns it into
// a test failure, the maker into its error).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/resource.h"

struct CloseUpWindow;

struct DriverOptions {
    uint32_t frameMs = 33;  // virtual clock step per frame
    // Not empty: the virtual clock's step each frame instead, in demo time too (a host whose
    // passes take their own, uneven times while demo time steps on).
    std::function<uint32_t()> passMs;
    // /noerr: a fatal error is logged and play goes on.
    bool noErr = false;
    // The sound thread runs beside the frames, as in a window (else /nothreads).
    bool soundThread = false;
    // More switches for the start ("/setup", "/path <folder>").
    std::string switches;
    // Each message in a frame of its own (a recorded demo replays one a frame).
    bool oneMessageAFrame = false;
};

// Every global a game touches back to its value at program start.
void ResetWholeGame();

class GameDriver {
public:
    GameDriver() = default;
    virtual ~GameDriver() = default;
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Starts the game (its hooks installed, `setUp` run after them) in the platform's current
    // folder, whose host path is `folder`; reads the folder's layout file. The mouse waits at
    // the screen's centre, clear of the quick corners. False when the game did not start.
    bool Start(const std::string& folder, const DriverOptions& options,
               const std::function<void()>& setUp = {});
    // Closes the window and devices and resets the game's globals.
    void Stop();

    void RunFrames(int count);
    // Runs frames until `done` holds after one; returns how many ran. Past `frameLimit`, Fail
    // names `waitingFor` and the last frame's scene, line and hotspot; -1.
    int RunUntil(const std::function<bool()>& done, int frameLimit, const std::string& waitingFor);

    // Input, each followed by the frames that deliver it.
    void Hover(int x, int y);
    void ClickAt(int x, int y);
    // A click at the layout file's point of `zone` in the current scene's hotspot map.
    void ClickHotspot(int zone);
    void RightClick(int x, int y);
    // The left button held at (x, y) for `frames` frames, then released (one more frame).
    void HoldLeft(int x, int y, int frames);
    // Pressed at the start, moved in `steps` frames to the end, released there (one more frame).
    void Drag(int fromX, int fromY, int toX, int toY, int steps);
    // A key pressed (with its character, when given) for one frame, released before the next
    // (`release` false: never released).
    void PressKey(uint32_t virtualKey, uint32_t character = 0, bool release = true);

    // A story word by name (element of an array); Fail and a dummy when there is none.
    int32_t& Word(const std::string& name, int element = 0);
    // The layout file's click point of a zone: hotspot map `map` of a scene (map 1: walk zones).
    bool LayoutPoint(int32_t scene, int map, int zone, int* x, int* y) const;
    // The click point of a zone of a window's map, inside the window (its corner at 0, 0).
    bool WindowPoint(ResourceNumber map, int zone, int* x, int* y) const;
    // A click on a zone of a window whose corner is at (left, top).
    void ClickWindowZone(ResourceNumber map, int zone, int left, int top);
    // A click on, or the cursor onto, a zone of an open close-up window.
    void ClickWindow(const CloseUpWindow& w, int zone);
    void HoverWindow(const CloseUpWindow& w, int zone);
    // The player stands idle: shown, not busy, no walk action.
    static bool PlayerIdle();
    // Runs frames until the player stands idle; returns how many.
    int RunUntilIdle(int limit = 400);
    // Waits until the player stands idle, then clicks the hotspot.
    void ClickWhenIdle(int hotspot);

    // The inventory panel as the player works it: the cursor onto the icon opens it, the step
    // buttons scroll it, a click on a slot takes the item in hand, and with an item in hand a
    // click on another slot uses it there.
    void PanelZonePoint(int zone, int* x, int* y);
    void ClickPanelZone(int zone);
    void OpenPanel();
    // The panel scrolled until the item shows; its slot's zone.
    int ShowInPanel(int32_t item);
    // The item taken out of the panel (anything in hand sent back first); the cursor then
    // leaves the panel, which closes it.
    void TakeFromPanel(int32_t item);
    // `item` taken from the panel and clicked on `target` in it; the cursor then leaves.
    void UseInPanel(int32_t item, int32_t target);
    // The item clicked in the opened panel, which stays open.
    void TakeOutOfThePanel(int32_t item);
    // A right click that sends the held item back (once a flight to the cursor has arrived),
    // and the frames until it has flown home.
    void RightClickItemBack();
    // Frames until no item is in flight.
    void FlyHome();

    // A failed step: `what` went wrong. The default keeps the first in `failure`.
    virtual void Fail(const std::string& what);
    // Fail(what) unless `ok`; returns `ok`.
    bool Check(bool ok, const std::string& what);

    // The data folder (the game's current folder).
    const std::string& Folder() const { return root; }
    // Each message is delivered in a frame of its own.
    bool OneMessageAFrame() const { return driverOptions.oneMessageAFrame; }

    int frame = 0;  // frames run so far
    bool failed = false;
    std::string failure;

protected:
    // Runs after each frame.
    virtual void AfterFrame() {}
    // One frame: the messages waiting (one, when each has a frame of its own), the loop pass,
    // the clock step, the idle pass.
    void Frame();
    void Post(uint32_t message, uint32_t wparam, uint32_t lparam);
    // Frames until every message posted has been delivered.
    void Deliver();

    std::string root;
    DriverOptions driverOptions;
    std::map<std::tuple<int32_t, int, int>, std::pair<int, int>> layout;
    std::map<std::pair<ResourceNumber, int>, std::pair<int, int>> windowLayout;

private:
    struct Message {
        uint32_t message, wparam, lparam;
    };
    std::deque<Message> queued;  // messages waiting for a frame of their own
    int32_t dummyWord = 0;
};

// Reads a layout file of the generated set: the click points of hotspot and walk zones by
// (scene, map, zone) and of windows' zones by (map, zone).
void ReadGreyboxLayout(const std::string& text,
                       std::map<std::tuple<int32_t, int, int>, std::pair<int, int>>* layout,
                       std::map<std::pair<ResourceNumber, int>, std::pair<int, int>>* windows);
