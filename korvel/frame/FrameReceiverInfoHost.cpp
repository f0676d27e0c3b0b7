/*
 * Serves a dialog from two kinds of data: copies of the coordinate system and four reference-point
 * fields made at construction, and the frame's live state, read anew at each call. Edits to the
 * copy reach the frame only through SaveSystemParam. The frame is held by reference and must
 * outlive the host.
 */
#include "korvel/frame/FrameReceiverInfoHost.h"

#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelSharedParam.h"
#include "korvel/screen/CKorvelReceiverInfoDlg.h"
#include "points/ui/PointLibraryPick.h"

FrameReceiverInfoHost::FrameReceiverInfoHost(CMainFrame &frame)
    : m_frame(frame), m_coordSystem(korvel::SharedCoordSysParam(frame.m_coordParam)) {
    // Only these four fields are copied; the rest of m_systemParam does not mirror the job.
    const korvel::CSystemParam &p = frame.m_systemParam;
    m_systemParam.nBaseShowRef = p.nBaseShowRef;
    m_systemParam.dBaseShowRefx = p.dBaseShowRefx;
    m_systemParam.dBaseShowRefy = p.dBaseShowRefy;
    m_systemParam.dBaseShowRefh = p.dBaseShowRefh;
}

void FrameReceiverInfoHost::SetInfoWindow(CWnd *window) {
    m_frame.SetPositionWindow(window ? window->GetSafeHwnd() : nullptr);
}

void FrameReceiverInfoHost::SendReceiverCommand(const CString &text) {
    // Exactly one line end goes out: "log" gains CR LF, "log\r\n" stays as it is.
    m_frame.GetCommPort().SendCommand(text.Right(2) == L"\r\n" ? text : text + L"\r\n");
}

int FrameReceiverInfoHost::ElevationMask() const {
    return m_frame.m_systemParam.nGAngle;
}

const CGnssSolution &FrameReceiverInfoHost::LatestSolution() const {
    // The returned reference is to this one cache, so the next call overwrites what an earlier
    // caller still holds.
    m_latest = korvel::SolutionOf(m_frame.GetReceiverState());
    return m_latest;
}

CCoordTransform &FrameReceiverInfoHost::Transform() {
    return m_frame.m_transform;
}

void FrameReceiverInfoHost::KnownBaseGrid(double &north, double &east, double &height) const {
    north = m_frame.m_coordParam.szdKx0;
    east = m_frame.m_coordParam.szdKy0;
    height = m_frame.m_coordParam.szdKh0;
}

bool FrameReceiverInfoHost::SaveSystemParam() {
    // The frame's record changes before the write and keeps the new values even when saving fails.
    korvel::CSystemParam &p = m_frame.m_systemParam;
    p.nBaseShowRef = m_systemParam.nBaseShowRef;
    p.dBaseShowRefx = m_systemParam.dBaseShowRefx;
    p.dBaseShowRefy = m_systemParam.dBaseShowRefy;
    p.dBaseShowRefh = m_systemParam.dBaseShowRefh;
    return m_frame.GetJobStore().SaveSystemPar(p) != FALSE;
}

bool FrameReceiverInfoHost::PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) {
    FramePointLibraryHost host(m_frame);
    LibraryPointPick point;
    if (!PickLibraryPointFor(host, PointLibrary::Grid, parent, point))
        return false;
    row = {point.name, point.first, point.second, point.height};
    return true;
}
