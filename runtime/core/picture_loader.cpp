// Picture decoding through stb_image (PNG and BMP only). Every allocation of the decoder is
// counted against the asset budget, and a PNG's inflated data may not outgrow what its header
// says the picture needs.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace core {
void* stbAllocate(std::size_t size);
void* stbResize(void* block, std::size_t oldSize, std::size_t newSize);
void stbRelease(void* block);
}  // namespace core

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) core::stbAllocate(size)
#define STBI_REALLOC_SIZED(block, oldSize, newSize) core::stbResize(block, oldSize, newSize)
#define STBI_FREE(block) core::stbRelease(block)
#include <stb_image.h>

#include "runtime/core/picture_loader.h"

#include <climits>
#include <cstring>
#include <memory>

#include "runtime/core/asset_budget.h"
#include "runtime/core/files.h"

namespace core {
namespace {

// Far above any asset, and small enough that decoding stays within a few tens of megabytes.
constexpr int kMaxSide = 4096;
constexpr int64_t kMaxPixels = 2048 * 2048;

// Alpha of 0.05 or less is never drawn.
constexpr uint32_t kInvisibleAlpha = 12;
constexpr uint32_t kKeyColour = 0xFF0080;

// What the decoder may hold while it decodes one picture.
struct DecodeLimits {
    BudgetCharge* charge = nullptr;
    // The inflated bytes (rows and their filter bytes) that the PNG's header asks for; 0 for BMP.
    uint64_t inflatedBytes = 0;
};
DecodeLimits gDecode;

// Each block keeps its size for the budget, and whether it holds compressed data: the decoder
// grows that buffer as data chunks arrive (from nothing, by a resize), and grows the inflater's
// buffer, which begins as an allocation of the size the header asks for, only when a stream
// inflates to more.
struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
    bool compressed;
};

void* placeBlock(void* raw, std::size_t size, bool compressed) {
    if (!raw) return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    header->compressed = compressed;
    return header + 1;
}

BlockHeader* headerOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

}  // namespace

void* stbAllocate(std::size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader) || (gDecode.charge && !gDecode.charge->add(size))) return nullptr;
    void* block = placeBlock(std::malloc(sizeof(BlockHeader) + size), size, false);
    if (!block && gDecode.charge) gDecode.charge->release(size);
    return block;
}

