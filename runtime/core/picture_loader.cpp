// Picture decoding through stb_image (PNG and BMP only).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#include "runtime/core/picture_loader.h"

#include "runtime/core/files.h"

namespace core {
namespace {

// Alpha of 0.05 or less is never drawn.
constexpr uint32_t kInvisibleAlpha = 12;
constexpr uint32_t kKeyColour = 0xFF0080;

uint32_t convertPixel(const unsigned char* rgba, bool hasAlpha, Transparency rule) {
    const uint32_t rgb = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    uint32_t alpha = hasAlpha ? rgba[3] : 255;
    if (alpha <= kInvisibleAlpha) alpha = 0;
    if (rule == Transparency::KeyColour && !hasAlpha && rgb == kKeyColour) alpha = 0;
    if (rule == Transparency::Black && rgb == 0) alpha = 0;
    return alpha << 24 | rgb;
}

// A BMP without bit fields (BI_RGB, or the old 12-byte header) has no alpha channel, even at 32
// bits a pixel: its fourth byte is padding, which the decoder would otherwise take as alpha.
bool bmpWithoutAlpha(const std::string& bytes) {
    if (bytes.size() < 34 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const auto word = [&bytes](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
        return v;
    };
    constexpr uint32_t kPlainRgb = 0;
    return word(14) == 12 || word(30) == kPlainRgb;
}

}  // namespace

bool loadPicture(const std::string& fileName, Transparency rule, Picture& picture) {
    picture = Picture{};
    std::string bytes;
    if (!readWholeFile(fileName, bytes) || bytes.empty()) return false;
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                                &w, &h, &channels, 4);
    if (!rgba) return false;
    const bool hasAlpha = (channels == 2 || channels == 4) && !bmpWithoutAlpha(bytes);
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(size_t(w) * size_t(h));
    picture.alpha.resize(picture.pixels.size());
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t argb = convertPixel(rgba + 4 * i, hasAlpha, rule);
        picture.pixels[i] = argb & 0xFFFFFF;
        picture.alpha[i] = uint8_t(argb >> 24);
    }
    stbi_image_free(rgba);
    picture.indexRuns();
    return true;
}

}  // namespace core
