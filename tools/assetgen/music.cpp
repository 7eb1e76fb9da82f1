// The menu tune: 16 bars at 120 beats a minute in C major, synthesized on a ring buffer so the
// tails of the last notes ring into the first bar and the piece loops without a seam, then
// encoded with LAME at 128 kbit/s constant rate, 44.1 kHz stereo.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include <lame.h>

#include "assets.h"
#include "synth.h"

namespace gen {
namespace {

using namespace synth;
constexpr int R = 44100;
constexpr double beat = 0.5, bar = 4 * beat;
constexpr int bars = 16;
constexpr size_t total = size_t(bars * bar * R);

// The chord of each half bar as three notes (root position or close voicing).
const int chords[bars * 2][3] = {
    {48, 52, 55}, {48, 52, 55}, {45, 48, 52}, {45, 48, 52}, {41, 45, 48}, {41, 45, 48}, {43, 47, 50}, {43, 47, 50},
    {48, 52, 55}, {48, 52, 55}, {45, 48, 52}, {45, 48, 52}, {50, 53, 57}, {43, 47, 50}, {48, 52, 55}, {48, 52, 55},
    {41, 45, 48}, {41, 45, 48}, {43, 47, 50}, {43, 47, 50}, {40, 43, 47}, {40, 43, 47}, {45, 48, 52}, {45, 48, 52},
    {41, 45, 48}, {41, 45, 48}, {43, 47, 50}, {43, 47, 50}, {48, 52, 55}, {48, 52, 55}, {43, 47, 50}, {43, 47, 50},
};

// The tune in eighth notes: a MIDI note starts, -1 holds the note before, 0 rests.
const int melody[bars][8] = {
    {76, -1, 79, -1, 84, -1, 79, 76}, {81, -1, 79, 76, 72, -1, 76, -1}, {77, -1, 81, -1, 84, -1, 81, 77},
    {79, -1, -1, 83, 86, -1, 83, -1}, {76, 79, 84, 88, 86, -1, 84, -1}, {81, -1, 84, -1, 88, -1, 86, 84},
    {86, -1, 81, 77, 79, -1, 83, -1}, {84, -1, -1, -1, 79, -1, 76, -1}, {81, -1, 84, 81, 77, -1, 81, -1},
    {83, -1, 86, 83, 79, -1, 83, -1}, {79, -1, 83, -1, 88, -1, 86, 83}, {84, -1, -1, 81, 76, -1, 81, 84},
    {89, -1, 88, -1, 86, -1, 84, -1}, {86, -1, 83, 79, 86, -1, 91, -1}, {88, -1, 86, 84, 79, -1, 76, 79},
    {86, -1, -1, -1, 83, -1, -1, 0},
};

struct Stereo {
    std::vector<double> l = std::vector<double>(total, 0.0), r = std::vector<double>(total, 0.0);
    // Adds a voice that starts at `at` seconds; samples past the end wrap to the start.
    void add(double at, double seconds, double pan, double gain, const std::function<double(double)>& voice) {
        size_t start = size_t(std::lround(at * R)), n = size_t(seconds * R);
        double gl = gain * std::cos((pan + 1) * pi / 4), gr = gain * std::sin((pan + 1) * pi / 4);
        for (size_t i = 0; i < n; ++i) {
            double v = voice(double(i) / R);
            size_t k = (start + i) % total;
            l[k] += v * gl;
            r[k] += v * gr;
        }
    }
};

void lead(Stereo& mix) {
    for (int b = 0; b < bars; ++b)
        for (int e = 0; e < 8; ++e) {
            int note = melody[b][e];
            if (note <= 0) continue;
            int len = 1;
            for (int k = b * 8 + e + 1; k < bars * 8 && melody[k / 8][k % 8] == -1; ++k) ++len;
            double dur = len * beat / 2 - 0.03, f = noteHz(note);
            for (int echo = 0; echo < 3; ++echo) {  // a dotted-eighth echo, alternating sides
                Osc a(R), c(R), vib(R);
                Svf lp;
                mix.add(b * bar + e * beat / 2 + echo * 0.375, dur + 0.15, echo % 2 ? -0.6 : 0.25, 0.24 * std::pow(0.35, echo),
                        [&](double t) {
                            double v = 1 + (t > 0.15 ? 0.005 * vib.sine(5.5) : 0);
                            double env = t < dur ? std::min(1.0, t / 0.006) * (0.65 + 0.35 * expDecay(t, 6)) : 0.65 * expDecay(t - dur, 30);
                            lp.run(0.6 * a.square(f * v, 0.25) + 0.8 * c.triangle(f * v), 3800, 0.8, R);
                            return lp.low() * env;
                        });
            }
        }
}

void bass(Stereo& mix) {
    const int steps[6] = {0, 3, 6, 8, 11, 14}, degree[6] = {0, 0, 7, 0, 12, 7};
    for (int half = 0; half < bars * 2; half += 2)
        for (int i = 0; i < 6; ++i) {
            int root = chords[half + (steps[i] >= 8)][0] - 12;
            double f = noteHz(root + degree[i]), len = (i == 2 || i == 5) ? 0.2 : 0.3;
            Osc a(R), b(R);
            Svf lp;
            mix.add(half * bar / 2 + steps[i] * beat / 4, len + 0.05, 0, 0.34, [=](double t) mutable {
                lp.run(a.triangle(f) + 0.35 * b.saw(f), 600 + 900 * expDecay(t, 12), 1.4, R);
                return lp.low() * (t < len ? std::min(1.0, t / 0.004) : expDecay(t - len, 40));
            });
        }
}

void arpAndPad(Stereo& mix) {
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int half = 0; half < bars * 2; ++half) {
        const int* ch = chords[half];
        for (int s = 0; s < 8; ++s) {  // sixteenth-note plucks an octave up, on the left
            double f = noteHz(ch[order[s]] + 24);
            Osc a(R);
            mix.add(half * bar / 2 + s * beat / 4, 0.25, -0.55, 0.055, [=](double t) mutable {
                return a.triangle(f) * pluck(t, 0.003, 16);
            });
        }
        for (int k = 0; k < 3; ++k) {  // a soft pad, detuned left and right
            double f = noteHz(ch[k] + 12);
            for (int side = 0; side < 2; ++side) {
                Osc a(R);
                OnePole lp;
                double detune = side ? 1.004 : 0.996;
                mix.add(half * bar / 2, bar / 2 + 0.12, side ? 0.7 : -0.7, 0.028, [=](double t) mutable {
                    double env = std::min(1.0, t / 0.08) * (t > bar / 2 ? expDecay(t - bar / 2, 25) : 1);
                    return lp.low(a.saw(f * detune), 1400, R) * env;
                });
            }
        }
    }
}

void drums(Stereo& mix) {
    Noise n(4242);
    for (int b = 0; b < bars; ++b) {
        for (int k : {0, 2}) {
            Osc o(R);
            mix.add(b * bar + k * beat, 0.3, 0, 0.45, [=](double t) mutable {
                return o.sine(48 + 110 * expDecay(t, 30)) * expDecay(t, 9);
            });
        }
        if (b % 2 == 1) {
            Osc o(R);
            mix.add(b * bar + 3.5 * beat, 0.3, 0, 0.35, [=](double t) mutable { return o.sine(48 + 110 * expDecay(t, 30)) * expDecay(t, 10); });
        }
        for (int k : {1, 3}) {
            Svf bp;
            Osc o(R);
            mix.add(b * bar + k * beat, 0.25, 0.1, 0.3, [=, &n](double t) mutable {
                bp.run(n.next(), 1900, 0.9, R);
                return (bp.band() * 1.4 * expDecay(t, 17) + 0.5 * o.sine(190) * expDecay(t, 28));
            });
        }
        for (int s = 0; s < 8; ++s) {
            bool open = b % 4 == 3 && s == 7;
            OnePole lp;
            mix.add(b * bar + s * beat / 2, open ? 0.3 : 0.06, 0.35, s % 2 ? 0.08 : 0.12, [=, &n](double t) mutable {
                double x = n.next();
                return (x - lp.low(x, 7000, R)) * expDecay(t, open ? 9 : 70);
            });
        }
    }
}

std::string encodeMp3(const Stereo& mix) {
    double top = 1e-9;
    for (size_t i = 0; i < total; ++i) top = std::max({top, std::abs(mix.l[i]), std::abs(mix.r[i])});
    std::vector<short> pcm(total * 2);
    for (size_t i = 0; i < total; ++i) {
        pcm[2 * i] = short(std::lround(std::tanh(mix.l[i] / top * 1.1) / std::tanh(1.1) * 0.89 * 32767));
        pcm[2 * i + 1] = short(std::lround(std::tanh(mix.r[i] / top * 1.1) / std::tanh(1.1) * 0.89 * 32767));
    }
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, R);
    lame_set_out_samplerate(lame, R);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0);  // plain frames only: every frame is music
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");
    std::string out;
    std::vector<unsigned char> buf(1 << 16);
    const int chunk = 8192;
    for (size_t at = 0; at < total; at += chunk) {
        int frames = int(std::min<size_t>(chunk, total - at));
        int n = lame_encode_buffer_interleaved(lame, pcm.data() + at * 2, frames, buf.data(), int(buf.size()));
        if (n < 0) throw std::runtime_error("lame encoding failed");
        out.append(reinterpret_cast<char*>(buf.data()), size_t(n));
    }
    int n = lame_encode_flush(lame, buf.data(), int(buf.size()));
    if (n < 0) throw std::runtime_error("lame flush failed");
    out.append(reinterpret_cast<char*>(buf.data()), size_t(n));
    lame_close(lame);
    return out;
}

}  // namespace

std::string makeMusic() {
    Stereo mix;
    drums(mix);
    bass(mix);
    arpAndPad(mix);
    lead(mix);
    return encodeMp3(mix);
}

}  // namespace gen
