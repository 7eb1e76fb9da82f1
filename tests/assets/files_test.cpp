// The shipped highscore file reads through the game's file channels, and the generator writes
// the same bytes on every run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "asset_fixture.h"
#include "assets/asset_table.h"

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(AssetTest, ShippedHighscoresAreThreeAscendingRecordsTheTableCanShow) {
    double scores[3] = {};
    Text names[3];
    int status = headless::run([&] {
        openFileChannel(1, highscoreFile, 1);
        for (int i = 0; i < 3; ++i) {
            readUInt32(1, scores[i]);
            readTextLine(1, names[i]);
        }
        closeFileChannel(1);
    });
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 3; ++i) {
        // The table draws names of 1 to 9 letters; the keyboard types A to Z.
        EXPECT_GE(names[i].size(), 1u);
        EXPECT_LE(names[i].size(), 9u);
        for (char c : names[i]) EXPECT_TRUE(c >= 'A' && c <= 'Z') << names[i];
        if (i > 0) {
            EXPECT_LT(scores[i - 1], scores[i]);
        }
    }
    EXPECT_GT(scores[0], 0);
    std::string bytes = readAll(path(highscoreFile));
    EXPECT_EQ(bytes.size(), 15 + names[0].size() + names[1].size() + names[2].size());  // nothing after the third record
}

TEST_F(AssetTest, GeneratorWritesTheSameBytesOnEveryRun) {
    // Two fresh runs, not bin/: playing the game there rewrites "hc.txt".
    std::filesystem::path scratch = QUIRP_ASSET_SCRATCH;
    std::filesystem::remove_all(scratch);
    const std::filesystem::path stats = scratch / "stats.md";
    for (const char* run : {"a", "b"}) {
        std::string command = std::string("\"") + QUIRP_ASSETGEN + "\" \"" + (scratch / run).string() + "\"";
        if (run[0] == 'b') command += " --sound-stats > \"" + stats.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The second run also printed the sound figures: a table row for every sound and the music.
    const std::string table = readAll(stats);
    for (const AssetSlot& a : soundAssets) EXPECT_NE(table.find("| " + std::string(a.file) + " |"), std::string::npos) << a.file;
    EXPECT_NE(table.find("| " + std::string(musicFile)), std::string::npos);
    std::vector<std::string> files = {musicFile, highscoreFile};
    for (const AssetSlot& a : pictureAssets) files.push_back(a.file);
    for (const AssetSlot& a : fontAssets) files.push_back(a.file);
    for (const AssetSlot& a : soundAssets) files.push_back(a.file);
    for (const std::string& f : files) {
        std::string first = readAll(scratch / "a" / f);
        EXPECT_FALSE(first.empty()) << f;
        EXPECT_TRUE(first == readAll(scratch / "b" / f)) << f << " differs between two runs";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / "a"), std::filesystem::directory_iterator()),
              std::ptrdiff_t(files.size()));  // nothing else is written
    std::filesystem::remove_all(scratch);
}
