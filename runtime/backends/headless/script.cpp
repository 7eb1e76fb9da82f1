// The input script of quirp-headless: one event per line, '#' starts a comment.
#include <sstream>

#include "runtime/backends/headless/headless.h"

namespace headless {
namespace {

// Any other word fails and leaves down unchanged.
bool parseUpDown(const std::string& word, int& down) {
    if (word == "down") down = 1;
    else if (word == "up") down = 0;
    else return false;
    return true;
}

// Frames must be non-negative, key codes 0..255 and buttons 1 or 2; mouse coordinates can be any
// integers. Any leftover token fails the line, so "5 key 30 down x" is rejected.
bool parseLine(const std::string& line, InputEvent& event) {
    std::istringstream in(line);
    std::string kind, upDown, extra;
    if (!(in >> event.frame) || event.frame < 0 || !(in >> kind)) return false;
    if (kind == "key") {
        event.kind = InputEvent::Key;
        if (!(in >> event.a >> upDown) || event.a < 0 || event.a > 255 || !parseUpDown(upDown, event.b)) return false;
    } else if (kind == "mouse") {
        event.kind = InputEvent::Mouse;
        if (!(in >> event.a >> event.b)) return false;
    } else if (kind == "button") {
        event.kind = InputEvent::Button;
        if (!(in >> event.a >> upDown) || (event.a != 1 && event.a != 2) || !parseUpDown(upDown, event.b)) return false;
    } else {
        return false;
    }
    return !(in >> extra);
}

}  // namespace

// events is cleared first, so after a failure it holds only the events before the bad line.
bool parseScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    std::istringstream in(text);
    std::string line;
    events.clear();
    // Numbering counts every line, blank and comment lines included, so errors point at the text
    // as written.
    for (int number = 1; std::getline(in, line); ++number) {
        // With no '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        // '\r' counts as blank, so a CRLF file's empty lines are skipped too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        InputEvent event;
        if (!parseLine(line, event)) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        events.push_back(event);
    }
    return true;
}

}  // namespace headless
