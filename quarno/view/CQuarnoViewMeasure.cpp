// The view's measurement modes: pan by drag and zoom window, the coordinate query, the azimuth and
// distance window, the area window and the display attributes of a survey point. While a mode is on,
// every press on the map goes to it instead of the drawing or editing tool.
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/MapDisplayState.h"
#include "mapmodel/MapGeometry.h"
#include "platform/Numbers.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/Gdi.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/ShellGlobals.h"
#include "quarno/view/CAreaMeasureDlg.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/MeasureDialogs.h"

#include <algorithm>
#include <cmath>

namespace {

// Modes whose press marks the map edited.
bool PressMarksEdited(int mode) {
    // The mode alone decides. Pan and zoom window count as edits though they only move the view,
    // while the query, azimuth and area modes fall to the default and leave the edited mark alone.
    switch (mode) {
    case CQuarnoView::kMeasurePan:
    case CQuarnoView::kMeasureZoomWindow:
    case CQuarnoView::kMeasureCogo:
    case CQuarnoView::kMeasureMarkOnly7:
    case CQuarnoView::kMeasureMarkOnly8:
    case CQuarnoView::kMeasureMarkOnly9:
    case CQuarnoView::kMeasurePointAttributes:
    case CQuarnoView::kMeasureMarkOnly12:
    case CQuarnoView::kMeasureFeatureOffset:
        return true;
    default:
        return false;
    }
}

} // namespace

// Choosing the mode that is already on turns it off; any other mode replaces the current one. The
// drag flag is cleared too, so a drag begun in the old mode cannot go on in the new one.
void CQuarnoView::ToggleMeasureMode(int mode) {
    m_nMeasureMode = m_nMeasureMode == mode ? kMeasureNone : mode;
    m_bMeasureDrag = 0;
    if (m_pFrame)
        m_pFrame->PressToolButton(kPressMeasureButton, mode, m_nMeasureMode == mode ? TRUE : FALSE);
}

void CQuarnoView::OnPanMode() {
    ToggleMeasureMode(kMeasurePan);
}

void CQuarnoView::OnZoomWindowMode() {
    ToggleMeasureMode(kMeasureZoomWindow);
}

void CQuarnoView::OnQueryMode() {
    ToggleMeasureMode(kMeasureQuery);
}

// Unlike the toggled modes, a repeat of this command keeps the mode on and starts the point count
// again from zero.
void CQuarnoView::OnAzimuthMode() {
    m_nMeasureMode = kMeasureAzimuth;
    m_nToolPointCount = 0;
    if (m_pFrame)
        m_pFrame->PressToolButton(kPressMeasureButton, kMeasureAzimuth, TRUE);
    // One window at a time: a second command brings the open one forward.
    if (g_pAzimuthDlg) {
        g_pAzimuthDlg->ShowWindow(SW_SHOW);
        g_pAzimuthDlg->SetForegroundWindow();
        return;
    }
    // The window outlives this call, so it is made on the heap. The global takes it only once Open
    // has succeeded, and CloseMeasureWindows later destroys and deletes it.
    auto *dlg = new CAzimuthDistanceDlg(this);
    if (!dlg->Open(this)) {
        delete dlg;
        return;
    }
    g_pAzimuthDlg = dlg;
}

void CQuarnoView::OnAreaMode() {
    CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    m_nMeasureMode = kMeasureArea;
    if (m_pFrame)
        m_pFrame->PressToolButton(kReleaseMeasureButtons, 0, FALSE);
    if (g_pAreaDlg) {
        g_pAreaDlg->ShowWindow(SW_SHOW);
        g_pAreaDlg->SetForegroundWindow();
        return;
    }
    auto *dlg = new CAreaMeasureDlg(*doc);
    if (!dlg->Open(this)) {
        delete dlg;
        return;
    }
    g_pAreaDlg = dlg;
}

