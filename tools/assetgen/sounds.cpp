// The sound effects, each synthesized from scratch into a short 16-bit mono WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets.h"
#include "synth.h"

namespace gen {
namespace synth {

std::string wavBytes(std::vector<double> s, int rate, int channels, double peak) {
    size_t frames = s.size() / size_t(channels);
    size_t fade = size_t(rate * 0.003);
    for (size_t i = 0; i < fade && i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            double g = double(i) / fade;
            s[i * channels + c] *= g;
            s[(frames - 1 - i) * channels + c] *= g;
        }
    double top = 1e-9;
    for (double v : s) top = std::max(top, std::abs(v));
    std::string out;
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.push_back(char(v)), out.push_back(char(v >> 8)); };
    uint32_t dataBytes = uint32_t(s.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (double v : s) u16(uint16_t(int16_t(std::lround(std::clamp(v / top * peak, -1.0, 1.0) * 32767))));
    return out;
}

}  // namespace synth

std::string soundStats(const std::string& name, const int16_t* samples, size_t count, int channels, int rate) {
    double peak = 0, sum = 0, squares = 0;
    for (size_t i = 0; i < count; ++i) {
        double v = samples[i] / 32768.0;
        peak = std::max(peak, std::abs(v));
        sum += v;
        squares += v * v;
    }
    double n = double(std::max<size_t>(count, 1));
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %7.3f s  peak %.3f  rms %.3f  dc %+.4f", name.c_str(),
                  double(count) / channels / rate, peak, std::sqrt(squares / n), sum / n);
    return line;
}

