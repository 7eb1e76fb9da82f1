// The set-1 codes of a standard PC keyboard by SDL scancode.
#include "runtime/backends/sdl2/keymap.h"

#include <array>
#include <utility>

#include "platform/scancodes.h"

namespace sdl2 {
namespace {

// Each pair is a set-1 code and the SDL key at the same position on a standard PC keyboard. The
// list is read only while byCode runs at compile time, so a code outside 0..255 stops the build
// instead of writing past the table.
constexpr std::pair<int, SDL_Scancode> kKeys[] = {
    {ScanEscape, SDL_SCANCODE_ESCAPE}, {Scan1, SDL_SCANCODE_1}, {Scan2, SDL_SCANCODE_2},
    {Scan3, SDL_SCANCODE_3}, {Scan4, SDL_SCANCODE_4}, {Scan5, SDL_SCANCODE_5}, {Scan6, SDL_SCANCODE_6},
    {Scan7, SDL_SCANCODE_7}, {Scan8, SDL_SCANCODE_8}, {Scan9, SDL_SCANCODE_9}, {Scan0, SDL_SCANCODE_0},
    {ScanMinus, SDL_SCANCODE_MINUS}, {ScanEquals, SDL_SCANCODE_EQUALS}, {ScanBackspace, SDL_SCANCODE_BACKSPACE},
    {ScanTab, SDL_SCANCODE_TAB}, {ScanQ, SDL_SCANCODE_Q}, {ScanW, SDL_SCANCODE_W}, {ScanE, SDL_SCANCODE_E},
    {ScanR, SDL_SCANCODE_R}, {ScanT, SDL_SCANCODE_T}, {ScanY, SDL_SCANCODE_Y}, {ScanU, SDL_SCANCODE_U},
    {ScanI, SDL_SCANCODE_I}, {ScanO, SDL_SCANCODE_O}, {ScanP, SDL_SCANCODE_P},
    {ScanLeftBracket, SDL_SCANCODE_LEFTBRACKET}, {ScanRightBracket, SDL_SCANCODE_RIGHTBRACKET},
    {ScanReturn, SDL_SCANCODE_RETURN}, {ScanLeftCtrl, SDL_SCANCODE_LCTRL}, {ScanA, SDL_SCANCODE_A},
    {ScanS, SDL_SCANCODE_S}, {ScanD, SDL_SCANCODE_D}, {ScanF, SDL_SCANCODE_F}, {ScanG, SDL_SCANCODE_G},
    {ScanH, SDL_SCANCODE_H}, {ScanJ, SDL_SCANCODE_J}, {ScanK, SDL_SCANCODE_K}, {ScanL, SDL_SCANCODE_L},
    {ScanSemicolon, SDL_SCANCODE_SEMICOLON}, {ScanApostrophe, SDL_SCANCODE_APOSTROPHE},
    {ScanGrave, SDL_SCANCODE_GRAVE}, {ScanLeftShift, SDL_SCANCODE_LSHIFT},
    {ScanBackslash, SDL_SCANCODE_BACKSLASH}, {ScanZ, SDL_SCANCODE_Z}, {ScanX, SDL_SCANCODE_X},
    {ScanC, SDL_SCANCODE_C}, {ScanV, SDL_SCANCODE_V}, {ScanB, SDL_SCANCODE_B}, {ScanN, SDL_SCANCODE_N},
    {ScanM, SDL_SCANCODE_M}, {ScanComma, SDL_SCANCODE_COMMA}, {ScanPeriod, SDL_SCANCODE_PERIOD},
    {ScanSlash, SDL_SCANCODE_SLASH}, {ScanRightShift, SDL_SCANCODE_RSHIFT},
    {ScanKeypadMultiply, SDL_SCANCODE_KP_MULTIPLY}, {ScanLeftAlt, SDL_SCANCODE_LALT},
    {ScanSpace, SDL_SCANCODE_SPACE}, {ScanCapsLock, SDL_SCANCODE_CAPSLOCK}, {ScanF1, SDL_SCANCODE_F1},
    {ScanF2, SDL_SCANCODE_F2}, {ScanF3, SDL_SCANCODE_F3}, {ScanF4, SDL_SCANCODE_F4}, {ScanF5, SDL_SCANCODE_F5},
    {ScanF6, SDL_SCANCODE_F6}, {ScanF7, SDL_SCANCODE_F7}, {ScanF8, SDL_SCANCODE_F8}, {ScanF9, SDL_SCANCODE_F9},
    {ScanF10, SDL_SCANCODE_F10}, {ScanNumLock, SDL_SCANCODE_NUMLOCKCLEAR},
    {ScanScrollLock, SDL_SCANCODE_SCROLLLOCK}, {ScanKeypad7, SDL_SCANCODE_KP_7},
    {ScanKeypad8, SDL_SCANCODE_KP_8}, {ScanKeypad9, SDL_SCANCODE_KP_9},
    {ScanKeypadMinus, SDL_SCANCODE_KP_MINUS}, {ScanKeypad4, SDL_SCANCODE_KP_4},
    {ScanKeypad5, SDL_SCANCODE_KP_5}, {ScanKeypad6, SDL_SCANCODE_KP_6}, {ScanKeypadPlus, SDL_SCANCODE_KP_PLUS},
    {ScanKeypad1, SDL_SCANCODE_KP_1}, {ScanKeypad2, SDL_SCANCODE_KP_2}, {ScanKeypad3, SDL_SCANCODE_KP_3},
    {ScanKeypad0, SDL_SCANCODE_KP_0}, {ScanKeypadPeriod, SDL_SCANCODE_KP_PERIOD},
    {ScanNonUsBackslash, SDL_SCANCODE_NONUSBACKSLASH}, {ScanF11, SDL_SCANCODE_F11}, {ScanF12, SDL_SCANCODE_F12},
    // extended keys
    {ScanKeypadEnter, SDL_SCANCODE_KP_ENTER}, {ScanRightCtrl, SDL_SCANCODE_RCTRL},
    {ScanKeypadDivide, SDL_SCANCODE_KP_DIVIDE}, {ScanPrintScreen, SDL_SCANCODE_PRINTSCREEN},
    {ScanRightAlt, SDL_SCANCODE_RALT}, {ScanPause, SDL_SCANCODE_PAUSE}, {ScanHome, SDL_SCANCODE_HOME},
    {ScanUp, SDL_SCANCODE_UP}, {ScanPageUp, SDL_SCANCODE_PAGEUP}, {ScanLeft, SDL_SCANCODE_LEFT},
    {ScanRight, SDL_SCANCODE_RIGHT}, {ScanEnd, SDL_SCANCODE_END}, {ScanDown, SDL_SCANCODE_DOWN},
    {ScanPageDown, SDL_SCANCODE_PAGEDOWN}, {ScanInsert, SDL_SCANCODE_INSERT}, {ScanDelete, SDL_SCANCODE_DELETE},
    {ScanLeftGui, SDL_SCANCODE_LGUI}, {ScanRightGui, SDL_SCANCODE_RGUI},
    {ScanApplication, SDL_SCANCODE_APPLICATION},
};

// Turns the pair list into a table indexed by code, so each lookup is a single array read instead
// of a search through the pairs; a code missing from the list stays unknown.
constexpr std::array<SDL_Scancode, 256> byCode() {
    std::array<SDL_Scancode, 256> table{};
    // Every slot starts as SDL_SCANCODE_UNKNOWN, which keyDown in keys.cpp takes to mean that no
    // key answers, so it returns false without reading the keyboard state.
    table.fill(SDL_SCANCODE_UNKNOWN);
    // Pairs are written in list order, so if a code appeared twice the later pair would silently
    // win.
    for (const auto& [code, scancode] : kKeys) table[code] = scancode;
    return table;
}

// Being constexpr, the table is built by the compiler: nothing runs at start-up, and it is ready
// before any static code could ask for a key.
constexpr std::array<SDL_Scancode, 256> kByCode = byCode();

}  // namespace

// Codes outside 0..255 are answered without indexing: for example -1 or 300 give
// SDL_SCANCODE_UNKNOWN, just as an in-range code with no pair does.
SDL_Scancode scancodeForSetOne(int code) {
    return code >= 0 && code < 256 ? kByCode[code] : SDL_SCANCODE_UNKNOWN;
}

}  // namespace sdl2