void CQuarnoView::OnPointAttributeMode() {
    m_nMeasureMode = kMeasurePointAttributes;
    if (m_pFrame)
        m_pFrame->PressToolButton(kPressMeasureButton, kMeasurePointAttributes, TRUE);
}

// Each global is cleared before its window is destroyed, so code that runs during DestroyWindow no
// longer finds the dialog through it. A second call finds null and does nothing.
void CQuarnoView::CloseMeasureWindows() {
    if (g_pAzimuthDlg) {
        CAzimuthDistanceDlg *dlg = g_pAzimuthDlg;
        g_pAzimuthDlg = nullptr;
        dlg->DestroyWindow();
        delete dlg;
    }
    if (g_pAreaDlg) {
        CAreaMeasureDlg *dlg = g_pAreaDlg;
        g_pAreaDlg = nullptr;
        dlg->DestroyWindow();
        delete dlg;
    }
}

void CQuarnoView::MeasureStep(CPoint tap) {
    // Kept in a copy because a step may change the mode: QueryStep resets it to kMeasureNone, yet
    // the edited mark below must go by the mode in which the press came.
    const int mode = m_nMeasureMode;
    switch (mode) {
    case kMeasurePan:
    case kMeasureZoomWindow:
        m_ptDragStart = m_ptDragLast = tap;
        m_bMeasureDrag = 1;
        break;
    case kMeasureQuery:
        QueryStep(tap);
        break;
    case kMeasureAzimuth:
        if (g_pAzimuthDlg) {
            const PickResult pick = PickPoint(tap.x, tap.y);
            if (!g_pAzimuthDlg->TakeMapPoint(pick))
                m_nToolPointCount = 0;
        }
        break;
    case kMeasureArea:
        AreaStep(tap);
        break;
    case kMeasureCogo:
        CogoStep(tap);
        break;
    case kMeasurePointAttributes:
        PointAttributeStep(tap);
        break;
    case kMeasureFeatureOffset:
        OffsetPointTap(tap);
        break;
    default:
        break;
    }
    if (PressMarksEdited(mode))
        MarkEdited();
}

void CQuarnoView::QueryStep(CPoint tap) {
    const PickResult pick = PickPoint(tap.x, tap.y);
    CCoordQueryDlg dlg(this);
    dlg.m_strNorth = platform::FixedText(pick.north, 3);
    dlg.m_strEast = platform::FixedText(pick.east, 3);
    dlg.m_strHeight = platform::FixedText(pick.height, 3);
    if (pick.code >= 0)
        dlg.m_strTitle.Format(L"第（%d）点", pick.code);
    else
        dlg.m_strTitle = L"查询坐标";
    dlg.DoModal();
    if (m_pFrame)
        m_pFrame->PressToolButton(kPressMeasureButton, kMeasureQuery, FALSE);
    // Reached only after the modal window closes, so one press gives one query and the command
    // must be chosen again for the next.
    m_nMeasureMode = kMeasureNone;
}

void CQuarnoView::AreaStep(CPoint tap) {
    CAreaMeasureDlg *dlg = g_pAreaDlg;
    CQuarnoDoc *doc = GetDocument();
    if (!dlg || !doc)
        return;
    if (!dlg->PicksEntities()) {
        dlg->TakePoint(PickPoint(tap.x, tap.y));
        return;
    }
    int type = 0, index = -1;
    CMapEntity *hit = doc->HitTestEntities(tap.x, tap.y, &type, &index);
    if (hit && dlg->m_bLine && !dlg->m_bClosedLine) {
        DrawEntity(hit, MapDrawErase);
        DrawEntity(hit, MapDrawHighlight);
    }
    // The entity may be null here: a press that hits nothing is passed on too, so TakeEntity has
    // to cope with that.
    dlg->TakeEntity(hit);
}

