// Prints the name of every file a run of quirp-assetgen writes, one a line. The build compiles and
// runs it when it is configured, so that it knows the generator's outputs.
#include <cstdio>

#include "assets/asset_table.h"

int main() {
    for (const AssetSlot& a : pictureAssets) std::puts(a.file);
    for (const AssetSlot& a : fontAssets) std::puts(a.file);
    for (const AssetSlot& a : soundAssets) std::puts(a.file);
    std::puts(musicFile);
    std::puts(highscoreFile);
    return 0;
}
