// The gadget close-ups on generated data: the game with scripts that do nothing in the test
// scene and in the scenes whose number the gadgets test, a gadget taken in hand, clicks on
// the zones of its close-up at its position, and what a frame drew and played.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "platform/window.h"
#include "runtime/inventory.h"
#include "runtime/scene_registry.h"
#include "tests/support/scene_harness/scene_harness.h"

namespace gadget_test {

constexpr int32_t testScene = 902;

inline int32_t NoScript() {
    return 0;
}

inline ResourceNumber Res(int32_t word) {
    return static_cast<ResourceNumber>(word);
}

inline HarnessOptions Options() {
    HarnessOptions o;
    o.scenes = {testScene};
    o.registerScenes = [](SceneRegistry& r) {
        for (int32_t scene :
             {testScene, 101, 155, 215, 229, 260, 261, 262, 301, 315, 320, 405, 502})
            RegisterScene(r, scene, nullptr, NoScript);
    };
    return o;
}

inline uint32_t Point(int x, int y) {
    return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16;
}

class GadgetTest : public ::testing::Test {
protected:
    // Enters the scene with an empty inventory, the words set, the cursor in a corner, and
    // the item taken in hand (0 none).
    void Enter(SceneHarness& game, int32_t item,
               const std::vector<std::pair<std::string, int32_t>>& words = {},
               int32_t scene = testScene) {
        PlatPostMessage(msgMouseMove, 0, Point(4, 4));
        game.EnterScene(scene, words, 0);
        ReturnHeldItemsNow();
        inventoryCount = 0;
        if (item != 0) TakeItemInHand(item);
    }
    // The screen point of a zone of a close-up whose corner is at (left, top).
    static std::pair<int, int> At(const SceneHarness& game, int32_t zones, int zone, int left,
                                  int top) {
        int x = 0, y = 0;
        EXPECT_TRUE(game.WindowPoint(Res(zones), zone, &x, &y)) << zone;
        return {left + x, top + y};
    }
    static void Click(SceneHarness& game, int32_t zones, int zone, int left, int top) {
        auto [x, y] = At(game, zones, zone, left, top);
        game.ClickAt(x, y);
    }
    static void Hover(SceneHarness& game, int32_t zones, int zone, int left, int top) {
        auto [x, y] = At(game, zones, zone, left, top);
        game.Hover(x, y);
    }
    static void Press(int x, int y) {
        PlatPostMessage(msgMouseMove, 0, Point(x, y));
        PlatPostMessage(msgLButtonDown, 1, Point(x, y));
    }
    static void Release(int x, int y) { PlatPostMessage(msgLButtonUp, 0, Point(x, y)); }

    static std::vector<DLREC> Sprites(const SceneHarness& game, int32_t sprite) {
        return game.Sprites(Res(sprite));
    }
    // The frames of the sprite drawn at a depth in the last frame.
    static std::vector<int> Frames(const SceneHarness& game, int32_t sprite, int32_t depth) {
        std::vector<int> frames;
        for (const DLREC& r : Sprites(game, sprite))
            if (r.Z == depth) frames.push_back(r.fr);
        return frames;
    }
    static std::vector<std::pair<std::string, DLREC>> Texts(const SceneHarness& game) {
        return game.Texts();
    }
    // The record of a text of the last frame (op 0 when it was not drawn).
    static DLREC Text(const SceneHarness& game, const std::string& text) {
        for (const auto& [t, r] : Texts(game))
            if (t == text) return r;
        return DLREC{};
    }
    static bool Shows(const SceneHarness& game, const std::string& text) {
        return Text(game, text).op == opText;
    }
    static int SoundCount(const SceneHarness& game, int32_t sound) {
        int n = 0;
        for (const RecordedSound& s : game.sounds) n += s.sound == Res(sound);
        return n;
    }
    static bool Said(const SceneHarness& game, int32_t line) {
        for (const RecordedValue& v : game.lines)
            if (v.value == line) return true;
        return false;
    }
};

}  // namespace gadget_test
