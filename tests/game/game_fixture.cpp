// The shared game-test helpers declared in game_fixture.h.
#include "tests/game/game_fixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

void resetBackEnd(uint32_t seed, const std::string& programFolder) {
    headless::reset();
    headless::setProgramFolder(programFolder);
    headless::setSeed(seed);
}

void startRuntimeAsTheProgramDoes() {
    // 320 by 240 is the surface size that surfacePicture copies and that the tests index as y *
    // 320 + x.
    runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
    Text commandLine;
    startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
}

// The runtime has to be started before the arrays are sized and the assets are loaded.
void startGame() {
    startRuntimeAsTheProgramDoes();
    sizeGameArrays();
    loadGameAssets();
}

// Unlike SetUp, this does not restore the game globals, so values a test has set survive the
// restart.
void restartSeeded(uint32_t seed) {
    resetBackEnd(seed);
    startRuntimeAsTheProgramDoes();
}

// When `from` is at or past the end of the captured calls, the loop never runs and the result is
// empty.
std::vector<std::string> callsSince(size_t from) {
    std::vector<std::string> lines;
    const auto& calls = headless::soundCalls();
    for (size_t k = from; k < calls.size(); ++k) lines.push_back(calls[k].line);
    return lines;
}

// Reads the verb and the first number of each line. For example, "play 2 1 1" gives slot 2, while
// "music music.mp3" and "stopmusic" are skipped. The slot is read as a double and then truncated
// to an int.
std::vector<int> soundsSince(size_t from) {
    std::vector<int> slots;
    for (const std::string& text : callsSince(from)) {
        std::istringstream line(text);
        std::string verb;
        double slot = -1;
        line >> verb >> slot;
        if (verb == "play") slots.push_back(int(slot));
    }
    return slots;
}

int countOf(const std::vector<int>& slots, int slot) {
    return int(std::count(slots.begin(), slots.end(), slot));
}

void point(double mouseAtX, double mouseAtY, double cursorAtX, double cursorAtY) {
    mouseX = mouseAtX;
    mouseY = mouseAtY;
    cursorX = cursorAtX;
    cursorY = cursorAtY;
}

void frameWithMouse(int x, int y, bool button) {
    headless::setMouse(x, y);
    headless::setButton(1, button);
    // A nonzero status means the frame ended the program. On failure, ASSERT_EQ leaves only this
    // helper, not the calling test.
    ASSERT_EQ(headless::run([] { runFrame(); }), 0);
}

Picture surfacePicture() {
    // Copies the whole 320 x 240 surface, so drawing done later does not change the snapshot.
    return Picture(headless::surfacePixels(), headless::surfacePixels() + 320 * 240);
}

// Writes the low byte first. For example, value 54 with 4 bytes writes 36 00 00 00.
void putLE(std::ostream& out, uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out.put(char((value >> (8 * b)) & 0xFF));
}

void writeBmp(const std::string& file, int w, int h, const std::vector<PixelRect>& solid, uint32_t rgb) {
    // BMP rows are padded to a multiple of 4 bytes. A width of 4 gives 12 bytes with no padding; a
    // width of 5 gives 15 bytes padded to 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    std::ofstream out(file, std::ios::binary);
    out.put('B');
    out.put('M');
    // These are the file size, a reserved zero, the pixel offset 54 (a 14-byte file header plus a
    // 40-byte info header), the info-header size, the width and the height. After them come 1
    // plane, 24 bits per pixel and six zero fields.
    for (int v : {54 + rowBytes * h, 0, 54, 40, w, h}) putLE(out, uint32_t(v), 4);
    putLE(out, 1, 2);
    putLE(out, 24, 2);
    for (int k = 0; k < 6; ++k) putLE(out, 0, 4);
    // A positive height stores rows bottom-up, so y counts down and PixelRect coordinates stay
    // top-down.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            bool inside = false;
            for (const PixelRect& r : solid) inside = inside || (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2);
            putLE(out, inside ? rgb : 0xFF0080, 3);  // little-endian RRGGBB is the B, G, R order of a BMP
        }
        for (int pad = w * 3; pad < rowBytes; ++pad) out.put(0);
    }
}

void writeSolidBmp(const std::string& file, uint32_t rgb) {
    // The single rectangle (0, 0)-(3, 3) covers every pixel of the 4 x 4 picture.
    writeBmp(file, 4, 4, {{0, 0, 3, 3}}, rgb);
}

std::string readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path makeTestFolder() {
    // The serial keeps several folders made within one test distinct.
    static int serial = 0;
    // Builds side by side may run the same test at once: each process draws its own tag.
    static const std::string processTag = std::to_string(std::random_device{}());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("quirp-") + info->test_suite_name() + "-" + info->name();
    // Parameterised suite names contain '/', which would otherwise create nested folders.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (name + "-" + processTag + "-" + std::to_string(serial++));
    // Clears anything left under the same name so an earlier run cannot leak files into this test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void provideAssets(const std::filesystem::path& folder) {
    // If the asset folder is missing, the test folder is simply left empty.
    if (!std::filesystem::is_directory(QUIRP_ASSET_DIR)) return;
    for (const auto& asset : std::filesystem::directory_iterator(QUIRP_ASSET_DIR)) {
        // The highscore file is never provided, so every test that needs one writes its own.
        if (!asset.is_regular_file() || asset.path().filename() == "hc.txt") continue;
        std::error_code linkError;
        std::filesystem::create_symlink(asset.path(), folder / asset.path().filename(), linkError);
        // copy_file here takes no error_code, so a failed copy throws and fails the test.
        if (linkError) std::filesystem::copy_file(asset.path(), folder / asset.path().filename());
    }
}

void removeTestFolder(const std::filesystem::path& folder) {
    headless::reset();
    std::error_code ignored;
    // Errors are ignored so that tear-down never throws.
    std::filesystem::remove_all(folder, ignored);
}

void GameTest::SetUp() {
    resetBackEnd();
    restoreStartValues();
}

void GameTest::TearDown() {
    // Only tests that called scratchFolder have a folder to remove.
    if (!scratch_.empty()) removeTestFolder(scratch_);
}

const std::filesystem::path& GameTest::scratchFolder() {
    if (scratch_.empty()) scratch_ = makeTestFolder();
    return scratch_;
}

int GameTest::runProgram(const std::string& script, long frames) {
    std::vector<headless::InputEvent> events;
    std::string error;
    // A parse error is reported, but the program still runs on whatever events were parsed.
    EXPECT_TRUE(headless::parseScript(script, events, error)) << error;
    headless::setScript(events);
    headless::stopAfterFrames(frames);
    return headless::run([] { programEntry(0, 0, "", 0); });
}

int GameTest::soundCount(const std::string& line) {
    int n = 0;
    // Counts only whole-line matches, across every call captured since the back end was last
    // reset.
    for (const headless::SoundCall& call : headless::soundCalls()) n += call.line == line;
    return n;
}
