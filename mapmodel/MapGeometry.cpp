/*
 * Converts between map and screen coordinates and does the plane geometry for drawing and picking:
 * directions, offsets, arcs and hit tests. The two mapping functions and the view test read the
 * placement and window in MapDisplayState, and symbol offsets read its symbol scale, so these must
 * be set before drawing. Map north grows upward while pixel rows grow downward, so the screen
 * functions subtract the sine term. Angles are in degrees, except for PolarAngle, which gives
 * radians. Conversion to and from packed degrees, minutes and seconds works on decimal text, so
 * digits are cut rather than computed.
 */
#include "mapmodel/MapGeometry.h"

#include "geodesy/Angles.h"
#include "mapmodel/MapDisplayState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// "%.6f" of a value, independent of the locale.
std::string Fixed(double v, int precision) {
    char buf[64];
    // A value too long for the buffer gives an empty text, which ToNumber reads as 0.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

double ToNumber(const std::string &text) {
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

// The text before the '.' and, from the '.', the '.' and the five digits after it.
void SplitFixed(const std::string &text, std::string &whole, std::string &fraction) {
    std::size_t dot = text.find('.');
    whole = text.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : text.substr(dot, 6);
}

std::string TwoDigits(double v) {
    std::string s = Fixed(v, 0);
    return s.size() == 1 ? "0" + s : s;
}

// Packs decimal degrees as degrees.mmss, cutting each part from the text of the one before. For
// 12.5125 the fraction .51250 gives 30.75 minutes and .75000 gives 45 seconds, so the result is
// 12.3045.
double ToDms(double value) {
    const std::string text = Fixed(value, 6);
    std::string degText, fracText;
    SplitFixed(text, degText, fracText);
    double degrees = ToNumber(degText);

    std::string minText, minFrac;
    SplitFixed(Fixed(ToNumber(fracText) * 60.0, 6), minText, minFrac);
    double minutes = ToNumber(minText);

    const std::string secAll = Fixed(ToNumber(minFrac) * 60.0, 6);
    std::string secText, secFrac;
    SplitFixed(secAll, secText, secFrac);
    double seconds = ToNumber(secText);
    const int hundredths = std::atoi(secFrac.substr(1, 2).c_str());
    // Holds from 50 hundredths up, so the seconds are rounded to the nearest whole one.
    if (hundredths * 0.6 >= 30.0)
        seconds += 1.0;

    // Rounding can reach 60 seconds, which must carry: 0.999999 comes to 59 minutes and 60 seconds
    // and becomes 1.0000.
    if (std::fabs(seconds - 60.0) < 1e-12) {
        seconds = 0.0;
        minutes += 1.0;
        if (minutes >= 60.0) {
            minutes = 0.0;
            // The sign is read from the text because the degrees of -0.5 are -0, which no
            // comparison with 0 tells from 0.
            degrees = text[0] == '-' ? degrees - 1.0 : degrees + 1.0;
        }
    }
    return ToNumber(Fixed(degrees, 0) + "." + TwoDigits(minutes) + TwoDigits(seconds));
}

// Reads the digits after the point as mm, ss and hundredths of a second: 12.3045 gives 12 + 30/60
// + 45/3600 = 12.5125. Minutes or seconds of 60 and more give kBadDmsAngle.
double FromDms(double value) {
    const std::string text = Fixed(value, 6);
    const std::size_t dot = text.find('.');
    const std::string degText = text.substr(0, dot);
    const std::string digits = text.substr(dot + 1);
    const double degrees = ToNumber(degText);
    const double minutes = ToNumber(digits.substr(0, 2));
    const double seconds = ToNumber(digits.substr(2, 2));
    const double hundredths = ToNumber(digits.substr(4, 2));
    if (minutes >= 60.0)
        return kBadDmsAngle;
    if (seconds >= 60.0)
        return kBadDmsAngle;
    if (degText.find('-') != std::string::npos)
        return degrees - minutes * 0.016666666666666666 - seconds * 0.0002777777777777778 -
               hundredths * 2.777777777777778e-06;
    return seconds * 0.0002777777777777778 + hundredths * 2.777777777777778e-06 +
           minutes * 0.016666666666666666 + degrees;
}

// Nearest integer, an exact half rounding down, by the handheld's two-step correction.
int RoundHalfDown(double c) {
    int i = TruncToPixel(c);
    if (c - i >= 0.5)
        i = i + 1;
    // Tests the i that the line above may have raised: 2.5 goes from 2 to 3 and back to 2.
    if (c - i <= -0.5)
        i = i - 1;
    return i;
}

} // namespace

// With scale 0.5 and left 100, east 110 falls on column 20. ScreenToMap reverses this except for
// the fraction of a pixel dropped here.
void MapToScreen(double east, double north, int &x, int &y) {
    x = TruncToPixel((east - g_dMapLeft) / g_dMapScale);
    y = TruncToPixel((g_dMapTop - north) / g_dMapScale);
}

void ScreenToMap(int x, int y, double &east, double &north) {
    east = x * g_dMapScale + g_dMapLeft;
    north = g_dMapTop - y * g_dMapScale;
}

// Rectangles that only touch the window's edge count as intersecting.
BOOL RectIntersectsView(double minE, double minN, double maxE, double maxN) {
    if (minE > g_viewWindow.maxEast)
        return FALSE;
    if (maxE < g_viewWindow.minEast)
        return FALSE;
    if (minN > g_viewWindow.maxNorth)
        return FALSE;
    if (maxN < g_viewWindow.minNorth)
        return FALSE;
    return TRUE;
}

// Direction from the first point to the second in radians, counterclockwise with y upward. Due
// east gives 2 * kPi rather than 0; 0 is the answer for two equal points.
double PolarAngle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double a;
    if (std::fabs(dx) > 0) {
        a = std::atan(dy / dx);
    } else {
        if (dy == 0)
            return 0.0;
        a = kPi / 2;
    }
    if (dx > 0)
        return dy > 0 ? a : a + 2 * kPi;
    if (dx == 0)
        return dy > 0 ? a : a + kPi;
    return a + kPi;
}

