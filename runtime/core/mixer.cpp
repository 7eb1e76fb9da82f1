// Effect voices and the fixed-point mix; floating point only where a sound is loaded or started.
#include "runtime/core/mixer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace audio {
namespace {

double clampTo(double x, double lo, double hi) {
    if (!(x >= lo)) return lo;  // also NaN
    return x > hi ? hi : x;
}

int32_t toQ16(double gain) { return int32_t(std::lround(gain * kUnityGain)); }

}  // namespace

bool resampleSound(const WavSound& wav, int mixRate, Sound& out) {
    if (wav.channels < 1 || wav.channels > 2 || wav.rate <= 0 || mixRate <= 0) return false;
    const uint64_t srcFrames = wav.samples.size() / std::size_t(wav.channels);
    const uint64_t dstFrames = srcFrames * uint64_t(mixRate) / uint64_t(wav.rate);
    if (dstFrames > kMaxSoundFrames) return false;
    const int ch = wav.channels;
    std::vector<int16_t> samples;
    core::BudgetCharge charge;
    if (!charge.add(dstFrames * uint64_t(ch) * sizeof(int16_t))) return false;
    try {
        samples.resize(std::size_t(dstFrames) * std::size_t(ch));
    } catch (const std::bad_alloc&) {
        return false;
    }
    out.samples = std::move(samples);
    out.charge = std::move(charge);
    out.channels = ch;
    out.frames = uint32_t(dstFrames);
    // Output frame i lies at source position i * rate / mixRate, kept as a whole frame, a Q16
    // fraction and the remainder of the division, so each step is additions only.
    const uint64_t stepQ16 = (uint64_t(wav.rate) << 16) / uint64_t(mixRate);
    const uint32_t stepWhole = uint32_t(stepQ16 >> 16), stepFrac = uint32_t(stepQ16 & 0xFFFF);
    const uint32_t stepRem = uint32_t((uint64_t(wav.rate) << 16) % uint64_t(mixRate));
    const uint32_t divisor = uint32_t(mixRate), last = uint32_t(srcFrames - 1);
    const int16_t* src = wav.samples.data();
    int16_t* dst = out.samples.data();
    uint32_t at = 0, frac = 0, rem = 0;
    for (uint32_t i = 0; i < out.frames; ++i) {
        const uint32_t next = at < last ? at + 1 : last;
        for (int c = 0; c < ch; ++c) {
            const int32_t a = src[at * uint32_t(ch) + uint32_t(c)];
            const int32_t b = src[next * uint32_t(ch) + uint32_t(c)];
            *dst++ = int16_t(a + int32_t((int64_t(b - a) * int32_t(frac)) >> 16));
        }
        rem += stepRem;
        if (rem >= divisor) rem -= divisor, ++frac;
        frac += stepFrac;
        at += stepWhole + (frac >> 16);
        frac &= 0xFFFF;
    }
    return true;
}

Gains effectGains(double pan, double volume, bool centred) {
    volume = clampTo(volume, 0.0, 1.0);
    pan = centred ? 0.0 : clampTo(pan, -1.0, 1.0);
    const double level = volume <= 0.0 ? 0.0 : std::pow(10.0, -(1.0 - volume) * 100.0 / 20.0);
    const double left = pan > 0.0 ? 1.0 - pan : 1.0;
    const double right = pan < 0.0 ? 1.0 + pan : 1.0;
    return Gains{toQ16(level * left), toQ16(level * right)};
}

void Mixer::reset() {
    for (Sound& s : sounds_) s = Sound{};
    for (Voice& v : voices_) v = Voice{};
}

void Mixer::stopSlot(int slot) {
    for (Voice& v : voices_)
        if (v.slot == slot) v.slot = -1;
}

int Mixer::voicesPlaying(int slot) const {
    return int(std::count_if(voices_.begin(), voices_.end(), [slot](const Voice& v) { return v.slot == slot; }));
}

Mixer::Voice& Mixer::freeVoice() {
    Voice* oldest = &voices_[0];
    for (Voice& v : voices_) {
        if (v.slot < 0) return v;
        if (v.handle < oldest->handle) oldest = &v;
    }
    return *oldest;  // all busy: the longest-playing voice gives way
}

uint32_t Mixer::play(int slot, Gains gains, bool overlap) {
    const Sound& s = sounds_[slot];
    if (!s.loaded || s.frames == 0) return 0;
    if (!overlap && voicesPlaying(slot) >= s.buffers) return 0;
    Voice& v = freeVoice();
    v.slot = slot;
    v.pos = 0;
    v.gains = gains;
    v.handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    return v.handle;
}

void Mixer::mixVoice(Voice& v, int32_t* acc, int frames) {
    const Sound& s = sounds_[v.slot];
    const uint32_t n = std::min<uint32_t>(uint32_t(frames), s.frames - v.pos);
    const int16_t* src = s.samples.data() + std::size_t(v.pos) * std::size_t(s.channels);
    const int32_t gl = v.gains.left, gr = v.gains.right;
    if (s.channels == 1) {
        for (uint32_t i = 0; i < n; ++i) {
            acc[2 * i] += (src[i] * gl) >> 16;
            acc[2 * i + 1] += (src[i] * gr) >> 16;
        }
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            acc[2 * i] += (src[2 * i] * gl) >> 16;
            acc[2 * i + 1] += (src[2 * i + 1] * gr) >> 16;
        }
    }
    v.pos += n;
    if (v.pos >= s.frames) v.slot = -1;
}

void Mixer::mixInto(int32_t* acc, int frames) {
    for (Voice& v : voices_)
        if (v.slot >= 0) mixVoice(v, acc, frames);
}

void Mixer::advance(int frames) {
    for (Voice& v : voices_) {
        if (v.slot < 0) continue;
        const uint32_t left = sounds_[v.slot].frames - v.pos;
        if (uint32_t(frames) >= left) v.slot = -1;
        else v.pos += uint32_t(frames);
    }
}

// Over the knee, the excess e becomes room * e / (e + room): slope 1 at the knee (no corner to
// hear), always short of full scale. Integer arithmetic, so every target gives the same bits;
// only samples over the knee pay for the division, and overlaps that loud are rare.
int16_t limitSample(int32_t sum) {
    constexpr uint32_t room = uint32_t(32767 - kLimiterKnee);
    constexpr uint32_t maxOver = (uint32_t(1) << 19);  // keeps room * over inside 32 bits
    const bool negative = sum < 0;
    const uint32_t size = negative ? uint32_t(-int64_t(sum)) : uint32_t(sum);
    if (size <= uint32_t(kLimiterKnee)) return int16_t(sum);
    const uint32_t over = std::min(size - uint32_t(kLimiterKnee), maxOver);
    const int32_t bent = kLimiterKnee + int32_t(room * over / (over + room));
    return int16_t(negative ? -bent : bent);
}

void limitInto(const int32_t* acc, int16_t* out, int frames) {
    #pragma GCC unroll 4
    for (int i = 0; i < 2 * frames; ++i) {
        const int32_t v = acc[i];
        // One unsigned compare tells -knee..knee from the rest.
        out[i] = uint32_t(v + kLimiterKnee) <= uint32_t(2 * kLimiterKnee) ? int16_t(v) : limitSample(v);
    }
}

}  // namespace audio
