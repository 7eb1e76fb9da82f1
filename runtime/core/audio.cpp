// The sound system behind the seam: loads effects and music, guards mixer state with the audio
// lock, and mixes for whichever sink the back end has.
#include "runtime/core/audio.h"

#include <utility>

#include "runtime/core/backend.h"
#include "runtime/core/files.h"
#include "runtime/core/mixer.h"
#include "runtime/core/music.h"
#include "runtime/core/music_decoder.h"
#include "runtime/core/numbers.h"

namespace audio {
namespace {

constexpr int kDefaultRate = 44100;
// Mixing goes in chunks of this many frames, so the 32-bit accumulator of 512 values fits on the
// stack.
constexpr int kMixChunkFrames = 256;

// The sink reads the mixer and the music only under the audio lock, so the game thread changes
// them only while holding an AudioLock.
struct State {
    int rate = kDefaultRate;
    bool handheld = false;
    Mixer mixer;
    MusicStream music;
    MusicDecoderFactory factory;
};

State& state() {
    static State s;
    return s;
}

class AudioLock {
public:
    AudioLock() { backend::lockAudio(); }
    ~AudioLock() { backend::unlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

using core::wholeIn;

// On any failed read, parse or resample, the sound comes back with loaded false. The file's bytes
// and their budget charge are freed on return.
Sound decodeSound(const std::string& file, int buffers, int mixRate) {
    Sound sound;
    sound.buffers = buffers;
    std::string bytes;
    core::BudgetCharge fileCharge;
    WavSound wav;
    if (!core::readWholeFile(file, bytes, fileCharge) ||
        !parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav) ||
        !resampleSound(wav, mixRate, sound))
        return sound;
    sound.loaded = true;
    return sound;
}

// Uses the test factory when one is set. A decoder that fails to open, reports no positive rate,
// or is neither mono nor stereo is dropped.
std::unique_ptr<MusicDecoder> openMusic(const std::string& file) {
    const State& s = state();
    const std::string path = backend::resolveFileName(file);
    std::unique_ptr<MusicDecoder> decoder = s.factory ? s.factory() : makeMusicDecoder();
    if (!decoder || !decoder->open(path)) return nullptr;
    const int channels = decoder->channels();
    if (decoder->sampleRate() <= 0 || (channels != 1 && channels != 2)) return nullptr;
    return decoder;
}

// The decoder is detached under the lock, and the caller destroys it after the lock is gone, so
// closing it never holds up the sink.
std::unique_ptr<MusicDecoder> takeMusic() {
    AudioLock lock;
    return state().music.release();
}

}  // namespace

void start(int sampleRate, bool handheldRules) {
    AudioLock lock;
    State& s = state();
    s.rate = sampleRate > 0 ? sampleRate : kDefaultRate;
    s.handheld = handheldRules;
    s.music.setMixRate(s.rate);
}

void reset() {
    // Declared outside the locked block, so the old decoder is destroyed only after the lock is
    // released.
    std::unique_ptr<MusicDecoder> old;
    {
        AudioLock lock;
        state().mixer.reset();
        old = state().music.release();
    }
}

double loadSound(const std::string& file, double slot, double buffers) {
    const int index = wholeIn(slot, 0, kSoundSlots - 1);
    // Decoding and resampling happen outside the lock so the sink never waits on a file.
    Sound sound = decodeSound(file, wholeIn(buffers, 1, 4), state().rate);
    const bool loaded = sound.loaded;
    {
        AudioLock lock;
        Mixer& mixer = state().mixer;
        // Voices of the slot stop before the swap. The old sound lands in the local and is freed
        // at return, after the lock is released.
        mixer.stopSlot(index);
        std::swap(mixer.sound(index), sound);
    }
    return loaded ? 1.0 : 0.0;
}

double playSound(double slot, double pan, double volume) {
    const int index = wholeIn(slot, 0, kSoundSlots - 1);
    const bool handheld = state().handheld;
    const Gains gains = effectGains(pan, volume, handheld);
    AudioLock lock;
    return double(state().mixer.play(index, gains, handheld));
}

void playMusic(const std::string& file) {
    // The old music is stopped first, so a file that fails to open leaves silence.
    takeMusic().reset();
    std::unique_ptr<MusicDecoder> decoder = openMusic(file);
    if (!decoder) return;
    AudioLock lock;
    state().music.start(std::move(decoder));
}

void stopMusic() { takeMusic().reset(); }

void setMusicVolume(double volume) {
    AudioLock lock;
    if (state().music.active()) state().music.setVolume(volume);
}

bool musicActive() {
    AudioLock lock;
    return state().music.active();
}

// Frames are mixed in chunks: 600 frames go as 256, 256 and 88. For each chunk the accumulator is
// zeroed, effects and then music are added, and limitInto writes the interleaved S16 output.
void mixWhileLocked(int16_t* out, int frames) {
    State& s = state();
    int32_t acc[2 * kMixChunkFrames];
    while (frames > 0) {
        const int n = frames < kMixChunkFrames ? frames : kMixChunkFrames;
        for (int i = 0; i < 2 * n; ++i) acc[i] = 0;
        s.mixer.mixInto(acc, n);
        s.music.mixInto(acc, n);
        limitInto(acc, out, n);
        out += 2 * n;
        frames -= n;
    }
}

void advanceEffectsWhileLocked(int frames) {
    if (frames > 0) state().mixer.advance(frames);
}

void setMusicDecoderFactory(MusicDecoderFactory factory) {
    AudioLock lock;
    state().factory = std::move(factory);
}

}  // namespace audio
