// Drawing primitives: supersampled shapes, masks, blits and PNG encoding.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace gen {

// Clamping t makes any t below 0 give a and any above 1 give b. Channels are computed in int, so y
// - x may go negative, then rounded: 0 toward 255 at t 0.5 gives 127.5, which rounds to 128.
Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// Delegates to Image(w, h) to size the pixel vector, then makes every pixel the fill colour and
// fully opaque.
Image::Image(int w, int h, Rgb fill) : Image(w, h) {
    for (auto& p : px_) p = {fill.r, fill.g, fill.b, 255};
}

// Keeps alpha binary. An opaque pixel is blended toward c by the coverage. A transparent pixel
// becomes fully c only when at least half covered, and otherwise stays clear.
void Image::paint(int x, int y, Rgb c, double cov) {
    if (!inside(x, y) || cov <= 0) return;
    Pixel& p = at(x, y);
    if (p.a == 255) {
        Rgb m = mix({p.r, p.g, p.b}, c, cov);
        p = {m.r, m.g, m.b, 255};
    } else if (cov >= 0.5) {
        p = {c.r, c.g, c.b, 255};
    }
}

// The output grows by radius on every side so the spread is not clipped; output (x, y) reads the
// source at (x - radius + dx, y - radius + dy). The disk test adds radius / 2 of slack. At radius
// 1 that slack is 0, so diagonals (distance squared 2) fall outside and the brush is a plus shape.
Mask dilate(const Mask& m, int radius) {
    Mask out(m.w + 2 * radius, m.h + 2 * radius);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius / 2)
                        best = std::max(best, m.get(x - radius + dx, y - radius + dy));
            out.at(x, y) = best;
        }
    return out;
}

void fillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, const Paint& paint) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width() - 1);
    y1 = std::min(y1, img.height() - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (n) img.paint(x, y, paint(x + 0.5, y + 0.5), n / 16.0);
        }
}

void fillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, Rgb c) {
    fillShape(img, x0, y0, x1, y1, inside, [c](double, double) { return c; });
}

namespace {
// lo and hi widen the box one pixel past floor and ceil, so partly covered edge pixels are always
// sampled.
int lo(double v) { return int(std::floor(v)) - 1; }
int hi(double v) { return int(std::ceil(v)) + 1; }
}  // namespace

// The half-open test makes a rect from 0 to 4 miss the sample at 4.125, so it covers pixels 0 to 3
// only.
void fillRect(Image& img, double x0, double y0, double x1, double y1, Rgb c) {
    fillShape(img, lo(x0), lo(y0), hi(x1), hi(y1),
              [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c);
}

void fillRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, const Paint& p) {
    auto inside = [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // The nearest point of the rectangle shrunk by r is within r of every point on the
        // straight edges. Only the corners, being farther away, get rounded off.
        double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    fillShape(img, lo(x0), lo(y0), hi(x1), hi(y1), inside, p);
}

void fillRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, Rgb c) {
    fillRoundRect(img, x0, y0, x1, y1, r, [c](double, double) { return c; });
}

void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c) {
    fillShape(img, lo(cx - rx), lo(cy - ry), hi(cx + rx), hi(cy + ry),
              [=](double x, double y) {
                  double u = (x - cx) / rx, v = (y - cy) / ry;
                  return u * u + v * v <= 1.0;
              },
              c);
}

void fillCircle(Image& img, double cx, double cy, double r, Rgb c) { fillEllipse(img, cx, cy, r, r, c); }

// The band is width wide, centred on radius r.
void ring(Image& img, double cx, double cy, double r, double width, Rgb c) {
    double ro = r + width / 2, ri = r - width / 2;
    fillShape(img, lo(cx - ro), lo(cy - ro), hi(cx + ro), hi(cy + ro),
              [=](double x, double y) {
                  double d = std::hypot(x - cx, y - cy);
                  return d <= ro && d >= ri;
              },
              c);
}

void line(Image& img, double x0, double y0, double x1, double y1, double width, Rgb c) {
    double hw = width / 2, dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    auto inside = [=](double x, double y) {
        // Projecting onto the segment with t clamped to 0..1 gives round end caps. A zero-length
        // segment draws a disc of radius width / 2.
        double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
        double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= hw * hw;
    };
    fillShape(img, lo(std::min(x0, x1) - hw), lo(std::min(y0, y1) - hw), hi(std::max(x0, x1) + hw),
              hi(std::max(y0, y1) + hw), inside, c);
}

void fillPolygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgb c) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [x, y] : pts) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Even-odd crossing test. j starts at the last point, so the closing edge is included. The
    // straddle check guarantees yj differs from yi before dividing.
    auto inside = [&pts](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    fillShape(img, lo(minX), lo(minY), hi(maxX), hi(maxY), inside, c);
}

void arc(Image& img, double cx, double cy, double r, double a0, double a1, double width, Rgb c) {
    const double pi = 3.14159265358979323846;
    // About one straight segment per 6 degrees, never fewer than 8: 0 to 90 degrees gives 15. The
    // round caps of line() close the joints.
    int steps = std::max(8, int(std::abs(a1 - a0) / 6));
    for (int i = 0; i < steps; ++i) {
        double t0 = (a0 + (a1 - a0) * i / steps) * pi / 180, t1 = (a0 + (a1 - a0) * (i + 1) / steps) * pi / 180;
        line(img, cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1),
             width, c);
    }
}

std::vector<std::pair<double, double>> starPoints(double cx, double cy, double rOut, double rIn, int tips) {
    const double pi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < tips * 2; ++i) {
        // Vertices alternate outer and inner, pi / tips apart, starting straight up (-pi/2 with y
        // pointing down). Five tips step 36 degrees.
        double a = -pi / 2 + i * pi / tips, r = (i % 2) ? rIn : rOut;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

void button(Image& img, double x0, double y0, double x1, double y1, Rgb face, Rgb outline) {
    // The corner radius is capped at 5, and shorter buttons use height / 2.5: a 10-pixel-tall
    // button gets 4.
    double r = std::min(5.0, (y1 - y0) / 2.5);
    fillRoundRect(img, x0, y0, x1, y1, r, outline);
    Rgb top = mix(face, rgb(0xffffff), 0.35), bottom = mix(face, rgb(0x000000), 0.18);
    // The face is inset 1 pixel inside the outline and shades from a lightened top to a darkened
    // bottom. A thin pale strip near the top is then added as a highlight.
    fillRoundRect(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1, [=](double, double y) {
        return mix(top, bottom, (y - y0) / (y1 - y0));
    });
    fillRoundRect(img, x0 + 3, y0 + 2, x1 - 3, y0 + 3.2, 0.6, mix(face, rgb(0xffffff), 0.6));
}

void stamp(Image& img, const Mask& m, int x, int y, const Paint& p) {
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) {
            float v = m.v[size_t(j) * m.w + i];
            // Only pixels with coverage above zero are painted. Image::paint drops any that fall
            // off the image.
            if (v > 0) img.paint(x + i, y + j, p(x + i + 0.5, y + j + 0.5), v);
        }
}

void stamp(Image& img, const Mask& m, int x, int y, Rgb c) {
    stamp(img, m, x, y, [c](double, double) { return c; });
}

// Copies whole pixels without blending, clipped to dst.
void blit(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            if (src.at(i, j).a && dst.inside(x + i, y + j)) dst.at(x + i, y + j) = src.at(i, j);
}

Image shrink(const Image& src, int f) {
    Image out(src.width() / f, src.height() / f);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const Pixel& p = src.at(x * f + i, y * f + j);
                    // Only opaque source pixels are averaged, using truncating integer division. A
                    // block comes out opaque only if at least half of it is opaque: 2 of 4 at
                    // factor 2. Rows and columns left over beyond a multiple of f are dropped.
                    if (p.a) r += p.r, g += p.g, b += p.b, ++n;
                }
            if (n * 2 >= f * f) out.at(x, y) = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
        }
    return out;
}

std::string encodePng(const Image& img, PngFormat format) {
    int comp = format == PngFormat::Alpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(img.width()) * img.height() * comp);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Pixel p = img.at(x, y);
            if (format == PngFormat::Opaque && p.a == 0)
                throw std::runtime_error("transparent pixel in an opaque picture");
            // Black writes RGB only, so transparent pixels are forced to black to carry the
            // transparency; Alpha keeps their alpha byte.
            if (format == PngFormat::Black && p.a == 0) p = {0, 0, 0, 0};
            raw.insert(raw.end(), {p.r, p.g, p.b});
            if (comp == 4) raw.push_back(p.a);
        }
    std::string out;
    // These stb settings are global and are set again before every encode.
    stbi_write_png_compression_level = 9;
    stbi_write_force_png_filter = 0;  // unfiltered: smaller here, and nothing to undo byte by byte on the handheld
    // stb hands over the PNG in pieces, and each piece is appended to out through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(sink, &out, img.width(), img.height(), comp, raw.data(), img.width() * comp))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace gen
