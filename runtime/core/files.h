// File channels, for the core's reset and program end, and whole-file reads for the loaders.
#pragma once

#include <string>

namespace core {

// Reads the whole file named by the game (through the back end's name mapping); false when it
// cannot be opened or read, is not a regular file, or is larger than 64 MB.
bool readWholeFile(const std::string& fileName, std::string& bytes);

// Closes every channel. keepWrites: files being written replace their old versions (a normal
// end); otherwise the old versions stay and the unfinished new ones are dropped.
void closeAllChannels(bool keepWrites);

}  // namespace core
