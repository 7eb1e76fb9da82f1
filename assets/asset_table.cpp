// The asset table of the game, in the order the start-up loads it.
#include "assets/asset_table.h"

const AssetSlot pictureAssets[38] = {
    {0, "screen.png"},       {1, "smilie.png"},      {3, "logo.png"},        {4, "text.png"},
    {5, "gameover.png"},     {6, "smilie2.png"},     {7, "smilie3.png"},     {8, "howtoplay.png"},
    {9, "credits.png"},      {10, "highscore.png"},  {11, "buttons.png"},    {12, "smilie4.png"},
    {13, "smilie5.png"},     {14, "smilie6.png"},    {15, "smilie7.png"},    {16, "timeattack.png"},
    {17, "lostfound.png"},   {18, "combo.png"},      {19, "dummy.png"},      {20, "keyboard.png"},
    {21, "newhighscore.png"}, {22, "labyrinth.png"}, {23, "labyrinth1.png"}, {24, "daboom.png"},
    {25, "smilie8.png"},     {26, "block.png"},      {27, "minismilie.png"}, {28, "star.png"},
    {29, "options.png"},     {30, "pointer.png"},    {31, "tellmetime.png"}, {32, "tellmelost.png"},
    {33, "tellmelaby.png"},  {34, "tellmemasq.png"}, {35, "tellme.png"},     {36, "device.png"},
    {37, "labyrinth2.png"},  {38, "labyrinth3.png"},
};

const AssetSlot fontAssets[3] = {{1, "font.png"}, {2, "font2.png"}, {3, "font3.png"}};

const AssetSlot soundAssets[18] = {
    {0, "keyclick.wav"}, {1, "boing.wav"},    {2, "chime.wav"},   {3, "quirp.wav"},
    {5, "buzz.wav"},     {6, "quirp2.wav"},   {7, "quirp3.wav"},  {8, "buzz2.wav"},
    {9, "halle.wav"},    {10, "applaus.wav"}, {11, "clock.wav"},  {12, "fanfare.wav"},
    {13, "cheer.wav"},   {14, "quirp4.wav"},  {15, "quirp5.wav"}, {16, "quirp6.wav"},
    {17, "beep.wav"},    {18, "bloop.wav"},
};

const char* const musicFile = "music.mp3";
const char* const highscoreFile = "hc.txt";
