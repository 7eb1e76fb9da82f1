// Clock, sleeps, the program folder and the exit on the desktop.
#include "runtime/core/backend.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace backend {

double nowMs() {
    static const Uint64 origin = SDL_GetPerformanceCounter();
    static const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    return double(SDL_GetPerformanceCounter() - origin) / ticksPerMs;
}

void sleepMs(double ms) {
    if (ms >= 1) SDL_Delay(Uint32(ms));
}

void enterProgramFolder() {
    char* folder = SDL_GetBasePath();
    if (!folder) return;
    // If this fails the files are looked for in the starting folder; the game reports nothing.
    [[maybe_unused]] const int entered = chdir(folder);
    SDL_free(folder);
}

std::string resolveFileName(const std::string& name) { return name; }

void exitProgram(int status) {
    SDL_Quit();  // closes the audio device before the mixer's statics go
    std::exit(status);
}

}  // namespace backend
