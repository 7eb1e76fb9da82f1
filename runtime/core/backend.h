// What each back end supplies to the portable core. Exactly one back end is linked into a
// program; the core calls these and nothing else of the platform.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace backend {

// Opens the place that shows 320x240 pixels (window, framebuffer, nothing). Called by startRuntime.
void open(const char* title, int width, int height);
// Shows one finished frame: width*height pixels, 0x00RRGGBB, rows top to bottom.
void present(const uint32_t* pixels, int width, int height);
// Handles pending window/device events; returns false when the user closed the window.
bool pumpEvents();
// PC pause: false while the window is not the active one (back ends without windows: true).
bool isActive();
void setTitle(const char* title);

// Key state at the moment of the call, by PC set-1 scan code 0..255 (extended keys 200..209).
bool keyDown(int scanCode);
// Pointer in surface pixels (the core clamps), and the two buttons.
void pointer(int& x, int& y, bool& button1, bool& button2);
// True when the platform's own quit chord is held (PC: left Alt + F4; handheld: both volume keys
// are reported as Esc instead, so false).
bool quitChordHeld();

// Monotonic milliseconds, any origin, with a fractional part.
double nowMs();
// Blocks for ms without handling input (game-visible sleeps and spins).
void sleepMs(double ms);
// Blocks until nowMs() >= deadline, handling window events meanwhile; returns false if the
// window was closed while waiting.
bool waitUntil(double deadlineMs);
// The game keeps reading the timer (timerWait) or the keys without presenting a frame: gives the
// processor back for a few milliseconds. A timer wait must keep its length, so a back end whose
// shortest sleep is much longer yields instead; a key must still be seen within a frame.
void restBetweenPolls(bool timerWait);

// Audio: the back end pulls mixed frames from the core mixer (mixer.h) on its own schedule.
// Called by startRuntime; a back end without an audio device does nothing.
void startAudio(int& sampleRate);
// The core calls these around every change of mixer state shared with an audio thread.
void lockAudio();
void unlockAudio();
// Called by the core at its waiting points (present, timer reads, sleeps, key reads) so that a
// back end without threads can feed its device; others do nothing.
void serviceAudio();

// True on the handheld: sounds are centred and may overlap themselves.
bool handheldSoundRules();

// Files: makes the program's folder the working folder (startRuntime); maps a game file name to
// the name to open (the handheld matches names without regard to case).
void enterProgramFolder();
std::string resolveFileName(const std::string& name);
// Opens an existing regular file for reading; null for anything else (a folder, a device, a
// FIFO), found out without waiting on it.
std::FILE* openRegularFile(const std::string& path);
// Creates a new file for writing; null when anything of that name exists, a link included.
std::FILE* createNewFile(const std::string& path);
// Pushes a written file to the storage device before it replaces the old one.
bool syncFile(std::FILE* file);
// Gives the finished file at from the name to, replacing any file of that name in one step, and
// makes the change itself outlast a power cut.
bool replaceFile(const std::string& from, const std::string& to);

// Leaves the program with the status; the headless back end hands control back to its caller.
[[noreturn]] void exitProgram(int status);

}  // namespace backend
