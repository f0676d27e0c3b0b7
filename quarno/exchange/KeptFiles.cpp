/*
 * Lists a job's survey paths and compares a target's path text with such a list, warning on a
 * match.
 */
#include "quarno/exchange/KeptFiles.h"

#include "platform/MessageBox.h"
#include "points/CRawDataFile.h"

namespace exchange {

std::vector<CString> JobSurveyFiles(const CString &dataFile) {
    return {dataFile, CRawDataFile::RawPath(dataFile), CRawDataFile::LocalDatumPath(dataFile)};
}

bool RefusedAsTarget(const CString &path, const std::vector<CString> &kept) {
    // Empty entries are skipped, so an empty path is never refused.
    for (const CString &file : kept)
        if (!file.IsEmpty() && path.CompareNoCase(file.GetString()) == 0) {
            AfxMessageBox(L"不能覆盖本工程的测量数据文件,请另选目标文件!", MB_OK | MB_ICONWARNING);
            return true;
        }
    return false;
}

} // namespace exchange