// Pixel rows grow downward, hence y1 - y2. Vertical and horizontal lines return exact values
// without the arctangent, and two equal points give 90.
float ScreenAngleDeg(int x1, int y1, int x2, int y2) {
    if (x1 == x2)
        return y1 >= y2 ? 90.0f : 270.0f;
    if (y1 == y2)
        return x1 >= x2 ? 180.0f : 0.0f;
    const float a = float(std::atan2(double(y1 - y2), double(x2 - x1)) * kRadToDeg);
    return float(geodesy::WrapDegrees(double(a), 0.0, geodesy::FullTurn::Kept));
}

double DirectionAngleDeg(double x1, double y1, double x2, double y2) {
    if (x1 == x2)
        return y1 >= y2 ? 90.0 : 270.0;
    if (y1 == y2)
        return x1 >= x2 ? 180.0 : 0.0;
    return geodesy::WrapDegrees(std::atan2(y1 - y2, x2 - x1) * kRadToDeg, 0.0, geodesy::FullTurn::Kept);
}

// The start is taken by value, so x and y may be the same variables as the caller's x0 and y0;
// SymbolOffsetPoint relies on this.
void PolarPointPixel(int x0, int y0, float angle, int length, int &x, int &y) {
    // A symbol steps along one direction and across it many times, and a map's point symbols share a few
    // rotations, so the sine and cosine of the directions met are kept in a small table indexed by the
    // angle's bits (one place per angle; a new angle takes the place of the one there).
    struct Direction {
        float angle;
        bool known;
        double cos;
        double sin;
    };
    constexpr unsigned kKeptBits = 6;
    thread_local Direction kept[1u << kKeptBits] = {};
    std::uint32_t bits = 0;
    std::memcpy(&bits, &angle, sizeof bits);
    Direction &d = kept[(bits * 2654435761u) >> (32 - kKeptBits)];
    // Different angles can share a place, so the stored angle must be compared before its cosine
    // and sine are used.
    if (!d.known || !(d.angle == angle)) {
        const double r = double(angle) * kDegToRad;
        d = Direction{angle, true, std::cos(r), std::sin(r)};
    }
    x = x0 + RoundHalfDown(length * d.cos);
    y = y0 - RoundHalfDown(length * d.sin);
}

