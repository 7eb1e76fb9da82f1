// Every click zone lies on a key or button that the screen shows there: the pictures are drawn
// through the runtime as the game draws them, and each zone's inside must stand out from the
// pixels just around it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "asset_fixture.h"

namespace {

struct Zone {
    const char* name;
    int x1, x2, y1, y2;  // holds for x1 < x < x2, y1 < y < y2
};

struct Mean {
    double r = 0, g = 0, b = 0;
};

double distance(uint32_t c, const Mean& m) {
    double r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return std::sqrt((r - m.r) * (r - m.r) + (g - m.g) * (g - m.g) + (b - m.b) * (b - m.b));
}

// Mean colour of the pixels between `from` and `to` pixels outside the zone.
Mean around(const Zone& z, int from, int to) {
    Mean m;
    int n = 0;
    for (int y = z.y1 - to; y <= z.y2 + to; ++y)
        for (int x = z.x1 - to; x <= z.x2 + to; ++x) {
            int out = std::max({z.x1 - x, x - z.x2, z.y1 - y, y - z.y2});
            if (out < from || x < 0 || y < 0 || x >= 320 || y >= 240) continue;
            uint32_t c = AssetTest::screen(x, y);
            m.r += (c >> 16) & 255, m.g += (c >> 8) & 255, m.b += c & 255;
            ++n;
        }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// Mean colour of the ring between radii r0 and r1 around a point.
Mean ring(int cx, int cy, int r0, int r1) {
    Mean m;
    int n = 0;
    for (int y = cy - r1; y <= cy + r1; ++y)
        for (int x = cx - r1; x <= cx + r1; ++x) {
            int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < r0 * r0 || d2 > r1 * r1) continue;
            uint32_t c = AssetTest::screen(x, y);
            m.r += (c >> 16) & 255, m.g += (c >> 8) & 255, m.b += c & 255;
            ++n;
        }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

bool differs(int x, int y, const Mean& surround) { return distance(AssetTest::screen(x, y), surround) > 45; }

// Share of the zone's inside, less an inset, that differs clearly from the surround colour.
// The inset leaves out a button's dark rim, which may look like a dark surround.
double standsOut(const Zone& z, const Mean& surround, int inset) {
    int n = 0, differ = 0;
    for (int y = z.y1 + inset; y <= z.y2 - inset; ++y)
        for (int x = z.x1 + inset; x <= z.x2 - inset; ++x, ++n) differ += differs(x, y, surround);
    return double(differ) / n;
}

// Share of the two pixels just outside the zone that still look like the button.
double spillsOver(const Zone& z, const Mean& surround) {
    int n = 0, differ = 0;
    for (int y = z.y1 - 2; y <= z.y2 + 2; ++y)
        for (int x = z.x1 - 2; x <= z.x2 + 2; ++x) {
            int out = std::max({z.x1 - x, x - z.x2, z.y1 - y, y - z.y2});
            if (out < 1 || x < 0 || y < 0 || x >= 320 || y >= 240) continue;
            differ += differs(x, y, surround);
            ++n;
        }
    return double(differ) / n;
}

// A key fills its zone: nearly all of the zone's inside stands out from the colour a few pixels
// around it, and hardly anything of the key spills over the zone's edge.
void expectKeys(const std::vector<Zone>& zones) {
    for (const Zone& z : zones) {
        Mean surround = around(z, 3, 5);
        double in = standsOut(z, surround, 2), out = spillsOver(z, surround);
        printf("ZONE %-14s in %.2f out %.2f\n", z.name, in, out);
        EXPECT_GE(in, 0.85) << z.name;
        EXPECT_LE(out, 0.15) << z.name;
    }
}

}  // namespace

TEST_F(AssetTest, GlobalButtonsAreDrawnOnTheBackground) {
    loadSprite("screen.png", 0);
    drawSprite(0, 0, 0);
    expectKeys({{"Exit", 230, 307, 203, 227}, {"Start", 5, 86, 213, 230}, {"Menu", 5, 86, 188, 206}});
}

TEST_F(AssetTest, MainMenuButtonsLieOnTheirZones) {
    loadSprite("screen.png", 0);
    loadSprite("buttons.png", 11);
    drawSprite(0, 0, 0);
    drawSprite(11, 10, 87);
    expectKeys({{"how to play", 18, 135, 92, 116},
                {"credits", 203, 281, 138, 160},
                {"highscores", 28, 171, 140, 159},
                {"options", 177, 261, 101, 120}});
}

TEST_F(AssetTest, ChooserButtonsLieOnTheirZones) {
    loadSprite("screen.png", 0);
    loadSprite("tellme.png", 35);
    drawSprite(0, 0, 0);
    drawSprite(35, 10, 85);
    expectKeys({{"time attack", 35, 143, 125, 139},
                {"lost & found", 35, 153, 150, 163},
                {"labyrinth", 174, 264, 125, 140},
                {"masquerade", 174, 281, 150, 166}});
}

TEST_F(AssetTest, KeyboardShowsEveryKeyWhereItsZoneLies) {
    loadSprite("screen.png", 0);
    loadSprite("keyboard.png", 20);
    drawSprite(0, 0, 0);
    setViewport(6, 84, 308, 93);
    drawSprite(20, 0, 0);
    setViewport(0, 0, 0, 0);
    const int cols[8][2] = {{6, 39}, {45, 77}, {83, 117}, {121, 155}, {159, 192}, {197, 231}, {236, 270}, {275, 308}};
    const int rows[3][2] = {{101, 114}, {120, 132}, {137, 150}};
    static const char* letters[24] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                      "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X"};
    std::vector<Zone> keys;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c) keys.push_back({letters[r * 8 + c], cols[c][0], cols[c][1], rows[r][0], rows[r][1]});
    keys.push_back({"Y", 64, 98, 155, 166});
    keys.push_back({"Z", 103, 136, 155, 166});
    keys.push_back({"Delete", 141, 174, 155, 167});
    keys.push_back({"OK", 179, 250, 155, 167});
    expectKeys(keys);
}

