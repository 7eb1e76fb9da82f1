// The small sprites: the eight faces, the ball, the star, the cover block and the options pointer.
#include "sprites.h"

#include <cmath>
#include <utility>

#include "layout.h"
#include "text.h"

namespace gen {
namespace {

// For the 17-pixel face this is 8.5, so a circle of radius C centred here touches all four edges.
constexpr double C = faceSize / 2.0;  // centre of a face

// Paints in face coordinates (a 17-pixel face) scaled and moved onto a larger picture.
struct Pen {
    // A reference to the picture, so a Pen must not outlive it.
    Image& img;
    // The field order matters: paintFace fills in the scale, then the x and y offsets.
    double s = 1, ox = 0, oy = 0;
    double X(double x) const { return ox + x * s; }
    double Y(double y) const { return oy + y * s; }
    // Positions and radii scale by s; the arc angles in bend do not.
    void circle(double x, double y, double r, Rgb c) { fillCircle(img, X(x), Y(y), r * s, c); }
    void ellipse(double x, double y, double rx, double ry, Rgb c) { fillEllipse(img, X(x), Y(y), rx * s, ry * s, c); }
    void rect(double x0, double y0, double x1, double y1, Rgb c) { fillRect(img, X(x0), Y(y0), X(x1), Y(y1), c); }
    void roundRect(double x0, double y0, double x1, double y1, double r, Rgb c) {
        fillRoundRect(img, X(x0), Y(y0), X(x1), Y(y1), r * s, c);
    }
    void stroke(double x0, double y0, double x1, double y1, double w, Rgb c) { line(img, X(x0), Y(y0), X(x1), Y(y1), w * s, c); }
    void bend(double x, double y, double r, double a0, double a1, double w, Rgb c) { arc(img, X(x), Y(y), r * s, a0, a1, w * s, c); }
    void shape(const Inside& in, const Paint& p) {
        // Scans the face's box on the picture with a one-pixel margin. Each point is mapped back
        // to face coordinates before in and p are asked.
        fillShape(img, int(ox) - 1, int(oy) - 1, int(X(faceSize)) + 1, int(Y(faceSize)) + 1,
                  [&](double x, double y) { return in((x - ox) / s, (y - oy) / s); },
                  [&](double x, double y) { return p((x - ox) / s, (y - oy) / s); });
    }
};

void faceBase(Pen& p, Rgb top, Rgb bottom) {
    // A full-radius ink disc. The coloured disc drawn inside it leaves an ink rim about one pixel
    // wide.
    p.circle(C, C, C, pal::ink);
    p.shape([](double x, double y) { return (x - C) * (x - C) + (y - C) * (y - C) <= 7.45 * 7.45; },
            [=](double, double y) { return mix(top, bottom, (y - 1) / 15); });
    p.ellipse(C - 2.6, 4.0, 2.6, 1.3, mix(top, pal::white, 0.55));  // shine
}

void dotEyes(Pen& p, Rgb c, double y = 6.8) {
    // The eyes sit 2.6 pixels to either side of the centre.
    p.ellipse(5.9, y, 1.15, 1.7, c);
    p.ellipse(11.1, y, 1.15, 1.7, c);
}

void smile(Pen& p, double r, Rgb c, double w = 1.5) { p.bend(C, 8.6, r, 28, 152, w, c); }

void cheeks(Pen& p, Rgb c) {
    p.ellipse(3.6, 10.4, 1.4, 0.9, c);
    p.ellipse(13.4, 10.4, 1.4, 0.9, c);
}

void happy(Pen& p) {
    faceBase(p, rgb(0xfff07a), rgb(0xffb62a));
    dotEyes(p, pal::ink);
    smile(p, 4.4, pal::ink);
    cheeks(p, rgb(0xff9a7a));
}

void angry(Pen& p) {
    faceBase(p, rgb(0xff8a6a), rgb(0xd92b2b));
    // The eyes sit lower to leave room for the brows.
    dotEyes(p, pal::ink, 7.6);
    p.stroke(3.6, 4.4, 7.6, 6.0, 1.4, pal::ink);
    p.stroke(13.4, 4.4, 9.4, 6.0, 1.4, pal::ink);
    // The arc's centre lies low on the face, so its upper part forms a frown.
    p.bend(C, 15.4, 4.0, 228, 312, 1.5, pal::ink);
}

void special(Pen& p) {
    faceBase(p, rgb(0x9ff3ff), rgb(0x1aa7d9));
    p.roundRect(2.4, 4.9, 8.2, 8.9, 1.6, pal::ink);   // shades
    p.roundRect(8.8, 4.9, 14.6, 8.9, 1.6, pal::ink);
    // The bridge between the lenses.
    p.rect(7.6, 5.4, 9.4, 6.4, pal::ink);
    // Lens highlights in the face's own top colour.
    p.ellipse(4.3, 6.0, 0.9, 0.6, rgb(0x9ff3ff));
    p.ellipse(10.7, 6.0, 0.9, 0.6, rgb(0x9ff3ff));
    // The part of a circle of radius 4.6 below y = 10.2 forms an open grin; the teeth strip is
    // drawn over it afterwards.
    p.shape([](double x, double y) { return y > 10.2 && (x - C) * (x - C) + (y - 9.8) * (y - 9.8) <= 4.6 * 4.6; },
            [](double, double) { return pal::ink; });
    p.rect(5.6, 10.6, 11.4, 11.8, pal::white);  // teeth
}

void surprised(Pen& p) {
    faceBase(p, rgb(0xb9f58a), rgb(0x4cbf3a));
    p.circle(5.8, 6.6, 2.1, pal::white);
    p.circle(11.2, 6.6, 2.1, pal::white);
    p.circle(5.9, 6.9, 1.05, pal::ink);
    p.circle(11.1, 6.9, 1.05, pal::ink);
    p.ellipse(C, 12.0, 1.9, 2.2, pal::ink);
}

void sleepy(Pen& p) {
    faceBase(p, rgb(0xd9c8ff), rgb(0x8f74e6));
    p.bend(5.9, 5.9, 1.9, 20, 160, 1.3, pal::ink);
    p.bend(11.1, 5.9, 1.9, 20, 160, 1.3, pal::ink);
    p.stroke(6.4, 12.0, 10.6, 12.0, 1.4, pal::ink);
}

void cheeky(Pen& p) {
    faceBase(p, rgb(0xffc98a), rgb(0xff7f1e));
    p.ellipse(5.9, 6.8, 1.15, 1.7, pal::ink);
    p.stroke(9.6, 7.0, 12.8, 7.0, 1.4, pal::ink);  // wink
    p.ellipse(10.0, 12.4, 1.8, 2.0, rgb(0xff4f7a));  // tongue
    p.bend(C, 8.0, 4.4, 30, 150, 1.5, pal::ink);
}

void target(Pen& p) {
    happy(p);
    // Drawn over the happy face.
    p.circle(C, 9.2, 1.5, rgb(0xe8102a));  // the odd one: a clown nose
    p.circle(C - 0.5, 8.7, 0.45, rgb(0xff9aa8));
}

void masked(Pen& p) {
    faceBase(p, rgb(0x9c7bd9), rgb(0x4b2f8c));
    p.roundRect(1.6, 4.4, 15.4, 9.0, 2.0, rgb(0xe8102a));  // carnival mask
    p.ellipse(5.7, 6.7, 1.5, 1.1, pal::ink);
    p.ellipse(11.3, 6.7, 1.5, 1.1, pal::ink);
    p.circle(5.4, 6.4, 0.5, pal::white);
    p.circle(11.0, 6.4, 0.5, pal::white);
    p.bend(C, 15.6, 4.0, 230, 310, 1.5, pal::ink);
    // Mask ties reaching outside the rim.
    p.stroke(1.0, 5.2, 0.2, 3.4, 1.0, rgb(0xffd93b));
    p.stroke(16.0, 5.2, 16.8, 3.4, 1.0, rgb(0xffd93b));
}

}  // namespace

void paintFace(Image& img, int kind, double x, double y, double scale) {
    Pen p{img, scale, x, y};
    // Kinds 1 to 7 choose a face. Any other value, 0 and 8 included, draws the masked face.
    switch (kind) {
    case 1: return happy(p);
    case 2: return angry(p);
    case 3: return special(p);
    case 4: return surprised(p);
    case 5: return sleepy(p);
    case 6: return cheeky(p);
    case 7: return target(p);
    default: return masked(p);
    }
}

Image makeFace(int kind) {
    Image img(faceSize, faceSize);
    // Scale 1 at offset 0, so face coordinates are pixels.
    paintFace(img, kind, 0, 0, 1);
    return img;
}

Image makeBall() {
    Image img(ballSize, ballSize);
    double c = ballSize / 2.0;
    fillCircle(img, c, c, c, pal::ink);
    // The inner disc of radius 3.5 leaves the outer disc showing as an ink rim. The gradient
    // fraction is y/9.
    fillShape(img, 0, 0, ballSize, ballSize, [c](double x, double y) { return (x - c) * (x - c) + (y - c) * (y - c) <= 3.5 * 3.5; },
              [](double, double y) { return mix(rgb(0xfff07a), rgb(0xffb62a), y / 9); });
    // Seven single ink pixels: two eyes and a five-pixel smile.
    for (auto [x, y] : {std::pair{3, 3}, {5, 3}, {2, 5}, {3, 6}, {4, 6}, {5, 6}, {6, 5}}) img.set(x, y, pal::ink);
    return img;
}

Image makeStar() {
    Image img(9, 9);
    fillPolygon(img, starPoints(4.5, 4.9, 4.9, 2.3, 5), rgb(0xff9a2e));
    // A smaller, lighter star over the first leaves an orange rim.
    fillPolygon(img, starPoints(4.5, 4.9, 3.3, 1.5, 5), rgb(0xfff38a));
    return img;
}

Image makeBlock() {
    static_assert(blockSize >= blockOffset + faceSize && blockSize <= 30, "covers a face, clear of the next cell's block");
    // The block leaves the picture's first 3 rows and columns clear: centred on its face, it
    // stands 3 pixels inside the play area's frame in the top row and 5 in the left column.
    constexpr double b0 = blockOffset - 4;
    Image img(blockSize, blockSize);
    // The outer rounded square is the outline. The inner one, inset by 1.5, takes a vertical
    // gradient.
    fillRoundRect(img, b0, b0, blockSize, blockSize, 5, pal::ink);
    fillRoundRect(img, b0 + 1.5, b0 + 1.5, blockSize - 1.5, blockSize - 1.5, 4,
                  [](double, double y) { return mix(rgb(0xb58cff), rgb(0x6a3fd6), (y - 3) / (blockSize - 3)); });
    for (int i = 0; i < 4; ++i)  // confetti dots of a party curtain
        fillCircle(img, b0 + 4.5 + i * 5.3, b0 + 4 + (i % 2) * 17, 1.1, i % 2 ? pal::yellow : pal::pink);
    TextStyle q = solid(FontId::SansBold, 18, pal::yellow, 1, pal::ink);
    // Centred on the block's middle, halfway between b0 and the far edge.
    drawTextCentred(img, q, "?", (b0 + blockSize) / 2.0, (b0 + blockSize) / 2.0);
    return img;
}

// The light of the chosen setting: it fills its plate's unlit socket (see pointerDotX in
// layout.h) with a bright glow, so the chosen plate is the one that shines.
Image makePointer() {
    Image img(pointerSize, pointerSize);
    // A disc of radius 3.5 around the socket. Its colour runs from white at a point one pixel up
    // and left of the centre toward amber 4.2 pixels away.
    fillShape(img, 0, 0, pointerSize - 1, pointerSize - 1,
              [](double x, double y) { return std::hypot(x - pointerDotX, y - pointerDotY) <= 3.5; },
              [](double x, double y) {
                  return mix(pal::white, rgb(0xffc21a), std::hypot(x - pointerDotX + 1, y - pointerDotY + 1) / 4.2);
              });
    return img;
}

}  // namespace gen
