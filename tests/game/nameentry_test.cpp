// The name-entry keyboard: which keys fire for the mouse and the cursor, typing, Delete and OK,
// and the name stored, ranked and saved.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace fs = std::filesystem;

namespace {

// OK rewrites "hc.txt", so every test runs in a folder of its own that links the assets.
class NameEntryTest : public GameTest {
protected:
    // Holds the scratch folder from scratchFolder(); begin() points the runtime at it, and
    // savedFile() and the existence checks read "hc.txt" from it.
    fs::path folder;

    // The order matters: folder must be set and the assets provided before begin(), because
    // begin() passes folder to resetBackEnd.
    void SetUp() override {
        GameTest::SetUp();
        folder = scratchFolder();
        provideAssets(folder);
        begin();
    }

    // A fresh runtime and table, on the name entry, with no "hc.txt" yet.
    void begin() {
        // Removing the file first lets the cases that never reach OK assert that no "hc.txt"
        // exists, which a file left by an earlier case would break. Removing a missing file is not
        // an error for std::filesystem::remove.
        fs::remove(folder / "hc.txt");
        resetBackEnd(1, folder.string());
        restoreStartValues();
        startGame();
        gameState = StateMenus;
        menuScreen = ScreenNameEntry;
        // Only slots 0 to 2 are filled, with ascending scores 10, 20, 30. After OK the checks
        // expect P dropped, Q and R moved to slots 0 and 1, and the new name with score 50 in slot
        // 2.
        lowestHighscore = 50;
        const char* names[] = {"P", "Q", "R"};
        for (int i = 0; i < 3; ++i) {
            highscoreScores[i] = 10 * (i + 1);
            highscoreNames[i] = names[i];
        }
    }

