// The window's event queue, shared by the window code and the keyboard.
#pragma once

namespace sdl2 {

// Handles the window's pending events unless that was done less than a millisecond ago, so that
// the keyboard state is current even in loops that present no frame, at a small cost per call.
void pollEventsIfDue();

}  // namespace sdl2
