// Figures of a sound as a listener on small speakers would judge it: where its energy lies,
// how loud it is, whether it clicks, and how long it stays silent at its end. The generator
// prints them (--sound-stats) and the asset tests hold the generated files to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace soundstats {

// Energy bands, Hz: below 60, 60-250, 250-500, 500-2k, 2k-4k, 4k and above.
constexpr int kBands = 6;
extern const char* const kBandNames[kBands];

struct Figures {
    double seconds = 0;
    double peak = 0, rms = 0, dc = 0;  // fractions of full scale
    double band[kBands] = {};           // shares of the energy, summing to 1
    double centroidHz = 0;
    // Spectral flatness between 300 Hz and 6 kHz, averaged over the sounding frames: near 0 for
    // a few steady tones, towards 1 for noise such as a crowd or applause.
    double flatness = 0;
    double largestStep = 0;  // largest sample-to-sample change, fraction of full scale
    // The steepest fall of the peak level from one 12 ms window to the next, from above -40 dBFS:
    // a sound cut off mid-wave falls by tens of decibels at once, a decay by a few.
    double largestDropDb = 0;
    double tailMs = 0;  // silence below -50 dBFS at the end
    double below250() const { return band[0] + band[1]; }
    double mid250to4k() const { return band[2] + band[3] + band[4]; }
};

// samples: interleaved 16-bit PCM; the channels are averaged for the spectrum.
Figures measure(const int16_t* samples, size_t count, int channels, int rate);

// A markdown table: the header, then one row per sound.
std::string tableHeader();
std::string tableRow(const std::string& name, const Figures& f);

}  // namespace soundstats
