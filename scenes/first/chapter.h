// The first chapter's own idioms beside the shared ones: the base's pulsing hum of
// scenes 101-104, the medley and the two cards' labels.
#pragma once
#include <cstdint>

#include "scenes/shared/idioms.h"

// ---- The base's hum (scenes 101-104).

// Steps the pulse: sounding 1.2 s, pause 0.8 s; on turning to sounding, unless the
// broadcast has been seen, the hum plays once at `volume` and `pan`. True while it sounds.
bool StepBaseHum(int32_t volume, int32_t pan);

// ---- Music.

// The medley (theme 1) goes on with `part` for `pieces` pieces; the parts before it move
// down its history.
void JumpToMedleyPart(int32_t part, int32_t pieces);

// ---- Cards.

// A card is held: A CARD or CARD FROM HALL.
bool HoldingCard();
// The label texts of the two cards (item 103, item 104), renamed by the scenes.
void SetFirstCardLabel(const char* text);
void SetSecondCardLabel(const char* text);
