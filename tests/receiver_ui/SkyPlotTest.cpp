#include "InfoTestSupport.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawRecorder.h"
#include "receiver/ui/CInfoSkyPlotPage.h"
#include "receiver/ui/SatellitesInView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The page's client area as the dialog lays it out: the plot square's left edge is (236 - 210) / 2 = 13,
// its top (21 - 0) / 2 = 10, so its centre is (118, 115).
const CRect kClient(0, 0, 236, 249);
const CPoint kCentre(118, 115);
constexpr COLORREF kGpsUsed = RGB(0, 160, 0);
constexpr COLORREF kGps = RGB(128, 128, 128);
constexpr COLORREF kGlonassUsed = RGB(0, 0, 208);
constexpr COLORREF kWhite = RGB(255, 255, 255);

GnssSatEntry Sat(int prn, int elevation, int azimuth, int used) {
    return {prn, elevation, azimuth, 30, used};
}

// Draws the page's plot on a memory bitmap, recording the calls.
class SkyPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpInfoDialogs();
        bitmap.CreateCompatibleBitmap(nullptr, kClient.Width(), kClient.Height());
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(kClient, RGB(192, 192, 192));
        dc.SetRecorder(&recorder);
    }
    void Draw(int mask) {
        page.SetElevationMask(mask);
        recorder.Clear();
        page.DrawSky(dc, kClient);
    }
    // Position of the first recorded call equal to text; -1 when none.
    int IndexOf(const CString &text) const {
        const auto &calls = recorder.Calls();
        const auto it = std::find(calls.begin(), calls.end(), text);
        return it == calls.end() ? -1 : int(it - calls.begin());
    }

    CInfoSkyPlotPage page;
    CBitmap bitmap;
    CDC dc;
    platform::DrawRecorder recorder;
};

TEST_F(SkyPlotTest, SatellitesStandByElevationAndAzimuthWithTheirPictures) {
    CGnssSolution &s = page.m_solution;
    s.nGpsInView = 2;
    s.aGpsView[0] = Sat(1, 90, 0, 1); // overhead, used: 20 x 20 picture centred on the centre
    s.aGpsView[1] = Sat(2, 0, 90, 0); // horizon, east: on the rim, 105 pixels right, 16 x 16 picture
    s.nGlonassInView = 2;
    s.aGlonassView[0] = Sat(3, 0, 0, 1);   // horizon, north, used: small picture placed like the large
    s.aGlonassView[1] = Sat(4, 0, 180, 0); // horizon, south
    Draw(0);
    EXPECT_GE(IndexOf(L"BitBlt(108,105,20,20,0,0,00cc0020)"), 0);
    EXPECT_GE(IndexOf(L"BitBlt(215,107,16,16,0,0,00cc0020)"), 0);
    EXPECT_GE(IndexOf(L"BitBlt(108,0,16,16,0,0,00cc0020)"), 0);
    EXPECT_GE(IndexOf(L"BitBlt(110,212,16,16,0,0,00cc0020)"), 0);
    // The number right of the picture, from its top to 3 (used) or 5 pixels below the satellite.
    EXPECT_GE(IndexOf(L"DrawText(\"01\",128,105,143,118,37)"), 0);
    EXPECT_GE(IndexOf(L"DrawText(\"02\",235,107,250,120,37)"), 0);

    EXPECT_EQ(dc.GetPixel(kCentre.x, kCentre.y), kGpsUsed);
    EXPECT_EQ(dc.GetPixel(kCentre.x + 105, kCentre.y), kGps);
    EXPECT_EQ(dc.GetPixel(kCentre.x, kCentre.y - 105), kGlonassUsed);
    // Inside the rim (radius 105) away from the horizon satellites the plot is white.
    EXPECT_EQ(dc.GetPixel(kCentre.x + 100, kCentre.y + 20), kWhite);
}

TEST_F(SkyPlotTest, AnEmptyEntryWithinTheCountStandsNorthOnTheHorizon) {
    page.m_solution.nGpsInView = 1; // entry 0 left all zeros
    Draw(0);
    EXPECT_GE(IndexOf(L"BitBlt(110,2,16,16,0,0,00cc0020)"), 0);
}

TEST_F(SkyPlotTest, MaskCircleIsDashedAndTheLargerCircleGoesFirst) {
    const CString circle45 = L"Ellipse(43,40,193,190)"; // radius 75
    struct Case {
        int mask;
        const wchar_t *maskCircle; // nullptr: none
        bool before45;
    };
    const Case cases[] = {
        {10, L"Ellipse(14,11,222,219)", true},    // inset (1 - cos 10°) 105 = 1.59 -> 1: radius 104
        {30, L"Ellipse(27,24,209,206)", true},    // inset 14.07 -> 14
        {46, L"Ellipse(45,42,191,188)", false},   // inset 32.06 -> 32
        {60, L"Ellipse(65,62,171,168)", false},   // inset 52.5 -> 52: radius 53
        {90, L"Ellipse(117,114,119,116)", false}, // inset 104
        {0, nullptr, false},
        {95, nullptr, false},
        {-5, nullptr, false},
    };
    for (const Case &c : cases) {
        Draw(c.mask);
        const int at45 = IndexOf(circle45);
        ASSERT_GE(at45, 0) << c.mask;
        const int dashed = IndexOf(L"SelectPen(1,1,#000000)");
        if (!c.maskCircle) {
            EXPECT_EQ(dashed, -1) << c.mask;
            continue;
        }
        const int maskAt = IndexOf(c.maskCircle);
        ASSERT_GE(maskAt, 0) << c.mask;
        EXPECT_EQ(dashed, maskAt - 1) << c.mask;
        EXPECT_EQ(maskAt < at45, c.before45) << c.mask;
    }
}

