// The first chapter: its scene cases, its placeholder-data manifests, its colours and
// what it reaches of the layers beside it.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

// The label texts of the two cards (items 103 and 104), kept with the gadget texts, the
// memorizer's data names, the inventory panel's word of an item used on an item, and the
// inventory's cyan and green text ramps (the touch screen's). app/ points these at them;
// the defaults are texts of the chapter's own, a word that stays 0 and the white ramp.
constexpr int32_t chapterDataNameSize = 25;
struct FirstChapterHooks {
    char* firstCardLabel;   // A CARD, renamed MED CARD
    char* secondCardLabel;  // CARD FROM HALL, renamed SECURITY CARD
    int32_t cardLabelSize;  // bytes of each, NUL included
    // The memorizer's data names: 5 and 6 the route names, 9 and 10 the maintenance robot's
    // copies of them, which the console of scene 153 compares. The default is a new game's
    // list, the robot's copies damaged.
    const char (*dataNames)[chapterDataNameSize];
    int32_t dataNameCount;
    const int32_t* itemUsedOnItem;  // a held item was clicked on an item of the panel
    const uint16_t* cyanRamp;       // 0x07FF
    const uint16_t* greenRamp;      // 0x4FE0
};
extern FirstChapterHooks firstChapterHooks;
void ResetFirstChapterHooks();

// The enter cases and scripts of the chapter's scenes.
void RegisterFirstChapterScenes(SceneRegistry& registry);
// Their manifests for the data generator and the scene tests.
void RegisterFirstChapterManifests(SceneManifestRegistry& registry);
// The chapter's own colour words, for the 5-5-5 conversion.
void RegisterFirstChapterColours();
