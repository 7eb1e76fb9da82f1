// Control of the headless back end: reset, input, hooks and the run wrapper.
#include <algorithm>
#include <cstdio>

#include "runtime/backends/headless/state.h"
#include "runtime/core/core.h"

namespace headless {
namespace {

// Longest stretch of virtual time without a presented frame before a run counts as stuck
// (the game's own waits last a few seconds at most).
constexpr double kStuckMs = 10 * 60 * 1000;
// The exit status run() returns when tick ends a run as stuck.
constexpr int kStuckStatus = 124;

// Sound observer for the core. Each line is tagged with the number of frames presented so far.
// While a soundSink is set, lines go only to it and soundCalls stops growing.
void recordSound(const std::string& line) {
    State& s = state();
    SoundCall call{core::framesPresented(), line};
    if (s.soundSink) s.soundSink(call);
    else s.soundCalls.push_back(std::move(call));
}

// Scan codes outside 0..255 and buttons other than 1 or 2 are dropped silently. Any nonzero b
// counts as down. Mouse coordinates are stored unclamped.
void applyEvent(const InputEvent& e) {
    State& s = state();
    switch (e.kind) {
        case InputEvent::Key:
            if (e.a >= 0 && e.a < 256) s.keys[e.a] = e.b != 0;
            break;
        case InputEvent::Mouse:
            s.mouseX = e.a;
            s.mouseY = e.b;
            break;
        case InputEvent::Button:
            if (e.a == 1 || e.a == 2) s.buttons[e.a - 1] = e.b != 0;
            break;
    }
}

// A static object whose constructor registers recordSound before main runs, so sounds are captured
// from the first call.
struct ObserverRegistration {
    ObserverRegistration() { core::setSoundObserver(&recordSound); }
} gRegistration;

}  // namespace

// Built on first use, so it exists even when reached from another file's static initialisation.
State& state() {
    static State s;
    return s;
}

// setScript sorted the script by frame, so this can stop at the first event not yet due. nextEvent
// persists, so each event is applied once. For example, after 3 presented frames, events for
// frames 0 to 3 are applied.
void applyDueEvents() {
    State& s = state();
    const long presented = core::framesPresented();
    while (s.nextEvent < s.script.size() && s.script[s.nextEvent].frame <= presented) applyEvent(s.script[s.nextEvent++]);
}

// Measured from lastPresentMs, which present() sets. For example, with lastPresentMs at 1000, the
// run ends once the clock passes 601000.
void tick(double ms) {
    State& s = state();
    s.clockMs += ms;
    if (s.clockMs - s.lastPresentMs > kStuckMs) {
        std::fprintf(stderr,
                     "quirp-headless: no frame presented for 10 minutes of virtual time after frame %ld; "
                     "the game is waiting for input the script does not give\n",
                     core::framesPresented());
        throw ProgramEnded{kStuckStatus};
    }
}

// Replacing the whole State clears the clock, script, keys, hooks, sinks and captures together.
void reset() {
    core::resetRuntime();
    state() = State{};
}

void setProgramFolder(const std::string& dir) { state().programFolder = dir; }

// A stable sort keeps events of the same frame in script order, so a key down then up at frame 5
// ends with the key up.
void setScript(std::vector<InputEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& x, const InputEvent& y) { return x.frame < y.frame; });
    state().script = std::move(events);
    state().nextEvent = 0;
}

void setSeed(uint32_t seed) { core::setFixedSeed(seed); }
void setHandheldSoundRules(bool on) { state().handheldRules = on; }

// Immediate input bypasses the script; the frame field is unused here.
void setKey(int scanCode, bool down) { applyEvent({InputEvent::Key, 0, scanCode, down ? 1 : 0}); }
void setMouse(int x, int y) { applyEvent({InputEvent::Mouse, 0, x, y}); }
void setButton(int button, bool down) { applyEvent({InputEvent::Button, 0, button, down ? 1 : 0}); }

void setFrameHook(std::function<void(long frame)> hook) { state().frameHook = std::move(hook); }
void setAudioSink(std::function<void(int frames)> sink) { state().audioSink = std::move(sink); }
void stopAfterFrames(long frames) { state().stopAfter = frames; }
long framesPresented() { return core::framesPresented(); }

// Clearing shown makes later calls cheap until present() sets a new frame.
void keepShownFrame() {
    State& s = state();
    if (!s.shown) return;
    s.lastFrame.assign(s.shown, s.shown + size_t(core::kWidth) * size_t(core::kHeight));
    s.shown = nullptr;
}

const std::vector<uint32_t>& lastFrame() {
    keepShownFrame();
    return state().lastFrame;
}
const uint32_t* surfacePixels() { return core::surface(); }
const std::vector<SoundCall>& soundCalls() { return state().soundCalls; }
void setSoundSink(std::function<void(const SoundCall&)> sink) { state().soundSink = std::move(sink); }
double virtualNowMs() { return state().clockMs; }
long restsBetweenPolls(bool timerWait) { return timerWait ? state().restsForTimer : state().restsForKeys; }
const std::string& windowTitle() { return state().title; }

// ProgramEnded, from endProgram, stopAfterFrames or a stuck tick, yields its status. A normal
// return yields the core's recorded error. Other exceptions pass through.
int run(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return core::recordedError();
}

}  // namespace headless
