// The picture makers of each area, gathered for the name lookup in pictures.cpp.
#pragma once

#include "canvas.h"

namespace gen {

// screens.cpp
Image makeDeviceScreen();
Image makeSplashScreen();
Image makeLogoScreen();
Image makeWordmark();
Image makeHowToPlayTitle();
Image makeDummy();

// panels.cpp: pictures over the play area
Image makeIntro(int mode);  // 0 time attack, 1 lost & found, 2 labyrinth, 3 masquerade
Image makeGameOver();
Image makeBanner();
Image makeScoresTitle();

// menus.cpp
Image makeMainMenu();
Image makeChooser();
Image makeOptions();
Image makeKeyboard();

// pages.cpp
Image makeCredits();
Image makeRulesPage(int mode);  // as makeIntro

}  // namespace gen
