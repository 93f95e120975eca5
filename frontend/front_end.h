// The front-end screens as a whole: their scenes in the scene registry, their single
// colours in the 5-5-5 list, and the calls they make into the chapters.
#pragma once
#include <cstdint>

#include "runtime/scene_registry.h"

// What the screens need of the chapters beside them, filled from app/; each entry
// defaults to doing nothing.
struct FrontEndHooks {
    // The menu's entry sets the colony characters' story stages to 0: ripperStage,
    // marshallAmbushStage and eleven further words of their behaviour.
    void (*clearColonyStages)();
    // And eleven words of the ship and city chapters: the ship chapter's phase and
    // event step, implantCountdownEnd and shipEventTime among them.
    void (*clearShipStages)();
    // The inventory panel's mark of a click used on an item, which the cutscene screen clears
    // with the frame's clicks; null while there is no panel.
    int32_t* itemUsedOnItem;
};
extern FrontEndHooks frontEndHooks;
void ResetFrontEndHooks();

// Registers the front-end scenes' cases (scenes 1, 3, 4, 5, 7, 8 and 51 so far).
void RegisterFrontEndScenes(SceneRegistry& registry);
// Registers the screens' single colours and text colour tables for the 5-5-5 conversion.
void RegisterFrontEndColours();

// The screens' plain globals and tables back to their values at start (tests).
void ResetFrontEndScreens();
