/*
 * Connects the front-end screens to the rest of the program. A table of hooks lets the screens
 * call into other chapters. Each screen's enter and frame functions are registered under a scene
 * number, and the screens add their colour tables. One reset call returns every screen's globals
 * to their starting values.
 */
#include "frontend/front_end.h"

#include "frontend/cutscene_screen.h"
#include "frontend/extras_screen.h"
#include "frontend/insert_disc_screen.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/save_load_screen.h"
#include "frontend/screen_background.h"
#include "frontend/screen_ramps.h"
#include "frontend/setup_screen.h"
#include "frontend/text_pager.h"
#include "runtime/colour_tables.h"

namespace {

// Stands in for both clear hooks, so they can be called before any app code fills them in.
void Nothing() {}

constexpr FrontEndHooks defaultHooks{
    .clearColonyStages = Nothing,
    .clearShipStages = Nothing,
    .itemUsedOnItem = nullptr,
};

}  // namespace

FrontEndHooks frontEndHooks = defaultHooks;

void ResetFrontEndHooks() {
    // Drops whatever was filled in, which also puts itemUsedOnItem back to null.
    frontEndHooks = defaultHooks;
}

void RegisterFrontEndScenes(SceneRegistry& registry) {
    RegisterScene(registry, 1, EnterMainMenu, MainMenuScreen);
    RegisterScene(registry, 3, EnterExtrasScreen, ExtrasScreen);
    RegisterScene(registry, 4, EnterOptionsScreen, OptionsScreen);
    RegisterScene(registry, 5, EnterCutsceneScreen, CutsceneScreen);
    RegisterScene(registry, 6, EnterTextPager, TextPagerScreen);
    // Only the load/save scene registers a leave function beside its enter and frame functions.
    RegisterScene(registry, 7, EnterSaveLoadScreen, SaveLoadScreen, LeaveSaveLoadScreen);
    RegisterScene(registry, 8, EnterInsertDiscScreen, InsertDiscScreen);
    RegisterScene(registry, 51, EnterSetupScreen, SetupScreen);
}

void RegisterFrontEndColours() {
    RegisterColourTable(&menuLineColour, 1);
    RegisterScreenRamps();
}

void ResetFrontEndScreens() {
    ResetMainMenu();
    ResetExtrasScreen();
    ResetScreenTints();
    ResetScreenRamps();
    ResetSaveLoadScreen();
    ResetSetupScreen();
    ResetCutsceneScreen();
    ResetTextPager();
}
