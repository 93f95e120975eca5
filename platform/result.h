// Result codes of the platform calls. Success is prOk (0); failures are
// 32-bit codes the engine prints as eight hex digits.
#pragma once
#include <cstdint>

typedef uint32_t PlatResult;

constexpr PlatResult prOk = 0;
constexpr PlatResult prGeneric = 0x80004005;       // unspecified failure
constexpr PlatResult prInvalidArgs = 0x80070057;   // bad parameters
constexpr PlatResult prOutOfMemory = 0x8007000E;   // no memory for the object
constexpr PlatResult prNotSupported = 0x80004001;  // the call is not implemented here
constexpr PlatResult prException = 0x88760037;     // the device failed inside the call
constexpr PlatResult prSurfaceLost = 0x887601C2;   // surface memory is gone (mode change)
constexpr PlatResult prSurfaceBusy = 0x887601AE;   // surface already locked / in use
constexpr PlatResult prStillDrawing = 0x88760400;  // try again: the device is still drawing
constexpr PlatResult prNotLocked = 0x88760401;     // unlock without a lock
constexpr PlatResult prNoDriver = 0x88780078;      // no sound device on this host
constexpr PlatResult prAllocated = 0x8878000A;     // sound device taken by another program
constexpr PlatResult prBufferLost = 0x88780096;    // sound buffer memory is gone
constexpr PlatResult prNotFound = 0x80030002;      // file or stream not found

inline bool PlatFailed(PlatResult r) {
    return r != prOk;
}
