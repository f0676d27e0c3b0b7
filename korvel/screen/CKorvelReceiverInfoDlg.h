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

class CKorvelReceiverInfoDlg : public CReceiverInfoDlg {
public:
    CKorvelReceiverInfoDlg(IReceiverInfoHost &host, CWnd *parent = nullptr)
        : CReceiverInfoDlg(host, parent) {}

protected:
    // wParam: the live receiver state, valid during the call.
    LRESULT OnPositionUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
