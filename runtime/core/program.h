// Program state shared by the core's files.
#pragma once

#include <string>

namespace core {

// backend::nowMs() at the end of startRuntime.
double timerOrigin();

// Draws "Loading..." in the middle of the surface with the built-in letters.
void drawLoadingText();

// Forgets how often the game has read the timer and keys since its last frame (a new run).
void forgetPolls();

}  // namespace core
