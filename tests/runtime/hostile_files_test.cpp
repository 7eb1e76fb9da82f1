// Damaged and hostile files: pictures and fonts whose headers lie, files that are no regular
// files, oversized reads, and a highscore save that is killed at any moment.
#include <filesystem>
#include <random>

#include "runtime/core/backend.h"
#include "runtime/core/files.h"
#include "tests/runtime/fixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

void appendLittleEndian(std::string& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(char(value >> (8 * i)));
}

// A BMP header claiming width x height at the given depth (with a grey palette up to 8 bits),
// followed by only pixelBytes of pixel data.
std::string bmpClaiming(int32_t width, int32_t height, size_t pixelBytes, int bitsPerPixel = 24) {
    const uint32_t paletteBytes = bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
    std::string bytes = "BM";
    const std::pair<uint32_t, int> header[] = {
        {uint32_t(54 + paletteBytes + pixelBytes), 4}, {0, 4}, {54 + paletteBytes, 4}, {40, 4},
        {uint32_t(width), 4}, {uint32_t(height), 4}, {1, 2}, {uint32_t(bitsPerPixel), 2},
        {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}};
    for (const auto& [value, count] : header) appendLittleEndian(bytes, value, count);
    for (uint32_t i = 0; i < paletteBytes / 4; ++i) appendLittleEndian(bytes, 0x404040, 4);
    bytes.append(pixelBytes, '\x7F');
    return bytes;
}

// A PNG that ends after its header chunk: enough for the size, nothing to decode.
std::string pngHeaderClaiming(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    bytes += std::string("\0\0\0\x0DIHDR", 8);
    for (const uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char(v >> shift));
    bytes += std::string("\x08\0\0\0\0", 5);  // 8-bit grey, no interlace
    bytes += "CRC!";
    return bytes;
}

std::string pngChunk(const char* type, const std::string& data) {
    std::string chunk;
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(char(data.size() >> shift));
    return chunk + type + data + "CRC!";  // the decoder does not check CRCs
}

// A whole 1x1 grey PNG of value 0x7F whose first data chunk is empty, or whose data chunk claims
// claimedLength bytes instead of its own.
std::string onePixelPng(bool emptyFirstData, uint32_t claimedLength = 0) {
    const std::string zlib("\x78\x01\x01\x02\x00\xFD\xFF\x00\x7F\x00\x81\x00\x80", 13);
    std::string bytes = pngHeaderClaiming(1, 1);
    if (emptyFirstData) bytes += pngChunk("IDAT", "");
    std::string data = pngChunk("IDAT", zlib);
    if (claimedLength)
        for (int i = 0; i < 4; ++i) data[size_t(i)] = char(claimedLength >> (24 - 8 * i));
    return bytes + data + pngChunk("IEND", "");
}

struct HostilePicture {
    const char* name;
    std::string bytes;
};

// Every one of these is a failed load: the slot stays empty.
std::vector<HostilePicture> hostilePictures() {
    return {
        {"huge claimed size, 54 bytes", bmpClaiming(20000, 20000, 0)},
        {"wider than the cap", bmpClaiming(5000, 1, 5000 * 3 + 1)},
        {"zero width", bmpClaiming(0, 16, 0)},
        {"zero height", bmpClaiming(16, 0, 0)},
        {"pixel rows end early", bmpClaiming(64, 64, 64 * 3 * 10)},
        {"one byte short", bmpClaiming(3, 2, 2 * 12 - 1)},
        {"top-down rows end early", bmpClaiming(8, -8, 8 * 3 * 4)},
        {"PNG data chunk claims 1.6 GB", onePixelPng(false, 1600u << 20)},
        {"header cut short", bmpClaiming(112, 72, 0, 8).substr(0, 30)},
    };
}

}  // namespace

class HostileFileTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        start();
    }
};

