// The symbol renderers that the entities' drawing calls: point symbols and markers, library line symbols,
// coded and paired line styles, hatch spans, the fixed-shape polyline symbols and the polyline area fill.
// The entities draw plain lines themselves; everything patterned goes through this one object, which the
// symbology code replaces (SetMapSymbolRenderer). The default draws a point symbol as a one-pixel dot and
// the 3 x 3 marker, and nothing for the patterned styles.
//
// All coordinates are screen pixels except where a map position (east, north, metres) is named. Every
// renderer selects its own pen in the layer's colour and restores the context's previous pen.
#pragma once

#include "platform/CPoint.h"
#include "platform/Types.h"

#include <vector>

class CDC;
class CPline;

class CMapSymbolRenderer {
public:
    virtual ~CMapSymbolRenderer() = default;

    // The symbol of a feature code anchored at a map position, rotation in degrees counter-clockwise.
    virtual void DrawPointSymbol(CDC *dc, double code, double east, double north, double height,
                                 double rotation, int layer);
    // The 3 x 3-pixel marker of a highlighted entity's defining point: pixels x - 2 .. x of rows y - 1 .. y
    // + 1.
    virtual void DrawPointMarker(CDC *dc, double east, double north, double height, int layer);
    // One screen segment of library line symbol index (3..g_nLastLineSymbol); *phase carries the pattern.
    virtual void DrawLibraryLineSegment(CDC *dc, int x0, int y0, int x1, int y1, int *phase,
                                        SHORT symbolIndex, SHORT reverse, int layer);
    // One screen segment of a coded line style (line kind -11); (xPrev, yPrev) starts the segment before.
    virtual void DrawCodedLineSegment(CDC *dc, int xPrev, int yPrev, int x0, int y0, int x1, int y1,
                                      int *distance, int *alternation, double code, SHORT reverse, int layer);
    // One screen segment of a paired line (line kind -12) with its hachures.
    virtual void DrawPairedLineSegment(CDC *dc, int x0, int y0, int x1, int y1, double code, SHORT pairNumber,
                                       int *distance, int *alternation, int layer);
    // Around all the segments of one paired line (see PairedLineScope), so that what they share, the
    // companion line, is looked up once per line rather than once per segment.
    virtual void BeginPairedLine(double code, SHORT pairNumber);
    virtual void EndPairedLine();
    // One horizontal span of an area's hatch pattern on scan row y.
    virtual void DrawHatchSpan(CDC *dc, int xStart, int y, int xEnd, int yEnd, double code, int layer);
    // The fixed-shape symbols of polyline kinds -6 (two points), -7 (four points) and -9 (one per segment).
    virtual void DrawTwoPointSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int mode);
    virtual void DrawFourPointSymbol(CDC *dc, const CPline &line, const POINT corners[4], int mode);
    virtual void DrawSegmentSymbol(CDC *dc, const CPline &line, POINT p0, POINT p1, int mode);
    // The area fill of a closed polyline of kind -10 on its closed pixel chain (last pixel = first);
    // fitted tells whether the chain is the fitted curve.
    virtual void FillPolylineArea(CDC *dc, const CPline &line, const std::vector<POINT> &polygon,
                                  bool fitted);
};

// Brackets the segments of one paired line drawn by the renderer in use (when active).
class PairedLineScope {
public:
    PairedLineScope(bool active, double code, SHORT pairNumber);
    ~PairedLineScope();
    PairedLineScope(const PairedLineScope &) = delete;
    PairedLineScope &operator=(const PairedLineScope &) = delete;

private:
    bool m_active;
};

// The renderer in use: the default until SetMapSymbolRenderer installs another.
CMapSymbolRenderer &MapSymbols();
// Installs a renderer (not owned; it must outlive its use); null goes back to the default.
void SetMapSymbolRenderer(CMapSymbolRenderer *renderer);
