/*
 * Serves the point libraries from the document's fields, read afresh at each call. Only the
 * dialog-context code is written back here; the transform is handed out as a reference, so changes
 * to it are changes to the document's.
 */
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
    // The drawing picker takes a coordinate-tool host, so a temporary one is made over the same
    // document.
    DocCoordToolHost host(m_doc);
    return PickPointFromDrawing(host, m_doc.m_systemParam.nDisplayType != 0, point);
}
bool DocPointLibraryHost::CurrentSolution(CGnssSolution &solution) {
    // The zone is checked only once the position has passed, and solution is written only when
    // both hold.
    if (!m_doc.CheckCurrentPosition() || !m_doc.CheckJobZone(m_doc.m_solution))
        return false;
    solution = m_doc.m_solution;
    return true;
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
