// The bot's playthrough, replayed by quirp-headless: the replay must show what the bot saw, and
// the game must have gone through every mode and ended. The ctest fixtures write the files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks a bot's run against its replay by reading trace, hash and script files from
// PLAYTHROUGH_DIR. Text comparisons use firstDifference, so a failure shows the first line that
// differs. Trace::read turns the tab-separated trace into rows keyed by the header, and the mode
// and ending tests scan those rows for particular column values. readFile returns an empty string
// for a missing file, which makes the size assertions fail rather than the comparisons pass.
std::string readFile(const std::string& name) {
    std::ifstream in(std::string(PLAYTHROUGH_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses getline, so a trailing separator adds no empty last part. For example, "a\nb\n" gives two
// parts, and an empty text gives none.
std::vector<std::string> splitLines(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// The trace as rows of named columns, each value as quirp-headless printed it.
struct Trace {
    // Each map holds only the columns a line actually had. row.at on an absent column throws
    // std::out_of_range, which fails the test.
    std::vector<std::map<std::string, std::string>> rows;

    static Trace read(const std::string& name) {
        Trace trace;
        const std::vector<std::string> lines = splitLines(readFile(name), '\n');
        if (lines.empty()) return trace;
        // The first line names the columns. Extra cells beyond the header are dropped.
        const std::vector<std::string> header = splitLines(lines[0], '\t');
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = splitLines(lines[i], '\t');
            std::map<std::string, std::string> row;
            for (size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c];
            trace.rows.push_back(row);
        }
        return trace;
    }
};

// The first line where two texts part, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
    // Because of the splitting, "a\n" and "a" count as equal. Only differences in content are
    // reported.
    const std::vector<std::string> la = splitLines(a, '\n'), lb = splitLines(b, '\n');
    for (size_t i = 0; i < la.size() || i < lb.size(); ++i) {
        const std::string x = i < la.size() ? la[i] : "<end>", y = i < lb.size() ? lb[i] : "<end>";
        if (x != y) return "line " + std::to_string(i + 1) + ":\n  bot:    " + x + "\n  replay: " + y;
    }
    return "";
}

TEST(Playthrough, ReplayedTraceIsTheBotsTrace) {
    const std::string bot = readFile("bot.trace"), replay = readFile("replay.trace");
    // More than one line means a header plus at least one row.
    ASSERT_GT(splitLines(bot, '\n').size(), 1u) << "no trace from quirp-playbot in " << PLAYTHROUGH_DIR;
    EXPECT_EQ(firstDifference(bot, replay), "");
}

TEST(Playthrough, ReplayedFramesAreTheBotsFrames) {
    const std::string bot = readFile("bot.hashes"), replay = readFile("replay.hashes");
    ASSERT_FALSE(bot.empty());
    EXPECT_EQ(firstDifference(bot, replay), "");
}

TEST(Playthrough, SameSeedGivesTheSameScript) {
    const std::string first = readFile("bot.script"), second = readFile("again.script");
    // More than ten lines keeps a near-empty script from passing by matching another near-empty
    // one.
    ASSERT_GT(splitLines(first, '\n').size(), 10u);
    EXPECT_EQ(firstDifference(first, second), "");
}

// The two trace column names for one mode: the mode's flag and its started flag.
struct ModeFlags {
    const char* mode;
    const char* started;
};

// Lets gtest print a parameter by its mode name instead of raw bytes.
void PrintTo(const ModeFlags& flags, std::ostream* out) { *out << flags.mode; }

class EveryMode : public ::testing::TestWithParam<ModeFlags> {};

TEST_P(EveryMode, IsPlayed) {
    const Trace trace = Trace::read("replay.trace");
    bool played = false;
    // A mode counts only if both of its flags are 1 on the same row with gameState 10.
    for (const auto& row : trace.rows)
        played = played || (row.at("gameState") == "10" && row.at(GetParam().mode) == "1" &&
                             row.at(GetParam().started) == "1");
    EXPECT_TRUE(played) << GetParam().mode << " never set up while playing";
}

// The name generator makes test names such as IsPlayed/modeLabyrinth.
INSTANTIATE_TEST_SUITE_P(Playthrough, EveryMode,
                         ::testing::Values(ModeFlags{"modeTimeAttack", "timeAttackStarted"},
                                           ModeFlags{"modeLostFound", "lostFoundStarted"},
                                           ModeFlags{"modeLabyrinth", "labyrinthStarted"},
                                           ModeFlags{"modeMasquerade", "masqueradeStarted"}),
                         [](const ::testing::TestParamInfo<ModeFlags>& info) { return std::string(info.param.mode); });

// The game-over step leaves play for the menus with the energy refilled and the level back at 1.
TEST(Playthrough, GameEnds) {
    const Trace trace = Trace::read("replay.trace");
    bool over = false;
    // Starts at 1 so each row can be compared with the one before it. This means gameState 20 on
    // row 0 is never looked at.
    for (size_t i = 1; i < trace.rows.size(); ++i) {
        const auto &before = trace.rows[i - 1], &row = trace.rows[i];
        over = over || row.at("gameState") == "20" ||
               (before.at("gameState") == "10" && row.at("gameState") == "90" && row.at("energy") == "300" &&
                row.at("level") == "1");
    }
    EXPECT_TRUE(over);
}

TEST(Playthrough, ReachesTheNameEntry) {
    const Trace trace = Trace::read("replay.trace");
    bool shown = false;
    // Any single row with gameState 90 and menuScreen 6 is enough.
    for (const auto& row : trace.rows) shown = shown || (row.at("gameState") == "90" && row.at("menuScreen") == "6");
    EXPECT_TRUE(shown);
}

}  // namespace
