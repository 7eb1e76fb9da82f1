// Scan codes name key positions; Windows reads keys by virtual key, so map once per code.
#include "runtime/backends/win32/keymap.h"

#include <windows.h>

namespace win32 {
namespace {

// Extended keys share their low code with a keypad key; these positions have their own virtual key.
int extendedKey(int scanCode) {
    switch (scanCode) {
    case 156: return VK_RETURN;  // keypad Enter answers as Enter
    case 157: return VK_RCONTROL;
    case 181: return VK_DIVIDE;
    case 184: return VK_RMENU;
    case 199: return VK_HOME;
    case 200: return VK_UP;
    case 201: return VK_PRIOR;
    case 203: return VK_LEFT;
    case 205: return VK_RIGHT;
    case 207: return VK_END;
    case 208: return VK_DOWN;
    case 209: return VK_NEXT;
    case 210: return VK_INSERT;
    case 211: return VK_DELETE;
    default: return 0;
    }
}

}  // namespace

int virtualKeyForScanCode(int scanCode) {
    static int table[256];
    static bool ready = false;
    if (!ready) {
        for (int code = 0; code < 256; ++code)
            table[code] = code >= 128 ? extendedKey(code) : int(MapVirtualKeyA(UINT(code), MAPVK_VSC_TO_VK_EX));
        table[0] = 0;
        ready = true;
    }
    return scanCode >= 0 && scanCode < 256 ? table[scanCode] : 0;
}

}  // namespace win32
