// The game runtime as the game sees it: every operation the game calls, one set for all targets.
// Numbers are doubles; where a whole number is needed the runtime truncates toward zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "platform/scancodes.h"

// ---- Text: a byte string held by value ----------------------------------------------------
using Text = std::string;

void assignString(Text& text, const Text& value);
char* reserveStringBuffer(Text& text, double n);  // writable buffer of at least n bytes
Text concatenateText(const Text& text, const Text& tail);
Text extractSubstring(const Text& text, double start, double count);
double getStringLength(const Text& text);

// ---- Program, settings and runtime errors ---------------------------------------------------
struct StartSettings {
    double screenWidth = 0;
    double screenHeight = 0;
    double framesPerSecond = 0;
    double fullScreen = 0;
    double multisampleCount = 0;
    double exclusivePointer = 0;
    double debugMode = 0;
};

// Written by programEntry before startRuntime.
StartSettings& runtimeStartSettings();
Text& runtimeCommandLine();

// Implemented by the game; the back end's program entry calls it once.
double programEntry(double instance, double previousInstance, const Text& commandLine, double showMode);

void startRuntime(double instance, double previousInstance, char* commandLine, double showMode,
                  const Text& applicationName);
// Shows the frame, paces to the next 1/60 s, polls input, keeps the music looping; may end the program.
void presentFrame();
[[noreturn]] void endProgram();
double setRuntimeError(double code);  // code 0 clears the record

// The runtime errors: each ends the program at once, with its code as the exit status.
enum RuntimeErrorCode : int {
    ErrorFileAccess = 3,       // no open file on the channel, too few bytes to read, or a write not completed
    ErrorChannelOrMemory = 7,  // a channel outside 0..7, or no memory for an array or a text buffer
    ErrorArrayRecord = 8,      // a removal outside a record array, or an append to one of several dimensions
    ErrorArrayIndex = 9,       // an index outside its dimension
};

// ---- Pictures and drawing -------------------------------------------------------------------
double loadSprite(const Text& fileName, double slot);
void drawSprite(double slot, double x, double y);
void loadBackground(const Text& fileName);
void clearBackground();
void setViewport(double x, double y, double width, double height);
void setBlendMode(double a);  // 0 opaque, <0 translucent (opacity -a), >0 additive
void drawLine(double x1, double y1, double x2, double y2, double colour);  // colour 0xBBGGRR
double testSpriteCollision(double slot1, double x1, double y1, double slot2, double x2, double y2);

// ---- Bitmap fonts ---------------------------------------------------------------------------
void loadFont(const Text& fileName, double slot);
void selectFont(double slot);
void printText(const Text& text, double x, double y);
void printNumber(double number, double x, double y);

// ---- Sound and music ------------------------------------------------------------------------
double loadSound(const Text& fileName, double slot, double buffers);
double playSound(double slot, double pan, double volume);
void playMusic(const Text& fileName);
void stopMusic();
void setMusicVolume(double volume);

// ---- Input ----------------------------------------------------------------------------------
double readKeyState(double scanCode);  // PC set-1 scan code, read at the moment of the call
void readPointerState(double& x, double& y, double& button1, double& button2);

// ---- Time, chance and angles ----------------------------------------------------------------
double readTimerMs();
void sleepMs(double ms);
double randomInt(double n);
double sinDegrees(double angle);
double cosDegrees(double angle);

// ---- File channels 0..7 ---------------------------------------------------------------------
double openFileChannel(double channel, const Text& fileName, double mode);  // mode 0: write anew
void closeFileChannel(double channel);
void readUInt32(double channel, double& number);
void readTextLine(double channel, Text& text);
void writeUInt32(double channel, double number);
void writeStringBytes(double channel, const Text& text);

// ---- Checked arrays -------------------------------------------------------------------------
// Up to four dimensions, indexed from 0. A bad index is ErrorArrayIndex, which ends the program.
[[noreturn]] void failArrayIndex();    // ErrorArrayIndex
[[noreturn]] void failArrayAlloc();    // ErrorChannelOrMemory
[[noreturn]] void failArrayRemoval();  // ErrorArrayRecord

template <class T>
class Array {
public:
    T& operator[](double index) { return at(index, 0, 0, 0); }
    const T& operator[](double index) const { return const_cast<Array*>(this)->at(index, 0, 0, 0); }

    T& at(double i1, double i2, double i3, double i4) {
        const double idx[4] = {i1, i2, i3, i4};
        size_t flat = 0;
        for (int d = 0; d < 4; ++d) {
            const size_t dimSize = dims_[d] > 0 ? dims_[d] : 1;
            if (!within(idx[d], dimSize) || (d == 0 && dims_[0] == 0)) failArrayIndex();
            flat = flat * dimSize + size_t(idx[d]);
        }
        return items_[flat];
    }
    void resize(double s1, double s2, double s3, double s4) {
        const double s[4] = {s1, s2, s3, s4};
        size_t dims[4], total = 1;
        for (int d = 0; d < 4; ++d) {
            if (!within(s[d], kMaxElements + 1)) failArrayAlloc();
            dims[d] = size_t(s[d]);
            if (dims[d] > 0) total *= dims[d];
            if (total > kMaxElements) failArrayAlloc();
        }
        if (dims[0] == 0) total = 0;
        try {
            items_.assign(total, T{});
        } catch (const std::exception&) {  // bad_alloc, or more than the address space holds
            failArrayAlloc();
        }
        std::copy(dims, dims + 4, dims_);
    }
    double size(double dimension) const { return within(dimension, 4) ? double(dims_[size_t(dimension)]) : 0; }
    void remove(double index) {
        if (!within(index, items_.size())) failArrayRemoval();
        items_.erase(items_.begin() + ptrdiff_t(index));
        dims_[0] = items_.size();
    }
    void append(const T& item) {
        if (dims_[1] != 0 || dims_[2] != 0 || dims_[3] != 0) failArrayRemoval();
        items_.push_back(item);
        dims_[0] = items_.size();
    }

private:
    static constexpr size_t kMaxElements = size_t(1) << 28;
    // Whether the number, truncated toward zero, lies in 0..limit-1 (never for NaN): compared as
    // a double, so that no conversion of a far-off number is undefined.
    static bool within(double v, size_t limit) { return v > -1 && v < double(limit); }

    size_t dims_[4] = {0, 0, 0, 0};
    std::vector<T> items_;
};

using NumberArray = Array<double>;
using TextArray = Array<Text>;

template <class T>
void resizeArray(Array<T>& a, double s1, double s2 = 0, double s3 = 0, double s4 = 0) {
    a.resize(s1, s2, s3, s4);
}
template <class T>
T& accessArrayElement(Array<T>& a, double i1, double i2 = 0, double i3 = 0, double i4 = 0) {
    return a.at(i1, i2, i3, i4);
}
template <class T>
double getArraySize(const Array<T>& a, double dimension) {
    return a.size(dimension);
}
template <class T>
void removeArrayElement(Array<T>& a, double index) {
    a.remove(index);
}
template <class T>
void appendArrayElement(Array<T>& a, const T& record) {
    a.append(record);
}
