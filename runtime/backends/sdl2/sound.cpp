// The audio sink: an SDL audio device whose callback pulls interleaved S16 stereo from the mixer.
#include "runtime/backends/sdl2/sound.h"

#include <SDL.h>

#include "runtime/core/backend.h"
#include "runtime/core/core.h"

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kBufferFrames = 1024;

SDL_AudioDeviceID device = 0;
bool playing = false;

// Runs on SDL's audio thread, which holds the device lock meanwhile.
void SDLCALL feedDevice(void*, Uint8* stream, int bytes) {
    audio::mixWhileLocked(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

bool openDevice(int& sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = feedDevice;
    SDL_AudioSpec got{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate = got.freq;
    return true;
}

}  // namespace

void sdl2::startAudioPlayback() {
    if (device == 0 || playing) return;
    SDL_PauseAudioDevice(device, 0);
    playing = true;
}

namespace backend {

void startAudio(int& sampleRate) {
    sampleRate = kPreferredRate;
    if (openDevice(sampleRate)) return;
    // No sound system here: SDL's silent device still pulls the mixer in real time, so sounds
    // end on time and the one-buffer rule works as with speakers.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    openDevice(sampleRate);
}

void lockAudio() {
    if (device != 0) SDL_LockAudioDevice(device);
}

void unlockAudio() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

void serviceAudio() {}

bool handheldSoundRules() { return false; }

}  // namespace backend
