// Keys, pointer, the millisecond timer and sleeps.
#include <algorithm>

#include "platform/platform.h"
#include "runtime/core/backend.h"
#include "runtime/core/program.h"
#include "runtime/core/surface.h"

using namespace core;

double readKeyState(double scanCode) {
    backend::serviceAudio();
    const int code = int(((truncWhole(scanCode) % 256) + 256) % 256);
    return backend::keyDown(code) ? 1 : 0;
}

void readPointerState(double& x, double& y, double& button1, double& button2) {
    int px = 0, py = 0;
    bool b1 = false, b2 = false;
    backend::pointer(px, py, b1, b2);
    x = std::clamp(px, 0, kWidth - 1);
    y = std::clamp(py, 0, kHeight - 1);
    button1 = b1 ? 1 : 0;
    button2 = b2 ? 1 : 0;
}

double readTimerMs() {
    backend::serviceAudio();
    return backend::nowMs() - timerOrigin();
}

void sleepMs(double ms) {
    backend::serviceAudio();
    const int64_t whole = truncWhole(ms);
    if (whole > 0) backend::sleepMs(double(whole));
}
