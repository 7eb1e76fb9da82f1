// MP3 test fixtures made at test time: synthetic signals written as WAV and encoded with lame.
#include "tests/mp3/mp3_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "runtime/core/mp3/mp3_stream.h"

namespace mp3test {
namespace fs = std::filesystem;

namespace {

// The process id in the name keeps parallel test processes apart. The destructor runs at static
// destruction, and its error_code swallows failures to remove.
struct Scratch {
    std::string dir;
    Scratch() {
        dir = (fs::temp_directory_path() / ("quirp_mp3_" + std::to_string(getpid()))).string();
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Only Transients draws from rng.
double sample(Signal s, double t, double seconds, int ch, int rate, std::mt19937& rng) {
    const double pi = 3.14159265358979323846;
    switch (s) {
    case Signal::Sweep: {
        // Exponential sweep from 40 Hz to 0.45 of the rate; the right channel runs down.
        const double f0 = 40, f1 = 0.45 * rate, k = std::log(f1 / f0);
        const double u = ch == 0 ? t : seconds - t;
        return 0.5 * std::sin(2 * pi * f0 * seconds / k * (std::exp(k * u / seconds) - 1));
    }
    case Signal::Chord: {
        static const double notes[2][4] = {{220.0, 277.18, 329.63, 440.0}, {196.0, 246.94, 293.66, 392.0}};
        double v = 0;
        // Each note is offset in phase by i, with a 3 Hz tremolo between 0.6 and 1.0, so the peak
        // is at most 0.15 × 4 = 0.6.
        for (int i = 0; i < 4; ++i) v += std::sin(2 * pi * notes[ch][i] * t + i);
        return 0.15 * v * (0.8 + 0.2 * std::sin(2 * pi * 3 * t));
    }
    case Signal::Loop: {
        // Rounds each frequency to whole cycles over the length. At 2 s, 245, 331 and 3 Hz stay as
        // they are; at 1.5 s, 331 becomes 497/1.5 ≈ 331.33 Hz.
        const auto whole = [seconds](double f) { return std::round(f * seconds) / seconds; };
        const double a = whole(220 + 25 * ch), b = whole(331), m = whole(3);
        return (0.3 * std::sin(2 * pi * a * t) + 0.2 * std::sin(2 * pi * b * t + 1)) * (0.8 + 0.2 * std::sin(2 * pi * m * t));
    }
    case Signal::Transients: {
        // Sharp noise bursts over a quiet tone: attacks that force short blocks.
        const double period = 0.18, phase = std::fmod(t + 0.03 * ch, period);
        // Draws come from the shared rng, so the samples depend on calling order: frame by frame,
        // channel by channel.
        std::uniform_real_distribution<double> noise(-1.0, 1.0);
        return 0.05 * std::sin(2 * pi * 330 * t) + 0.7 * std::exp(-phase * 60) * noise(rng);
    }
    }
    return 0;
}

}  // namespace

const std::string& scratchDir() {
    // The folder is created on the first call and removed at process exit.
    static Scratch s;
    return s.dir;
}

std::vector<int16_t> makeSignal(Signal s, int rate, int channels, double seconds) {
    // Truncates: 22050 × 2 s gives 44100 frames.
    const int n = int(rate * seconds);
    std::vector<int16_t> pcm(size_t(n) * size_t(channels));
    // A fixed seed, so each call gives the same samples.
    std::mt19937 rng(1234);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = sample(s, double(i) / rate, seconds, c, rate, rng);
            // Scaled to 32000 rather than 32767, leaving a little headroom.
            pcm[size_t(i) * size_t(channels) + size_t(c)] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
        }
    return pcm;
}

// A 44-byte PCM header: RIFF size 36 + data bytes, a 16-byte fmt chunk, format 1, byte rate rate ×
// channels × 2, block align channels × 2, 16 bits.
void writeWav(const std::string& path, const std::vector<int16_t>& pcm, int rate, int channels) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(1), u16(uint16_t(channels)), u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2)), u16(uint16_t(channels * 2)), u16(16);
    f.write("data", 4), u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
}

std::string encode(const Encoding& e) {
    // Cached by name only. A later call with the same name gets the first result, including an
    // empty path after a failure.
    static std::map<std::string, std::string> done;
    if (auto it = done.find(e.name); it != done.end()) return it->second;
    const std::string wav = scratchDir() + "/" + e.name + ".wav";
    const std::string mp3 = scratchDir() + "/" + e.name + ".mp3";
    writeWav(wav, makeSignal(e.signal, e.rate, e.channels, e.seconds), e.rate, e.channels);
    char khz[32];
    // %g gives lame's kHz form: 44.1, 22.05, 8.
    std::snprintf(khz, sizeof khz, "%g", e.rate / 1000.0);
    const std::string cmd = "lame --quiet --resample " + std::string(khz) + " " + e.lame + " '" + wav +
                            "' '" + mp3 + "'";
    const bool ok = std::system(cmd.c_str()) == 0 && fs::exists(mp3);
    return done[e.name] = ok ? mp3 : std::string();
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // Empty when the file cannot be read.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

LameTrim lameTrim(const std::string& path) {
    LameTrim t;
    mp3::FrameStream stream;
    mp3::FrameHeader h;
    const uint8_t* frame;
    // Returns −1 for both values when the file opens but holds no frame.
    if (!stream.open(path) || !stream.next(h, frame)) return t;
    // The info tag sits in the first frame; lame also leaves its name in later frames' spare bits.
    const uint8_t* end = frame + h.frameBytes;
    const char* xing = "Xing";
    const char* info = "Info";
    const char* name = "LAME";
    // If neither Xing nor Info is found, tag is end, the LAME search returns end, and the length
    // check below returns the defaults.
    const uint8_t* tag = std::search(frame, end, xing, xing + 4);
    if (tag == end) tag = std::search(frame, end, info, info + 4);
    const uint8_t* at = std::search(tag, end, name, name + 4);
    if (end - at < 24) return t;
    // Bytes 21–23 after LAME hold two 12-bit values. 0x24 0x02 0x10 gives delay 0x240 = 576 and
    // padding 0x210 = 528.
    t.delay = (at[21] << 4) | (at[22] >> 4);
    t.padding = ((at[22] & 0x0F) << 8) | at[23];
    return t;
}

}  // namespace mp3test
