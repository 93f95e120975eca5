#include "tunemelt/decoder_registry.h"

#include "tunemelt/decode_loop.h"
#include "tunemelt/decoder.h"

// The floating-point Layer I/II decoder is variant 0 and needs nothing installed. Layer III
// is reached through layer3InitRoutine and layer3FrameRoutine, which InitDecoder and
// DecodeFrame call for a Layer III stream; decoderVariants[1] to [3] are the 8 kHz output and
// the integer decoder. Until they are set here, those streams and variants are refused.
void InstallDecoders() {}
