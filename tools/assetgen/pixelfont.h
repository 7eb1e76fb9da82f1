// The pixel font of the small lettering (see pixelfont.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "text.h"

namespace gen {

constexpr int pixelBaseline = 6;  // row of the baseline below the capitals' top
constexpr int pixelDescent = 2;   // rows below the baseline
// Text below this size is set in the pixel font rather than rendered from TrueType.
constexpr double pixelFontBelow = 14;

struct PixelGlyph {
    int width = 0;
    std::vector<std::pair<int, int>> ink;  // x from the pen, y from the baseline (negative above)
};
PixelGlyph pixelGlyph(char c, bool bold);
// A line of text; its mask starts at the pen and at the capitals' top (top = -pixelBaseline).
TextInk renderPixelText(const std::string& text, bool bold);

}  // namespace gen
