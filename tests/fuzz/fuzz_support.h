// What every fuzz target shares: a scratch program folder of the process's own, the headless
// runtime started as the program starts it, and checks that end the run as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's own program folder (under TMPDIR), made on first use and removed at exit.
const std::string& scratchFolder();
// Writes the bytes as the file NAME in the scratch folder.
void writeScratchFile(const std::string& name, const uint8_t* data, size_t size);
std::string readScratchFile(const std::string& name);
// STEM.bmp for bytes that start as a BMP does, else STEM.png: the loader goes by the bytes, the
// name only keeps the scratch files readable.
std::string pictureName(const std::string& stem, const uint8_t* data, size_t size);
// Starts a fresh headless runtime in the scratch folder, as the program does.
void startHeadless();
// Every pixel of the surface is 0x00RRGGBB.
bool surfaceIsRgb();

[[noreturn]] void fail(const char* file, int line, const char* what);

}  // namespace fuzz

// An invariant that does not hold is a finding: libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) ::fuzz::fail(__FILE__, __LINE__, #condition); \
    } while (0)
