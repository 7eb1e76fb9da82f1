// The menu pictures: main menu, how-to-play chooser, options and the name-entry keyboard.
// Every button is painted over its click zone, translated into the picture's own corner.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets.h"
#include "layout.h"
#include "makers.h"
#include "sprites.h"
#include "text.h"

namespace gen {
namespace {

// A button filling the inside of a screen zone, on a picture drawn at (ox, oy).
void zoneButton(Image& img, const Zone& z, int ox, int oy, const char* label, Rgb face, double size,
                bool lightFace = false) {
    double x0 = z.x1 + 1 - ox, y0 = z.y1 + 1 - oy, x1 = z.x2 - ox, y1 = z.y2 - oy;
    button(img, x0, y0, x1, y1, face, pal::ink);
    TextStyle st = lightFace ? solid(FontId::SansBold, size, pal::ink) : solid(FontId::SansBold, size, pal::white, 1, pal::ink);
    drawTextCentred(img, st, label, (x0 + x1) / 2, (y0 + y1) / 2 + 0.5);
}

void backdrop(Image& img, double y0) {
    fillRoundRect(img, 0, y0, img.width(), img.height(), 8, pal::ink);
    fillRoundRect(img, 2, y0 + 2, img.width() - 2, img.height() - 2, 6,
                  [=](double, double y) { return mix(pal::cream, rgb(0xffe9c2), (y - y0) / (img.height() - y0)); });
}

}  // namespace

Image makeMainMenu() {
    Image img(panelW, 88);
    backdrop(img, 0);
    zoneButton(img, menuHowTo, menuX, menuY, "How to play", pal::teal, 12);
    zoneButton(img, menuOptions, menuX, menuY, "Options", pal::violet, 11);
    zoneButton(img, menuScores, menuX, menuY, "Highscores", pal::orange, 11);
    zoneButton(img, menuCredits, menuX, menuY, "Credits", pal::pink, 11);
    paintFace(img, 1, 133, 8, 1.9);
    paintFace(img, 6, 269, 5, 1.2);
    drawTextCentred(img, solid(FontId::SansBold, 10, pal::ink), "Press START to play!", 150, 80);
    return img;
}

Image makeChooser() {
    Image img(panelW, panelH);
    backdrop(img, 0);
    drawTextCentred(img, headingStyle(20), "HOW TO PLAY", 150, 17);
    drawTextCentred(img, solid(FontId::Sans, 9, pal::ink), "Pick a mode to read its rules", 150, 33);
    const int ox = panelX, oy = panelY;
    zoneButton(img, chooseTime, ox, oy, "Time attack", rgb(0xff8a2e), 9);
    zoneButton(img, chooseLost, ox, oy, "Lost & found", pal::teal, 9);
    zoneButton(img, chooseLaby, ox, oy, "Labyrinth", pal::green, 9);
    zoneButton(img, chooseMasq, ox, oy, "Masquerade", pal::violet, 9);
    // Each mode's face left of its button, 3 pixels clear of it and of the button before it.
    paintFace(img, 1, chooseTime.x1 - 3 - faceSize - ox, chooseTime.cy() - faceSize / 2.0 - oy, 1.0);
    paintFace(img, 7, chooseLost.x1 - 3 - faceSize - ox, chooseLost.cy() - faceSize / 2.0 - oy, 1.0);
    paintFace(img, 3, chooseLaby.x1 - 2 - faceSize - ox, chooseLaby.cy() - faceSize / 2.0 - oy, 1.0);
    paintFace(img, 8, chooseMasq.x1 - 2 - faceSize - ox, chooseMasq.cy() - faceSize / 2.0 - oy, 1.0);
    return img;
}

Image makeOptions() {
    // A card 9 pixels inside the play area's frame on the left and right, 3 above and below.
    Image img(optionsW, optionsH);
    fillRoundRect(img, 0, 3, optionsW, optionsH - 3, 8, pal::ink);
    fillRoundRect(img, 2, 5, optionsW - 2, optionsH - 5, 6,
                  [](double, double y) { return mix(pal::cream, rgb(0xffe9c2), (y - 5) / (optionsH - 10)); });
    const int ox = optionsX, oy = optionsY;
    drawTextCentred(img, headingStyle(20), "OPTIONS", optionsW / 2.0, 18);
    TextStyle label = solid(FontId::SansBold, 10, pal::ink);
    TextStyle small = solid(FontId::Sans, 8, pal::ink);
    // Each choice is a round plate inside its zone with its name below. The plates are unlit
    // sockets in their colour; the pointer lights the chosen one (see makePointer).
    TextStyle name = solid(FontId::Sans, 8, pal::ink);
    double lastLabelEnd = -1e9;
    auto plate = [&](const Zone& z, int pointerX, int pointerY, Rgb face, const char* text, double textY) {
        const double r = plateRadius;
        double cx = std::clamp(pointerX + pointerDotX, z.x1 + 1 + r, z.x2 - r) - ox;
        double cy = std::clamp(pointerY + pointerDotY, z.y1 + 1 + r, z.y2 - r) - oy;
        Rgb unlit = mix(face, rgb(0x6a5a8a), 0.55);
        fillCircle(img, cx, cy, r, pal::ink);
        fillCircle(img, cx, cy, r - 1.2, unlit);
        fillCircle(img, cx - 1, cy - 1, 1.1, mix(unlit, pal::white, 0.35));
        drawTextCentred(img, name, text, cx, textY - oy);
        double half = textWidth(name, text) / 2.0;
        if (cx - half < lastLabelEnd + 3) throw std::logic_error("options labels run together");
        lastLabelEnd = cx + half;
    };
    // Left to right, so the labels can be checked for room.
    drawTextCentred(img, label, "SOUND", (soundOnZone.x1 + soundOffZone.x2) / 2.0 - ox, 127 - oy);
    plate(soundOnZone, soundOnPointerX, soundPointerY, pal::green, "on", 164);
    plate(soundOffZone, soundOffPointerX, soundPointerY, pal::red, "off", 164);
    drawTextCentred(img, label, "DIFFICULTY", (difficultyZones[0].x1 + difficultyZones[2].x2) / 2.0 - ox, 127 - oy);
    const char* names[3] = {"easy", "med", "hard"};
    const Rgb faces[3] = {pal::green, pal::orange, pal::red};
    for (int i = 0; i < 3; ++i) plate(difficultyZones[i], difficultyPointerX[i], difficultyPointerY, faces[i], names[i], 164);
    paintFace(img, 4, optionsW / 2.0 - 15, 31, 1.7);
    drawTextCentred(img, small, "Page Up / Page Down", optionsW / 2.0, 72);
    drawTextCentred(img, small, "set the music volume", optionsW / 2.0, 82);
    return img;
}

Image makeKeyboard() {
    Image img(keyboardW, keyboardH);
    const int ox = keyboardX, oy = keyboardY;
    // One outline round the name line (y 84..99, plain: only a field to type into) and the keys
    // below it, so no corner of the background shows where the two meet.
    fillRoundRect(img, 0, 0, keyboardW, keyboardH, 6, pal::ink);
    fillRoundRect(img, 2, 2, keyboardW - 2, 15, 3, rgb(0x4a3290));
    fillRoundRect(img, 2, 17, keyboardW - 2, keyboardH - 2, 5,
                  [](double, double y) { return mix(rgb(0x8a6cf0), rgb(0x5b3fc4), (y - 17) / 76); });
    const Rgb cap = rgb(0xfff0b0);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
            std::string letter(1, char('A' + row * 8 + col));
            Zone z{keyColumns[col][0], keyColumns[col][1], keyRows[row][0], keyRows[row][1]};
            zoneButton(img, z, ox, oy, letter.c_str(), cap, 9, true);
        }
    for (const Key& k : lastRowKeys) {
        std::string label = k.label;
        if (label == "OK") zoneButton(img, k.zone, ox, oy, k.label, pal::green, 9);
        else if (label == "DEL") zoneButton(img, k.zone, ox, oy, k.label, pal::red, 9);
        else zoneButton(img, k.zone, ox, oy, k.label, cap, 9, true);
    }
    paintFace(img, 1, 20, 73, 1.0);
    paintFace(img, 3, 270, 73, 1.0);
    return img;
}

}  // namespace gen
