// The drawing tools of the map view (tool states 1 to 9): each takes one map point, from a tap or from a
// stored measured point, and builds or extends an entity with the current feature code.
#include "mapmodel/CPline.h"
#include "mapmodel/MapGeometry.h"
#include "platform/MessageBox.h"
#include "platform/ui/CClientDC.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"

#include <cmath>

namespace {

// Kind values of the current feature code that the tools branch on. A code of another kind takes
// the default path of each tool.
constexpr SHORT kDrawnControlPointKind = 3;
constexpr SHORT kTwoPointSymbol = 6;
constexpr SHORT kFourPointSymbol = 7;
constexpr SHORT kSegmentSymbol = 9;
constexpr SHORT kLibraryLineKind = 4;

// Symbol kinds get fit word 0 in the polyline tools, and the circle and arc tool refuses them.
bool IsSymbolKind(SHORT kind) {
    return kind == kTwoPointSymbol || kind == kFourPointSymbol || kind == kSegmentSymbol;
}

PlineVertex VertexAt(const DocPoint &s) {
    PlineVertex v;
    v.east = s.east;
    v.north = s.north;
    v.height = s.height;
    return v;
}

// Compares the two cross products exactly, with no tolerance. For (0,0), (2,1), (4,2) both sides
// give -2, so the points count as collinear. A third point equal to either of the others also
// makes both sides equal.
bool Collinear(const MapPoint2 &p1, const MapPoint2 &p2, const DocPoint &p3) {
    return (p1.east - p2.east) * (p3.north - p2.north) == (p1.north - p2.north) * (p3.east - p2.east);
}

bool Finite(const DocPoint &s) {
    return std::isfinite(s.east) && std::isfinite(s.north) && std::isfinite(s.height);
}

} // namespace

// One NaN or infinite coordinate, the height included, drops the point before a tool can count or
// store it. States without a drawing tool ignore the point.
void CQuarnoView::RunDrawingTool(const DocPoint &s) {
    if (!Finite(s))
        return;
    switch (m_nToolState) {
    case kToolPoint:
        AddPointAt(s);
        break;
    case kToolPline:
    case kToolCurve:
        AddOpenPolylinePoint(s);
        break;
    case kToolCircle:
    case kToolArc:
        AddCircleArcPoint(s);
        break;
    case kToolClosedPline:
    case kToolClosedCurve:
        AddClosedPolylinePoint(s);
        break;
    case kToolParallelogram:
        AddParallelogramPoint(s);
        break;
    case kToolText:
        AddTextAt(s);
        break;
    default:
        break;
    }
}

void CQuarnoView::AddPointAt(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // The kind of the current code decides the entity type, and a new entity is recorded only when
    // the document reports that it was added.
    if (g_curCode.kind == kDrawnControlPointKind) {
        if (doc->AddKzd(g_curCode.code, g_curCode.layer, 1, s.east, s.north, s.height, L"B 15"))
            RecordNewEntity(MapEntityKzd);
    } else if (doc->AddDian(g_curCode.code, g_curCode.layer, 1, s.east, s.north, s.height, 0.0)) {
        RecordNewEntity(MapEntityDian);
    }
}

// The first point creates a line and keeps its index in m_nEditIndex; later points extend the line
// at that index until a symbol is complete or the code changes.
void CQuarnoView::AddOpenPolylinePoint(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    const SHORT kind = g_curCode.kind;
    // The fit word is the distance of the tool state from kToolPoint, so the order of the tool
    // constants matters here.
    const WORD fit = IsSymbolKind(kind) ? 0 : WORD(m_nToolState - kToolPoint);
    auto *line = dynamic_cast<CPline *>(doc->GetEntity(MapEntityPline, m_nEditIndex));
    // A new line is started when none is being drawn, when the index no longer names a polyline,
    // when the current code has changed since the last point, or when the line was deleted
    // meanwhile.
    if (m_nEditIndex == -1 || !line || line->m_dCode != g_curCode.code || line->m_nDeleted == 1) {
        if (!doc->AddPline(g_curCode.code, g_curCode.layer, 1, VertexAt(s), kind, g_curCode.symbolIndex, fit))
            return;
        RecordNewEntity(MapEntityPline);
        m_nEditIndex = doc->GetLastIndex(MapEntityPline);
        m_nToolPointCount = 1;
        return;
    }
    // A second tap on the same place adds nothing. Only east and north are compared, so a
    // different height does not make it a new vertex.
    const PlineVertex last = line->GetVertex(line->GetUpperBound());
    if (last.east == s.east && last.north == s.north)
        return;
    ++m_nToolPointCount;
    // A four-point symbol may be completed by the point (more than the point changes): it logs the line
    // before; any other line logs the point it took, after.
    const bool onePoint = kind != kFourPointSymbol;
    if (!onePoint)
        doc->LogEdit(UNDO_MODIFY, MapEntityPline, m_nEditIndex);
    {
        CClientDC dc(this);
        doc->AppendPlineVertex(m_nEditIndex, VertexAt(s), &dc);
    }
    if (onePoint)
        doc->LogVertexAdded(m_nEditIndex, line->GetUpperBound());
    doc->OnEntityChanged(MapEntityPline);
    doc->SetModifiedFlag(TRUE);
    // A two-point symbol is complete with this point. Clearing the index makes the next point
    // start a new line.
    if (kind == kTwoPointSymbol) {
        m_nEditIndex = -1;
    } else if (kind == kFourPointSymbol) {
        // The starting point set the count to 1, so with ThreePoint at 0 the second added point
        // reaches 3 and ends the symbol; otherwise a third one is needed.
        const int needed = doc->m_graph.ThreePoint == 0 ? 3 : 4;
        if (m_nToolPointCount >= needed) {
            m_nToolPointCount = 0;
            m_nEditIndex = -1;
        }
    }
}

