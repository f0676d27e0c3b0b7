// The default feature-code and symbol library that a new device gets, so that a feature survey works on
// the first day: a few common point codes (control point, spot height, well, pole, street lamp, tree),
// line codes (wall, road edge, power line, water line, bank) and area codes (building, field), each with
// its mnemonic, and point and line symbols for them.
#pragma once

#include "platform/CString.h"

#include <string>

// The bytes of the five library files: "work.pnt" and "work.lin" (32-byte code records), "jcode.def"
// (mnemonic lines ended by "END", code page 936, CR LF), "symbol.pnt" (14-byte records ended by a record
// below 0) and "symbol.lin" (16-byte records).
std::string DefaultWorkPointFile();
std::string DefaultWorkLineFile();
std::string DefaultCodeMnemonicFile();
std::string DefaultPointSymbolFile();
std::string DefaultLineSymbolFile();

// Writes each of the five files that the program folder (a handheld path ending with a backslash) does
// not hold yet, the folder made when missing; a file that is there, the surveyor's own or replaced by
// another library, is never touched, nor are the surveyor's code tables "UseWork.pnt" and "UseWork.lin".
// False when a missing file could not be written.
bool PutDefaultLibraryFiles(const CString &programFolder);
