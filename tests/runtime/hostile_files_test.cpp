// Damaged and hostile files: pictures and fonts whose headers lie or whose data outgrows them,
// files that are no regular files, oversized reads, music that loses its frames, the asset
// budget, and a highscore save that is killed at any moment or meets stale temporary files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "runtime/core/asset_budget.h"
#include "runtime/core/backend.h"
#include "runtime/core/files.h"
#include "runtime/core/music_decoder.h"
#include "tests/runtime/fixture.h"
#include "tests/runtime/hostile_inputs.h"

#ifndef _WIN32
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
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

// A whole 1x1 grey PNG of value 0x7F whose first data chunks are empty, or whose data chunk claims
// claimedLength bytes instead of its own.
std::string onePixelPng(int emptyDataChunks, uint32_t claimedLength = 0) {
    const std::string zlib("\x78\x01\x01\x02\x00\xFD\xFF\x00\x7F\x00\x81\x00\x80", 13);
    std::string bytes = pngHeaderClaiming(1, 1);
    for (int i = 0; i < emptyDataChunks; ++i) bytes += pngChunk("IDAT", "");
    std::string data = pngChunk("IDAT", zlib);
    if (claimedLength)
        for (int i = 0; i < 4; ++i) data[size_t(i)] = char(claimedLength >> (24 - 8 * i));
    return bytes + data + pngChunk("IEND", "");
}

// A 1x1 grey PNG whose data inflates to more than its one row (filter byte and pixel): extra
// stored bytes, or zeros by the megabyte (a fixed-code block repeating 258 bytes at distance 1,
// eight of them in 13 bytes).
std::string onePixelPngInflatingTo(size_t extraBytes, int zeroBlocks = 0) {
    std::string zlib("\x78\x01", 2);
    const std::string stored = std::string("\x00\x7F", 2) + std::string(extraBytes, '\0');
    const uint16_t length = uint16_t(stored.size());
    zlib += char(zeroBlocks ? 0 : 1);
    zlib += {char(length), char(length >> 8), char(~length), char(~length >> 8)};
    zlib += stored;
    if (zeroBlocks) {
        zlib += '\x1B';
        for (int i = 0; i < zeroBlocks; ++i) zlib.append("\x05\xA3\x60\x14\x8C\x82\x51\x30\x0A\x46\xC1\x28\x18", 13);
        zlib.append("\x05\x00", 2);
    }
    return pngHeaderClaiming(1, 1) + pngChunk("IDAT", zlib + "ADLR") + pngChunk("IEND", "");
}

