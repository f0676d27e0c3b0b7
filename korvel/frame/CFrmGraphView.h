// CFrmGraphView: Korvel's main screen under the command bar, a form (template 133). It shows the live
// position of the receiver on a graph canvas with the points stored into the current point file, the
// information panel (next point name, satellites, solution status, x, y, h, PDOP, HRMS, VRMS) and a
// column of five buttons on each side: zoom in, zoom out, zoom window, fit, store; storage settings,
// receiver information, parameter view, connect instrument, exit. It records points by hand (the store
// button and key 'A') and automatically on each position epoch when the storage mode is automatic and
// automatic storage has been started (by time: epochs on the clock's multiples of the interval; by
// distance: before the interval would be overshot). Key 'B' pressed twice within three seconds asks for
// the recorded-point view.
#pragma once

#include "common/CDoublePressWatch.h"
#include "common/ui/CFlatButton.h"
#include "korvel/job/CStoredPoint.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/GraphScreenCanvas.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CMessageFilter.h"
#include "points/CReceiverState.h"

#include <vector>

class CFrmGraphView : public CFormView, public CMessageFilter {
public:
    CFrmGraphView();

    // The panel's texts in order: name, satellites, status, x, y, h, PDOP, HRMS, VRMS.
    enum PanelField { kName, kSatellites, kStatus, kX, kY, kH, kPdop, kHrms, kVrms, kPanelFields };

    void OnInitialUpdate() override;
    void OnDraw(CDC *dc) override;
    BOOL PreTranslateMessage(MSG *msg) override;
    // The store button and key 'A': the copied state recorded as a plain point (the job store checks and
    // asks); in automatic storage mode the automatic-storage dialog starts or stops automatic storage.
    void StorePoint();
    // A stored point into the frame's list and onto the screen.
    void AddStoredPoint(const CStoredPoint &point);

    // The copy of the last update and how many valid epochs arrived.
    const CReceiverState &GetState() const { return m_state; }
    int EpochsShown() const { return m_nEpochs; }
    const CString &PanelText(PanelField field) const { return m_panel[field]; }
    CGraphCanvas &Canvas() { return m_screen.Canvas(); }
    const std::vector<CPointLabel> &StoredLabels() const { return m_storedLabels; }
    // How often the double press of 'B' asked for the recorded-point view.
    int PointViewRequests() const { return m_nPointViewRequests; }
    // Whether the status text is drawn in the alarm colour.
    BOOL StatusAlarm() const { return m_bStatusAlarm; }

protected:
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    // The drawing control painted itself: the picture is drawn again over it.
    LRESULT OnLabelPainted(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomWindow();
    void OnFitAll();
    void OnStore();
    void OnStorageSettings();
    void OnParamView();
    // The receiver information dialog, fed with the position updates while it is open.
    void OnReceiverInfo();
    void OnConnect();
    void OnExit();
    DECLARE_MESSAGE_MAP()

private:
    void FillPanel();
    void DrawPanel();
    // Draws text into a panel control: bold, height pixels high, red when alarm, aligned in a box of
    // width characters.
    void DrawControlText(UINT id, const CString &text, int height, BOOL alarm, UINT align, int width);
    void AutoStore();
    void DrawStoredPoints(CDC *dc);
    void DrawLabel(CDC *dc, const CPointLabel &label);
    void OnKeyB();

    CFlatButton m_buttons[10];
    CGraphScreenCanvas m_screen;
    std::vector<CPointLabel> m_storedLabels;
    double m_dLastStoredX = 0, m_dLastStoredY = 0, m_dLastStoredH = 0;
    double m_dLastEpochX = 0, m_dLastEpochY = 0, m_dLastEpochH = 0;
    CReceiverState m_state;
    CString m_panel[kPanelFields];
    CDoublePressWatch m_keyB;
    int m_nEpochs = 0;
    int m_nPointViewRequests = 0;
    BOOL m_bStatusAlarm = FALSE;
};

void RegisterMainFormTemplate();
