// Desktop back end on SDL2: a window showing the surface at a whole-number scale, keyboard and
// pointer, an audio device fed by the core mixer, the clock, the program folder and the exit.
// It does not do: full screen, multisampling, a grabbed pointer, a debugging mode, resizing by
// the user, any display but the first; without an audio device the game runs silent.
#include "runtime/core/backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/backends/sdl2/events.h"
#include "runtime/backends/sdl2/layout.h"
#include "runtime/backends/sdl2/sound.h"
#include "runtime/core/core.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // the surface
    bool closed = false;
    double lastPoll = -1e9;
};

Window win;

[[noreturn]] void failToOpen(const char* what) {
    std::fprintf(stderr, "quirp: cannot %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

SDL_Rect usableArea() {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 || SDL_GetDisplayBounds(0, &area) == 0) return area;
    return {0, 0, win.width, win.height};
}

// The frame's size is known only once the window manager has decorated the shown window.
void fitToDesktop() {
    const SDL_Rect area = usableArea();
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(win.window, &top, &left, &bottom, &right);
    const int scale = core::fittingScale(area.w - left - right, area.h - top - bottom, win.width, win.height);
    const int w = win.width * scale, h = win.height * scale;
    SDL_SetWindowSize(win.window, w, h);
    SDL_SetWindowPosition(win.window, area.x + left + (area.w - w - left - right) / 2,
                          area.y + top + (area.h - h - top - bottom) / 2);
}

// Without a display SDL falls back to a window nobody sees; then the game would wait unseen for
// a key. Such a driver is accepted only when asked for by name (SDL_VIDEODRIVER).
void requireVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_SetError("no display found");
        failToOpen("open the window");
    }
}

void createWindow(const char* title) {
    const SDL_Rect area = usableArea();
    const int scale = core::fittingScale(area.w, area.h, win.width, win.height);
    win.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  win.width * scale, win.height * scale, SDL_WINDOW_HIDDEN);
    if (!win.window) failToOpen("open the window");
    SDL_ShowWindow(win.window);
    fitToDesktop();
    SDL_RaiseWindow(win.window);
}

void createRenderer() {
    win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) failToOpen("draw in the window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    win.width, win.height);
    if (!win.texture) failToOpen("make the window's picture");
    SDL_SetTextureScaleMode(win.texture, SDL_ScaleModeNearest);
    // The surface's top byte is not alpha: copy, never blend.
    SDL_SetTextureBlendMode(win.texture, SDL_BLENDMODE_NONE);
}

sdl2::Placement placement() {
    int drawW = 0, drawH = 0;
    SDL_GetRendererOutputSize(win.renderer, &drawW, &drawH);
    return sdl2::placeSurface(drawW, drawH, win.width, win.height);
}

// Shows what the texture holds, on black where the window is larger than the scaled surface.
void redraw() {
    const sdl2::Placement p = placement();
    const SDL_Rect target{p.x, p.y, win.width * p.scale, win.height * p.scale};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &target);
    SDL_RenderPresent(win.renderer);
}

void handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) win.closed = true;
    if (event.type != SDL_WINDOWEVENT) return;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) win.closed = true;
    // A paused game presents nothing; the window must still show its last frame.
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw();
}

void drainEvents() {
    if (!win.window) return;
    win.lastPoll = backend::nowMs();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

}  // namespace

void sdl2::pollEventsIfDue() {
    if (backend::nowMs() - win.lastPoll >= 1.0) drainEvents();
}

namespace backend {

void open(const char* title, int width, int height) {
    // Ctrl+C and kill end the program at once, also in loops that present no frame.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) failToOpen("start the video system");
    requireVisibleDisplay();
    win.width = width;
    win.height = height;
    createWindow(title);
    createRenderer();
    SDL_ShowCursor(SDL_DISABLE);
    // Keys are read as state only: no input method may hold key presses back for composing.
    SDL_StopTextInput();
    redraw();
}

void present(const uint32_t* pixels, int width, int /*height: the texture's*/) {
    SDL_UpdateTexture(win.texture, nullptr, pixels, width * int(sizeof(uint32_t)));
    redraw();
    sdl2::startAudioPlayback();
}

bool pumpEvents() {
    drainEvents();
    return !win.closed;
}

bool isActive() {
    sdl2::pollEventsIfDue();
    return (SDL_GetWindowFlags(win.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void setTitle(const char* title) { SDL_SetWindowTitle(win.window, title); }

void pointer(int& x, int& y, bool& button1, bool& button2) {
    sdl2::pollEventsIfDue();
    int wx = 0, wy = 0, windowW = 1, windowH = 1, drawW = 1, drawH = 1;
    const Uint32 buttons = SDL_GetMouseState(&wx, &wy);
    // Window and drawable sizes differ on high-density screens.
    SDL_GetWindowSize(win.window, &windowW, &windowH);
    SDL_GetRendererOutputSize(win.renderer, &drawW, &drawH);
    const sdl2::Placement p = placement();
    x = sdl2::surfaceCoordinate(wx * drawW / std::max(windowW, 1), p.x, p.scale);
    y = sdl2::surfaceCoordinate(wy * drawH / std::max(windowH, 1), p.y, p.scale);
    button1 = (buttons & SDL_BUTTON_LMASK) != 0;
    button2 = (buttons & SDL_BUTTON_RMASK) != 0;
}

// Sleeps until the window has an event (a key ends the rest at once) or the time is up. Each
// wake-up has a cost of its own (in a busy virtual machine a loop of nothing but 1 ms sleeps took
// 8-10 % of a core): timer waits, of 200 ms and more, end at most 4 ms late.
void restBetweenPolls(bool timerWait) {
    drainEvents();
    SDL_WaitEventTimeout(nullptr, timerWait ? 4 : 10);
}

bool waitUntil(double deadlineMs) {
    for (;;) {
        drainEvents();
        if (win.closed) return false;
        const double left = deadlineMs - nowMs();
        if (left <= 0) return true;
        SDL_Delay(Uint32(std::clamp(left, 1.0, 4.0)));
    }
}

}  // namespace backend
