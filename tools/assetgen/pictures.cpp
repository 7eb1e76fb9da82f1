// Which maker paints which picture file, and in which PNG form it is written.
#include <functional>
#include <map>
#include <stdexcept>

#include "assets.h"
#include "makers.h"
#include "sprites.h"

namespace gen {

// Finds the maker by exact file name; an unknown name throws out_of_range. The table is a
// function-local static, built on the first call. The image is written as Alpha unless the scan
// finds no pixel with zero alpha, in which case it becomes Opaque.
Picture makePicture(const std::string& file) {
    using Maker = std::function<Image()>;
    static const std::map<std::string, Maker> makers = {
        {"screen.png", makeBackground},
        {"smilie.png", [] { return makeFace(1); }},
        {"smilie2.png", [] { return makeFace(2); }},
        {"smilie3.png", [] { return makeFace(3); }},
        {"smilie4.png", [] { return makeFace(4); }},
        {"smilie5.png", [] { return makeFace(5); }},
        {"smilie6.png", [] { return makeFace(6); }},
        {"smilie7.png", [] { return makeFace(7); }},
        {"smilie8.png", [] { return makeFace(8); }},
        {"logo.png", makeLogoScreen},
        {"combo.png", makeSplashScreen},
        {"device.png", makeDeviceScreen},
        {"text.png", makeWordmark},
        {"howtoplay.png", makeHowToPlayTitle},
        {"dummy.png", makeDummy},
        {"gameover.png", makeGameOver},
        {"credits.png", makeCredits},
        {"highscore.png", makeScoresTitle},
        {"buttons.png", makeMainMenu},
        {"timeattack.png", [] { return makeIntro(0); }},
        {"lostfound.png", [] { return makeIntro(1); }},
        {"labyrinth.png", [] { return makeIntro(2); }},
        {"daboom.png", [] { return makeIntro(3); }},
        {"keyboard.png", makeKeyboard},
        {"newhighscore.png", makeBanner},
        {"labyrinth1.png", [] { return makeMaze(0); }},
        {"labyrinth2.png", [] { return makeMaze(1); }},
        {"labyrinth3.png", [] { return makeMaze(2); }},
        {"block.png", makeBlock},
        {"minismilie.png", makeBall},
        {"star.png", makeStar},
        {"options.png", makeOptions},
        {"pointer.png", makePointer},
        {"tellmetime.png", [] { return makeRulesPage(0); }},
        {"tellmelost.png", [] { return makeRulesPage(1); }},
        {"tellmelaby.png", [] { return makeRulesPage(2); }},
        {"tellmemasq.png", [] { return makeRulesPage(3); }},
        {"tellme.png", makeChooser},
    };
    auto maker = makers.find(file);
    if (maker == makers.end()) throw std::out_of_range("no picture maker for " + file);
    Picture p{maker->second(), PngFormat::Alpha};
    bool opaque = true;
    // The loop conditions stop both loops at the first pixel with zero alpha, so one transparent
    // pixel ends the scan.
    for (int y = 0; y < p.image.height() && opaque; ++y)
        for (int x = 0; x < p.image.width() && opaque; ++x) opaque = p.image.at(x, y).a != 0;
    if (opaque) p.format = PngFormat::Opaque;
    return p;
}

// Maps the three font files to slots 1 to 3. Font pictures always use the Black form and are not
// scanned for transparency.
Picture makeFontPicture(const std::string& file) {
    static const std::map<std::string, int> slots = {{"font.png", 1}, {"font2.png", 2}, {"font3.png", 3}};
    auto slot = slots.find(file);
    if (slot == slots.end()) throw std::out_of_range("no font maker for " + file);
    return {makeFont(slot->second), PngFormat::Black};
}

}  // namespace gen
