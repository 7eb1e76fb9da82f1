// The sound effects, each synthesized from scratch into a short 16-bit mono WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets.h"
#include "sound_stats.h"
#include "synth.h"

namespace gen {
namespace synth {

namespace {

// Root mean square of all values; the size floor of 1 makes an empty buffer give 0 instead of
// dividing by zero.
double rmsOf(const std::vector<double>& s) {
    double squares = 0;
    for (double v : s) squares += v * v;
    return std::sqrt(squares / double(std::max<size_t>(s.size(), 1)));
}

// Above the knee a peak is bent towards effectPeak, never past it; below, nothing changes.
double bendPeak(double v) {
    // Worked example with effectPeak E: the knee is 0.8E and the room 0.2E, so a peak of 1.0E
    // comes out as 0.8E + 0.2E*tanh(1), about 0.952E, and larger peaks only approach E.
    const double knee = 0.8 * effectPeak, room = effectPeak - knee, size = std::abs(v);
    if (size <= knee) return v;
    return std::copysign(knee + room * std::tanh((size - knee) / room), v);
}

// Keeps 10 ms of what lies below -50 dBFS after the sound's last louder sample.
void trimSilentTail(std::vector<double>& s, int rate, int channels) {
    const double quiet = std::pow(10.0, -50.0 / 20);
    size_t frames = s.size() / size_t(channels);
    // Walks back over final frames in which every channel is below about 0.0032.
    while (frames > 0) {
        bool silent = true;
        for (int c = 0; c < channels; ++c) silent = silent && std::abs(s[(frames - 1) * size_t(channels) + size_t(c)]) < quiet;
        if (!silent) break;
        --frames;
    }
    // Adds back rate/100 frames (220 at 22050 Hz) but never goes past the original length, so an
    // all-quiet buffer keeps only its first 10 ms.
    frames = std::min(s.size() / size_t(channels), frames + size_t(rate / 100));
    s.resize(frames * size_t(channels));
}

void fadeEnds(std::vector<double>& s, int rate, int channels) {
    // The ramps last 3 ms and 8 ms, which is 66 and 176 samples at 22050 Hz.
    const size_t frames = s.size() / size_t(channels), in = size_t(rate * 0.003), out = size_t(rate * 0.008);
    for (size_t i = 0; i < frames; ++i) {
        double g = 1;
        if (i < in) g = double(i) / double(in);
        // The first and last samples get a gain of 0. When a sound is shorter than both ramps
        // together, the smaller of the two gains wins.
        if (frames - 1 - i < out) g = std::min(g, double(frames - 1 - i) / double(out));
        for (int c = 0; c < channels; ++c) s[i * size_t(channels) + size_t(c)] *= g;
    }
}

}  // namespace

// Levels the samples to the target RMS with bent peaks, trims the tail, fades both ends, then
// writes a 44-byte PCM header followed by the samples.
std::string wavBytes(std::vector<double> s, int rate, int channels, double rms) {
    // Bending the peaks lowers the RMS a little: a few rounds bring it back to the aim.
    std::vector<double> level = s;
    // The first gain puts the raw samples at the target RMS. Each round bends s afresh with the
    // corrected gain, so the bending is applied once and never stacked.
    double gain = rms / std::max(rmsOf(s), 1e-9);
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < s.size(); ++i) level[i] = bendPeak(s[i] * gain);
        gain *= rms / std::max(rmsOf(level), 1e-9);
    }
    // Trimming comes after levelling so the silence threshold sees the final loudness. Fading
    // comes after trimming so the new last sample still ends at zero.
    trimSilentTail(level, rate, channels);
    fadeEnds(level, rate, channels);
    std::string out;
    // Little-endian writers, as the RIFF format requires.
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i))); };
    auto u16 = [&out](uint16_t v) { out.push_back(char(v)), out.push_back(char(v >> 8)); };
    uint32_t dataBytes = uint32_t(level.size() * 2);
    out += "RIFF";
    // The RIFF size excludes "RIFF" and this field itself: the 36 remaining header bytes plus the
    // data.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Byte rate, then block align, both for 2-byte samples.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    // Clamped to ±1 and scaled by 32767, so -1.0 maps to -32767, never to -32768.
    for (double v : level) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

}  // namespace synth

