// Texts and checked arrays.
#include "tests/runtime/fixture.h"

struct SubstringCase {
    double start, count;
    const char* expected;
};

class Substring : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(Substring, CutsAsTheTextAllows) {
    const SubstringCase& c = GetParam();
    EXPECT_EQ(extractSubstring("Player 1", c.start, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Substring,
                         ::testing::Values(SubstringCase{0, 2, "Pl"}, SubstringCase{0, 0, ""},
                                           SubstringCase{0, -1, ""}, SubstringCase{3, 100, "yer 1"},
                                           SubstringCase{7, 1, "1"}, SubstringCase{8, 1, ""},
                                           SubstringCase{-1, 3, ""}, SubstringCase{2.9, 2.9, "ay"}));

TEST(Text, ValueSemantics) {
    Text a;
    assignString(a, "AB");
    Text b = a;
    assignString(a, concatenateText(a, "C"));
    EXPECT_EQ(a, "ABC");
    EXPECT_EQ(b, "AB");
    EXPECT_EQ(getStringLength(a), 3);
    EXPECT_EQ(getStringLength(""), 0);
}

TEST(Text, ReservedBufferKeepsTheTextAndHasRoom) {
    Text line = "run";
    char* buffer = reserveStringBuffer(line, 256);
    EXPECT_EQ(std::string(buffer), "run");
    buffer[255] = 'x';  // the whole buffer is writable
    EXPECT_GE(line.size(), 256u);
}

class ArrayTest : public RuntimeTest {};

TEST_F(ArrayTest, SizingClearsAndReportsDimensions) {
    NumberArray numbers;
    resizeArray(numbers, 100);
    accessArrayElement(numbers, 99) = 5;
    resizeArray(numbers, 100);
    EXPECT_EQ(numbers[99], 0);
    EXPECT_EQ(getArraySize(numbers, 0), 100);
    EXPECT_EQ(getArraySize(numbers, 1), 0);
    EXPECT_EQ(getArraySize(numbers, 7), 0);
    TextArray names;
    resizeArray(names, 6);
    EXPECT_EQ(names[5], "");
}

TEST_F(ArrayTest, IndexFailuresEndTheProgramWithTheirCodes) {
    NumberArray numbers;
    resizeArray(numbers, 3);
    EXPECT_EQ(ended([&] { (void)numbers[3]; }), 9);
    EXPECT_EQ(ended([&] { (void)numbers[-1]; }), 9);
    EXPECT_EQ(ended([&] { (void)numbers[2.9]; }), -1);  // truncated to 2
    EXPECT_EQ(ended([&] { removeArrayElement(numbers, 3); }), 8);
    EXPECT_EQ(ended([&] { resizeArray(numbers, -1); }), 7);
    NumberArray grid;
    resizeArray(grid, 2, 2);
    EXPECT_EQ(ended([&] { appendArrayElement(grid, 1.0); }), 8);
}

TEST_F(ArrayTest, RecordArraysGrowAndShrinkInOrder) {
    NumberArray list;
    for (double v : {1.0, 2.0, 3.0}) appendArrayElement(list, v);
    removeArrayElement(list, 0);
    ASSERT_EQ(getArraySize(list, 0), 2);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[1], 3);
}

TEST_F(ArrayTest, ARuntimeErrorPrintsOneLineNamingTheCode) {
    NumberArray numbers;
    ::testing::internal::CaptureStderr();
    const int status = ended([&] { (void)numbers[0]; });
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 9);
    EXPECT_EQ(message, "quirp: runtime error 9: array index outside its dimension\n");
}

TEST_F(ArrayTest, AnErrorSetByTheGameIsTheExitStatus) {
    ::testing::internal::CaptureStderr();
    const int status = ended([] {
        setRuntimeError(9);
        endProgram();
    });
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 9);
    EXPECT_NE(message.find("runtime error 9"), std::string::npos);
    setRuntimeError(0);
    EXPECT_EQ(ended([] { endProgram(); }), 0);
}
