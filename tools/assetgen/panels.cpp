// Pictures shown over the play area: the four mode intros, game over, the new-highscore banner
// and the highscore title.
#include <cmath>
#include <string>

#include "assets.h"
#include "layout.h"
#include "makers.h"
#include "sprites.h"
#include "text.h"

namespace gen {
namespace {

// Titles and gradient colours for one mode's intro card; looks is indexed by the mode number
// makeIntro receives.
struct ModeLook {
    const char* title;
    const char* line1;
    const char* line2;
    Rgb top, bottom;
};

// Order is the mode number: 0 time attack, 1 lost & found, 2 labyrinth, 3 masquerade, matching the
// intro file names in makePicture.
const ModeLook looks[4] = {
    {"TIME ATTACK", "Click the happy faces", "before they vanish!", rgb(0xffc94a), rgb(0xff7a2e)},
    {"LOST & FOUND", "One face is not like the others.", "Find it before time runs out!", rgb(0x5fe0d0), rgb(0x1a9fb0)},
    {"LABYRINTH", "Lead the smiley to the exit.", "Don't touch the walls!", rgb(0x8be36a), rgb(0x2fa84f)},
    {"MASQUERADE", "Remember the happy faces,", "then find them again!", rgb(0xc49bff), rgb(0x7a45e0)},
};

// An outlined card with a vertical gradient and soft diagonal stripes.
void card(Image& img, Rgb top, Rgb bottom) {
    // The card fills the whole image: a 2-pixel ink border, then a gradient by y / h. Points where
    // (x + 0.7y) mod 24 is under 8 are lightened by 14%, giving slanted bands a third of each
    // period wide. At y 0, x 0–7 is light and x 8–23 is plain.
    int w = img.width(), h = img.height();
    fillRoundRect(img, 0, 0, w, h, 9, pal::ink);
    fillRoundRect(img, 2, 2, w - 2, h - 2, 7, [=](double x, double y) {
        Rgb base = mix(top, bottom, y / h);
        return std::fmod(x + y * 0.7, 24.0) < 8 ? mix(base, pal::white, 0.14) : base;
    });
}

// Decorations sit at fixed pixel positions in the left and right margins, which are kept clear of
// the centred text. The default case serves mode 3.
void paintIcons(Image& img, int mode) {
    switch (mode) {
    case 0:
        paintFace(img, 1, 14, 18, 3.0);
        paintFace(img, 2, 228, 44, 1.6);
        paintFace(img, 3, 252, 14, 1.6);
        paintFace(img, 1, 258, 52, 1.2);
        break;
    case 1: {
        const int kinds[6] = {4, 1, 5, 6, 2, 7};
        // Two columns 26 apart and three rows 24 apart, so the last face (i 5) lands at (36, 58).
        for (int i = 0; i < 6; ++i) paintFace(img, kinds[i], 10 + (i % 2) * 26, 10 + (i / 2) * 24, 1.3);
        // A magnifier: each ring and handle is drawn in ink, then narrower in colour on top. The
        // kind-7 face comes last, so it sits over the lens.
        ring(img, 250, 38, 17, 5, pal::ink);
        ring(img, 250, 38, 17, 2.5, rgb(0xfff38a));
        line(img, 262, 51, 280, 72, 7, pal::ink);
        line(img, 262, 51, 279, 71, 4, rgb(0xb0743a));
        paintFace(img, 7, 239, 27, 1.3);
        break;
    }
    case 2: {
        // A little maze tile with the ball at its entrance.
        fillRoundRect(img, 12, 16, 70, 74, 7, pal::ink);
        fillRoundRect(img, 14, 18, 68, 72, 5, pal::panel);
        // Each wall is a segment given as x0, y0, x1, y1 inside the tile.
        const double walls[][4] = {{26, 18, 26, 50}, {26, 50, 44, 50}, {44, 30, 44, 72}, {56, 18, 56, 58}, {14, 62, 34, 62}};
        for (auto& w : walls) line(img, w[0], w[1], w[2], w[3], 4.5, rgb(0x5b3fc4));
        blit(img, makeBall(), 15, 21);
        paintFace(img, 1, 247, 24, 1.6);
        drawTextCentred(img, solid(FontId::SansBold, 12, pal::white, 1, pal::ink), "EXIT", 261, 62);
        break;
    }
    default:
        paintFace(img, 1, 11, 13, 1.5);
        paintFace(img, 8, 39, 13, 1.5);
        {
            // The block is built once and blitted twice.
            Image block = makeBlock();
            blit(img, block, 9, 46);
            blit(img, block, 38, 46);
        }
        paintFace(img, 1, 250, 24, 2.4);
        break;
    }
}

}  // namespace

Image makeIntro(int mode) {
    const ModeLook& look = looks[mode];
    Image img(panelW, panelH);
    card(img, look.top, look.bottom);
    paintIcons(img, mode);
    TextStyle title = solid(FontId::SansBold, 26, pal::white, 2, pal::ink);
    title.fill = rgb(0xfffbe0);
    title.fillBottom = rgb(0xffe14a);
    title.shadow = 2;
    while (textWidth(title, look.title) > 160) title.size -= 1;  // keep clear of the icons
    drawTextCentred(img, title, look.title, 150, 28);
    TextStyle body = solid(FontId::SansBold, 11, pal::white, 1, pal::ink);
    drawTextCentred(img, body, look.line1, 150, 57);
    drawTextCentred(img, body, look.line2, 150, 72);
    return img;
}

Image makeGameOver() {
    Image img(panelW, panelH);
    card(img, rgb(0x5a3aa8), rgb(0x241548));
    TextStyle title = solid(FontId::SansBold, 34, rgb(0xffe14a), 2, pal::ink);
    title.fillBottom = rgb(0xff7a2e);
    title.shadow = 2;
    drawTextCentred(img, title, "GAME OVER", 150, 36);
    drawTextCentred(img, solid(FontId::SansBold, 11, pal::white, 1, pal::ink), "Out of energy - well played!", 150, 68);
    paintFace(img, 5, 14, 24, 2.0);
    paintFace(img, 2, 252, 24, 2.0);
    return img;
}

Image makeBanner() {
    Image img(bannerW, bannerH);
    const Rgb top = rgb(0xff6fb5), bottom = rgb(0xd6307e);
    // Ribbon with notched tails at both ends.
    std::vector<std::pair<double, double>> shape = {{0, 14}, {40, 14}, {40, 80}, {0, 80}, {16, 47}};
    // Each tail is a five-point polygon whose fifth point, 16 in from the outer end, forms the
    // notch. It is filled in ink, then again inset by 3 in a darker pink. The ribbon body drawn
    // afterwards covers the tails' inner ends.
    fillPolygon(img, shape, pal::ink);
    std::vector<std::pair<double, double>> right = {{bannerW, 14}, {bannerW - 40.0, 14}, {bannerW - 40.0, 80}, {bannerW, 80}, {bannerW - 16.0, 47}};
    fillPolygon(img, right, pal::ink);
    fillPolygon(img, {{3, 17}, {42, 17}, {42, 77}, {3, 77}, {19, 47}}, rgb(0xa61e5c));
    fillPolygon(img, {{bannerW - 3.0, 17}, {bannerW - 42.0, 17}, {bannerW - 42.0, 77}, {bannerW - 3.0, 77}, {bannerW - 19.0, 47}}, rgb(0xa61e5c));
    fillRoundRect(img, 24, 6, bannerW - 24, 88, 8, pal::ink);
    // (y - 8) / 78 runs from 0 at the inner top (y 8) to 1 at the inner bottom (y 86).
    fillRoundRect(img, 26, 8, bannerW - 26, 86, 6, [=](double, double y) { return mix(top, bottom, (y - 8) / 78); });
    for (int x = 40; x < bannerW - 40; x += 18) {
        fillCircle(img, x, 14, 1.6, rgb(0xffd0e6));
        // The bottom row is offset by 9 so its dots fall between those of the top row.
        fillCircle(img, x + 9, 80, 1.6, rgb(0xffd0e6));
    }
    // Face, title, star, call to action, face: laid out left to right.
    TextStyle big = solid(FontId::SansBold, 40, rgb(0xfffbe0), 3, pal::ink);
    big.fillBottom = rgb(0xffd93b);
    big.shadow = 2;
    TextStyle mid = solid(FontId::SansBold, 26, pal::white, 2, pal::ink);
    const std::string title = "NEW HIGHSCORE!", call = "Enter your name!";
    // A running x lays out the row: each text is centred on x + w/2, so it starts exactly at x.
    // After each item, x steps past its width plus a gap: 41 + 22 after the face, w + 30 after the
    // title, 24 + 30 after the star.
    int x = 60;
    paintFace(img, 3, x, 26, 2.4);
    x += 41 + 22;
    int w = textWidth(big, title);
    drawTextCentred(img, big, title, x + w / 2.0, 46);
    x += w + 30;
    fillPolygon(img, starPoints(x + 12, 46, 14, 6, 5), pal::ink);
    fillPolygon(img, starPoints(x + 12, 46, 11, 4.6, 5), pal::yellow);
    x += 24 + 30;
    w = textWidth(mid, call);
    drawTextCentred(img, mid, call, x + w / 2.0, 46);
    x += w + 22;
    paintFace(img, 1, x, 26, 2.4);
    for (int i = 0; i < 5; ++i)
        fillPolygon(img, starPoints(150 + i * 170, 22 + (i % 2) * 48, 5, 2.2, 5), pal::yellow);
    return img;
}

// The table is drawn at (60, 83): its rows of font 1 stand at screen y 115, 133 and 151, names
// ending at x 130, colons from x 155 and scores from x 180. The picture gives them a dark board
// of three bands, centred on the play area, with each row's medal between its name and colon.
Image makeScoresTitle() {
    // Positions are written in screen terms and shifted by (ox, oy). The board's screen span, x 61
    // to 259 and y 111 to 171, becomes 1 to 199 and 28 to 88 here, so the image is 200 wide.
    constexpr int ox = 60, oy = 83, rowY[3] = {115, 133, 151};
    constexpr double boardX0 = 61 - ox, boardX1 = 259 - ox, boardY0 = 111 - oy, boardY1 = 171 - oy;
    Image img(boardX1 + 1, 93);
    TextStyle title = solid(FontId::SansBold, 20, rgb(0xfffbe0), 2, pal::ink);
    title.fillBottom = rgb(0xffd93b);
    title.shadow = 2;
    drawTextCentred(img, title, "HIGHSCORES", 160 - ox, 13);
    // Trophies on both sides of the title.
    for (double cx : {160 - ox - 82.0, 160 - ox + 82.0}) {
        fillRoundRect(img, cx - 7, 3, cx + 7, 15, 5, pal::ink);
        fillRoundRect(img, cx - 5, 4, cx + 5, 14, 4, pal::yellow);
        fillRect(img, cx - 2, 14, cx + 2, 19, pal::ink);
        fillRect(img, cx - 5, 18, cx + 5, 22, pal::ink);
        fillRect(img, cx - 4, 19, cx + 4, 21, pal::orange);
        ring(img, cx - 7, 8, 2.8, 1.5, pal::ink);
        ring(img, cx + 7, 8, 2.8, 1.5, pal::ink);
    }
    fillRoundRect(img, boardX0, boardY0, boardX1, boardY1, 6, pal::ink);
    fillRoundRect(img, boardX0 + 2, boardY0 + 2, boardX1 - 2, boardY1 - 2, 4, rgb(0x2c1a5e));
    const Rgb medals[3] = {rgb(0xffd93b), rgb(0xd5dbe8), rgb(0xe09a5a)};
    for (int i = 0; i < 3; ++i) {
        // Each band starts 2 above its row and is 18 tall. Only the middle band is shaded, so the
        // three rows alternate.
        double y0 = rowY[i] - 2 - oy, y1 = y0 + 18;
        if (i == 1) fillRect(img, boardX0 + 2, y0, boardX1 - 2, y1, rgb(0x36226e));
        // The medal centre at screen x 144 falls between the names (ending at 130) and the colons
        // (from 155), 7.5 below the row top.
        double cx = 144 - ox, cy = rowY[i] + 7.5 - oy;
        fillCircle(img, cx, cy, 6, pal::ink);
        fillCircle(img, cx, cy, 4.8, medals[i]);
        fillCircle(img, cx - 1.6, cy - 1.8, 1.3, mix(medals[i], pal::white, 0.6));
        drawTextCentred(img, solid(FontId::SansBold, 7, pal::ink), std::to_string(i + 1), cx, cy + 0.5);
    }
    return img;
}

}  // namespace gen
