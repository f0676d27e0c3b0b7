#include "geodesy/ui/CoordToolFiles.h"

namespace coordtool {

namespace {
constexpr int kReplacedCharacters = 3;
}

CString JobPointFilePath(const CString &jobFolder, const CString &iniName, const wchar_t *extension) {
    const int kept =
        iniName.GetLength() > kReplacedCharacters ? iniName.GetLength() - kReplacedCharacters : 0;
    return jobFolder + iniName.Left(kept) + extension;
}

} // namespace coordtool
