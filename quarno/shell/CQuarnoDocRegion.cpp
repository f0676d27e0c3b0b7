// The document's region-navigation commands: the planned lines' parameters and generation, the line
// change by hand and the automatic line change.
#include "platform/ui/CCmdUI.h"
#include "quarno/shell/CPlanLineParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"

void CQuarnoDoc::OnGeneratePlanLines() {
    CPlanLineParamDlg dlg;
    dlg.m_dAngle = m_regionNavi.GetAngle();
    dlg.m_dOffset = m_regionNavi.GetOffset();
    dlg.m_dSpacing = m_regionNavi.GetSpacing();
    if (dlg.DoModal() != IDOK)
        return;
    m_regionNavi.SetAngle(dlg.m_dAngle);
    m_regionNavi.SetOffsetAndSpacing(dlg.m_dOffset, dlg.m_dSpacing);
    m_regionNavi.GenerateLines();
    if (m_pHost) {
        m_pHost->EndTool();
        m_pHost->InvalidateView();
    }
}

void CQuarnoDoc::OnUpdateGeneratePlanLines(CCmdUI *cmdUI) {
    cmdUI->Enable(m_regionNavi.CanGenerateLines() ? TRUE : FALSE);
}

void CQuarnoDoc::OnAutoLineChange() {
    m_regionNavi.m_bAutoChange = m_regionNavi.m_bAutoChange ? 0 : 1;
}

void CQuarnoDoc::OnUpdateAutoLineChange(CCmdUI *cmdUI) {
    cmdUI->Enable(m_nNaviMode == kNaviModeRegion ? TRUE : FALSE);
    cmdUI->SetCheck(m_regionNavi.m_bAutoChange ? 1 : 0);
}

void CQuarnoDoc::OnNextLine() {
    m_regionNavi.NextLine();
    if (m_pHost)
        m_pHost->InvalidateView();
}

void CQuarnoDoc::OnUpdateNextLine(CCmdUI *cmdUI) {
    cmdUI->Enable(m_regionNavi.HasNextLine() ? TRUE : FALSE);
}

void CQuarnoDoc::OnPrevLine() {
    m_regionNavi.PrevLine();
    if (m_pHost)
        m_pHost->InvalidateView();
}

void CQuarnoDoc::OnUpdatePrevLine(CCmdUI *cmdUI) {
    cmdUI->Enable(m_regionNavi.HasPrevLine() ? TRUE : FALSE);
}

void CQuarnoDoc::OnRegionNoOp() {}

void CQuarnoDoc::OnUpdateRegionNoOp(CCmdUI *cmdUI) {
    cmdUI->Enable(m_nNaviMode == kNaviModeRegion ? TRUE : FALSE);
}
