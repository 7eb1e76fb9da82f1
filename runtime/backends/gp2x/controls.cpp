// Pure translations for the handheld back end; the host tests check them as tables.
#include "runtime/backends/gp2x/controls.h"

#include <cctype>
#include <cstdlib>

#include "platform/scancodes.h"

namespace gp2x {

// Esc answers only while both volume buttons are held together. An arrow answers to its own bit
// and to both diagonals that contain it, so UpLeft (bit 1) answers ScanUp and ScanLeft. Any
// unlisted code answers false.
bool buttonsAnswer(uint32_t word, int scanCode) {
    word &= 0x7FFFFu;  // bit 19 and above are not buttons
    switch (scanCode) {
    case ScanEscape: return (word & VolUp) && (word & VolDown);
    case ScanA:
    case ScanZ: return word & A;
    case ScanX: return word & B;
    case ScanSpace: return word & Click;
    case ScanUp: return word & (Up | UpLeft | UpRight);
    case ScanLeft: return word & (Left | UpLeft | DownLeft);
    case ScanRight: return word & (Right | UpRight | DownRight);
    case ScanDown: return word & (Down | DownLeft | DownRight);
    case ScanPageUp: return word & VolUp;
    case ScanPageDown: return word & VolDown;
    default: return false;
    }
}

// The seven numbers are read in order into a local copy, so out keeps its old values whenever this
// returns false.
bool parseCalibration(const std::string& text, Calibration& out) {
    Calibration read;
    const char* p = text.c_str();
    for (long& value : read.a) {
        char* end = nullptr;
        value = std::strtol(p, &end, 10);
        if (end == p) return false;
        p = end;
    }
    // A zero divisor is refused because touchFromRecord divides by a[6].
    if (read.a[6] == 0) return false;
    out = read;
    return true;
}

Touch touchFromRecord(const uint8_t record[8], const Calibration& c) {
    auto u16 = [&](int i) { return long(record[i] | (record[i + 1] << 8)); };
    Touch t;
    const long pressure = u16(0), rx = u16(2), ry = u16(4);
    t.touched = pressure != 0;
    // A release leaves x and y at 0; readTouch keeps the last pressed position instead.
    if (!t.touched) return t;
    // With the defaults and rx = 1000: (6203000 - 1501397) / 65536 = 71, truncated toward zero.
    // Results outside the screen are then clamped.
    const long long x = (c.a[0] * (long long)rx + c.a[1] * (long long)ry + c.a[2]) / c.a[6];
    const long long y = (c.a[3] * (long long)rx + c.a[4] * (long long)ry + c.a[5]) / c.a[6];
    t.x = int(x < 0 ? 0 : x > 319 ? 319 : x);
    t.y = int(y < 0 ? 0 : y > 239 ? 239 : y);
    return t;
}

// The shift is the floor of log2 of fragmentBytes: 1024 gives 10 and 1000 gives 9. Any size below
// 2 gives 0.
uint32_t fragmentWord(int fragments, int fragmentBytes) {
    uint32_t shift = 0;
    while ((1 << (shift + 1)) <= fragmentBytes) ++shift;
    return (uint32_t(fragments) << 16) | shift;
}

// Only entries of the same length are compared, and the first match in listing order wins.
std::string matchIgnoringCase(const std::string& name, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (entry.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(entry[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return entry;
    }
    return "";
}

}  // namespace gp2x
