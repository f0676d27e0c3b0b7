// The survey-line layouts: scan lines across an area (the tools menu's area layout and the region
// navigation's planned lines) checked against Shapely (GEOS) over convex and concave areas, areas whose
// scan lines pass through corners or along edges, and hand-worked cases; the offset lines of a strip;
// the refusals of bad input.
#include "mapmodel/CRegionNaviCtrl.h"
#include "platform/testing/ExternalTools.h"
#include "platform/testing/ReferenceTool.h"
#include "quarno/view/CLineLayoutBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

struct Corner {
    double north, east;
};

// Areas, corners in boundary order.
const std::vector<Corner> kPentagon = {{0, 0}, {-10, 60}, {40, 110}, {95, 70}, {80, 5}};
// A U open to the north: scan lines across it cross four times.
const std::vector<Corner> kU = {{0, 0},   {0, 90},  {100, 90}, {100, 60},
                                {30, 60}, {30, 30}, {100, 30}, {100, 0}};
// A diamond whose corners lie on whole multiples of 10 m from the lowest one.
const std::vector<Corner> kDiamond = {{0, 50}, {50, 100}, {100, 50}, {50, 0}};
// A square with a notch from the north: the notch's corner (50, 50) lies on a scan line with area on
// both sides, the two northern corners only touch the line at north 100.
const std::vector<Corner> kNotch = {{0, 0}, {0, 100}, {100, 100}, {50, 50}, {100, 0}};
// An L: the scan line at north 50 runs along the inner edge.
const std::vector<Corner> kL = {{0, 0}, {0, 100}, {50, 100}, {50, 50}, {100, 50}, {100, 0}};
// A comb of teeth pointing east, given clockwise, with edges at right angles to the line families.
const std::vector<Corner> kComb = {{0, 0},   {0, 40},  {20, 40}, {20, 10}, {40, 10},  {40, 40},
                                   {60, 40}, {60, 10}, {80, 10}, {80, 40}, {100, 40}, {100, 0}};

using platform::testing::RunCommand;

bool HaveShapely() {
    return platform::testing::HaveCommand("/usr/bin/python3 -c 'import shapely'");
}

struct LaidLine {
    int scan;
    double n1, e1, n2, e2;
};

struct Layout {
    std::string name;
    const char *mode;
    double angle, spacing, offset;
    const std::vector<Corner> *area;
    std::vector<LaidLine> lines;
};

// Shapely's verdict on each layout ("OK" or the faults it found), in one run of the reference.
std::vector<std::string> Reference(const std::vector<Layout> &layouts) {
    std::vector<std::filesystem::path> paths;
    std::string command =
        "/usr/bin/python3 '" SUITE_SOURCE_DIR "/tests/quarno_mapedit_program/scan_lines_reference.py'";
    for (const Layout &layout : layouts) {
        paths.push_back(std::filesystem::temp_directory_path() /
                        ("line-layout-" + std::to_string(::getpid()) + "-" + std::to_string(paths.size())));
        std::ofstream out(paths.back());
        out.precision(17);
        out << "mode " << layout.mode << "\n"
            << layout.angle << " " << layout.spacing << " " << layout.offset << "\n";
        out << "corners " << layout.area->size() << "\n";
        for (const Corner &c : *layout.area)
            out << c.north << " " << c.east << "\n";
        out << "lines " << layout.lines.size() << "\n";
        for (const LaidLine &l : layout.lines)
            out << l.scan << " " << l.n1 << " " << l.e1 << " " << l.n2 << " " << l.e2 << "\n";
        command += " '" + paths.back().string() + "'";
    }
    std::istringstream output(RunCommand(command));
    std::vector<std::string> verdicts;
    for (std::string line; std::getline(output, line);)
        verdicts.push_back(line);
    for (const auto &path : paths)
        std::filesystem::remove(path);
    return verdicts;
}

