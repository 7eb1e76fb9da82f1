// Sprite slots, the background picture and sprite collision.
#include "runtime/core/pictures.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "platform/platform.h"
#include "runtime/core/numbers.h"
#include "runtime/core/picture_loader.h"
#include "runtime/core/surface.h"

namespace core {
namespace {

constexpr int64_t kLastSpriteSlot = 65503;

std::unordered_map<int, Picture> gSprites;  // sparse: the game uses a few dozen slots
// The low slots' pictures, found without hashing on every draw (elements of the map keep their
// place until erased).
constexpr int kQuickSlots = 256;
const Picture* gQuick[kQuickSlots];
Picture gBackground;

const Picture* sprite(double slot) {
    const int64_t s = truncWhole(slot);
    if (s < 0 || s > kLastSpriteSlot) return nullptr;
    if (s < kQuickSlots) return gQuick[s];
    const auto found = gSprites.find(int(s));
    return found == gSprites.end() || found->second.empty() ? nullptr : &found->second;
}

bool solidAt(const Picture& p, int x, int y) { return p.alpha[size_t(y) * size_t(p.width) + size_t(x)] != 0; }

}  // namespace

void resetPictures() {
    gSprites.clear();
    std::fill(std::begin(gQuick), std::end(gQuick), nullptr);
    gBackground = Picture{};
}

void drawBackgroundIfLoaded() {
    if (!gBackground.empty()) blitBackground(gBackground);
}

}  // namespace core

using namespace core;

double loadSprite(const Text& fileName, double slot) {
    const int64_t s = truncWhole(slot);
    if (s < 0 || s > kLastSpriteSlot) return 0;
    // The slot's old picture goes first: a failed load leaves the slot empty all the same.
    gSprites.erase(int(s));
    if (s < kQuickSlots) gQuick[s] = nullptr;
    Picture picture;
    bool loaded = loadPicture(fileName, Transparency::KeyColour, picture);
    try {
        if (loaded) gSprites[int(s)] = std::move(picture);
    } catch (const std::bad_alloc&) {
        loaded = false;  // no room for the slot: a failed load
    }
    if (s < kQuickSlots) gQuick[s] = loaded && !gSprites.at(int(s)).empty() ? &gSprites.at(int(s)) : nullptr;
    return loaded ? 1 : 0;
}

void drawSprite(double slot, double x, double y) {
    const Picture* picture = sprite(slot);
    if (!picture) return;
    const DrawState& state = drawState();
    blit(*picture, ceilPixel(x) + state.originX, ceilPixel(y) + state.originY);
}

void loadBackground(const Text& fileName) {
    if (loadPicture(fileName, Transparency::KeyColour, gBackground)) blitBackground(gBackground);
    else clearSurface();  // the failed load left no background
}

void clearBackground() {
    gBackground = Picture{};
    clearSurface();
}

double testSpriteCollision(double slot1, double x1, double y1, double slot2, double x2, double y2) {
    const Picture* a = sprite(slot1);
    const Picture* b = sprite(slot2);
    if (!a || !b) return 0;
    const int64_t ax = truncWhole(x1), ay = truncWhole(y1), bx = truncWhole(x2), by = truncWhole(y2);
    const int64_t left = std::max(ax, bx), right = std::min(ax + a->width, bx + b->width);
    const int64_t top = std::max(ay, by), bottom = std::min(ay + a->height, by + b->height);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            if (solidAt(*a, int(x - ax), int(y - ay)) && solidAt(*b, int(x - bx), int(y - by))) return 1;
    return 0;
}
