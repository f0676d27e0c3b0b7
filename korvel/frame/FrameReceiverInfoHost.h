// FrameReceiverInfoHost: Korvel's main frame as the receiver information dialog sees it: the frame's
// position window, the receiver port for commands, the live state as the latest solution, the job's
// coordinate system and transform, the known base point, and the reference point of the job's project file,
// taken when the host is made and written back by SaveSystemParam.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/IReceiverInfoHost.h"

class CMainFrame;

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
