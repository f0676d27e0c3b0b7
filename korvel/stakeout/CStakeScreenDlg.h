// CStakeScreenDlg: what the point and the line stake-out screens share: registering as the frame's
// position window, the graph canvas in its drawing control, the image buttons, the stylus and the zoom
// buttons, the receiver information, the recorded-point view, the close button, the keys ('A' store,
// 'B' twice the recorded-point view, '2' and '8' the next and previous target, '5' repaint) and the
// points stored on the screen with their result file.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/screen/GraphScreenCanvas.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "points/CReceiverState.h"

#include <span>
#include <vector>

class CStakeScreenDlg : public CDialog, public CMessageFilter, public StakeScreenIds {
public:
    CStakeScreenDlg(UINT templateId, CWnd *parent);

    BOOL PreTranslateMessage(MSG *msg) override;
    // Key 'A' and the store button.
    virtual void StorePoint() = 0;
    // Keys '2' (forward) and '8'.
    virtual void StepTarget(bool forward) = 0;

    CGraphCanvas &Canvas() { return m_screen.Canvas(); }
    const CReceiverState &GetState() const { return m_state; }
    int EpochsShown() const { return m_nEpochs; }
    const std::vector<CCoordPoint> &StoredPoints() const { return m_storedPoints; }
    const std::vector<CPointLabel> &StoredLabels() const { return m_storedLabels; }

protected:
    // The common part of the screen's start: position window, canvas, buttons (in the table's order, at
    // most kMaxButtons).
    void SetUpScreen(std::span<const ScreenButton> buttons);
    // The receiver information with the screen's mode line and key help.
    void ShowReceiverInfo(const wchar_t *mode, const CString &dataFile, const wchar_t *keys);
    // Records the position as a plain point (the suggested name may be empty), listed in the result file
    // by the store itself (ListNextStoreIn); a stored point joins the screen's points and is drawn at once
    // when it is on the canvas and shown.
    void StoreAndRecord(const CString &suggestedName, BOOL showStored, const CString &resultPath);
    // A point stored and listed in the result file joins the screen's points, drawn at once when shown and
    // on the canvas.
    void AddStoredPoint(const CCoordPoint &point, BOOL showStored);

    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // The drawing control painted itself: the picture is drawn again over it.
    LRESULT OnLabelPainted(WPARAM, LPARAM);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomWindow();
    void OnStore();
    void OnPointView();
    void OnClose();
    DECLARE_MESSAGE_MAP()

    static constexpr std::size_t kMaxButtons = 15;
    CFlatButton m_buttons[kMaxButtons];
    CGraphScreenCanvas m_screen;
    CReceiverState m_state;
    CDoublePressWatch m_keyB;
    std::vector<CCoordPoint> m_storedPoints;
    std::vector<CPointLabel> m_storedLabels;
    int m_nEpochs = 0;
};
