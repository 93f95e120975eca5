// Scene 319, the surveillance room behind the orange plaza's locked door: screens, a glass
// pane, a floating table, the way back to 316 and the way up to the guards' room (320).
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "runtime/actor_records.h"
#include "runtime/actors.h"
#include "runtime/frame_input.h"
#include "runtime/lines.h"
#include "runtime/music_themes.h"
#include "runtime/walk_area.h"
#include "scenes/colony/surveillance_room_words.h"
#include "scenes/colony/wings.h"
#include "scenes/shared/idioms.h"

#include "runtime/screen_aids_words.h"

namespace {

constexpr int32_t scene = 319;
constexpr ResourceNumber doorOpeningSound = MakeResourceNumber(10, rtSound, 21);
constexpr uint16_t walkPoints[] = {375, 347, 94, 376, 0, 0};
ActorPalette palette = MakeActorPalette(14, 34, 30);  // the screens' cold light

constexpr OwnLine lines[] = {
    {4, "Surveillance screens.|Someone keeps an eye on the whole colony."},
    {8, "A floating table.|Nothing surprises me here any more."},
};

void Enter(int32_t) {
    SetWalkArea(-991.411f, 51.085f, -307.312f, -114.015f, -313.533f, 73.635f, 60.0f, walkPoints,
                palette.data());
    SetMusicTheme(savedMusicTheme);
    if (currentScene == 316) PlacePlayerThenWalk(1, 395, 0, 94, 376, 0);
    if (currentScene == 320) PlacePlayerSteppingIn(383, 335, 8);
}

// The whole action names its zone here: no low-byte mask.
void Arrival() {
    if (walkAction == 0 || walkAction != playerActor.zone) return;
    switch (walkAction) {
        case 1:
            nextScene = 316;
            break;
        case 3:
            SayLineOrDefaultReply(4);
            break;
        case 4:
            nextScene = 320;
            break;
        case 5:
            SayLineOrDefaultReply(8);
            break;
        default:
            return;  // the action stays
    }
    walkAction = 0;
}

void Hotspots() {
    switch (cursorHotspot) {
        case 2:
            ExitHotspot(cursorArrowUp, 383, 335, 2, 4);
            break;
        case 3:
            ShowLabel("GLASS");
            if (leftClick) TurnPlayerToPoint(386, 322);
            break;
        case 4:
            ShowLabel("SCREENS");
            WalkToAction(104, 363, 4, 3);
            break;
        case 5:
            ShowLabel("LIGHT");
            break;
        case 6:
            ExitHotspot(cursorArrowLeft, 22, 390, 6, 1);
            break;
        case 8:
            ShowLabel("FLOATING TABLE");
            WalkToAction(290, 386, 9, 5);
            break;
        case 19:
            ShowLabel("VENTILATION");
            break;
        default:
            break;
    }
}

int32_t Scene319() {
    AddSprite(0, surveillanceOverlay, 1, 0, 0);
    AddSprite(481, surveillanceForeground, 1, 0, 0);
    // The door to 316 sounds on the way out; a request every frame lets the playing one run.
    if (walkAction == 1 && playerActor.x < 70.0f)
        PlaySoundEffect(doorOpeningSound, 0, -1, -10000, soundOnce);
    Arrival();
    Hotspots();
    DrawOwnLines(lines);
    return 0;
}

}  // namespace

void RegisterSurveillanceRoom(SceneRegistry& registry) {
    RegisterScene(registry, scene, Enter, Scene319);
}
