// The headless input script parser: every event it accepts is in range, and the events written
// back as a script parse to the same events.
#include <string>
#include <vector>

#include "runtime/backends/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using headless::InputEvent;

// An event passes when its frame is not negative and its fields fit its kind: a key code from 0 to
// 255, button 1 or 2, and a state of 0 or 1; mouse coordinates may take any value.
bool inRange(const InputEvent& e) {
    if (e.frame < 0) return false;
    switch (e.kind) {
    case InputEvent::Key: return e.a >= 0 && e.a <= 255 && (e.b == 0 || e.b == 1);
    case InputEvent::Button: return (e.a == 1 || e.a == 2) && (e.b == 0 || e.b == 1);
    case InputEvent::Mouse: return true;
    }
    // Reached only by a kind outside the three cases, which counts as out of range.
    return false;
}

// Writes one line per event, "FRAME mouse X Y" or "FRAME key|button A down|up", so frame 12, key
// 45, b 1 becomes "12 key 45 down".
std::string scriptOf(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        text += std::to_string(e.frame);
        // Mouse events are written with b as a number; for keys and buttons any nonzero b prints
        // as down.
        if (e.kind == InputEvent::Mouse) text += " mouse " + std::to_string(e.a) + " " + std::to_string(e.b);
        else text += (e.kind == InputEvent::Key ? " key " : " button ") + std::to_string(e.a) + (e.b ? " down" : " up");
        text += "\n";
    }
    return text;
}

// Compares all four fields in order; lists of different lengths never match.
bool sameEvents(const std::vector<InputEvent>& x, const std::vector<InputEvent>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].kind != y[i].kind || x[i].frame != y[i].frame || x[i].a != y[i].a || x[i].b != y[i].b) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputEvent> events;
    std::string error;
    if (!headless::parseScript(text, events, error)) {
        // A rejected script must say why, so an empty error string is a finding.
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const InputEvent& e : events) FUZZ_CHECK(inRange(e));
    std::vector<InputEvent> again;
    // The text written from accepted events must parse again.
    FUZZ_CHECK(headless::parseScript(scriptOf(events), again, error));
    FUZZ_CHECK(sameEvents(events, again));
    return 0;
}
