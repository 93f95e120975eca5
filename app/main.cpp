// THEQUIL: the game program's entry point.
#include "platform/backend.h"

int main(int argc, char** argv) {
    if (!PlatInit(argc, argv)) return 1;
    PlatShutdown();
    return 0;
}
