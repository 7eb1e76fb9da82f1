// The full-screen pictures: the background of every frame and the three start-up screens.
#include <cmath>

#include "assets.h"
#include "layout.h"
#include "sprites.h"
#include "text.h"

namespace gen {
namespace {

void cloud(Image& img, double x, double y, double s) {
    // Puffs are x and y offsets and radii in units of 8 * s. The first pass paints them 1.5 lower
    // in a bluish tint and the second paints them white on top, so only a thin tinted rim shows
    // along the bottom. The two passes must run in this order.
    const double puffs[5][3] = {{0, 0, 1}, {1.1, -0.5, 1.25}, {2.3, 0, 1}, {0.6, 0.35, 0.9}, {1.7, 0.35, 0.95}};
    for (auto& p : puffs) fillCircle(img, x + p[0] * s * 8, y + p[1] * s * 8 + 1.5, p[2] * s * 8, rgb(0xa9dcf7));
    for (auto& p : puffs) fillCircle(img, x + p[0] * s * 8, y + p[1] * s * 8, p[2] * s * 8, pal::white);
}

void hudBand(Image& img) {
    // Three layers: a gradient over rows 178 to 239 (t from 0 to about 1 across 62 rows), diagonal
    // stripes over it, then the gradient again on every even column. Stripes therefore survive
    // only on odd columns, which keeps them faint.
    fillShape(img, 0, 178, 319, 239, [](double, double) { return true; },
              [](double, double y) { return mix(pal::hud, pal::hudLow, (y - 178) / 62); });
    for (int x = 0; x < 320; x += 8)  // a faint stripe pattern so the band is not flat
        line(img, x, 240, x + 30, 178, 2.5, mix(pal::hud, pal::hudLow, 0.35));
    fillShape(img, 0, 178, 319, 239, [](double x, double) { return int(x) % 2 == 0; },
              [](double, double y) { return mix(pal::hud, pal::hudLow, (y - 178) / 62); });
}

// The trough the energy bar fills: the full bar runs from x 5 to 300, so the trough holds
// exactly that with one pixel of its own at both ends, and a tick at every 100.
void energyTrack(Image& img) {
    fillRoundRect(img, 2, energyY0 - 3, 304, energyY1 + 4, 2.5, rgb(0x6a54b8));
    fillRect(img, 4, energyY0 - 1, 302, energyY1 + 2, rgb(0x160c30));
    // Ticks hang just below the bar at x 100 and x 200.
    for (int x : {100, 200}) fillRect(img, x, energyY1 + 2, x + 1, energyY1 + 4, rgb(0x8f7fd0));
}

void labeledButton(Image& img, const Zone& z, const char* label, Rgb face) {
    // The face fills the zone's inside exactly: every drawn pixel is clickable.
    button(img, z.x1 + 1, z.y1 + 1, z.x2, z.y2, face, pal::ink);
    // The label is centred on the zone's centre plus half a pixel.
    drawTextCentred(img, solid(FontId::SansBold, 11, pal::white, 1, pal::ink), label, z.cx() + 0.5, z.cy() + 0.5);
}

void displayBox(Image& img, int x0, int y0, int x1, int y1) {
    // A dark rounded box with a lighter one-pixel line along its bottom edge, inset by 2 at each
    // side.
    fillRoundRect(img, x0, y0, x1, y1, 3, rgb(0x150b2e));
    fillRect(img, x0 + 2, y1 - 1, x1 - 2, y1, rgb(0x5a44a0));
}

void smallLabel(Image& img, const char* text, int x, int baseline) {
    drawText(img, solid(FontId::SansBold, 9, rgb(0xc9bdf5)), text, x, baseline);
}

}  // namespace

void paintSky(Image& img, int y0, int y1) {
    // The gradient spans the full image width, from y0 to y1. The clouds sit at fixed positions
    // whatever the range, with one placed 40 in from the right edge.
    fillShape(img, 0, y0, img.width() - 1, y1, [](double, double) { return true; },
              [=](double, double y) { return mix(pal::skyTop, pal::skyLow, (y - y0) / double(y1 - y0)); });
    cloud(img, 8, 20, 0.9);
    cloud(img, 250, 12, 1.1);
    cloud(img, img.width() - 40, 58, 0.7);
    cloud(img, 92, 66, 0.6);
}

void paintLogo(Image& img, double cx, double cy, double size) {
    TextStyle st;
    st.font = FontId::SansBold;
    st.size = size;
    st.fill = rgb(0xfff38a);
    st.fillBottom = rgb(0xff9a2e);
    // Outline and shadow grow with size but never drop below 1: size 44 gives 44/16 → 2 and 44/18
    // → 2.
    st.outline = std::max(1, int(size / 16));
    st.shadow = std::max(1, int(size / 18));
    TextInk ink = renderText(st.font, size, "qu\u0131rp");
    // The whole word is rendered once for its mask size, then centred on (cx, cy) and rounded to
    // whole pixels.
    int x = int(std::lround(cx - ink.mask.w / 2.0)), y = int(std::lround(cy - ink.mask.h / 2.0));
    paintInk(img, ink.mask, x, y, st);
    // A face dots the i.
    TextInk qu = renderText(st.font, size, "qu");
    TextInk dotless = renderText(st.font, size, "qu\u0131");
    // The third letter is rendered dotless. Its centre is taken as the midpoint between the widths
    // of "qu" and "qu" plus that letter, plus half a pixel. The face is scaled by size / 40,
    // centred there, and raised so its top sits 0.62 of its height above the word's top.
    double iCentre = x + (qu.mask.w + dotless.mask.w) / 2.0 + 0.5;
    double faceScale = size / 40.0;
    paintFace(img, 1, iCentre - faceSize * faceScale / 2, y - faceSize * faceScale * 0.62, faceScale);
}

Image makeBackground() {
    Image img(320, 240, pal::panel);
    paintSky(img, 0, 80);
    paintLogo(img, 163, 40, 44);
    paintFace(img, 2, 34, 30, 1.35);
    paintFace(img, 3, 262, 38, 1.35);
    paintFace(img, 6, 58, 48, 1.0);
    paintFace(img, 4, 244, 20, 1.0);
    hudBand(img);
    // The play area: a framed panel with a socket for every cell.
    fillRoundRect(img, 3, 80, 317, 180, 6, pal::ink);
    fillRoundRect(img, playX0, playY0, playX1, playY1, 4, pal::panel);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col)
            fillCircle(img, 15 + 30 * col + 8.5, 90 + 30 * row + 8.5, 10.5, pal::panelDot);
    energyTrack(img);
    labeledButton(img, menuButton, "MENU", pal::blue);
    labeledButton(img, startButton, "START", pal::green);
    labeledButton(img, exitButton, "EXIT", pal::red);
    smallLabel(img, "ENERGY", 92, 198);
    smallLabel(img, "SCORE", 92, 230);
    displayBox(img, 126, 215, 224, 236);
    smallLabel(img, "TIME", 236, 199);
    displayBox(img, 266, 187, 310, 203);
    return img;
}

