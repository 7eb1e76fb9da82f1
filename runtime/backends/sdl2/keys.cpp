// Keyboard state by PC set-1 code, read at the moment of the call.
#include "runtime/core/backend.h"

#include <SDL.h>

#include "runtime/backends/sdl2/events.h"
#include "platform/scancodes.h"
#include "runtime/backends/sdl2/keymap.h"

namespace backend {

bool keyDown(int scanCode) {
    sdl2::pollEventsIfDue();
    const SDL_Scancode key = sdl2::scancodeForSetOne(scanCode);
    return key != SDL_SCANCODE_UNKNOWN && SDL_GetKeyboardState(nullptr)[key] != 0;
}

bool quitChordHeld() {
    return keyDown(ScanLeftAlt) && keyDown(ScanF4);
}

}  // namespace backend
