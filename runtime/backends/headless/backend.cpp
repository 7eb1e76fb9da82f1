// The headless back end: no window, no audio device, no real time. Time is virtual: waits jump
// the clock forward and every read moves it on a little. It does not play sound, show pixels
// or read a real keyboard.
#include "runtime/core/backend.h"

#include <algorithm>
#include <cstdio>

#include "platform/scancodes.h"
#include "runtime/backends/headless/state.h"
#include "runtime/core/core.h"

namespace backend {

using headless::state;

void open(const char* title, int, int) { state().title = title; }

void present(const uint32_t* pixels, int, int) {
    headless::State& s = state();
    s.lastPresentMs = s.clockMs;
    const long frame = core::framesPresented();
    if (frame == s.lastFrameSeen) return;  // the start-up frame, before the game's first
    s.lastFrameSeen = frame;
    // The core draws the next frame in its other buffer, so the shown one is copied only when
    // asked for (lastFrame), or when the run ends here and the core would draw over it.
    s.shown = pixels;
    try {
        if (s.frameHook) s.frameHook(frame);
    } catch (...) {
        headless::keepShownFrame();
        throw;
    }
    if (s.stopAfter >= 0 && frame >= s.stopAfter) {
        headless::keepShownFrame();
        throw headless::ProgramEnded{0};
    }
}

bool pumpEvents() { return true; }
bool isActive() { return true; }
void setTitle(const char* title) { state().title = title; }

bool keyDown(int scanCode) {
    headless::tick(0.01);
    headless::applyDueEvents();
    return scanCode >= 0 && scanCode < 256 && state().keys[scanCode];
}

void pointer(int& x, int& y, bool& button1, bool& button2) {
    headless::applyDueEvents();
    const headless::State& s = state();
    x = s.mouseX;
    y = s.mouseY;
    button1 = s.buttons[0];
    button2 = s.buttons[1];
}

// Behaves as the PC build: left Alt with F4 ends the program.
bool quitChordHeld() { return state().keys[ScanLeftAlt] && state().keys[ScanF4]; }

double nowMs() {
    headless::tick(0.01);
    return state().clockMs;
}

void sleepMs(double ms) { headless::tick(std::max(ms, 0.0)); }

// Counted, never slept: the virtual clock moves exactly as it would without rests.
void restBetweenPolls(bool timerWait) { ++(timerWait ? state().restsForTimer : state().restsForKeys); }

bool waitUntil(double deadlineMs) {
    headless::State& s = state();
    if (deadlineMs > s.clockMs) s.clockMs = deadlineMs;
    return true;
}

void startAudio(int& sampleRate) { sampleRate = headless::kAudioRate; }
void lockAudio() {}
void unlockAudio() {}

// No device pulls samples here, so the effects are moved on with the virtual clock instead.
void serviceAudio() {
    headless::State& s = state();
    const long long due = (long long)(s.clockMs * headless::kAudioRate / 1000);
    do {
        const long long step = std::min<long long>(due - s.audioFrames, 1 << 20);
        if (s.audioSink) s.audioSink(int(step));
        else audio::advanceEffectsWhileLocked(int(step));
        s.audioFrames += step;
    } while (s.audioFrames < due);
}
bool handheldSoundRules() { return state().handheldRules; }

// The process's working folder stays where the caller started it (tests and tools name their
// outputs relative to it); the game's relative names are taken from the program folder instead.
void enterProgramFolder() {}

std::string resolveFileName(const std::string& name) {
    const std::string& folder = state().programFolder;
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'));
    if (folder.empty() || absolute) return name;
    return folder + "/" + name;
}

void exitProgram(int status) { throw headless::ProgramEnded{status}; }

}  // namespace backend
