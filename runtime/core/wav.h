// A small RIFF/WAVE reader for the sound effects: uncompressed 8- and 16-bit PCM, mono or stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/core/asset_budget.h"

namespace audio {

struct WavSound {
    int rate = 0;
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved by channels, 16-bit
    core::BudgetCharge charge;     // what the samples hold of the asset budget
};

// The rates a sound file really uses, and the most sample frames a sound may hold.
constexpr int kMinWavRate = 8000;
constexpr int kMaxWavRate = 96000;
constexpr uint32_t kMaxWavFrames = uint32_t(1) << 22;

// Decodes a whole file image; false (out untouched) for anything that is not a playable WAV,
// including a data chunk cut short by the end of the file and anything outside the limits above,
// and when its samples fit neither the asset budget nor memory.
bool parseWav(const uint8_t* bytes, std::size_t size, WavSound& out);

}  // namespace audio
