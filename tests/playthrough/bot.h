// The bot that plays quirp: after every presented frame it reads the game's globals and decides
// the input for the frames that follow.
#pragma once

#include <vector>

#include "tests/playthrough/maze_route.h"
#include "tests/playthrough/scripted_input.h"

class PlayBot {
public:
    explicit PlayBot(ScriptedInput& input) : input_(input) {}
    void onFrame(long frame);

private:
    // Play: every mode in earnest until the cycle has come round; Drain: lose on purpose so
    // the game ends; Name: a few letters on the name-entry keyboard.
    enum class Phase { ChooseDevice, PressStart, Play, Drain, Name };

    ScriptedInput& input_;
    Phase phase_ = Phase::ChooseDevice;
    bool deviceKeyHeld_ = false;
    bool masqueradeSeen_ = false;
    bool mazePlanned_ = false, mazeUsable_ = false;
    int aimX_ = -1, aimY_ = -1;
    MazeRoute maze_;
    std::vector<int> rememberedFaces_;
    bool facesRemembered_ = false;
    size_t lettersTyped_ = 0;

    void chooseDevice();
    void pressStart();
    void play();
    void typeName();
    void clickTimeAttack(bool earnest);
    void clickLostFound();
    void steerLabyrinth();
    void clickMasquerade(bool earnest);
};
