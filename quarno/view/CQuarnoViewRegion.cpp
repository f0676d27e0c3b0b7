// The view's side of region navigation: 39803 "绘制区域" (tool state 31, each tap adds a boundary point),
// 39812 "手动选线" (tool state 32, a tap makes the nearest planned line current) and 39818 "移到背景图层".
#include "platform/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CQuarnoView.h"
#include "quarno/view/ViewWindow.h"

// Lets the user tap out a region's boundary and choose among its planned lines. m_nToolState says
// which tool receives the taps, while the boundary and lines live in the document's m_regionNavi.
// Each Step method turns a tap into north and east and hands them to its partner, which works on
// map coordinates alone. Running either tool's command again switches the tool off.
void CQuarnoView::EndTool() {
    m_nToolState = kToolNone;
}

void CQuarnoView::OnDrawRegion() {
    if (m_nToolState == kToolRegionBoundary) {
        m_nToolState = kToolNone;
        return;
    }
    m_nToolState = kToolRegionBoundary;
    CQuarnoDoc *doc = GetDocument();
    if (!doc || doc->m_regionNavi.m_boundary.empty())
        return;
    // The tool is already on when the question comes. No empties the boundary and drops the
    // planned lines with it; otherwise new taps add to the existing points.
    if (platform::ShowMessageBox(L"是否保留当前边界点？", L"提示", MB_YESNO) == IDNO) {
        doc->m_regionNavi.m_boundary.clear();
        doc->m_regionNavi.m_lines.clear();
        Invalidate();
    }
}

void CQuarnoView::OnUpdateDrawRegion(CCmdUI *cmdUi) {
    const CQuarnoDoc *doc = GetDocument();
    cmdUi->Enable(doc && doc->m_nNaviMode == CQuarnoDoc::kNaviModeRegion ? TRUE : FALSE);
    cmdUi->SetCheck(m_nToolState == kToolRegionBoundary ? 1 : 0);
}

void CQuarnoView::OnManualLineSelect() {
    m_nToolState = m_nToolState == kToolPickPlanLine ? 0 : kToolPickPlanLine;
}

void CQuarnoView::OnUpdateManualLineSelect(CCmdUI *cmdUi) {
    cmdUi->SetCheck(m_nToolState == kToolPickPlanLine ? 1 : 0);
}

void CQuarnoView::OnMoveToBackground() {
    const CQuarnoDoc *doc = GetDocument();
    if (!doc)
        return;
    // Only left and top are replaced, so the current scale is kept.
    ViewMapping view = CurrentViewMapping();
    view.left = doc->m_systemParam.dMapEast;
    view.top = doc->m_systemParam.dMapNorth;
    SetCurrentViewMapping(view);
    Invalidate();
}

void CQuarnoView::StepRegionBoundary(CPoint tap) {
    const PickResult pick = PickPoint(tap.x, tap.y);
    AddRegionBoundaryPoint(pick.north, pick.east);
}

void CQuarnoView::AddRegionBoundaryPoint(double north, double east) {
    if (CQuarnoDoc *doc = GetDocument())
        doc->m_regionNavi.m_boundary.emplace_back(north, east);
    Invalidate();
}

void CQuarnoView::StepPickPlanLine(CPoint tap) {
    const PickResult pick = PickPoint(tap.x, tap.y);
    PickPlanLineAt(pick.north, pick.east);
}

void CQuarnoView::PickPlanLineAt(double north, double east) {
    CQuarnoDoc *doc = GetDocument();
    // When no line gets selected the tool stays on, so the user can tap again.
    if (!doc || !doc->m_regionNavi.SelectNearestLine(north, east))
        return;
    m_nToolState = kToolNone;
    Invalidate();
}
