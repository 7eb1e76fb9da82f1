// What the back ends' start-up shares: the game's command line and the window's scale.
#include <algorithm>

#include "runtime/core/core.h"

namespace core {

std::string joinedCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) line.append(argv[i]).push_back(' ');
    return line;
}

int fittingScale(int areaW, int areaH, int w, int h) { return std::max(1, std::min(areaW / w, areaH / h)); }

}  // namespace core
