// The receiver information dialog (15141) opened from the main screen: the shared dialog fed with
// Korvel's position updates (WM_POSITION_UPDATE with the live receiver state) while it is the frame's
// position window, and the frame as its host.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "points/CGnssSolution.h"
#include "points/CReceiverState.h"
#include "receiver/ui/CReceiverInfoDlg.h"
#include "receiver/ui/IReceiverInfoHost.h"

class CMainFrame;

namespace korvel {

// The receiver state as the shared solution record (grid, projected grid, satellites, time, base).
CGnssSolution SolutionOf(const CReceiverState &state);

} // namespace korvel

class FrameReceiverInfoHost : public IReceiverInfoHost {
public:
    explicit FrameReceiverInfoHost(CMainFrame &frame);

    void SetInfoWindow(CWnd *window) override;
    void SendReceiverCommand(const CString &text) override;
    int ReceiverType() const override { return 0; }
    int ElevationMask() const override;
    const CGnssSolution &LatestSolution() const override;
    const CCoordSysParam &CoordSystem() const override { return m_coordSystem; }
    CCoordTransform &Transform() override;
    void KnownBaseGrid(double &north, double &east, double &height) const override;
    // The reference point's fields, written back into the job's project file.
    CSystemParam &SystemParam() override { return m_systemParam; }
    bool SaveSystemParam() override;
    bool HasCoordLibrary() const override { return true; }
    bool PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) override;

private:
    CMainFrame &m_frame;
    CCoordSysParam m_coordSystem;
    CSystemParam m_systemParam;
    mutable CGnssSolution m_latest;
};

// "信息显示": the tabs 点位, 星图, 星表, 基站 and 其他 under Korvel's numbers, the sky plot of side 170 with
// the GPS satellites alone, refreshed for each new position.
class CKorvelReceiverInfoDlg : public CReceiverInfoDlg {
public:
    explicit CKorvelReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent = nullptr);

    // The plot's side, pixels.
    static constexpr int kSkyPlotSide = 170;

protected:
    const wchar_t *TabTitle(int tab) const override;
    // wParam: the live receiver state, valid during the call; lParam: what changed, the visible page
    // being refreshed only for a new position (4).
    LRESULT OnPositionUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
