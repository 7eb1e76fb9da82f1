// The bot's hands: live input for the headless back end, written down as a script.
#include "tests/playthrough/scripted_input.h"

#include "runtime/backends/headless/headless.h"

void ScriptedInput::key(int scanCode, bool down) {
    headless::setKey(scanCode, down);
    lines_ << frame_ << " key " << scanCode << (down ? " down\n" : " up\n");
}

void ScriptedInput::moveMouse(int x, int y) {
    if (x == mouseX_ && y == mouseY_) return;
    mouseX_ = x;
    mouseY_ = y;
    headless::setMouse(x, y);
    lines_ << frame_ << " mouse " << x << " " << y << "\n";
}

void ScriptedInput::button(bool down) {
    if (down == button_) return;
    button_ = down;
    headless::setButton(1, down);
    lines_ << frame_ << " button 1 " << (down ? "down\n" : "up\n");
}
