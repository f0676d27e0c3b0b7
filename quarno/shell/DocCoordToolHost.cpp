/*
 * Answers the coordinate tools' questions straight from the document, keeping no state of its own.
 * Plain values are read from the document's fields at each call; library picks and control pairs
 * go through a temporary DocPointLibraryHost over the same document. Map picks go through the
 * drawing dialog, which is given this host.
 */
#include "quarno/shell/DocCoordToolHost.h"

#include "calc/ui/CGraphicPickDlg.h"
#include "platform/Numbers.h"
#include "points/ui/CControlPointDlgs.h"
#include "points/ui/PointLibraryPick.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"
#include "receiver/AntennaHeight.h"

// Handed out by value: a caller that edits the record changes its own copy, while GetTransform
// gives a reference to the document's own object.
CCoordSysParam DocCoordToolHost::GetCoordSysParam() const {
    return m_doc.m_coordParam;
}
CCoordTransform &DocCoordToolHost::GetTransform() {
    return m_doc.m_transform;
}
CString DocCoordToolHost::GetJobFolder() const {
    return m_doc.m_strJobFolder;
}
CString DocCoordToolHost::GetResultFolder() const {
    return m_doc.m_strResultFolder;
}
CString DocCoordToolHost::GetIniFileName() const {
    return m_doc.m_strIniFile;
}
bool DocCoordToolHost::PickLibraryPoint(PointLibrary library, CWnd *parent, LibraryPointPick &point) {
    DocPointLibraryHost host(m_doc);
    return PickLibraryPointFor(host, library, parent, point);
}
bool DocCoordToolHost::PickMapPoint(CWnd *parent, LibraryPointPick &point) {
    (void)parent;
    // The dialog fills a local point, so a pick that returns false leaves the caller's point as it
    // was.
    CCoordPoint picked;
    if (!PickPointFromDrawing(*this, m_doc.m_systemParam.nDisplayType != 0, picked))
        return false;
    point.name = picked.name;
    // The pair and calibration files take these texts as they stand: a zero goes in without a sign.
    point.first = platform::FixedText(picked.x, 4);
    point.second = platform::FixedText(picked.y, 4);
    point.height = platform::FixedText(picked.h, 4);
    point.code = picked.code;
    return true;
}

void DocCoordToolHost::GetAntennaInput(int &type, double &height) {
    GetAntennaHeightInput(type, height);
}

double DocCoordToolHost::AntennaRadius() const {
    return m_doc.m_dAntennaRadius;
}

ValueRange DocCoordToolHost::StepAntennaHeightRange(int row, int kind) const {
    (void)row; // every step's height becomes the job's antenna height, kept in its ".ini"
    // The range depends on the kind of height and on the document's phase offset, pole offset and
    // radius, so every row with the same kind gets the same limits.
    return EnteredAntennaHeightRange(kind, m_doc.m_dPhaseOffset, m_doc.m_dPoleOffset, m_doc.m_dAntennaRadius);
}

void DocCoordToolHost::StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                                      double antennaHeight) {
    m_doc.StoreCalibStep(row, next, x, y, h, antennaType, antennaHeight);
}

void DocCoordToolHost::GetHeightFitCounts(int &planeNihe, int &curveNihe) {
    planeNihe = m_doc.m_systemParam.nPlaneNihe;
    curveNihe = m_doc.m_systemParam.nCurveNihe;
}

bool DocCoordToolHost::SetHeightFitCounts(int planeNihe, int curveNihe) {
    // The counts go into the document's record before it is saved, so GetHeightFitCounts gives the
    // new ones whatever the save returns.
    m_doc.m_systemParam.nPlaneNihe = planeNihe;
    m_doc.m_systemParam.nCurveNihe = curveNihe;
    return m_doc.SaveSystemParam();
}

bool DocCoordToolHost::AddControlPair(CWnd *parent, geodesy::ControlRow &row) {
    DocPointLibraryHost host(m_doc);
    // The leading :: reaches the free function. Without it the lookup would stop at this
    // two-argument member and the call would not compile.
    return ::AddControlPair(host, parent, row);
}

bool DocCoordToolHost::EditControlPair(CWnd *parent, geodesy::ControlRow &row) {
    DocPointLibraryHost host(m_doc);
    return ::EditControlPair(host, parent, row);
}