TEST_F(SkyPlotTest, TheMaskCircleIsDrawnDashedOnThePlot) {
    Draw(30); // Ellipse(27,24,209,206): radius 91 about (118, 115)
    int ink = 0, gaps = 0;
    for (int y = 20; y < 210; ++y)
        for (int x = 23; x < 213; ++x) {
            const double r = std::hypot(x - 117.5, y - 114.5);
            if (r < 89.0 || r > 92.0)
                continue;
            const COLORREF c = dc.GetPixel(x, y);
            ink += c == RGB(0, 0, 0);
            gaps += c == kWhite;
        }
    // The outline's pixels: about 4 × 91, three in four of them inked by the dash.
    EXPECT_GT(ink, 200);
    EXPECT_GT(gaps, 2 * 91) << "a ring without gaps is a solid circle";
}

TEST_F(SkyPlotTest, FrameHasRimCrossAndNorthSign) {
    page.DrawFrame(dc, kClient);
    EXPECT_GE(IndexOf(L"Ellipse(13,10,223,220)"), 0);
    EXPECT_GE(IndexOf(L"MoveTo(13,115)"), 0);
    EXPECT_GE(IndexOf(L"LineTo(223,115)"), 0);
    EXPECT_GE(IndexOf(L"MoveTo(118,10)"), 0);
    EXPECT_GE(IndexOf(L"LineTo(118,220)"), 0);
    EXPECT_GE(IndexOf(L"Polygon(22,10,14,40,22,30)"), 0);
    EXPECT_GE(IndexOf(L"TextOut(4,4,\"北\")"), 0);
    EXPECT_EQ(dc.GetPixel(19, 32), RGB(0, 128, 128)); // inside the teal half of the needle
}

// A plot of a fixed side 170 with the GPS satellites alone (Korvel's): on a 300 x 200 page its left edge is
// (300 - 170) / 2 = 65, its top 10, its centre (150, 95); circles and satellites scaled to the rim's 85
// pixels, so a satellite on the horizon stands on the rim, the number in a box 13 pixels high.
TEST_F(SkyPlotTest, AFixedSidePlotShowsTheGpsSatellitesWithinItsRim) {
    SkyPlotForm form;
    form.side = 170;
    form.gpsOnly = true;
    form.numberBoxHeight = 13;
    page.SetForm(form);
    const CRect client(0, 0, 300, 200);
    CGnssSolution &s = page.m_solution;
    s.nGpsInView = 3;
    s.aGpsView[0] = Sat(1, 90, 0, 1);  // overhead
    s.aGpsView[1] = Sat(2, 20, 90, 0); // int(cos 20° × 85) = 79 east: inside
    s.aGpsView[2] = Sat(5, 0, 90, 0);  // 85 east: on the rim
    s.nGlonassInView = 1;
    s.aGlonassView[0] = Sat(3, 60, 0, 1);
    page.SetElevationMask(10);
    recorder.Clear();
    page.DrawSky(dc, client);
    EXPECT_GE(IndexOf(L"Ellipse(65,10,235,180)"), 0); // the rim
    EXPECT_GE(IndexOf(L"Ellipse(89,34,211,156)"), 0); // 45°: inset 30 × 170 / 210 = 24
    EXPECT_GE(IndexOf(L"Ellipse(66,11,234,179)"), 0); // mask 10°: inset (1 - cos 10°) × 85 = 1.29 -> 1
    EXPECT_GE(IndexOf(L"BitBlt(140,85,20,20,0,0,00cc0020)"), 0);
    EXPECT_GE(IndexOf(L"BitBlt(221,87,16,16,0,0,00cc0020)"), 0);
    EXPECT_GE(IndexOf(L"DrawText(\"02\",241,87,256,100,37)"), 0);
    EXPECT_GE(IndexOf(L"BitBlt(227,87,16,16,0,0,00cc0020)"), 0);
    const auto &calls = recorder.Calls();
    const auto blits = std::count_if(calls.begin(), calls.end(),
                                     [](const CString &call) { return call.Find(L"BitBlt(") == 0; });
    EXPECT_EQ(blits, 3); // not the GLONASS one
}

TEST(SatellitesInView, TypeFiveReadsTheSixIntTablesOthersTheFiveIntOnes) {
    CGnssSolution s;
    s.nGpsInView = 1;
    s.nGlonassInView = 1;
    s.aGpsView[0] = {5, 40, 120, 33, 1};
    s.aGlonassView[0] = {6, 20, 220, 28, 0};
    s.aGpsSats[0] = {15, 0, 41, 121, 34, 0};
    s.aGlonassSats[0] = {16, 0, 21, 221, 29, 1};
    const auto five = receiver::SatellitesInView(s, 0);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0].nPrn, 5);
    EXPECT_EQ(five[0].nAzimuth, 120);
    EXPECT_FALSE(five[0].bGlonass);
    EXPECT_EQ(five[1].nPrn, 6);
    EXPECT_TRUE(five[1].bGlonass);
    const auto six = receiver::SatellitesInView(s, 5);
    ASSERT_EQ(six.size(), 2u);
    EXPECT_EQ(six[0].nPrn, 15);
    EXPECT_EQ(six[0].nElevation, 41);
    EXPECT_EQ(six[0].nSnr, 34);
    EXPECT_EQ(six[1].nPrn, 16);
    EXPECT_EQ(six[1].nUsed, 1);
}

TEST(SatellitesInView, CountsAreHeldToThirtyAndNeverNegative) {
    CGnssSolution s;
    s.nGpsInView = 31;
    s.nGlonassInView = -2;
    EXPECT_EQ(receiver::SatellitesInView(s, 0).size(), 30u);
    EXPECT_EQ(receiver::SatellitesInView(s, 5).size(), 30u);
}

} // namespace
