// The menu pictures: main menu, how-to-play chooser, options and the name-entry keyboard.
// Every button is painted over its click zone, translated into the picture's own corner.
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
    paintFace(img, 1, 8, 40, 1.0);
    paintFace(img, 7, 8, 64, 1.0);
    paintFace(img, 4, 141, 40, 1.0);
    paintFace(img, 8, 141, 65, 1.0);
    return img;
}

Image makeOptions() {
    Image img(optionsW, optionsH);
    backdrop(img, 0);
    const int ox = optionsX, oy = optionsY;
    drawTextCentred(img, headingStyle(20), "OPTIONS", 150, 15);
    TextStyle label = solid(FontId::SansBold, 10, pal::ink);
    TextStyle small = solid(FontId::Sans, 8, pal::ink);
    // Each choice is a round plate centred where the pointer ring lands when it is chosen.
    auto plate = [&](int pointerX, int pointerY, const Zone& zone, const char* text, Rgb face) {
        double sx = pointerX + pointerSize / 2.0, sy = pointerY + pointerSize / 2.0;
        if (!(sx > zone.x1 && sx < zone.x2 && sy > zone.y1 && sy < zone.y2))
            throw std::logic_error("an options plate lies outside its zone");
        double cx = sx - ox, cy = sy - oy;
        fillCircle(img, cx, cy, 5.8, pal::ink);
        fillCircle(img, cx, cy, 4.6, face);
        drawTextCentred(img, solid(FontId::SansBold, 7, pal::white, 0), text, cx, cy);
    };
    drawTextCentred(img, label, "DIFFICULTY", 264 - ox, 124 - oy);
    const char* digits[3] = {"1", "2", "3"};
    const Rgb faces[3] = {pal::green, pal::orange, pal::red};
    for (int i = 0; i < 3; ++i) plate(difficultyPointerX[i], difficultyPointerY, difficultyZones[i], digits[i], faces[i]);
    drawTextCentred(img, small, "easy", 243 - ox, 167 - oy);
    drawTextCentred(img, small, "hard", 293 - ox, 167 - oy);
    drawTextCentred(img, label, "SOUND", 43 - ox, 124 - oy);
    plate(soundOnPointerX, soundPointerY, soundOnZone, "", pal::green);
    plate(soundOffPointerX, soundPointerY, soundOffZone, "", pal::red);
    // A note on "on", a crossed note on "off".
    for (int i = 0; i < 2; ++i) {
        double cx = (i ? soundOffPointerX : soundOnPointerX) + 8.0 - ox, cy = soundPointerY + 8.0 - oy;
        fillCircle(img, cx - 1.2, cy + 1.6, 1.5, pal::white);
        line(img, cx + 0.2, cy + 1.6, cx + 0.2, cy - 3, 1.0, pal::white);
        line(img, cx + 0.2, cy - 3, cx + 2.2, cy - 1.6, 1.0, pal::white);
        if (i) line(img, cx - 3.4, cy - 3.4, cx + 3.4, cy + 3.4, 1.1, pal::ink);
    }
    drawTextCentred(img, small, "on", 29 - ox, 162 - oy);
    drawTextCentred(img, small, "off", 58 - ox, 162 - oy);
    paintFace(img, 4, 131, 30, 1.7);
    drawTextCentred(img, small, "Page Up / Page Down", 149, 72);
    drawTextCentred(img, small, "set the music volume", 149, 82);
    return img;
}

Image makeKeyboard() {
    Image img(keyboardW, keyboardH);
    const int ox = keyboardX, oy = keyboardY;
    // The name line (y 84..99) stays plain: only a field to type into.
    fillRoundRect(img, 0, 0, keyboardW, 17, 4, pal::ink);
    fillRoundRect(img, 1.5, 1.5, keyboardW - 1.5, 15.5, 3, rgb(0x4a3290));
    fillRoundRect(img, 0, 15, keyboardW, keyboardH, 7, pal::ink);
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
