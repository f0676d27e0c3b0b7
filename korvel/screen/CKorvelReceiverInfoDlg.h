// The receiver information dialog (15141) opened from the main screen: the shared dialog fed with
// Korvel's position updates (WM_POSITION_UPDATE with the live receiver state) while it is the frame's
// position window, on the host the frame makes for it (FrameReceiverInfoHost).
#pragma once

#include "points/CGnssSolution.h"
#include "points/CReceiverState.h"
#include "receiver/ui/CReceiverInfoDlg.h"

namespace korvel {

// The receiver state as the shared solution record (grid, projected grid, satellites, time, base).
CGnssSolution SolutionOf(const CReceiverState &state);

} // namespace korvel

// "信息显示": the tabs 点位, 星图, 星表, 基站 and 其他 under Korvel's numbers, the sky plot of side 170 with
// the GPS satellites alone, refreshed for each new position.
class CKorvelReceiverInfoDlg : public CReceiverInfoDlg {
public:
    explicit CKorvelReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent = nullptr);

    // The plot's side, pixels.
    static constexpr int kSkyPlotSide = 170;

protected:
    const wchar_t *TabTitle(int tab) const override;
    // wParam: the live receiver state, valid during the call; lParam: what changed. A new position (4)
    // refreshes the visible page; a status text (0) takes the place of the position on every page.
    LRESULT OnPositionUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
