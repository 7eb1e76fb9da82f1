// The effect mixer: sound slots resampled to the mixer rate and a fixed set of voices, summed
// in 32-bit integers and brought to 16-bit stereo by a soft limiter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/core/asset_budget.h"
#include "runtime/core/audio.h"
#include "runtime/core/wav.h"

namespace audio {

constexpr int kMaxVoices = 32;
constexpr int32_t kUnityGain = 65536;  // gains are Q16

struct Sound {
    std::vector<int16_t> samples;  // at the mixer rate, interleaved by channels
    int channels = 0;
    uint32_t frames = 0;
    int buffers = 1;  // how many voices of this sound may play at once (PC rule)
    bool loaded = false;
    core::BudgetCharge charge;  // what the samples hold of the asset budget
};

// Most frames a sound may have at the mixer rate (95 s at 44.1 kHz, 16 MB in stereo): far
// longer than any effect, small enough that a damaged header cannot exhaust memory.
constexpr uint64_t kMaxSoundFrames = uint64_t(1) << 22;

// Converts a decoded WAV to the mixer rate by linear interpolation in fixed point; false (out
// untouched) when the result would be longer than kMaxSoundFrames or fits neither the asset
// budget nor memory.
bool resampleSound(const WavSound& wav, int mixRate, Sound& out);

struct Gains {
    int32_t left = 0;
    int32_t right = 0;
};
// Volume 0..1 attenuates by (1 - volume) * 100 dB, 0 is silent. Pan is a balance: 0 leaves both
// speakers at full level, 1 silences the left one, -1 the right one. Centred ignores the pan.
Gains effectGains(double pan, double volume, bool centred);

class Mixer {
public:
    void reset();
    Sound& sound(int slot) { return sounds_[slot]; }
    void stopSlot(int slot);
    // Starts the slot's sound; overlap lifts the per-slot buffer limit. Returns a nonzero handle,
    // or 0 when nothing was started.
    uint32_t play(int slot, Gains gains, bool overlap);
    int voicesPlaying(int slot) const;
    // Adds every voice into acc (interleaved stereo) and retires the voices that end.
    void mixInto(int32_t* acc, int frames);
    // Moves every voice on by frames without mixing it, retiring the voices that end.
    void advance(int frames);

private:
    struct Voice {
        int slot = -1;  // -1: free
        uint32_t pos = 0;
        Gains gains;
        uint32_t handle = 0;
    };
    Voice& freeVoice();
    void mixVoice(Voice& v, int32_t* acc, int frames);

    std::array<Sound, kSoundSlots> sounds_;
    std::array<Voice, kMaxVoices> voices_;
    uint32_t nextHandle_ = 1;
};

// The limiter's knee: a sum up to this level passes unchanged, so a single sound (whose peak
// the assets keep below it) is never touched; above it, what lies over the knee is bent
// smoothly towards full scale, which it never reaches.
constexpr int32_t kLimiterKnee = 24576;  // -2.5 dBFS
int16_t limitSample(int32_t sum);
void limitInto(const int32_t* acc, int16_t* out, int frames);

}  // namespace audio
