// The scan-line clip on input a surveyor's typing or a damaged list can give: nothing that is not a
// number, no piece outside the lines asked for, no hang on huge counts or coordinates.
#include "mapmodel/ScanLineClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Ordered comparisons with NaN are false, so a check such as spacing <= 0 lets it through. NaN
// therefore needs cases of its own beside 0 and negative spacing.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(ScanLineClip, OddInputGivesNoPiecesOrOnlyFinitePiecesOnTheLinesAskedFor) {
    const std::vector<CPointXY> square = {CPointXY(0, 0), CPointXY(0, 10), CPointXY(10, 10), CPointXY(10, 0)};
    struct Case {
        const char *name;
        std::vector<CPointXY> polygon;
        ScanLineFamily family;
        // Whether the clip must return at least one piece; false demands an empty result.
        bool anyPieces;
    };
    // In each family the angle comes second, the spacing fourth and the count last. For "many
    // lines" the offsets run from -5 to about 19995 in steps of 0.001, but the square is only 10
    // across, so some thousands of the 20 million lines can meet it. Near 1e15 neighbouring
    // doubles lie 0.125 apart, still far finer than the spacing of 10 used there.
    const Case cases[] = {
        {"a corner not a number",
         {CPointXY(0, 0), CPointXY(kNan, 10), CPointXY(10, 0)},
         {{}, 0, 0, 1, 10},
         false},
        {"an infinite corner",
         {CPointXY(0, 0), CPointXY(kInf, 10), CPointXY(10, 0)},
         {{}, 0, 0, 1, 10},
         false},
        {"spacing not a number", square, {{}, 0, 0, kNan, 10}, false},
        {"spacing 0", square, {{}, 0, 0, 0, 10}, false},
        {"negative spacing", square, {{}, 0, 0, -1, 10}, false},
        {"angle not a number", square, {{}, kNan, 0, 1, 10}, false},
        {"no lines", square, {{}, 0, 0, 1, 0}, false},
        {"lines far beyond the area", square, {{}, 0, 1e12, 1, 1000000}, false},
        {"many lines, most beyond the area", square, {{}, 0, -5, 1e-3, 20000000}, true},
        {"huge coordinates",
         {CPointXY(1e15, 1e15), CPointXY(1e15, 1e15 + 1e3), CPointXY(1e15 + 1e3, 1e15)},
         {CPointXY(1e15, 1e15), 0.3, 0, 10, 200},
         true},
        {"all corners on one point",
         {CPointXY(1, 1), CPointXY(1, 1), CPointXY(1, 1)},
         {{}, 0, 0, 1, 10},
         false},
        {"corners on one straight line",
         {CPointXY(0, 0), CPointXY(5, 5), CPointXY(10, 10)},
         {{}, 0, 0, 1, 20},
         false},
    };
    for (const Case &c : cases) {
        const std::vector<ScanPiece> pieces = ClipScanLines(c.polygon, c.family);
        // Where no piece is expected this comparison is the whole check, since the loop below then
        // has nothing to visit.
        EXPECT_EQ(!pieces.empty(), c.anyPieces) << c.name;
        for (const ScanPiece &p : pieces) {
            EXPECT_TRUE(std::isfinite(p.start.x) && std::isfinite(p.start.y) && std::isfinite(p.end.x) &&
                        std::isfinite(p.end.y))
                << c.name;
            // Lines count from 0 within the family, so count itself is already out of range.
            EXPECT_GE(p.line, 0) << c.name;
            EXPECT_LT(p.line, c.family.count) << c.name;
        }
    }
}

} // namespace
