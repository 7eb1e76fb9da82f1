// One overview picture of every generated picture, for reviewing the look at a glance.
#include "contact_sheet.h"

#include <algorithm>

#include "layout.h"
#include "text.h"

namespace gen {
namespace {

Image scaleUp(const Image& src, int f) {
    Image out(src.width() * f, src.height() * f);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.at(x, y) = src.at(x / f, y / f);
    return out;
}

// Fonts show their black as transparent.
Image keyBlack(const Image& src) {
    Image out = src;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            Pixel p = out.at(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0) out.at(x, y) = {};
        }
    return out;
}

}  // namespace

Image contactSheet(const std::vector<SheetEntry>& entries) {
    const int width = 640, gap = 10, labelH = 14;
    std::vector<Image> shown;
    for (const auto& e : entries) {
        Image img = e.isFont ? keyBlack(e.image) : e.image;
        // Half size keeps the sheet small enough to keep in the repository.
        if (img.height() > 600 || img.width() > 600) img = shrink(img, 4);
        else if (!e.isFont && std::max(img.width(), img.height()) > 64) img = shrink(img, 2);
        else if (std::max(img.width(), img.height()) <= 32) img = scaleUp(img, 2);
        shown.push_back(std::move(img));
    }
    // Shelf packing: pictures left to right, a new shelf when the row is full.
    std::vector<std::pair<int, int>> at;
    int x = gap, y = gap, shelf = 0;
    for (const auto& img : shown) {
        if (x + img.width() + gap > width) x = gap, y += shelf + labelH + gap, shelf = 0;
        at.emplace_back(x, y);
        x += std::max(img.width(), 80) + gap;
        shelf = std::max(shelf, img.height());
    }
    Image sheet(width, y + shelf + labelH + gap, rgb(0x6e6a80));
    for (size_t i = 0; i < shown.size(); ++i) {
        auto [px, py] = at[i];
        const Image& img = shown[i];
        fillRect(sheet, px, py, px + img.width(), py + img.height(), rgb(0x8f8ba3));  // shows transparency
        blit(sheet, img, px, py);
        drawText(sheet, solid(FontId::Sans, 9, pal::white), entries[i].name, px, py + img.height() + 11);
    }
    return sheet;
}

}  // namespace gen