void CQuarnoView::AddClosedPolylinePoint(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    const SHORT kind = g_curCode.kind;
    // The fit the area gets when it closes, taken from the distance of the tool state from
    // kToolArc. Until then the line carries fit 1, given when it is created.
    const WORD closingFit =
        (kind == kLibraryLineKind || IsSymbolKind(kind)) ? 0 : WORD(m_nToolState - kToolArc);
    auto *line = dynamic_cast<CPline *>(doc->GetEntity(MapEntityPline, m_nEditIndex));
    if (m_nEditIndex == -1 || !line || line->m_dCode != g_curCode.code || line->m_nDeleted == 1) {
        if (!doc->AddPline(g_curCode.code, g_curCode.layer, 1, VertexAt(s), kind, g_curCode.symbolIndex, 1))
            return;
        RecordNewEntity(MapEntityPline);
        m_nEditIndex = doc->GetLastIndex(MapEntityPline);
        return;
    }
    const PlineVertex last = line->GetVertex(line->GetUpperBound());
    if (last.east == s.east && last.north == s.north)
        return;
    // The line is erased while it still has the shape on the screen; after AddVertex the old
    // outline could no longer be reproduced.
    DrawEntity(line, MapDrawErase);
    // The point that closes the area changes more than its vertex: the line is logged before; a point
    // of an area already closed is logged alone, after.
    const bool onePoint = line->m_nClosed != 0;
    if (!onePoint)
        doc->LogEdit(UNDO_MODIFY, MapEntityPline, m_nEditIndex);
    line->AddVertex(VertexAt(s));
    if (onePoint)
        doc->LogVertexAdded(m_nEditIndex, line->GetUpperBound());
    doc->OnEntityChanged(MapEntityPline);
    // The third vertex closes the area, and later vertices extend a line that is already closed.
    // Closing changes the flag and the fit after the first change report, so the document is told
    // again.
    if (line->GetVertexCount() >= 3 && line->m_nClosed == 0) {
        line->m_nClosed = 1;
        line->m_nFit = closingFit;
        doc->OnEntityChanged(MapEntityPline);
    }
    DrawEntity(line, MapDrawNormal);
    doc->SetModifiedFlag(TRUE);
}

// Returns true when the point was used up here and the caller must wait. The count runs 0, 1, 2,
// 0: the first two points are stored, and the third returns false so that the caller builds the
// figure from it.
bool CQuarnoView::TakeFirstToolPoints(const DocPoint &s) {
    m_nToolPointCount = (m_nToolPointCount + 1) % 3;
    if (m_nToolPointCount == 0)
        return false;
    const int i = m_nToolPointCount - 1;
    // Two equal points give no direction for a figure, so both are dropped and the next tap counts
    // as the first again.
    if (i == 1 && s.east == m_toolPoints[0].east && s.north == m_toolPoints[0].north) {
        platform::ShowMessageBox(L"相同的两点，请重新输入", L"", MB_OK);
        m_nToolPointCount = 0;
        return true;
    }
    int x = 0, y = 0;
    MapToScreen(s.east, s.north, x, y);
    CClientDC dc(this);
    dc.MoveTo(x, y);
    dc.LineTo(x - 1, y - 1);
    m_toolPoints[i] = {s.east, s.north};
    m_toolHeights[i] = s.height;
    return true;
}

