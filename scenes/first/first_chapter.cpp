#include "scenes/first/first_chapter.h"

#include "runtime/colour_tables.h"
#include "scenes/first/lab_scenes.h"
#include "scenes/first/scenes.h"

void RegisterFirstChapterScenes(SceneRegistry& registry) {
    if (firstChapterHooks.firstCardLabel == nullptr) ResetFirstChapterHooks();
    RegisterScene(registry, 101, EnterScene101, Scene101);
    RegisterScene(registry, 102, EnterScene102, Scene102);
    RegisterScene(registry, 103, EnterScene103, Scene103);
    RegisterScene(registry, 104, EnterScene104, Scene104);
    RegisterScene(registry, 151, EnterScene151, Scene151);
    RegisterLabScenes(registry);
}

void RegisterFirstChapterManifests(SceneManifestRegistry& registry) {
    registry.Add(wakeRoomManifest);
    registry.Add(corpseRoomManifest);
    registry.Add(bodiesCorridorManifest);
    registry.Add(medRoomManifest);
    registry.Add(medConsoleManifest);
    RegisterLabManifests(registry);
}

void RegisterFirstChapterColours() {
    RegisterColourTable(wakeRoomPixelColours, wakeRoomPixelColourCount);
    RegisterLabColours();
}
