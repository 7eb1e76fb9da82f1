// The game's window: a client area of a whole multiple of 320x240, painted with GDI.
#pragma once

#include <cstdint>

namespace win32 {
void openWindow(const char* title, int width, int height);
void closeWindow();
void showPixels(const uint32_t* pixels, int width, int height);
bool pumpMessages();  // false once the window has been closed
bool windowIsActive();
void setWindowTitle(const char* title);
void pointerInSurface(int& x, int& y);  // surface pixels, not clamped
}  // namespace win32
