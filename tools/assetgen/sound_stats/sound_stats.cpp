// Whole-file level figures, a Hann-windowed spectrum in 2048-sample frames, and the steps.
#include "sound_stats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace soundstats {

// Column labels for the band shares, in the same order as the f.band entries and the indices
// bandOf returns.
const char* const kBandNames[kBands] = {"<60", "60-250", "250-500", "500-2k", "2k-4k", ">=4k"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kFft = 2048;
// Upper edges of bands 0 to 4; a frequency equal to an edge belongs to the band above it.
const double kBandEdges[kBands - 1] = {60, 250, 500, 2000, 4000};

// In-place iterative radix-2 transform: a bit-reversal permutation first, then butterflies over
// spans that double each pass, using the negative (forward) exponent. The size must be a power of
// two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Scans the edges in order: 250 Hz passes both 60 and 250 and returns 2, and anything at or above
// 4000 Hz returns 5.
int bandOf(double hz) {
    int b = 0;
    while (b < kBands - 1 && hz >= kBandEdges[b]) ++b;
    return b;
}

void measureSpectrum(const std::vector<double>& mono, int rate, Figures& f) {
    std::vector<double> window(kFft);
    for (size_t i = 0; i < kFft; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / kFft);
    double total = 0, weighted = 0, flatSum = 0;
    int flatFrames = 0;
    std::vector<std::complex<double>> frame(kFft);
    const size_t hop = kFft / 2;
    // Frames overlap by half, and the last ones run past the end and are padded with zeros. Empty
    // input gives no frames, so every spectral figure stays 0.
    for (size_t at = 0; at < mono.size(); at += hop) {
        for (size_t i = 0; i < kFft; ++i) frame[i] = at + i < mono.size() ? mono[at + i] * window[i] : 0.0;
        fft(frame);
        double frameEnergy = 0, logSum = 0, linSum = 0;
        int flatBins = 0;
        // Skips the DC bin and the Nyquist bin. Bin k lies at k*rate/2048 Hz, so bin 6 at 22050 Hz
        // is about 64.6 Hz and falls in band 1.
        for (size_t k = 1; k < kFft / 2; ++k) {
            const double hz = double(k) * rate / kFft, power = std::norm(frame[k]);
            f.band[bandOf(hz)] += power;
            total += power;
            weighted += power * hz;
            frameEnergy += power;
            if (hz >= 300 && hz <= 6000) {
                // The 1e-12 keeps the logarithm finite for empty bins. Flatness is the geometric
                // mean over the arithmetic mean, which is 1 for a perfectly even spectrum.
                logSum += std::log(power + 1e-12);
                linSum += power + 1e-12;
                ++flatBins;
            }
        }
        // Frames 60 dB under full scale are silence, whose flatness says nothing.
        if (frameEnergy > 1e-6 * kFft * kFft / 8 && flatBins > 0) {
            flatSum += std::exp(logSum / flatBins) / (linSum / flatBins);
            ++flatFrames;
        }
    }
    // Shares are taken from the energy summed over all frames, so loud frames weigh more; with no
    // energy at all every band stays 0.
    for (double& b : f.band) b = total > 0 ? b / total : 0;
    f.centroidHz = total > 0 ? weighted / total : 0;
    f.flatness = flatFrames ? flatSum / flatFrames : 0;
}

void measureSteps(const int16_t* s, size_t count, int channels, Figures& f) {
    int largest = 0;
    // Compares each sample with the same channel's sample one frame earlier, so the interleaving
    // of channels never counts as a step.
    for (size_t i = size_t(channels); i < count; ++i) largest = std::max(largest, std::abs(int(s[i]) - int(s[i - size_t(channels)])));
    f.largestStep = largest / 32768.0;
}

// Peaks of 12 ms windows, longer than a period of the lowest note an effect plays, so that a
// wave's own zero crossings never read as a drop.
void measureDrops(const std::vector<double>& mono, int rate, Figures& f) {
    // At 22050 Hz this is 264 samples; the integer arithmetic truncates.
    const size_t w = size_t(rate * 12 / 1000);
    double previous = 0;
    // A partial window at the end is skipped.
    for (size_t at = 0; at + w <= mono.size(); at += w) {
        double level = 0;
        for (size_t i = at; i < at + w; ++i) level = std::max(level, std::abs(mono[i]));
        // The 1e-5 floor caps a fall from 0.01 into silence at 60 dB. Rises give negative values
        // and never lift the maximum above its start of 0.
        if (previous >= 0.01) f.largestDropDb = std::max(f.largestDropDb, 20 * std::log10(previous / std::max(level, 1e-5)));
        previous = level;
    }
}

}  // namespace

Figures measure(const int16_t* s, size_t count, int channels, int rate) {
    Figures f;
    // A trailing partial frame is ignored.
    const size_t frames = count / size_t(channels);
    f.seconds = double(frames) / rate;
    double sum = 0, squares = 0;
    std::vector<double> mono(frames, 0.0);
    for (size_t i = 0; i < frames * size_t(channels); ++i) {
        const double v = s[i] / 32768.0;
        f.peak = std::max(f.peak, std::abs(v));
        sum += v;
        squares += v * v;
        mono[i / size_t(channels)] += v / channels;
    }
    // The floor of 1 avoids a division by zero on empty input.
    const double n = double(std::max<size_t>(frames * size_t(channels), 1));
    f.rms = std::sqrt(squares / n);
    f.dc = sum / n;
    // About 0.0032 of full scale.
    const double quiet = std::pow(10.0, -50.0 / 20);
    size_t tail = 0;
    // Counts frames back from the end. The mono mix is tested first, but a frame counts only if
    // every one of its channels is also under the threshold.
    while (tail < frames && std::abs(mono[frames - 1 - tail]) < quiet) {
        bool allQuiet = true;
        for (int c = 0; c < channels; ++c) allQuiet = allQuiet && std::abs(s[(frames - 1 - tail) * size_t(channels) + size_t(c)] / 32768.0) < quiet;
        if (!allQuiet) break;
        ++tail;
    }
    f.tailMs = 1000.0 * double(tail) / rate;
    measureSpectrum(mono, rate, f);
    measureSteps(s, count, channels, f);
    measureDrops(mono, rate, f);
    return f;
}

std::string tableHeader() {
    std::string h = "| sound | s | peak | RMS | RMS dBFS | DC |";
    std::string rule = "|---|---:|---:|---:|---:|---:|";
    // Adds one column per band name, so the header has exactly as many band columns as tableRow
    // prints.
    for (const char* b : kBandNames) h += std::string(" ") + b + " Hz |", rule += "---:|";
    h += " centroid Hz | flatness | largest step | steepest drop dB/12 ms | tail ms |\n";
    rule += "---:|---:|---:|---:|---:|\n";
    return h + rule;
}

std::string tableRow(const std::string& name, const Figures& f) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "| %s | %.3f | %.3f | %.3f | %.1f | %+.4f |", name.c_str(), f.seconds, f.peak, f.rms,
                  20 * std::log10(std::max(f.rms, 1e-9)), f.dc);
    std::string row = buf;
    for (double b : f.band) {
        // Bands print as whole percentages, so after rounding a row need not add up to 100.
        std::snprintf(buf, sizeof buf, " %.0f %% |", 100 * b);
        row += buf;
    }
    std::snprintf(buf, sizeof buf, " %.0f | %.2f | %.3f | %.1f | %.0f |\n", f.centroidHz, f.flatness, f.largestStep, f.largestDropDb,
                  f.tailMs);
    return row + buf;
}

}  // namespace soundstats
