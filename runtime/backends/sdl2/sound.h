// The audio device's start, held back until the mixer has been set up.
#pragma once

namespace sdl2 {

// Lets the opened audio device pull from the mixer; called with the first presented frame,
// which startRuntime shows after the mixer has been started. Later calls do nothing.
void startAudioPlayback();

}  // namespace sdl2
