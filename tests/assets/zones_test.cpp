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

TEST_F(AssetTest, ChooserIconsStandClearOfTheButtons) {
    // Two columns of plain card on both sides of every button: no face or label touches it.
    loadSprite("screen.png", 0);
    loadSprite("tellme.png", 35);
    drawSprite(0, 0, 0);
    drawSprite(35, 10, 85);
    const Colour card = colourAt(160, 145);  // between the rows and the columns of buttons
    const Zone buttons[] = {{"time attack", 35, 143, 125, 139}, {"lost & found", 35, 153, 150, 163},
                            {"labyrinth", 174, 264, 125, 140}, {"masquerade", 174, 281, 150, 166}};
    for (const Zone& z : buttons)
        for (int x : {z.x1 - 1, z.x1, z.x2, z.x2 + 1})
            for (int y = z.y1 - 1; y <= z.y2 + 1; ++y)
                EXPECT_LT(distance(colourAt(x, y), card), kDistinct) << z.name << " at " << x << "," << y;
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

namespace {

struct Point {
    double x = 0, y = 0;
};

// The options screen as the game draws it, with the pointer at the given screen places.
void drawOptions(const std::vector<std::pair<int, int>>& pointers) {
    loadSprite("screen.png", 0);
    loadSprite("options.png", 29);
    loadSprite("pointer.png", 30);
    drawSprite(0, 0, 0);
    setViewport(15, 83, 308, 94);
    drawSprite(29, 0, 0);
    for (auto [x, y] : pointers) drawSprite(30, x - 15, y - 83);
    setViewport(0, 0, 0, 0);
}

struct OptionChoice {
    Zone zone;
    int pointerX, pointerY;  // where the game draws the pointer for it
};
const OptionChoice optionChoices[] = {{{"difficulty 1", 234, 247, 143, 156}, 235, 143},
                                      {{"difficulty 2", 258, 270, 143, 156}, 255, 143},
                                      {{"difficulty 3", 284, 296, 143, 156}, 285, 143},
                                      {{"sound on", 15, 33, 141, 155}, 21, 138},
                                      {{"sound off", 44, 66, 141, 155}, 50, 138}};

}  // namespace

TEST_F(AssetTest, OptionsPlatesLieWhollyInsideTheirZonesWithThePointerDotOnThem) {
    core::Picture marker = load("pointer.png");
    for (const OptionChoice& c : optionChoices) {
        const Zone& z = c.zone;
        drawOptions({});
        // The plate: what stands out from the card around the zone (labels lie further below),
        // right of the card's own left border at x 15.
        Colour card = colourAt(std::max(z.x1 - 4, 18), z.y1 - 4);
        Point plate;
        int n = 0, outside = 0;
        for (int y = z.y1 - 3; y <= z.y2 + 3; ++y)
            for (int x = std::max(z.x1 - 3, 18); x <= z.x2 + 3; ++x) {
                if (distance(colourAt(x, y), card) <= kDistinct) continue;
                plate.x += x + 0.5, plate.y += y + 0.5, ++n;
                outside += !(x > z.x1 && x < z.x2 && y > z.y1 && y < z.y2);
            }
        ASSERT_GT(n, 40) << z.name << ": no plate";
        plate.x /= n, plate.y /= n;
        EXPECT_EQ(outside, 0) << z.name << ": part of the plate cannot be clicked";
        Point centre{(z.x1 + 1 + z.x2) / 2.0, (z.y1 + 1 + z.y2) / 2.0};
        RecordProperty(std::string(z.name) + " plate off centre",
                       std::to_string(plate.x - centre.x) + "," + std::to_string(plate.y - centre.y));
        // The one pointer picture is drawn 3.5 to 9.5 pixels left of the zones' centres and 7
        // to 10.5 above: the plates give way inside their zones, at most 4 pixels.
        EXPECT_LE(std::abs(plate.x - centre.x), 4.0) << z.name;
        EXPECT_LE(std::abs(plate.y - centre.y), 2.0) << z.name;
        // The dot stands on the plate, inside the zone, near the plate's centre.
        Point dot;
        int m = 0;
        for (int y = 0; y < marker.height; ++y)
            for (int x = 0; x < marker.width; ++x)
                if (solid(marker, x, y)) {
                    int sx = c.pointerX + x, sy = c.pointerY + y;
                    EXPECT_TRUE(sx > z.x1 && sx < z.x2 && sy > z.y1 && sy < z.y2) << z.name << " dot pixel " << sx << "," << sy;
                    dot.x += sx + 0.5, dot.y += sy + 0.5, ++m;
                }
        ASSERT_GT(m, 0);
        dot.x /= m, dot.y /= m;
        RecordProperty(std::string(z.name) + " dot off plate",
                       std::to_string(dot.x - plate.x) + "," + std::to_string(dot.y - plate.y));
        EXPECT_LE(std::hypot(dot.x - plate.x, dot.y - plate.y), 1.5) << z.name;
    }
}

TEST_F(AssetTest, OptionsLabelEveryChoiceBelowItsPlate) {
    drawOptions({});
    for (const OptionChoice& c : optionChoices) {
        const Zone& z = c.zone;
        Colour card = colourAt(std::max(z.x1 - 4, 18), z.y1 - 4);
        int ink = 0;
        for (int y = z.y2 + 4; y <= z.y2 + 14; ++y)
            for (int x = (z.x1 + z.x2) / 2 - 6; x <= (z.x1 + z.x2) / 2 + 6; ++x) ink += distance(colourAt(x, y), card) > kDistinct;
        EXPECT_GT(ink, 8) << z.name << " has no label";
    }
}

TEST_F(AssetTest, OptionsPanelStandsInsideTheFrameWithEvenMargins) {
    // The play area inside its frame is x 6..313, y 83..177; the panel is drawn from x 15.
    core::Picture p = load("options.png");
    int left = p.width, right = -1, top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (solid(p, x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    const int leftMargin = 15 + left - 6, rightMargin = 313 - (15 + right);
    EXPECT_GE(rightMargin, 3);
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " vs " << rightMargin;
    EXPECT_GE(83 + top - 83, 2);
    EXPECT_GE(176 - (83 + bottom), 2);
}
