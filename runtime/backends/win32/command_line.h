// The command line after the program's name, as the game's entry receives it.
#pragma once

#include <string>

namespace win32 {
std::string argumentsAfterProgramName(const char* commandLine);
}
