// The scrolling pages: the credits and the four how-to-play pages, laid out as paper sheets whose
// heights match how far each page scrolls.
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets.h"
#include "layout.h"
#include "makers.h"
#include "sprites.h"
#include "text.h"

namespace gen {
namespace {

// Greedy word wrap: whitespace-separated words are added to the current line while the measured
// width stays within width, and a word that would overflow starts a new line. The width check is
// skipped while cur is empty, so a single word wider than width still gets a line of its own.
// Empty or all-space text gives no lines. Example: at width 100, if "aa bb" measures 110, the
// result is "aa" then "bb".
std::vector<std::string> wrap(const TextStyle& st, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, cur;
    while (words >> word) {
        std::string next = cur.empty() ? word : cur + " " + word;
        if (!cur.empty() && textWidth(st, next) > width) {
            lines.push_back(cur);
            cur = word;
        } else {
            cur = next;
        }
    }
    // Flushes the last partial line; without this the final words would be dropped.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Lays out a page from top to bottom.
class Sheet {
public:
    // Paints the paper: a rounded ink outline, an inner sheet inset by 2 whose colour blends by y
    // / height, and faint rules every 16 pixels from y 24 that stop 10 short of the bottom. Each
    // layout method draws at y_ and then advances it, so elements stack down the page in call
    // order.
    explicit Sheet(int height) : img_(pageW, height) {
        fillRoundRect(img_, 0, 0, pageW, height, 10, pal::ink);
        fillRoundRect(img_, 2, 2, pageW - 2, height - 2, 8, [height](double, double y) {
            return mix(pal::cream, rgb(0xffeccc), y / height);
        });
        for (int y = 24; y < height - 10; y += 16) fillRect(img_, 12, y, pageW - 12, y + 1, rgb(0xf6e2c0));
    }
    Image& image() { return img_; }
    int y() const { return y_; }
    // Adds blank space; the pen only ever moves by these steps and by the layout methods.
    void skip(int dy) { y_ += dy; }

    // The text box is centred on y_ + h / 2 so its top sits at the pen, and the pen then moves by
    // the measured height plus 8.
    void heading(const std::string& text, double size = 20) {
        const TextStyle t = headingStyle(size);
        int h = textHeight(t, text);
        drawTextCentred(img_, t, text, pageW / 2.0, y_ + h / 2.0);
        y_ += h + 8;
    }
    // Steps a fixed 17 pixels whatever the text, with the 11-point line centred 6 below the pen.
    void subheading(const std::string& text, Rgb c = rgb(0xd6307e)) {
        TextStyle t = solid(FontId::SansBold, 11, c);
        drawTextCentred(img_, t, text, pageW / 2.0, y_ + 6);
        y_ += 17;
    }
    // Wraps to pageW - 36, leaving 18 on each side. Each line advances size + 4, so 14 for the
    // default size 10, and the block ends with 2 more.
    void centred(const std::string& text, int size = 10) {
        TextStyle t = solid(FontId::Sans, size, pal::ink);
        for (auto& l : wrap(t, text, pageW - 36)) {
            drawTextCentred(img_, t, l, pageW / 2.0, y_ + 6);
            y_ += size + 4;
        }
        y_ += 2;
    }
    // A paragraph with an optional picture in the left margin.
    void para(const std::string& text, const std::function<void(Image&, int, int)>& icon = nullptr) {
        TextStyle t = solid(FontId::Sans, 11, pal::ink);
        // Text starts at x 44 when an icon takes the margin, otherwise at 16; the wrap width keeps
        // 14 pixels clear on the right.
        int left = icon ? 44 : 16;
        auto lines = wrap(t, text, pageW - left - 14);
        int top = y_;
        for (auto& l : lines) {
            drawText(img_, t, l, left, y_ + 11);
            y_ += 15;
        }
        // The icon is drawn after the text so its vertical centring can use the line count. With
        // three lines (45 pixels) it lands at top + 11; with one line, 15 - 22 is negative and the
        // max pins it to top.
        if (icon) icon(img_, 14, top + std::max(0, int(lines.size()) * 15 - 22) / 2);
        y_ += 7;
    }
    // Reserves room for an illustration painted by the caller at (0, y) of the given height.
    void picture(int height, const std::function<void(Image&, int)>& paint) {
        // The callback paints at the current pen and is not told the height. The sheet only
        // advances by height plus 10, so the caller must keep its drawing within that height.
        paint(img_, y_);
        y_ += height + 10;
    }
    // Closes the page: a cheerful sign-off centred in the room that is left.
    Image finish(const std::string& signOff) {
        // room is the space between the content and a 10-pixel bottom margin. Throwing makes a
        // page whose height constant is too small fail generation rather than draw over the
        // border.
        int room = img_.height() - 10 - y_;
        if (room < 0) throw std::runtime_error("page content is taller than the page");
        // The sign-off needs 50 pixels: a face at scale 2 with the text 44 below its top. With
        // less room, nothing is drawn. Example: room 70 puts the face at y_ + 10.
        if (room >= 50) {
            int top = y_ + (room - 50) / 2;
            paintFace(img_, 1, pageW / 2.0 - 17, top, 2.0);
            drawTextCentred(img_, solid(FontId::SansBold, 12, rgb(0xd6307e)), signOff, pageW / 2.0, top + 44);
        }
        return img_;
    }
    void faceRow(const std::vector<int>& kinds, double scale = 1.4) {
        // Each face is faceSize * scale wide, truncated, with 8-pixel gaps, and the total drops
        // the trailing gap. Three faces of size 28 span 3 * 36 - 8 = 100 pixels, centred on the
        // page.
        int size = int(faceSize * scale), gap = 8, total = int(kinds.size()) * (size + gap) - gap;
        int x = (pageW - total) / 2;
        for (int k : kinds) {
            paintFace(img_, k, x, y_, scale);
            x += size + gap;
        }
        y_ += size + 10;
    }

private:
    Image img_;
    // The pen: the top of the next element, starting 12 below the page top as the top margin.
    int y_ = 12;
};

// Adapts paintFace to the icon callback of para, fixing the kind and scale 1.3. The kind is
// captured by value so the lambda can outlive this call.
auto faceIcon(int kind) {
    return [kind](Image& img, int x, int y) { paintFace(img, kind, x, y, 1.3); };
}

// A strip of the play area: sockets with faces in some of them (kind 0 leaves a socket empty).
void fieldStrip(Image& img, int y, const std::vector<int>& kinds, int marked = -1) {
    // Each socket is 30 wide, plus 4 of frame at each end. Seven kinds make a strip 218 wide,
    // centred on the page, and the frame is 34 tall to match the picture(34, …) calls.
    int w = int(kinds.size()) * 30 + 8, x0 = (pageW - w) / 2;
    fillRoundRect(img, x0, y, x0 + w, y + 34, 6, pal::ink);
    fillRoundRect(img, x0 + 2, y + 2, x0 + w - 2, y + 32, 5, pal::panel);
    for (size_t i = 0; i < kinds.size(); ++i) {
        double cx = x0 + 4 + 30 * i + 15, cy = y + 17;
        fillCircle(img, cx, cy, 10.5, pal::panelDot);
        // A zero kind leaves only the socket dot. Faces are offset by 8.5 from the socket centre.
        if (kinds[i]) paintFace(img, kinds[i], cx - 8.5, cy - 8.5, 1.0);
        // The marked socket gets a two-tone ring: a thick ink ring under a thinner coloured one.
        // The default -1 marks none, because i never equals it.
        if (int(i) == marked) {
            ring(img, cx, cy, 12.5, 3.4, pal::ink);
            ring(img, cx, cy, 12.5, 1.8, rgb(0xffe14a));
        }
    }
}

auto pictureIcon(Image pic) {
    // The picture is captured by value and centred in a 24-pixel margin slot; a picture wider than
    // 24 gets a negative offset and reaches left of x.
    return [pic](Image& img, int x, int y) { blit(img, pic, x + (24 - pic.width()) / 2, y); };
}

}  // namespace

// mode must be 0 to 3: it indexes the four page heights, and 3 reaches the default case. Each
// page's height comes from the layout constants, so finish throws if the text here outgrows it.
Image makeRulesPage(int mode) {
    const int heights[4] = {timePageH, lostPageH, labyPageH, masqPageH};
    Sheet s(heights[mode]);
    switch (mode) {
    case 0:
        s.heading("TIME ATTACK");
        s.picture(34, [](Image& img, int y) { fieldStrip(img, y, {1, 0, 2, 1, 0, 3, 1}); });
        s.para("Faces pop up all over the field and stay for about four seconds. Be quick!");
        s.para("Happy face: click it for 25 points and 10 energy.", faceIcon(1));
        s.para("Cool face: a rare treat worth 100 points and 25 energy.", faceIcon(3));
        s.para("Angry face: leave it alone! Clicking it costs 25 energy.", faceIcon(2));
        s.para("Every happy face you leave standing drains your energy bar.");
        s.para("When the countdown reaches zero, lost & found begins. Each round is a new level; "
               "the difficulty in the options sets how hard the levels get.");
        s.para("Click with the mouse, or steer the cursor with the arrow keys and press Z or Space.");
        s.para("The game is over when the energy bar is empty.");
        return s.finish("Good luck!");
    case 1:
        s.heading("LOST & FOUND");
        // Index 3 holds kind 7, so the ring marks the face the credits call "The odd one".
        s.picture(34, [](Image& img, int y) { fieldStrip(img, y, {4, 1, 5, 7, 6, 1, 2}, 3); });
        s.para("Thirty faces fill the field, and one of them is the odd one out.");
        s.para("Look closely: it hides among the happy ones!", faceIcon(7));
        s.para("Click it before the countdown of 20 runs out: 100 points and 25 energy. Clicks on "
               "the other faces do nothing.");
        s.para("If time runs out you lose 25 energy. Either way, the labyrinth comes next.");
        return s.finish("Happy hunting!");
    case 2:
        s.heading("LABYRINTH");
        s.picture(56, [](Image& img, int y) {
            // The right half of a maze, with the ball on its way to the exit.
            Image maze = makeMaze(2);
            // The window is 190 by 56. Its source starts at mazeW - 184 and 184 columns are copied
            // (w - 6), so the copy ends exactly at the maze's right edge, 24 rows down.
            const int w = 190, h = 56, x0 = (pageW - w) / 2, sx = mazeW - w + 6, sy = 24;
            fillRoundRect(img, x0 - 2, y - 2, x0 + w + 2, y + h + 2, 5, pal::ink);
            fillRect(img, x0, y, x0 + w, y + h, pal::panel);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w - 6; ++i)
                    if (maze.solid(sx + i, sy + j)) img.at(x0 + i, y + j) = maze.at(sx + i, sy + j);
            blit(img, makeBall(), x0 + 40, y + 30);
            drawText(img, solid(FontId::SansBold, 11, pal::white, 1, pal::ink), "Exit", x0 + w - 40, y + h - 14);
        });
        s.para("Guide the little smiley from the left to the Exit at the lower right.", pictureIcon(makeBall()));
        s.para("Hold the mouse button (or Z or Space) where it should go: it walks there step by step.");
        s.para("Touch a wall and the round is lost: 25 energy.");
        s.para("Reach the exit before the countdown ends for 250 points and 25 energy. There are three mazes.");
        return s.finish("Steady now!");
    default:
        s.heading("MASQUERADE");
        s.picture(34, [](Image& img, int y) { fieldStrip(img, y, {1, 8, 8, 1, 8, 1, 8}); });
        s.para("Happy and masked faces fill the field. Remember where the happy ones are!");
        s.para("Blocks come down over the cells one by one until all are covered.", pictureIcon(makeBlock()));
        s.para("Then click the cells that hide happy faces: 25 points and 10 energy each.", faceIcon(1));
        s.para("A masked face takes 100 off the countdown.", faceIcon(8));
        s.para("Find them all for 50 energy; time out costs 25. Then the next level begins.");
        return s.finish("Remember!");
    }
}

Image makeCredits() {
    Sheet s(creditsH);
    s.skip(8);
    // The logo is centred 22 below the pen. paintLogo does not move the pen, so the skip(50) after
    // it reserves the logo's height.
    paintLogo(s.image(), pageW / 2.0, s.y() + 22, 40);
    s.skip(50);
    s.centred("Version 3.2");
    s.centred("A game of quick clicks and a good memory.");
    s.skip(20);
    s.faceRow({1, 3, 6});
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"GAME DESIGN & CODE", {"The quirp team"}},
        {"PICTURES", {"Painted by quirp-assetgen,", "our own little picture machine"}},
        {"MUSIC & SOUNDS", {"Synthesized note by note", "by our own code", "Music encoded with LAME"}},
        {"FONTS", {"DejaVu Sans and DejaVu Sans Mono", "(free fonts from Bitstream Vera)"}},
        {"LIBRARIES", {"stb_truetype and stb_image_write", "by Sean Barrett", "LAME MP3 encoder", "SDL2 on the desktop"}},
        {"TESTING", {"Thousands of faces,", "clicked by robots"}},
    };
    // Each section takes a 26-pixel gap, a 17-pixel subheading, then 15 pixels for each size-11
    // line, plus 2 after each line's block.
    for (auto& [title, lines] : sections) {
        s.skip(26);
        s.subheading(title);
        for (const char* l : lines) s.centred(l, 11);
    }
    s.skip(34);
    s.subheading("THE FACES");
    const std::pair<int, const char*> cast[] = {{1, "Happy"},     {2, "Angry"},  {3, "Cool"},
                                                {4, "Surprised"}, {5, "Sleepy"}, {6, "Cheeky"},
                                                {7, "The odd one"}, {8, "Masked"}};
    for (auto& [kind, name] : cast) {
        s.skip(6);
        // A cast row: the face at pageW/2 - 70 and the name from pageW/2 - 36, with its baseline
        // 18 below the pen. Each row advances 6 + 28 = 34.
        paintFace(s.image(), kind, pageW / 2 - 70, s.y(), 1.5);
        drawText(s.image(), solid(FontId::SansBold, 11, pal::ink), name, pageW / 2 - 36, s.y() + 18);
        s.skip(28);
    }
    s.skip(40);
    s.subheading("HOW TO QUIT");
    s.centred("Click EXIT in the menus, or press Esc.", 11);
    s.skip(60);
    s.heading("THANKS FOR PLAYING!", 16);
    s.skip(6);
    // The scale-4 face is shifted left by 34 to sit near the centre. skip(90) reserves its height,
    // since paintFace leaves the pen alone.
    paintFace(s.image(), 1, pageW / 2.0 - 34, s.y(), 4.0);
    s.skip(90);
    s.centred("The credits roll again...");
    // With an empty sign-off, finish still paints the closing face when at least 50 pixels remain.
    return s.finish("");
}

}  // namespace gen
