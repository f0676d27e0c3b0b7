// CGraphCanvas: the drawing and navigation object every Korvel graph screen embeds (not a window). It
// maps ground coordinates (x north upwards, y east to the right, metres) to the pixels of the screen's
// drawing control, holds the zoom (metres per pixel) and pan state, the points with their on-screen labels
// and the current-position marker, and draws the fixed decorations: scale bar, clock, data-link signal
// bars and mode letter, north arrow. The screen copies its drawing control's client rectangle in before
// each use and hands in that control's drawing context; mouse handlers answer through a redraw flag
// whether the screen must repaint.
#pragma once

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "points/CCoordPoint.h"

#include <vector>

class CDC;

// A point shown on a graph screen: its name, a second text, its screen position and its index in the
// screen's point list.
struct CPointLabel {
    CString name;
    CString text;
    int x = 0;
    int y = 0;
    int index = 0;
};

// The answer of a tap: whether a point was hit, and a copy of it.
struct CHitPoint {
    BOOL found = FALSE;
    CCoordPoint point;
};

class CGraphCanvas {
public:
    CGraphCanvas() = default;
    virtual ~CGraphCanvas() = default;

    void SetClientRect(const RECT &rect) { m_rcClient = rect; }
    void SetControlOffset(int x, int y);

    void WorldToScreen(double x, double y, double h, POINT *out) const;
    void ScreenToWorld(int px, int py, double *x, double *y, double *h) const;
    // Recentres on the position when it lies outside the view (moved := 1).
    void KeepInView(double x, double y, double h, int *moved);
    void ZoomIn(int *ok);
    void ZoomOut(int *ok);
    void BeginZoomWindow();
    void ZoomToExtent(int *ok);
    BOOL GetExtent(double *minX, double *minY, double *maxX, double *maxY) const;
    void AddPoint(CCoordPoint point);
    // Converts a window point to drawing-control coordinates in place; TRUE when it lies in the area.
    BOOL PtInCanvas(POINT *pt) const;
    void OnLButtonDown(POINT pt, CDC *dc, CHitPoint *hit, int *redraw);
    void OnLButtonUp(POINT pt, int *redraw);
    void OnMouseMove(POINT pt, CDC *dc, int *redraw);
    void CollectVisibleLabels();
    static int PixelDistance(int x1, int y1, int x2, int y2);

    void DrawPointLabels(CDC *dc);
    void DrawPositionMarker(CDC *dc, double x, double y, double h);
    void RedrawPositionMarker(CDC *dc);
    static void DrawCircle(CDC *dc, int cx, int cy, int r);
    void EraseBackground(CDC *dc);
    void DrawScaleBar(CDC *dc);
    void DrawClock(CDC *dc, int hour, int minute, int second);
    void DrawLinkSignal(CDC *dc, int differentialAge);
    void DrawLinkMode(CDC *dc, int linkKind, int channel, BOOL moduleInfo);
    void DrawNorthArrow(CDC *dc);

    // The scale bar's label for a scale (metres per pixel), e.g. "20米".
    static CString ScaleBarLabel(double scale);
    // Signal bars shown for a differential age when the bars are on (blink phase).
    static int SignalBars(int differentialAge);

    double m_dOriginX = 0; // ground x on the bottom edge
    double m_dOriginY = 0; // ground y on the left edge
    double m_dScale = 1.0; // metres per pixel
    RECT m_rcClient{0, 0, 0, 0};
    int m_nOffsetX = 0, m_nOffsetY = 0;
    BOOL m_bBlink = FALSE;
    BOOL m_bZoomWindow = FALSE;
    BOOL m_bBandActive = FALSE;
    POINT m_ptBandStart{0, 0}, m_ptBandEnd{0, 0}, m_ptBandCorner{0, 0};
    POINT m_ptPan{0, 0}, m_ptPanCurrent{0, 0};
    std::vector<CCoordPoint> m_points;
    std::vector<CPointLabel> m_labels;
    BOOL m_bSelectionDrawn = FALSE;
    RECT m_rcSelection{-1, -1, -1, -1};
    std::vector<POINT> m_markerPoints;
    struct Position {
        double x, y, h;
    };
    std::vector<Position> m_lastPositions;

private:
    void CentreOn(double x, double y);
    void DrawSelection(CDC *dc);
};
