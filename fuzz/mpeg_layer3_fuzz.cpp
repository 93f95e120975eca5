// The Layer III decoder, reached through variant 0 for a Layer III stream.
#include "fuzz/mpeg_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeFrames(data, size, 0);
    return 0;
}
