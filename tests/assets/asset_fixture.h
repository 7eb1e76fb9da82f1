// Shared set-up of the asset checks: a fresh headless runtime that reads the build's bin/ folder,
// and helpers to load pictures and look at drawn pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/core/picture_loader.h"

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setProgramFolder(QUIRP_ASSET_DIR);
    }

public:

    // A picture as the runtime decodes it: alpha 0 where it is never drawn.
    static core::Picture load(const std::string& file, core::Transparency rule = core::Transparency::KeyColour) {
        core::Picture p;
        EXPECT_TRUE(core::loadPicture(file, rule, p)) << file;
        return p;
    }
    static bool solid(const core::Picture& p, int x, int y) {
        return x >= 0 && y >= 0 && x < p.width && y < p.height && p.alpha[size_t(y) * p.width + x] != 0;
    }
    // A pixel of the drawing surface, 0x00RRGGBB.
    static uint32_t screen(int x, int y) { return headless::surfacePixels()[y * 320 + x] & 0xFFFFFF; }
    static std::string path(const std::string& file) { return std::string(QUIRP_ASSET_DIR) + "/" + file; }
};
