// The small plan of points that the calculator's graph page and the graphic point picker draw: the
// points (x north, y east, metres) with their names and codes, the view (the coordinates at the lower
// left corner of the drawing rectangle and the metres per pixel), its zooms and pan, the pixel position
// of every point and the tap that picks one.
#pragma once

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CString.h"

#include <vector>

class CDC;

class CPointPlan {
public:
    std::vector<CString> m_arrName, m_arrCode;
    std::vector<double> m_arrX, m_arrY, m_arrH;
    std::vector<CPoint> m_ptClient; // pixel position of every point, in the order of the arrays
    double m_dOriginE = 0.0;        // east at the left edge of the drawing rectangle
    double m_dOriginN = 0.0;        // north at the bottom edge of the drawing rectangle
    double m_dScale = 1.0;          // metres per pixel
    CRect m_rcDraw;

    int GetCount() const { return int(m_arrX.size()); }
    void RemoveAll();
    void Add(const CString &name, double x, double y, double h, const CString &code);

    void WorldToClient(int &px, int &py, double x, double y) const;
    void ZoomOut();
    void ZoomIn();
    // Fits every point: centred with a tenth of margin on the longer side, or with the extent's lower
    // left corner on the drawing rectangle's. False, with the view unchanged, when there is no point.
    bool ZoomToExtents(bool centred);
    // The rectangle between two pixels becomes the view, its lower left corner at the drawing
    // rectangle's.
    void ZoomWindow(CPoint anchor, CPoint release);
    // The plan follows the stylus from last to now.
    void Pan(CPoint last, CPoint now);
    // Refills m_ptClient from the view.
    void PlacePoints();
    // The first point, in stored order, less than 5 pixels (truncated) from the tap; -1 when none.
    int HitTest(CPoint tap) const;

    // Circles and labels (the code or the name) of the points inside the client rectangle.
    void DrawPoints(CDC &dc, const CRect &client, bool labelsByCode) const;

private:
    double Width() const { return double(m_rcDraw.Width()); }
    double Height() const { return double(m_rcDraw.Height()); }
};

// The rubber band of a window zoom and the square that marks a picked point, drawn with the inverting
// raster operation so that drawing them again takes them away.
void DrawRubberBand(CDC &dc, CPoint anchor, CPoint corner);
void DrawPickMark(CDC &dc, const CRect &mark);
