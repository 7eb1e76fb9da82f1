// Test fixture of the runtime tests.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "tests/runtime/fixture.h"

#include <fstream>
#include <random>
#include <sstream>

namespace {

// Provides the runtime tests' fixture and file helpers. writeImage turns an Image into PNG, BMP or
// a hand-built 32-bit BMP. writeBytes and readBytes move raw bytes. RuntimeTest gives each test a
// uniquely named temporary folder and resets the headless runtime with seed 1. start() then boots
// the runtime, and ended() runs a call until the program ends and returns its status.
void appendLittleEndian(std::string& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(char(value >> (8 * i)));
}

// The header is 54 bytes: "BM", then the 14-byte file header and the 40-byte info header, of which
// the loop writes 52. A positive height means rows run bottom-up. For a 2 by 2 image, pixelBytes
// is 16 and the file size is 70.
std::string bmp32(const Image& image) {
    const uint32_t pixelBytes = uint32_t(image.width * image.height * 4);
    std::string bytes = "BM";
    const std::pair<uint32_t, int> header[] = {
        {54 + pixelBytes, 4}, {0, 4}, {54, 4}, {40, 4}, {uint32_t(image.width), 4}, {uint32_t(image.height), 4},
        {1, 2}, {32, 2}, {0, 4}, {pixelBytes, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}};  // compression 0: plain RGB
    for (const auto& [value, count] : header) appendLittleEndian(bytes, value, count);
    for (int y = image.height - 1; y >= 0; --y)  // bottom row first
        for (int x = 0; x < image.width; ++x)
            appendLittleEndian(bytes, image.pixels[size_t(y) * image.width + x], 4);  // B, G, R, the fourth byte
    return bytes;
}

}  // namespace

void writeImage(const std::string& path, const Image& image, FileKind kind) {
    if (kind == FileKind::Bmp32) return writeBytes(path, bmp32(image));
    // Pixels are held as 0xAARRGGBB. Grey keeps only the red byte, RGB keeps three bytes and RGBA
    // keeps four.
    const int channels = kind == FileKind::Rgba ? 4 : kind == FileKind::Grey ? 1 : 3;
    std::vector<unsigned char> bytes;
    for (const uint32_t p : image.pixels) {
        const unsigned char rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        if (kind == FileKind::Grey) bytes.push_back(rgba[0]);
        else bytes.insert(bytes.end(), rgba, rgba + channels);
    }
    // The Bmp kind goes through stb with three channels. Any other kind is written as PNG with a
    // row stride of width times channels.
    const int ok = kind == FileKind::Bmp
                       ? stbi_write_bmp(path.c_str(), image.width, image.height, 3, bytes.data())
                       : stbi_write_png(path.c_str(), image.width, image.height, channels, bytes.data(),
                                        image.width * channels);
    ASSERT_NE(ok, 0) << path;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void RuntimeTest::SetUp() {
    // Saved because a test may change the working folder. TearDown puts it back.
    previousFolder_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A random tail: the same test may run at the same time in another build of this machine.
    std::string name = "quirp-runtime-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(std::random_device{}());
    // Parameterized test names contain '/', which would otherwise create nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    folder_ = std::filesystem::temp_directory_path() / name;
    // Clears any leftover folder with the same name before creating it.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Resets before setting the folder and seed, so a reset cannot undo either of them.
    headless::reset();
    headless::setProgramFolder(folder_.string());
    headless::setSeed(1);
}

void RuntimeTest::TearDown() {
    headless::reset();
    // Restores the working folder before removing the test folder, which may be the current one.
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(folder_);
}

void RuntimeTest::start() {
    runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
    Text commandLine;
    startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
}

int RuntimeTest::ended(const std::function<void()>& body) {
    // If body returns without ending the program, the thrown ProgramEnded gives -1. Otherwise the
    // result is the status the program ended with, such as 3 or 7 for runtime errors and 0 for
    // endProgram.
    return headless::run([&] {
        body();
        throw headless::ProgramEnded{-1};
    });
}
