#include "quarno/shell/DocPointLibraryHost.h"

#include "quarno/shell/CQuarnoDoc.h"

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
