// CMiniGraphDlg: "小图" (IDD 146), the compact map screen: the graph canvas with the current position, the
// data-link indicators, the north arrow, the scale bar and the clock, zoom buttons and a close button. It
// has no value fields, no points of its own and no store function. While it is open it receives the
// position updates; the frame gives them back to the window that had them when it closes.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/GraphScreenCanvas.h"
#include "platform/ui/CDialog.h"
#include "points/CReceiverState.h"

class CMiniGraphDlg : public CDialog {
public:
    explicit CMiniGraphDlg(CWnd *parent = nullptr);

    CGraphCanvas &Canvas() { return m_screen.Canvas(); }
    const CReceiverState &GetState() const { return m_state; }
    int EpochsShown() const { return m_nEpochs; }

protected:
    BOOL OnInitDialog() override;
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    // The drawing control painted itself: the picture is drawn again over it.
    LRESULT OnLabelPainted(WPARAM, LPARAM);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomWindow();
    void OnFit();
    void OnNothing() {}
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CFlatButton m_buttons[10];
    CGraphScreenCanvas m_screen;
    CReceiverState m_state;
    int m_nEpochs = 0;
};

void RegisterMiniGraphDialog();
