// A music piece streamed by the sound service: started, fed for a few seconds, switched to
// a second copy held as a loose file, faded and stopped.
#include "engine/devices.h"
#include "engine/music.h"
#include "engine/sound_service.h"
#include "fuzz/fuzz_env.h"
#include "platform/clock.h"
#include "tests/support/sound_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    ResetSoundState();
    InstallSoundHooks();
    const ResourceNumber inLibrary = MakeResourceNumber(0, rtSound, 100);
    const ResourceNumber loose = MakeResourceNumber(0, rtSound, 101);
    ResourceFixture fixture;
    fixture.Add(inLibrary, Bytes(data, data + size), 1);
    fixture.Add(MakeResourceNumber(0, rtSound, 102), MakeMusicPiece(100, 1), 1);  // behind it
    fixture.Add(loose, Bytes(data, data + size));
    if (!FuzzInstall(fixture) || InitDirectX() != 1) return 0;
    queuedMusic = inLibrary;
    for (int step = 0; step < 60; ++step) {
        if (step == 20) switchMusic = loose;
        if (step == 40) musicFadeMs = 500;
        PlatStepVirtualTicks(100);
        RunSoundService();
    }
    StopMusic();
    ResetSoundState();
    return 0;
}
