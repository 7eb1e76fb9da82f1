// The eight numbered file channels, and whole-file reads for the loaders. A file opened for
// writing is written under a temporary name beside it and replaces the old file only once it is
// complete, so a failed write never loses the highscores that were there.
#include "runtime/core/files.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>

#include "platform/platform.h"
#include "runtime/core/backend.h"
#include "runtime/core/core.h"
#include "runtime/core/numbers.h"

namespace core {
namespace {

constexpr int kChannels = 8;
constexpr int kLineLimit = 1024;
// Far above any asset; a larger file is a failed load rather than a run out of memory.
constexpr uint64_t kWholeFileLimit = 64u << 20;

struct Channel {
    std::FILE* file = nullptr;
    std::string name;       // as the game gave it
    std::string path;       // the real file
    std::string tempPath;   // while writing: where the bytes go until the channel is closed
    bool writing = false;
};

Channel gChannels[kChannels];

std::string describe(const Channel& c) {
    std::string text = "channel " + std::to_string(&c - gChannels);
    if (!c.name.empty()) text += " (" + c.name + ")";
    return text;
}

void dropChannel(Channel& c) {
    if (c.file) std::fclose(c.file);
    if (c.writing) std::remove(c.tempPath.c_str());
    c = Channel{};
}

Channel& checkedChannel(double channel, const char* operation) {
    const int64_t index = truncWhole(channel);
    if (index < 0 || index >= kChannels)
        runtimeError(ErrorChannelOrMemory,
                     std::string(operation) + " on channel " + formatNumber(channel) + ", outside 0 to 7");
    return gChannels[index];
}

Channel& openChannel(double channel, const char* operation) {
    Channel& c = checkedChannel(channel, operation);
    if (!c.file)
        runtimeError(ErrorFileAccess, std::string(operation) + " on " + describe(c) + ", which has no open file");
    return c;
}

// Each save writes under a new name of its own beside the file, created exclusively: whatever
// stands at an earlier temporary name (a file left by a crash, a link, a folder) is neither
// touched nor in the way. The names start from the clock so that runs rarely meet each other's
// (a name that is taken is passed over).
std::FILE* createTemporaryFor(const std::string& path, std::string& tempPath) {
    constexpr int kAttempts = 16;
    static uint32_t next = uint32_t(std::time(nullptr)) * 2654435761u;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string suffix = ".tmp-";
        for (int shift = 28; shift >= 0; shift -= 4) suffix.push_back("0123456789abcdef"[(next >> shift) & 15]);
        ++next;
        tempPath = path + suffix;
        if (std::FILE* file = backend::createNewFile(tempPath)) return file;
    }
    return nullptr;
}

std::string unfinishedWrite(const Channel& c) { return "write to " + describe(c) + " not completed"; }

[[noreturn]] void failWrite(Channel& c) {
    const std::string what = unfinishedWrite(c);
    dropChannel(c);
    runtimeError(ErrorFileAccess, what);
}

// Finishes a written file: every byte on the device, then the new file takes the old one's name.
bool commitChannel(Channel& c) {
    bool ok = std::fflush(c.file) == 0 && backend::syncFile(c.file);
    ok = std::fclose(c.file) == 0 && ok;
    c.file = nullptr;
    if (ok) ok = backend::replaceFile(c.tempPath, c.path);
    if (!ok) std::remove(c.tempPath.c_str());
    c = Channel{};
    return ok;
}

void closeChannel(Channel& c) {
    if (!c.file) return;
    if (!c.writing) {
        dropChannel(c);
        return;
    }
    const std::string what = unfinishedWrite(c);
    if (!commitChannel(c)) runtimeError(ErrorFileAccess, what);
}

void writeBytes(Channel& c, const void* bytes, size_t count) {
    if (count == 0) return;
    // Flushed at once, so that a failed write is reported by the write that failed.
    if (std::fwrite(bytes, 1, count, c.file) != count || std::fflush(c.file) != 0) failWrite(c);
}

[[noreturn]] void failRead(Channel& c) {
    runtimeError(ErrorFileAccess, "read past the end of the file on " + describe(c));
}

}  // namespace

bool readWholeFile(const std::string& fileName, std::string& bytes, BudgetCharge& charge) {
    std::string().swap(bytes);
    charge = BudgetCharge{};
    std::FILE* file = backend::openRegularFile(backend::resolveFileName(fileName));
    if (!file) return false;
    // The size is known before anything is allocated; a size past what ftell can tell is too big.
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    bool ok = size >= 0 && uint64_t(size) <= kWholeFileLimit && std::fseek(file, 0, SEEK_SET) == 0 &&
              charge.add(uint64_t(size));
    try {
        if (ok) bytes.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ok = ok && std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size() && std::fgetc(file) == EOF &&
         !std::ferror(file);
    std::fclose(file);
    if (!ok) {
        std::string().swap(bytes);
        charge = BudgetCharge{};
    }
    return ok;
}

void closeAllChannels(bool keepWrites) {
    for (Channel& c : gChannels) {
        if (c.file && c.writing && keepWrites) commitChannel(c);
        else dropChannel(c);
    }
}

}  // namespace core

using namespace core;

double openFileChannel(double channel, const Text& fileName, double mode) {
    Channel& c = checkedChannel(channel, "open");
    closeChannel(c);
    c.name = fileName;
    c.path = backend::resolveFileName(fileName);
    if (truncWhole(mode) == 0) {
        c.file = createTemporaryFor(c.path, c.tempPath);
        c.writing = c.file != nullptr;
    } else {
        c.file = backend::openRegularFile(c.path);
    }
    if (!c.file) c = Channel{};
    return c.file ? 1 : 0;
}

void closeFileChannel(double channel) { closeChannel(checkedChannel(channel, "close")); }

void readUInt32(double channel, double& number) {
    Channel& c = openChannel(channel, "read");
    unsigned char b[4];
    if (std::fread(b, 1, 4, c.file) != 4) failRead(c);
    number = double(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void readTextLine(double channel, Text& text) {
    Channel& c = openChannel(channel, "read");
    std::string line;
    bool foundLineFeed = false;
    while (int(line.size()) < kLineLimit) {
        const int ch = std::fgetc(c.file);
        if (ch == EOF) break;
        if (ch == '\n') {
            foundLineFeed = true;
            break;
        }
        line.push_back(char(ch));
    }
    if (!foundLineFeed && line.empty()) failRead(c);
    if (foundLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    text = line;
}

void writeUInt32(double channel, double number) {
    Channel& c = openChannel(channel, "write");
    const uint32_t value = uint32_t(uint64_t(truncWhole(number)));
    const unsigned char b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    writeBytes(c, b, 4);
}

void writeStringBytes(double channel, const Text& text) {
    Channel& c = openChannel(channel, "write");
    writeBytes(c, text.data(), text.size());
}
