/*
 * Shows the latest receiver state and records it as a point on the store key. Each position
 * message is copied into m_state and triggers a repaint, so drawing and storing work from the same
 * epoch. The frame supplies the key translation, the job store and the system parameters, and most
 * paths check that it exists first.
 */
#include "korvel/shell/CFrmGraphView.h"

#include "korvel/res/KorvelResource.h"
#include "korvel/shell/CMainFrame.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int RowHeight = 18;
constexpr int LeftMargin = 6;
constexpr COLORREF Background = RGB(255, 255, 255);
constexpr COLORREF TextColour = RGB(0, 0, 128);
constexpr int StoreKey = 'A';

} // namespace

BEGIN_MESSAGE_MAP(CFrmGraphView, CView)
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
END_MESSAGE_MAP()

void CFrmGraphView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (g_pMainFrame)
        g_pMainFrame->SetPositionWindow(GetSafeHwnd());
}

LRESULT CFrmGraphView::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live)
        return 0;
    // The sender passes a pointer to a state it goes on changing; the copy keeps the shown epoch
    // stable until the next message.
    m_state = *live;
    if (m_state.nValid)
        ++m_nEpochs;
    Invalidate(FALSE);
    return 0;
}

BOOL CFrmGraphView::PreTranslateMessage(MSG *msg) {
    // The frame's key table maps the left arrow and Delete to this code as well as A.
    if (g_pMainFrame && g_pMainFrame->TranslateKey(msg->message, UINT(msg->wParam)) == StoreKey) {
        StorePoint();
        return TRUE;
    }
    return FALSE;
}

void CFrmGraphView::StorePoint() {
    if (!g_pMainFrame)
        return;
    // A fixed solution without a position is no point to store.
    if (m_state.strSolution.Find(L"FIXED") >= 0 && (m_state.dLat == 0.0 || m_state.dLon == 0.0))
        return;
    korvel::CSystemParam &param = g_pMainFrame->m_systemParam;
    CJobStore &store = g_pMainFrame->GetJobStore();
    // The options have to be set before RecordPoint. The last code is offered here and, after a
    // successful record, replaced and saved for the next point.
    store.SetRecordOptions(param.nSaveType, 2, 0, CString(), 0, 0.0, param.szLastPtCode);
    CStoredPoint stored;
    if (store.RecordPoint(m_state, &stored)) {
        param.szLastPtCode = stored.strCode;
        store.SaveSystemPar(param);
        Invalidate(FALSE);
    }
}

void CFrmGraphView::OnDraw(CDC *dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, Background);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(TextColour);

    // The pending name reset is carried out before the next name is read below, so this same
    // repaint shows the new name.
    if (g_pMainFrame && g_pMainFrame->m_bResetPointNames) {
        g_pMainFrame->GetJobStore().ResetPointNaming();
        g_pMainFrame->m_bResetPointNames = FALSE;
    }
    CString rows[7];
    CString next = g_pMainFrame ? g_pMainFrame->GetJobStore().GetSurveyRecord().szNextName : CString();
    rows[6].Format(L"点名: %s", next.GetString());
    rows[0].Format(L"状态: %s", m_state.strSolution.GetString());
    // Without a valid epoch rows 1 to 5 stay empty but still take their height, so the point name
    // is drawn at y = 4 + 6 * 18 = 112 either way.
    if (m_state.nValid) {
        rows[1].Format(L"x: %.3f", m_state.dX);
        rows[2].Format(L"y: %.3f", m_state.dY);
        rows[3].Format(L"h: %.3f", m_state.dH);
        rows[4].Format(L"B: %.8f  L: %.8f", m_state.dLat, m_state.dLon);
        rows[5].Format(L"PDOP: %.1f  卫星: %d  龄期: %d", m_state.dPdop, m_state.nSatUsed, m_state.nDiffAge);
    }
    int y = 4;
    for (const CString &row : rows) {
        dc->TextOut(LeftMargin, y, row);
        y += RowHeight;
    }
}
