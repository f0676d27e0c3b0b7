#include "quarno/shell/DocCoordToolHost.h"

#include "points/ui/CControlPointDlgs.h"
#include "points/ui/PointLibraryPick.h"
#include "quarno/calc/CGraphicPickDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"
#include "receiver/AntennaHeight.h"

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
    LibraryPickTexts pick;
    const bool picked = library == PointLibrary::Geodetic ? PickFromGeoLibrary(host, parent, pick)
                                                          : PickFromCoordLibrary(host, parent, 0, pick);
    if (picked)
        point = {pick.name, pick.first, pick.second, pick.height, pick.code};
    return picked;
}
bool DocCoordToolHost::PickMapPoint(CWnd *parent, LibraryPointPick &point) {
    (void)parent;
    CCoordPoint picked;
    if (!PickPointFromDrawing(*this, false, picked))
        return false;
    point.name = picked.name;
    point.first = FormatString(L"%.4f", picked.x);
    point.second = FormatString(L"%.4f", picked.y);
    point.height = FormatString(L"%.4f", picked.h);
    point.code = picked.code;
    return true;
}

void DocCoordToolHost::GetAntennaInput(int &type, double &height) {
    GetAntennaHeightInput(type, height);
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
    m_doc.m_systemParam.nPlaneNihe = planeNihe;
    m_doc.m_systemParam.nCurveNihe = curveNihe;
    return m_doc.SaveSystemParam();
}

namespace {

// The solver's row and the entry dialogs' row share the name and the six coordinates (columns 0 to 6).
ControlPointRow EntryRowOf(const geodesy::ControlRow &row) {
    return {row[0], row[1], row[2], row[3], row[4], row[5], row[6]};
}

void TakeEntryRow(geodesy::ControlRow &row, const ControlPointRow &entry) {
    row[0] = entry.name;
    row[1] = entry.knownX;
    row[2] = entry.knownY;
    row[3] = entry.knownH;
    row[4] = entry.sourceX;
    row[5] = entry.sourceY;
    row[6] = entry.sourceH;
}

// Runs one of the entry commands on the row's texts; the row takes them on OK.
bool EnterPair(CQuarnoDoc &doc, CWnd *parent, geodesy::ControlRow &row,
               bool (*enter)(IControlPointHost &, CWnd *, ControlPointRow &)) {
    DocPointLibraryHost host(doc);
    ControlPointRow entry = EntryRowOf(row);
    if (!enter(host, parent, entry))
        return false;
    TakeEntryRow(row, entry);
    return true;
}

} // namespace

bool DocCoordToolHost::AddControlPair(CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(m_doc, parent, row, AddControlPoint);
}

bool DocCoordToolHost::EditControlPair(CWnd *parent, geodesy::ControlRow &row) {
    return EnterPair(m_doc, parent, row, EditControlPoint);
}
