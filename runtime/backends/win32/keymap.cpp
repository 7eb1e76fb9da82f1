// Scan codes name key positions; Windows reads keys by virtual key, so map once per code.
#include "runtime/backends/win32/keymap.h"

#include <windows.h>

#include "platform/scancodes.h"

namespace win32 {
namespace {

// Extended keys share their low code with a keypad key; these positions have their own virtual key.
int extendedKey(int scanCode) {
    switch (scanCode) {
    case ScanKeypadEnter: return VK_RETURN;  // keypad Enter answers as Enter
    case ScanRightCtrl: return VK_RCONTROL;
    case ScanKeypadDivide: return VK_DIVIDE;
    case ScanRightAlt: return VK_RMENU;
    case ScanHome: return VK_HOME;
    case ScanUp: return VK_UP;
    case ScanPageUp: return VK_PRIOR;
    case ScanLeft: return VK_LEFT;
    case ScanRight: return VK_RIGHT;
    case ScanEnd: return VK_END;
    case ScanDown: return VK_DOWN;
    case ScanPageDown: return VK_NEXT;
    case ScanInsert: return VK_INSERT;
    case ScanDelete: return VK_DELETE;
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