std::vector<LaidLine> AreaLayout(const std::vector<Corner> &area, double azimuth, double spacing) {
    CLineLayoutBuilder builder;
    for (const Corner &c : area)
        builder.m_boundary.emplace_back(L"", c.north, c.east);
    EXPECT_TRUE(builder.LayScanLines(azimuth, spacing));
    std::vector<LaidLine> lines;
    for (const CLayoutLine &line : builder.m_layoutLines) {
        EXPECT_EQ(line.m_points.size() % 2, 0u);
        for (size_t j = 0; j + 1 < line.m_points.size(); j += 2)
            lines.push_back({line.m_nIndex, line.m_points[j].x, line.m_points[j].y, line.m_points[j + 1].x,
                             line.m_points[j + 1].y});
    }
    return lines;
}

std::vector<LaidLine> PlannedLines(const std::vector<Corner> &area, double angle, double spacing,
                                   double offset) {
    CRegionNaviCtrl ctrl;
    for (const Corner &c : area)
        ctrl.m_boundary.emplace_back(c.north, c.east);
    ctrl.SetAngle(angle);
    EXPECT_TRUE(ctrl.SetOffsetAndSpacing(offset, spacing));
    EXPECT_TRUE(ctrl.GenerateLines());
    std::vector<LaidLine> lines;
    for (const CWorkLine &l : ctrl.m_lines)
        lines.push_back({-1, l.ptStart.x, l.ptStart.y, l.ptEnd.x, l.ptEnd.y});
    return lines;
}

struct AreaCase {
    const char *name;
    const std::vector<Corner> *area;
    double degrees; // layout azimuth; also the planned lines' direction angle
    double spacing;
    double offset; // planned lines only
};

const AreaCase kAreaCases[] = {
    {"convex pentagon, oblique", &kPentagon, 30, 7, 0},
    {"convex pentagon, steep", &kPentagon, 75, 4, 2.5},
    {"convex pentagon, negative angle", &kPentagon, -60, 9, 1},
    {"U, lines across the arms", &kU, 90, 10, 0},
    {"U, oblique", &kU, 80, 6, 3},
    {"U, along the arms", &kU, 0.5, 5, 0},
    {"diamond, lines through the corners", &kDiamond, 90, 10, 0},
    {"diamond, at 45 degrees along the edges", &kDiamond, 45, 10 * std::sqrt(2.0), 0},
    {"notch, its corner on a line", &kNotch, 90, 10, 0},
    {"notch, oblique", &kNotch, 20, 3, 0},
    {"L, a line along the inner edge", &kL, 90, 10, 0},
    {"L, offset", &kL, 90, 10, 5},
    {"comb, across the teeth", &kComb, 89.999, 5, 0},
    {"comb, along the teeth", &kComb, 0.001, 10, 0},
    {"comb, exactly along the teeth", &kComb, -90, 10, 0},
};

TEST(LineLayoutAgainstShapely, LinesLieInsideCoverEachScanLineAndRunInOrder) {
    if (!HaveShapely())
        SUITE_REFERENCE_MISSING(
            "Shapely is not installed (Debian package python3-shapely; scripts/deps installs it)");
    std::vector<Layout> layouts;
    for (const AreaCase &c : kAreaCases) {
        const double azimuth = c.degrees * kDeg;
        layouts.push_back({std::string("area layout, ") + c.name, "layout", azimuth, c.spacing, 0, c.area,
                           AreaLayout(*c.area, azimuth, c.spacing)});
        // The control keeps angles in [-90, 90); the reference gets the stored one.
        CRegionNaviCtrl stored;
        stored.SetAngle(azimuth);
        layouts.push_back({std::string("planned lines, ") + c.name, "region", stored.GetAngle(), c.spacing,
                           c.offset, c.area, PlannedLines(*c.area, azimuth, c.spacing, c.offset)});
    }
    const std::vector<std::string> verdicts = Reference(layouts);
    ASSERT_EQ(verdicts.size(), layouts.size()) << (verdicts.empty() ? "" : verdicts[0]);
    for (size_t i = 0; i < layouts.size(); ++i)
        EXPECT_EQ(verdicts[i], "OK") << layouts[i].name;
}

