// Where the surface lies in the window: whole-number scales only, so every surface pixel is a
// square block of screen pixels, and the way back from a screen point to a surface pixel.
#pragma once

namespace sdl2 {

struct Placement {
    int x, y;   // top-left corner of the scaled surface in the drawable
    int scale;  // screen pixels per surface pixel, at least 1
};

// The surface centred in a drawable of drawW x drawH at the largest whole scale that fits.
Placement placeSurface(int drawW, int drawH, int w, int h);
// Surface pixel column (or row) under drawable coordinate p; points left of (above) the surface
// give negative values, points past it values beyond the surface, for the caller to clamp.
int surfaceCoordinate(int p, int origin, int scale);

}  // namespace sdl2
