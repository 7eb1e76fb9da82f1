// Program entry of the Windows build: hands the game its instance, command line and show mode.
#include <windows.h>

#include "platform/platform.h"
#include "runtime/backends/win32/command_line.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    const double showMode = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    const Text arguments = win32::argumentsAfterProgramName(GetCommandLineA());
    programEntry(double(reinterpret_cast<uintptr_t>(instance)), 0, arguments, showMode);
    return 0;
}
