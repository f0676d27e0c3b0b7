// Reading the code tables, symbol libraries and mnemonic list from the program folder at start-up, and
// writing the surveyor's code tables back. The document calls these from its constructor and its save.
//
// programFolder is a handheld path ending with a backslash ("\Program Files\Quarno\"). A missing or
// unreadable file is skipped silently; a file that is there and holds what no library writes is named,
// with what it holds, for the program to report (DamagedCodeFile).
#pragma once

#include "platform/CString.h"

#include <cstddef>
#include <vector>

// File names in the program folder.
extern const wchar_t *const kPointSymbolFile;  // "symbol.pnt"
extern const wchar_t *const kLineSymbolFile;   // "symbol.lin"
extern const wchar_t *const kWorkPointFile;    // "work.pnt"
extern const wchar_t *const kWorkLineFile;     // "work.lin"
extern const wchar_t *const kUserPointFile;    // "UseWork.pnt"
extern const wchar_t *const kUserLineFile;     // "UseWork.lin"
extern const wchar_t *const kCodeMnemonicFile; // "jcode.def"

// A library file that holds what no library writes: its path, its kind and what is wrong.
struct DamagedCodeFile {
    enum Kind {
        Codes,     // a code table: records left out (ParseCodeTable), or none at all in a work table
        Symbols,   // a symbol library: records no library writes, taken as they are (or not at all)
        Mnemonics, // the mnemonic list: lines that are no "mnemonic,code", or no "END"
    };
    CString path;
    int records = 0; // the records or lines of the kind above
    Kind kind = Codes;
    bool empty = false;    // a work table or a symbol library without a record
    bool cut = false;      // a symbol library cut short at a record's end (PointSymbolsCutShort)
    bool refused = false;  // a line library not taken (ParseLineSymbols)
    bool tooLarge = false; // a mnemonic list beyond kMaxMnemonicFileBytes, read to that bound only
};

// The mnemonic list read at most: a list of every code of the standard is about a tenth of it.
constexpr std::size_t kMaxMnemonicFileBytes = 1 << 20;

// "symbol.pnt" into g_pointSymbols, then "symbol.lin" into g_lineSymbols and g_nLastLineSymbol. A line
// library that ParseLineSymbols refuses (a negative period) is not taken: the line symbols stay as they
// were. Returns false when "symbol.lin" was missing or refused. A file with records no library writes, a
// line library refused, and a library emptied or cut short at a record's end are added to *damaged when
// that is given.
bool LoadSymbolLibrary(const CString &programFolder, std::vector<DamagedCodeFile> *damaged = nullptr);

// "UseWork.pnt" into g_pointCodes and "UseWork.lin" into g_lineCodes (appending); 1 when only the point
// file opened, 2 when only the line file, 3 both, 0 neither. A file with damaged records is added to
// *damaged when that is given.
int LoadUserWorkCodes(const CString &programFolder, std::vector<DamagedCodeFile> *damaged = nullptr);

// LoadUserWorkCodes, then "work.pnt" into g_workPointCodes and "work.lin" into g_workLineCodes; an active
// table whose user file did not open takes a copy of its work table. Returns the files that held damaged
// records, and the work tables without a record (an emptied library), for the program to report.
std::vector<DamagedCodeFile> LoadWorkCodes(const CString &programFolder);

// Deletes "UseWork.pnt" and "UseWork.lin", then writes g_pointCodes and g_lineCodes to them record for
// record. False when a file could not be written; that file is then left deleted, so that the next start
// falls back to the work file.
bool SaveUserWorkCodes(const CString &programFolder);

// "jcode.def" into g_codeMnemonics (replacing it); false when the file is missing. Only its first
// kMaxMnemonicFileBytes are read (to the last line end within them). A list with lines that are no
// "mnemonic,code", without its "END", or beyond the bound is added to *damaged when that is given.
bool LoadCodeMnemonics(const CString &programFolder, std::vector<DamagedCodeFile> *damaged = nullptr);
