// The scene through SDL2's software blitter: surfaces in the screen's format, colour keys
// (run-length encoded, SDL's fastest keyed path) and per-surface alpha for the stars.
#include <SDL.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "renderers.h"
#include "scene.h"

namespace bench {

// Owns the six surfaces; the destructor frees each of them and then the struct itself.
struct SdlScene::Surfaces {
    SDL_Surface* screen = nullptr;
    SDL_Surface* background = nullptr;
    SDL_Surface* face = nullptr;
    SDL_Surface* star = nullptr;
    SDL_Surface* page = nullptr;
    SDL_Surface* font = nullptr;
};

namespace {

// RGB888 stores 32 bits per pixel as 0x00RRGGBB, the same layout as the core's pixels, so the two
// buffers compare word for word.
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_RGB888;

SDL_Surface* load(const std::string& folder, const char* file) {
    SDL_Surface* read = SDL_LoadBMP((folder + "/" + file).c_str());
    if (!read) throw std::runtime_error(std::string("cannot load ") + file + ": " + SDL_GetError());
    // Converting once to the screen's format spares each blit a format conversion. The surface
    // read from the file is freed whether or not conversion succeeds.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, kScreenFormat, 0);
    SDL_FreeSurface(read);
    if (!converted) throw std::runtime_error(SDL_GetError());
    return converted;
}

SDL_Surface* loadKeyed(const std::string& folder, const char* file, Uint32 rgb) {
    SDL_Surface* s = load(folder, file);
    // The key is mapped through the converted surface's format, so it equals the stored value of
    // key-coloured pixels.
    SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb)));
    // Run-length encoding lets keyed blits skip whole transparent runs.
    SDL_SetSurfaceRLE(s, 1);
    return s;
}

void blit(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, int x, int y) {
    // SDL_BlitSurface reads only x and y from the destination rectangle, so its width and height
    // can stay 0.
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(from, part, to, &at);
}

void print(SDL_Surface* font, SDL_Surface* screen, const char* text, int x, int y) {
    // For the 128x64 font picture, w and h both come to 8.
    const int w = font->w / scene::kFontColumns, h = font->h / scene::kFontRows;
    for (int i = 0; text[i]; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // The column is the code modulo 16 and the row is the code modulo 128 divided by 16, so
        // codes from 128 up wrap to the top rows. For example, 'A' (65) takes the cell at (8, 32).
        const SDL_Rect glyph{c % 16 * w, c % (16 * scene::kFontRows) / 16 * h, w, h};
        blit(font, &glyph, screen, x + i * w, y);
    }
}

void printNumber(SDL_Surface* font, SDL_Surface* screen, int number, int x, int y) {
    char digits[16];
    // 16 characters hold any int in decimal, sign included.
    std::snprintf(digits, sizeof digits, "%d", number);
    print(font, screen, digits, x, y);
}

}  // namespace

SdlScene::SdlScene(const std::string& folder) : s_(new Surfaces) {
    // A 32-bit screen in kScreenFormat, so pixels() can read each row as 320 packed words.
    s_->screen = SDL_CreateRGBSurfaceWithFormat(0, scene::kWidth, scene::kHeight, 32, kScreenFormat);
    s_->background = load(folder, scene::kBackground);
    s_->page = load(folder, scene::kPage);
    s_->face = loadKeyed(folder, scene::kFace, scene::kKeyColour);
    s_->star = loadKeyed(folder, scene::kStar, scene::kKeyColour);
    // The font's transparent colour is black rather than the key colour.
    s_->font = loadKeyed(folder, scene::kFont, 0);
    SDL_SetSurfaceBlendMode(s_->star, SDL_BLENDMODE_BLEND);
    // 0.5 * 255 = 127.5 truncates to an alpha of 127.
    SDL_SetSurfaceAlphaMod(s_->star, Uint8(scene::kStarOpacity * 255));
}

SdlScene::~SdlScene() {
    for (SDL_Surface* s : {s_->screen, s_->background, s_->face, s_->star, s_->page, s_->font}) SDL_FreeSurface(s);
    delete s_;
}

void SdlScene::draw() {
    SDL_Surface* screen = s_->screen;
    blit(s_->background, nullptr, screen, 0, 0);
    const scene::Rect v = scene::kPageViewport;
    const SDL_Rect clip{v.x, v.y, v.w, v.h};
    // The clip rectangle confines the page blit to the viewport; passing nullptr afterwards
    // restores the whole surface.
    SDL_SetClipRect(screen, &clip);
    // The page is placed 57 rows above the viewport's top, so page row 57 shows at y = 84.
    blit(s_->page, nullptr, screen, v.x, v.y - scene::kPageScroll);
    SDL_SetClipRect(screen, nullptr);
    for (int i = 0; i < scene::kFaces; ++i) {
        const scene::Point p = scene::facePosition(i);
        blit(s_->face, nullptr, screen, p.x, p.y);
    }
    for (const scene::Label& label : scene::kLabels) print(s_->font, screen, label.text, label.x, label.y);
    printNumber(s_->font, screen, scene::kScore, scene::kScorePosition.x, scene::kScorePosition.y);
    printNumber(s_->font, screen, scene::kCountdown, scene::kCountdownPosition.x, scene::kCountdownPosition.y);
    for (int i = 0; i < scene::kStars; ++i) {
        const scene::Point p = scene::starPosition(i);
        blit(s_->star, nullptr, screen, p.x, p.y);
    }
}

const uint32_t* SdlScene::pixels() const {
    // RGB888 keeps each row packed at 320 pixels: no padding in a 32-bit surface.
    return static_cast<const uint32_t*>(s_->screen->pixels);
}

}  // namespace bench