void CQuarnoView::AddCircleArcPoint(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    // The symbol test stands before TakeFirstToolPoints, so a refused kind neither stores a point
    // nor moves the count.
    if (!doc || IsSymbolKind(g_curCode.kind) || TakeFirstToolPoints(s))
        return;
    // The count has already wrapped to 0, so after this message the user starts over with a first
    // point.
    if (Collinear(m_toolPoints[0], m_toolPoints[1], s)) {
        platform::ShowMessageBox(L"同一直线上的三点，请重新输入!", L"", MB_OK);
        return;
    }
    const DocPoint p1{m_toolPoints[0].east, m_toolPoints[0].north, m_toolHeights[0]};
    const DocPoint p2{m_toolPoints[1].east, m_toolPoints[1].north, m_toolHeights[1]};
    if (m_nToolState == kToolCircle) {
        if (doc->AddCircle(g_curCode.code, g_curCode.layer, 1, p1, p2, s, g_curCode.kind,
                           g_curCode.symbolIndex, 0))
            RecordNewEntity(MapEntityCircle);
    } else if (doc->AddArc(g_curCode.code, g_curCode.layer, 1, p1, p2, s, g_curCode.kind,
                           g_curCode.symbolIndex, 0)) {
        RecordNewEntity(MapEntityArc);
    }
}

void CQuarnoView::AddParallelogramPoint(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || TakeFirstToolPoints(s))
        return;
    if (Collinear(m_toolPoints[0], m_toolPoints[1], s)) {
        platform::ShowMessageBox(L"同一直线上的三点，请重新输入", L"", MB_OK);
        return;
    }
    const MapPoint2 p1 = m_toolPoints[0];
    const MapPoint2 p2 = m_toolPoints[1];
    PlineVertex v1 = VertexAt({p1.east, p1.north, m_toolHeights[0]});
    PlineVertex v2 = VertexAt({p2.east, p2.north, m_toolHeights[1]});
    PlineVertex v3 = VertexAt(s);
    PlineVertex v4 = VertexAt(s);
    // A four-point symbol becomes a rectangle on the side p1-p2: d is the signed distance of s
    // from that side along the unit normal (nE, nN). With p1 (0,0), p2 (4,0), s (5,3), the normal
    // is (0,-1) and d is -3, giving corners (4,3) and (0,3). The length is not zero here, as equal
    // points were refused earlier.
    if (g_curCode.kind == kFourPointSymbol) {
        const double len = std::hypot(p2.east - p1.east, p2.north - p1.north);
        const double nE = (p2.north - p1.north) / len;
        const double nN = (p1.east - p2.east) / len;
        const double d = ((p2.north - p1.north) * s.east + (p1.east - p2.east) * s.north +
                          p2.east * p1.north - p2.north * p1.east) /
                         len;
        v3.east = p2.east + d * nE, v3.north = p2.north + d * nN;
        v4.east = p1.east + d * nE, v4.north = p1.north + d * nN;
    } else {
        // The fourth corner is p1 + s - p2. With p1 (0,0), p2 (4,0), s (5,3) it is (1,3), and it
        // keeps the height of s.
        v4.east = p1.east + s.east - p2.east;
        v4.north = p1.north + s.north - p2.north;
    }
    CPline *line =
        doc->AddPline(g_curCode.code, g_curCode.layer, 1, v1, g_curCode.kind, g_curCode.symbolIndex, 1);
    if (!line)
        return;
    // The line was created with its first corner only. The other three and the closed flag go in
    // before the entity is recorded.
    for (const PlineVertex &v : {v2, v3, v4})
        line->AddVertex(v);
    line->m_nClosed = 1;
    doc->OnEntityChanged(MapEntityPline);
    RecordNewEntity(MapEntityPline);
}

// A layer that fails CheckLayerOpen or an empty text adds nothing. The text, its layer, height and
// angle are the ones OnToolText left in the document.
void CQuarnoView::AddTextAt(const DocPoint &s) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc || !CheckLayerOpen(doc->m_nTextLayer) || doc->m_strText.IsEmpty())
        return;
    if (doc->AddText(0.0, doc->m_nTextLayer, 1, s.east, s.north, doc->m_dTextHeight, doc->m_dTextAngle,
                     doc->m_strText))
        RecordNewEntity(MapEntityText);
}

void CQuarnoView::OnToolText() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // The dialog starts from the document's present settings, and they are written back only on
    // OK, so cancelling leaves the next text as it was.
    CTextPropDlg dlg(this);
    dlg.m_nLayer = doc->m_nTextLayer;
    dlg.m_dHeight = doc->m_dTextHeight;
    dlg.m_dAngle = doc->m_dTextAngle;
    dlg.m_strText = doc->m_strText;
    if (dlg.DoModal() != IDOK)
        return;
    doc->m_nTextLayer = SHORT(dlg.m_nLayer);
    doc->m_dTextHeight = dlg.m_dHeight;
    doc->m_dTextAngle = dlg.m_dAngle;
    doc->m_strText = dlg.m_strText;
}
