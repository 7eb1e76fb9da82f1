// RGBA pictures and the drawing primitives the generator paints with.
// Alpha is kept binary (0 or 255): the runtime draws every visible pixel fully opaque, so soft
// edges are blended only against pixels already painted, never against transparency.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
constexpr Rgb rgb(uint32_t hex) {
    return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex)};
}
Rgb mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
public:
    Image() = default;
    Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}
    Image(int w, int h, Rgb fill);
    int width() const { return w_; }
    int height() const { return h_; }
    Pixel& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const Pixel& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    bool solid(int x, int y) const { return inside(x, y) && at(x, y).a != 0; }
    // Paints colour c with coverage cov (0..1) at (x, y), following the binary-alpha rule.
    void paint(int x, int y, Rgb c, double cov);
    void set(int x, int y, Rgb c) { if (inside(x, y)) at(x, y) = {c.r, c.g, c.b, 255}; }
    void clear(int x, int y) { if (inside(x, y)) at(x, y) = {}; }

private:
    int w_ = 0, h_ = 0;
    std::vector<Pixel> px_;
};

// A coverage mask (0..1 per pixel), the common currency of shapes and text.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int w_, int h_) : w(w_), h(h_), v(size_t(w_) * h_, 0.f) {}
    float get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : v[size_t(y) * w + x]; }
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
};
Mask dilate(const Mask& m, int radius);  // round brush of the given radius

using Inside = std::function<bool(double x, double y)>;
using Paint = std::function<Rgb(double x, double y)>;

// Fills the shape given by inside() within the box (x0, y0)-(x1, y1), 4x4 samples per pixel.
void fillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, const Paint& paint);
void fillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, Rgb c);

// Shapes; coordinates are pixel-edge based (a rect from 0 to 4 covers pixels 0..3).
void fillRect(Image& img, double x0, double y0, double x1, double y1, Rgb c);
void fillRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, const Paint& p);
void fillRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, Rgb c);
void fillCircle(Image& img, double cx, double cy, double r, Rgb c);
void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c);
void ring(Image& img, double cx, double cy, double r, double width, Rgb c);
void line(Image& img, double x0, double y0, double x1, double y1, double width, Rgb c);
void fillPolygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgb c);
// An arc of a circle drawn as a thick stroke, angles in degrees, 0 = right, 90 = down.
void arc(Image& img, double cx, double cy, double r, double a0, double a1, double width, Rgb c);
std::vector<std::pair<double, double>> starPoints(double cx, double cy, double rOut, double rIn, int tips);

// A framed, shaded button face filling (x0, y0)-(x1, y1).
void button(Image& img, double x0, double y0, double x1, double y1, Rgb face, Rgb outline);

// Stamps a mask with its top-left at (x, y).
void stamp(Image& img, const Mask& m, int x, int y, const Paint& p);
void stamp(Image& img, const Mask& m, int x, int y, Rgb c);

// Copies src onto dst at (x, y); transparent source pixels leave dst as it is.
void blit(Image& dst, const Image& src, int x, int y);
// Box-filtered downscale by an integer factor (for the contact sheet).
Image shrink(const Image& src, int factor);

// PNG bytes. Alpha keeps the alpha channel; Black writes RGB with transparent pixels black (the
// fonts' rule); Opaque writes RGB and expects no transparent pixel.
enum class PngFormat { Alpha, Black, Opaque };
std::string encodePng(const Image& img, PngFormat format);

}  // namespace gen
