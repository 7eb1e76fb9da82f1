// Frame hashes and PNG pictures of captured frames.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "runtime/backends/headless/headless.h"
#include "runtime/core/core.h"

namespace headless {

// FNV-1a taking a whole pixel a step: a quarter of the byte-wise work, enough to tell frames apart.
uint64_t hashPixels(const uint32_t* pixels) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int i = 0; i < core::kWidth * core::kHeight; ++i) {
        hash ^= pixels[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool savePng(const std::vector<uint32_t>& pixels, const std::string& file) {
    if (pixels.size() < size_t(core::kWidth) * core::kHeight) return false;
    std::vector<unsigned char> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[3 * i] = uint8_t(pixels[i] >> 16);
        rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
        rgb[3 * i + 2] = uint8_t(pixels[i]);
    }
    return stbi_write_png(file.c_str(), core::kWidth, core::kHeight, 3, rgb.data(), core::kWidth * 3) != 0;
}

}  // namespace headless