    // Both fields are set together because every check expects nameShown to equal nameEntry after
    // a step.
    void setName(const std::string& name) {
        nameEntry = name;
        nameShown = name;
    }
    // Runs one call of runNameEntry, and a nonzero run result fails the test. A gtest ASSERT
    // inside a helper stops only this helper, so callers still reach their own checks.
    void step() { ASSERT_EQ(headless::run([] { runNameEntry(); }), 0); }
    Picture picture() {
        // presentFrame first gives a blank surface, so the captured picture holds only what this
        // one runNameEntry drew.
        presentFrame();
        step();
        return surfacePicture();
    }
    std::string savedFile() { return readFileBytes(folder / "hc.txt"); }
};

struct KeyCase {
    const char* what;
    const char* before;
    // Every case places both pointers. A pointer left at 10,10 or 5,5 lies on no key.
    double mouseX, mouseY, cursorX, cursorY;
    // mouseButton1 fires the key under either pointer: "mouse on A, cursor on Delete" fires both
    // keys with only the button held.
    double button;
    // Z fires the cursor's key with the button up, as in the second case, where the mouse sits off
    // every key.
    bool keyZ;
    const char* after;
    // Each fired key adds one boing and a 200 ms wait, so two keys give 2 and 400. OK adds
    // neither.
    int boings;
    double waitMs;
    const char* stored;  // the name OK ranked into the table, if OK fired
};

// When both pointers fire, keys go in keyboard order, not pointer order. A then Delete turns "X"
// into "XA" and back to "X", and B is typed before OK whichever pointer is on it. Edges are
// exclusive: x 6 and 39 bound A without firing it, and y 98 lies only in the cursor zone. At x 80,
// y 166 is Y's bottom edge, yet Delete at x 150 still fires there.
const KeyCase keyCases[] = {
    {"mouse types A", "", 20, 108, 10, 10, 1, false, "A", 1, 200, nullptr},
    {"Z and the cursor type A", "", 5, 5, 20, 98, 0, true, "A", 1, 200, nullptr},
    {"mouse where only the cursor zone reaches", "", 20, 98, 10, 10, 1, false, "", 0, 0, nullptr},
    {"both pointers on one key fire it once", "", 20, 108, 20, 108, 1, false, "A", 1, 200, nullptr},
    {"Y on the bottom row", "K", 80, 160, 10, 10, 1, false, "KY", 1, 200, nullptr},
    {"Y ends a pixel above Delete", "K", 80, 166, 10, 10, 1, false, "K", 0, 0, nullptr},
    {"Delete reaches one pixel lower", "AB", 150, 166, 10, 10, 1, false, "A", 1, 200, nullptr},
    {"Delete after ABC", "ABC", 155, 160, 10, 10, 1, false, "AB", 1, 200, nullptr},
    {"Delete on an empty name", "", 155, 160, 10, 10, 1, false, "", 1, 200, nullptr},
    {"mouse on A, cursor on Delete", "X", 20, 108, 150, 153, 1, false, "X", 2, 400, nullptr},
    {"left edge of A", "", 6, 108, 10, 10, 1, false, "", 0, 0, nullptr},
    {"right edge of A", "", 39, 108, 10, 10, 1, false, "", 0, 0, nullptr},
    {"top edge of A", "", 20, 101, 10, 10, 1, false, "", 0, 0, nullptr},
    {"gap between A and B", "", 42, 108, 10, 10, 1, false, "", 0, 0, nullptr},
    {"button held off every key", "Q", 5, 5, 10, 10, 1, false, "Q", 0, 0, nullptr},
    {"pointer on a key, nothing held", "", 20, 108, 20, 98, 0, false, "", 0, 0, nullptr},
    {"mouse on B, cursor on OK", "", 60, 108, 200, 153, 1, false, "", 1, 200, "B"},
    {"mouse on OK, cursor on B", "", 200, 160, 60, 98, 1, false, "", 1, 200, "B"},
    {"OK on an empty name", "", 200, 160, 10, 10, 1, false, "", 0, 0, "Quirp"},
    {"OK keeps a typed name", "HAL", 200, 160, 10, 10, 1, false, "", 0, 0, "HAL"},
};

TEST_F(NameEntryTest, KeysTypeDeleteAndStore) {
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        begin();
        setName(c.before);
        point(c.mouseX, c.mouseY, c.cursorX, c.cursorY);
        mouseButton1 = c.button;
        headless::setKey(ScanZ, c.keyZ);
        // Recording the count first lets soundsSince return only the sounds of this one step.
        const size_t sounds = headless::soundCalls().size();
        const double before = headless::virtualNowMs();
        step();
        const double waited = headless::virtualNowMs() - before;
        EXPECT_EQ(nameEntry, c.after);
        EXPECT_EQ(nameShown, c.after);
        EXPECT_EQ(countOf(soundsSince(sounds), SoundBoing), c.boings);
        // The wait is read on the virtual clock and must fall in [waitMs, waitMs + 20).
        EXPECT_GE(waited, c.waitMs);
        EXPECT_LT(waited, c.waitMs + 20);
        if (c.stored) {
            EXPECT_EQ(menuScreen, ScreenHighscores);
            EXPECT_EQ(soundsSince(sounds).back(), SoundCheer);
            EXPECT_EQ(highscoreScores[2], 50);
            EXPECT_EQ(highscoreNames[2], c.stored);
            // Q in slot 0 shows that the lowest entry, P, was pushed out rather than overwritten
            // in place.
            EXPECT_EQ(highscoreNames[0], "Q");
            EXPECT_EQ(lowestHighscore, 50);
            const std::string stored = c.stored;
            // The explicit length 16 keeps the embedded NUL bytes, which would otherwise end the
            // std::string at the first one. The stored name and a newline follow.
            EXPECT_EQ(savedFile(), std::string("\x14\0\0\0Q\n\x1e\0\0\0R\n\x32\0\0\0", 16) + stored + "\n");
        } else {
            // Without OK the screen stays, no cheer plays and no file is written.
            EXPECT_EQ(menuScreen, ScreenNameEntry);
            EXPECT_EQ(countOf(soundsSince(sounds), SoundCheer), 0);
            EXPECT_FALSE(fs::exists(folder / "hc.txt"));
        }
    }
}

struct KeyZoneEdges {
    std::string key;  // a letter, "DEL" or "OK"
    // x1 and x2 bound the key for both pointers, while the y pairs differ by pointer; all six are
    // exclusive edges. Cursor zones reach higher: row one starts at 96 for the cursor and at 101
    // for the mouse.
    double x1, x2, mouseY1, mouseY2, cursorY1, cursorY2;
};

