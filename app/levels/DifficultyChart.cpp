/*
 * Draws level scores and random-play win shares over a shared row of level columns, with a strip
 * of idea bars below. Draw pairs levels with figures by index, chooses the score scale and hands
 * it to Axes, then adds the layers one by one. Later strokes cover earlier ones, so the order of
 * the loops decides what stays visible, with the level points last. XOf places everything that
 * belongs to a level, while scores and win shares each have their own vertical mapping. Pixel rows
 * count downwards, which is why heights are subtracted from PlotBottom.
 */
#include "app/levels/DifficultyChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/LevelIdea.h"

namespace {
using Colour = Canvas::Colour;
using Controllers::LevelIdeas;

constexpr int Width = 1600, Height = 900;
// These margins leave a plot 1260 pixels wide (1600 - 230 - 110) and 570 high (640 - 70).
constexpr int Left = 230, Right = 110, Top = 70;
constexpr int PlotBottom = 640;  // the score axis' zero
constexpr int StripTop = 690, StripRow = 30;

constexpr Colour Paper{255, 255, 255}, Ink{30, 30, 30}, Grid{225, 225, 225}, Mean{200, 60, 60};
constexpr Colour Random{0, 90, 170};  // the random-play win share, on its own (log) axis at the right
// The random-play axis: 100 % at the top of the plot, 0.01 % (and less) at its bottom.
constexpr double ShareDecades = 4;
// One colour per idea (the order of LevelIdeas::Order); the points take the colour of the last
// idea in that order that the level uses, plain kinds stay grey.
constexpr Colour IdeaColours[] = {{86, 180, 233}, {0, 158, 115}, {230, 159, 0}, {204, 121, 167}, {213, 94, 0}};
constexpr Colour KindsColour{120, 120, 120};

int XOf(std::size_t i, std::size_t n) {
    const int span = Width - Left - Right;
    // Each level sits in the middle of its column, which keeps points off both axes: of 10 levels
    // the first is at 230 + 63 = 293 and the last at 230 + 1197 = 1427. A single level goes to the
    // centre, 860.
    return Left + (n <= 1 ? span / 2 : static_cast<int>(static_cast<double>(span) * (static_cast<double>(i) + 0.5) / static_cast<double>(n)));
}

Colour ColourOf(unsigned ideas) {
    Colour colour = KindsColour;
    // There is no break, so a later idea overwrites an earlier one. IdeaColours needs an entry for
    // each entry of Order.
    for (std::size_t k = 0; k < std::size(LevelIdeas::Order); ++k)
        if (ideas & LevelIdeas::Order[k]) colour = IdeaColours[k];
    return colour;
}

int YOfShare(double share) {
    // The floor of 1e-12 keeps log10 away from zero, and the clamp holds the result on the axis. A
    // share of 0.01 gives -2 + 4 = 2 decades, half the height, so y = 640 - 285 = 355; a share of
    // 0 lands at 640.
    const double decades = std::clamp(std::log10(std::max(share, 1e-12)) + ShareDecades, 0.0, ShareDecades);
    return PlotBottom - static_cast<int>((PlotBottom - Top) * decades / ShareDecades);
}

void Axes(Canvas& canvas, double top, std::size_t n) {
    // Must stay the same mapping as yOf in Draw, or the grid would no longer match the curve. The
    // scale's top is a divisor and has to be above zero.
    auto yOf = [&](double score) { return PlotBottom - static_cast<int>((PlotBottom - Top) * score / top); };
    const int step = top <= 50 ? 5 : 10;
    for (int s = 0; s <= static_cast<int>(top); s += step) {
        canvas.Line(Left, yOf(s), Width - Right, yOf(s), Grid);
        const std::string label = std::to_string(s);
        canvas.Text(Left - 10 - Canvas::TextWidth(label), yOf(s) - Canvas::TextHeight() / 2, label, Ink);
    }
    canvas.Line(Left, Top, Left, PlotBottom, Ink, 2);
    canvas.Line(Left, PlotBottom, Width - Right, PlotBottom, Ink, 2);
    canvas.Line(Width - Right, Top, Width - Right, PlotBottom, Random, 2);
    const char* shares[] = {"0.01%", "0.1%", "1%", "10%", "100%"};
    for (int d = 0; d <= static_cast<int>(ShareDecades); ++d) {
        // Runs from 10^-4 at d = 0 to 1 at d = 4, so shares needs one label more than
        // ShareDecades.
        const int y = YOfShare(std::pow(10.0, d - ShareDecades));
        canvas.Line(Width - Right, y, Width - Right + 6, y, Random, 2);
        canvas.Text(Width - Right + 10, y - Canvas::TextHeight() / 2, shares[d], Random);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int level = static_cast<int>(i) + 1;
        // Only level 1 and every tenth level get a tick and a number.
        if (level != 1 && level % 10 != 0) continue;
        canvas.Line(XOf(i, n), PlotBottom, XOf(i, n), PlotBottom + 6, Ink, 2);
        const std::string label = std::to_string(level);
        canvas.Text(XOf(i, n) - Canvas::TextWidth(label) / 2, PlotBottom + 10, label, Ink);
    }
    canvas.Text(Left, 20, "DIFFICULTY SCORE PER LEVEL (" + std::to_string(n) + " LEVELS)", Ink, 3);
    const std::string random = "= RANDOM-PLAY WIN SHARE (RIGHT AXIS, LOG)";
    // The colour swatch is 30 pixels wide and ends 10 pixels before its right-aligned text.
    canvas.Fill(Width - Right - Canvas::TextWidth(random) - 40, 52, 30, 4, Random);
    canvas.Text(Width - Right - Canvas::TextWidth(random), 46, random, Random);
    canvas.Text(Width - Right - Canvas::TextWidth("LEVEL NUMBER"), PlotBottom + 30, "LEVEL NUMBER", Ink);
    canvas.Text(8, Top - 24, "SCORE", Ink);
    const std::string mean = "= MEAN OF EACH 10";
    canvas.Fill(Width - Right - Canvas::TextWidth(mean) - 40, 30, 30, 4, Mean);
    canvas.Text(Width - Right - Canvas::TextWidth(mean), 24, mean, Ink);
}
}  // namespace

