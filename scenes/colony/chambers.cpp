/*
 * Steps and draws the cabinet door that the chamber scenes share, and registers every chambers
 * scene with one call.
 */
#include "scenes/colony/chambers.h"

#include "engine/display_list.h"
#include "scenes/colony/colony_routines.h"

// 4369 is 1/15 of the 65536-per-second clock. Once a step takes the frame out of 1-14, motion
// drops to 0, so an opening door at frame 14 moves to 15 and stops.
void StepCabinetDoor(int32_t& frame, int32_t& motion, int32_t& time, ResourceNumber sprite) {
    if (motion != 0) {
        StepFramesCapped(time, 4369, 34952, [&] {
            frame = Stepped(frame) + motion;
            if (frame < 1 || frame > 14) {
                motion = 0;
                return false;
            }
            return true;
        });
    }
    AddSprite(10, sprite, frame, 0, 0);
}

void RegisterChambersScenes(SceneRegistry& registry) {
    RegisterCorridorScene(registry);
    RegisterOwnChamberScene(registry);
    RegisterSecondChamberScene(registry);
    RegisterPhotoChamberScene(registry);
    RegisterFreezerChamberScene(registry);
    RegisterSensorWallScene(registry);
    RegisterNotebookTableScene(registry);
    RegisterChamberPicturesScene(registry);
    RegisterDiaryScene(registry);
}
