// The menu tune: 16 bars at 120 beats a minute in C major, synthesized on a ring buffer so the
// tails of the last notes ring into the first bar and the piece loops without a seam, then
// encoded with LAME at 128 kbit/s constant rate, 44.1 kHz stereo, with a LAME tag for gapless
// playback.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include <lame.h>

#include "assets.h"
#include "assets/asset_table.h"
#include "sound_stats.h"
#include "synth.h"

namespace gen {
namespace {

using namespace synth;
constexpr int R = 44100;
constexpr double beat = 0.5, bar = 4 * beat;
constexpr int bars = 16;
constexpr size_t total = size_t(bars * bar * R);
constexpr double musicPeak = 0.45;
// Samples of the piece's end fed before it and of its start fed after it (see encodeMp3).
constexpr size_t preRoll = 2304, postRoll = 1152;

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
                mix.add(b * bar + e * beat / 2 + echo * 0.375, dur + 0.15, echo % 2 ? -0.6 : 0.25, 0.5 * std::pow(0.35, echo),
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
            // Bright enough that its overtones carry the line where a small speaker has no bass.
            mix.add(half * bar / 2 + steps[i] * beat / 4, len + 0.05, 0, 0.24, [=](double t) mutable {
                lp.run(0.6 * a.triangle(f) + 0.8 * b.saw(f), 1400 + 1800 * expDecay(t, 12), 1.4, R);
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
            mix.add(half * bar / 2 + s * beat / 4, 0.25, -0.55, 0.1, [=](double t) mutable {
                return a.triangle(f) * pluck(t, 0.003, 16);
            });
        }
        for (int k = 0; k < 3; ++k) {  // a soft pad, detuned left and right
            double f = noteHz(ch[k] + 12);
            for (int side = 0; side < 2; ++side) {
                Osc a(R);
                OnePole lp;
                double detune = side ? 1.004 : 0.996;
                mix.add(half * bar / 2, bar / 2 + 0.12, side ? 0.7 : -0.7, 0.06, [=](double t) mutable {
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
            mix.add(b * bar + k * beat, 0.3, 0, 0.3, [=](double t) mutable {
                return o.sine(60 + 140 * expDecay(t, 30)) * expDecay(t, 12);
            });
        }
        if (b % 2 == 1) {
            Osc o(R);
            mix.add(b * bar + 3.5 * beat, 0.3, 0, 0.16, [=](double t) mutable { return o.sine(60 + 140 * expDecay(t, 30)) * expDecay(t, 12); });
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

// A one-pole high-pass at hz run around the ring (a first lap settles it, the second is kept),
// then what mean is left taken out exactly: no DC, and the seam filtered like any other point.
void highPass(std::vector<double>& s, double hz) {
    const double a = std::exp(-2 * pi * hz / R);
    double x1 = s[total - 1], y = 0;
    std::vector<double> out(total);
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < total; ++i) {
            y = a * (y + s[i] - x1);
            x1 = s[i];
            out[i] = y;
        }
    double mean = 0;
    for (double v : out) mean += v;
    mean /= double(total);
    for (size_t i = 0; i < total; ++i) s[i] = out[i] - mean;
}

// The loop as 16-bit PCM: DC-free, gently compressed, peaking at musicPeak of full scale so
// that an effect at full level over the music at its start volume (0.4) stays below full scale.
std::vector<short> loopPcm(Stereo mix) {
    // Small speakers give almost nothing below 150 Hz: the low end is thinned at 110 Hz so
    // that the melody and the middle carry the piece there.
    for (std::vector<double>* ch : {&mix.l, &mix.r})
        highPass(*ch, 110);
    double top = 1e-9;
    for (size_t i = 0; i < total; ++i) top = std::max({top, std::abs(mix.l[i]), std::abs(mix.r[i])});
    for (std::vector<double>* ch : {&mix.l, &mix.r}) {
        for (double& v : *ch) v = std::tanh(v / top * 1.6);
        highPass(*ch, 20);
    }
    top = 1e-9;
    for (size_t i = 0; i < total; ++i) top = std::max({top, std::abs(mix.l[i]), std::abs(mix.r[i])});
    std::vector<short> pcm(total * 2);
    for (size_t i = 0; i < total; ++i) {
        pcm[2 * i] = short(std::lround(mix.l[i] / top * musicPeak * 32767));
        pcm[2 * i + 1] = short(std::lround(mix.r[i] / top * musicPeak * 32767));
    }
    return pcm;
}

uint16_t crc16(const unsigned char* p, size_t n) {  // CRC-16/ARC, as the LAME tag uses
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// Encodes the loop with the end of the piece before it and its beginning after it, so the
// encoder sees the music run on across the seam, and records in the LAME tag of the first frame
// an encoder delay and padding that cover those extra samples: a gapless decoder trimming by
// the tag gives exactly one lap, whose seam is as continuous as any other point of the piece.
std::string encodeMp3(const std::vector<short>& loop) {
    std::vector<short> pcm;
    pcm.reserve(loop.size() + 2 * (preRoll + postRoll));
    pcm.insert(pcm.end(), loop.end() - 2 * preRoll, loop.end());
    pcm.insert(pcm.end(), loop.begin(), loop.end());
    pcm.insert(pcm.end(), loop.begin(), loop.begin() + 2 * postRoll);
    const size_t frames = pcm.size() / 2;

    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, R);
    lame_set_out_samplerate(lame, R);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    // Nothing above 11 kHz: small speakers give little there, and the handheld's decoder skips
    // the silent subbands, which keeps the music's share of the processor down.
    lame_set_lowpassfreq(lame, 11000);
    lame_set_bWriteVbrTag(lame, 1);  // the Info frame with the LAME tag: delay and padding
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");
    std::string out;
    std::vector<unsigned char> buf(1 << 16);
    const int chunk = 8192;
    for (size_t at = 0; at < frames; at += chunk) {
        int n = int(std::min<size_t>(chunk, frames - at));
        n = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()) + at * 2, n, buf.data(), int(buf.size()));
        if (n < 0) throw std::runtime_error("lame encoding failed");
        out.append(reinterpret_cast<char*>(buf.data()), size_t(n));
    }
    int n = lame_encode_flush(lame, buf.data(), int(buf.size()));
    if (n < 0) throw std::runtime_error("lame flush failed");
    out.append(reinterpret_cast<char*>(buf.data()), size_t(n));
    const int delay = lame_get_encoder_delay(lame);
    const long decoded = long(frames) + delay + lame_get_encoder_padding(lame);
    size_t tagBytes = lame_get_lametag_frame(lame, buf.data(), buf.size());
    lame_close(lame);
    if (tagBytes == 0 || tagBytes > buf.size() || tagBytes > out.size()) throw std::runtime_error("no LAME tag");

    // The tag's delay and padding (12 bits each) after the 4-byte header and 32 bytes of side
    // information, then the CRC of the tag frame's first 190 bytes.
    unsigned char* tag = buf.data();
    const size_t info = 36, lameExt = info + 120;
    if (std::memcmp(tag + info, "Info", 4) != 0 || std::memcmp(tag + lameExt, "LAME", 4) != 0 || tagBytes < 192)
        throw std::runtime_error("unexpected LAME tag layout");
    auto field = [tag, lameExt](int shift) { return ((tag[lameExt + 21] << 16 | tag[lameExt + 22] << 8 | tag[lameExt + 23]) >> shift) & 4095; };
    if (field(12) != delay || crc16(tag, 190) != (tag[190] << 8 | tag[191])) throw std::runtime_error("unexpected LAME tag fields");
    const long tagDelay = delay + long(preRoll), tagPadding = decoded - tagDelay - long(total);
    if (tagDelay > 4095 || tagPadding < 529 || tagPadding > 4095) throw std::runtime_error("delay or padding out of range");
    tag[lameExt + 21] = uint8_t(tagDelay >> 4);
    tag[lameExt + 22] = uint8_t(((tagDelay & 15) << 4) | (tagPadding >> 8));
    tag[lameExt + 23] = uint8_t(tagPadding);
    const uint16_t crc = crc16(tag, 190);
    tag[190] = uint8_t(crc >> 8);
    tag[191] = uint8_t(crc);
    out.replace(0, tagBytes, reinterpret_cast<char*>(tag), tagBytes);
    return out;
}

}  // namespace

std::string makeMusic(std::string* stats) {
    Stereo mix;
    drums(mix);
    bass(mix);
    arpAndPad(mix);
    lead(mix);
    std::vector<short> loop = loopPcm(mix);
    if (stats) *stats = soundstats::tableRow(std::string(musicFile) + " (the loop as encoded)", soundstats::measure(loop.data(), loop.size(), 2, R));
    return encodeMp3(loop);
}

}  // namespace gen
