// The handheld's buttons (one word from /dev/GPIO) as PC scan codes, the touch calibration, and
// the display's pixel format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gp2x {

enum Button : uint32_t {
    Up = 1u << 0, UpLeft = 1u << 1, Left = 1u << 2, DownLeft = 1u << 3, Down = 1u << 4, DownRight = 1u << 5,
    Right = 1u << 6, UpRight = 1u << 7, Start = 1u << 8, Select = 1u << 9, L = 1u << 10, R = 1u << 11,
    A = 1u << 12, B = 1u << 13, X = 1u << 14, Y = 1u << 15, VolUp = 1u << 16, VolDown = 1u << 17,
    Click = 1u << 18
};

// Whether the buttons held in word answer to the scan code.
bool buttonsAnswer(uint32_t word, int scanCode);

// /etc/pointercal: x' = (a0 x + a1 y + a2) / a6, y' = (a3 x + a4 y + a5) / a6.
struct Calibration {
    long a[7] = {6203, 0, -1501397, 0, -4200, 16132680, 65536};
};
// Reads the seven numbers; false (and the defaults kept) when the text doesn't hold them.
bool parseCalibration(const std::string& text, Calibration& out);

struct Touch {
    bool touched = false;
    int x = 0, y = 0;  // surface pixels, clamped to 0..319 / 0..239
};
// One 8-byte record of the touch screen: little-endian u16 pressure, x, y, pad.
Touch touchFromRecord(const uint8_t record[8], const Calibration& calibration);

// SNDCTL_DSP_SETFRAGMENT's word: fragment count in the high half, log2 of the size in the low.
uint32_t fragmentWord(int fragments, int fragmentBytes);

// The entry of a folder that names the same file as name without regard to case ("" if none).
std::string matchIgnoringCase(const std::string& name, const std::vector<std::string>& entries);

// A pixel 0x00RRGGBB as the display takes it, RGB565: red and blue are cut in one step, then red
// is moved down beside green (its copy above bit 15 drops out): four ARM instructions.
inline uint16_t rgb565(uint32_t p) {
    const uint32_t redBlue = p >> 3 & 0x1F001F;
    return uint16_t(redBlue | (redBlue | (p & 0xFC00)) >> 5);
}

}  // namespace gp2x
