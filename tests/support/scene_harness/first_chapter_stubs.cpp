#include "tests/support/scene_harness/first_chapter_stubs.h"

#include <cstring>
#include <deque>
#include "engine/main_loop.h"
#include "engine/shell_state.h"
#include "engine/sound.h"
#include "items/inventory_objects_words.h"
#include "items/item_uses_words.h"
#include "items/memorizer_texts.h"
#include "runtime/inventory.h"
#include "runtime/runtime_hooks.h"
#include "runtime/scene_registry.h"
#include "scenes/first/hangar_words.h"
#include "scenes/first/memorizer_room_words.h"

namespace {

std::deque<GadgetEffect> gadgetEffects;
constexpr const char* newKeyCode = "h3n8c1t5w9b2z6m4q7r0...";

void RunGadgetEffects() {
    while (!gadgetEffects.empty()) {
        const GadgetEffect effect = gadgetEffects.front();
        gadgetEffects.pop_front();
        switch (effect) {
            case geChargeGun:
                if (RemoveInventoryItem(itemGunLoad)) gunCharged = 1;
                break;
            case geSecurityLevel6:
                if (currentScene != 155) break;
                sequenceActive = 0;
                securitySphereAccel = 100;
                break;
            case geContainerCode:
                if (currentScene != 155 || containerStep != 0) break;
                if (containerFrame < 2) {
                    containerStep = 1;
                    PlaySoundEffect(MakeResourceNumber(155, rtSound, 21), 0, -1, 0, soundOnce);
                } else if (containerFrame > 29) {
                    containerStep = -1;
                    PlaySoundEffect(MakeResourceNumber(155, rtSound, 22), 0, -1, 0, soundOnce);
                }
                break;
            case geRepairRouteNames:
                std::memcpy(memorizerTexts.dataNameList[9], memorizerTexts.dataNameList[5],
                            dataNameSize);
                std::memcpy(memorizerTexts.dataNameList[10], memorizerTexts.dataNameList[6],
                            dataNameSize);
                break;
            case geNewKeyCode:
                std::snprintf(memorizerTexts.keyCodeField, memorizerCodeSize, "%s", newKeyCode);
                break;
            case geSealConeInTheBody:
                RemoveInventoryItem(itemCrystalCone);
                RemoveInventoryItem(itemBiocontainer1);
                RemoveInventoryItem(itemBiocontainer8);
                AddInventoryItem(itemBiocontainer9);
                break;
        }
    }
}

}  // namespace

void InstallGadgetStub() {
    gadgetEffects.clear();
    runtimeHooks.runInventoryAndGadgets = RunGadgetEffects;
}

void QueueGadgetEffect(GadgetEffect effect) {
    gadgetEffects.push_back(effect);
}
