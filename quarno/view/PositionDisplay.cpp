/*
 * Turns a solution copy and a view mapping into texts, bar counts and marker pixels for the view
 * to draw. No state is kept here between calls, but FormatInfoTexts writes back into its
 * arguments: it can change the satellite count of the copy and fill in an empty point name.
 * StatusWithSatellites and LinkText read the count from the copy they are given, so after
 * FormatInfoTexts they work with the adjusted one.
 */
#include "quarno/view/PositionDisplay.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxSatellitesShown = 12;
constexpr int kSatellitesShownInstead = 6;
constexpr double kNoMove = 1e-6;
constexpr double kRestDistance = 0.02;      // metres
constexpr double kSingleRestDistance = 0.1; // metres, autonomous positions wander more
constexpr double kTipAhead = 15.0;          // pixels
constexpr double kBaseLength = 25.0;        // pixels
constexpr double kHalfOpening = 0.25;       // radians

// "%.Nf" of a computed value, never "-0.000".
CString Fixed(double value, int decimals) {
    return platform::FixedText(value, decimals);
}

// "%11.3f" of a grid value, never "-0.000".
CString GridText(double value) {
    CString text;
    text.Format(L"%11s", platform::FixedText(value, 3).GetString());
    return text;
}

} // namespace

CString StatusWithSatellites(const CGnssSolution &copy) {
    CString text;
    const int used = copy.nSatUsed;
    const int second = copy.nGlonassUsed;
    // The two-part form needs a second count of 1 to 12; with 0 or 13 only the first count is
    // shown, even for an invalid solution.
    if (second < 1 || second > kMaxSatellitesShown)
        text.Format(L"(%d)%s", used, copy.strStatus.GetString());
    else if (copy.strStatus == L"无效解")
        text.Format(L"(%d)%s", 0, copy.strStatus.GetString());
    else
        text.Format(L"(%d+%d)%s", used, second, copy.strStatus.GetString());
    return text;
}

InfoTexts FormatInfoTexts(CGnssSolution &copy, bool geodetic, const CSystemParam &param, CString &pointName) {
    InfoTexts texts;
    if (geodetic) {
        // South and west negative, as the geodetic files of the job have them.
        texts.x = Fixed(geodesy::DegreesToPacked(SignedLatitude(copy), geodesy::PiValue::Full, false), 7);
        texts.y = Fixed(geodesy::DegreesToPacked(SignedLongitude(copy), geodesy::PiValue::Full, false), 7);
        texts.h = Fixed(copy.dHgt, 3);
        texts.labelX = L"B:";
        texts.labelY = L"L:";
        texts.labelH = L"H:";
    } else {
        // This branch takes its height from dH, the geodetic one from dHgt, and only here is the
        // antenna height subtracted.
        const double height = param.nUseAntHgt ? copy.dH - param.szdRoverAntH : copy.dH;
        texts.x = GridText(copy.dX);
        texts.y = GridText(copy.dY);
        texts.h = GridText(height);
        texts.labelX = L"x:";
        texts.labelY = L"y:";
        texts.labelH = L"h:";
    }
    if (pointName.IsEmpty())
        pointName = L"PT1";
    texts.name = pointName;
    texts.pdop = Fixed(copy.dPdop, 3);
    texts.hrms = Fixed(copy.dHrms, 3);
    texts.vrms = Fixed(copy.dVrms, 3);
    // Must run before the status text is built: for a valid solution, 14 used with 5 of the second
    // constellation then reads (6+5), not (14+5).
    if (copy.nSatUsed > kMaxSatellitesShown)
        copy.nSatUsed = kSatellitesShownInstead;
    texts.status = StatusWithSatellites(copy);
    return texts;
}

int LinkSignalBars(bool blinkOn, int differentialAge) {
    if (!blinkOn)
        return 0;
    if (differentialAge >= 1 && differentialAge <= 3)
        return 10;
    // The bars drop from 6 at age 4 to 2 at age 8; age 0 and anything from 9 up give none.
    if (differentialAge >= 4 && differentialAge <= 8)
        return 10 - differentialAge;
    return 0;
}

CString LinkLetter(int gsmMode, int radioChannel, int gsmModule, int netModule) {
    constexpr int FirstChannel = 1;
    constexpr int LastChannel = 8;
    switch (gsmMode) {
    case 0:
        return radioChannel >= FirstChannel && radioChannel <= LastChannel ? FormatString(L"%d", radioChannel)
                                                                           : CString(L" ");
    case 1:
        return gsmModule ? CString(L"M") : CString(L" ");
    case 2:
        return netModule ? CString(L"R") : CString(L" ");
    default:
        return CString();
    }
}

CString LinkText(const CGnssSolution &copy) {
    constexpr int MinSatellitesForText = 3;
    if (copy.nSatUsed < MinSatellitesForText)
        return CString();
    return L"(" + copy.strStatus + L")";
}

PositionMarker MarkerFor(const ViewMapping &view, double lastNorth, double lastEast, double north,
                         double east, const CString &status) {
    PositionMarker marker;
    const double dN = north - lastNorth;
    const double dE = east - lastEast;
    if (std::fabs(dN) < kNoMove && std::fabs(dE) < kNoMove)
        return marker;
    const double d = std::sqrt(dN * dN + dE * dE);
    marker.points[0] = MapToClient(view, north, east);
    // A step of 0.05 m gives an arrow in general but only circles when the status is SINGLE.
    if (d < kRestDistance || (status == L"SINGLE" && d < kSingleRestDistance)) {
        marker.count = 1;
        return marker;
    }
    // Adding pi turns the track direction round, so the base corners fall behind the tip. Angles
    // count anticlockwise from east, while pixel rows grow downwards, hence the minus on y. Moving
    // due north gives theta 3pi/2 and corners 6 pixels either side of the tip and 24 below it.
    double theta = std::atan2(dN, dE) + geodesy::kPi;
    if (theta < 0)
        theta += geodesy::kTwoPi;
    // The 15 pixels are turned into metres by the scale and back by MapToClient, so the tip stays
    // about 15 pixels ahead at any zoom.
    const ClientPoint tip =
        MapToClient(view, north + dN / d * kTipAhead * view.scale, east + dE / d * kTipAhead * view.scale);
    marker.points[1] = tip;
    marker.points[2] = {tip.x + int(kBaseLength * std::cos(theta - kHalfOpening)),
                        tip.y - int(kBaseLength * std::sin(theta - kHalfOpening))};
    marker.points[3] = {tip.x + int(kBaseLength * std::cos(theta + kHalfOpening)),
                        tip.y - int(kBaseLength * std::sin(theta + kHalfOpening))};
    marker.count = 4;
    return marker;
}

CornerTexts FormatCornerTexts(const ViewMapping &view, int panelHeight) {
    CornerTexts texts;
    texts.east = L"Y:" + platform::FixedText(view.left, 3);
    texts.north = L"X:" + platform::FixedText(view.top - panelHeight * view.scale, 3);
    return texts;
}

CString TimeOfDayText(int hour, int minute, double seconds) {
    CString text;
    // Seconds are cut, not rounded: 59.9996 shows 59. The clamp also brings 60 or a negative value
    // into 0 to 59.
    text.Format(L"%02d:%02d:%02d", hour, minute, std::clamp(int(std::floor(seconds)), 0, 59));
    return text;
}
