// The scratch folder, the headless start-up and the failure report of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"

namespace fuzz {
namespace {

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

}  // namespace

const std::string& scratchFolder() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* folder = [] {
        auto* pattern = new std::string((std::filesystem::temp_directory_path() / "quirp-fuzz-XXXXXX").string());
        if (!mkdtemp(pattern->data())) fail(__FILE__, __LINE__, "no scratch folder");
        std::atexit(removeScratchFolder);
        return pattern;
    }();
    return *folder;
}

void writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(scratchFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) fail(__FILE__, __LINE__, "cannot write the scratch file");
}

std::string readScratchFile(const std::string& name) {
    std::ifstream in(scratchFolder() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string pictureName(const std::string& stem, const uint8_t* data, size_t size) {
    return stem + (size >= 2 && data[0] == 'B' && data[1] == 'M' ? ".bmp" : ".png");
}

void startHeadless() {
    headless::reset();
    headless::setProgramFolder(scratchFolder());
    headless::setSeed(1);
    const int status = headless::run([] {
        runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
        Text commandLine;
        startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
    });
    FUZZ_CHECK(status == 0);
}

bool surfaceIsRgb() {
    // One test at the end rather than one a pixel: comparisons are what the fuzzer instruments.
    const uint32_t* pixels = headless::surfacePixels();
    uint32_t all = 0;
    for (int i = 0; i < 320 * 240; ++i) all |= pixels[i];
    return (all >> 24) == 0;
}

void fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
