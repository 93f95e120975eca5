// Read streams on resource data for the music streamer.
#include "engine/resource.h"
#include "engine/resource_internal.h"

int32_t streamFromLibrary;

std::FILE* OpenResource(ResourceNumber number, uint32_t* sizeOut) {
    SoundLockScope lock;
    std::FILE* stream = OpenResourceEntry(number, sizeOut);
    streamFromLibrary = resourceCount > 0 ? resourceDirectory[lastResourceIndex].library : 0;
    return stream;
}

void CloseResource(std::FILE* stream) {
    if (stream == nullptr) return;
    SoundLockScope lock;
    // Every stream OpenResource hands out has a handle of its own; a cached library stream
    // passed here by mistake stays open for the loader.
    for (std::FILE* cached : libraryStreams) {
        if (cached == stream) return;
    }
    std::fclose(stream);
}
