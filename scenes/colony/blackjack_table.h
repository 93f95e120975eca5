// Scene 371, GAMBLER's card table seen close: the stakes on it, the two hands, the opening
// deal, three pages of rules and, in an easy game, a button that wins the hand. GAMBLER's
// conversation runs the game the whole time; when it ends the hero is back in 322.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

constexpr int32_t blackjackScene = 371;

void EnterBlackjackTable(int32_t scene);
int32_t Scene371();
void RegisterBlackjackTable(SceneRegistry& registry);

extern const SceneManifest blackjackTableManifest;
