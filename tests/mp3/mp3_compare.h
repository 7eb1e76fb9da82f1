// Decodes a file with our decoder and with libmpg123 (the reference), and compares the PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mp3test {

struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    double lengthMs = 0;
    std::vector<int16_t> pcm;  // interleaved
    long frames() const { return channels ? long(pcm.size()) / channels : 0; }
};

// Ours, read in chunks of chunk sample frames.
Decoded decodeOurs(const std::string& path, int chunk = 1000);
// libmpg123 with gapless trimming on (encoder delay and padding from the LAME tag, as ours does)
// and 16-bit output at the stream's own rate and channels. lengthMs from its full scan.
Decoded decodeReference(const std::string& path);

// Signal-to-noise ratio of test against ref in dB (300 when they are identical).
double snrDb(const std::vector<int16_t>& ref, const std::vector<int16_t>& test);

}  // namespace mp3test
