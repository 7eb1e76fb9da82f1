// Decodes PNG and BMP files into pictures with the transparency rules of sprites or fonts.
#pragma once

#include <string>

#include "runtime/core/surface.h"

namespace core {

enum class Transparency {
    KeyColour,  // sprites: RGB(255,0,128) without an alpha channel, else the picture's alpha
    Black,      // fonts: black, and the picture's alpha when it has one
};

// Reads the file named by the game (through the back end's name mapping); false leaves the
// picture empty.
bool loadPicture(const std::string& fileName, Transparency rule, Picture& picture);

}  // namespace core
