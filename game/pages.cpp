// The scrolling pages: credits and the four how-to-play pages, one pixel up every third frame.
#include "game/game.h"

const PageRow pageCredits{PictureCredits, -1300, 0}, pageTimeAttack{PicturePageTimeAttack, -400, 1}, pageLostFound{PicturePageLostFound, -350, 1},
    pageLabyrinth{PicturePageLabyrinth, -280, 1}, pageMasquerade{PicturePageMasquerade, -300, 1};

void scrollPage(const PageRow& page) {
    setViewport(20, 83, 308, 94);
    drawSprite(page.slot, 0, scrollY);
    scrollTick = scrollTick + 1;
    if (scrollTick > 2) {
        scrollTick = 0;
        scrollY = scrollY - 1;
    }
    if (scrollY < page.endLimit) {
        scrollY = 81;
        if (page.returnsToChooser == 1) menuScreen = ScreenHowToPlay;
    }
    setViewport(0, 0, 0, 0);
}
