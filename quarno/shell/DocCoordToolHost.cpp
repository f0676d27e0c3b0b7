#include "quarno/shell/DocCoordToolHost.h"

#include "points/ui/PointLibraryPick.h"
#include "quarno/calc/CGraphicPickDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"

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