// The 28 keys: three rows of eight letters in the same columns, then Y, Z, Delete and OK.
std::vector<KeyZoneEdges> keyboardZones() {
    const double columns[8][2] = {{6, 39},    {45, 77},   {83, 117},  {121, 155},
                                  {159, 192}, {197, 231}, {236, 270}, {275, 308}};
    const double mouseRows[3][2] = {{101, 114}, {120, 132}, {137, 150}};
    const double cursorRows[3][2] = {{96, 114}, {116, 132}, {134, 150}};
    std::vector<KeyZoneEdges> zones;
    // The letter is 'A' + 8 * row + column, so row 1, column 2 gives 'K', and the three rows cover
    // A to X.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            zones.push_back({std::string(1, char('A' + 8 * row + column)), columns[column][0], columns[column][1],
                             mouseRows[row][0], mouseRows[row][1], cursorRows[row][0], cursorRows[row][1]});
    // The bottom row has its own columns. Delete and OK reach one pixel lower than Y and Z, to 167
    // against 166.
    zones.push_back({"Y", 64, 98, 155, 166, 151, 166});
    zones.push_back({"Z", 103, 136, 155, 166, 151, 166});
    zones.push_back({"DEL", 141, 174, 155, 167, 151, 167});
    zones.push_back({"OK", 179, 250, 155, 167, 151, 167});
    return zones;
}

// Each key probed on each edge of its mouse zone and its cursor zone (nothing) and one pixel
// inside (the key fires: its letter typed, the last letter deleted, or the name stored).
TEST_F(NameEntryTest, EveryKeyFiresOnlyStrictlyInside) {
    for (const KeyZoneEdges& k : keyboardZones()) {
        for (bool byCursor : {false, true}) {
            const double y1 = byCursor ? k.cursorY1 : k.mouseY1, y2 = byCursor ? k.cursorY2 : k.mouseY2;
            // Midpoints are floored. For A's mouse zone x is (6 + 39) / 2 = 22.5, giving 22, and y
            // is 107.5, giving 107, so each edge probe stays inside along the other axis.
            const double midX = std::floor((k.x1 + k.x2) / 2), midY = std::floor((y1 + y2) / 2);
            const struct {
                double x, y;
                bool fires;
            } probes[] = {{k.x1, midY, false},    {k.x1 + 1, midY, true}, {k.x2, midY, false},
                          {k.x2 - 1, midY, true}, {midX, y1, false},      {midX, y1 + 1, true},
                          {midX, y2, false},      {midX, y2 - 1, true}};
            for (const auto& p : probes) {
                SCOPED_TRACE(::testing::Message()
                             << k.key << (byCursor ? " cursor " : " mouse ") << p.x << "," << p.y);
                // begin() is not rerun per probe. Only the screen and name are reset, because an
                // OK probe leaves the highscores screen and an empty name, and these are all the
                // checks read.
                menuScreen = ScreenNameEntry;
                setName("QR");
                // The other pointer is parked at 0,0, left of every key's x1, so only the probed
                // pointer can fire.
                if (byCursor) point(0, 0, p.x, p.y);
                else point(p.x, p.y, 0, 0);
                mouseButton1 = 1;
                step();
                // A letter key appends itself to "QR", Delete drops the R, and OK stores the name
                // and leaves it empty.
                std::string typed = p.fires ? "QR" + k.key : "QR";
                if (k.key == "DEL") typed = p.fires ? "Q" : "QR";
                if (k.key == "OK") typed = p.fires ? "" : "QR";
                EXPECT_EQ(nameEntry, typed);
                EXPECT_EQ(menuScreen, k.key == "OK" && p.fires ? ScreenHighscores : ScreenNameEntry);
            }
        }
    }
}

TEST_F(NameEntryTest, SoundOffKeepsTheWaitsAndSilencesEveryKey) {
    soundOn = 0;
    point(20, 108, 150, 153);
    mouseButton1 = 1;
    const size_t sounds = headless::soundCalls().size();
    const double before = headless::virtualNowMs();
    step();
    // Even with sound off, the step still waits 2 × 200 ms for A and Delete.
    EXPECT_GE(headless::virtualNowMs() - before, 400);
    point(60, 108, 200, 160);
    step();
    EXPECT_EQ(menuScreen, ScreenHighscores);
    EXPECT_TRUE(soundsSince(sounds).empty());
}