std::string wavStats(const std::string& name, const std::string& b) {
    auto u = [&b](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
        return v;
    };
    std::vector<int16_t> s((b.size() - 44) / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(u(44 + 2 * i, 2));
    return soundStats(name, s.data(), s.size(), int(u(22, 2)), int(u(24, 4)));
}

namespace {

using namespace synth;
constexpr int R = 22050;
using Sample = std::function<double(double t)>;

std::vector<double> render(double seconds, const Sample& f) {
    std::vector<double> s(size_t(seconds * R));
    for (size_t i = 0; i < s.size(); ++i) s[i] = f(double(i) / R);
    return s;
}

void addInto(std::vector<double>& dst, const std::vector<double>& src, double at, double gain = 1) {
    size_t off = size_t(at * R);
    if (dst.size() < off + src.size()) dst.resize(off + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

std::vector<double> chirp(double seconds, double f0, double f1, double wobble) {
    Osc o(R), v(R);
    return render(seconds, [=, &o, &v](double t) mutable {
        double u = t / seconds;
        double f = f0 * std::pow(f1 / f0, u) * (1 + wobble * v.sine(28));
        return (o.sine(f) + 0.25 * std::sin(4 * pi * o.phase())) * pluck(t, 0.008, 3.0 / seconds) * (1 - u * 0.3);
    });
}

std::vector<double> bell(double seconds, double f, double decay) {
    const double ratios[4] = {1, 2.0, 2.76, 5.4}, amps[4] = {1, 0.5, 0.35, 0.18};
    std::vector<Osc> osc(4, Osc(R));
    return render(seconds, [&](double t) {
        double v = 0;
        for (int k = 0; k < 4; ++k) v += amps[k] * osc[k].sine(f * ratios[k]) * expDecay(t, decay * (1 + k * 0.8));
        return v * std::min(1.0, t / 0.002);
    });
}

std::vector<double> keyclick() {
    Noise n(7);
    Osc o(R);
    return render(0.03, [&](double t) { return (0.6 * n.next() + o.sine(2200)) * expDecay(t, 180); });
}

std::vector<double> boing() {
    Osc o(R), w(R);
    return render(0.45, [&](double t) {
        double f = 150 + 170 * expDecay(t, 5) * (1 + 0.45 * w.sine(13));
        return (o.sine(f) + 0.3 * std::sin(4 * pi * o.phase())) * expDecay(t, 5.5) * std::min(1.0, t / 0.004);
    });
}

std::vector<double> chime() {
    std::vector<double> s = bell(0.9, noteHz(88), 5);
    addInto(s, bell(0.78, noteHz(95), 5), 0.11, 0.9);
    return s;
}

std::vector<double> quirpTrill(double seconds, double centre, double depth, double rate) {
    Osc o(R), v(R);
    return render(seconds, [&](double t) {
        double f = centre * (1 + 0.25 * t / seconds) + depth * v.sine(rate);
        return o.sine(f) * pluck(t, 0.01, 4.0 / seconds);
    });
}

std::vector<double> buzzDown() {  // game over: a sad slide down
    Osc a(R), b(R);
    Svf lp;
    const int notes[4] = {55, 54, 53, 52};
    return render(1.3, [&](double t) {
        int k = std::min(3, int(t / 0.25));
        double local = t - k * 0.25;
        double f = noteHz(notes[k]) * (k == 3 ? std::pow(0.94, std::max(0.0, local - 0.1)) : 1) * (1 + 0.012 * std::sin(2 * pi * 6 * t));
        double x = a.saw(f) + 0.6 * b.saw(f * 1.007);
        lp.run(x, 900 + 700 * expDecay(local, 6), 1.5, R);
        double env = k < 3 ? pluck(local, 0.01, 5) * 0.8 + 0.2 : pluck(local, 0.01, 1.6);
        return lp.low() * env;
    });
}

std::vector<double> buzzShort() {  // penalty
    Osc a(R), b(R);
    Svf lp;
    return render(0.38, [&](double t) {
        lp.run(a.square(110) + b.square(117), 1400, 1.0, R);
        return lp.low() * pluck(t, 0.005, 7);
    });
}

std::vector<double> halle() {  // a bright "aah" chord for the special face
    const int notes[4] = {72, 76, 79, 84};
    std::vector<Osc> osc(8, Osc(R));
    Svf f1, f2;
    Osc vib(R);
    return render(1.0, [&](double t) {
        double v = vib.sine(5.5) * 0.006, x = 0;
        for (int k = 0; k < 4; ++k) x += osc[k].saw(noteHz(notes[k]) * (1 + v)) + osc[k + 4].saw(noteHz(notes[k]) * (1.004 - v));
        f1.run(x, 800, 4, R);
        f2.run(x, 1200, 4, R);
        double env = std::min(1.0, t / 0.08) * (t > 0.6 ? expDecay(t - 0.6, 6) : 1);
        return (f1.band() + 0.7 * f2.band()) * env;
    });
}

// One hand clap: two or three noise bursts a few milliseconds apart (the hands' slap and its
// echo), band-passed around the clapper's own pitch.
std::vector<double> handClap(Noise& n, double centre, double q, double decay) {
    Svf bp, body;
    const double second = 0.002 + 0.004 * n.uniform(), third = n.uniform() < 0.5 ? second + 0.003 + 0.004 * n.uniform() : -1;
    return render(0.09, [&](double t) {
        double burst = expDecay(t, decay) + 0.6 * (t > second ? expDecay(t - second, decay) : 0) +
                       (third > 0 && t > third ? 0.35 * expDecay(t - third, decay) : 0);
        double x = n.next() * burst * std::min(1.0, t / 0.0008);
        bp.run(x, centre, q, R);
        body.run(x, centre * 0.45, 2.0, R);
        return bp.band() + 0.35 * body.band();
    });
}

// A room of clappers, each with its own hands, tempo, loudness, start and stop: the applause
// swells in, holds and thins out as one clapper after another stops.
std::vector<double> applause() {
    Noise n(2024);
    std::vector<double> s(size_t(2.4 * R), 0.0);
    for (int c = 0; c < 18; ++c) {
        const double centre = 900 + 1600 * n.uniform(), q = 1.2 + 1.5 * n.uniform(), decay = 90 + 80 * n.uniform();
        const double rate = 3.6 + 2.2 * n.uniform(), loud = 0.45 + 0.55 * n.uniform();
        const double start = 0.25 * n.uniform() * n.uniform(), stop = 1.2 + 1.0 * n.uniform();
        for (double t = start; t < stop;) {
            double swell = std::min(1.0, (t - start) / 0.25 + 0.3) * (t > stop - 0.4 ? (stop - t) / 0.4 : 1.0);
            addInto(s, handClap(n, centre * (0.94 + 0.12 * n.uniform()), q, decay), t, loud * swell * (0.75 + 0.25 * n.uniform()));
            t += (1 + 0.18 * n.next()) / rate;
        }
    }
    return s;
}

std::vector<double> clock() {
    Noise n(11);
    auto tick = [&n](double f) {
        Svf bp;
        return render(0.12, [&](double t) {
            bp.run(n.next() * expDecay(t, 400), f, 30, R);
            return bp.band() * expDecay(t, 35);
        });
    };
    std::vector<double> s(size_t(0.62 * R), 0.0);
    addInto(s, tick(3200), 0.0);
    addInto(s, tick(2000), 0.3);
    return s;
}

std::vector<double> fanfare() {
    struct Note { double at, len; int midi; };
    const Note notes[] = {{0.0, 0.14, 67}, {0.15, 0.14, 72}, {0.30, 0.14, 76}, {0.45, 0.3, 79},
                          {0.78, 0.12, 76}, {0.92, 0.9, 84}};
    std::vector<double> s(size_t(2.0 * R), 0.0);
    for (const Note& nt : notes)
        for (int voice = 0; voice < 2; ++voice) {
            Osc a(R), b(R), vib(R);
            Svf lp;
            double f = noteHz(nt.midi - voice * 5);
            addInto(s, render(nt.len + 0.25, [&](double t) {
                double env = t < nt.len ? std::min(1.0, t / 0.02) : expDecay(t - nt.len, 18);
                double v = 1 + (t > 0.2 ? 0.008 * vib.sine(6) : 0);
                lp.run(a.saw(f * v) + 0.5 * b.saw(f * v * 2.003), 700 + 2600 * env * (0.6 + 0.4 * expDecay(t, 4)), 1.2, R);
                return lp.low() * env;
            }), nt.at, voice ? 0.45 : 1.0);
        }
    return s;
}

// A crowd cheering "yay!": voices of their own pitch, vowel, vibrato and breath, each starting
// a little apart with its own rise and fall, over scattered claps and a whistle.
std::vector<double> cheer() {
    Noise n(77);
    std::vector<double> s(size_t(1.8 * R), 0.0);
    // Vowel formants: "aah", "eh", "ay", "oh".
    const double formants[4][3] = {{780, 1250, 2500}, {560, 1800, 2550}, {480, 2000, 2700}, {520, 900, 2400}};
    for (int v = 0; v < 16; ++v) {
        const bool high = v % 3 != 0;
        const double pitch = (high ? 250 : 135) * (1 + 0.35 * n.uniform()), at = 0.18 * n.uniform() + (v % 5 == 4 ? 0.25 : 0);
        const double len = 0.75 + 0.6 * n.uniform(), rise = 1.25 + 0.35 * n.uniform(), vibRate = 5 + 2.5 * n.uniform();
        const double breath = 0.15 + 0.25 * n.uniform(), gain = 0.5 + 0.5 * n.uniform();
        const double* f = formants[v % 4];
        const double shift = high ? 1.12 : 1.0;
        Osc glottis(R), vib(R);
        Svf f1, f2, f3;
        addInto(s, render(len, [&](double t) {
            double u = t / len;
            // The pitch jumps up over the first tenth, then sinks as the shout runs out of breath.
            double contour = 1 + (rise - 1) * std::min(1.0, u / 0.1) - 0.22 * std::max(0.0, u - 0.3);
            double f0 = pitch * contour * (1 + 0.025 * vib.sine(vibRate) * std::min(1.0, t / 0.15));
            double p = glottis.step(f0);
            double source = (p < 0.6 ? std::sin(pi * p / 0.6) : 0) * 2 - 0.8 + breath * n.next();
            f1.run(source, f[0] * shift, 6, R);
            f2.run(source, f[1] * shift, 8, R);
            f3.run(source, f[2] * shift, 10, R);
            double env = std::min(1.0, t / 0.04) * (u > 0.55 ? std::pow((1 - u) / 0.45, 1.5) : 1);
            return (f1.band() + 0.6 * f2.band() + 0.3 * f3.band()) * env;
        }), at, gain);
    }
    for (double t = 0.1; t < 1.5; t += 0.03 + 0.07 * n.uniform())  // hands among the voices
        addInto(s, handClap(n, 1000 + 1400 * n.uniform(), 1.6, 120), t, 0.25 * (t < 1.1 ? 1 : (1.5 - t) / 0.4));
    {  // a two-finger whistle sliding up
        Osc o(R);
        addInto(s, render(0.55, [&](double t) {
            double f = 2300 + 900 * std::min(1.0, t / 0.12) - 300 * std::max(0.0, t - 0.35);
            return (o.sine(f) + 0.08 * n.next()) * std::min(1.0, t / 0.03) * (t > 0.4 ? (0.55 - t) / 0.15 : 1);
        }), 0.3, 0.12);
    }
    return s;
}

std::vector<double> beep() {
    Osc o(R);
    Svf lp;
    return render(0.13, [&](double t) {
        lp.run(o.square(880), 2500, 0.8, R);
        return lp.low() * std::min(1.0, t / 0.004) * (t > 0.1 ? expDecay(t - 0.1, 60) : 1);
    });
}

std::vector<double> bloop() {
    Osc o(R);
    return render(0.17, [&](double t) {
        double f = 300 + 650 * expDecay(t, 22);
        return o.sine(f) * pluck(t, 0.004, 16);
    });
}

}  // namespace

std::string makeSound(const std::string& file) {
    using Maker = std::function<std::vector<double>()>;
    static const std::map<std::string, Maker> makers = {
        {"keyclick.wav", keyclick},
        {"boing.wav", boing},
        {"chime.wav", chime},
        {"quirp.wav", [] { return chirp(0.18, 1100, 2600, 0.02); }},
        {"buzz.wav", buzzDown},
        {"quirp2.wav", [] { return chirp(0.2, 2400, 1300, 0.05); }},
        {"quirp3.wav", [] { return quirpTrill(0.22, 1700, 380, 32); }},
        {"buzz2.wav", buzzShort},
        {"halle.wav", halle},
        {"applaus.wav", applause},
        {"clock.wav", clock},
        {"fanfare.wav", fanfare},
        {"cheer.wav", cheer},
        {"quirp4.wav", [] { return chirp(0.25, 700, 1500, 0.03); }},
        {"quirp5.wav", [] { return quirpTrill(0.3, 2200, 500, 24); }},
        {"quirp6.wav", [] { return chirp(0.15, 3000, 1800, 0.0); }},
        {"beep.wav", beep},
        {"bloop.wav", bloop},
    };
    auto maker = makers.find(file);
    if (maker == makers.end()) throw std::out_of_range("no sound maker for " + file);
    return synth::wavBytes(maker->second(), R, 1);
}

}  // namespace gen
