#include "quarno/shell/DocPointLibraryHost.h"

#include "calc/ui/CGraphicPickDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"

CString DocPointLibraryHost::JobFolder() const {
    return m_doc.m_strJobFolder;
}
CString DocPointLibraryHost::IniFileName() const {
    return m_doc.m_strIniFile;
}
CString DocPointLibraryHost::DataFolder() const {
    return m_doc.m_strDataFolder;
}
CCoordSysParam DocPointLibraryHost::CoordSystem() const {
    return m_doc.m_coordParam;
}
CCoordTransform &DocPointLibraryHost::Transform() {
    return m_doc.m_transform;
}
void DocPointLibraryHost::SetDialogContext(int code) {
    m_doc.m_nDialogContext = code;
}
bool DocPointLibraryHost::PickOnGraphic(CWnd *, CCoordPoint &point) {
    DocCoordToolHost host(m_doc);
    return PickPointFromDrawing(host, m_doc.m_systemParam.nDisplayType != 0, point);
}
CGnssSolution DocPointLibraryHost::LatestSolution() const {
    // Once the receiver is gone or silent ("无数据") its last position is no longer where the surveyor
    // stands: no solution then.
    if (m_doc.m_bPositionLost)
        return CGnssSolution();
    return m_doc.m_solution;
}
double DocPointLibraryHost::PhaseCentreOffset() const {
    return m_doc.m_dPhaseOffset;
}
double DocPointLibraryHost::PoleOffset() const {
    return m_doc.m_dPoleOffset;
}
double DocPointLibraryHost::AntennaRadius() const {
    return m_doc.m_dAntennaRadius;
}
