// The rooms of the base behind the robot control room: the memorizer room (111), the
// projector room (112) and its capsule report (156), the three-sensor door (113), the stone
// corridor (114), the sphere hall (115) and its passage after the broadcast (117), the
// engraving chamber (116), the colour-tile puzzle (118), the landing bay (154) and the hangar
// (155); and what these rooms share.
#pragma once
#include <cstdint>

#include "engine/resource.h"
#include "runtime/actor_records.h"
#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"
#include "scenes/first/chapter.h"

void EnterScene111(int32_t scene);
int32_t Scene111();
void EnterScene112(int32_t scene);
int32_t Scene112();
void EnterScene156(int32_t scene);
int32_t Scene156();
void EnterScene113(int32_t scene);
int32_t LeaveScene113(int32_t scene);
int32_t Scene113();
void EnterScene114(int32_t scene);
int32_t Scene114();
void EnterScene115(int32_t scene);
int32_t Scene115();
void EnterScene117(int32_t scene);
int32_t Scene117();
void EnterScene116(int32_t scene);
int32_t Scene116();
void EnterScene118(int32_t scene);
int32_t Scene118();
void EnterScene154(int32_t scene);
int32_t Scene154();
void EnterScene155(int32_t scene);
int32_t Scene155();

extern const SceneManifest memorizerRoomManifest;
extern const SceneManifest projectorRoomManifest;
extern const SceneManifest capsuleReportManifest;
extern const SceneManifest sensorDoorManifest;
extern const SceneManifest stoneCorridorManifest;
extern const SceneManifest sphereHallManifest;
extern const SceneManifest passageManifest;
extern const SceneManifest engravingChamberManifest;
extern const SceneManifest tilePuzzleManifest;
extern const SceneManifest landingBayManifest;
extern const SceneManifest hangarManifest;

// The actor palettes of the rooms' lights, each shared by two or three rooms.
extern ActorPalette memorizerRoomPalette;  // 111, 112
extern ActorPalette stoneRoomPalette;      // 113, 114
extern ActorPalette sphereHallPalette;     // 115, 116, 117
extern ActorPalette hangarPalette;         // 154, 155

// The tiles' colours by orientation, each a colour and its half-bright partner (5-6-5;
// converted on a 5-5-5 display).
constexpr int32_t tileColourCount = 12;
extern uint16_t tileColours[tileColourCount];

// A door or a lid stepping between two frames: while `step` is not 0, one step every `units`
// (the catch-up of the chapter); a frame that leaves lo..hi stops it (step 0, and the timer 0
// unless keepTimer). True in the frame it stopped.
bool StepBetween(int32_t& frame, int32_t& step, int32_t& timer, int32_t units, int32_t lo,
                 int32_t hi, bool keepTimer = false);

// The hero's own animation drawn in his place (his depth, position and scale), with its alpha
// frames at the same frame.
void DrawInPlayersPlace(int32_t sprite, int32_t alpha, int32_t frame);

// The hero's own animation (a reach, a press): it starts at `first` with his figure off and
// steps every 0xA3D by its step; below `first` he stands again and it ends; past `top` it turns
// back from there. `atStep(turned)` runs after every other step. Drawn in his place while his
// figure is off.
template <typename AtStep>
void StepHeroAnimation(int32_t& frame, int32_t& step, int32_t& timer, int32_t first, int32_t top,
                       int32_t sprite, int32_t alpha, AtStep&& atStep) {
    if (step == 0) return;
    if (frame < first) {
        frame = first;
        timer = ClockPlus(0xA3D);
        playerActor.state = 0;
    }
    StepFrames(timer, 0xA3D, false, [&] {
        Stepped(frame) += Stepped(step);
        if (frame < first) {
            playerActor.state = 1;
            step = 0;
            return false;
        }
        const bool turned = frame > top;
        if (turned) {
            frame = top;
            step = -1;
        }
        atStep(turned);
        return true;
    });
    if (playerActor.state == 0) DrawInPlayersPlace(sprite, alpha, frame);
}

// A door that follows the hero: it starts to open once he stands in its zones and, when it may,
// to close once he is out of them, with its sound (volume 0). +1 or -1 in the frame it turns,
// else 0.
int32_t DoorFollowsHero(int32_t frame, int32_t& step, bool atDoor, ResourceNumber openSound,
                        ResourceNumber closeSound, int32_t pan, int32_t closedFrame = 1,
                        bool mayClose = true);

// The stone rooms' footsteps: true when the walk frames since `lastFrame` (32-61, wrapping)
// passed a footfall (34 or 49); `lastFrame` becomes the player's frame.
bool FootstepPassed(int32_t& lastFrame);

// A piece of music at once, as a theme of its own: nothing queued, the last theme forgotten,
// the theme's piece counter at `pieceIndex`.
void SwitchToPiece(int32_t piece, int32_t theme, int32_t pieceIndex);
// The alarm of the escape (theme 98), unless it plays already.
void StartAlarmMusic();

// The rooms' cases, manifests and colours, for the chapter's registration.
void RegisterBaseRoomScenes(SceneRegistry& registry);
void RegisterBaseRoomManifests(SceneManifestRegistry& registry);
void RegisterBaseRoomColours();
