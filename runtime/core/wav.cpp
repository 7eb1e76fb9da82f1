// RIFF/WAVE parsing: walks the chunks, takes "fmt " and "data", skips everything else.
#include "runtime/core/wav.h"

#include <cstring>
#include <new>
#include <utility>

namespace audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct Format {
    int rate = 0;
    int channels = 0;
    int bits = 0;
};

bool readFormat(const uint8_t* p, uint32_t size, Format& f) {
    if (size < 16) return false;
    uint16_t tag = le16(p);
    // Extensible headers carry the real tag as the first two bytes of the sub-format GUID.
    if (tag == kFormatExtensible && size >= 26) tag = le16(p + 24);
    if (tag != kFormatPcm) return false;
    f.channels = le16(p + 2);
    const uint32_t rate = le32(p + 4);
    if (rate < uint32_t(kMinWavRate) || rate > uint32_t(kMaxWavRate)) return false;
    f.rate = int(rate);
    f.bits = le16(p + 14);
    const uint16_t blockAlign = le16(p + 12);
    if (f.channels < 1 || f.channels > 2) return false;
    if (f.bits != 8 && f.bits != 16) return false;
    return blockAlign == f.channels * f.bits / 8;
}

bool convert(const Format& f, const uint8_t* data, uint32_t size, std::vector<int16_t>& out,
             core::BudgetCharge& charge) {
    const uint32_t bytesPerSample = uint32_t(f.bits / 8);
    const uint32_t frames = size / (bytesPerSample * uint32_t(f.channels));
    const std::size_t count = std::size_t(frames) * uint32_t(f.channels);
    core::BudgetCharge samplesCharge;
    if (!samplesCharge.add(uint64_t(count) * sizeof(int16_t))) return false;
    try {
        out.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    charge = std::move(samplesCharge);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (f.bits == 8)
            out[i] = int16_t((int(data[i]) - 128) * 256);  // 8-bit WAV samples are unsigned
        else
            out[i] = int16_t(le16(data + 2 * i));
    }
    return true;
}

}  // namespace

bool parseWav(const uint8_t* bytes, std::size_t size, WavSound& out) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size field is often wrong in the wild; the real file size bounds the walk.
    Format format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    std::size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* id = bytes + at;
        const uint32_t chunkSize = le32(bytes + at + 4);
        at += 8;
        if (chunkSize > size - at) break;  // cut short: a cut data chunk is never taken
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!readFormat(bytes + at, chunkSize, format)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && data == nullptr) {
            data = bytes + at;
            dataSize = chunkSize;
        }
        at += chunkSize;
        if (chunkSize & 1) {
            if (at == size) break;  // a missing pad byte after the last chunk is harmless
            ++at;
        }
    }
    if (!haveFormat || data == nullptr) return false;
    if (dataSize / uint32_t(format.channels * format.bits / 8) > kMaxWavFrames) return false;
    std::vector<int16_t> samples;
    core::BudgetCharge charge;
    if (!convert(format, data, dataSize, samples, charge)) return false;
    out.rate = format.rate;
    out.channels = format.channels;
    out.samples = std::move(samples);
    out.charge = std::move(charge);
    return true;
}

}  // namespace audio
