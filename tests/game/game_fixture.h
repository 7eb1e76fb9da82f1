// Shared fixture for game tests: a fresh headless runtime and fresh globals for every test.
#pragma once

#include <gtest/gtest.h>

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