// ---- Hand-worked cases ----

TEST(AreaLayout, DiamondAtNinetyDegreesGivesLinesOfConstantNorthFromTheLowestCorner) {
    const std::vector<LaidLine> lines = AreaLayout(kDiamond, 90 * kDeg, 10);
    // Scan lines at north 10 .. 100; the one at 100 only touches the top corner and gives no line.
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double north = 10.0 * double(i + 1);
        const double half = 50 - std::fabs(north - 50); // the diamond's half width at that north
        EXPECT_NEAR(lines[i].n1, north, 1e-9);
        EXPECT_NEAR(lines[i].n2, north, 1e-9);
        EXPECT_NEAR(std::fmin(lines[i].e1, lines[i].e2), 50 - half, 1e-9) << i;
        EXPECT_NEAR(std::fmax(lines[i].e1, lines[i].e2), 50 + half, 1e-9) << i;
    }
}

TEST(AreaLayout, DirectionZeroRunsAlongNorthFromTheEasternmostCorner) {
    // Square 0..30 north, 0..25 east: lines of constant east 15, 5 (10 apart, the first 10 m west of
    // the eastern edge; none reaches the western edge at -5).
    const std::vector<LaidLine> lines = AreaLayout({{0, 0}, {0, 25}, {30, 25}, {30, 0}}, 0, 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].e1, 15, 1e-9);
    EXPECT_NEAR(lines[0].e2, 15, 1e-9);
    EXPECT_NEAR(std::fabs(lines[0].n2 - lines[0].n1), 30, 1e-9);
    EXPECT_NEAR(lines[1].e1, 5, 1e-9);
}

TEST(AreaLayout, ConcaveAreaGivesBothPiecesOfAScanLineInsideIt) {
    // The U at direction 90: scan line at north 50 crosses the two arms: east 0..30 and 60..90.
    const std::vector<LaidLine> lines = AreaLayout(kU, 90 * kDeg, 10);
    std::vector<LaidLine> at50;
    for (const LaidLine &l : lines)
        if (std::fabs(l.n1 - 50) < 1e-9)
            at50.push_back(l);
    ASSERT_EQ(at50.size(), 2u);
    const double mid0 = (at50[0].e1 + at50[0].e2) / 2, mid1 = (at50[1].e1 + at50[1].e2) / 2;
    EXPECT_NEAR(std::fmin(mid0, mid1), 15, 1e-9);
    EXPECT_NEAR(std::fmax(mid0, mid1), 75, 1e-9);
    EXPECT_NEAR(std::fabs(at50[0].e2 - at50[0].e1), 30, 1e-9);
    EXPECT_NEAR(std::fabs(at50[1].e2 - at50[1].e1), 30, 1e-9);
}

TEST(PlannedLines, SquareAlongNorthGivesElevenLinesIncludingBothEdges) {
    // Angle 0 (lines along north), spacing 10, offset 0: passes at east 0, 10, .., 100; the first and
    // the last run along the western and eastern edges; each from its lower to its higher north.
    const std::vector<LaidLine> lines = PlannedLines({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 0, 10, 0);
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].e1, 10.0 * double(i), 1e-9);
        EXPECT_NEAR(lines[i].n1, 0, 1e-9);
        EXPECT_NEAR(lines[i].n2, 100, 1e-9);
    }
}

