// Program entry of the handheld build: all arguments joined, the program's name first.
#include "platform/platform.h"

int main(int argc, char** argv) {
    Text line;
    for (int i = 0; i < argc; ++i) line += std::string(argv[i]) + " ";
    programEntry(0, 0, line, 0);
    return 0;
}
