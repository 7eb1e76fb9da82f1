// The Windows back end on the Win32 API alone: a GDI window, keys and pointer, waveOut sound.
// It does not: go full screen, or offer any menu of its own.
#include "runtime/core/backend.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <string>

#include "platform/scancodes.h"
#include "runtime/backends/win32/keymap.h"
#include "runtime/backends/win32/window.h"
#include "runtime/backends/win32/wave_sink.h"

namespace {
double counterToMs = 0;
CRITICAL_SECTION audioLock;
bool audioLockReady = false;
}  // namespace

namespace backend {

void open(const char* title, int width, int height) { win32::openWindow(title, width, height); }
void present(const uint32_t* pixels, int width, int height) { win32::showPixels(pixels, width, height); }
bool pumpEvents() { return win32::pumpMessages(); }
bool isActive() { return win32::windowIsActive(); }
void setTitle(const char* title) { win32::setWindowTitle(title); }

bool keyDown(int scanCode) {
    const int vk = win32::virtualKeyForScanCode(scanCode);
    if (vk == 0 || !win32::windowIsActive()) return false;
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

void pointer(int& x, int& y, bool& button1, bool& button2) {
    win32::pointerInSurface(x, y);
    const bool active = win32::windowIsActive();
    button1 = active && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    button2 = active && (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

bool quitChordHeld() {
    return keyDown(ScanLeftAlt) && keyDown(ScanF4);
}

double nowMs() {
    LARGE_INTEGER count;
    if (counterToMs == 0) {
        LARGE_INTEGER freq;
        QueryPerformanceFrequency(&freq);
        counterToMs = 1000.0 / double(freq.QuadPart);
        timeBeginPeriod(1);  // finer Sleep granularity for frame pacing
    }
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) * counterToMs;
}

void sleepMs(double ms) {
    if (ms > 0) Sleep(DWORD(ms));
}

// As on the desktop: until a message comes (a key at once) or the time is up. The device choice
// presents no frames for as long as the player likes: its messages are handled here, or Windows
// would take the window for hung.
void restBetweenPolls(bool timerWait) {
    win32::pumpMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timerWait ? 4 : 10, QS_ALLINPUT);
}

bool waitUntil(double deadlineMs) {
    for (;;) {
        if (!win32::pumpMessages()) return false;
        const double left = deadlineMs - nowMs();
        if (left <= 0) return true;
        // Wake early for input so messages are handled while we wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
    }
}

void startAudio(int& sampleRate) {
    if (!audioLockReady) {
        InitializeCriticalSection(&audioLock);
        audioLockReady = true;
    }
    sampleRate = win32::startWaveSink(44100);
}

void lockAudio() {
    if (audioLockReady) EnterCriticalSection(&audioLock);
}
void unlockAudio() {
    if (audioLockReady) LeaveCriticalSection(&audioLock);
}
void serviceAudio() {}
bool handheldSoundRules() { return false; }

void enterProgramFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    std::string dir(path, n);
    const size_t slash = dir.find_last_of("\\/");
    if (slash != std::string::npos) SetCurrentDirectoryA(dir.substr(0, slash).c_str());
}

std::string resolveFileName(const std::string& name) { return name; }

[[noreturn]] void exitProgram(int status) {
    win32::stopWaveSink();
    win32::closeWindow();
    std::fflush(nullptr);
    ExitProcess(UINT(status));
}

}  // namespace backend
