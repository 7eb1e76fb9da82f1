// A fresh headless runtime in a temporary program folder for every test, and small picture files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"

// Pixels for picture files: 0xAARRGGBB.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    Image(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Bmp32: 32 bits a pixel without bit fields, the fourth byte from the pixel's alpha.
enum class FileKind { Rgb, Rgba, Grey, Bmp, Bmp32 };
void writeImage(const std::string& path, const Image& image, FileKind kind);
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void start();
    // Runs body on the headless runtime and gives the exit status (-1 when it did not end).
    int ended(const std::function<void()>& body);
    uint32_t pixel(int x, int y) const { return headless::surfacePixels()[y * 320 + x]; }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
};
