#include "mapmodel/MapLibraryFiles.h"

#include "mapmodel/CodeMnemonics.h"
#include "mapmodel/FeatureCodes.h"
#include "mapmodel/SymbolLibrary.h"
#include "platform/FileSystem.h"

#include <string>

const wchar_t *const kPointSymbolFile = L"symbol.pnt";
const wchar_t *const kLineSymbolFile = L"symbol.lin";
const wchar_t *const kWorkPointFile = L"work.pnt";
const wchar_t *const kWorkLineFile = L"work.lin";
const wchar_t *const kUserPointFile = L"UseWork.pnt";
const wchar_t *const kUserLineFile = L"UseWork.lin";
const wchar_t *const kCodeMnemonicFile = L"jcode.def";

namespace {

bool ReadProgramFile(const CString &folder, const wchar_t *name, std::string &bytes) {
    return platform::ReadWholeFile(folder + name, bytes);
}

// Appends the valid records of a code file to table; false when the file did not open. A file with
// damaged records is added to *damaged when that is given.
bool AppendCodeFile(const CString &folder, const wchar_t *name, FeatureCodeTable &table,
                    std::vector<DamagedCodeFile> *damaged) {
    std::string bytes;
    if (!ReadProgramFile(folder, name, bytes))
        return false;
    int left = 0;
    const FeatureCodeTable read = ParseCodeTable(bytes, &left);
    table.insert(table.end(), read.begin(), read.end());
    if (left > 0 && damaged)
        damaged->push_back({folder + name, left});
    return true;
}

} // namespace

bool LoadSymbolLibrary(const CString &programFolder) {
    std::string bytes;
    if (ReadProgramFile(programFolder, kPointSymbolFile, bytes)) {
        const auto records = ParsePointSymbols(bytes);
        g_pointSymbols.insert(g_pointSymbols.end(), records.begin(), records.end());
    }
    if (!ReadProgramFile(programFolder, kLineSymbolFile, bytes))
        return false;
    return ParseLineSymbols(bytes, g_lineSymbols, g_nLastLineSymbol);
}

int LoadUserWorkCodes(const CString &programFolder, std::vector<DamagedCodeFile> *damaged) {
    int opened = 0;
    if (AppendCodeFile(programFolder, kUserPointFile, g_pointCodes, damaged))
        opened |= 1;
    if (AppendCodeFile(programFolder, kUserLineFile, g_lineCodes, damaged))
        opened |= 2;
    return opened;
}

std::vector<DamagedCodeFile> LoadWorkCodes(const CString &programFolder) {
    std::vector<DamagedCodeFile> damaged;
    const int user = LoadUserWorkCodes(programFolder, &damaged);
    if (AppendCodeFile(programFolder, kWorkPointFile, g_workPointCodes, &damaged) && !(user & 1))
        CopyCodeTable(g_pointCodes, g_workPointCodes);
    if (AppendCodeFile(programFolder, kWorkLineFile, g_workLineCodes, &damaged) && !(user & 2))
        CopyCodeTable(g_lineCodes, g_workLineCodes);
    return damaged;
}

bool SaveUserWorkCodes(const CString &programFolder) {
    const CString pointPath = programFolder + kUserPointFile;
    const CString linePath = programFolder + kUserLineFile;
    const std::string pointBytes = EncodeCodeTable(g_pointCodes);
    const std::string lineBytes = EncodeCodeTable(g_lineCodes);
    // Every save of the map comes here, and mostly the surveyor's tables are as the files hold them:
    // those files stay as they are, and the save spares their disk syncs. A changed table replaces its
    // file only once the new one is whole, so a full card or a kill keeps the table of before.
    const bool pointsHeld = platform::FileAlreadyHolds(pointPath, pointBytes);
    const bool linesHeld = platform::FileAlreadyHolds(linePath, lineBytes);
    const bool points = pointsHeld || platform::SaveFileAtomically(pointPath, pointBytes);
    const bool lines = linesHeld || platform::SaveFileAtomically(linePath, lineBytes);
    return points && lines;
}

bool LoadCodeMnemonics(const CString &programFolder) {
    std::string bytes;
    if (!ReadProgramFile(programFolder, kCodeMnemonicFile, bytes))
        return false;
    g_codeMnemonics = ParseCodeMnemonics(bytes);
    return true;
}
