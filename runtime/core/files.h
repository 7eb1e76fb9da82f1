// File channels, for the core's reset and program end.
#pragma once

namespace core {

// Closes every channel. keepWrites: files being written replace their old versions (a normal
// end); otherwise the old versions stay and the unfinished new ones are dropped.
void closeAllChannels(bool keepWrites);

}  // namespace core
