// What the back ends' start-up takes from the core: the game's command line and the window scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/core.h"

TEST(JoinedCommandLine, EveryArgumentFollowedByOneBlank) {
    std::vector<std::string> words = {"quirp", "-a", "", "two words"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    EXPECT_EQ(core::joinedCommandLine(int(argv.size()), argv.data()), "quirp -a  two words ");
    EXPECT_EQ(core::joinedCommandLine(1, argv.data()), "quirp ");
    EXPECT_EQ(core::joinedCommandLine(0, argv.data()), "");
}

TEST(FittingScale, LargestWholeMultipleThatFits) {
    struct Case { int areaW, areaH, scale; } cases[] = {
        {1024, 768, 3},           // exactly 3x fits
        {1920, 1053, 4},          // height decides
        {1920, 1040, 4},          {2560, 1400, 5},
        {1366 - 2, 740 - 30, 2},  // a window frame pushes 3x out
        {959, 2000, 2},           // width decides, one pixel short of 3x
        {639, 480, 1},            {640, 480, 2},
        {320, 240, 1},            {300, 200, 1},  // smaller than the surface: never below 1
        {-10, 240, 1},            // a frame larger than the area
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::fittingScale(c.areaW, c.areaH), c.scale) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(core::fittingScale(1000, 1000, 100, 300), 3);
}
