// The star burst: 40 stars fly out from the pointer and fade as the shared burst timer runs down.
#include "game/game.h"

void spawnStarBurst() {
    if (burstActive != 0) return;
    for (int n = 0; n < 40; ++n) {
        StarParticle star;
        if (inputMode == 0) { star.x = cursorX; star.y = cursorY; }
        if (inputMode == 1) { star.x = mouseX; star.y = mouseY; }
        star.angleX = randomInt(359);
        star.angleY = randomInt(359);
        star.speedX = randomInt(6);
        if (star.speedX < 2) star.speedX = 2;
        star.speedY = randomInt(6);
        if (star.speedY < 2) star.speedY = 2;
        appendArrayElement(stars, star);
    }
    burstActive = 1;
    burstTimer = 1200;
}

void updateStarBurst() {
    double i = 0;
    while (i < getArraySize(stars, 0)) {
        StarParticle& star = stars[i];
        star.x = star.x - cosDegrees(star.angleX) * star.speedX;
        star.y = star.y - sinDegrees(star.angleY) * star.speedY;
        drawSprite(PictureStar, star.x, star.y);
        burstTimer = burstTimer - 1;
        if (burstTimer >= 1) {
            i = i + 1;
            continue;
        }
        // The timer runs out on the last star of a burst, or on the first after game over zeroed it.
        double s = i - 39;
        if (i < 39) s = 0;
        for (int n = 0; n < 40; ++n) removeArrayElement(stars, s);
        burstTimer = 1200;
        burstActive = 0;
        i = s;
    }
}

struct FadeBand {
    double above, below, blend;
};

// Bounds are strict: a timer exactly on a bound leaves the stars opaque.
static const FadeBand fadeBands[] = {
    {370, 400, -0.999}, {340, 370, -0.9}, {310, 340, -0.8}, {280, 310, -0.7}, {250, 280, -0.6},
    {220, 250, -0.5},   {190, 220, -0.4}, {160, 190, -0.3}, {130, 160, -0.2}, {100, 130, -0.2},
    {70, 100, -0.2},    {40, 70, -0.2},
};

void drawStarBurst() {
    for (const FadeBand& band : fadeBands)
        if (band.above < burstTimer && burstTimer < band.below) setBlendMode(band.blend);
    if (burstTimer < 40) setBlendMode(-0.1);
    updateStarBurst();
    setBlendMode(0);
}
