/*
 * Reads area points, measures the polygon they form, writes the results as text and maps the
 * ground to the screen. Perimeter and area are computed separately and handed to the text
 * functions, which do not check them against the points. AreaView holds the ground position of the
 * rectangle's bottom left corner and a scale in metres per pixel; fitting, zooming and panning
 * change just these, and ToScreen reads them.
 */
#include "korvel/job/AreaComputation.h"

#include "korvel/job/PointFile.h"

#include <algorithm>
#include <cmath>

namespace korvel {

double PolygonPerimeter(const std::vector<double> &x, const std::vector<double> &y) {
    const std::size_t n = std::min(x.size(), y.size());
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The remainder leads the last vertex back to the first, closing the figure. Two points
        // therefore count their distance twice, and one point gives 0.
        const std::size_t j = (i + 1) % n;
        sum += std::hypot(x[j] - x[i], y[j] - y[i]);
    }
    return sum;
}

double PolygonArea(const std::vector<double> &x, const std::vector<double> &y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 3)
        return 0;
    // Taken about the first vertex (the sum does not change under a shift), so that grid values of
    // millions of metres do not cancel away the last digits of the area.
    double sum = 0;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. For (0,0),
    // (0,10), (5,10), (5,0) the terms are 0, 50, 50, 0, so the area is 50. The sign depends on the
    // vertex order and is dropped below.
    for (std::size_t i = 0; i < n; ++i)
        sum += (y[i] - y[0]) * (x[(i + 1) % n] - x[(i + n - 1) % n]);
    return std::fabs(sum) / 2;
}

AreaPointFile ParseAreaPointFile(const CString &text) {
    AreaPointFile file;
    int number = 0;
    for (CString line : RecordFileLines(text)) {
        // Counted before parsing, so the unread numbers start at 1 and include the lines that were
        // read.
        ++number;
        line.Trim();
        pointlib::PointLinePlace place;
        if (pointlib::ReadPointLinePlace(line.str(), 0, place))
            file.points.push_back({CString(place.name), place.x, place.y, place.h, CString(place.code)});
        else
            file.unread.numbers.push_back(number);
    }
    return file;
}

CString AreaResultText(double perimeter, double area) {
    CString text;
    text.Format(L"%s:%.4f%s,%s:%.4f%s,%.4f%s,%.4f%s", L"周长", perimeter, L"米", L"面积", area, L"平方米",
                area * 0.0001, L"公顷", area * 0.0015, L"亩");
    return text;
}

CString AreaReportBlock(const std::vector<CString> &names, const std::vector<double> &x,
                        const std::vector<double> &y, double perimeter, double area) {
    CString block = L"AREA COMPUTE:\r\n";
    CString line;
    for (std::size_t i = 0; i < names.size() && i < x.size() && i < y.size(); ++i) {
        line.Format(L"%8s, %12.4f, %12.4f\r\n", names[i].GetString(), x[i], y[i]);
        block += line;
    }
    line.Format(L"PERIMETER: %.4fmeter\r\n", perimeter);
    block += line;
    line.Format(L"AREA: %.4f hektare,%.4f M,%.4f square meter\r\n\r\n", area * 0.0001, area * 0.0015, area);
    block += line;
    return block;
}

// Replaces the last three characters whatever they are and keeps the dot: site.dat becomes
// site.txt.
CString AreaReportPath(const CString &pointFile) {
    if (pointFile.GetLength() < 3)
        return pointFile + L"txt";
    return pointFile.Left(pointFile.GetLength() - 3) + L"txt";
}

POINT AreaView::ToScreen(double x, double y) const {
    // Ground y runs right and ground x runs up, against the screen's downward y. With origin
    // (1000, 500), scale 0.5, left 0 and bottom 200, the point (1010, 520) lands at (40, 180).
    return POINT{int((y - originY) / scale + rect.left + 0.5),
                 int(rect.bottom - (x - originX) / scale + 0.5)};
}

void AreaView::Fit(const std::vector<AreaPoint> &points) {
    if (points.empty())
        return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const AreaPoint &p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double height = rect.bottom - rect.top, width = rect.right - rect.left;
    // The larger scale lets both extents fit: 100 m over 200 pixels needs 0.5, 300 m over 200
    // needs 1.5, so 1.5 is used.
    scale = std::max(height > 0 ? (maxX - minX) / height : 0.0, width > 0 ? (maxY - minY) / width : 0.0);
    if (scale < 0.01)
        scale = 0.01;
    originX = minX;
    originY = minY;
}

void AreaView::ZoomIn() {
    // The origin must move before the scale changes. An eighth of the old extent comes off each
    // side, which leaves three quarters and keeps the centre in place.
    originX += (rect.bottom - rect.top) * scale * 0.125;
    originY += (rect.right - rect.left) * scale * 0.125;
    scale *= 0.75;
}

void AreaView::ZoomOut() {
    originX -= (rect.bottom - rect.top) * scale * 0.125;
    originY -= (rect.right - rect.left) * scale * 0.125;
    // Zooming in and then out gives 0.75 * 1.25 = 0.9375 of the first scale, not the same view.
    scale *= 1.25;
}

void AreaView::CentreOn(double x, double y) {
    originX = x - ((rect.bottom - rect.top) / 2) * scale;
    originY = y - ((rect.right - rect.left) / 2) * scale;
}

void AreaView::ZoomWindow(POINT a, POINT b) {
    const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
    const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    // Both origins use the old scale, in which the band was drawn; y2 is its lower edge on the
    // screen.
    originX = (rect.bottom - y2) * scale + originX;
    originY = (x1 - rect.left) * scale + originY;
    const double height = rect.bottom - rect.top, width = rect.right - rect.left;
    const double next =
        std::max(height > 0 ? (y2 - y1) * scale / height : 0.0, width > 0 ? (x2 - x1) * scale / width : 0.0);
    // A band of no size keeps the scale: the view never collapses to zero metres per pixel.
    if (next > 0)
        scale = next;
}

void AreaView::Pan(POINT from, POINT to) {
    // The ground follows the pointer: dragging right lowers originY, dragging down raises originX.
    originX -= (from.y - to.y) * scale;
    originY -= (to.x - from.x) * scale;
}

int PixelDistance(POINT a, POINT b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return int(std::sqrt(dx * dx + dy * dy));
}

} // namespace korvel
