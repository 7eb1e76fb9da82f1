// Picture decoding through stb_image (PNG and BMP only).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include "runtime/core/picture_loader.h"

#include "runtime/core/files.h"

namespace core {
namespace {

// Far above any asset, and small enough that decoding stays within a few tens of megabytes.
constexpr int kMaxSide = 4096;
constexpr int64_t kMaxPixels = 2048 * 2048;

// Alpha of 0.05 or less is never drawn.
constexpr uint32_t kInvisibleAlpha = 12;
constexpr uint32_t kKeyColour = 0xFF0080;

// One loop for each layout the decoder hands back, with the rules decided once a picture.
template <int kChannels, bool kHasAlpha>
void convertPixels(const unsigned char* decoded, Transparency rule, Picture& picture) {
    const bool keyed = rule == Transparency::KeyColour && !kHasAlpha;
    const bool black = rule == Transparency::Black;
    uint32_t* pixel = picture.pixels.data();
    uint8_t* alpha = picture.alpha.data();
    uint8_t* const end = alpha + picture.alpha.size();
    for (; alpha != end; ++pixel, ++alpha, decoded += kChannels) {
        const uint32_t rgb = uint32_t(decoded[0]) << 16 | uint32_t(decoded[1]) << 8 | decoded[2];
        uint32_t a = 255;
        if (kHasAlpha) {
            a = decoded[3];
            if (a <= kInvisibleAlpha) a = 0;
        }
        if (keyed && rgb == kKeyColour) a = 0;
        if (black && rgb == 0) a = 0;
        *pixel = rgb;
        *alpha = uint8_t(a);
    }
}

uint32_t littleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// A BMP without bit fields (BI_RGB, or the old 12-byte header) has no alpha channel, even at 32
// bits a pixel: its fourth byte is padding, which the decoder would otherwise take as alpha.
bool bmpWithoutAlpha(const std::string& bytes) {
    if (bytes.size() < 34 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    constexpr uint32_t kPlainRgb = 0;
    return littleEndian(bytes, 14, 4) == 12 || littleEndian(bytes, 30, 4) == kPlainRgb;
}

// The decoder pads a BMP whose pixel rows end early with zeros; such a file is damaged instead.
bool bmpHoldsItsPixels(const std::string& bytes, int width, int height) {
    if (bytes.size() < 18 || bytes[0] != 'B' || bytes[1] != 'M') return true;
    const bool oldHeader = littleEndian(bytes, 14, 4) == 12;
    if (bytes.size() < (oldHeader ? 26u : 34u)) return false;  // shorter than its own header
    const uint32_t bitsPerPixel = littleEndian(bytes, oldHeader ? 24 : 28, 2);
    const uint32_t compression = oldHeader ? 0 : littleEndian(bytes, 30, 4);
    constexpr uint32_t kPlainRgb = 0, kBitFields = 3;
    if (compression != kPlainRgb && compression != kBitFields) return true;  // the decoder refuses these
    const uint64_t rowBytes = (uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    return uint64_t(littleEndian(bytes, 10, 4)) + rowBytes * uint64_t(height) <= bytes.size();
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(bytes[at + i]);
    return v;
}

// The decoder reserves what a PNG chunk claims before it reads the chunk, so every chunk must fit
// in the file. Empty data chunks carry nothing and are dropped: the decoder copies from them
// into a buffer it has not allocated yet.
bool pngChunksFit(std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (bytes.compare(0, 8, kSignature, 8) != 0) return true;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian(bytes, at);
        if (length > bytes.size() - at - 12) return false;
        const bool emptyData = length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0;
        if (emptyData) bytes.erase(at, 12);
        else at += 12 + length;
    }
    return true;
}

}  // namespace

bool loadPicture(const std::string& fileName, Transparency rule, Picture& picture) {
    picture = Picture{};
    std::string bytes;
    if (!readWholeFile(fileName, bytes) || bytes.empty() || !pngChunksFit(bytes)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = int(bytes.size());  // whole-file reads stop far below INT_MAX
    int w = 0, h = 0, channels = 0;
    // What the header claims is checked before anything is allocated for it.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide || int64_t(w) * h > kMaxPixels || !bmpHoldsItsPixels(bytes, w, h))
        return false;
    // Three channels as they are decoded: a fourth asked of an image without one costs the
    // decoder a slower pass, and its alpha would be ignored.
    const int asked = channels == 3 ? 3 : 4;
    unsigned char* rgba = stbi_load_from_memory(data, size, &w, &h, &channels, asked);
    if (!rgba) return false;
    const bool hasAlpha = (channels == 2 || channels == 4) && !bmpWithoutAlpha(bytes);
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(size_t(w) * size_t(h));
    picture.alpha.resize(picture.pixels.size());
    if (asked == 3) convertPixels<3, false>(rgba, rule, picture);
    else if (hasAlpha) convertPixels<4, true>(rgba, rule, picture);
    else convertPixels<4, false>(rgba, rule, picture);
    stbi_image_free(rgba);
    picture.indexRuns();
    return true;
}

}  // namespace core
