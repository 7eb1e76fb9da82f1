// Whole-number scaling of the surface and its inverse for the pointer.
#include "runtime/backends/sdl2/layout.h"

#include <algorithm>

namespace sdl2 {

int fittingScale(int areaW, int areaH, int frameW, int frameH, int w, int h) {
    return std::max(1, std::min((areaW - frameW) / w, (areaH - frameH) / h));
}

Placement placeSurface(int drawW, int drawH, int w, int h) {
    const int scale = fittingScale(drawW, drawH, 0, 0, w, h);
    return {(drawW - w * scale) / 2, (drawH - h * scale) / 2, scale};
}

int surfaceCoordinate(int p, int origin, int scale) {
    const int d = p - origin;
    // Floor, not truncation: one screen pixel left of the surface is column -1, not 0.
    return d >= 0 ? d / scale : -((-d + scale - 1) / scale);
}

}  // namespace sdl2
