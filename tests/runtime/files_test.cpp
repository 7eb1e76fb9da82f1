// File channels: reading and writing the bytes, and the runtime errors 3 and 7.
#include <csignal>
#include <filesystem>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
// Exercises the runtime's numbered file channels through the RuntimeTest fixture, with a fresh
// runtime in a fresh folder for every test. ended() runs a call and returns the status the program
// ended with. Error 7 covers channel numbers outside 0 to 7, and error 3 covers reads past the
// end, channels with no open file and failed writes. Writing goes to a separate file that replaces
// the target only at close or a normal end, so a runtime error leaves the old file and no
// leftovers. The size-limit test is built only where sys/resource.h exists.
#define QUIRP_HAVE_FILE_SIZE_LIMIT 1
#endif

#include "tests/runtime/fixture.h"

// Every test gets a started runtime, so channel calls work at once.
class FileTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
    }
    // Sorted, so the comparisons do not depend on the order the directory lists its entries.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileTest, NumbersAreFourBytesLowFirst) {
    openFileChannel(1, "hc.txt", 0);
    writeUInt32(1, 70000);
    writeUInt32(1, 4294967295.0);
    // 12.9 is stored as 12, as the read-back below shows.
    writeUInt32(1, 12.9);
    closeFileChannel(1);
    EXPECT_EQ(readBytes(path("hc.txt")), std::string("\x70\x11\x01\x00\xFF\xFF\xFF\xFF\x0C\x00\x00\x00", 12));
    openFileChannel(1, "hc.txt", 1);
    double number = -1;
    for (const double expected : {70000.0, 4294967295.0, 12.0}) {
        readUInt32(1, number);
        EXPECT_EQ(number, expected);
    }
}

struct LineCase {
    std::string bytes;
    // An empty list means the very first read is error 3.
    std::vector<std::string> lines;  // read one after another; then the next read is error 3
};

class TextLines : public FileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextLines, EndAtTheLineFeedOrTheLimit) {
    writeBytes(path("lines.txt"), GetParam().bytes);
    openFileChannel(2, "lines.txt", 1);
    for (const std::string& expected : GetParam().lines) {
        // Starts as "old" so that a read which leaves the text unchanged is caught.
        Text line = "old";
        readTextLine(2, line);
        EXPECT_EQ(line, expected);
    }
    Text line;
    EXPECT_EQ(ended([&] { readTextLine(2, line); }), 3);
}

// A CR is dropped only right before an LF: "A\rB\n" keeps it, and a final "AB\r" keeps it. A line
// is cut at 1024 characters. 1024 x's end a line without taking the LF, which then ends an empty
// line, while 1030 y's split into 1024 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(LineCase{"AB\r\n", {"AB"}}, LineCase{"AB\r\nCD", {"AB", "CD"}}, LineCase{"\n\n", {"", ""}},
                      LineCase{"A\rB\n", {"A\rB"}}, LineCase{"AB\r", {"AB\r"}}, LineCase{"", {}},
                      LineCase{std::string(1023, 'x') + "\nz", {std::string(1023, 'x'), "z"}},
                      LineCase{std::string(1024, 'x') + "\nz", {std::string(1024, 'x'), "", "z"}},
                      LineCase{std::string(1030, 'y') + "\n", {std::string(1024, 'y'), "yyyyyy"}}));

TEST_F(FileTest, TextLinesAndNumbersShareThePosition) {
    // Twelve bytes: a four-byte number, "Ann\n" and another four-byte number. Each read starts
    // where the previous one stopped.
    writeBytes(path("hc.txt"), std::string("\x0A\x00\x00\x00" "Ann\n" "\x14\x00\x00\x00", 12));
    openFileChannel(1, "hc.txt", 1);
    double score = 0;
    Text name;
    readUInt32(1, score);
    readTextLine(1, name);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(name, "Ann");
    readUInt32(1, score);
    EXPECT_EQ(score, 20);
    EXPECT_EQ(ended([&] { readUInt32(1, score); }), 3);
}

TEST_F(FileTest, AShortNumberIsError3) {
    // Three bytes cannot make a four-byte number.
    writeBytes(path("short.bin"), "abc");
    openFileChannel(0, "short.bin", 1);
    double number = 0;
    EXPECT_EQ(ended([&] { readUInt32(0, number); }), 3);
}

struct ChannelCase {
    const char* operation;
    std::function<void()> call;
};

TEST_F(FileTest, ChannelsOutsideZeroToSevenAreError7) {
    double number = 0;
    Text text;
    const ChannelCase cases[] = {
        {"open", [] { openFileChannel(8, "hc.txt", 0); }},
        {"open -1", [] { openFileChannel(-1, "hc.txt", 1); }},
        {"close", [] { closeFileChannel(8); }},
        {"readUInt32", [&] { readUInt32(8, number); }},
        {"readTextLine", [&] { readTextLine(8, text); }},
        {"writeUInt32", [] { writeUInt32(8, 1); }},
        {"writeStringBytes", [] { writeStringBytes(8, "x"); }},
    };
    for (const ChannelCase& c : cases) EXPECT_EQ(ended(c.call), 7) << c.operation;
    // 7.9 truncates to channel 7, which is in range. Closing it does not end the program, so ended
    // reports its own -1.
    EXPECT_EQ(ended([] { closeFileChannel(7.9); }), -1);  // 7 after truncation
}

