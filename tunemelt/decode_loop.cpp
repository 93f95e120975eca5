/*
 * Streams the input handle's MPEG frames through one decoder variant into PCM on the output
 * handle. DecodeToPcm picks the variant, allocates both buffers and parses the first frame header.
 * It then initialises the decoder and checks the per-frame output size. Next it loops: RefillInput
 * tops up the input, the variant decodes one frame at inputPos, and FlushPcm writes the PCM once
 * it passes pcmFlushLimit. All of this state is global and reset on each call.
 */
#include "tunemelt/decode_loop.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tunemelt/conversion.h"
#include "tunemelt/driver.h"
#include "tunemelt/pcm_output.h"

// Placeholder entries: their init returns 0, so DecodeToPcm reports an internal error.
static int RefuseInit(const MpegFrameHeader&, int, int, int, int, int) {
    return 0;
}
static DecodeResult RefuseFrame(const uint8_t*, int, uint8_t*) {
    return {0, 0};
}

DecoderVariant decoderVariants[4] = {
    {InitDecoder, GetDecoderInfo, DecodeFrame},
    {RefuseInit, GetDecoderInfo, RefuseFrame},
    {RefuseInit, GetDecoderInfo, RefuseFrame},
    {RefuseInit, GetDecoderInfo, RefuseFrame},
};

uint8_t* inputBuffer = nullptr;
int inputCount = 0;
int inputPos = 0;
int refillThreshold = 2500;
uint8_t* pcmBuffer = nullptr;
int pcmCount = 0;
int pcmFlushLimit = 55000;

int DecoderVariantIndex(int outputOptions, int muLawRequest, int fixedPointRequest) {
    // An odd fixedPointRequest selects 2. Mu-law adds 1 only with outputOptions of 4 or more, so
    // outputOptions 8, mu-law 1 and fixed point 1 give 3.
    int index = (fixedPointRequest & 1) ? 2 : 0;
    if (muLawRequest != 0 && outputOptions >= 4) index += 1;
    return index;
}

int RefillInput() {
    if (inputCount < 0) inputCount = 0;
    // Refills only when fewer than refillThreshold bytes remain. The unread tail moves to the
    // front, then reads run until the buffer is full or the input ends.
    if (inputCount < refillThreshold) {
        std::memmove(inputBuffer, inputBuffer + inputPos, inputCount);
        inputPos = 0;
        while (inputCount < inputBufferSize) {
            ssize_t n = read(inputHandle, inputBuffer + inputCount, inputBufferSize - inputCount);
            if (n < 0) {
                // A zero threshold means later calls no longer read.
                refillThreshold = 0;
                ReportError("FILE READ ERROR");
                return 0;
            }
            // End of input is not an error; the loop notices it when inputCount falls below a
            // frame.
            if (n == 0) break;
            inputCount += static_cast<int>(n);
        }
    }
    return 1;
}

// Converts and writes the waiting PCM; false when the file took fewer bytes.
static bool FlushPcm() {
    int count = ConvertPcmByteOrder(pcmBuffer, pcmCount);
    int done = 0;
    while (done < count) {
        ssize_t n = write(outputHandle, pcmBuffer + done, count - done);
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    // The waiting PCM is dropped even when the write fell short.
    pcmCount = 0;
    if (done < count) {
        ReportError("DATA WRITE ERROR");
        return false;
    }
    return true;
}

static void FreeBuffers() {
    std::free(inputBuffer);
    std::free(pcmBuffer);
    inputBuffer = nullptr;
    pcmBuffer = nullptr;
}

int DecodeToPcm(int reduction, int outputOptions, int muLawRequest, int frequencyLimit,
                int fixedPointRequest) {
    DecoderVariant variant =
        decoderVariants[DecoderVariantIndex(outputOptions, muLawRequest, fixedPointRequest)];
    // Resets every global so that nothing from a previous file carries over.
    pcmBuffer = nullptr;
    inputBuffer = nullptr;
    pcmCount = 0;
    inputCount = 0;
    inputPos = 0;
    refillThreshold = 2500;
    if (GetPcmOutputError()) {
        ReportError("INTERNAL ERROR 1");
        return 1;
    }
    if (inputHandle < 0) {
        ReportError("fopen err");
        return 1;
    }
    inputBuffer = static_cast<uint8_t*>(std::malloc(inputBufferSize));
    if (!inputBuffer) {
        ReportError("CANNOT ALLOCATE BUFFER");
        return 1;
    }
    if (!RefillInput()) {
        FreeBuffers();
        return 1;
    }
    MpegFrameHeader header;
    int bitRate;
    int frameSize = ParseFrameHeaderAndBitRate(inputBuffer, inputCount, &header, &bitRate);
    if (frameSize <= 0) {
        ReportError("BAD FILE");
        FreeBuffers();
        return 1;
    }
    if (outputHandle < 0) {
        ReportError("fcreate err");
        FreeBuffers();
        return 1;
    }
    pcmBuffer = static_cast<uint8_t*>(std::malloc(pcmBufferSize));
    if (!pcmBuffer) {
        ReportError("CANNOT ALLOCATE PCM BUFFER");
        FreeBuffers();
        return 1;
    }
    DecoderInfo info{};
    int ready = variant.init(header, frameSize, reduction, 0, outputOptions, frequencyLimit);
    if (ready) variant.info(&info);
    // A frame's output must fit behind the flush limit.
    int frameOutput = info.valuesPerFrame * (info.bitsPerSample == 8 ? 1 : 2);
    if (!ready || frameOutput <= 0 || frameOutput > pcmBufferSize - pcmFlushLimit) {
        ReportError("INTERNAL ERROR 2");
        FreeBuffers();
        return 1;
    }
    SetPcmByteOrder(info.bitsPerSample);
    // Keep more than one whole frame in the buffer until the end of the file.
    refillThreshold = std::max(2500, 2 * frameSize + 8);

    for (;;) {
        if (!RefillInput()) break;
        if (inputCount < frameSize) break;  // the last, incomplete frame is dropped
        DecodeResult result =
            variant.decode(inputBuffer + inputPos, inputCount, pcmBuffer + pcmCount);
        if (result.consumed <= 0) {
            ReportError("BAD DATA IN FILE");
            break;
        }
        // A frame claiming more bytes than remain ends the loop without adding its output.
        if (result.consumed > inputCount) break;  // the last frame lacks its padding
        inputCount -= result.consumed;
        inputPos += result.consumed;
        // Adds at most frameOutput per frame, which the check above fitted behind the flush limit.
        pcmCount += std::clamp(result.produced, 0, frameOutput);
        if (pcmCount > pcmFlushLimit && !FlushPcm()) break;
    }
    // Writes what is left after the last frame or after a break.
    if (pcmCount > 0) FlushPcm();
    FreeBuffers();
    return 1;
}
