// The small sprites shared by several pictures.
#pragma once

#include "canvas.h"

namespace gen {

// Face kinds 1..8: happy, angry, special, surprised, sleepy, cheeky, the odd target, masked.
Image makeFace(int kind);
// The same face, scale times as large, with its top-left corner at (x, y).
void paintFace(Image& img, int kind, double x, double y, double scale);
Image makeBall();
Image makeStar();
Image makeBlock();
Image makePointer();

}  // namespace gen
