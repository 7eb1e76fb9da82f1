// The highscore file that ships with the game: three records, lowest score first, each a
// 4-byte little-endian score, the name and a line feed.
#include <cstdint>

#include "assets.h"

namespace gen {

std::string makeHighscoreFile() {
    const struct {
        uint32_t score;
        const char* name;
    } table[3] = {{500, "PIP"}, {1500, "DOT"}, {3000, "ZAZA"}};
    std::string out;
    for (const auto& e : table) {
        for (int i = 0; i < 4; ++i) out.push_back(char((e.score >> (8 * i)) & 0xff));
        out += e.name;
        out.push_back('\n');
    }
    return out;
}

}  // namespace gen
