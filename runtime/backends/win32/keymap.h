// PC set-1 scan codes (the extended keys as 0x80 + code) to Windows virtual keys.
#pragma once

namespace win32 {
// 0 when no key answers to the code.
int virtualKeyForScanCode(int scanCode);
}