TEST_F(FileTest, ChannelsWithoutAnOpenFileAreError3) {
    double number = 0;
    Text text;
    const ChannelCase cases[] = {
        {"readUInt32", [&] { readUInt32(1, number); }},
        {"readTextLine", [&] { readTextLine(1, text); }},
        {"writeUInt32", [] { writeUInt32(1, 1); }},
        {"writeStringBytes", [] { writeStringBytes(1, "x"); }},
        {"empty writeStringBytes", [] { writeStringBytes(1, ""); }},
    };
    for (const ChannelCase& c : cases) EXPECT_EQ(ended(c.call), 3) << c.operation;
    // Opening a missing file for reading still returns 0, and the channel stays unreadable.
    EXPECT_EQ(openFileChannel(1, "missing.txt", 1), 0);
    EXPECT_EQ(ended([&] { readTextLine(1, text); }), 3);
    openFileChannel(1, "missing.txt", 0);
    closeFileChannel(1);
    // Opening for writing and then closing leaves the channel with no file again.
    EXPECT_EQ(ended([] { writeUInt32(1, 1); }), 3);  // closed again
}

TEST_F(FileTest, TheErrorLineNamesTheChannelAndTheFile) {
    writeBytes(path("hc.txt"), "");
    openFileChannel(1, "hc.txt", 1);
    Text line;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ended([&] { readTextLine(1, line); }), 3);
    const std::string message = ::testing::internal::GetCapturedStderr();
    // The message names the error number, the channel and the file name, exactly.
    EXPECT_EQ(message, "quirp: runtime error 3: read past the end of the file on channel 1 (hc.txt)\n");
}

TEST_F(FileTest, WritingReplacesTheOldFileOnceClosed) {
    writeBytes(path("hc.txt"), "old contents");
    openFileChannel(1, "hc.txt", 0);
    writeStringBytes(1, "new");
    writeStringBytes(1, "");
    writeStringBytes(1, "\n");
    // Nothing written reaches the target before the close.
    EXPECT_EQ(readBytes(path("hc.txt")), "old contents");  // until the new file is complete
    closeFileChannel(1);
    EXPECT_EQ(readBytes(path("hc.txt")), "new\n");
    // The only entry left is the target, so the writing file is removed or renamed at close.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"hc.txt"});
}

TEST_F(FileTest, OpeningAgainClosesTheChannelFirst) {
    openFileChannel(1, "a.txt", 0);
    writeStringBytes(1, "first");
    // Reopening closes channel 1 first, which completes "first" on disk before it is read back.
    openFileChannel(1, "a.txt", 1);
    Text line;
    readTextLine(1, line);
    EXPECT_EQ(line, "first");
}

TEST_F(FileTest, ASlashSeparatesFolders) {
    std::filesystem::create_directory(folder_ / "sub");
    openFileChannel(3, "sub/x.txt", 0);
    writeStringBytes(3, "in sub");
    closeFileChannel(3);
    EXPECT_EQ(readBytes(path("sub/x.txt")), "in sub");
}

TEST_F(FileTest, AFileThatCannotBeCreatedIsError3AtTheFirstWrite) {
    EXPECT_EQ(openFileChannel(1, "missing/hc.txt", 0), 0);
    EXPECT_EQ(ended([] { writeUInt32(1, 5); }), 3);
    // Opening does not create folders, and the failure surfaces at the first write.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// Whatever stands at the name an earlier save wrote under (a file left by a crash, a folder with
// files in it) neither stops the save nor is touched by it.
TEST_F(FileTest, StaleTemporaryFilesNeitherBlockTheSaveNorAreTouched) {
    // Two passes: a stale file, then a stale folder holding a file, each at the same temporary
    // name. Each pass saves twice.
    for (const bool folder : {false, true}) {
        std::filesystem::remove_all(folder_ / "hc.txt.tmp");
        const std::string stale = folder ? path("hc.txt.tmp/inside") : path("hc.txt.tmp");
        if (folder) std::filesystem::create_directory(folder_ / "hc.txt.tmp");
        writeBytes(stale, "stale");
        for (const char* table : {"new", "newer"}) {
            openFileChannel(1, "hc.txt", 0);
            writeStringBytes(1, table);
            closeFileChannel(1);
            EXPECT_EQ(readBytes(path("hc.txt")), table) << folder;
        }
        EXPECT_EQ(readBytes(stale), "stale") << folder;
        // Nothing of the saves' own is left beside them.
        EXPECT_EQ(folderEntries(), (std::vector<std::string>{"hc.txt", "hc.txt.tmp"})) << folder;
    }
}

TEST_F(FileTest, ARuntimeErrorWhileWritingKeepsTheOldFile) {
    writeBytes(path("hc.txt"), "keep me");
    openFileChannel(1, "hc.txt", 0);
    writeStringBytes(1, "half");
    // The bad channel 9 ends the program while channel 1 is still writing.
    EXPECT_EQ(ended([] { closeFileChannel(9); }), 7);
    EXPECT_EQ(readBytes(path("hc.txt")), "keep me");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"hc.txt"});
}

TEST_F(FileTest, AnOpenWriteIsCompletedByANormalEnd) {
    openFileChannel(1, "hc.txt", 0);
    writeStringBytes(1, "done");
    // A normal end gives status 0, not ended's -1, and completes the open write.
    EXPECT_EQ(ended([] { endProgram(); }), 0);
    EXPECT_EQ(readBytes(path("hc.txt")), "done");
}

#ifdef QUIRP_HAVE_FILE_SIZE_LIMIT
// A device that takes only 6 bytes: the second number cannot be written.
TEST_F(FileTest, AnIncompleteWriteIsError3AndKeepsTheOldFile) {
    writeBytes(path("hc.txt"), "keep me");
    openFileChannel(1, "hc.txt", 0);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, a write over the limit fails instead of killing the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 6;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    writeUInt32(1, 1);
    const int status = ended([] { writeUInt32(1, 2); });
    // The limit and the handler are put back before the expectations, so later tests run without
    // the 6-byte limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(readBytes(path("hc.txt")), "keep me");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"hc.txt"});
}
#endif
