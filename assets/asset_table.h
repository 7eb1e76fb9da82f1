// The asset table: which file goes into which picture, font and sound slot, in loading order.
#pragma once

struct AssetSlot {
    int slot;
    const char* file;
};

extern const AssetSlot pictureAssets[38];  // slots 0, 1, 3 .. 38 (slot 2 is never loaded)
extern const AssetSlot fontAssets[3];      // slots 1 .. 3
extern const AssetSlot soundAssets[18];    // slots 0 .. 3, 5 .. 18 (slot 4 is never loaded)
extern const char* const musicFile;
extern const char* const highscoreFile;
