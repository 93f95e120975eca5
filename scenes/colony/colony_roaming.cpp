#include "scenes/colony/colony_characters.h"

int32_t PickWeightedSymbol(const uint8_t* table, uint8_t*) {
    return table[0];
}
const uint8_t* RoamingFavourites(int32_t) {
    return nullptr;
}
void UpdateRoamingCharacters() {}
