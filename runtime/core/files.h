// File channels, for the core's reset and program end, and whole-file reads for the loaders.
#pragma once

#include <string>

#include "runtime/core/asset_budget.h"

namespace core {

// Reads the whole file named by the game (through the back end's name mapping), its bytes counted
// in charge for as long as the caller keeps them; false when it cannot be opened or read, is not a
// regular file, is larger than 64 MB or does not fit the asset budget.
bool readWholeFile(const std::string& fileName, std::string& bytes, BudgetCharge& charge);

// Closes every channel. keepWrites: files being written replace their old versions (a normal
// end); otherwise the old versions stay and the unfinished new ones are dropped.
void closeAllChannels(bool keepWrites);

}  // namespace core
