// The headless back end's state, shared by its files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/backends/headless/headless.h"

namespace headless {

constexpr int kAudioRate = 44100;

struct State {
    double clockMs = 0;
    double lastPresentMs = 0;
    std::string programFolder;
    std::vector<InputEvent> script;
    size_t nextEvent = 0;
    bool keys[256] = {};
    int mouseX = 0, mouseY = 0;
    bool buttons[2] = {};
    std::function<void(long)> frameHook;
    std::function<void(int)> audioSink;
    long stopAfter = -1;
    long lastFrameSeen = 0;
    std::vector<uint32_t> lastFrame;
    const uint32_t* shown = nullptr;  // the presented frame in the core's buffer, not yet copied
    std::vector<SoundCall> soundCalls;
    std::function<void(const SoundCall&)> soundSink;
    bool handheldRules = false;
    long restsForKeys = 0, restsForTimer = 0;  // the core's rests between polls, counted only
    long long audioFrames = 0;  // how far the effects have moved on, in frames at kAudioRate
    std::string title;
};

State& state();
// Applies every scripted event whose frame has been presented.
void applyDueEvents();
// A little virtual time for every read, so that loops spinning on the timer or the keys end;
// ends the run when no frame has been presented for too long.
void tick(double ms);
// Copies the presented frame into lastFrame if it has not been yet.
void keepShownFrame();

}  // namespace headless
