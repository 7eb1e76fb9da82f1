// Shared fixture for game tests: a fresh headless runtime and fresh globals for every test, and the
// small helpers the tests share: start-up, captured sounds, surface pictures, BMP files and folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "runtime/backends/headless/headless.h"

// ---- Start-up --------------------------------------------------------------------------------
// A fresh back end: slots and captures empty, the random seed and the program folder set.
void resetBackEnd(uint32_t seed = 1, const std::string& programFolder = QUIRP_ASSET_DIR);
// Starts the runtime the way programEntry does.
void startRuntimeAsTheProgramDoes();
// Starts the runtime, then sizes the arrays and loads every asset.
void startGame();
// Starts the runtime afresh on a fixed seed (slots and captures empty, game globals kept), so a test
// can make the same random draws twice: once by hand and once through the game.
void restartSeeded(uint32_t seed);

// ---- Captured sounds -------------------------------------------------------------------------
// The sound lines ("play 2 1 1", "music music.mp3", "stopmusic") from call `from` on.
std::vector<std::string> callsSince(size_t from);
// The slots played from call `from` on.
std::vector<int> soundsSince(size_t from);
int countOf(const std::vector<int>& slots, int slot);

// ---- Pointer and frames ----------------------------------------------------------------------
void point(double mouseAtX, double mouseAtY, double cursorAtX, double cursorAtY);
// A whole frame with the pointer and button given to the back end.
void frameWithMouse(int x, int y, bool button);

// ---- Pictures and files ----------------------------------------------------------------------
using Picture = std::vector<uint32_t>;
Picture surfacePicture();

struct PixelRect {
    int x1, y1, x2, y2;  // inclusive, in picture pixels
};
void putLE(std::ostream& out, uint32_t value, int bytes);
// A 24-bit BMP: transparent (255, 0, 128) everywhere but the rectangles, which are `rgb`.
void writeBmp(const std::string& file, int w, int h, const std::vector<PixelRect>& solid, uint32_t rgb = 0x404040);
// A solid 4x4 24-bit BMP of one colour (0xRRGGBB).
void writeSolidBmp(const std::string& file, uint32_t rgb);
std::string readFileBytes(const std::filesystem::path& file);

// ---- Folders ---------------------------------------------------------------------------------
// A fresh folder of the running test's own: ctest runs tests side by side, so names can't be shared.
std::filesystem::path makeTestFolder();
// Puts the generated assets (all but "hc.txt") into folder: linked where the system allows, else copied.
void provideAssets(const std::filesystem::path& folder);
// The runtime lets go of its files first: Windows won't remove a file that is still open.
void removeTestFolder(const std::filesystem::path& folder);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The test's own folder, made on first use and removed after the test.
    const std::filesystem::path& scratchFolder();
    // Runs the whole program on a script; returns the exit status.
    int runProgram(const std::string& script, long frames);
    // How many sound calls so far read exactly `line`.
    static int soundCount(const std::string& line);
    static std::vector<std::string> soundLines() { return callsSince(0); }

private:
    std::filesystem::path scratch_;
};

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