Image makeDeviceScreen() {
    Image img(320, 240, pal::panel);
    paintSky(img, 0, 240);
    paintLogo(img, 160, 30, 36);
    TextStyle head = solid(FontId::SansBold, 15, pal::white, 2, pal::ink);
    drawTextCentred(img, head, "How will you play?", 160, 72);
    // Captures img by reference. The header is drawn as a rounded rect, then a plain rect over its
    // lower 6 rows, which squares off its bottom corners against the cream body.
    auto card = [&](int x0, const char* title, Rgb face, const char* k1, const char* k2, const char* l1,
                    const char* l2) {
        fillRoundRect(img, x0, 88, x0 + 140, 200, 8, pal::ink);
        fillRoundRect(img, x0 + 2, 90, x0 + 138, 198, 6, pal::cream);
        fillRoundRect(img, x0 + 2, 90, x0 + 138, 112, 6, face);
        fillRect(img, x0 + 2, 106, x0 + 138, 112, face);
        drawTextCentred(img, solid(FontId::SansBold, 13, pal::white, 1, pal::ink), title, x0 + 70, 101);
        for (int i = 0; i < 2; ++i) {
            int kx = x0 + 28 + i * 58;
            button(img, kx, 120, kx + 26, 146, rgb(0xf2f2ff), pal::ink);
            // The two keys sit 58 apart, with "or" centred between them.
            drawTextCentred(img, solid(FontId::SansBold, 15, pal::ink), i ? k2 : k1, kx + 13, 133);
        }
        drawTextCentred(img, solid(FontId::SansBold, 10, pal::ink), "or", x0 + 70, 133);
        drawTextCentred(img, solid(FontId::Sans, 10, pal::ink), l1, x0 + 70, 165);
        drawTextCentred(img, solid(FontId::Sans, 10, pal::ink), l2, x0 + 70, 180);
    };
    card(14, "KEYBOARD", pal::violet, "Z", "A", "Arrow keys move the cursor,", "Z or Space clicks");
    card(166, "MOUSE", pal::pink, "X", "B", "Point and click", "(touch on the handheld)");
    drawTextCentred(img, solid(FontId::SansBold, 11, pal::white, 1, pal::ink), "Press a key to choose", 160, 220);
    return img;
}

