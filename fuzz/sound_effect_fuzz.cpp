// A sound resource played on the effect channels in each loop mode, stepped by the sound
// service, and stopped.
#include "engine/devices.h"
#include "engine/sound.h"
#include "engine/sound_service.h"
#include "fuzz/fuzz_env.h"
#include "platform/clock.h"
#include "tests/support/sound_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    ResetSoundState();
    InstallSoundHooks();
    const ResourceNumber sound = MakeResourceNumber(0, rtSound, 1);
    ResourceFixture fixture;
    fixture.Add(sound, Bytes(data, data + size), 1);
    if (!FuzzInstall(fixture) || InitDirectX() != 1) return 0;
    for (int32_t loop : {0, 1, -1, 2}) {
        PlaySoundEffect(sound, -300, -1, 500, loop);
        for (int step = 0; step < 4; ++step) {
            PlatStepVirtualTicks(60);
            RunSoundService();
            UpdateSoundChannels();
        }
        GetSoundStatus(sound);
    }
    ClearSoundChannels();
    ResetSoundState();
    return 0;
}
