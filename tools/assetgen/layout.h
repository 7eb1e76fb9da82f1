// Where the game draws each picture and where its click zones lie, in screen pixels, so that
// the pictures show their buttons and keys under those zones. A zone (x1, x2) x (y1, y2)
// holds strictly inside: x1 < x < x2, y1 < y < y2.
#pragma once

#include "canvas.h"

namespace gen {

struct Zone {
    int x1, x2, y1, y2;
    double cx() const { return (x1 + x2) / 2.0; }
    double cy() const { return (y1 + y2) / 2.0; }
};

// The palette every picture shares.
namespace pal {
constexpr Rgb ink = rgb(0x2a1850);       // outlines and dark text
constexpr Rgb skyTop = rgb(0x4fb8ff);
constexpr Rgb skyLow = rgb(0xbfeaff);
constexpr Rgb panel = rgb(0xeef1ff);      // the play area
constexpr Rgb panelDot = rgb(0xe7ebfe);   // faint: text and mazes stand on the play area
constexpr Rgb hud = rgb(0x3b2570);        // the band under the play area
constexpr Rgb hudLow = rgb(0x241548);
constexpr Rgb yellow = rgb(0xffd93b);
constexpr Rgb orange = rgb(0xff9a2e);
constexpr Rgb pink = rgb(0xff5fa8);
constexpr Rgb red = rgb(0xff4b4b);
constexpr Rgb green = rgb(0x34c759);
constexpr Rgb blue = rgb(0x3d8bff);
constexpr Rgb teal = rgb(0x1cc6b5);
constexpr Rgb violet = rgb(0x8a5cf6);
constexpr Rgb white = rgb(0xffffff);
constexpr Rgb cream = rgb(0xfff8e6);
}  // namespace pal

// The background and its heads-up places.
constexpr int playX0 = 6, playX1 = 314, playY0 = 83, playY1 = 177;  // inclusive
constexpr int energyY0 = 182, energyY1 = 185;
constexpr Zone exitButton{230, 307, 203, 227};
constexpr Zone startButton{5, 86, 213, 230};
constexpr Zone menuButton{5, 86, 188, 206};

// Pictures over the play area, at (10, 85), and the mode's cell grid.
constexpr int panelX = 10, panelY = 85, panelW = 300, panelH = 90;
constexpr int faceSize = 17, blockSize = 28, blockOffset = 7;

// Main menu, drawn at (10, 87).
constexpr int menuX = 10, menuY = 87;
constexpr Zone menuHowTo{18, 135, 92, 116}, menuCredits{203, 281, 138, 160};
constexpr Zone menuScores{28, 171, 140, 159}, menuOptions{177, 261, 101, 120};

// How-to-play chooser, drawn at (10, 85).
constexpr Zone chooseTime{35, 143, 125, 139}, chooseLost{35, 153, 150, 163};
constexpr Zone chooseLaby{174, 264, 125, 140}, chooseMasq{174, 281, 150, 166};

// Options screen, drawn at (15, 83); the pointer marks the chosen settings.
constexpr int optionsX = 15, optionsY = 83, optionsW = 290, optionsH = 94;
constexpr Zone difficultyZones[3] = {{234, 247, 143, 156}, {258, 270, 143, 156}, {284, 296, 143, 156}};
constexpr int difficultyPointerX[3] = {235, 255, 285};
constexpr int difficultyPointerY = 143;
constexpr Zone soundOnZone{15, 33, 141, 155}, soundOffZone{44, 66, 141, 155};
constexpr int soundOnPointerX = 21, soundOffPointerX = 50, soundPointerY = 138;
constexpr int pointerSize = 16;
// The pointer is a dot centred here in its picture. The five places it is drawn lie 3.5 to 9.5
// pixels left of their zones' centres and 7 to 10.5 above, so no one picture is centred on every
// zone; each plate instead lies wholly inside its zone, as near this dot as the zone allows.
constexpr double pointerDotX = 7.5, pointerDotY = 8.5, plateRadius = 4.5;

// Name-entry keyboard, drawn at (6, 84); the typed name stands at (11, 84) in font 1.
constexpr int keyboardX = 6, keyboardY = 84, keyboardW = 308, keyboardH = 93;
struct Key {
    const char* label;
    Zone zone;  // the mouse zone
};
constexpr int keyColumns[8][2] = {{6, 39}, {45, 77}, {83, 117}, {121, 155}, {159, 192}, {197, 231}, {236, 270}, {275, 308}};
constexpr int keyRows[3][2] = {{101, 114}, {120, 132}, {137, 150}};
constexpr Key lastRowKeys[4] = {{"Y", {64, 98, 155, 166}}, {"Z", {103, 136, 155, 166}},
                                {"DEL", {141, 174, 155, 167}}, {"OK", {179, 250, 155, 167}}};

// The highscore picture is drawn at (60, 83) and holds the title and the board of the rows (see
// makeScoresTitle).

// Scrolling pages, shown through the window at (20, 83), 308 x 94. The play area inside its
// frame is x 6..313 and the window starts at x 20, so a page 280 wide leaves the same 14-pixel
// margin on both sides. Each ends at its limit.
constexpr int pageW = 280;
constexpr int creditsH = 1300, timePageH = 400, lostPageH = 350, labyPageH = 280, masqPageH = 300;

// The new-highscore banner runs through a 308 x 94 window from x 330 to -900.
constexpr int bannerW = 900, bannerH = 94;

// The labyrinth: each maze at (10, 85); the ball starts at (10, 100) and wins beyond
// x 270, y 145, where "Exit" stands at (260, 147) in font 2.
constexpr int mazeX = 10, mazeY = 85, mazeW = 300, mazeH = 90;
constexpr int ballStartX = 10, ballStartY = 100, ballSize = 9;

// Font cells: font 1 has a 12-pixel pitch, font 2 (the pointers and "Exit") 9, font 3 5.
constexpr int font1W = 12, font1H = 16, font2W = 9, font2H = 12, font3W = 5, font3H = 9;

}  // namespace gen
