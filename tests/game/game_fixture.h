// Shared fixture for game tests: a fresh headless runtime and fresh globals for every test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/game.h"
#include "runtime/backends/headless/headless.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::setProgramFolder(QUIRP_ASSET_DIR);
        headless::setSeed(1);
        restoreStartValues();
    }
    // Starts the runtime the way programEntry does, then sizes the arrays and loads every asset.
    void startGame() {
        runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
        Text commandLine;
        startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
        sizeGameArrays();
        loadGameAssets();
    }
    // Runs the whole program on a script; returns the exit status.
    int runProgram(const std::string& script, long frames) {
        std::vector<headless::InputEvent> events;
        std::string error;
        EXPECT_TRUE(headless::parseScript(script, events, error)) << error;
        headless::setScript(events);
        headless::stopAfterFrames(frames);
        return headless::run([] { programEntry(0, 0, "", 0); });
    }
    // How many sound calls so far read exactly `line` ("play 2 1 1", "music music.mp3", "stopmusic").
    static int soundCount(const std::string& line) {
        int n = 0;
        for (const headless::SoundCall& call : headless::soundCalls()) n += call.line == line;
        return n;
    }
    static std::vector<std::string> soundLines() {
        std::vector<std::string> lines;
        for (const headless::SoundCall& call : headless::soundCalls()) lines.push_back(call.line);
        return lines;
    }
};

// Starts the runtime afresh on a fixed seed (slots and captures empty, game globals kept), so a test
// can make the same random draws twice: once by hand and once through the game.
inline void restartSeeded(uint32_t seed) {
    headless::reset();
    headless::setProgramFolder(QUIRP_ASSET_DIR);
    headless::setSeed(seed);
    runtimeStartSettings() = StartSettings{320, 240, 60, 0, 0, 1, 0};
    Text commandLine;
    startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
}

// A fresh folder of the running test's own: ctest runs tests side by side, so names can't be shared.
inline std::filesystem::path makeTestFolder() {
    static int serial = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("quirp-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(serial++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Puts the generated assets (all but "hc.txt") into folder: linked where the system allows, else copied.
inline void provideAssets(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(QUIRP_ASSET_DIR)) return;
    for (const auto& asset : std::filesystem::directory_iterator(QUIRP_ASSET_DIR)) {
        if (!asset.is_regular_file() || asset.path().filename() == "hc.txt") continue;
        std::error_code linkError;
        std::filesystem::create_symlink(asset.path(), folder / asset.path().filename(), linkError);
        if (linkError) std::filesystem::copy_file(asset.path(), folder / asset.path().filename());
    }
}

// The runtime lets go of its files first: Windows won't remove a file that is still open.
inline void removeTestFolder(const std::filesystem::path& folder) {
    headless::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
