#include "scenes/colony/colony_characters.h"

int32_t nextLikScene(int32_t from, int32_t to, ColonyExit* exit) {
    if (exit) *exit = {};
    return from == to ? to : 0;
}
void RegisterColonyDoor(int32_t, int32_t*) {}
void ClearColonyDoors() {}