TEST(PlannedLines, LoneStartCornerGivesNoLineAndNegativeAnglesRunByEast) {
    // Diamond at -45 degrees: the lines run north-west to south-east... and at -90 degrees along east
    // from the lower to the higher east, passes stepping north from the southernmost corner.
    const std::vector<LaidLine> lines = PlannedLines(kDiamond, -90 * kDeg, 25, 0);
    // Passes at north 0 (the lone corner: nothing), 25, 50, 75, 100 (lone corner again).
    ASSERT_EQ(lines.size(), 3u);
    const double expected[][3] = {{25, 25, 75}, {50, 0, 100}, {75, 25, 75}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(lines[i].n1, expected[i][0], 1e-9);
        EXPECT_NEAR(lines[i].e1, expected[i][1], 1e-9);
        EXPECT_NEAR(lines[i].e2, expected[i][2], 1e-9);
    }
}

TEST(PlannedLines, ParametersReduceAsTheDialogExpects) {
    struct {
        double offset, spacing, storedOffset, storedSpacing;
    } const cases[] = {{23, 10, 3, 10}, {-3, 10, 7, 10}, {-23, 10, 7, 10}, {5, -10, 5, 10}, {30, 10, 0, 10}};
    for (const auto &c : cases) {
        CRegionNaviCtrl ctrl;
        ASSERT_TRUE(ctrl.SetOffsetAndSpacing(c.offset, c.spacing));
        EXPECT_NEAR(ctrl.GetOffset(), c.storedOffset, 1e-12) << c.offset << " " << c.spacing;
        EXPECT_DOUBLE_EQ(ctrl.GetSpacing(), c.storedSpacing);
    }
    struct {
        double degrees, stored;
    } const angles[] = {{90, -90}, {30, 30}, {-90, -90}, {89.99, 89.99}, {180, 0}, {-30, -30}};
    for (const auto &a : angles) {
        CRegionNaviCtrl ctrl;
        ctrl.SetAngle(a.degrees * kDeg);
        EXPECT_NEAR(ctrl.GetAngle() / kDeg, a.stored, 1e-9) << a.degrees;
    }
}

// A region is never cut short at the thousandth pass: one that needs more gets no lines and keeps those it
// had. 5000 m across at 5 m (passes at 0.5, 5.5, .., 4995.5) takes 1000; at 1 m it would take 5000.
TEST(PlannedLines, ARegionNeedingMoreThanAThousandPassesGetsNoneAndKeepsItsLines) {
    const std::vector<LaidLine> lines = PlannedLines({{0, 0}, {0, 5000}, {10, 5000}, {10, 0}}, 0, 5, 0.5);
    EXPECT_EQ(lines.size(), 1000u);
    CRegionNaviCtrl ctrl;
    ctrl.m_boundary = {CPointXY(0, 0), CPointXY(0, 5000), CPointXY(10, 5000), CPointXY(10, 0)};
    ctrl.SetAngle(0);
    ASSERT_TRUE(ctrl.SetOffsetAndSpacing(0.5, 5));
    ASSERT_TRUE(ctrl.GenerateLines());
    ASSERT_TRUE(ctrl.SelectLine(3));
    ASSERT_TRUE(ctrl.SetOffsetAndSpacing(0.5, 1));
    EXPECT_FALSE(ctrl.GenerateLines());
    EXPECT_EQ(ctrl.m_lines.size(), 1000u);
    EXPECT_EQ(ctrl.m_nCurrent, 3);
}

// ---- Refusals ----

TEST(LayoutRefusals, BadSpacingFewCornersAndNonNumbersLayNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        const char *name;
        std::vector<Corner> area;
        double azimuth, spacing;
    } const cases[] = {
        {"spacing 0", kPentagon, 0.3, 0},
        {"two corners", {{0, 0}, {10, 10}}, 0.3, 1},
        {"no corners", {}, 0.3, 1},
        {"angle not a number", kPentagon, nan, 1},
        {"a corner not a number", {{0, 0}, {nan, 10}, {10, 0}}, 0.3, 1},
        {"millions of lines", {{0, 0}, {0, 1e6}, {1e6, 1e6}}, 0.3, 0.001},
    };
    for (const auto &c : cases) {
        CLineLayoutBuilder builder;
        for (const Corner &p : c.area)
            builder.m_boundary.emplace_back(L"", p.north, p.east);
        EXPECT_FALSE(builder.LayScanLines(c.azimuth, c.spacing)) << c.name;
        EXPECT_TRUE(builder.m_layoutLines.empty()) << c.name;
    }
}

