// The colony's scenes on the scene harness: a game of their own with the stand-ins their tests
// need.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/window.h"
#include "runtime/actors.h"
#include "runtime/game_tick.h"
#include "scenes/colony/colony_random.h"
#include "tests/support/scene_harness/colony_stubs.h"
#include "tests/support/scene_harness/scene_harness.h"

class ColonyGame : public SceneHarness {
public:
    explicit ColonyGame(std::vector<int32_t> scenes, bool record = true)
        : SceneHarness(Options(record, std::move(scenes))) {
        ResetActors();
        SetActorWalkingDefaults();
        ResetGameTick();
        ResetColonyRandom();
        PlatPostMessage(msgMouseMove, 0, 240u << 16 | 320u);
    }
    ~ColonyGame() { ResetColonyRandom(); }
    static HarnessOptions Options(bool record, std::vector<int32_t> scenes) {
        HarnessOptions o;
        o.scenes = std::move(scenes);
        o.record = record;
        return o;
    }
    // The frames of the played sounds from `first` to `first + count - 1`, in order.
    std::vector<RecordedSound> SoundsIn(ResourceNumber first, int32_t count) const {
        std::vector<RecordedSound> found;
        for (const RecordedSound& s : sounds)
            if (s.sound >= first && s.sound < first + static_cast<ResourceNumber>(count))
                found.push_back(s);
        return found;
    }
    // The records of the last frame that draw `sprite`.
    std::vector<DLREC> Drawn(ResourceNumber sprite) const {
        std::vector<DLREC> found;
        if (displays.empty()) return found;
        for (const DLREC& r : displays.back().records)
            if (r.no == sprite) found.push_back(r);
        return found;
    }
};
