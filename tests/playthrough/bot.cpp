// The bot's decisions, from the game's globals after each presented frame.
#include "tests/playthrough/bot.h"

#include <iterator>

#include "game/game.h"

namespace {

// A click lands in the middle of a face's 17x17 zone.
constexpr int kFaceCentre = 8;
constexpr int kStartX = 45, kStartY = 221;
constexpr int kMaskedClicksFrom = 960;  // masquerade countdown below which clicks count
// The game's codes as the numbers its globals hold.
constexpr double kPlaying = StatePlaying, kMenus = StateMenus, kNameEntry = ScreenNameEntry;
constexpr double kHappy = KindHappy, kAngry = KindAngry, kSpecial = KindSpecial, kBad = KindBad;

struct LetterKey {
    int x, y;
};
// B, O, T on the name-entry keyboard; the bot never presses OK, which would rewrite "hc.txt".
constexpr LetterKey kName[] = {{61, 107}, {253, 126}, {138, 143}};

int at(double v) { return int(v); }

bool running(double modeFlag, double startedFlag) { return gameState == kPlaying && modeFlag == 1 && startedFlag == 1; }

}  // namespace

void PlayBot::onFrame(long frame) {
    input_.setFrame(frame);
    switch (phase_) {
        case Phase::ChooseDevice: chooseDevice(); break;
        case Phase::PressStart: pressStart(); break;
        case Phase::Play:
        case Phase::Drain: play(); break;
        case Phase::Name: typeName(); break;
    }
}

// The device picture polls the keys right after the first frame; X picks the mouse.
void PlayBot::chooseDevice() {
    if (!deviceKeyHeld_) {
        input_.key(ScanX, true);
        deviceKeyHeld_ = true;
        return;
    }
    input_.key(ScanX, false);
    phase_ = Phase::PressStart;
}

// Held until the game is on, released before the button could fire again.
void PlayBot::pressStart() {
    if (gameState == kMenus && !input_.buttonDown()) input_.press(kStartX, kStartY);
    if (gameState == kPlaying) {
        input_.button(false);
        phase_ = Phase::Play;
    }
}

void PlayBot::play() {
    if (gameState != kPlaying) {
        input_.button(false);
        phase_ = Phase::Name;
        return;
    }
    if (modeMasquerade == 1 && masqueradeStarted == 1) masqueradeSeen_ = true;
    if (masqueradeSeen_ && modeMasquerade == 0) phase_ = Phase::Drain;
    if (input_.buttonDown()) {
        input_.button(false);
        return;
    }
    if (labyrinthStarted == 0) {
        mazePlanned_ = false;
        aimX_ = aimY_ = -1;
    }
    if (masqueradeStarted == 0) facesRemembered_ = false;
    const bool drain = phase_ == Phase::Drain;
    if (running(modeTimeAttack, timeAttackStarted)) clickTimeAttack(!drain);
    else if (running(modeLostFound, lostFoundStarted) && !drain) clickLostFound();
    else if (running(modeLabyrinth, labyrinthStarted) && !drain) steerLabyrinth();
    else if (running(modeMasquerade, masqueradeStarted)) clickMasquerade(!drain);
}

// Earnest: the live happy or special face closest to vanishing. Otherwise an angry one.
void PlayBot::clickTimeAttack(bool earnest) {
    int best = -1;
    for (int i = 0; i < 30; ++i) {
        if (cellLife[i] < 1) continue;
        const double kind = cellKind[i];
        const bool wanted = earnest ? (kind == kHappy || kind == kSpecial) : kind == kAngry;
        if (wanted && (best < 0 || cellLife[i] < cellLife[best])) best = i;
    }
    if (best >= 0) input_.press(at(cellX[best]) + kFaceCentre, at(cellY[best]) + kFaceCentre);
}

void PlayBot::clickLostFound() { input_.press(at(targetX) + kFaceCentre, at(targetY) + kFaceCentre); }

// A new aim once the ball has arrived, or when it walks toward an aim that is not ours.
void PlayBot::steerLabyrinth() {
    if (!mazePlanned_) {
        mazeUsable_ = maze_.plan(int(mazeSlot()), PictureBall);
        mazePlanned_ = true;
    }
    const bool ours = ballTargetX == aimX_ && ballTargetY == aimY_;
    const bool arrived = ballX == ballTargetX && ballY == ballTargetY;
    if (!mazeUsable_ || (ours && !arrived)) return;
    if (!maze_.nextWaypoint(at(ballX), at(ballY), aimX_, aimY_)) return;
    // The ball aims one pixel above the pointer.
    input_.press(aimX_, aimY_ + 1);
}

// Earnest: the happy faces noted before the blocks came down. Otherwise the bad faces, which
// cost countdown, so a turn that cannot be won ends soon.
void PlayBot::clickMasquerade(bool earnest) {
    if (!facesRemembered_) {
        rememberedFaces_.clear();
        for (int i = 0; i < 30; ++i)
            if (cellKind[i] == kHappy) rememberedFaces_.push_back(i);
        facesRemembered_ = true;
    }
    if (!(countdown < kMaskedClicksFrom)) return;
    int cell = -1;
    if (earnest) {
        for (int i : rememberedFaces_)
            if (cellHit[i] == 0 && cell < 0) cell = i;
    } else {
        for (int i = 0; i < 30 && cell < 0; ++i)
            if (cellKind[i] == kBad) cell = i;
    }
    if (cell >= 0) input_.press(at(cellX[cell]) + kFaceCentre, at(cellY[cell]) + kFaceCentre);
}

// Each letter is held until the name has grown, which also waits out the new-highscore banner.
void PlayBot::typeName() {
    if (gameState != kMenus || menuScreen != kNameEntry || lettersTyped_ >= std::size(kName)) {
        input_.button(false);
        return;
    }
    if (!input_.buttonDown()) {
        input_.press(kName[lettersTyped_].x, kName[lettersTyped_].y);
        return;
    }
    if (getStringLength(nameEntry) > double(lettersTyped_)) {
        input_.button(false);
        ++lettersTyped_;
    }
}
