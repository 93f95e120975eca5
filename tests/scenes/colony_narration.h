// The colony's narrations over a black screen are text boxes centred on the screen (anchor
// 10320, 10240): the box behind the line that holds a given text, in the last frame drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/display_list.h"
#include "tests/support/scene_harness/scene_harness.h"

inline testing::AssertionResult NarrationCentred(const SceneHarness& game,
                                                 const std::string& part) {
    if (game.displays.empty()) return testing::AssertionFailure() << "nothing drawn";
    const RecordedDisplay& d = game.displays.back();
    for (size_t i = 0; i < d.records.size(); i++) {
        if (d.texts[i].find(part) == std::string::npos) continue;
        const DLREC& text = d.records[i];
        for (const DLREC& box : d.records) {
            if (box.op != opFilledRect || text.x1 < box.x1 || text.x1 > box.x2 ||
                text.y1 < box.y1 || text.y1 > box.y2)
                continue;
            const int w = box.x2 - box.x1 + 1, h = box.y2 - box.y1 + 1;
            if (box.x1 == 320 - w / 2 && box.y1 == 240 - h / 2) return testing::AssertionSuccess();
            return testing::AssertionFailure()
                   << "box " << w << " x " << h << " at " << box.x1 << ", " << box.y1;
        }
        return testing::AssertionFailure() << "no box behind \"" << part << "\"";
    }
    return testing::AssertionFailure() << "no text \"" << part << "\"";
}