void CQuarnoView::PointAttributeStep(CPoint tap) {
    CQuarnoDoc *doc = GetDocument();
    const PickResult pick = PickPoint(tap.x, tap.y);
    // Only a positive code found in the survey point array opens the dialog; a press elsewhere
    // does nothing and the mode stays on.
    if (!doc || pick.code <= 0 || FindSurveyPointIndex(pick.code) < 0)
        return;
    CPointAttributeDlg dlg(*doc, pick.code, this);
    if (dlg.DoModal() == IDOK)
        Invalidate();
}

// ---- Pan and zoom-window drags -------------------------------------------------------------------------

void CQuarnoView::DrawMeasureRubber(CDC *dc, CPoint to) {
    // R2_NOT inverts the pixels, so drawing the same figure a second time restores what was under
    // it. The hollow brush keeps the rectangle from inverting its inside.
    const int oldRop = dc->SetROP2(R2_NOT);
    if (m_nMeasureMode == kMeasurePan) {
        dc->MoveTo(m_ptDragStart.x, m_ptDragStart.y);
        dc->LineTo(to.x, to.y);
    } else {
        CGdiObject *oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
        dc->Rectangle(m_ptDragStart.x, m_ptDragStart.y, to.x, to.y);
        if (oldBrush)
            dc->SelectObject(static_cast<CBrush *>(oldBrush));
    }
    dc->SetROP2(oldRop);
}

bool CQuarnoView::MeasureDragTo(CPoint point) {
    if ((m_nMeasureMode != kMeasurePan && m_nMeasureMode != kMeasureZoomWindow) || !m_bMeasureDrag)
        return false;
    if (point != m_ptDragLast) {
        CClientDC dc(this);
        DrawMeasureRubber(&dc, m_ptDragLast);
        DrawMeasureRubber(&dc, point);
    }
    return true;
}

bool CQuarnoView::MeasureDragEnd(CPoint point) {
    if ((m_nMeasureMode != kMeasurePan && m_nMeasureMode != kMeasureZoomWindow) || !m_bMeasureDrag)
        return false;
    m_bMeasureDrag = 0;
    double aE = 0.0, aN = 0.0, bE = 0.0, bN = 0.0;
    ScreenToMap(m_ptDragStart.x, m_ptDragStart.y, aE, aN);
    ScreenToMap(point.x, point.y, bE, bN);
    {
        CClientDC dc(this);
        DrawMeasureRubber(&dc, point);
    }
    // Copied before the placement changes, since LogViewChange at the end needs the view as it
    // was.
    g_dPrevMapLeft = g_dMapLeft;
    g_dPrevMapTop = g_dMapTop;
    g_dPrevMapScale = g_dMapScale;
    if (m_nMeasureMode == kMeasurePan) {
        // The map point pressed ends up under the release point. With left 100, a press at east
        // 500 and a release at east 530, left becomes 70, so the release pixel, which showed 530,
        // now shows 500.
        SetMapPlacement(g_dMapScale, g_dMapLeft + (aE - bE), g_dMapTop + (aN - bN));
    } else {
        // In single precision, as the handheld works the scale out.
        const float w = float(std::fabs(bE - aE) / std::max(1, m_nClientWidth));
        const float h = float(std::fabs(bN - aN) / std::max(1, m_nClientHeight));
        // The scale is map distance per pixel, and the larger ratio wins so that the whole window
        // fits both ways: 200 by 60 map units on a 400 by 300 client area give 0.5 and 0.2, so 0.5
        // is used. A press released on the spot gives zero for both and keeps the scale.
        const double scale = w > 0 || h > 0 ? double(w >= h ? w : h) : g_dMapScale;
        // Least east and greatest north make the upper left corner, whichever way the window was
        // dragged.
        SetMapPlacement(scale, std::min(aE, bE), std::max(aN, bN));
    }
    Invalidate();
    if (CQuarnoDoc *doc = GetDocument())
        doc->LogViewChange(g_dPrevMapLeft, g_dPrevMapTop, g_dPrevMapScale);
    return true;
}
