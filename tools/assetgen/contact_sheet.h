// The review sheet of every picture.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

struct SheetEntry {
    std::string name;
    Image image;
    bool isFont = false;
};

Image contactSheet(const std::vector<SheetEntry>& entries);

}  // namespace gen
