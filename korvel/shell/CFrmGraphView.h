// CFrmGraphView: Korvel's main form under the command bar. It registers itself as the frame's position
// window and shows the copy of the receiver state that each WM_POSITION_UPDATE brings: the solution
// text, and for a valid epoch the job's grid position, the geodetic position and the accuracy.
#pragma once

#include "platform/ui/CMessageFilter.h"
#include "platform/ui/CView.h"
#include "points/CReceiverState.h"

class CFrmGraphView : public CView, public CMessageFilter {
public:
    void OnInitialUpdate() override;
    void OnDraw(CDC *dc) override;
    BOOL PreTranslateMessage(MSG *msg) override;
    // The store key: the copied state recorded as a plain point (the job store checks and asks).
    void StorePoint();

    // The copy of the last update and how many valid epochs arrived.
    const CReceiverState &GetState() const { return m_state; }
    int EpochsShown() const { return m_nEpochs; }

protected:
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    DECLARE_MESSAGE_MAP()

private:
    CReceiverState m_state;
    int m_nEpochs = 0;
};
