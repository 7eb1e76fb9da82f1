// The name-entry keyboard: 26 letters, Delete and OK, typed with the mouse or the keyboard cursor.
#include "game/game.h"

namespace {

// The three things a key can do; only KeyLetter uses the letter field.
enum KeyAction { KeyLetter, KeyDelete, KeyOk };

// zone holds x1, x2, the mouse's y range and then the cursor's, in the order pointerInZone reads
// them.
struct KeyZone {
    KeyAction action;
    char letter;
    PointerZone zone;
};

// In test order; the cursor zones reach a few pixels higher than the mouse zones.
const KeyZone keyZones[28] = {
    {KeyLetter, 'A', 6, 39, 101, 114, 96, 114},    {KeyLetter, 'B', 45, 77, 101, 114, 96, 114},
    {KeyLetter, 'C', 83, 117, 101, 114, 96, 114},  {KeyLetter, 'D', 121, 155, 101, 114, 96, 114},
    {KeyLetter, 'E', 159, 192, 101, 114, 96, 114}, {KeyLetter, 'F', 197, 231, 101, 114, 96, 114},
    {KeyLetter, 'G', 236, 270, 101, 114, 96, 114}, {KeyLetter, 'H', 275, 308, 101, 114, 96, 114},
    {KeyLetter, 'I', 6, 39, 120, 132, 116, 132},   {KeyLetter, 'J', 45, 77, 120, 132, 116, 132},
    {KeyLetter, 'K', 83, 117, 120, 132, 116, 132}, {KeyLetter, 'L', 121, 155, 120, 132, 116, 132},
    {KeyLetter, 'M', 159, 192, 120, 132, 116, 132}, {KeyLetter, 'N', 197, 231, 120, 132, 116, 132},
    {KeyLetter, 'O', 236, 270, 120, 132, 116, 132}, {KeyLetter, 'P', 275, 308, 120, 132, 116, 132},
    {KeyLetter, 'Q', 6, 39, 137, 150, 134, 150},   {KeyLetter, 'R', 45, 77, 137, 150, 134, 150},
    {KeyLetter, 'S', 83, 117, 137, 150, 134, 150}, {KeyLetter, 'T', 121, 155, 137, 150, 134, 150},
    {KeyLetter, 'U', 159, 192, 137, 150, 134, 150}, {KeyLetter, 'V', 197, 231, 137, 150, 134, 150},
    {KeyLetter, 'W', 236, 270, 137, 150, 134, 150}, {KeyLetter, 'X', 275, 308, 137, 150, 134, 150},
    {KeyLetter, 'Y', 64, 98, 155, 166, 151, 166},  {KeyLetter, 'Z', 103, 136, 155, 166, 151, 166},
    {KeyDelete, 0, 141, 174, 155, 167, 151, 167},  {KeyOk, 0, 179, 250, 155, 167, 151, 167},
};

// A longer name would not read back from the highscore file as one line.
const double longestName = 1023;

// A letter is appended only while the name is shorter than 1023 bytes, but the sound and the 200
// ms pause happen even when it is full; the pause keeps a held button from typing a letter every
// frame.
void typeLetter(char letter) {
    if (getStringLength(nameEntry) < longestName) nameEntry = concatenateText(nameEntry, Text(1, letter));
    assignString(nameShown, nameEntry);
    playEffect(SoundBoing);
    waitMilliseconds(200);
}

// This works from nameShown and copies the result back into nameEntry, keeping the two equal; on
// an empty name n would be -1 and is raised to 0, so the result stays empty.
void deleteLetter() {
    double n = getStringLength(nameShown) - 1;
    if (n <= 0) n = 0;
    nameShown = extractSubstring(nameShown, 0, n);
    assignString(nameEntry, nameShown);
    playEffect(SoundBoing);
    waitMilliseconds(200);
}

// The new score enters as the fourth slot; sortHighscores puts the four in rising order and drops
// the lowest, so a table of 20, 30, 40 plus 35 becomes 30, 35, 40, with slot 0 the lowest.
void storeName() {
    // lowestHighscore holds the game's score here, because runGameOverStep set it before choosing
    // this screen.
    highscoreScores[3] = lowestHighscore;
    assignString(highscoreNames[3], nameEntry);
    if (getStringLength(highscoreNames[3]) < 1) assignString(highscoreNames[3], "Quirp");
    sortHighscores();
    saveHighscores();
    assignString(nameEntry, "");
    assignString(nameShown, "");
    playEffect(SoundCheer);
    menuScreen = ScreenHighscores;
}

}  // namespace

void runNameEntry() {
    setViewport(6, 84, 308, 93);
    drawSprite(PictureKeyboard, 0, 0);
    if (activateHeld()) {
        // On each frame with activate held, all 28 zones are checked in table order, and every
        // zone that contains a pointer acts.
        for (const KeyZone& key : keyZones) {
            if (!pointerInZone(key.zone)) continue;
            if (key.action == KeyLetter) typeLetter(key.letter);
            if (key.action == KeyDelete) deleteLetter();
            if (key.action == KeyOk) storeName();
        }
    }
    selectFont(FontNumbers);
    // Only nameShown is printed; typeLetter and deleteLetter each copy between the two texts, so
    // it always shows the name being built.
    printText(nameShown, 5, 0);
    setViewport(0, 0, 0, 0);
}
