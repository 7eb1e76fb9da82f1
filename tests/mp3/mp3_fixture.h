// MP3 test fixtures made at test time: synthetic signals written as WAV and encoded with lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mp3test {

// Loop: tones of whole cycles over the fixture's length, so its end runs on into its start.
enum class Signal { Sweep, Chord, Transients, Loop };

struct Encoding {
    std::string name;
    Signal signal;
    int rate;
    int channels;      // of the WAV; lame's -m decides the stream's
    std::string lame;  // lame options
    double seconds = 2.0;
};

// A private scratch folder for this test process, removed at exit.
const std::string& scratchDir();

// 16-bit interleaved samples of a signal.
std::vector<int16_t> makeSignal(Signal s, int rate, int channels, double seconds);
void writeWav(const std::string& path, const std::vector<int16_t>& pcm, int rate, int channels);

// Encodes the fixture (once per process) and returns the MP3's path; empty when lame failed.
std::string encode(const Encoding& e);

std::vector<uint8_t> readFile(const std::string& path);

// Encoder delay and padding that the LAME tag of a lame-made file records (-1 without a tag), and
// the samples a gapless decoder therefore trims before the first: the delay and its own 529.
struct LameTrim {
    int delay = -1;
    int padding = -1;
    int lead() const { return delay + 529; }
};
LameTrim lameTrim(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace mp3test
