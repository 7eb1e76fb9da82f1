// The asset table: which file goes into which picture, font and sound slot, in loading order, and
// the slots by name, for the game and its tests.
#pragma once

enum PictureSlot : int {
    PictureBackground = 0, PictureHappy = 1, PictureLogo = 3, PictureText = 4, PictureGameOver = 5,
    PictureAngry = 6, PictureSpecial = 7, PictureHowToPlay = 8, PictureCredits = 9, PictureHighscores = 10,
    PictureMainMenu = 11, PictureSurprised = 12, PictureSleepy = 13, PictureCheeky = 14, PictureTarget = 15,
    PictureTimeAttackIntro = 16, PictureLostFoundIntro = 17, PictureCombo = 18, PictureDummy = 19,
    PictureKeyboard = 20, PictureNewHighscore = 21, PictureLabyrinthIntro = 22, PictureMaze0 = 23,
    PictureMasqueradeIntro = 24, PictureBad = 25, PictureBlock = 26, PictureBall = 27, PictureStar = 28,
    PictureOptions = 29, PicturePointer = 30, PicturePageTimeAttack = 31, PicturePageLostFound = 32,
    PicturePageLabyrinth = 33, PicturePageMasquerade = 34, PictureHowToPlayChooser = 35, PictureDevice = 36,
    PictureMaze1 = 37, PictureMaze2 = 38,
};

enum FontSlot : int {
    FontNumbers = 1,  // the heads-up numbers, the highscore table and the name being typed
    FontPointer = 2,  // the pointer glyph and the labyrinth's "Exit"
    FontVersion = 3,
};

enum SoundSlot : int {
    SoundKeyClick = 0, SoundBoing = 1, SoundChime = 2, SoundQuirp = 3, SoundBuzz = 5, SoundQuirp2 = 6,
    SoundQuirp3 = 7, SoundPenaltyBuzz = 8, SoundHalle = 9, SoundApplause = 10, SoundClock = 11, SoundFanfare = 12,
    SoundCheer = 13, SoundQuirp4 = 14, SoundQuirp5 = 15, SoundQuirp6 = 16, SoundBeep = 17, SoundBloop = 18,
};

struct AssetSlot {
    int slot;
    const char* file;
};

extern const AssetSlot pictureAssets[38];  // every picture slot but 2
extern const AssetSlot fontAssets[3];
extern const AssetSlot soundAssets[18];  // every sound slot but 4
extern const char* const musicFile;
extern const char* const highscoreFile;
