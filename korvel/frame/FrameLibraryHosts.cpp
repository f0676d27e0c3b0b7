/*
 * Answers the questions of the shared point-library and calibration dialogs from the main frame's
 * live data. Both hosts hold nothing but a reference to the frame, so they can be made on the
 * stack for one command but must not outlive the frame. The solve host makes a point-library host
 * of its own whenever a library pick or a control pair needs one, so both work on the same job and
 * transform.
 */
#include "korvel/frame/FrameLibraryHosts.h"

#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/coordsys/KorvelControlPoints.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelGeodesy.h"
#include "korvel/job/KorvelSharedParam.h"
#include "points/ui/CControlPointDlgs.h"
#include "points/ui/PointLibraryPick.h"

CString FramePointLibraryHost::JobFolder() const {
    return m_frame.GetJobFolder();
}
CString FramePointLibraryHost::IniFileName() const {
    return m_frame.GetProjectFileName();
}
CString FramePointLibraryHost::DataFolder() const {
    return m_frame.GetDataFolder();
}
// The shared record is built afresh on each call and returned by value; changing it does not alter
// the frame's m_coordParam.
CCoordSysParam FramePointLibraryHost::CoordSystem() const {
    return korvel::SharedCoordSysParam(m_frame.m_coordParam);
}
// This is the frame's own object, not a copy: whatever a dialog sets in it stays set for the frame
// afterwards.
CCoordTransform &FramePointLibraryHost::Transform() {
    return m_frame.m_transform;
}
void FramePointLibraryHost::SetDialogContext(int code) {
    m_frame.m_nDialogContext = code;
}
// The result and picked say different things: true is returned even when the user cancels, and
// picked alone tells whether a point was chosen. It needs both IDOK and the dialog's m_bPicked;
// otherwise pick keeps what the caller had in it.
bool FramePointLibraryHost::PickWithOwnCoordLibrary(CWnd *parent, LibraryPickTexts &pick, bool &picked) {
    CKorvelCoordLibraryDlg dlg(*this, parent);
    picked = dlg.DoModal() == IDOK && dlg.m_bPicked;
    if (picked)
        pick = {dlg.m_strName, dlg.m_strX, dlg.m_strY, dlg.m_strH, dlg.m_strCode};
    return true;
}

// Follows the same contract as the coordinate pick, but the B and L texts go into the places that
// X and Y take there, so the caller must know which library it asked for.
bool FramePointLibraryHost::PickWithOwnGeoLibrary(CWnd *parent, LibraryPickTexts &pick, bool &picked) {
    CKorvelGeoLibraryDlg dlg(*this, parent);
    picked = dlg.DoModal() == IDOK && dlg.m_bPicked;
    if (picked)
        pick = {dlg.m_strName, dlg.m_strB, dlg.m_strL, dlg.m_strH, dlg.m_strCode};
    return true;
}

const ControlPointIds &FramePointLibraryHost::EntryIds() const {
    return KorvelControlPointIds();
}

void FramePointLibraryHost::SourceGridOfGeodetic(double Bdeg, double Ldeg, double &x, double &y) {
    // The caller supplies no height, so the projection is given 0, and only x and y go back.
    double H = 0.0;
    korvel::ProjectedFromWgs84(m_frame.m_transform, m_frame.m_coordParam, Bdeg, Ldeg, H, x, y);
}

// The position must be both current and in its zone. On false the solution is left untouched; on
// true only the three Gauss fields are written and the others keep the caller's values.
bool FramePointLibraryHost::CurrentSolution(CGnssSolution &solution) {
    if (!m_frame.CalibPositionCurrent() || !m_frame.CalibPositionInZone())
        return false;
    const CReceiverState &state = m_frame.GetReceiverState();
    solution.dGaussX = state.dProjX;
    solution.dGaussY = state.dProjY;
    solution.dGaussH = state.dProjH;
    return true;
}

double FramePointLibraryHost::PhaseCentreOffset() const {
    return m_frame.GetModelFigures().dAntenna1;
}
double FramePointLibraryHost::PoleOffset() const {
    return m_frame.GetModelFigures().dAntenna2;
}
double FramePointLibraryHost::AntennaRadius() const {
    return m_frame.GetModelFigures().dRadius;
}

CCoordSysParam FrameSolveHost::GetCoordSysParam() const {
    return korvel::SharedCoordSysParam(m_frame.m_coordParam);
}
CCoordTransform &FrameSolveHost::GetTransform() {
    return m_frame.m_transform;
}
CString FrameSolveHost::GetJobFolder() const {
    return m_frame.GetJobFolder();
}
CString FrameSolveHost::GetResultFolder() const {
    return m_frame.GetResultFolder();
}
CString FrameSolveHost::GetIniFileName() const {
    return m_frame.GetProjectFileName();
}

bool FrameSolveHost::PickLibraryPoint(PointLibrary library, CWnd *parent, LibraryPointPick &point) {
    FramePointLibraryHost host(m_frame);
    return PickLibraryPointFor(host, library, parent, point);
}

double FrameSolveHost::AntennaRadius() const {
    return m_frame.GetModelFigures().dRadius;
}

void FrameSolveHost::GetAntennaInput(int &type, double &height) {
    // As entered: the kind and the measured height (the frame reduces it by the kind).
    type = m_frame.m_systemParam.nAntHgtType;
    height = m_frame.m_systemParam.szdSourceAntHgt;
}

// Reads nAdjustAntType, not the nAntHgtType that GetAntennaInput reports, so the two kinds can
// differ.
bool FrameSolveHost::GetStepAntennaType(int &type) const {
    // The rover's antenna height is no point's own: a step shows its row's height, of the kind the wizard
    // stored it with.
    type = m_frame.m_systemParam.nAdjustAntType;
    return true;
}

void FrameSolveHost::StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                                    double antennaHeight) {
    m_frame.StoreCalibStep(row, next, x, y, h, antennaType, antennaHeight);
}

void FrameSolveHost::GetHeightFitCounts(int &planeNihe, int &curveNihe) {
    planeNihe = m_frame.m_systemParam.nPlaneNihe;
    curveNihe = m_frame.m_systemParam.nCurveNihe;
}

// The counts go into the frame's parameters first because the whole record is then saved. When
// saving fails the caller gets false, while the frame goes on using the new counts.
bool FrameSolveHost::SetHeightFitCounts(int planeNihe, int curveNihe) {
    m_frame.m_systemParam.nPlaneNihe = planeNihe;
    m_frame.m_systemParam.nCurveNihe = curveNihe;
    return m_frame.GetJobStore().SaveSystemPar(m_frame.m_systemParam) != FALSE;
}

bool FrameSolveHost::AddControlPair(CWnd *parent, geodesy::ControlRow &row) {
    FramePointLibraryHost host(m_frame);
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // shared function and does not take a host.
    return ::AddControlPair(host, parent, row);
}

bool FrameSolveHost::EditControlPair(CWnd *parent, geodesy::ControlRow &row) {
    FramePointLibraryHost host(m_frame);
    // The row is passed on by reference, so the shared function works on the caller's row itself.
    return ::EditControlPair(host, parent, row);
}
