// The scene through the seam: drawSprite, setBlendMode, setViewport, printText, printNumber.
#include <stdexcept>

#include "platform/platform.h"
#include "renderers.h"
#include "runtime/backends/headless/headless.h"
#include "scene.h"

namespace bench {
namespace {

enum Slot { kBackgroundSlot, kFaceSlot, kStarSlot, kPageSlot };
constexpr int kFontSlot = 1;

// Throws, so a picture that fails to load stops the scene's construction rather than letting it
// draw from an empty slot.
void load(const char* file, int slot) {
    if (!loadSprite(file, slot)) throw std::runtime_error(std::string("cannot load ") + file);
}

}  // namespace

CoreScene::CoreScene(const std::string& folder) {
    // Resetting the headless back end first lets several scenes be built in one process, as
    // differingPixels does after the benchmarks.
    headless::reset();
    headless::setProgramFolder(folder);
    runtimeStartSettings() = {320, 240, 60, 0, 0, 1, 0};
    Text commandLine;
    startRuntime(0, 0, reserveStringBuffer(commandLine, 256), 0, "quirp");
    load(scene::kBackground, kBackgroundSlot);
    load(scene::kFace, kFaceSlot);
    load(scene::kStar, kStarSlot);
    load(scene::kPage, kPageSlot);
    loadFont(scene::kFont, kFontSlot);
}

void CoreScene::draw() {
    drawSprite(kBackgroundSlot, 0, 0);
    const scene::Rect v = scene::kPageViewport;
    setViewport(v.x, v.y, v.w, v.h);
    // The page is drawn at (0, -kPageScroll) inside the viewport. This matches SdlScene, which
    // blits it at (v.x, v.y - kPageScroll) under a clip rectangle.
    drawSprite(kPageSlot, 0, -scene::kPageScroll);
    // Ends the viewport before the faces, at the point where SdlScene clears its clip.
    setViewport(0, 0, 0, 0);
    for (int i = 0; i < scene::kFaces; ++i) {
        const scene::Point p = scene::facePosition(i);
        drawSprite(kFaceSlot, p.x, p.y);
    }
    selectFont(kFontSlot);
    for (const scene::Label& label : scene::kLabels) printText(label.text, label.x, label.y);
    printNumber(scene::kScore, scene::kScorePosition.x, scene::kScorePosition.y);
    printNumber(scene::kCountdown, scene::kCountdownPosition.x, scene::kCountdownPosition.y);
    // The stars' translucency here stands beside SdlScene's alpha modulation by kStarOpacity.
    setBlendMode(-scene::kStarOpacity);
    for (int i = 0; i < scene::kStars; ++i) {
        const scene::Point p = scene::starPosition(i);
        drawSprite(kStarSlot, p.x, p.y);
    }
    // draw() sets no blend mode before the background, so 0 is put back for the next call.
    setBlendMode(0);
}

const uint32_t* CoreScene::pixels() const { return headless::surfacePixels(); }

}  // namespace bench
