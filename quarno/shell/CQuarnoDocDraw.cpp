// The document's drawing for the map view: the entities, the coordinate grid, the survey points, and the
// immediate drawing of a polyline's new stretch.
#include "quarno/shell/CQuarnoDoc.h"

#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "mapmodel/SymbolLibrary.h"
#include "mapmodel/ui/MapSymbolRenderer.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "quarno/shell/ShellGlobals.h"

#include <cmath>
#include <stdexcept>

namespace {

// FenFu values: below this no grid is drawn.
constexpr int kGridOn = 100;
// More grid lines than this across the window: no grid.
constexpr int kMaxGridLines = 40;
// North spacing of a sheet whose units digit is 1, as a share of the east spacing.
constexpr double kNarrowSheetRatio = 0.8;

// Base grid spacing in metres by the tens digit of FenFu.
double GridSpacing(int tens) {
    switch (tens) {
    case 0:
        return 50.0;
    case 1:
        return 100.0;
    case 3:
        return 500.0;
    case 4:
        return 1000.0;
    default:
        return 250.0;
    }
}

// The grid lines of one direction over [low, high]: the first at the multiple of spacing next to low
// toward zero, then one every spacing up to high. Counted as whole steps rather than by adding the
// spacing, which no longer moves a value far from the origin (1e18 m): a view there drew without end.
// A count that is not a number (a window that is not) is taken as none.
struct GridLines {
    double first = 0.0; // in spacings
    double count = 0.0;
};

GridLines GridLinesOver(double low, double high, double spacing) {
    GridLines lines;
    lines.first = std::trunc(low / spacing);
    const double count = std::floor(high / spacing) - lines.first + 1.0;
    if (std::isfinite(lines.first) && std::isfinite(count) && count > 0.0)
        lines.count = count;
    return lines;
}

// Survey point label font: 12 pixels high, 7 wide.
constexpr int kLabelHeight = 12;
constexpr int kLabelWidth = 7;

// Feature codes of the coded line style drawn dashed.
constexpr double kDashedCodedLines[] = {161401.0, 173410.0};

// Polyline kinds with their own drawing rule.
constexpr SHORT kCodedLineKind = -11;
constexpr SHORT kSegmentSymbolKind = -9;
constexpr SHORT kFourPointKind = -7;
constexpr SHORT kTwoPointSymbolKind = -6;

// Three clicks give a rectangle: the first two vertices are one side, the third click lies on the opposite
// side. The corner beside the second vertex replaces the third vertex, the click follows as the fourth and
// the polyline is closed.
void CompleteFourPointRectangle(CPline &line) {
    const PlineVertex first = line.m_vertices[0];
    const PlineVertex second = line.m_vertices[1];
    const PlineVertex click = line.m_vertices[2];
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, px = 0, py = 0, qx = 0, qy = 0;
    MapToScreen(first.east, first.north, x1, y1);
    MapToScreen(second.east, second.north, x2, y2);
    MapToScreen(click.east, click.north, px, py);
    PerpendicularPoints(x1, y1, x2, y2, px, py, qx, qy);
    PlineVertex corner = click;
    ScreenToMap(qx, qy, corner.east, corner.north);
    line.m_vertices[2] = corner;
    line.m_vertices.push_back(click);
    line.m_nClosed = 1;
}

} // namespace

void CQuarnoDoc::DrawEntities(CDC *dc) {
    // Through the store's read-only lists: drawing changes no list, so the companion index stays built.
    const CMapEntityStore &entities = m_entities;
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        const CMapEntityStore::List &list = entities.GetList(type);
        for (int i = int(list.size()) - 1; i >= 0; --i) {
            CMapEntity &entity = *list[std::size_t(i)];
            if (entity.m_nDeleted != 0)
                continue;
            const bool selected = type == g_nSelType && i == g_nSelIndex;
            entity.Draw(dc, selected ? MapDrawHighlight : MapDrawNormal);
        }
    }
    if (m_nNaviMode == kNaviModeLine)
        m_naviLine.Draw(dc);
    else if (m_nNaviMode == kNaviModeRegion)
        m_regionNavi.Draw(dc);
}

