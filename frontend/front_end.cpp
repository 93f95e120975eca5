#include "frontend/front_end.h"

#include "frontend/main_menu.h"
#include "runtime/colour_tables.h"

namespace {

void Nothing() {}

constexpr FrontEndHooks defaultHooks{
    .clearColonyStages = Nothing,
    .clearShipStages = Nothing,
};

}  // namespace

FrontEndHooks frontEndHooks = defaultHooks;

void ResetFrontEndHooks() {
    frontEndHooks = defaultHooks;
}

void RegisterFrontEndScenes(SceneRegistry& registry) {
    RegisterScene(registry, 1, EnterMainMenu, MainMenuScreen);
}

void RegisterFrontEndColours() {
    RegisterColourTable(&menuLineColour, 1);
}
