// The life of the runtime: start, frame presentation and pacing, runtime errors and the end.
#include "runtime/core/program.h"

#include <cstdio>
#include <ctime>

#include "platform/platform.h"
#include "platform/scancodes.h"
#include "runtime/core/audio.h"
#include "runtime/core/backend.h"
#include "runtime/core/core.h"
#include "runtime/core/files.h"
#include "runtime/core/fonts.h"
#include "runtime/core/numbers.h"
#include "runtime/core/pictures.h"
#include "runtime/core/surface.h"

namespace core {
namespace {

constexpr double kPausePollMs = 100;

// Kept in one struct so that resetRuntime can restore every default with a single assignment; the
// default frame interval of 1000/60 is about 16.67 ms.
struct RuntimeState {
    std::string name = "quirp";
    double timerOrigin = 0;
    double frameInterval = 1000.0 / 60;
    double nextDeadline = 0;
    long frames = 0;
    int errorCode = 0;
    // Holds the stderr report to one line per error; setRuntimeError clears it so that a code the
    // game sets is printed by endProgram.
    bool errorReported = false;
    bool hasFixedSeed = false;
    uint32_t fixedSeed = 0;
};

RuntimeState gRuntime;
StartSettings gSettings;
Text gCommandLine;

// PC pause: hold while the window is inactive, keeping the window alive (the music loops in
// the mixer meanwhile).
void holdWhileInactive() {
    if (backend::isActive()) return;
    backend::setTitle((gRuntime.name + " <pause>").c_str());
    // A false from waitUntil ends the program, so the pause cannot keep waiting after the back end
    // stops.
    while (!backend::isActive()) {
        if (!backend::waitUntil(backend::nowMs() + kPausePollMs)) endProgram();
    }
    backend::setTitle(gRuntime.name.c_str());
}

// After the wait, the deadline moves on by whole intervals until it is past now, so a late frame
// skips the missed slots instead of running several frames back to back. For example, with an
// interval of 16.67, a deadline of 100 and now at 140, the deadline steps to 116.67, then 133.33,
// then 150.
void waitForDeadline() {
    if (!backend::waitUntil(gRuntime.nextDeadline)) endProgram();
    gRuntime.nextDeadline += gRuntime.frameInterval;
    const double now = backend::nowMs();
    while (gRuntime.nextDeadline <= now) gRuntime.nextDeadline += gRuntime.frameInterval;
}

// Milliseconds of the calendar clock: back-end clocks may start at 0 with every run.
uint32_t clockSeed() {
    // Seconds times 1000 plus the back end's milliseconds, kept to the low 32 bits.
    const uint64_t seconds = uint64_t(std::time(nullptr));
    return uint32_t(seconds * 1000 + uint64_t(truncWhole(backend::nowMs())));
}

void showLoadingFrame() {
    clearSurface();
    drawLoadingText();
    backend::present(surface(), kWidth, kHeight);
    // Cleared again so that the game's first frame does not start on the loading text.
    clearSurface();
}

[[noreturn]] void finish(int status) {
    // Only an exit status of 0 passes true.
    closeAllChannels(status == 0);
    backend::exitProgram(status);
}

}  // namespace

double timerOrigin() { return gRuntime.timerOrigin; }
long framesPresented() { return gRuntime.frames; }
int recordedError() { return gRuntime.errorCode; }

void setFixedSeed(uint32_t seed) {
    gRuntime.hasFixedSeed = true;
    gRuntime.fixedSeed = seed;
}

void resetRuntime() {
    closeAllChannels(false);
    audio::reset();
    resetPictures();
    resetFonts();
    resetDrawState();
    clearSurface();
    gRuntime = RuntimeState{};
    gSettings = StartSettings{};
    gCommandLine.clear();
    forgetPolls();
}

// Records the code and prints once, then never returns, because finish exits.
void runtimeError(int code, const std::string& what) {
    gRuntime.errorCode = code;
    if (!gRuntime.errorReported) std::fprintf(stderr, "%s: runtime error %d: %s\n", gRuntime.name.c_str(), code, what.c_str());
    gRuntime.errorReported = true;
    finish(code);
}

}  // namespace core

using namespace core;

StartSettings& runtimeStartSettings() { return gSettings; }
Text& runtimeCommandLine() { return gCommandLine; }

void startRuntime(double instance, double previousInstance, char* commandLine, double showMode,
                  const Text& applicationName) {
    (void)instance, (void)previousInstance, (void)commandLine, (void)showMode;
    gRuntime.name = applicationName.empty() ? "quirp" : applicationName;
    // A rate below 1 falls back to 60; for example, 30 gives 33.33 ms a frame.
    gRuntime.frameInterval = 1000.0 / (gSettings.framesPerSecond >= 1 ? gSettings.framesPerSecond : 60);
    backend::open(gRuntime.name.c_str(), kWidth, kHeight);
    backend::enterProgramFolder();
    seedRandom(gRuntime.hasFixedSeed ? gRuntime.fixedSeed : clockSeed());
    int sampleRate = 44100;
    backend::startAudio(sampleRate);
    // audio::start gets sampleRate as it stands after backend::startAudio.
    audio::start(sampleRate, backend::handheldSoundRules());
    resetDrawState();
    showLoadingFrame();
    // Taken after the loading frame, so its time does not count, and the first deadline falls one
    // interval later.
    gRuntime.timerOrigin = backend::nowMs();
    gRuntime.nextDeadline = gRuntime.timerOrigin + gRuntime.frameInterval;
}

void presentFrame() {
    // Pause and quit checks come before presenting. After the swap, the other buffer is cleared
    // and the draw state reset, and the background goes under whatever the game draws next.
    holdWhileInactive();
    if (!backend::pumpEvents()) endProgram();
    if (backend::keyDown(ScanEscape) || backend::quitChordHeld()) endProgram();
    backend::serviceAudio();
    ++gRuntime.frames;
    backend::present(surface(), kWidth, kHeight);
    swapSurfaces();
    clearSurface();
    waitForDeadline();
    resetDrawState();
    drawBackgroundIfLoaded();
}

void endProgram() {
    if (gRuntime.errorCode != 0 && !gRuntime.errorReported) {
        std::fprintf(stderr, "%s: runtime error %d: reported by the game\n", gRuntime.name.c_str(), gRuntime.errorCode);
        gRuntime.errorReported = true;
    }
    // The exit status is the recorded code, 0 when none was set.
    finish(gRuntime.errorCode);
}

double setRuntimeError(double code) {
    // Truncated toward zero, so 3.9 gives 3; the argument is returned unchanged.
    gRuntime.errorCode = int(truncWhole(code));
    gRuntime.errorReported = false;
    return code;
}
