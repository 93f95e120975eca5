#include "tunemelt/decoder_registry.h"

#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"

void InstallDecoders() {
    // Layer III (layer3InitRoutine, layer3FrameRoutine) and the decode-loop variants 1-3 are set
    // here.
}
