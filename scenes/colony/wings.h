// The colony's wings off the two plazas: SLASH's lamp room (317), MARSHALL's office (318),
// the surveillance room (319), the guards' locker room (320), the book room (322), RITA's
// tarot room (324) and the passage to the secret chambers (325). None has a leave case.
#pragma once
#include <cstdint>

#include "runtime/scene_manifest.h"
#include "runtime/scene_registry.h"

void RegisterLampRoom(SceneRegistry& registry);
void RegisterOffice(SceneRegistry& registry);
void RegisterSurveillanceRoom(SceneRegistry& registry);
void RegisterLockerRoom(SceneRegistry& registry);
void RegisterBookRoom(SceneRegistry& registry);
void RegisterTarotRoom(SceneRegistry& registry);
void RegisterSecretDoor(SceneRegistry& registry);

// The words of RITA's tarot reading that her conversation's module declares: the three
// cards' places (0 on the table, 1 away) and the card-table noise still to come. Until they
// are bound the table shows no cards and stays quiet.
struct TarotReadingWords {
    int32_t* cardAway[3];
    int32_t* tableNoiseCount;
};
void BindTarotReadingWords(const TarotReadingWords& words);

// Their manifests for the data generator and the scene tests.
void RegisterWingManifests(SceneManifestRegistry& registry);
