// The document's region-navigation commands: the planned lines' parameters and generation, the line
// change by hand and the automatic line change.
#include "platform/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "quarno/shell/CPlanLineParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocumentTexts.h"

// Cancelling the dialog leaves the region untouched. After OK the new values go in through the
// setters first, because GenerateLines takes no arguments and is called on the already changed
// object.
void CQuarnoDoc::OnGeneratePlanLines() {
    CPlanLineParamDlg dlg;
    dlg.m_dAngle = m_regionNavi.GetAngle();
    dlg.m_dOffset = m_regionNavi.GetOffset();
    dlg.m_dSpacing = m_regionNavi.GetSpacing();
    if (dlg.DoModal() != IDOK)
        return;
    // The fields themselves are copied before the setters run, so a failed generation can put back
    // exactly what was there.
    const double angle = m_regionNavi.m_dAngle, offset = m_regionNavi.m_dOffset,
                 spacing = m_regionNavi.m_dSpacing;
    m_regionNavi.SetAngle(dlg.m_dAngle);
    m_regionNavi.SetOffsetAndSpacing(dlg.m_dOffset, dlg.m_dSpacing);
    // If lines cannot be generated yet, GenerateLines is not called: the new parameters are kept
    // and the view is still refreshed. Only a false result from GenerateLines restores the old
    // ones.
    if (m_regionNavi.CanGenerateLines() && !m_regionNavi.GenerateLines()) {
        // Too many passes for the region: the lines and their parameters stay as they were.
        m_regionNavi.m_dAngle = angle;
        m_regionNavi.m_dOffset = offset;
        m_regionNavi.m_dSpacing = spacing;
        platform::ShowMessageBox(FormatString(L"计划线最多%d条,请加大间距!", CRegionNaviCtrl::kMaxPasses),
                                 doctext::kPrompt, MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_pHost) {
        m_pHost->EndTool();
        m_pHost->InvalidateView();
    }
}

void CQuarnoDoc::OnUpdateGeneratePlanLines(CCmdUI *cmdUI) {
    cmdUI->Enable(m_regionNavi.CanGenerateLines() ? TRUE : FALSE);
}

void CQuarnoDoc::OnAutoLineChange() {
    // Any nonzero value becomes 0, and 0 becomes 1.
    m_regionNavi.m_bAutoChange = m_regionNavi.m_bAutoChange ? 0 : 1;
}

void CQuarnoDoc::OnUpdateAutoLineChange(CCmdUI *cmdUI) {
    cmdUI->Enable(m_nNaviMode == kNaviModeRegion ? TRUE : FALSE);
    // The check mark follows the flag in every mode, so a disabled command can still show as
    // checked.
    cmdUI->SetCheck(m_regionNavi.m_bAutoChange ? 1 : 0);
}

void CQuarnoDoc::OnNextLine() {
    // The redraw is requested whatever NextLine did, provided a host is attached.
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
