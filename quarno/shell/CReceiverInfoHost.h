// Quarno's side of the receiver information dialog: while the dialog is open it is the main frame's
// information window, sent each new solution at once; commands go to the receiver through the frame;
// the job's settings, solution and transform come from the document.
#pragma once

#include "quarno/shell/CMainFrame.h"
#include "receiver/ui/IReceiverInfoHost.h"

class CQuarnoDoc;

class CReceiverInfoHost : public IReceiverInfoHost, public IReceiverStatusWindow {
public:
    CReceiverInfoHost(CMainFrame &frame, CQuarnoDoc &doc) : m_frame(frame), m_doc(doc) {}
    // Withdraws the frame's information window if the dialog has not done so, so that no solution can
    // reach a window that is gone.
    ~CReceiverInfoHost() override;
    CReceiverInfoHost(const CReceiverInfoHost &) = delete;
    CReceiverInfoHost &operator=(const CReceiverInfoHost &) = delete;

    // IReceiverInfoHost.
    void SetInfoWindow(CWnd *window) override;
    void SendReceiverCommand(const CString &text) override;
    int ReceiverType() const override;
    int ElevationMask() const override;
    const CGnssSolution &LatestSolution() const override;
    const CCoordSysParam &CoordSystem() const override;
    CCoordTransform &Transform() override;
    void KnownBaseGrid(double &north, double &east, double &height) const override;
    CSystemParam &SystemParam() override;
    bool SaveSystemParam() override;
    // The job's coordinate management library as the chooser.
    bool HasCoordLibrary() const override { return true; }
    bool PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) override;
    // The graphic point picker over the job's library.
    bool HasDrawingPick() const override { return true; }
    bool PickFromDrawing(CWnd *parent, CoordLibraryRow &row) override;

    // IReceiverStatusWindow: sends the copy to the dialog as WM_RECEIVER_STATUS, blocking.
    void OnReceiverStatus(const CGnssSolution &copy, LPARAM kind) override;
    // The dialog's pages drop the position they show and say the status, as the information bar does.
    void OnPositionLost(const CString &status) override;

private:
    CMainFrame &m_frame;
    CQuarnoDoc &m_doc;
    CWnd *m_pWindow = nullptr;
};
