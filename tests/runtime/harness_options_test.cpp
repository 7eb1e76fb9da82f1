// The command line of quirp-headless.
#include <gtest/gtest.h>

#include "apps/headless/options.h"

namespace {

// The program name goes in front as argv[0], and argv points into the words' own storage, which
// this by-value copy keeps alive; a refusal must come with an error text and a success without
// one.
bool parse(std::vector<std::string> words, Options& options) {
    words.insert(words.begin(), "quirp-headless");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    std::string error;
    const bool ok = parseOptions(int(argv.size()), argv.data(), options, error);
    EXPECT_EQ(error.empty(), ok);
    return ok;
}

}  // namespace

TEST(HarnessOptions, ReadsEveryFlag) {
    Options o;
    ASSERT_TRUE(parse({"--dir", "d", "--seed", "4294967295", "--script", "s", "--frames", "30", "--shot", "2:a.png",
                       "--shot", "10:C:/b.png", "--hashes", "h", "--trace", "t", "--sounds", "n"},
                      o));
    EXPECT_EQ(o.dir, "d");
    EXPECT_TRUE(o.hasSeed);
    // The largest 32-bit value is accepted, while one more is refused in the next tests.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "s");
    EXPECT_EQ(o.frames, 30);
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].frame, 2);
    EXPECT_EQ(o.shots[0].file, "a.png");
    EXPECT_EQ(o.shots[1].frame, 10);
    // Only the first colon splits the frame from the file, so the file name keeps its own colons.
    EXPECT_EQ(o.shots[1].file, "C:/b.png");
    EXPECT_EQ(o.hashes, "h");
    EXPECT_EQ(o.trace, "t");
    EXPECT_EQ(o.sounds, "n");
}

TEST(HarnessOptions, NothingGivenMeansNoLimitsAndTheClockSeed) {
    Options o;
    ASSERT_TRUE(parse({}, o));
    EXPECT_FALSE(o.hasSeed);
    // -1 stands for no frame limit.
    EXPECT_EQ(o.frames, -1);
    EXPECT_TRUE(o.shots.empty());
}

TEST(HarnessOptions, RefusesWhatItDoesNotKnow) {
    // Each of these fails: a missing, non-numeric, negative or over-32-bit value, a shot without a
    // file or at frame 0, an unknown flag and a bare word.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--seed", "4294967296"}, {"--shot", "2"},
        {"--shot", "0:a.png"}, {"--shot", "2:"}, {"--speed", "3"}, {"stray"}};
    for (const auto& words : bad) {
        Options o;
        EXPECT_FALSE(parse(words, o)) << words[0];
    }
}
