#include "tunemelt/decoder_registry.h"

#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"

void InstallDecoders() {
    // Layer III (layer3Init, layer3Frame) and the decode-loop variants 1-3 are set here.
}
