#include "quarno/shell/DocCoordToolHost.h"

#include "quarno/shell/CQuarnoDoc.h"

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
