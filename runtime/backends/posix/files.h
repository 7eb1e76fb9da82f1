// File functions shared by the back ends that run on POSIX systems (desktop, headless, handheld).
#pragma once

#include <string>

namespace posix {

// Renames from over to, then syncs the folder, so that the new name outlasts a power cut.
bool replaceDurably(const std::string& from, const std::string& to);

}  // namespace posix