void CQuarnoDoc::DrawGrid(CDC *dc) {
    const int sheet = g_nGridSheet;
    if (sheet < kGridOn)
        return;
    const int tens = (sheet - kGridOn) / 10;
    const int units = sheet - kGridOn - 10 * tens;
    const double spacing = GridSpacing(tens);
    const double northSpacing = units == 1 ? spacing * kNarrowSheetRatio : spacing;
    const MapViewWindow w = g_viewWindow;
    if (!((w.maxEast - w.minEast) / spacing < kMaxGridLines + 1))
        return;
    // No more north lines than the view has pixel rows.
    const GridLines across = GridLinesOver(w.minEast, w.maxEast, spacing);
    const GridLines down = GridLinesOver(w.minNorth, w.maxNorth, northSpacing);
    if (!(down.count <= (w.maxNorth - w.minNorth) / g_dMapScale + 1.0))
        return;

    CPen pen(PS_DASH, 1, RGB(0, 0, 0));
    CPen *previous = dc->SelectObject(&pen);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int k = 0; k < int(down.count); ++k) {
        const double north = (down.first + k) * northSpacing;
        MapToScreen(w.minEast, north, x0, y0);
        MapToScreen(w.maxEast, north, x1, y1);
        dc->MoveTo(x0, y0);
        dc->LineTo(x1, y1);
    }
    for (int k = 0; k < int(across.count); ++k) {
        const double east = (across.first + k) * spacing;
        MapToScreen(east, w.maxNorth, x0, y0);
        MapToScreen(east, w.minNorth, x1, y1);
        dc->MoveTo(x0, y0);
        dc->LineTo(x1, y1);
    }
    dc->SelectObject(previous);
}

void CQuarnoDoc::DrawSurveyPoint(CDC *dc, CSurveyPoint point) {
    const int mode = g_nPointLabelMode;
    if (mode <= 0)
        return;
    const bool hasHeight = point.height != kNoHeight;
    if (point.attribute == -1 && !(mode == 3 && hasHeight))
        return;

    CString label;
    if (mode == 4)
        label.Format(L"%s", point.name);
    else if (mode == 3 && !point.HidesHeight() && hasHeight)
        label.Format(L"%.1f", point.height);
    else
        label.Format(L"%d", point.number);

    const double s = g_dMapScale;
    const int n = label.GetLength();
    if (!RectIntersectsView(point.east - 2 * s, point.north - 6 * s, point.east + (7 * n + 7) * s,
                            point.north + 6 * s))
        return;

    int x = 0, y = 0;
    MapToScreen(point.east, point.north, x, y);
    CGdiObject *previousBrush = dc->SelectStockObject(BLACK_BRUSH);
    dc->Ellipse(x - 1, y - 1, x + 1, y + 1);
    if (previousBrush)
        dc->SelectObject(static_cast<CBrush *>(previousBrush));

    if (mode >= 2) {
        CFont font;
        font.CreateFont(kLabelHeight, kLabelWidth, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 2, 1, 0x32,
                        L"Tahoma");
        CFont *previousFont = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(x + 3, y - 6, label);
        dc->SetBkMode(OPAQUE);
        dc->SelectObject(previousFont);
    }
}

void CQuarnoDoc::AppendPlineVertex(int index, const PlineVertex &v, CDC *dc) {
    auto *line = dynamic_cast<CPline *>(GetEntity(MapEntityPline, index));
    if (!line)
        throw std::invalid_argument("AppendPlineVertex: no polyline at this index");
    line->AddVertex(v);
    // Three clicks of a four-point symbol in three-point mode make its rectangle at once.
    const bool rectangle =
        line->m_nKind == kFourPointKind && m_graph.ThreePoint == 0 && line->GetVertexCount() == 3;
    if (rectangle)
        CompleteFourPointRectangle(*line);
    if (dc && line->GetVertexCount() >= 2)
        DrawNewStretch(*line, dc, rectangle);
    if (m_pHost)
        m_pHost->InvalidateView();
}

