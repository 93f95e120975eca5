// The integer decoder (variant 2) and the 8 kHz output on the floating-point one (variant 1),
// chosen by the options byte's top bit.
#include "fuzz/mpeg_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeFrames(data, size, size > 0 && (data[0] & 0x80) ? 1 : 2);
    return 0;
}
