#include "scenes/colony/colony_characters.h"

int32_t IsCharacterAtHome(int32_t, int32_t) {
    return 0;
}
int32_t GetCharacterSpot(int32_t, int32_t, int32_t* x, int32_t* y) {
    *x = 320;
    *y = 400;
    return 0;
}
int32_t GetCharacterTalkSpot(int32_t, int32_t, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    return 0;
}
int32_t GetCharacterPose(int32_t, int32_t) {
    return 0;
}
int32_t PoseDirectionToFacing(int32_t direction) {
    static const int32_t facings[4] = {9, 10, 3, 7};
    return facings[direction >= 0 && direction < 4 ? direction : 0];
}
int32_t PlaceCharacterInScene(int32_t, int32_t) {
    return 0;
}
int32_t CanCharacterEnterScene(int32_t, int32_t) {
    return 0;
}
int32_t RemoveCharacterFromScene(int32_t, int32_t) {
    return 0;
}
void ResetColonyCharacters() {}
int32_t FindCharacterAtCursor() {
    return 0;
}
