// The colony's scenes on the scene harness: the game of the scene tests (with its helpers)
// on the colony's scenes, its random source back to the game's own.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenes/colony/colony_random.h"
#include "tests/scenes/first_chapter_env.h"
#include "tests/support/scene_harness/colony_stubs.h"

class ColonyGame : public FirstChapterGame {
public:
    explicit ColonyGame(std::vector<int32_t> scenes, bool record = true)
        : FirstChapterGame(record, std::move(scenes)) {
        ResetColonyRandom();
    }
    ~ColonyGame() { ResetColonyRandom(); }
    // The cursor on the layout's point of a hotspot of the current scene.
    void HoverHotspot(int zone) {
        int x = 0, y = 0;
        ASSERT_TRUE(LayoutPoint(currentScene, 2, zone, &x, &y)) << zone;
        Hover(x, y);
    }
    // Frames until the pending walk action (and a gesture playing it) has ended.
    void FinishAction() {
        RunUntil([] { return walkAction == 0; }, 600, "the action's end");
    }
    // The sounds played of `count` numbers from `first`, in order.
    std::vector<RecordedSound> SoundsIn(ResourceNumber first, int32_t count) const {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : sounds)
            if (s.sound >= first && s.sound < first + static_cast<ResourceNumber>(count))
                found.push_back(s);
        return found;
    }
};
