// Texts and checked arrays.
#include <cmath>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
// Marks that the address-space limit can be set, which the low-memory test needs.
#define QUIRP_HAVE_MEMORY_LIMIT 1
#endif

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

// On "Player 1" (8 characters) start and count are cut to whole numbers, so 2.9, 2.9 gives "ay"; a
// count past the end stops at the end, while a negative start or count, or a start at the length,
// gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, Substring,
                         ::testing::Values(SubstringCase{0, 2, "Pl"}, SubstringCase{0, 0, ""},
                                           SubstringCase{0, -1, ""}, SubstringCase{3, 100, "yer 1"},
                                           SubstringCase{7, 1, "1"}, SubstringCase{8, 1, ""},
                                           SubstringCase{-1, 3, ""}, SubstringCase{2.9, 2.9, "ay"}));

TEST(Text, ValueSemantics) {
    Text a;
    assignString(a, "AB");
    Text b = a;
    // b is a copy, so changing a leaves it as "AB".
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
    // The contents are kept and the text grows to at least the asked size.
    EXPECT_GE(line.size(), 256u);
}

class ArrayTest : public RuntimeTest {};

TEST_F(ArrayTest, AReservedBufferIsNeverSmallerThanAsked) {
    Text big;
    char* buffer = reserveStringBuffer(big, 3 << 20);
    ASSERT_GE(big.size(), size_t(3) << 20);
    buffer[(3 << 20) - 1] = 'x';
#if !defined(__SANITIZE_ADDRESS__)  // needs a real allocation failure: AddressSanitizer ends the process instead
    Text huge;
    // A size of 1e18 cannot be allocated and ends the program with ErrorChannelOrMemory.
    EXPECT_EQ(ended([&] { reserveStringBuffer(huge, 1e18); }), ErrorChannelOrMemory);
#endif
}

TEST_F(ArrayTest, SizingClearsAndReportsDimensions) {
    NumberArray numbers;
    resizeArray(numbers, 100);
    accessArrayElement(numbers, 99) = 5;
    // Sizing again, even to the same size, sets every element back to 0.
    resizeArray(numbers, 100);
    EXPECT_EQ(numbers[99], 0);
    EXPECT_EQ(getArraySize(numbers, 0), 100);
    EXPECT_EQ(getArraySize(numbers, 1), 0);
    // A one-dimensional array reports 0 for any other dimension.
    EXPECT_EQ(getArraySize(numbers, 7), 0);
    TextArray names;
    resizeArray(names, 6);
    EXPECT_EQ(names[5], "");
}

TEST_F(ArrayTest, IndexFailuresEndTheProgramWithTheirCodes) {
    NumberArray numbers;
    resizeArray(numbers, 3);
    EXPECT_EQ(ended([&] { (void)numbers[3]; }), ErrorArrayIndex);
    EXPECT_EQ(ended([&] { (void)numbers[-1]; }), ErrorArrayIndex);
    // ended returns -1 when the call finishes without ending the program, so 2.9 is a valid index.
    EXPECT_EQ(ended([&] { (void)numbers[2.9]; }), -1);  // truncated to 2
    EXPECT_EQ(ended([&] { removeArrayElement(numbers, 3); }), ErrorArrayRecord);
    EXPECT_EQ(ended([&] { resizeArray(numbers, -1); }), ErrorChannelOrMemory);
    NumberArray grid;
    resizeArray(grid, 2, 2);
    EXPECT_EQ(ended([&] { appendArrayElement(grid, 1.0); }), ErrorArrayRecord);
    // Appending is refused for an array sized with more than one dimension, even when a middle one
    // is 0.
    resizeArray(grid, 2, 0, 2);
    EXPECT_EQ(ended([&] { appendArrayElement(grid, 1.0); }), ErrorArrayRecord);
}

TEST_F(ArrayTest, FarOffAndUndefinedIndicesAreOutside) {
    NumberArray numbers;
    resizeArray(numbers, 3);
    // Undefined, far-off and 2^32 or 2^64 indices end with the index error rather than wrapping
    // into range.
    for (const double index : {std::nan(""), 1e300, -1e300, 4294967296.0, 18446744073709551616.0, -1.0})
        EXPECT_EQ(ended([&] { (void)numbers[index]; }), ErrorArrayIndex) << index;
    EXPECT_EQ(ended([&] { (void)numbers[-0.5]; }), -1);  // truncated to 0
    for (const double index : {std::nan(""), 1e300, 3.0})
        EXPECT_EQ(ended([&] { removeArrayElement(numbers, index); }), ErrorArrayRecord) << index;
    EXPECT_EQ(ended([&] { resizeArray(numbers, std::nan("")); }), ErrorChannelOrMemory);
    EXPECT_EQ(ended([&] { resizeArray(numbers, 1e300); }), ErrorChannelOrMemory);
    EXPECT_EQ(getArraySize(numbers, std::nan("")), 0);
    EXPECT_EQ(getArraySize(numbers, 1e300), 0);
    // Dimension numbers are cut too: 0.5 asks for dimension 0, while NaN or a huge number reports
    // 0.
    EXPECT_EQ(getArraySize(numbers, 0.5), 3);
}

#if defined(QUIRP_HAVE_MEMORY_LIMIT) && !defined(__SANITIZE_ADDRESS__)
// A machine with little memory: an array that does not fit is error 7, not a crash.
TEST_F(ArrayTest, NoMemoryForAnArrayIsError7) {
    NumberArray numbers;
    resizeArray(numbers, 3);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
    rlimit small = previous;
    // 1 GiB of address space, while 2^28 eight-byte numbers need 2 GiB.
    small.rlim_cur = rlim_t(1) << 30;  // 2^28 numbers take 2 GiB
    ASSERT_EQ(setrlimit(RLIMIT_AS, &small), 0);
    const int status = ended([&] { resizeArray(numbers, 1 << 28); });
    // The old limit is restored before any check, so a failure cannot leave later tests limited.
    setrlimit(RLIMIT_AS, &previous);
    EXPECT_EQ(status, 7);
    // A resize that fails leaves the array as it was.
    EXPECT_EQ(getArraySize(numbers, 0), 3);
}
#endif

TEST_F(ArrayTest, RecordArraysGrowAndShrinkInOrder) {
    NumberArray list;
    for (double v : {1.0, 2.0, 3.0}) appendArrayElement(list, v);
    // Removing the first element moves the others down one place.
    removeArrayElement(list, 0);
    ASSERT_EQ(getArraySize(list, 0), 2);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[1], 3);
}

TEST_F(ArrayTest, ARuntimeErrorPrintsOneLineNamingTheCode) {
    NumberArray numbers;
    ::testing::internal::CaptureStderr();
    // Index 0 of an array never sized is outside its dimension.
    const int status = ended([&] { (void)numbers[0]; });
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 9);
    EXPECT_EQ(message, "quirp: runtime error 9: array index outside its dimension\n");
}

TEST_F(ArrayTest, AnErrorSetByTheGameIsTheExitStatus) {
    ::testing::internal::CaptureStderr();
    const int status = ended([] {
        setRuntimeError(ErrorArrayIndex);
        endProgram();
    });
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 9);
    EXPECT_NE(message.find("runtime error 9"), std::string::npos);
    // The error set by the game stays until reset, so it is cleared before a plain end is checked
    // to give status 0.
    setRuntimeError(0);
    EXPECT_EQ(ended([] { endProgram(); }), 0);
}