void* stbResize(void* block, std::size_t oldSize, std::size_t newSize) {
    if (!block) {
        void* fresh = stbAllocate(newSize);
        if (fresh) headerOf(fresh)->compressed = true;
        return fresh;
    }
    BlockHeader* header = headerOf(block);
    oldSize = header->size;
    // Inflated data beyond what the picture needs is a damaged file; stop before holding it.
    if (!header->compressed && gDecode.inflatedBytes && oldSize >= gDecode.inflatedBytes) return nullptr;
    if (newSize > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    if (newSize > oldSize && gDecode.charge && !gDecode.charge->add(newSize - oldSize)) return nullptr;
    const bool compressed = header->compressed;
    void* raw = std::realloc(header, sizeof(BlockHeader) + newSize);
    if (!raw) {
        if (newSize > oldSize && gDecode.charge) gDecode.charge->release(newSize - oldSize);
        return nullptr;
    }
    if (newSize < oldSize && gDecode.charge) gDecode.charge->release(oldSize - newSize);
    return placeBlock(raw, newSize, compressed);
}

void stbRelease(void* block) {
    if (!block) return;
    BlockHeader* header = headerOf(block);
    if (gDecode.charge) gDecode.charge->release(header->size);
    std::free(header);
}

namespace {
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

bool isBmp(const std::string& bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

// A BMP without bit fields (BI_RGB, or the old 12-byte header) has no alpha channel, even at 32
// bits a pixel: its fourth byte is padding, which the decoder would otherwise take as alpha.
bool bmpWithoutAlpha(const std::string& bytes) {
    if (bytes.size() < 34 || !isBmp(bytes)) return false;
    constexpr uint32_t kPlainRgb = 0;
    return littleEndian(bytes, 14, 4) == 12 || littleEndian(bytes, 30, 4) == kPlainRgb;
}

// The decoder pads a BMP whose pixel rows end early with zeros; such a file is damaged instead.
bool bmpHoldsItsPixels(const std::string& bytes, int width, int height) {
    if (bytes.size() < 18 || !isBmp(bytes)) return true;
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

bool isPng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1A\n";
    return bytes.compare(0, 8, kSignature, 8) == 0;
}

// The decoder reserves what a PNG chunk claims before it reads the chunk, so every chunk must fit
// in the file. Empty data chunks carry nothing and are dropped, all in one pass: the decoder
// copies from them into a buffer it has not allocated yet.
bool pngChunksFit(std::string& bytes) {
    if (!isPng(bytes)) return true;
    size_t from = 8, to = 8;
    while (from + 12 <= bytes.size()) {
        const uint32_t length = bigEndian(bytes, from);
        if (length > bytes.size() - from - 12) return false;
        const size_t chunk = 12 + size_t(length);
        const bool emptyData = length == 0 && bytes.compare(from + 4, 4, "IDAT") == 0;
        if (!emptyData) {
            if (to != from) std::memmove(&bytes[to], &bytes[from], chunk);
            to += chunk;
        }
        from += chunk;
    }
    bytes.erase(to, from - to);  // what follows the last whole chunk stays, as the decoder saw it
    return true;
}

// The bytes a PNG's rows take once inflated, filter bytes included (with Adam7 interlacing, pass
// by pass); 0 when the header is not one the decoder takes.
uint64_t pngInflatedBytes(const std::string& bytes) {
    if (bytes.size() < 33 || bytes.compare(12, 4, "IHDR") != 0) return 0;
    const uint64_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    const int depth = uint8_t(bytes[24]), colourType = uint8_t(bytes[25]), interlace = uint8_t(bytes[28]);
    static const int kSamplesByColourType[] = {1, 0, 3, 1, 2, 0, 4};
    if (colourType > 6 || !kSamplesByColourType[colourType] || depth < 1 || depth > 16) return 0;
    const uint64_t bitsPerPixel = uint64_t(depth) * kSamplesByColourType[colourType];
    auto passBytes = [&](uint64_t columns, uint64_t rows) {
        return columns && rows ? rows * (1 + (columns * bitsPerPixel + 7) / 8) : 0;
    };
    if (interlace == 0) return passBytes(width, height);
    static const int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint64_t columns = width > uint64_t(kStart[pass][0]) ? (width - kStart[pass][0] + kStep[pass][0] - 1) / kStep[pass][0] : 0;
        const uint64_t rows = height > uint64_t(kStart[pass][1]) ? (height - kStart[pass][1] + kStep[pass][1] - 1) / kStep[pass][1] : 0;
        total += passBytes(columns, rows);
    }
    return total;
}

// The decoder's limits for as long as one picture is decoded.
class DecodeScope {
public:
    DecodeScope(BudgetCharge& charge, uint64_t inflatedBytes) { gDecode = {&charge, inflatedBytes}; }
    ~DecodeScope() { gDecode = {}; }
    DecodeScope(const DecodeScope&) = delete;
    DecodeScope& operator=(const DecodeScope&) = delete;
};

// What the header claims is checked before anything is allocated for it. The decoder's info call
// gives a top-down BMP's height as negative; it holds the same rows as its bottom-up twin.
bool sizeAcceptable(const std::string& bytes, int width, int& height) {
    if (height < 0 && height != INT_MIN && isBmp(bytes)) height = -height;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           int64_t(width) * height <= kMaxPixels && bmpHoldsItsPixels(bytes, width, height);
}

using Decoded = std::unique_ptr<stbi_uc, void (*)(void*)>;

// The decoded pixels with the transparency rule, each byte of them counted first; the decoder's
// buffer goes before the runs are indexed.
bool fillPicture(Decoded decoded, int asked, bool hasAlpha, Transparency rule, Picture& picture) {
    const size_t count = size_t(picture.width) * size_t(picture.height);
    if (!picture.charge.add(uint64_t(count) * (sizeof(uint32_t) + sizeof(uint8_t)))) return false;
    picture.pixels.resize(count);
    picture.alpha.resize(count);
    if (asked == 3) convertPixels<3, false>(decoded.get(), rule, picture);
    else if (hasAlpha) convertPixels<4, true>(decoded.get(), rule, picture);
    else convertPixels<4, false>(decoded.get(), rule, picture);
    decoded.reset();
    return picture.indexRuns(&picture.charge);
}

bool decodePicture(const std::string& fileName, Transparency rule, Picture& picture) {
    std::string bytes;
    BudgetCharge fileCharge;
    if (!readWholeFile(fileName, bytes, fileCharge) || bytes.empty() || !pngChunksFit(bytes)) return false;
    BudgetCharge decodeCharge;
    const DecodeScope scope(decodeCharge, isPng(bytes) ? pngInflatedBytes(bytes) : 0);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = int(bytes.size());  // whole-file reads stop far below INT_MAX
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels) || !sizeAcceptable(bytes, w, h)) return false;
    // Three channels as they are decoded: a fourth asked of an image without one costs the
    // decoder a slower pass, and its alpha would be ignored.
    const int asked = channels == 3 ? 3 : 4;
    // The decoded pixels and the picture made of them must fit together: else nothing is decoded.
    if (!budgetHolds(uint64_t(w) * uint64_t(h) * (uint64_t(asked) + sizeof(uint32_t) + sizeof(uint8_t)))) return false;
    Decoded decoded(stbi_load_from_memory(data, size, &w, &h, &channels, asked), stbi_image_free);
    if (!decoded) return false;
    picture.width = w;
    picture.height = h;
    const bool hasAlpha = (channels == 2 || channels == 4) && !bmpWithoutAlpha(bytes);
    return fillPicture(std::move(decoded), asked, hasAlpha, rule, picture);
}

}  // namespace

bool loadPicture(const std::string& fileName, Transparency rule, Picture& picture) {
    picture = Picture{};
    bool loaded = false;
    try {
        loaded = decodePicture(fileName, rule, picture);
    } catch (const std::bad_alloc&) {
        loaded = false;  // no memory for it: a failed load like any other
    }
    if (!loaded) picture = Picture{};
    return loaded;
}

}  // namespace core
