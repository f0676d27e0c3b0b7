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

// Appends the valid records of a code file to table; the number appended, -1 when the file did not open.
// A file with damaged records is added to *damaged when that is given.
int AppendCodeFile(const CString &folder, const wchar_t *name, FeatureCodeTable &table,
                   std::vector<DamagedCodeFile> *damaged) {
    std::string bytes;
    if (!ReadProgramFile(folder, name, bytes))
        return -1;
    int left = 0;
    const FeatureCodeTable read = ParseCodeTable(bytes, &left);
    table.insert(table.end(), read.begin(), read.end());
    if (left > 0 && damaged)
        damaged->push_back({folder + name, left});
    return int(read.size());
}

// A work table that opened and gave no code: the library was emptied (the surveyor's own tables may be
// empty, a library may not). Said once: a file with damaged records is said with them.
void ReportEmptyWorkTable(const CString &folder, const wchar_t *name, int read,
                          std::vector<DamagedCodeFile> &damaged) {
    if (read != 0)
        return;
    for (const DamagedCodeFile &file : damaged)
        if (file.path == folder + name)
            return;
    DamagedCodeFile empty{folder + name};
    empty.empty = true;
    damaged.push_back(empty);
}

} // namespace

bool LoadSymbolLibrary(const CString &programFolder, std::vector<DamagedCodeFile> *damaged) {
    // Said once, the first of: no record at all, records no library writes, a library refused, a library
    // cut short at a record's end (its symbols or items lost without a record out of place).
    const auto report = [&](const wchar_t *name, const std::string &bytes, int foreign, bool refused,
                            bool (*cutShort)(std::string_view)) {
        if (!damaged)
            return;
        DamagedCodeFile file{programFolder + name, foreign, DamagedCodeFile::Symbols};
        file.empty = bytes.empty();
        file.refused = refused;
        file.cut = !file.empty && foreign == 0 && !refused && cutShort(bytes);
        if (file.empty || foreign > 0 || file.refused || file.cut)
            damaged->push_back(file);
    };
    std::string bytes;
    if (ReadProgramFile(programFolder, kPointSymbolFile, bytes)) {
        int foreign = 0;
        const auto records = ParsePointSymbols(bytes, &foreign);
        g_pointSymbols.insert(g_pointSymbols.end(), records.begin(), records.end());
        report(kPointSymbolFile, bytes, foreign, false, PointSymbolsCutShort);
    }
    if (!ReadProgramFile(programFolder, kLineSymbolFile, bytes))
        return false;
    int foreign = 0;
    const bool taken = ParseLineSymbols(bytes, g_lineSymbols, g_nLastLineSymbol, &foreign);
    report(kLineSymbolFile, bytes, foreign, !taken, LineSymbolsCutShort);
    return taken;
}

int LoadUserWorkCodes(const CString &programFolder, std::vector<DamagedCodeFile> *damaged) {
    int opened = 0;
    if (AppendCodeFile(programFolder, kUserPointFile, g_pointCodes, damaged) >= 0)
        opened |= 1;
    if (AppendCodeFile(programFolder, kUserLineFile, g_lineCodes, damaged) >= 0)
        opened |= 2;
    return opened;
}

std::vector<DamagedCodeFile> LoadWorkCodes(const CString &programFolder) {
    std::vector<DamagedCodeFile> damaged;
    const int user = LoadUserWorkCodes(programFolder, &damaged);
    const int points = AppendCodeFile(programFolder, kWorkPointFile, g_workPointCodes, &damaged);
    if (points >= 0) {
        ReportEmptyWorkTable(programFolder, kWorkPointFile, points, damaged);
        if (!(user & 1))
            CopyCodeTable(g_pointCodes, g_workPointCodes);
    }
    const int lines = AppendCodeFile(programFolder, kWorkLineFile, g_workLineCodes, &damaged);
    if (lines >= 0) {
        ReportEmptyWorkTable(programFolder, kWorkLineFile, lines, damaged);
        if (!(user & 2))
            CopyCodeTable(g_lineCodes, g_workLineCodes);
    }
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

bool LoadCodeMnemonics(const CString &programFolder, std::vector<DamagedCodeFile> *damaged) {
    std::string bytes;
    if (!ReadProgramFile(programFolder, kCodeMnemonicFile, bytes))
        return false;
    const bool tooLarge = bytes.size() > kMaxMnemonicFileBytes;
    if (tooLarge) {
        const std::size_t lineEnd = bytes.find_last_of("\r\n", kMaxMnemonicFileBytes - 1);
        bytes.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
        bytes.shrink_to_fit();
    }
    int lines = 0;
    g_codeMnemonics = ParseCodeMnemonics(bytes, &lines);
    if ((lines > 0 || tooLarge) && damaged) {
        DamagedCodeFile file{programFolder + kCodeMnemonicFile, lines, DamagedCodeFile::Mnemonics};
        file.tooLarge = tooLarge;
        damaged->push_back(file);
    }
    return true;
}
