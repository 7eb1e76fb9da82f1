// The audio sink: a thread that keeps waveOut fed from the core mixer.
#pragma once

namespace win32 {
// Returns the rate the device plays at; without a device the game runs silent.
int startWaveSink(int sampleRate);
void stopWaveSink();
}