TEST_F(AssetTest, KeyboardLeavesTheNameLineReadable) {
    // The typed name is printed at (11, 84) in font 1: the line under it is one calm colour.
    loadSprite("screen.png", 0);
    loadSprite("keyboard.png", 20);
    drawSprite(0, 0, 0);
    setViewport(6, 84, 308, 93);
    drawSprite(20, 0, 0);
    setViewport(0, 0, 0, 0);
    uint32_t field = screen(150, 92);
    int same = 0, n = 0;
    for (int y = 86; y < 98; ++y)
        for (int x = 11; x < 300; ++x, ++n) same += screen(x, y) == field;
    EXPECT_GT(double(same) / n, 0.95);
}

TEST_F(AssetTest, OptionsShowEachChoiceUnderItsZoneAndItsPointerRingAroundIt) {
    loadSprite("screen.png", 0);
    loadSprite("options.png", 29);
    drawSprite(0, 0, 0);
    setViewport(15, 83, 308, 94);
    drawSprite(29, 0, 0);
    setViewport(0, 0, 0, 0);
    // Round choices in small square zones: the middle of each zone must lie on its plate.
    const Zone zones[] = {{"difficulty 1", 234, 247, 143, 156}, {"difficulty 2", 258, 270, 143, 156},
                          {"difficulty 3", 284, 296, 143, 156}, {"sound on", 15, 33, 141, 155},
                          {"sound off", 44, 66, 141, 155}};
    const int pointers[][2] = {{235, 143}, {255, 143}, {285, 143}, {21, 138}, {50, 138}};
    core::Picture marker = load("pointer.png");
    for (int i = 0; i < 5; ++i) {
        const Zone& z = zones[i];
        int cx = (z.x1 + z.x2) / 2, cy = (z.y1 + z.y2) / 2;
        Mean backdrop = ring(cx, cy, 13, 15);
        EXPECT_GE(standsOut({z.name, cx - 2, cx + 2, cy - 2, cy + 2}, backdrop, 0), 0.6) << z.name;
        // The ring drawn at the choice's pointer position has its hole on the same plate, inside
        // the zone, so the marked choice is the clickable one.
        int hx = pointers[i][0] + marker.width / 2, hy = pointers[i][1] + marker.height / 2;
        EXPECT_FALSE(solid(marker, marker.width / 2, marker.height / 2));
        EXPECT_TRUE(hx > z.x1 && hx < z.x2 && hy > z.y1 && hy < z.y2) << z.name;
        EXPECT_GE(standsOut({z.name, hx - 2, hx + 2, hy - 2, hy + 2}, backdrop, 0), 0.6) << z.name;
    }
}
