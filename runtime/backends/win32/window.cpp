// One window, one GDI stretch per frame: nearest-neighbour scaling keeps the pixels square.
#include "runtime/backends/win32/window.h"

#include <windows.h>

#include "runtime/core/core.h"

namespace win32 {
namespace {

HWND window = nullptr;
bool closed = false;
// As the window's messages tell it, so every kind of activation (a click, Alt+Tab, the keyboard
// focus given back) resumes the game, and reading it costs no call into the system per key.
bool active = false;
int scale = 1;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        closed = true;
        return 0;
    case WM_ACTIVATE:  // a minimised window may be activated, but shows nothing to play
        active = LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
        break;
    case WM_ACTIVATEAPP:
        active = wParam != FALSE;
        break;
    case WM_SETFOCUS:
        active = true;
        break;
    case WM_KILLFOCUS:
        active = false;
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(nullptr);  // the game draws its own pointer
            return TRUE;
        }
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt+F4 is the runtime's to handle; keep Alt from opening the system menu.
        if (wParam == VK_F4) closed = true;
        return 0;
    case WM_SYSCHAR:
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void openWindow(const char* title, int width, int height) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "quirpWindow";
    RegisterClassA(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRect(&frame, style, FALSE);
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
    scale = core::fittingScale((work.right - work.left) - frameW, (work.bottom - work.top) - frameH, width, height);
    RECT client = {0, 0, width * scale, height * scale};
    AdjustWindowRect(&client, style, FALSE);
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int x = work.left + ((work.right - work.left) - w) / 2;
    const int y = work.top + ((work.bottom - work.top) - h) / 2;
    window = CreateWindowA("quirpWindow", title, style, x, y, w, h, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    pumpMessages();
}

void closeWindow() {
    if (window) DestroyWindow(window);
    window = nullptr;
    active = false;
}

void showPixels(const uint32_t* pixels, int width, int height) {
    if (!window) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(window);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, width * scale, height * scale, 0, 0, width, height, pixels, &info, DIB_RGB_COLORS,
                  SRCCOPY);
    ReleaseDC(window, dc);
}

bool pumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return !closed;
}

bool windowIsActive() { return window != nullptr && active; }

void setWindowTitle(const char* title) {
    if (window) SetWindowTextA(window, title);
}

void pointerInSurface(int& x, int& y) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    if (window) ScreenToClient(window, &p);
    // Points outside the window give positions beyond the surface; the core clamps them.
    x = p.x / scale;
    y = p.y / scale;
}

}  // namespace win32
