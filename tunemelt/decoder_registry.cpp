#include "tunemelt/decoder_registry.h"

#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"
#include "tunemelt/int_decoder.h"
#include "tunemelt/layer3.h"
#include "tunemelt/mulaw.h"

// The floating-point Layer I/II decoder is variant 0 and needs nothing installed. Layer III
// is reached through layer3InitRoutine and layer3FrameRoutine, which InitDecoder and
// DecodeFrame call for a Layer III stream; decoderVariants[1] to [3] are the 8 kHz output and
// the integer decoder.
void InstallDecoders() {
    layer3InitRoutine = InitLayer3;
    layer3FrameRoutine = DecodeLayer3Frame;
    decoderVariants[1] = {InitDecoderMuLaw, GetDecoderInfoMuLaw, DecodeFrameMuLaw};
    decoderVariants[2] = {InitDecoderFixed, GetDecoderInfoFixed, DecodeFrameFixed};
    decoderVariants[3] = decoderVariants[1];
}