void PolarPointScreen(double x0, double y0, double angle, double distance, double &x, double &y) {
    const double r = angle * kPi / 180.0;
    x = x0 + distance * std::cos(r);
    y = y0 - distance * std::sin(r);
}

// Moves a pixel by symbol units along a direction and across it, the across part at 90 degrees
// counterclockwise. Units become whole pixels by integer division: at scale 250, 600 units are 2
// pixels.
void SymbolOffsetPoint(int x, int y, int along, int across, double angle, int &outX, int &outY) {
    const int scale = g_nSymbolScale > 0 ? g_nSymbolScale : 1;
    // Near 0 degrees the offsets are applied directly, without trigonometry.
    if (angle > -0.1 && angle < 0.1) {
        outX = x + along / scale;
        outY = y - across / scale;
        return;
    }
    // The across step overwrites x and y, so the along step starts from the shifted point.
    if (across != 0)
        PolarPointPixel(x, y, float(angle + 90.0), across / scale, x, y);
    if (along != 0)
        PolarPointPixel(x, y, float(angle), along / scale, x, y);
    outX = x;
    outY = y;
}

// Takes a point in px, py and returns the segment shifted sideways to pass through it, p beside
// the first end and q beside the second. For (0,0)-(10,0) and point (4,5) the results are (0,5)
// and (10,5).
void PerpendicularPoints(int x1, int y1, int x2, int y2, int &px, int &py, int &qx, int &qy) {
    const double A = double(y2) - y1;
    const double B = double(x1) - x2;
    const double C = double(y1) * x2 - double(y2) * x1;
    const double R = std::sqrt(B * B + A * A);
    if (R == 0.0) {
        qx = px;
        qy = py;
        return;
    }
    // The general formulas divide by y2 - y1, so a horizontal segment is handled apart.
    if (std::fabs(double(y1) - y2) < 0.0005) {
        const int y = py;
        px = x1;
        py = y;
        qx = x2;
        qy = y;
        return;
    }
    // Z is the signed distance of the given point from the line Ax + By + C = 0, and C2 is the
    // constant of the parallel through that point.
    const double Z = (B * py + A * px + C) / R;
    const double C2 = C - R * Z;
    const double AB = A * A + B * B;
    // Intersects the parallel with the perpendicular at the segment's end whose y is ye.
    auto foot = [&](double ye, int &fx, int &fy) {
        const double yf = -(C2 * (double(x1) - x2) / (double(y2) - y1) - (AB * ye + B * C) / A) /
                          ((double(x1) - x2) * (double(x1) - x2) / (double(y2) - y1) + (double(y2) - y1));
        const double xf = -(B * yf + C2) / A;
        fx = TruncToPixel(xf);
        fy = TruncToPixel(yf);
    };
    foot(y2, qx, qy);
    foot(y1, px, py);
}

double AngleAboutCentre(double x, double y, double cx, double cy, double radius) {
    return DirectionFromSine((y - cy) / radius, x < cx, y < cy);
}

// The arcsine covers only -90 to 90, so the flags choose the quadrant: a sine of -0.5 gives 210 on
// the left and 330 on the right below the centre.
double DirectionFromSine(double sine, bool left, bool below) {
    // Rounding can carry the ratio a hair past 1 for a point on the circle.
    const double a = std::asin(std::clamp(sine, -1.0, 1.0)) * kRadToDeg;
    if (left)
        return 180.0 - a;
    return below ? a + 360.0 : a;
}