TEST_F(HostileFileTest, PicturesWhoseHeadersLieLeaveEverySlotEmpty) {
    for (const HostilePicture& p : hostilePictures()) {
        writeBytes(path("hostile.bmp"), p.bytes);
        EXPECT_EQ(loadSprite("hostile.bmp", 1), 0) << p.name;
        drawSprite(1, 0, 0);
        EXPECT_EQ(testSpriteCollision(1, 0, 0, 1, 0, 0), 0) << p.name;
        loadFont("hostile.bmp", 2);
        printText("AAAA", 0, 0);
        EXPECT_EQ(pixel(0, 0), 0u) << p.name;
        EXPECT_EQ(pixel(1, 1), 0u) << p.name;
        loadBackground("hostile.bmp");
        presentFrame();
        EXPECT_EQ(pixel(1, 1), 0u) << p.name;
    }
}

TEST_F(HostileFileTest, APictureThatHoldsItsPixelsExactlyStillLoads) {
    writeBytes(path("exact.bmp"), bmpClaiming(3, 2, 2 * 12));  // rows of 9 bytes padded to 12
    EXPECT_EQ(loadSprite("exact.bmp", 1), 1);
    drawSprite(1, 0, 0);
    EXPECT_EQ(pixel(2, 1), 0x7F7F7Fu);
}

TEST_F(HostileFileTest, APngWithAnEmptyDataChunkStillLoads) {
    for (const bool emptyFirst : {false, true}) {
        writeBytes(path("one.png"), onePixelPng(emptyFirst));
        EXPECT_EQ(loadSprite("one.png", 1), 1) << emptyFirst;
        drawSprite(1, 0, 0);
        EXPECT_EQ(pixel(0, 0), 0x7F7F7Fu) << emptyFirst;
    }
}

struct SizeCase {
    int width, height;
    bool loads;
};

// Around the caps: 4096 a side, 2048 x 2048 pixels in all. The refused ones are refused on their
// header alone; the accepted ones are whole 1-bit pictures.
TEST_F(HostileFileTest, PictureSizesAreCappedFarAboveAnyAsset) {
    const SizeCase cases[] = {{4096, 1, true}, {4097, 1, false}, {1, 4097, false},
                              {2048, 2048, true}, {2048, 2049, false}, {4096, 1025, false}};
    for (const SizeCase& c : cases) {
        const size_t rowBytes = size_t(c.width + 31) / 32 * 4;
        writeBytes(path("big.bmp"), c.loads ? bmpClaiming(c.width, c.height, rowBytes * size_t(c.height), 1)
                                            : pngHeaderClaiming(uint32_t(c.width), uint32_t(c.height)));
        EXPECT_EQ(loadSprite("big.bmp", 1), c.loads ? 1 : 0) << c.width << "x" << c.height;
        if (!c.loads) continue;
        drawSprite(1, 0, 0);
        EXPECT_EQ(pixel(319, 0), 0x404040u) << c.width << "x" << c.height;
    }
}