void CQuarnoDoc::DrawNewStretch(CPline &line, CDC *dc, bool rectangleMade) {
    const int n = line.GetVertexCount();
    const PlineVertex before = line.m_vertices[std::size_t(n - 2)];
    const PlineVertex added = line.m_vertices[std::size_t(n - 1)];
    CPen layerPen(PS_SOLID, 1, LayerColor(line.m_nLayer));
    CPen *previous = dc->SelectObject(&layerPen);
    POINT p0{}, p1{};
    MapToScreen(before.east, before.north, p0.x, p0.y);
    MapToScreen(added.east, added.north, p1.x, p1.y);

    // Style 1 solid, 2 dashed, 3 and above a library line symbol.
    const SHORT kind = line.m_nKind;
    int style = kind < 0 || kind > g_nLastLineSymbol ? 1 : kind;
    switch (kind) {
    case kCodedLineKind:
        style = 1;
        for (double code : kDashedCodedLines)
            if (line.m_dCode == code)
                style = 2;
        break;
    case kSegmentSymbolKind:
        MapSymbols().DrawSegmentSymbol(dc, line, p0, p1, MapDrawNormal);
        dc->SelectObject(previous);
        return;
    case kTwoPointSymbolKind:
        MapSymbols().DrawTwoPointSymbol(dc, line, p0, p1, MapDrawNormal);
        dc->SelectObject(previous);
        return;
    case kFourPointKind:
        DrawFourPointStep(line, dc, p1, rectangleMade);
        dc->SelectObject(previous);
        return;
    default:
        break;
    }

    dc->SetROP2(R2_COPYPEN);
    const bool fitted = line.m_nFit == kPlineFitCurve && g_viewWindow.maxEast - g_viewWindow.minEast > 1.0;
    CPen stylePen(style == 2 ? PS_DASH : PS_SOLID, 1, RGB(0, 0, 0));
    if (style < kFirstLineSymbolIndex)
        dc->SelectObject(&stylePen);
    if (fitted) {
        // The curve through the old vertices is drawn once more, which erases it, then the new one.
        dc->SetROP2(R2_NOTXORPEN);
        line.DrawLineAndFill(dc, n - 1, MapDrawNormal);
        line.DrawLineAndFill(dc, n, MapDrawNormal);
        dc->SetROP2(R2_COPYPEN);
    } else if (style < kFirstLineSymbolIndex) {
        dc->MoveTo(p0.x, p0.y);
        dc->LineTo(p1.x, p1.y);
        if (kind == kCodedLineKind) {
            POINT prev = p0;
            if (n >= 3)
                MapToScreen(line.m_vertices[std::size_t(n - 3)].east,
                            line.m_vertices[std::size_t(n - 3)].north, prev.x, prev.y);
            int distance = 0, alternation = 0;
            MapSymbols().DrawCodedLineSegment(dc, prev.x, prev.y, p0.x, p0.y, p1.x, p1.y, &distance,
                                              &alternation, line.m_dCode, line.m_nReverse, line.m_nLayer);
        }
    } else {
        int phase = 0;
        MapSymbols().DrawLibraryLineSegment(dc, p0.x, p0.y, p1.x, p1.y, &phase, kind, line.m_nReverse,
                                            line.m_nLayer);
    }
    dc->SelectObject(previous);
}

void CQuarnoDoc::DrawFourPointStep(CPline &line, CDC *dc, POINT added, bool rectangleMade) {
    const int n = line.GetVertexCount();
    const int mode = m_graph.ThreePoint;
    bool complete = false;
    if (mode == 0) {
        complete = rectangleMade;
        if (!complete && n < 3)
            dc->SetPixel(added.x, added.y, LayerColor(line.m_nLayer));
    } else if (mode == 1) {
        complete = n == 4;
        if (n < 4)
            dc->SetPixel(added.x, added.y, LayerColor(line.m_nLayer));
    }
    if (!complete)
        return;
    POINT points[4];
    for (int i = 0; i < 4; ++i)
        MapToScreen(line.m_vertices[std::size_t(i)].east, line.m_vertices[std::size_t(i)].north, points[i].x,
                    points[i].y);
    MapSymbols().DrawFourPointSymbol(dc, line, points, MapDrawNormal);
}