bool ArcFromThreePoints(MapPoint3 p1, MapPoint3 p2, MapPoint3 p3, double &cx, double &cy, double &radius,
                        double *startAngle, double *endAngle) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const double k23 = (x3 * x3 - x2 * x2) + (y3 * y3 - y2 * y2);
    const double k31 = (x1 * x1 - x3 * x3) + (y1 * y1 - y3 * y3);
    const double k12 = (x2 * x2 - x1 * x1) + (y2 * y2 - y1 * y1);
    const double dx = 2 * ((x2 - x1) * y3 + (x1 - x3) * y2 + (x3 - x2) * y1);
    const double dy = 2 * ((y2 - y1) * x3 + (y1 - y3) * x2 + (y3 - y2) * x1);
    cx = (k23 * y1 + k31 * y2 + k12 * y3) / dx;
    cy = (k23 * x1 + k31 * x2 + k12 * x3) / dy;
    radius = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
    // Points on one line make dx and dy zero. The divisions above then give infinities or NaN,
    // which are replaced here before anyone uses them.
    const bool ok = dx != 0.0 && dy != 0.0 && std::isfinite(cx) && std::isfinite(cy) &&
                    std::isfinite(radius) && radius > 0.0;
    if (!ok) {
        cx = x1;
        cy = y1;
        radius = 0.0;
    }
    if (!startAngle || !endAngle)
        return ok;
    if (!ok) {
        *startAngle = 0.0;
        *endAngle = 0.0;
        return false;
    }
    double s = AngleAboutCentre(x1, y1, cx, cy, radius);
    const double m = AngleAboutCentre(x2, y2, cx, cy, radius);
    double e = AngleAboutCentre(x3, y3, cx, cy, radius);
    // The three angles start within one turn. These cases shift the start or end by 360 so that
    // the sweep from start to end passes the middle point, and the results may therefore leave
    // 0..360. Start 10, middle 200, end 50 becomes 370 down to 50.
    if (s < e && e < m)
        s += 360.0;
    if (m < s && s < e)
        e -= 360.0;
    if (m < e) {
        if (e < s)
            s -= 360.0;
        else {
            *startAngle = s;
            *endAngle = e;
            return true;
        }
    }
    // Start 100, middle 200, end 50 becomes -260 up to 50, which passes 200 as -160.
    if (e < s && s < m)
        s -= 360.0;
    *startAngle = s;
    *endAngle = e;
    return true;
}

double ConvertAngleDms(double value, int toDms) {
    // The text steps below need a number with a decimal point.
    if (!std::isfinite(value))
        return toDms ? value : kBadDmsAngle;
    return toDms ? ToDms(value) : FromDms(value);
}

// A segment of zero length is never hit.
BOOL PixelNearSegment(int x1, int y1, int x2, int y2, int x, int y, int r) {
    if (x1 == x2 && y1 == y2)
        return FALSE;
    // Every hit lies within r of the line and within r beyond the ends along it, so within 2r + 1 of the
    // segment's box: a cheap exact rejection before the products.
    const int margin = 2 * r + 1;
    if (x < std::min(x1, x2) - margin || x > std::max(x1, x2) + margin || y < std::min(y1, y2) - margin ||
        y > std::max(y1, y2) + margin)
        return FALSE;
    using I = long long;
    // Computed in 64 bits because products of pixel coordinates can overflow int. Its size divided
    // by the length is the distance from the line.
    const I cross = I(x) * (I(y1) - y2) + I(y) * (I(x2) - x1) + I(x1) * y2 - I(x2) * y1;
    const double length = std::sqrt(double((I(y1) - y2) * (I(y1) - y2) + (I(x2) - x1) * (I(x2) - x1)));
    if (std::fabs(double(cross)) / length > double(r))
        return FALSE;
    const I my = I(y) - (I(y1) + y2) / 2;
    const I mx = I(x) - (I(x1) + x2) / 2;
    // Limits hits beyond the ends with a circle about the midpoint, its squared radius being half
    // the length squared plus r squared. For (0,0)-(10,0) and r = 5 the limit is 50: (11,3) gives
    // 45 and hits, (12,3) gives 58 and misses.
    const I limit = (I(x2) - x1) * (I(x2) - x1) / 4 + I(r) * r + (I(y1) - y2) * (I(y1) - y2) / 4;
    return my * my + mx * mx <= limit ? TRUE : FALSE;
}