std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(QUIRP_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mono 16-bit WAV of frames zero samples at 44.1 kHz.
std::string silentWav(uint32_t frames) {
    std::string bytes = "RIFF";
    appendLittleEndian(bytes, 36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    for (const auto& [value, count] : {std::pair<uint32_t, int>{16, 4}, {1, 2}, {1, 2}, {44100, 4}, {88200, 4}, {2, 2}, {16, 2}})
        appendLittleEndian(bytes, value, count);
    bytes += "data";
    appendLittleEndian(bytes, frames * 2, 4);
    return bytes + std::string(size_t(frames) * 2, '\0');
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

TEST_F(HostileFileTest, APngWithEmptyDataChunksStillLoads) {
    for (const int empty : {0, 1, 87381}) {  // the last: a megabyte of them
        writeBytes(path("one.png"), onePixelPng(empty));
        EXPECT_EQ(loadSprite("one.png", 1), 1) << empty;
        drawSprite(1, 0, 0);
        EXPECT_EQ(pixel(0, 0), 0x7F7F7Fu) << empty;
    }
}

// The header says what the rows take once inflated: a single byte more is a damaged file, and a
// bomb stops there instead of inflating on.
TEST_F(HostileFileTest, APngWhoseDataInflatesBeyondItsRowsIsAFailedLoad) {
    const struct {
        size_t extraBytes;
        int zeroBlocks;
        bool loads;
    } cases[] = {{0, 0, true}, {1, 0, false}, {100, 0, false}, {0, 8000, false}};
    for (const auto& c : cases) {
        writeBytes(path("one.png"), onePixelPngInflatingTo(c.extraBytes, c.zeroBlocks));
        EXPECT_EQ(loadSprite("one.png", 1), c.loads ? 1 : 0) << c.extraBytes << " " << c.zeroBlocks;
        EXPECT_EQ(core::assetBytesCharged(), c.loads ? 1u * 5 + 8 + 8 : 0u);
    }
}

// A top-down BMP (negative height) holds the same picture as its bottom-up twin.
TEST_F(HostileFileTest, ATopDownBmpDrawsAsItsBottomUpTwin) {
    const std::string topDown = sourceFile("tests/fuzz/corpus/picture/minismilie-topdown.bmp");
    const std::string bottomUp = sourceFile("tests/fuzz/corpus/picture/minismilie-24bit.bmp");
    ASSERT_FALSE(topDown.empty() || bottomUp.empty());
    ASSERT_NE(topDown, bottomUp);
    std::vector<uint32_t> drawn[2];
    for (int i = 0; i < 2; ++i) {
        writeBytes(path("smilie.bmp"), i ? bottomUp : topDown);
        ASSERT_EQ(loadSprite("smilie.bmp", 1), 1) << i;
        drawSprite(1, 0, 0);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) drawn[i].push_back(pixel(x, y));
        presentFrame();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_NE(std::count(drawn[0].begin(), drawn[0].end(), 0u), long(drawn[0].size()));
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
    core::BudgetCharge charge;
    writeBytes(path("limit.bin"), "");
    std::filesystem::resize_file(path("limit.bin"), (64u << 20) + 1);  // sparse: costs no disk
    EXPECT_FALSE(core::readWholeFile("limit.bin", bytes, charge));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(loadSprite("limit.bin", 1), 0);
    std::filesystem::resize_file(path("limit.bin"), 1u << 20);
    EXPECT_TRUE(core::readWholeFile("limit.bin", bytes, charge));
    EXPECT_EQ(bytes, std::string(1u << 20, '\0'));
}

// Pictures, fonts and sounds share one budget; a load that would pass it fails and the game goes
// on, and an emptied slot makes room again.
TEST_F(HostileFileTest, LoadsStopAtTheAssetBudget) {
    const int side = 2048, rowBytes = side / 8;
    writeBytes(path("big.bmp"), bmpClaiming(side, side / 2, size_t(rowBytes) * (side / 2), 1));
    writeBytes(path("long.wav"), silentWav(3 << 20));  // 6 MB, held three times while it loads
    EXPECT_EQ(loadSound("long.wav", 1, 1), 1);
    loadSound("missing.wav", 1, 1);  // empties slot 1
    int loaded = 0;
    for (int slot = 0; slot < 12; ++slot) loaded += int(loadSprite("big.bmp", slot));
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 12);
    EXPECT_LE(core::assetBytesCharged(), core::kAssetBudgetBytes);
    writeBytes(path("one.png"), onePixelPng(0));
    EXPECT_EQ(loadSound("long.wav", 1, 1), 0);
    loadSprite("missing.png", 0);  // empties slot 0
    EXPECT_EQ(loadSprite("big.bmp", 20), 1);
    drawSprite(20, 0, 0);
    EXPECT_EQ(pixel(319, 0), 0x404040u);
    EXPECT_EQ(loadSprite("big.bmp", 21), 0);
    EXPECT_EQ(loadSprite("one.png", 22), 1);  // small ones still fit
}

TEST_F(HostileFileTest, AFolderIsNoFile) {
    std::filesystem::create_directory(folder_ / "hc.txt");
    std::filesystem::create_directory(folder_ / "sprite.png");
    std::string bytes;
    core::BudgetCharge charge;
    EXPECT_FALSE(core::readWholeFile("sprite.png", bytes, charge));
    EXPECT_EQ(loadSprite("sprite.png", 1), 0);
    EXPECT_EQ(openFileChannel(1, "hc.txt", 1), 0);
    double number = 0;
    EXPECT_EQ(ended([&] { readUInt32(1, number); }), 3);
}

// Music that loses its frames: the search for the next one gives up within a few frames' worth of
// bytes, and the stream ends there as a damaged file does; no start reads the file through.
TEST_F(HostileFileTest, MusicEndsWhereItsFramesStop) {
    const struct {
        const char* name;
        std::string bytes;
        long frames;  // sample frames a pass gives; -1: no music
    } cases[] = {
        {"a gap of zeros", hostile::mp3WithAGapOfZeros(), 3 * 1152},
        {"behind 100,000 tags", hostile::mp3BehindManyTags(), -1},
        {"frames only", hostile::silentMp3Frames(6), 6 * 1152},
    };
    for (const auto& c : cases) {
        writeBytes(path("music.mp3"), c.bytes);
        std::unique_ptr<MusicDecoder> decoder = makeMusicDecoder();
        const bool opened = decoder->open(path("music.mp3"));
        ASSERT_EQ(opened, c.frames >= 0) << c.name;
        if (!opened) continue;
        EXPECT_DOUBLE_EQ(decoder->lengthMs(), c.frames * 1000.0 / 44100) << c.name;
        for (int pass = 0; pass < 2; ++pass) {
            int16_t out[2 * 1000];
            long frames = 0;
            for (int n; (n = decoder->read(out, 1000)) > 0;) frames += n;
            EXPECT_EQ(frames, c.frames) << c.name << " pass " << pass;
            decoder->rewind();
        }
        playMusic("music.mp3");
        stopMusic();
    }
}

// A long file without a tag that counts its frames: its length is reckoned from the frames near
// its start, within a frame of the truth.
TEST_F(HostileFileTest, AnUntaggedLongMusicIsNotReadThroughToFindItsLength) {
    writeBytes(path("music.mp3"), hostile::silentMp3Frames(2000));  // 834 kB
    std::unique_ptr<MusicDecoder> decoder = makeMusicDecoder();
    ASSERT_TRUE(decoder->open(path("music.mp3")));
    EXPECT_NEAR(decoder->lengthMs(), 2000 * 1152 * 1000.0 / 44100, 1152 * 1000.0 / 44100);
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
            core::BudgetCharge charge;
            if (core::readWholeFile("asset.png", bytes, charge)) return 1;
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

// A link at the old temporary name is neither written through nor removed, nor is its target.
TEST_F(HostileFileTest, SavingLeavesALinkAtTheTemporaryNameAlone) {
    writeBytes(path("victim"), "keep");
    std::filesystem::create_symlink(path("victim"), path("hc.txt.tmp"));
    openFileChannel(1, "hc.txt", 0);
    writeStringBytes(1, "new");
    closeFileChannel(1);
    EXPECT_EQ(readBytes(path("victim")), "keep");
    EXPECT_EQ(readBytes(path("hc.txt")), "new");
    ASSERT_TRUE(std::filesystem::is_symlink(path("hc.txt.tmp")));
    EXPECT_EQ(std::filesystem::read_symlink(path("hc.txt.tmp")), path("victim"));
}

// Peak memory of a child that loads the file as a sprite, in kB beyond what it had before.
long loadCostKb(const std::string& file) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        loadSprite(file, 1);
        getrusage(RUSAGE_SELF, &after);
        const long grown = after.ru_maxrss - before.ru_maxrss;
        _exit(::write(pipe[1], &grown, sizeof grown) == sizeof grown ? 0 : 1);
    }
    long grown = -1;
    if (::read(pipe[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    ::close(pipe[0]);
    ::close(pipe[1]);
    waitpid(pid, nullptr, 0);
    return grown;
}

// 1 MB that inflates to 165 MB: the decoder stops at the one row the header asks for.
TEST_F(HostileFileTest, ADecompressionBombCostsNoMoreThanItsFile) {
    writeBytes(path("bomb.png"), onePixelPngInflatingTo(0, 80000));
    const long cost = loadCostKb("bomb.png");
    ASSERT_GE(cost, 0);
    EXPECT_LT(cost, 8 * 1024);
    EXPECT_EQ(loadSprite("bomb.png", 1), 0);
}

#if !defined(__SANITIZE_ADDRESS__)  // needs a real allocation failure: AddressSanitizer ends the process instead
// With the memory nearly gone, a picture or a sound that does not fit is a failed load, not an
// abort; what fits still loads.
TEST_F(HostileFileTest, NoMemoryForAnAssetIsAFailedLoad) {
    writeBytes(path("big.bmp"), bmpClaiming(2048, 1024, 256 * 1024, 1));
    writeBytes(path("long.wav"), silentWav(3 << 20));
    writeBytes(path("one.png"), onePixelPng(0));
    const int status = inChild([] {
        malloc_trim(0);  // what earlier tests freed would otherwise be room under the limit
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit small{};
        getrlimit(RLIMIT_AS, &small);
        small.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (8u << 20);
        if (setrlimit(RLIMIT_AS, &small) != 0) return 9;
        // 10 MB for its pixels beside 6 MB decoded; 18 MB for the sound's three stages.
        if (loadSprite("big.bmp", 1) != 0) return 1;
        if (loadSound("long.wav", 1, 1) != 0) return 2;
        if (loadSprite("one.png", 2) != 1) return 3;
        return 0;
    });
    EXPECT_EQ(status, 0);
}
#endif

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
