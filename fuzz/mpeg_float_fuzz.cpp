// The floating-point Layer I and II decoder (variant 0).
#include "fuzz/mpeg_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeFrames(data, size, 0);
    return 0;
}
