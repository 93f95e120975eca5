#include "scenes/first/first_chapter.h"

#include <cstdio>

#include "runtime/colour_tables.h"
#include "scenes/first/scenes.h"

FirstChapterHooks firstChapterHooks;

namespace {

constexpr int32_t defaultLabelSize = 16;
char defaultFirstLabel[defaultLabelSize];
char defaultSecondLabel[defaultLabelSize];

}  // namespace

void ResetFirstChapterHooks() {
    std::snprintf(defaultFirstLabel, sizeof defaultFirstLabel, "A CARD");
    std::snprintf(defaultSecondLabel, sizeof defaultSecondLabel, "CARD FROM HALL");
    firstChapterHooks = {defaultFirstLabel, defaultSecondLabel, defaultLabelSize};
}

void RegisterFirstChapterScenes(SceneRegistry& registry) {
    if (firstChapterHooks.firstCardLabel == nullptr) ResetFirstChapterHooks();
    RegisterScene(registry, 101, EnterScene101, Scene101);
    RegisterScene(registry, 102, EnterScene102, Scene102);
    RegisterScene(registry, 103, EnterScene103, Scene103);
    RegisterScene(registry, 104, EnterScene104, Scene104);
    RegisterScene(registry, 151, EnterScene151, Scene151);
}

void RegisterFirstChapterManifests(SceneManifestRegistry& registry) {
    registry.Add(wakeRoomManifest);
    registry.Add(corpseRoomManifest);
    registry.Add(bodiesCorridorManifest);
    registry.Add(medRoomManifest);
    registry.Add(medConsoleManifest);
}

void RegisterFirstChapterColours() {
    RegisterColourTable(wakeRoomPixelColours, wakeRoomPixelColourCount);
}
