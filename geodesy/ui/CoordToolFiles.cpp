/*
 * Builds the paths of the job's point files and checks whether a typed name and code may go into
 * them.
 */
#include "geodesy/ui/CoordToolFiles.h"

#include "common/ui/StoredValueEntry.h"
#include "points/PointLibraryFiles.h"

namespace coordtool {

namespace {
constexpr int kReplacedCharacters = 3;
}

CString JobPointFilePath(const CString &jobFolder, const CString &iniName, const wchar_t *extension) {
    // A name of three characters or fewer keeps 0, not a negative count; "ngraph.ini" has 10 and
    // keeps "ngraph.", dot included.
    const int kept =
        iniName.GetLength() > kReplacedCharacters ? iniName.GetLength() - kReplacedCharacters : 0;
    return jobFolder + iniName.Left(kept) + extension;
}

bool AcceptLineTexts(CWnd &dialog, int nameId, const CString &name, int codeId, const CString &code) {
    // The && stops at the first refusal: a bad name is reported alone, and the code is checked
    // once the name passes.
    return AcceptTypedText(dialog, nameId, pointlib::NameRefusal(name)) &&
           (!codeId || AcceptTypedText(dialog, codeId, pointlib::CodeRefusal(code)));
}

} // namespace coordtool
