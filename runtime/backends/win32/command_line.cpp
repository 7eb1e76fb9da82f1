// A quoted program name is skipped with its quotes, an unquoted one up to the first blank or tab.
#include "runtime/backends/win32/command_line.h"

namespace win32 {

std::string argumentsAfterProgramName(const char* commandLine) {
    const char* p = commandLine ? commandLine : "";
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

}  // namespace win32
