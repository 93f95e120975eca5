// Stand-in until the sound buffers are built: no sound device on this host.
#include "platform/sound.h"

// With no sound device, every call here reports prNoDriver and changes nothing. Callers should
// therefore treat sound as absent.
PlatResult PlatCreateSoundDevice() {
    return prNoDriver;
}
void PlatReleaseSoundDevice() {}
bool PlatSoundDeviceExists() {
    return false;
}
PlatResult PlatSetSoundExclusive() {
    return prNoDriver;
}
PlatResult PlatCreatePrimarySoundBuffer(PlatSoundBuffer** out) {
    // The output handle is cleared, so a caller never keeps an old pointer after the failure.
    if (out) *out = nullptr;
    return prNoDriver;
}
PlatResult PlatSetSoundFormat(PlatSoundBuffer*, const PlatWaveFormat*) {
    return prNoDriver;
}
PlatResult PlatCreateSoundBuffer(const PlatWaveFormat*, uint32_t, uint32_t, PlatSoundBuffer** out) {
    // As with the primary buffer, the handle is cleared before reporting prNoDriver.
    if (out) *out = nullptr;
    return prNoDriver;
}
// There are no buffers here, so releasing one has nothing to do.
void PlatReleaseSoundBuffer(PlatSoundBuffer*) {}
PlatResult PlatLockSoundBuffer(PlatSoundBuffer*, uint32_t, uint32_t, void**, uint32_t*, void**,
                               uint32_t*) {
    return prNoDriver;
}
PlatResult PlatUnlockSoundBuffer(PlatSoundBuffer*, void*, uint32_t, void*, uint32_t) {
    return prNoDriver;
}
PlatResult PlatPlaySound(PlatSoundBuffer*, bool) {
    return prNoDriver;
}
PlatResult PlatStopSound(PlatSoundBuffer*) {
    return prNoDriver;
}
PlatResult PlatSetSoundPosition(PlatSoundBuffer*, uint32_t) {
    return prNoDriver;
}
PlatResult PlatGetSoundPosition(PlatSoundBuffer*, uint32_t*, uint32_t*) {
    return prNoDriver;
}
PlatResult PlatGetSoundStatus(PlatSoundBuffer*, uint32_t*) {
    return prNoDriver;
}
PlatResult PlatSetSoundVolume(PlatSoundBuffer*, int32_t) {
    return prNoDriver;
}
PlatResult PlatSetSoundPan(PlatSoundBuffer*, int32_t) {
    return prNoDriver;
}
PlatResult PlatSetSoundFrequency(PlatSoundBuffer*, uint32_t) {
    return prNoDriver;
}
PlatResult PlatGetSoundVolume(PlatSoundBuffer*, int32_t*) {
    return prNoDriver;
}
PlatResult PlatGetSoundPan(PlatSoundBuffer*, int32_t*) {
    return prNoDriver;
}
PlatResult PlatGetSoundFrequency(PlatSoundBuffer*, uint32_t*) {
    return prNoDriver;
}
// An injected failure is accepted and ignored; every operation already fails with prNoDriver.
void PlatInjectSoundFailure(int, PlatResult, int) {}
