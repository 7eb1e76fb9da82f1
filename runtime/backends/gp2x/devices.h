// The handheld's devices, opened and driven through the kernel directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/backends/gp2x/controls.h"

namespace gp2x {

bool openDisplay();  // false when the framebuffers are missing (not on a console)
void showFrame(const uint32_t* pixels);
// The 320x240 frame as the display takes it, 0x00RRGGBB to RGB565.
void toRgb565(const uint32_t* pixels, uint16_t* out);
void closeDisplay();  // puts the display controller back as we found it

void openControls();
uint32_t readButtons();
Touch readTouch();

// The OSS buffer: the sound is fed only at the waiting points, so it must outlast the longest
// stretch between two of them (the ARM cost benchmark measures it). 16-bit stereo: 4 bytes a frame.
constexpr int kSoundFragments = 8;
constexpr int kSoundFragmentBytes = 1024;
int openSound(int rate);  // the rate the device plays at, 0 without a device
int freeSoundFrames();
void writeSound(const int16_t* samples, int frames);
void closeSound();

double clockMs();
void napMs(int ms);

std::vector<std::string> listFolder(const std::string& dir);
bool fileExists(const std::string& path);
void syncDisks();
void changeFolder(const std::string& dir);
void startMenuProgram();  // returns only when the menu program could not be started

}  // namespace gp2x
