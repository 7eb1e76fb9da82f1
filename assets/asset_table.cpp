// The asset table of the game, in the order the start-up loads it.
#include "assets/asset_table.h"

// Loading order, not slot order: PictureDevice (36) comes before PictureMaze1 and PictureMaze2
// (37, 38), and PictureMaze0 is slot 23. Slots 0, 1 and 3 to 38 give the 38 entries, and slot 2 is
// never filled.
const AssetSlot pictureAssets[38] = {
    {PictureBackground, "screen.png"},
    {PictureHappy, "smilie.png"},
    {PictureLogo, "logo.png"},
    {PictureText, "text.png"},
    {PictureGameOver, "gameover.png"},
    {PictureAngry, "smilie2.png"},
    {PictureSpecial, "smilie3.png"},
    {PictureHowToPlay, "howtoplay.png"},
    {PictureCredits, "credits.png"},
    {PictureHighscores, "highscore.png"},
    {PictureMainMenu, "buttons.png"},
    {PictureSurprised, "smilie4.png"},
    {PictureSleepy, "smilie5.png"},
    {PictureCheeky, "smilie6.png"},
    {PictureTarget, "smilie7.png"},
    {PictureTimeAttackIntro, "timeattack.png"},
    {PictureLostFoundIntro, "lostfound.png"},
    {PictureCombo, "combo.png"},
    {PictureDummy, "dummy.png"},
    {PictureKeyboard, "keyboard.png"},
    {PictureNewHighscore, "newhighscore.png"},
    {PictureLabyrinthIntro, "labyrinth.png"},
    {PictureMaze0, "labyrinth1.png"},
    {PictureMasqueradeIntro, "daboom.png"},
    {PictureBad, "smilie8.png"},
    {PictureBlock, "block.png"},
    {PictureBall, "minismilie.png"},
    {PictureStar, "star.png"},
    {PictureOptions, "options.png"},
    {PicturePointer, "pointer.png"},
    {PicturePageTimeAttack, "tellmetime.png"},
    {PicturePageLostFound, "tellmelost.png"},
    {PicturePageLabyrinth, "tellmelaby.png"},
    {PicturePageMasquerade, "tellmemasq.png"},
    {PictureHowToPlayChooser, "tellme.png"},
    {PictureDevice, "device.png"},
    {PictureMaze1, "labyrinth2.png"},
    {PictureMaze2, "labyrinth3.png"},
};

// Font slots start at 1 and have no slot 0.
const AssetSlot fontAssets[3] = {{FontNumbers, "font.png"}, {FontPointer, "font2.png"}, {FontVersion, "font3.png"}};

// Sound slots 0 to 18 without 4, in slot order, give 18 entries. Each file goes with its slot here
// and not by similar names: SoundPenaltyBuzz loads "buzz2.wav", SoundQuirp2 loads "quirp2.wav".
const AssetSlot soundAssets[18] = {
    {SoundKeyClick, "keyclick.wav"}, {SoundBoing, "boing.wav"},     {SoundChime, "chime.wav"},
    {SoundQuirp, "quirp.wav"},       {SoundBuzz, "buzz.wav"},       {SoundQuirp2, "quirp2.wav"},
    {SoundQuirp3, "quirp3.wav"},     {SoundPenaltyBuzz, "buzz2.wav"}, {SoundHalle, "halle.wav"},
    {SoundApplause, "applaus.wav"},  {SoundClock, "clock.wav"},     {SoundFanfare, "fanfare.wav"},
    {SoundCheer, "cheer.wav"},       {SoundQuirp4, "quirp4.wav"},   {SoundQuirp5, "quirp5.wav"},
    {SoundQuirp6, "quirp6.wav"},     {SoundBeep, "beep.wav"},       {SoundBloop, "bloop.wav"},
};

// Bare file names with no folder, like every entry in the tables above.
const char* const musicFile = "music.mp3";
const char* const highscoreFile = "hc.txt";
