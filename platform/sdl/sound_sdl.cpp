// The SDL audio device: 22050 Hz 16-bit stereo, its callback mixes the sound buffers.
#include "platform/sound_mixer.h"

#ifdef QUIL_HAVE_SDL
#include <SDL.h>
#include <dlfcn.h>

namespace {

SDL_AudioDeviceID audioDevice = 0;

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library reports every failed probe on standard
// error through its error handler; the game says it once, in its own box. The library is
// loaded here and kept, so SDL's audio driver finds it with the silent handler in place.
void QuietAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(SilentAlsaError);
}

void AudioCallback(void*, Uint8* stream, int len) {
    PlatMixSoundDevice(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

bool PlatSdlOpenAudio() {
    if (audioDevice) return true;
    QuietAlsaErrors();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = mixOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = AudioCallback;
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audioDevice) return false;
    SDL_PauseAudioDevice(audioDevice, 0);
    return true;
}

void PlatSdlCloseAudio() {
    if (!audioDevice) return;
    SDL_CloseAudioDevice(audioDevice);
    audioDevice = 0;
}

#else

bool PlatSdlOpenAudio() {
    return false;
}
void PlatSdlCloseAudio() {}

#endif
