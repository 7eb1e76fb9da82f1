// Every click zone lies on a key or button that the screen shows there: the pictures are drawn
// through the runtime as the game draws them, and each key must fill its zone up to the edges.
#include <algorithm>
#include <cmath>
#include <vector>

#include "asset_fixture.h"

namespace {

struct Zone {
    const char* name;
    int x1, x2, y1, y2;  // holds for x1 < x < x2, y1 < y < y2
};

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour colourAt(int x, int y) {
    uint32_t c = AssetTest::screen(std::clamp(x, 0, 319), std::clamp(y, 0, 239));
    return {double((c >> 16) & 255), double((c >> 8) & 255), double(c & 255)};
}

double distance(const Colour& a, const Colour& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Clearly different colours: a key against what lies around it.
constexpr double kDistinct = 45;

// Looks across one edge of the zone (0 left, 1 right, 2 top, 3 bottom) along its middle half.
// A key that fills its zone shows 2 pixels inside the edge a colour unlike 4 pixels outside it
// (covered), and just outside the edge no colour of its own (not spilled over).
struct EdgeFit {
    double covered, spilled;
};
EdgeFit edgeFit(const Zone& z, int side) {
    int n = 0, covered = 0, spilled = 0;
    auto probe = [&](int x, int y, int dx, int dy) {  // (dx, dy) points outward
        Colour inner = colourAt(x - 2 * dx, y - 2 * dy), justOut = colourAt(x + dx, y + dy), far = colourAt(x + 4 * dx, y + 4 * dy);
        covered += distance(inner, far) > kDistinct;
        spilled += distance(justOut, inner) < kDistinct;
        ++n;
    };
    int h = z.y2 - z.y1, w = z.x2 - z.x1;
    if (side < 2)
        for (int y = z.y1 + h / 4; y <= z.y2 - h / 4; ++y) side == 0 ? probe(z.x1, y, -1, 0) : probe(z.x2, y, 1, 0);
    else
        for (int x = z.x1 + w / 4; x <= z.x2 - w / 4; ++x) side == 2 ? probe(x, z.y1, 0, -1) : probe(x, z.y2, 0, 1);
    return {double(covered) / n, double(spilled) / n};
}

void expectKeys(const std::vector<Zone>& zones) {
    static const char* sides[4] = {"left", "right", "top", "bottom"};
    for (const Zone& z : zones)
        for (int side = 0; side < 4; ++side) {
            EdgeFit fit = edgeFit(z, side);
            EXPECT_GE(fit.covered, 0.75) << z.name << " " << sides[side];
            EXPECT_LE(fit.spilled, 0.25) << z.name << " " << sides[side];
        }
}

// Mean colour of the ring between radii r0 and r1 around a point.
Colour ring(int cx, int cy, int r0, int r1) {
    Colour m;
    int n = 0;
    for (int y = cy - r1; y <= cy + r1; ++y)
        for (int x = cx - r1; x <= cx + r1; ++x) {
            int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < r0 * r0 || d2 > r1 * r1) continue;
            Colour c = colourAt(x, y);
            m.r += c.r, m.g += c.g, m.b += c.b;
            ++n;
        }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// Share of the 5 x 5 pixels around (cx, cy) that differ clearly from the backdrop colour.
double standsOut(int cx, int cy, const Colour& backdrop) {
    int differ = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x) differ += distance(colourAt(x, y), backdrop) > kDistinct;
    return differ / 25.0;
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
        Colour backdrop = ring(cx, cy, 13, 15);
        EXPECT_GE(standsOut(cx, cy, backdrop), 0.6) << z.name;
        // The ring drawn at the choice's pointer position has its hole on the same plate, inside
        // the zone, so the marked choice is the clickable one.
        int hx = pointers[i][0] + marker.width / 2, hy = pointers[i][1] + marker.height / 2;
        EXPECT_FALSE(solid(marker, marker.width / 2, marker.height / 2));
        EXPECT_TRUE(hx > z.x1 && hx < z.x2 && hy > z.y1 && hy < z.y2) << z.name;
        EXPECT_GE(standsOut(hx, hy, backdrop), 0.6) << z.name;
    }
}
