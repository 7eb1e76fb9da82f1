// Control of the headless back end for the harness and the tests: virtual clock, scripted input,
// captured frames and sounds. Same seed and same script give the same frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct InputEvent {
    enum Kind { Key, Mouse, Button } kind = Key;
    long frame = 0;  // applies once the frame-th presentFrame has returned (0: from the start)
    int a = 0;       // Key: scan code; Mouse: x; Button: 1 or 2
    int b = 0;       // Key/Button: 1 down, 0 up; Mouse: y
};

// Parses the script format of quirp-headless (`FRAME key CODE down|up`, `FRAME mouse X Y`,
// `FRAME button 1|2 down|up`, `#` comments). Returns false and sets error on a bad line.
bool parseScript(const std::string& text, std::vector<InputEvent>& events, std::string& error);

// Thrown by endProgram under the headless back end; run() catches it.
struct ProgramEnded {
    int status;
};

struct SoundCall {
    long frame;
    std::string line;  // "play SLOT PAN VOLUME", "music NAME", "stopmusic"
};

// Puts the whole runtime (slots, files, music, clock, input, captures) back to its start state.
void reset();
// The folder that startRuntime makes the working folder (assets and "hc.txt").
void setProgramFolder(const std::string& dir);
void setScript(std::vector<InputEvent> events);
void setSeed(uint32_t seed);  // fixed seed for randomInt instead of the clock
// The handheld's sound rules (sounds centred, overlapping themselves) instead of the PC's.
void setHandheldSoundRules(bool on);
// Immediate input, for tests that step routines by hand.
void setKey(int scanCode, bool down);
void setMouse(int x, int y);
void setButton(int button, bool down);

// Called after every presentFrame has shown its frame (frame = number of frames presented so far).
void setFrameHook(std::function<void(long frame)> hook);
// Instead of discarding the sound, hands sink the frames due (at 44100 Hz) at every waiting
// point, 0 when none are: a benchmark mixes them as a device would. The effects then move on
// only through sink.
void setAudioSink(std::function<void(int frames)> sink);
// After this many presented frames, presentFrame ends the program with status 0.
void stopAfterFrames(long frames);
long framesPresented();

// The last presented picture, 320x240 0x00RRGGBB, and the live drawing surface.
const std::vector<uint32_t>& lastFrame();
const uint32_t* surfacePixels();
uint64_t hashPixels(const uint32_t* pixels);  // 64-bit FNV-1a of the 320x240 picture, a pixel a step
bool savePng(const std::vector<uint32_t>& pixels, const std::string& file);

const std::vector<SoundCall>& soundCalls();
double virtualNowMs();
// The title the runtime gave its (absent) window.
const std::string& windowTitle();

// Runs body (normally a call of programEntry) and returns the exit status: 0 after endProgram
// or stopAfterFrames, the runtime error code after a runtime error.
int run(const std::function<void()>& body);

}  // namespace headless
