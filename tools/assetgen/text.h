// Text from the DejaVu TrueType fonts: rendered to coverage masks and painted with outlines.
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

enum class FontId { Sans, SansBold, Mono, MonoBold, Serif, SerifBold };

// Ink of a rendered text: the mask trimmed to its painted pixels, placed relative to the pen
// start and the baseline (top is negative above the baseline).
struct TextInk {
    Mask mask;
    int left = 0, top = 0;
};
TextInk renderText(FontId font, double px, const std::string& text);
// Ink of a single character, unkerned, for the bitmap fonts.
TextInk renderGlyph(FontId font, double px, int codepoint);

struct TextStyle {
    FontId font = FontId::SansBold;
    double size = 12;
    Rgb fill = rgb(0xffffff);
    Rgb fillBottom = rgb(0xffffff);  // vertical gradient over the ink's height
    int outline = 0;
    Rgb outlineColour = rgb(0x2a1850);
    int shadow = 0;  // offset of a drop shadow below-right, in the outline colour
};
TextStyle solid(FontId font, double size, Rgb fill, int outline = 0, Rgb outlineColour = rgb(0x2a1850));
// The gold, outlined lettering of the menu and page titles.
TextStyle headingStyle(double size);

// Paints a rendered ink with its mask's top-left at (x, y) in the style's colours.
void paintInk(Image& img, const Mask& ink, int x, int y, const TextStyle& style);
// Draws text with its pen at x and its baseline at y.
void drawText(Image& img, const TextStyle& style, const std::string& text, int x, int baseline);
// Draws text with the centre of its ink at (cx, cy).
void drawTextCentred(Image& img, const TextStyle& style, const std::string& text, double cx, double cy);
// Ink width and height of a text in a style (outline included).
int textWidth(const TextStyle& style, const std::string& text);
int textHeight(const TextStyle& style, const std::string& text);

}  // namespace gen