// Expects the layout wavBytes writes: a 44-byte header with the channel count at byte 22, the rate
// at byte 24 and the samples from byte 44. Returns one table row of the file's figures.
std::string wavStats(const std::string& name, const std::string& b) {
    auto u = [&b](size_t at, int n) {
        uint32_t v = 0;
        // Assembles n bytes little-endian, with the last byte in the file as the most significant.
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
        return v;
    };
    std::vector<int16_t> s((b.size() - 44) / 2);
    // Each 16-bit field is reinterpreted as a signed sample.
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(u(44 + 2 * i, 2));
    return soundstats::tableRow(name, soundstats::measure(s.data(), s.size(), int(u(22, 2)), int(u(24, 4))));
}

namespace {

using namespace synth;
constexpr int R = 22050;
using Sample = std::function<double(double t)>;

// The length is seconds*R truncated. f is called once per sample in time order, so a callable that
// keeps oscillator or filter state advances exactly one sample per call.
std::vector<double> render(double seconds, const Sample& f) {
    std::vector<double> s(size_t(seconds * R));
    for (size_t i = 0; i < s.size(); ++i) s[i] = f(double(i) / R);
    return s;
}

void addInto(std::vector<double>& dst, const std::vector<double>& src, double at, double gain = 1) {
    // The offset truncates to whole samples. dst grows with zeros when src runs past its end, so a
    // later mix can lengthen a sound.
    size_t off = size_t(at * R);
    if (dst.size() < off + src.size()) dst.resize(off + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

std::vector<double> chirp(double seconds, double f0, double f1, double wobble) {
    Osc o(R), v(R);
    return render(seconds, [=, &o, &v](double t) mutable {
        double u = t / seconds;
        // Exponential sweep from f0 at u = 0 to f1 at u = 1; quirp.wav's 1100 to 2600 Hz passes
        // about 1691 Hz halfway. wobble scales a 28 Hz vibrato.
        double f = f0 * std::pow(f1 / f0, u) * (1 + wobble * v.sine(28));
        // The level also falls linearly, to 70% by the end.
        return (o.sine(f) + 0.25 * std::sin(4 * pi * o.phase())) * pluck(t, 0.008, 3.0 / seconds) * (1 - u * 0.3);
    });
}

std::vector<double> bell(double seconds, double f, double decay) {
    const double ratios[4] = {1, 2.0, 2.76, 5.4}, amps[4] = {1, 0.5, 0.35, 0.18};
    std::vector<Osc> osc(4, Osc(R));
    return render(seconds, [&](double t) {
        double v = 0;
        // Each higher partial dies faster: with decay 5 the rates are 5, 9, 13 and 17.
        for (int k = 0; k < 4; ++k) v += amps[k] * osc[k].sine(f * ratios[k]) * expDecay(t, decay * (1 + k * 0.8));
        // A 2 ms ramp softens the attack.
        return v * std::min(1.0, t / 0.002);
    });
}

std::vector<double> keyclick() {
    Noise n(7);
    Osc o(R);
    // 30 ms long, which is 661 samples at R.
    return render(0.03, [&](double t) { return (0.6 * n.next() + o.sine(2200)) * expDecay(t, 180); });
}

std::vector<double> boing() {
    Osc o(R), w(R);
    return render(0.45, [&](double t) {
        // The pitch starts at 320 Hz and sinks toward 150 Hz. The 13 Hz wobble rides only on the
        // sinking part.
        double f = 150 + 170 * expDecay(t, 5) * (1 + 0.45 * w.sine(13));
        return (o.sine(f) + 0.3 * std::sin(4 * pi * o.phase())) * expDecay(t, 5.5) * std::min(1.0, t / 0.004);
    });
}

std::vector<double> chime() {
    std::vector<double> s = bell(0.9, noteHz(88), 5);
    // The second bell enters 0.11 s later at gain 0.9 and ends at sample 2425 + 17199 = 19624.
    // That is inside the first bell's 19845 samples, so s does not grow.
    addInto(s, bell(0.78, noteHz(95), 5), 0.11, 0.9);
    return s;
}

std::vector<double> quirpTrill(double seconds, double centre, double depth, double rate) {
    Osc o(R), v(R);
    return render(seconds, [&](double t) {
        // The centre climbs by 25% over the sound while a trill of depth Hz swings at rate Hz.
        double f = centre * (1 + 0.25 * t / seconds) + depth * v.sine(rate);
        return o.sine(f) * pluck(t, 0.01, 4.0 / seconds);
    });
}

std::vector<double> buzzDown() {  // game over: a sad slide down
    Osc a(R), b(R);
    Svf lp;
    const int notes[4] = {55, 54, 53, 52};
    // Each note starts its envelope afresh; a 3 ms glide carries the level over, so a note
    // change never cuts the wave.
    const double glide = 1 - std::exp(-1.0 / (0.003 * R));
    double env = 0;
    return render(1.3, [&](double t) {
        // Four notes of 0.25 s each. k stops at 3, so the last note holds from 0.75 s to the end.
        int k = std::min(3, int(t / 0.25));
        double local = t - k * 0.25;
        // After 0.1 s of the last note, the pitch falls by 6% per second. Every note carries a 6
        // Hz vibrato of 1.2%.
        double f = noteHz(notes[k]) * (k == 3 ? std::pow(0.94, std::max(0.0, local - 0.1)) : 1) * (1 + 0.012 * std::sin(2 * pi * 6 * t));
        double x = a.saw(f) + 0.6 * b.saw(f * 1.007);
        // The cutoff opens to 1600 Hz at each note's start and settles toward 900 Hz.
        lp.run(x, 900 + 700 * expDecay(local, 6), 1.5, R);
        // The first three notes never fall below 0.2, so they join up. The last note decays more
        // slowly and has no floor.
        double target = k < 3 ? pluck(local, 0.01, 5) * 0.8 + 0.2 : pluck(local, 0.01, 1.6);
        env += (target - env) * glide;
        return lp.low() * env;
    });
}

std::vector<double> buzzShort() {  // penalty
    Osc a(R), b(R);
    Svf lp;
    return render(0.38, [&](double t) {
        // Squares at 110 and 117 Hz beat 7 times a second.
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
        // Two saws per note, 0.4% apart, with their vibratos moving in opposite directions.
        for (int k = 0; k < 4; ++k) x += osc[k].saw(noteHz(notes[k]) * (1 + v)) + osc[k + 4].saw(noteHz(notes[k]) * (1.004 - v));
        f1.run(x, 800, 4, R);
        f2.run(x, 1200, 4, R);
        // An 80 ms swell, a hold until 0.6 s, then a decay.
        double env = std::min(1.0, t / 0.08) * (t > 0.6 ? expDecay(t - 0.6, 6) : 1);
        return (f1.band() + 0.7 * f2.band()) * env;
    });
}

// One hand clap: two or three noise bursts a few milliseconds apart (the hands' slap and its
// echo), band-passed around the clapper's own pitch.
std::vector<double> handClap(Noise& n, double centre, double q, double decay) {
    Svf bp, body;
    // The echo comes 2 to 6 ms after the slap. Half the time a third burst follows 3 to 7 ms after
    // the echo, and -1 marks that there is none. These draws come from the shared noise, so the
    // order of calls sets every later value.
    const double second = 0.002 + 0.004 * n.uniform(), third = n.uniform() < 0.5 ? second + 0.003 + 0.004 * n.uniform() : -1;
    return render(0.09, [&](double t) {
        double burst = expDecay(t, decay) + 0.6 * (t > second ? expDecay(t - second, decay) : 0) +
                       (third > 0 && t > third ? 0.35 * expDecay(t - third, decay) : 0);
        // A 0.8 ms ramp keeps the burst's onset from clicking.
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
        // The product of two draws crowds the starts toward 0 while keeping them within 0.25 s.
        // Stops fall between 1.2 and 2.2 s.
        const double start = 0.25 * n.uniform() * n.uniform(), stop = 1.2 + 1.0 * n.uniform();
        for (double t = start; t < stop;) {
            // The swell starts at 0.3 and reaches full level 0.175 s after the clapper starts. It
            // then falls to 0 over the last 0.4 s before stop.
            double swell = std::min(1.0, (t - start) / 0.25 + 0.3) * (t > stop - 0.4 ? (stop - t) / 0.4 : 1.0);
            addInto(s, handClap(n, centre * (0.94 + 0.12 * n.uniform()), q, decay), t, loud * swell * (0.75 + 0.25 * n.uniform()));
            // A rate of 3.6 to 5.8 gives 0.17 to 0.28 s between claps, loosened by the noise draw.
            t += (1 + 0.18 * n.next()) / rate;
        }
    }
    // A clap begun just before 2.2 s ends near 2.29 s, still inside the 2.4 s buffer.
    return s;
}

// Two ticks of a wooden clock: a short knock on a hollow body that rings for a moment, so the
// tick carries on a small speaker as well as the other sounds do.
std::vector<double> clock() {
    Noise n(11);
    auto tick = [&n](double body) {
        Svf bp;
        Osc o(R), p(R);
        return render(0.16, [&](double t) {
            // The knock is a fast-decaying noise burst through a narrow band at 2.3 times the body
            // pitch.
            bp.run(n.next() * expDecay(t, 500), body * 2.3, 12, R);
            const double ring = (o.sine(body) + 0.45 * p.sine(body * 2.76)) * expDecay(t, 28);
            return (0.5 * bp.band() + ring) * std::min(1.0, t / 0.0015);
        });
    };
    // 0.46 s is the second tick's start plus its 0.16 s length.
    std::vector<double> s(size_t(0.46 * R), 0.0);
    addInto(s, tick(1250), 0.0);
    addInto(s, tick(940), 0.3);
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
            // The second voice sits five MIDI numbers below the note and is mixed in at 0.45.
            double f = noteHz(nt.midi - voice * 5);
            // Each note renders 0.25 s past its length for the release. The last note ends at 0.92
            // + 0.9 + 0.25 = 2.07 s, so addInto grows s past 2.0 s.
            addInto(s, render(nt.len + 0.25, [&](double t) {
                double env = t < nt.len ? std::min(1.0, t / 0.02) : expDecay(t - nt.len, 18);
                double v = 1 + (t > 0.2 ? 0.008 * vib.sine(6) : 0);
                // The cutoff follows the envelope: 3300 Hz at the onset, settling toward 700 +
                // 2600*0.6 = 2260 Hz while the note is held.
                lp.run(a.saw(f * v) + 0.5 * b.saw(f * v * 2.003), 700 + 2600 * env * (0.6 + 0.4 * expDecay(t, 4)), 1.2, R);
                return lp.low() * env;
            }), nt.at, voice ? 0.45 : 1.0);
        }
    return s;
}

// A crowd cheering: dozens of voices shouting at once, each mostly breath shaped by its own
// vowel with a rough, unsteady pitch, swelling in and thinning out, over hands clapping and a
// whistle. No two voices agree on a note, so it roars rather than sings.
std::vector<double> cheer() {
    Noise n(77);
    std::vector<double> s(size_t(1.7 * R), 0.0);
    const double formants[5][3] = {{780, 1250, 2500}, {560, 1800, 2550}, {480, 2000, 2700}, {520, 900, 2400}, {650, 1100, 2450}};
    for (int v = 0; v < 40; ++v) {
        // Every third voice (v % 3 == 0) is low, on a 150 Hz base with unshifted formants. The
        // rest use a 260 Hz base with formants raised by 15%. Each pitch is spread from 0.8 to 1.4
        // times its base.
        const double pitch = (v % 3 ? 260 : 150) * (0.8 + 0.6 * n.uniform()), at = 0.25 * n.uniform() * n.uniform();
        const double len = 0.7 + 0.7 * n.uniform(), rise = 1.1 + 0.5 * n.uniform(), gain = 0.4 + 0.6 * n.uniform();
        const double voiced = 0.25 + 0.35 * n.uniform(), shift = v % 3 ? 1.15 : 1.0;
        // The vowel sets cycle every five voices; together with the three-voice pitch cycle,
        // fifteen kinds of voice repeat.
        const double* f = formants[v % 5];
        Osc glottis(R), wobble(R);
        Svf f1, f2, f3;
        OnePole jitter;
        addInto(s, render(len, [&](double t) {
            const double u = t / len;
            // A shout jumps up at its start and sags as the breath runs out.
            const double contour = 1 + (rise - 1) * std::min(1.0, u / 0.12) - 0.3 * std::max(0.0, u - 0.35);
            const double f0 = pitch * contour * (1 + 0.06 * jitter.low(n.next(), 30, R) * 8 + 0.02 * wobble.sine(7));
            const double p = glottis.step(f0);
            // The voiced share of 25 to 60% is a half-cycle sine pulse, offset by -0.3. The rest
            // of the source is breath noise.
            const double source = voiced * ((p < 0.5 ? std::sin(2 * pi * p) : 0) - 0.3) + (1 - voiced) * n.next();
            f1.run(source, f[0] * shift, 5, R);
            f2.run(source, f[1] * shift, 6, R);
            f3.run(source, f[2] * shift, 7, R);
            // A 60 ms attack. After the halfway point the level falls as ((1-u)/0.5)^1.3, which
            // reaches 0 at the end.
            const double env = std::min(1.0, t / 0.06) * (u > 0.5 ? std::pow((1 - u) / 0.5, 1.3) : 1);
            return (f1.band() + 0.7 * f2.band() + 0.4 * f3.band()) * env;
        }), at, gain);
    }
    // Claps come every 15 to 55 ms. Their gain rises over the first 0.2 s, then falls from 1.0 s
    // to reach 0 at 1.45 s.
    for (double t = 0.05; t < 1.45; t += 0.015 + 0.04 * n.uniform())  // a room of hands among the voices
        addInto(s, handClap(n, 1000 + 1500 * n.uniform(), 1.6, 120), t, 0.35 * (t < 1.0 ? std::min(1.0, t / 0.2) : (1.45 - t) / 0.45));
    for (double at : {0.25, 0.7}) {  // two-finger whistles sliding up
        Osc o(R);
        addInto(s, render(0.45, [&](double t) {
            // The pitch rises from 2200 to 3100 Hz in 0.1 s and holds. After 0.3 s it falls 250 Hz
            // per second while the level fades to 0 by 0.45 s.
            double f = 2200 + 900 * std::min(1.0, t / 0.1) - 250 * std::max(0.0, t - 0.3);
            return (o.sine(f) + 0.1 * n.next()) * std::min(1.0, t / 0.03) * (t > 0.3 ? (0.45 - t) / 0.15 : 1);
        }), at, 0.06);
    }
    return s;
}

std::vector<double> beep() {
    Osc o(R);
    Svf lp;
    return render(0.13, [&](double t) {
        lp.run(o.square(880), 2500, 0.8, R);
        // A 4 ms attack; the decay starts at 0.1 s.
        return lp.low() * std::min(1.0, t / 0.004) * (t > 0.1 ? expDecay(t - 0.1, 60) : 1);
    });
}

std::vector<double> bloop() {
    Osc o(R);
    return render(0.17, [&](double t) {
        // The pitch drops from 950 Hz toward 300 Hz.
        double f = 300 + 650 * expDecay(t, 22);
        return o.sine(f) * pluck(t, 0.004, 16);
    });
}

}  // namespace

std::string makeSound(const std::string& file) {
    using Maker = std::function<std::vector<double>()>;
    // Built once, on the first call; the keys are the output file names.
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
    // An unknown name throws instead of producing an empty sound.
    if (maker == makers.end()) throw std::out_of_range("no sound maker for " + file);
    // Every effect is written as mono at rate R.
    return synth::wavBytes(maker->second(), R, 1);
}

}  // namespace gen