Image makeSplashScreen() {
    Image img(320, 240, pal::panel);
    paintSky(img, 0, 240);
    paintLogo(img, 160, 70, 64);
    const int kinds[7] = {1, 4, 6, 3, 5, 2, 8};
    // Seven faces 38 apart, with the odd-indexed ones raised by 10.
    for (int i = 0; i < 7; ++i) paintFace(img, kinds[i], 34 + i * 38, 140 - (i % 2) * 10, 1.6);
    drawTextCentred(img, solid(FontId::SansBold, 13, pal::white, 2, pal::ink), "a game of quick clicks", 160, 196);
    drawTextCentred(img, solid(FontId::SansBold, 13, pal::white, 2, pal::ink), "and a good memory", 160, 214);
    return img;
}

Image makeLogoScreen() {
    Image img(320, 240, rgb(0x2a1850));
    fillShape(img, 0, 0, 319, 239, [](double, double) { return true; }, [](double x, double y) {
        // A radial gradient by distance from (160, 110) over 200. The corner (0, 0) is about 194
        // away, so it gets nearly the darkest colour.
        double d = std::hypot(x - 160, y - 110) / 200;
        return mix(rgb(0x6a3fd6), rgb(0x1d1040), d);
    });
    // A crown of confetti stars round the face, open at the bottom where the wordmark stands.
    for (int i = 0; i < 11; ++i) {
        // Eleven angles in 24-degree steps from 150° to 390° (that is, 30°). The stars go on an 80
        // by 60 ellipse around (160, 88). Because screen y grows downward, the skipped arc from
        // 30° to 150° is the bottom.
        double a = (150 + i * 24) * 3.14159265 / 180;
        fillPolygon(img, starPoints(160 + std::cos(a) * 80, 88 + std::sin(a) * 60, 6, 2.6, 5),
                    i % 2 ? pal::yellow : pal::pink);
    }
    // At scale 4 the face is offset by 34, which puts it on the crown's centre (160, 88).
    paintFace(img, 1, 160 - 34, 88 - 34, 4.0);
    paintLogo(img, 160, 188, 40);
    drawTextCentred(img, solid(FontId::SansBold, 10, rgb(0xc9bdf5)), "get ready!", 160, 224);
    return img;
}

Image makeWordmark() {  // "text.png": loaded, never shown
    Image img(160, 48);
    paintLogo(img, 80, 26, 36);
    return img;
}

Image makeHowToPlayTitle() {  // "howtoplay.png": loaded, never shown
    Image img(200, 30);
    drawTextCentred(img, solid(FontId::SansBold, 18, pal::yellow, 2, pal::ink), "How to play", 100, 15);
    return img;
}

Image makeDummy() {  // "dummy.png": loaded, never shown
    Image img(faceSize, faceSize);
    paintFace(img, 5, 0, 0, 1);
    return img;
}

}  // namespace gen
