// The bot's hands: every change of key, pointer or button goes to the headless back end at once
// and into a script line at the current frame, so quirp-headless can replay the same game.
#pragma once

#include <sstream>
#include <string>

class ScriptedInput {
public:
    void setFrame(long frame) { frame_ = frame; }
    void key(int scanCode, bool down);
    void moveMouse(int x, int y);
    void button(bool down);
    bool buttonDown() const { return button_; }
    // Moves the pointer to (x, y) and presses button 1 there.
    void press(int x, int y) {
        moveMouse(x, y);
        button(true);
    }
    std::string script() const { return lines_.str(); }

private:
    long frame_ = 0;
    int mouseX_ = 0, mouseY_ = 0;  // where the headless back end starts
    bool button_ = false;
    std::ostringstream lines_;
};
