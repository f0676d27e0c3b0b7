// The area tool's mathematics: a polygon's perimeter and area (the surveyor's formula over the closed
// ring), the point file it reads, the result line and report it writes, and its small view (x north
// upwards, y east to the right, metres; a scale in metres per pixel).
#pragma once

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "points/PointLibraryFiles.h"

#include <string>
#include <vector>

namespace korvel {

struct AreaPoint {
    CString name;
    double x = 0, y = 0, h = 0;
    CString code;
};

// Perimeter of the closed ring (the side from the last vertex back to the first included).
double PolygonPerimeter(const std::vector<double> &x, const std::vector<double> &y);
// |Σ y_i (x_{i+1} − x_{i−1})| / 2 over the closed ring, square metres.
double PolygonArea(const std::vector<double> &x, const std::vector<double> &y);

// The points of a point file's text ("name,x,y,h,code,..." lines, RecordFileLines: the last one with or
// without its line end). A line whose x, y or h is not a number a point can have, or an empty line before
// more points, gives no point (pointlib::ReadPointLinePlace): it is listed by its number, to be named.
struct AreaPointFile {
    std::vector<AreaPoint> points;
    pointlib::UnreadLines unread;
};
AreaPointFile ParseAreaPointFile(const CString &text);

// The result line: perimeter in metres, area in square metres, hectares and 亩.
CString AreaResultText(double perimeter, double area);
// One report block (8-bit text in the handheld's code page is made by the caller).
CString AreaReportBlock(const std::vector<CString> &names, const std::vector<double> &x,
                        const std::vector<double> &y, double perimeter, double area);
// The report beside a point file: its path with the last three characters replaced by "txt".
CString AreaReportPath(const CString &pointFile);

// The drawing area's view: ground to screen, fitting, zooming and panning.
struct AreaView {
    RECT rect{0, 0, 0, 0}; // the drawing rectangle, pixels
    double originX = 0;    // ground x at the bottom edge
    double originY = 0;    // ground y at the left edge
    double scale = 1;      // metres per pixel

    POINT ToScreen(double x, double y) const;
    // The lower-left corner of the points' extent at the lower-left corner; no change without points.
    void Fit(const std::vector<AreaPoint> &points);
    void ZoomIn();
    void ZoomOut();
    void CentreOn(double x, double y);
    // The band from a to b (pixels) becomes the view.
    void ZoomWindow(POINT a, POINT b);
    // The stylus moved from 'from' to 'to' (pixels): the ground moves with it.
    void Pan(POINT from, POINT to);
};

// The pixel distance of two screen points, truncated.
int PixelDistance(POINT a, POINT b);

} // namespace korvel
