// The SDL audio device: 22050 Hz 16-bit stereo, its callback mixes the sound buffers.
#include "platform/sound_mixer.h"

#ifdef QUIL_HAVE_SDL
#include <SDL.h>

namespace {

SDL_AudioDeviceID audioDevice = 0;

void AudioCallback(void*, Uint8* stream, int len) {
    PlatMixSoundDevice(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

bool PlatSdlOpenAudio() {
    if (audioDevice) return true;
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
