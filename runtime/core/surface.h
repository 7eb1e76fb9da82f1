// The 320x240 drawing surface with its blend mode and viewport, and the pixel loops that draw
// pictures, glyphs and lines onto it. Integer arithmetic only.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/asset_budget.h"
#include "runtime/core/core.h"

namespace core {

// A decoded picture: colours 0x00RRGGBB with their alpha apart (0 for pixels never drawn), and
// the runs of drawn pixels of each row, indexed once: opaque drawing copies runs as they stand.
struct Picture {
    struct Run {
        int start, end;  // columns, end exclusive
    };
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> alpha;
    std::vector<Run> runs;
    std::vector<int> rowRuns;  // the runs of row y are runs[rowRuns[y]] .. runs[rowRuns[y + 1] - 1]
    bool solid = false;        // every pixel drawn
    bool fullAlpha = false;    // every drawn pixel has alpha 255
    BudgetCharge charge;       // what a loaded picture's pixels and runs hold of the asset budget
    bool empty() const { return width <= 0 || height <= 0; }
    // Builds the run index from alpha; with a charge, the runs are counted in it, and false (no
    // index built) when the most they could take does not fit the asset budget.
    bool indexRuns(BudgetCharge* charge = nullptr);
};

enum class Blend { Opaque, Translucent, Additive };

struct DrawState {
    Blend blend = Blend::Opaque;
    int amount = 256;  // opacity or additive factor, 0..256
    int clipLeft = 0, clipTop = 0, clipRight = kWidth, clipBottom = kHeight;  // right/bottom exclusive
    int originX = 0, originY = 0;
};

DrawState& drawState();
// Opaque drawing over the whole screen.
void resetDrawState();
void clearSurface();
// presentFrame's step: drawing goes on in the other buffer, so the frame just presented stays
// unchanged until the next swap.
void swapSurfaces();

// Draws the rectangle (srcX, srcY, w, h) of the picture with its top-left corner at screen
// position (x, y), clipped to the viewport, in the current blend mode.
void blitRect(const Picture& picture, int srcX, int srcY, int w, int h, int x, int y);
inline void blit(const Picture& picture, int x, int y) {
    blitRect(picture, 0, 0, picture.width, picture.height, x, y);
}
// Draws the whole picture opaque at the screen's corner, ignoring viewport and blend mode.
void blitBackground(const Picture& picture);
// True when the picture, drawn by blitBackground, leaves no pixel of the surface as it was.
bool coversSurface(const Picture& picture);
// One pixel at screen position (x, y) in colour 0x00RRGGBB, clipped and blended.
void plot(int x, int y, uint32_t rgb);

}  // namespace core
