// Small synthesis kit for the sound effects and the music: oscillators, noise, envelopes,
// filters and the WAV container. Everything is seeded, so every run gives the same samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen::synth {

constexpr double pi = 3.14159265358979323846;

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ / 4294967295.0) * 2 - 1;
    }
    double uniform() { return (next() + 1) / 2; }

private:
    uint32_t s_;
};

// An oscillator whose frequency may change every sample.
class Osc {
public:
    explicit Osc(double rate) : rate_(rate) {}
    double phase() const { return ph_; }
    // Advances by one sample at frequency f and returns the phase before the step (0..1).
    double step(double f) {
        double p = ph_;
        ph_ += f / rate_;
        ph_ -= std::floor(ph_);
        return p;
    }
    double sine(double f) { return std::sin(2 * pi * step(f)); }
    double saw(double f) { return 2 * step(f) - 1; }
    double square(double f, double duty = 0.5) { return step(f) < duty ? 1 : -1; }
    double triangle(double f) {
        double p = step(f);
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }

private:
    double rate_;
    double ph_ = 0;
};

// One-pole low-pass; high-pass is the input minus it.
class OnePole {
public:
    double low(double x, double cutoff, double rate) {
        double a = 1 - std::exp(-2 * pi * cutoff / rate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// A state-variable filter for band-pass and resonant low-pass.
class Svf {
public:
    void run(double x, double f, double q, double rate) {
        double g = 2 * std::sin(pi * std::min(f, rate / 6) / rate);
        low_ += g * band_;
        double high = x - low_ - band_ / q;
        band_ += g * high;
    }
    double low() const { return low_; }
    double band() const { return band_; }

private:
    double low_ = 0, band_ = 0;
};

inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
inline double expDecay(double t, double rate) { return std::exp(-t * rate); }
// Attack-then-exponential-decay envelope.
inline double pluck(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) * decay);
}

// The effects' common loudness, RMS as a fraction of full scale (-18.4 dBFS), and their highest
// peak: below the mixer's limiter knee, so that a sound alone is never bent.
constexpr double effectRms = 0.12, effectPeak = 0.72;

// 16-bit PCM WAV file bytes, mono or interleaved stereo: brought to `rms` (peaks above 0.8 of
// effectPeak bent softly under it), the silence below -50 dBFS at the end trimmed to a few
// milliseconds, and short fades at both ends so no click starts or ends a sound.
std::string wavBytes(std::vector<double> samples, int rate, int channels, double rms = effectRms);

}  // namespace gen::synth