TEST_F(HostileFileTest, WholeFileReadsStopAt64Megabytes) {
    std::string bytes = "old";
    writeBytes(path("limit.bin"), "");
    std::filesystem::resize_file(path("limit.bin"), (64u << 20) + 1);  // sparse: costs no disk
    EXPECT_FALSE(core::readWholeFile("limit.bin", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(loadSprite("limit.bin", 1), 0);
    std::filesystem::resize_file(path("limit.bin"), 1u << 20);
    EXPECT_TRUE(core::readWholeFile("limit.bin", bytes));
    EXPECT_EQ(bytes, std::string(1u << 20, '\0'));
}

TEST_F(HostileFileTest, AFolderIsNoFile) {
    std::filesystem::create_directory(folder_ / "hc.txt");
    std::filesystem::create_directory(folder_ / "sprite.png");
    std::string bytes;
    EXPECT_FALSE(core::readWholeFile("sprite.png", bytes));
    EXPECT_EQ(loadSprite("sprite.png", 1), 0);
    EXPECT_EQ(openFileChannel(1, "hc.txt", 1), 0);
    double number = 0;
    EXPECT_EQ(ended([&] { readUInt32(1, number); }), 3);
}

#ifndef _WIN32
namespace {

// Runs body in a child process that a watchdog ends after two seconds, so that an open that waits
// for ever fails the test instead of hanging it; gives body's result, or 128 + the signal.
int inChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(2);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

struct SpecialFileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

const SpecialFileCase kSpecialFiles[] = {
    {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"link to /dev/null", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }},
};

TEST_F(HostileFileTest, SpecialFilesAreFailedLoadsAtOnce) {
    for (const SpecialFileCase& c : kSpecialFiles) {
        std::filesystem::remove(path("asset.png"));
        c.make(path("asset.png"));
        const int status = inChild([] {
            std::string bytes;
            if (core::readWholeFile("asset.png", bytes)) return 1;
            if (loadSprite("asset.png", 1) != 0) return 2;
            if (loadSound("asset.png", 1, 1) != 0) return 3;
            loadFont("asset.png", 1);
            loadBackground("asset.png");
            playMusic("asset.png");
            return 0;
        });
        EXPECT_EQ(status, 0) << c.name;
    }
}

TEST_F(HostileFileTest, SpecialFilesAsTheHighscoreFileAreError3AtOnce) {
    for (const SpecialFileCase& c : kSpecialFiles) {
        std::filesystem::remove(path("hc.txt"));
        c.make(path("hc.txt"));
        const int status = inChild([this] {
            openFileChannel(1, "hc.txt", 1);
            double number = 0;
            return ended([&] { readUInt32(1, number); });
        });
        EXPECT_EQ(status, 3) << c.name;
    }
}

TEST_F(HostileFileTest, CreatingANewFileFollowsNoLinkAndReplacesNothing) {
    writeBytes(path("victim"), "keep");
    std::filesystem::create_symlink(path("victim"), path("link"));
    std::filesystem::create_symlink(path("nowhere"), path("dangling"));
    for (const char* name : {"victim", "link", "dangling"}) EXPECT_EQ(backend::createNewFile(path(name)), nullptr) << name;
    EXPECT_EQ(readBytes(path("victim")), "keep");
    EXPECT_FALSE(std::filesystem::exists(path("nowhere")));
    std::FILE* file = backend::createNewFile(path("new"));
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

// A stale temporary file, or a link in its place, is removed, not written through.
TEST_F(HostileFileTest, SavingRemovesALinkAtTheTemporaryName) {
    writeBytes(path("victim"), "keep");
    std::filesystem::create_symlink(path("victim"), path("hc.txt.tmp"));
    openFileChannel(1, "hc.txt", 0);
    writeStringBytes(1, "new");
    closeFileChannel(1);
    EXPECT_EQ(readBytes(path("victim")), "keep");
    EXPECT_EQ(readBytes(path("hc.txt")), "new");
}

// The save killed at random moments: the file always holds one whole table.
TEST_F(HostileFileTest, AKilledSaveLeavesTheOldOrTheNewTableWhole) {
    const auto save = [](uint32_t score, const char* name) {
        openFileChannel(1, "hc.txt", 0);
        for (int i = 0; i < 3; ++i) {
            writeUInt32(1, score + uint32_t(i));
            writeStringBytes(1, std::string(name) + "\n");
        }
        closeFileChannel(1);
    };
    const auto table = [](uint32_t score, const char* name) {
        std::string bytes;
        for (int i = 0; i < 3; ++i) {
            appendLittleEndian(bytes, score + uint32_t(i), 4);
            bytes += std::string(name) + "\n";
        }
        return bytes;
    };
    const std::string a = table(10, "ANN"), b = table(70000, "BARTHOLOMEW");
    save(10, "ANN");
    std::mt19937 random(14);
    for (int round = 0; round < 25; ++round) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            for (;;) {
                save(70000, "BARTHOLOMEW");
                save(10, "ANN");
            }
        }
        usleep(useconds_t(random() % 4000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string now = readBytes(path("hc.txt"));
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}
#endif