TEST_F(NameEntryTest, StopsTakingLettersAt1023Bytes) {
    // The 1022 bytes plus one typed B reach 1023.
    setName(std::string(1022, 'A'));
    point(60, 108, 10, 10);
    mouseButton1 = 1;
    step();
    EXPECT_EQ(nameEntry, std::string(1022, 'A') + "B");
    // The button and pointer stay on B, so this step would type again; the length staying at 1023
    // shows the cap.
    step();
    EXPECT_EQ(nameEntry.size(), 1023u);
    EXPECT_EQ(nameShown, nameEntry);
    point(200, 160, 10, 10);
    step();
    ASSERT_EQ(highscoreNames[2].size(), 1023u);
    // loadHighscores reads the name back from "hc.txt", so all 1023 bytes survive the save.
    ASSERT_EQ(headless::run([] { loadHighscores(); }), 0);
    EXPECT_EQ(highscoreNames[2], std::string(1022, 'A') + "B");
    EXPECT_EQ(highscoreScores[2], 50);
}

TEST_F(NameEntryTest, DrawsTheNameFromScreenPoint11By84AndCutsItAt314) {
    setName("");
    const Picture blank = picture();
    setName("WWW");
    const Picture named = picture();
    setName(std::string(60, 'W'));
    const Picture longName = picture();
    // The start values lie outside the surface, so if nothing changes the bound checks fail
    // instead of passing.
    int left = 320, top = 240, right = -1;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int i = y * 320 + x;
            if (named[i] != blank[i]) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
            // The right edge comes from the 60-letter name, which is long enough to be cut. Its
            // last changed column must be past 300 but no later than 313.
            if (longName[i] != blank[i]) right = std::max(right, x);
        }
    EXPECT_GE(left, 11);
    EXPECT_LT(left, 23);
    EXPECT_GE(top, 84);
    EXPECT_LE(right, 313);
    EXPECT_GT(right, 300);
}

// The keyboard fills its window exactly, so it and a short name can be placed by screen position.
TEST_F(NameEntryTest, KeyboardAndNameStandAtTheirScreenPositions) {
    setName("HAL");
    // With both pointers at 0,0 and no button set, no key fires and the frame shows only the
    // keyboard and the name.
    point(0, 0, 0, 0);
    const Picture shown = picture();
    presentFrame();
    // The hand-made frame draws sprite 20 at 6,84, then "HAL" in font 1 at 11,84. Equal pictures
    // fix both positions.
    drawSprite(20, 6, 84);
    selectFont(1);
    printText("HAL", 11, 84);
    EXPECT_EQ(shown, surfacePicture());
}

TEST_F(NameEntryTest, TypedLetterShowsInTheSameFrame) {
    setName("A");
    const Picture shown = picture();
    setName("");
    // The letter is typed in the same step that draws, so the picture equals one drawn with "A"
    // already set.
    point(20, 108, 10, 10);
    mouseButton1 = 1;
    EXPECT_EQ(picture(), shown);
}

TEST_F(NameEntryTest, QualifyingGameEndsWithItsNameInTheTableAndTheFile) {
    gameState = StatePlaying;
    // Energy 0 ends the game, and score 75 beats lowestHighscore 50, so the game goes to name
    // entry.
    energy = 0;
    score = 75;
    frameWithMouse(5, 5, false);
    EXPECT_EQ(menuScreen, ScreenNameEntry);
    // Clicks A, then OK stores "A" with score 75.
    frameWithMouse(20, 108, true);
    frameWithMouse(200, 160, true);
    EXPECT_EQ(menuScreen, ScreenHighscores);
    // Resetting the start values and resizing the arrays clears the table in memory, so the checks
    // pass only if loadHighscores reads it back from the file.
    restoreStartValues();
    sizeGameArrays();
    ASSERT_EQ(headless::run([] { loadHighscores(); }), 0);
    // P with 10 is gone, and the new 75 sits last, above R's 30.
    const char* names[] = {"Q", "R", "A"};
    const double scores[] = {20, 30, 75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(highscoreNames[i], names[i]);
        EXPECT_EQ(highscoreScores[i], scores[i]);
    }
}

}  // namespace
