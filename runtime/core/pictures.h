// Sprite slots and the background picture, for the core's own reset and frame steps.
#pragma once

namespace core {

void resetPictures();
// presentFrame's step: draws the background picture if one is loaded.
void drawBackgroundIfLoaded();

}  // namespace core
