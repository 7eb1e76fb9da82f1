// The highscore file: the exact record bytes both ways, the files that end the program, and a
// save that fails without losing the table already on disk.
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/game/game_fixture.h"

namespace fs = std::filesystem;

namespace {

// Values above 127 become negative chars but keep the same byte.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(char(v));
    return out;
}

// These are the file bytes that the first fileCase pairs with scores 120, 200 and 310 and the
// names ACE, BOLT and CHAMP.
const std::string aceBoltChamp = bytes({0x78, 0x00, 0x00, 0x00, 0x41, 0x43, 0x45, 0x0A, 0xC8, 0x00, 0x00, 0x00, 0x42, 0x4F,
                                        0x4C, 0x54, 0x0A, 0x36, 0x01, 0x00, 0x00, 0x43, 0x48, 0x41, 0x4D, 0x50, 0x0A});

// No assets are provided, so the scratch folder holds only what each test writes.
class HighscoreFileTest : public GameTest {
protected:
    fs::path folder;
    fs::path file;

    void SetUp() override {
        GameTest::SetUp();
        folder = scratchFolder();
        file = folder / "hc.txt";
        // This is set after GameTest::SetUp, whose resetBackEnd points the program folder at
        // QUIRP_ASSET_DIR.
        headless::setProgramFolder(folder.string());
    }
    // Each case calls this again, starting the runtime afresh without resetting the back end.
    void start() {
        startRuntimeAsTheProgramDoes();
        sizeGameArrays();
    }
    // Binary mode writes the bytes exactly as given, replacing any earlier file.
    void writeFile(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    std::string readFile() { return readFileBytes(file); }
    void setTable(const double (&scores)[3], const std::string (&names)[3]) {
        for (int i = 0; i < 3; ++i) {
            highscoreScores[i] = scores[i];
            highscoreNames[i] = names[i];
        }
    }
};

struct FileCase {
    const char* what;
    double scores[3];
    std::string names[3];
    std::string file;
};

// The cases cover scores 0 and 4294967295, the largest 32-bit unsigned value, an empty name and a
// 1023-byte name.
const FileCase fileCases[] = {
    {"ace bolt champ", {120, 200, 310}, {"ACE", "BOLT", "CHAMP"}, aceBoltChamp},
    {"70000 and an empty name", {0, 70000, 4294967295.0}, {"A", "", "Z"},
     bytes({0, 0, 0, 0, 'A', 0x0A, 0x70, 0x11, 0x01, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 'Z', 0x0A})},
    {"name of 1023 bytes", {1, 2, 3}, {"A", std::string(1023, 'Q'), "C"},
     bytes({1, 0, 0, 0, 'A', 0x0A, 2, 0, 0, 0}) + std::string(1023, 'Q') + bytes({0x0A, 3, 0, 0, 0, 'C', 0x0A})},
};

TEST_F(HighscoreFileTest, SaveWritesExactlyTheThreeRecords) {
    for (const FileCase& c : fileCases) {
        SCOPED_TRACE(c.what);
        start();
        setTable(c.scores, c.names);
        // Row 3 is filled so that any write beyond the three records would show.
        highscoreScores[3] = 999;
        highscoreNames[3] = "NEVER";
        ASSERT_EQ(headless::run([] { saveHighscores(); }), 0);
        EXPECT_EQ(readFile(), c.file);
        // The folder must still hold a single entry, so no other file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(HighscoreFileTest, LoadReadsTheRecordsBack) {
    for (const FileCase& c : fileCases) {
        SCOPED_TRACE(c.what);
        start();
        writeFile(c.file);
        ASSERT_EQ(headless::run([] { loadHighscores(); }), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(highscoreScores[i], c.scores[i]);
            EXPECT_EQ(highscoreNames[i], c.names[i]);
        }
        // The threshold comes from the file's first record. Row 3 is reset to 40 and "Player 4".
        EXPECT_EQ(lowestHighscore, c.scores[0]);
        EXPECT_EQ(highscoreScores[3], 40);
        EXPECT_EQ(highscoreNames[3], "Player 4");
    }
}

// The records are not ascending, yet the threshold takes the first record's 300, not the smallest
// score, 5. A carriage return before a line feed is dropped from the name, and bytes after the
// third record are ignored.
TEST_F(HighscoreFileTest, LoadKeepsTheFileOrderAndDropsCarriageReturns) {
    start();
    writeFile(bytes({0x2C, 0x01, 0, 0, 'H', 'I', 0x0D, 0x0A, 200, 0, 0, 0, 'M', 'I', 'D', 0x0D, 0x0A, 5, 0, 0, 0,
                     'L', 'O', 0x0A, 'j', 'u', 'n', 'k'}));
    ASSERT_EQ(headless::run([] { loadHighscores(); }), 0);
    EXPECT_EQ(highscoreScores[0], 300);
    EXPECT_EQ(highscoreNames[0], "HI");
    EXPECT_EQ(highscoreNames[1], "MID");
    EXPECT_EQ(highscoreScores[2], 5);
    EXPECT_EQ(highscoreNames[2], "LO");
    EXPECT_EQ(lowestHighscore, 300);
}

TEST_F(HighscoreFileTest, FilesTooShortEndTheProgramWithError3) {
    const std::string shortFiles[] = {
        "",
        bytes({0x78, 0x00}),
        aceBoltChamp.substr(0, 17),  // two records, no third score
        aceBoltChamp.substr(0, 21),  // third score without its name line
    };
    for (const std::string& content : shortFiles) {
        SCOPED_TRACE(content.size());
        start();
        writeFile(content);
        EXPECT_EQ(headless::run([] { loadHighscores(); }), ErrorFileAccess);
    }
}

// The scratch folder has no hc.txt, so the program ends before presenting any frame.
TEST_F(HighscoreFileTest, WithoutTheFileTheProgramEndsAtStartUpAndCreatesNone) {
    EXPECT_EQ(runProgram("", 10), ErrorFileAccess);
    EXPECT_EQ(headless::framesPresented(), 0);
    EXPECT_FALSE(fs::exists(file));
}

// A write cap stands in for a full disk: nothing at all fits, or the disk fills part-way.
#if __has_include(<sys/resource.h>)
TEST_F(HighscoreFileTest, FailedSaveKeepsThePreviousFile) {
    // Caps of 0 and 10 bytes are tried through RLIMIT_FSIZE. SIGXFSZ is ignored so an oversized
    // write fails with an error instead of killing the test process. The saved limit is restored
    // before the checks.
    for (rlim_t room : {rlim_t(0), rlim_t(10)}) {
        SCOPED_TRACE(room);
        start();
        writeFile(aceBoltChamp);
        setTable({1, 2, 3}, {"XAVER", "YVES", "ZORRO"});
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit capped = saved;
        capped.rlim_cur = room;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &capped);
        const int status = headless::run([] { saveHighscores(); });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        // The old file must survive untouched, and no other file may be left in the folder.
        EXPECT_EQ(status, 3);
        EXPECT_EQ(readFile(), aceBoltChamp);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}
#endif

}  // namespace
