/*
 * Turns one horizontal span of a hatched area into dots, dashes or a solid stroke. The feature
 * code is looked up in a small table, and the row number k then decides whether the row is drawn
 * and how far its marks shift. Marks are kept within the screen's width before they are stroked.
 */
#include "mapmodel/ui/HatchSpans.h"

#include "mapmodel/ui/MapDrawing.h"
#include "mapmodel/ui/SymbolPens.h"

#include <algorithm>

namespace {

enum class HatchPattern { None, Dots, Dashes, BandedDashes, LinesAndDashes };

struct HatchCode {
    double code;
    HatchPattern pattern;
};

const HatchCode kHatchCodes[] = {
    {153901, HatchPattern::Dots},           {169005, HatchPattern::Dots},
    {186510, HatchPattern::Dots},           {186540, HatchPattern::Dashes},
    {206100, HatchPattern::Dots},           {206701, HatchPattern::BandedDashes},
    {206702, HatchPattern::LinesAndDashes},
};

HatchPattern PatternOf(double code) {
    // The exact comparison works because whole numbers of this size are held exactly in a double;
    // 186540.5 would match nothing.
    for (const HatchCode &h : kHatchCodes)
        if (h.code == code)
            return h.pattern;
    return HatchPattern::None;
}

constexpr int kDotStep = 8;
constexpr int kDashLength = 16;
constexpr int kDashPeriod = 32;
// Dashes of code 186540 need a span longer than this.
constexpr int kMinDashSpan = 16;

// Remainder of a non-negative divisor that is never negative.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

void DrawDots(CDC *dc, int xStart, int y, int xEnd, int k, int width) {
    if (k % 2 == 0)
        return;
    int x;
    // Rows k = 3, 7, 11 have dots at 0, 8, 16 and rows k = 1, 5, 9 at 4, 12, 20, a stagger of half
    // a step.
    if (k % 4 == 3)
        x = xStart <= 0 ? 0 : xStart - xStart % kDotStep + kDotStep;
    else
        x = xStart <= 0 ? kDotStep / 2 : xStart - xStart % kDotStep + kDotStep / 2;
    for (; x < xEnd && x < width; x += kDotStep)
        Dot1(dc, POINT{x, y});
}

// Dashes of 16 pixels every 32, starting at multiples of 32 plus offset (0 or 16), within the span from
// max(xStart, 0) to min(xEnd, width).
void DrawDashes(CDC *dc, int xStart, int y, int xEnd, int offset, int width) {
    const int s = std::max(xStart, 0);
    const int end = std::min(xEnd, width);
    // With s = 10 and offset 16, Mod(-6, 32) is 26 and q is -16; that dash ends at 0, so the first
    // one drawn starts at 16. With offset 0, q is 0 and the cut dash runs from 10 to 16.
    int q = s - Mod(s - offset, kDashPeriod); // the dash that starts at or before s
    if (q + kDashLength > s && s < end)
        Stroke(dc, POINT{s, y}, POINT{std::min(q + kDashLength, end), y});
    for (q += kDashPeriod; q < end; q += kDashPeriod)
        Stroke(dc, POINT{q, y}, POINT{std::min(q + kDashLength, end), y});
}

} // namespace

bool IsHatchCode(double code) {
    return PatternOf(code) != HatchPattern::None;
}

void DrawHatchSpan(CDC *dc, int xStart, int y, int xEnd, int, double code, int layer) {
    const HatchPattern pattern = PatternOf(code);
    if (pattern == HatchPattern::None)
        return;
    ScopedPen pen(dc, layer);
    const int k = (y - 1) / 4;
    const int width = ScreenWidthPixels();
    switch (pattern) {
    case HatchPattern::Dots:
        DrawDots(dc, xStart, y, xEnd, k, width);
        break;
    case HatchPattern::Dashes:
        // Only every fourth row has dashes: y = 1 gives k = 0 and no shift, y = 17 gives k = 4 and
        // a shift of 16.
        if (k % 4 == 0 && xEnd - xStart > kMinDashSpan)
            DrawDashes(dc, xStart, y, xEnd, (k / 4) % 2 ? kDashLength : 0, width);
        break;
    case HatchPattern::BandedDashes:
        // Three successive rows share a shift: k = 0 to 2 use 0, k = 3 to 5 use 16.
        DrawDashes(dc, xStart, y, xEnd, (k / 3) % 2 ? kDashLength : 0, width);
        break;
    case HatchPattern::LinesAndDashes:
        if (k % 2 == 0) {
            const int s = std::max(xStart, 0);
            const int end = std::min(xEnd, width);
            if (s < end)
                Stroke(dc, POINT{s, y}, POINT{end, y});
        } else {
            DrawDashes(dc, xStart, y, xEnd, k % 4 == 1 ? kDashLength : 0, width);
        }
        break;
    case HatchPattern::None:
        break;
    }
}
