// Whole-number scaling of the surface and its inverse for the pointer.
#include "runtime/backends/sdl2/layout.h"

#include "runtime/core/core.h"

namespace sdl2 {

Placement placeSurface(int drawW, int drawH, int w, int h) {
    const int scale = core::fittingScale(drawW, drawH, w, h);
    return {(drawW - w * scale) / 2, (drawH - h * scale) / 2, scale};
}

int surfaceCoordinate(int p, int origin, int scale) {
    const int d = p - origin;
    // Floor, not truncation: one screen pixel left of the surface is column -1, not 0.
    return d >= 0 ? d / scale : -((-d + scale - 1) / scale);
}

}  // namespace sdl2