// The lines lie |spacing| apart: a negative spacing lays the lines of its size.
TEST(LayoutRefusals, ANegativeSpacingLaysTheLinesOfItsSize) {
    std::vector<std::vector<double>> laid;
    for (double spacing : {5.0, -5.0}) {
        CLineLayoutBuilder builder;
        for (const Corner &p : kPentagon)
            builder.m_boundary.emplace_back(L"", p.north, p.east);
        ASSERT_TRUE(builder.LayScanLines(0.3, spacing)) << spacing;
        std::vector<double> ends;
        for (const auto &line : builder.m_layoutLines)
            for (const auto &point : line.m_points) {
                ends.push_back(point.x);
                ends.push_back(point.y);
            }
        laid.push_back(ends);
    }
    ASSERT_FALSE(laid[0].empty());
    EXPECT_EQ(laid[1], laid[0]);
}

TEST(LayoutRefusals, PlannedLinesRefuseASpacingOfZeroAndFewCorners) {
    CRegionNaviCtrl ctrl;
    EXPECT_FALSE(ctrl.SetOffsetAndSpacing(3, 0));
    EXPECT_DOUBLE_EQ(ctrl.GetSpacing(), 10); // unchanged
    ctrl.m_boundary = {CPointXY(0, 0), CPointXY(10, 0)};
    ctrl.m_lines.emplace_back(CPointXY(0, 0), CPointXY(1, 1));
    EXPECT_FALSE(ctrl.CanGenerateLines());
    EXPECT_FALSE(ctrl.GenerateLines());
    EXPECT_EQ(ctrl.m_lines.size(), 1u); // the old lines stay
}

// ---- Strip offset lines ----

TEST(StripLayout, OffsetLinesMeetAtCornersAndRunStraightOnWhereSegmentsAreParallel) {
    // Route north 0 -> 100 -> 200 (straight on) -> east 100 at north 200: width 10 gives the left line
    // 5 m west, the right 5 m east; the corner at the turn lies where the offset lines cross.
    CLineLayoutBuilder builder;
    builder.m_route = {{L"", 0, 0}, {L"", 100, 0}, {L"", 200, 0}, {L"", 200, 100}};
    ASSERT_TRUE(builder.BuildOffsetLine(10, 1));
    const double left[][2] = {{0, -5}, {100, -5}, {205, -5}, {205, 100}};
    const double right[][2] = {{0, 5}, {100, 5}, {195, 5}, {195, 100}};
    ASSERT_EQ(builder.m_leftLine.size(), 4u);
    ASSERT_EQ(builder.m_rightLine.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(builder.m_leftLine[i].x, left[i][0], 1e-9) << i;
        EXPECT_NEAR(builder.m_leftLine[i].y, left[i][1], 1e-9) << i;
        EXPECT_NEAR(builder.m_rightLine[i].x, right[i][0], 1e-9) << i;
        EXPECT_NEAR(builder.m_rightLine[i].y, right[i][1], 1e-9) << i;
        EXPECT_NEAR(builder.m_sideLine[i].y, left[i][1], 1e-9) << i;
    }
    // Turning straight back gives a finite corner too.
    builder.m_route = {{L"", 0, 0}, {L"", 100, 0}, {L"", 50, 0}};
    ASSERT_TRUE(builder.BuildOffsetLine(10, 0));
    for (const CLayoutPoint &p : builder.m_sideLine)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    builder.m_route.resize(1);
    EXPECT_FALSE(builder.BuildOffsetLine(10, 0));
}

} // namespace
