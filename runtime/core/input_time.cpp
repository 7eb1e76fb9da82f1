// Keys, pointer, the millisecond timer and sleeps; the rest between polls of a waiting game.
#include <algorithm>

#include "platform/platform.h"
#include "runtime/core/backend.h"
#include "runtime/core/core.h"
#include "runtime/core/numbers.h"
#include "runtime/core/program.h"

using namespace core;

namespace {

// A frame of the game reads the keys and the timer a few dozen times; this many reads without a
// presented frame can only be a blocking wait or the device choice, so from here on each read
// gives the processor back first. Counting, not timing: the headless clock must not move.
constexpr long kPollsBeforeResting = 1000;

struct PollWatch {
    long frame = -1;
    long polls = 0;
};

PollWatch gPolls;

void restIfWaiting(bool timerWait) {
    const long frame = framesPresented();
    if (frame != gPolls.frame) {
        gPolls = PollWatch{frame, 0};
        return;
    }
    if (gPolls.polls < kPollsBeforeResting) {
        ++gPolls.polls;
        return;
    }
    backend::restBetweenPolls(timerWait);
}

}  // namespace

void core::forgetPolls() { gPolls = PollWatch{}; }

double readKeyState(double scanCode) {
    backend::serviceAudio();
    restIfWaiting(false);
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
    restIfWaiting(true);
    return backend::nowMs() - timerOrigin();
}

void sleepMs(double ms) {
    backend::serviceAudio();
    const int64_t whole = truncWhole(ms);
    if (whole > 0) backend::sleepMs(double(whole));
}
