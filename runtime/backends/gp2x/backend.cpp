// The handheld back end (GP2X F-100/F-200): framebuffer, buttons, touch screen, OSS sound.
// It does not: scale, show a window or a title, pause, run a thread, or offer a second button.
// Sound is fed from the game's own thread at every waiting point.
#include "runtime/core/backend.h"

#include <cstdlib>
#include <string>

#include "runtime/backends/gp2x/devices.h"
#include "runtime/core/core.h"

extern "C" char** gp2xArgv;

namespace {
bool soundOpen = false;
int16_t mixBuffer[1024 * 2];

void feedSound() {
    if (!soundOpen) return;
    int frames = gp2x::freeSoundFrames();
    while (frames > 0) {
        const int n = frames < 1024 ? frames : 1024;
        audio::mixWhileLocked(mixBuffer, n);
        gp2x::writeSound(mixBuffer, n);
        frames -= n;
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}
}  // namespace

namespace backend {

void open(const char*, int, int) {
    gp2x::openDisplay();
    gp2x::openControls();
}
void present(const uint32_t* pixels, int, int) { gp2x::showFrame(pixels); }
bool pumpEvents() { return true; }
bool isActive() { return true; }
void setTitle(const char*) {}

bool keyDown(int scanCode) { return gp2x::buttonsAnswer(gp2x::readButtons(), scanCode); }

void pointer(int& x, int& y, bool& button1, bool& button2) {
    const gp2x::Touch t = gp2x::readTouch();
    x = t.x;
    y = t.y;
    button1 = t.touched;
    button2 = false;
}

bool quitChordHeld() { return false; }  // both volume buttons answer as Esc instead

double nowMs() { return gp2x::clockMs(); }

// Linux 2.4 sleeps in whole 10 ms ticks: a nap is taken only while more than a tick is left,
// and the rest of the wait yields, so waits keep their length. Sound is fed in between.
constexpr double kTickMs = 10;

void sleepMs(double ms) {
    const double end = nowMs() + ms;
    for (double left = ms; left > 0; left = end - nowMs()) {
        feedSound();
        if (left > kTickMs) {
            gp2x::napToNextTick();
        } else {
            gp2x::yieldProcessor();
        }
    }
}

// Only the game knows when its timer wait ends, so that yields; a key wait may nap a tick.
void restBetweenPolls(bool timerWait) {
    if (timerWait) {
        gp2x::yieldProcessor();
    } else {
        gp2x::napToNextTick();
    }
}

bool waitUntil(double deadlineMs) {
    sleepMs(deadlineMs - nowMs());
    return true;
}

void startAudio(int& sampleRate) {
    const int rate = gp2x::openSound(sampleRate > 0 ? sampleRate : 44100);
    soundOpen = rate > 0;
    if (soundOpen) sampleRate = rate;
}
void lockAudio() {}  // one thread: nothing to lock
void unlockAudio() {}
void serviceAudio() { feedSound(); }
bool handheldSoundRules() { return true; }

void enterProgramFolder() {
    if (gp2xArgv && gp2xArgv[0]) gp2x::changeFolder(folderOf(gp2xArgv[0]));
}

std::string resolveFileName(const std::string& name) {
    if (gp2x::fileExists(name)) return name;
    const size_t slash = name.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string match = gp2x::matchIgnoringCase(base, gp2x::listFolder(dir));
    if (match.empty()) return name;
    return slash == std::string::npos ? match : dir + "/" + match;
}

[[noreturn]] void exitProgram(int status) {
    gp2x::closeSound();
    gp2x::closeDisplay();
    std::fflush(nullptr);
    gp2x::syncDisks();
    gp2x::startMenuProgram();
    std::_Exit(status);
}

}  // namespace backend
