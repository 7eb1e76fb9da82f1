// The highscore file through the game's own load and save on the headless back end: any file
// loads or ends the program with error 3; a loaded table saves as exactly its three records, leaves
// nothing else in the folder, and loads back the same wherever a name can be read back whole.
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "runtime/backends/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kRecords = 3;
constexpr size_t kLineLimit = 1024;

struct Table {
    double scores[kRecords];
    std::string names[kRecords];
};

Table currentTable() {
    Table t;
    for (int i = 0; i < kRecords; ++i) {
        t.scores[i] = highscoreScores[i];
        t.names[i] = highscoreNames[i];
    }
    return t;
}

std::string recordBytes(const Table& t) {
    std::string bytes;
    for (int i = 0; i < kRecords; ++i) {
        const uint32_t score = uint32_t(t.scores[i]);
        for (int b = 0; b < 4; ++b) bytes.push_back(char(score >> (8 * b)));
        bytes += t.names[i] + "\n";
    }
    return bytes;
}

// A name comes back as it was saved unless the line limit cuts it or a carriage return ends it.
bool readsBackWhole(const Table& t) {
    for (const std::string& name : t.names)
        if (name.size() >= kLineLimit || (!name.empty() && name.back() == '\r')) return false;
    return true;
}

bool sameTable(const Table& a, const Table& b) {
    for (int i = 0; i < kRecords; ++i)
        if (a.scores[i] != b.scores[i] || a.names[i] != b.names[i]) return false;
    return true;
}

int filesInFolder() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder())) n += entry.exists();
    return n;
}

int loadFresh() {
    fuzz::startHeadless();
    return headless::run([] {
        sizeGameArrays();
        loadHighscores();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratchFile("hc.txt", data, size);
    const int loaded = loadFresh();
    FUZZ_CHECK(loaded == 0 || loaded == 3);
    if (loaded != 0) return 0;
    const Table table = currentTable();
    FUZZ_CHECK(lowestHighscore == table.scores[0]);
    FUZZ_CHECK(headless::run([] { saveHighscores(); }) == 0);
    FUZZ_CHECK(fuzz::readScratchFile("hc.txt") == recordBytes(table));
    FUZZ_CHECK(filesInFolder() == 1);
    FUZZ_CHECK(loadFresh() == 0);
    if (readsBackWhole(table)) FUZZ_CHECK(sameTable(currentTable(), table));
    return 0;
}
