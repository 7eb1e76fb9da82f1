// The makers of every asset file, looked up by the file's name in the game's asset table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "canvas.h"

namespace gen {

struct Picture {
    Image image;
    PngFormat format = PngFormat::Alpha;
};

// Throw std::out_of_range for a name they do not know.
Picture makePicture(const std::string& file);
Picture makeFontPicture(const std::string& file);
std::string makeSound(const std::string& file);
// The music; when stats is given, it receives the row of figures of the loop as it was encoded.
std::string makeMusic(std::string* stats = nullptr);
// The row of figures (sound_stats.h) of a 16-bit PCM WAV file's bytes.
std::string wavStats(const std::string& name, const std::string& wavBytes);
std::string makeHighscoreFile();

// Pieces the pictures share.
Image makeBackground();
Image makeMaze(int index);
Image makeFont(int slot);
void paintSky(Image& img, int y0, int y1);
void paintLogo(Image& img, double cx, double cy, double size);

}  // namespace gen
