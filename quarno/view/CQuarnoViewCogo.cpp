// The view's side of the COGO bar: the construction commands, the map taps that fill the bar's point
// fields, the point-name selection the document asks for, and the constructed points joining the map.
#include "calc/ui/CGraphicPickDlg.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/ui/CClientDC.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CQuarnoView.h"

#include <cmath>

namespace {

SHORT CogoKindOf(UINT command) {
    switch (command) {
    case ID_COGO_OFFSET:
        return CogoKindOffset;
    case ID_COGO_FOOT:
        return CogoKindFoot;
    case ID_COGO_DISTANCE_ON_LINE:
        return CogoKindDistanceOnLine;
    case ID_COGO_LINE_INTERSECTION:
        return CogoKindLineIntersection;
    case ID_COGO_DIVISION:
        return CogoKindDivision;
    case ID_COGO_MIRROR:
        return CogoKindMirror;
    case ID_COGO_PERPENDICULAR_SIDE:
        return CogoKindPerpendicularSide;
    default:
        return 0;
    }
}

} // namespace

void CQuarnoView::OnCogoCommand(UINT id) {
    const SHORT kind = CogoKindOf(id);
    if (!kind)
        return;
    m_nMeasureMode = kMeasureCogo;
    CCogoToolDlg::OpenBar(kind, *this, this);
}

void CQuarnoView::OnLButtonDown(UINT flags, CPoint point) {
    CView::OnLButtonDown(flags, point);
    m_ptDragLast = point;
    if (m_nMeasureMode != kMeasureNone)
        MeasureStep(point);
    else
        ToolStep(point);
}

void CQuarnoView::CogoStep(CPoint tap) {
    if (!g_pCogoToolDlg)
        return;
    double east = 0.0, north = 0.0;
    ScreenToMap(tap.x, tap.y, east, north);
    // A tap near a shown survey point takes that point: its number, and its place as the tap's.
    int number = -1;
    if (g_nPointLabelMode != 0) {
        double best = g_nPickRadius + 0.5;
        for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
            int x = 0, y = 0;
            MapToScreen(g_surveyPoints.GetEast(i), g_surveyPoints.GetNorth(i), x, y);
            const double d = std::hypot(double(x - tap.x), double(y - tap.y));
            if (d < best) {
                best = d;
                number = g_surveyPoints.GetNumber(i);
                east = g_surveyPoints.GetEast(i);
                north = g_surveyPoints.GetNorth(i);
            }
        }
    }
    g_pCogoToolDlg->ApplyTap(number, east, north);
}

void CQuarnoView::StoreCogoPoint(const CSurveyPoint &point) {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    doc->SetModifiedFlag(TRUE);
    g_surveyPoints.Add(point);
    doc->LogSurveyPointEdit(7, 1, g_surveyPoints.GetSize() - 1, point);
    const MapViewWindow &w = g_viewWindow;
    if (point.east >= w.minEast && point.east <= w.maxEast && point.north >= w.minNorth &&
        point.north <= w.maxNorth) {
        CClientDC dc(this);
        doc->DrawSurveyPoint(&dc, point);
        return;
    }
    // Outside the drawn window: the view moves to the point at the same scale.
    g_dPrevMapScale = g_dMapScale;
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    SetMapPlacement(g_dMapScale, point.east - 100 * g_dMapScale, point.north + 100 * g_dMapScale);
    Invalidate(TRUE);
}

bool CQuarnoView::ChoosePointName(int &kind, CString &text) {
    CPointNameSelectDlg dlg(this);
    dlg.m_nSelectType = kind;
    if (dlg.DoModal() != IDOK)
        return false;
    kind = dlg.m_nSelectType;
    text = dlg.m_strNameOrNumber;
    return true;
}
