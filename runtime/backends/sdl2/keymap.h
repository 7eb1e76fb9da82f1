// PC set-1 scan codes (the codes the game asks readKeyState about) for the desktop keyboard.
#pragma once

#include <SDL.h>

namespace sdl2 {

// The SDL key that answers to a set-1 code 0..255; SDL_SCANCODE_UNKNOWN where none does.
SDL_Scancode scancodeForSetOne(int code);

}  // namespace sdl2
