// One busy frame of the game, described once and drawn by both renderers of the benchmark:
// background, a scrolled page in a viewport, 30 faces, the heads-up texts, 80 translucent stars.
#pragma once

#include <string>

namespace scene {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kFaces = 30, kStars = 80;
constexpr double kStarOpacity = 0.5;
constexpr unsigned kKeyColour = 0xFF0080;  // RGB(255, 0, 128), transparent in pictures
constexpr int kFontColumns = 16, kFontRows = 8, kGlyphSize = 8;

// Picture files the scene draws, 24-bit BMP: no alpha, so transparency is the key colour
// (the font's is black).
inline const char* const kBackground = "background.bmp";
inline const char* const kFace = "face.bmp";
inline const char* const kStar = "star.bmp";
inline const char* const kFont = "font.bmp";
inline const char* const kPage = "page.bmp";

struct Point {
    int x, y;
};
struct Rect {
    int x, y, w, h;
};
struct Label {
    const char* text;
    int x, y;
};

Point facePosition(int i);
Point starPosition(int i);
inline constexpr Rect kPageViewport{6, 84, 308, 93};
constexpr int kPageScroll = 57;
inline constexpr Label kLabels[] = {{"SCORE", 4, 4}, {"LEVEL", 120, 4}, {"TIME", 236, 4},
                                    {"V3.2", 284, 228}, {"PAGE UP/DOWN: MUSIC", 4, 228}};
inline constexpr Point kScorePosition{48, 4}, kCountdownPosition{272, 4};
constexpr int kScore = 1250, kCountdown = 400;

// Writes the scene's pictures into the folder.
void writePictures(const std::string& folder);

}  // namespace scene
