/*
 * Holds what the base rooms share: the light palettes, the tile colour table, and helpers for
 * doors, the hero's footsteps and music. DoorFollowsHero only picks a door's direction and plays
 * its sound by setting `step` to +1 or -1; something else has to move the frame, and StepBetween
 * does that one frame per step until the frame leaves its range and the step drops back to 0.
 * RegisterBaseRoomScenes binds each scene number to its enter and per-frame functions, and scene
 * 113 also gets a leave function.
 */
#include "scenes/first/base_rooms.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "engine/music.h"
#include "engine/sound.h"
#include "runtime/actor_figures.h"
#include "runtime/actor_records.h"
#include "runtime/colour_tables.h"
#include "runtime/music_themes.h"
#include "scenes/first/ring_door_room_words.h"

ActorPalette memorizerRoomPalette = MakeActorPalette(24, 52, 31);
ActorPalette stoneRoomPalette = MakeActorPalette(29, 50, 20);
ActorPalette sphereHallPalette = MakeActorPalette(22, 44, 31);
ActorPalette hangarPalette = MakeActorPalette(27, 56, 27);

// Yellow, magenta, cyan, red, green, blue, each with its half-bright partner.
#define TILE_COLOURS \
    0xFFE0, 0x8400, 0xF81F, 0x8010, 0x07FF, 0x0410, 0xF800, 0x8000, 0x07E0, 0x0400, 0x001F, 0x0010
uint16_t tileColours[tileColourCount] = {TILE_COLOURS};

// A zero step returns false at once, so a door at rest costs nothing. When the range is left, the
// frame stays one past the bound and is not pulled back. For example, with lo 1, hi 20, frame 20
// and step +1, the frame becomes 21, the step 0, and the call returns true.
bool StepBetween(int32_t& frame, int32_t& step, int32_t& timer, int32_t units, int32_t lo,
                 int32_t hi, bool keepTimer) {
    if (step == 0) return false;
    // A saved frame or step out of reach (a damaged save): one step leaves the range.
    step = std::clamp(step, -1, 1);
    frame = std::clamp(frame, lo - 1, hi + 1);
    bool stopped = false;
    StepFrames(timer, units, false, [&] {
        frame += step;
        if (frame >= lo && frame <= hi) return true;
        step = 0;
        if (!keepTimer) timer = 0;
        stopped = true;
        return false;
    });
    return stopped;
}

// The same frame number serves both the sprite and its alpha frames. No palette is passed.
void DrawInPlayersPlace(int32_t sprite, int32_t alpha, int32_t frame) {
    AddActorFigure(playerActor, sprite, frame, nullptr, 0, 0, alpha, frame);
}

// Closing is tested before opening. The `step !=` tests stop the sound from replaying on every
// frame while the door already moves that way. For example, with closedFrame 1, frame 5 and step
// -1, a hero stepping back in triggers neither branch and gets 0. The door goes on closing, and
// only once its frame reaches 1 does the next call open it again.
int32_t DoorFollowsHero(int32_t frame, int32_t& step, bool atDoor, ResourceNumber openSound,
                        ResourceNumber closeSound, int32_t pan, int32_t closedFrame,
                        bool mayClose) {
    if (frame > closedFrame && !atDoor && mayClose && step != -1) {
        PlaySoundEffect(closeSound, 0, -1, pan, soundOnce);
        return step = -1;
    }
    if (frame <= closedFrame && atDoor && step != 1) {
        PlaySoundEffect(openSound, 0, -1, pan, soundOnce);
        return step = 1;
    }
    return 0;
}

// Counts forward from lastFrame through the 32..61 cycle, with 61 wrapping to 32, until it meets
// the current frame. The 30 tries cover exactly one lap. For example, lastFrame 60 and now 35
// walks 61, 32, 33, 34 (a footfall), 35, and returns true.
bool FootstepPassed(int32_t& lastFrame) {
    const int32_t now = playerActor.frame;
    // The same frame means the hero has not moved, so no footfall is reported and lastFrame needs
    // no update.
    if (now == lastFrame) return false;
    bool footfall = false;
    int32_t n = lastFrame;
    for (int32_t tests = 0; tests < 30; tests++) {
        n = n + 1 > 61 ? 32 : n + 1;
        if (n == 34 || n == 49) footfall = true;
        if (n == now) break;
    }
    lastFrame = now;
    return footfall;
}

void SwitchToPiece(int32_t piece, int32_t theme, int32_t pieceIndex) {
    queuedMusic.store(0, std::memory_order_relaxed);
    switchMusic = static_cast<ResourceNumber>(piece);
    lastMusicTheme = 0;
    themePieceIndex = pieceIndex;
    musicTheme = theme;
}

void StartAlarmMusic() {
    // The theme check lets a per-frame caller ask for the alarm over and over without restarting
    // the piece at index 0.
    if (musicTheme != 98) SwitchToPiece(alarmMusicPiece, 98, 0);
}

void RegisterBaseRoomScenes(SceneRegistry& registry) {
    RegisterScene(registry, 111, EnterScene111, Scene111);
    RegisterScene(registry, 112, EnterScene112, Scene112);
    RegisterScene(registry, 113, EnterScene113, Scene113, LeaveScene113);
    RegisterScene(registry, 114, EnterScene114, Scene114);
    RegisterScene(registry, 115, EnterScene115, Scene115);
    RegisterScene(registry, 116, EnterScene116, Scene116);
    RegisterScene(registry, 117, EnterScene117, Scene117);
    RegisterScene(registry, 118, EnterScene118, Scene118);
    RegisterScene(registry, 154, EnterScene154, Scene154);
    RegisterScene(registry, 155, EnterScene155, Scene155);
    RegisterScene(registry, 156, EnterScene156, Scene156);
}

// Writes the compiled values back over tileColours before every registration, so any change made
// to the table since then is undone first.
void RegisterBaseRoomColours() {
    const uint16_t stored[tileColourCount] = {TILE_COLOURS};
    std::copy(std::begin(stored), std::end(stored), tileColours);  // as stored, unconverted
    RegisterColourTable(tileColours, tileColourCount);
}