Canvas DifficultyChart::Draw(const std::vector<Configs::LevelData>& levels,
                             const std::vector<Controllers::DifficultyFigures>& figures) {
    Canvas canvas(Width, Height, Paper);
    // If the lists differ in length, the extra entries of the longer one are not drawn.
    const std::size_t n = std::min(levels.size(), figures.size());
    double top = 10;
    // Rounds the highest score up to a multiple of ten, and never below 10: 43.2 gives 50. Both
    // grid steps divide such a value, so the top of the plot falls on a grid line.
    for (std::size_t i = 0; i < n; ++i) top = std::max(top, std::ceil(figures[i].score / 10) * 10);
    auto yOf = [&](double score) { return PlotBottom - static_cast<int>((PlotBottom - Top) * score / top); };
    Axes(canvas, top, n);

    std::vector<unsigned> ideas(n);
    // Each value is a set of idea bits, used for the strip and again for the colours of the
    // points.
    for (std::size_t i = 0; i < n; ++i) ideas[i] = LevelIdeas::Of(levels[i], figures[i]);

    // Where each idea first appears, and the strip of ideas per level.
    for (std::size_t k = 0; k < std::size(LevelIdeas::Order); ++k) {
        const unsigned idea = LevelIdeas::Order[k];
        const int row = StripTop + static_cast<int>(k) * StripRow;
        canvas.Text(8, row + 8, LevelIdeas::Word(idea), Ink);
        canvas.Line(Left, row + StripRow - 2, Width - Right, row + StripRow - 2, Grid);
        bool first = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (!(ideas[i] & idea)) continue;
            // Half the column spacing less one pixel leaves a gap between neighbours: with 50
            // levels the first two are 25 pixels apart, so half is 11 and the bar 22 wide. With
            // one level the spacing is 0, and the minimum of 1 still gives a visible bar.
            const int half = std::max(1, (XOf(1, n) - XOf(0, n)) / 2 - 1);
            canvas.Fill(XOf(i, n) - half, row + 4, 2 * half, StripRow - 10, IdeaColours[k]);
            // The dashed line and its label are drawn only for the first level that uses the idea.
            if (!first) continue;
            first = false;
            canvas.DashedLine(XOf(i, n), Top, XOf(i, n), PlotBottom, IdeaColours[k]);
            // Each idea's label sits 18 pixels lower than the one before, so ideas that start at
            // the same level do not write over each other.
            canvas.Text(XOf(i, n) + 4, Top + 4 + static_cast<int>(k) * 18, LevelIdeas::Word(idea), IdeaColours[k]);
        }
    }

    // The block means, then the curve and its points.
    for (std::size_t from = 0; from < n; from += 10) {
        // The last block may be short, and its mean is taken over the levels it has: with 23
        // levels it covers 21 to 23 and divides by 3.
        const std::size_t to = std::min(from + 10, n);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += figures[i].score;
        const int y = yOf(sum / static_cast<double>(to - from));
        canvas.Line(XOf(from, n), y, XOf(to - 1, n), y, Mean, 3);
    }
    // Starts at 1 because each segment joins a level to the one before; it is drawn ahead of the
    // score curve, which therefore lies on top.
    for (std::size_t i = 1; i < n; ++i) {
        canvas.Line(XOf(i - 1, n), YOfShare(figures[i - 1].winShare), XOf(i, n), YOfShare(figures[i].winShare), Random);
    }
    for (std::size_t i = 1; i < n; ++i) {
        canvas.Line(XOf(i - 1, n), yOf(figures[i - 1].score), XOf(i, n), yOf(figures[i].score), {110, 110, 110});
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Red for an unsolvable level takes precedence over its idea colour.
        const Colour colour = figures[i].solvable ? ColourOf(ideas[i]) : Colour{255, 0, 0};
        // Starting 3 pixels back centres the 7-pixel square on the curve.
        canvas.Fill(XOf(i, n) - 3, yOf(figures[i].score) - 3, 7, 7, colour);
    }
    return canvas;
}
