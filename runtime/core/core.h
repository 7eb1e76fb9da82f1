// Core internals shared by the core's own files and by back ends that need more than the seam
// (the headless back end resets the runtime between runs and watches the sound calls; every
// audio sink pulls the mix).
#pragma once

#include <cstdint>
#include <string>

namespace core {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The drawing surface, kWidth*kHeight pixels 0x00RRGGBB, rows top to bottom.
uint32_t* surface();

// Number of frames presentFrame has shown since startRuntime (the start-up "Loading..." frame
// is not one of them).
long framesPresented();

// Puts every slot, channel, sound and drawing state back to its state before startRuntime.
void resetRuntime();

// Seed for the random numbers instead of the clock; cleared by resetRuntime.
void setFixedSeed(uint32_t seed);
void seedRandom(uint32_t seed);

// Every sound call of the game, as "play SLOT PAN VOLUME", "music NAME" or "stopmusic".
using SoundObserver = void (*)(const std::string& line);
void setSoundObserver(SoundObserver observer);

// The text printNumber draws for a number: at most 10 significant digits, no point when whole.
std::string formatNumber(double number);

// Records the code, prints one line naming the code and what failed, and ends the program
// with the code as its status.
[[noreturn]] void runtimeError(int code, const std::string& what);

// Runtime error code recorded so far (0: none).
int recordedError();

// The command line the game takes, as the handheld hands it over: every argument, the program's
// name first, each followed by one blank.
std::string joinedCommandLine(int argc, char** argv);

// The largest whole scale, at least 1, at which a w x h picture fits an area of areaW x areaH.
int fittingScale(int areaW, int areaH, int w = kWidth, int h = kHeight);

}  // namespace core

namespace audio {

// For the audio sinks. Fills frames of interleaved stereo S16 at the rate backend::startAudio
// gave, the music looping in it; the caller holds the audio lock.
void mixWhileLocked(int16_t* out, int frames);
// For a sink that discards its output (headless): the effects move on in time, so a sound
// ends when it would have been heard to the end; the music is not decoded.
void advanceEffectsWhileLocked(int frames);

}  // namespace audio
