// The makers of every asset file, looked up by the file's name in the game's asset table.
#pragma once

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
std::string makeMusic();
std::string makeHighscoreFile();

// Pieces the pictures share.
Image makeBackground();
Image makeMaze(int index);
Image makeFont(int slot);
void paintSky(Image& img, int y0, int y1);
void paintLogo(Image& img, double cx, double cy, double size);

}  // namespace gen
