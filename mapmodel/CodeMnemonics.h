// The mnemonic list "jcode.def": text lines "mnemonic,code", ended by a line "END".
#pragma once

#include "platform/CString.h"

#include <string_view>
#include <vector>

struct CodeMnemonic {
    CString text;
    double code = 0.0;
};

extern std::vector<CodeMnemonic> g_codeMnemonics;

// The entries of the file's bytes (code page 936 text): lines split at CR and LF (empty lines dropped),
// up to a line equal to "END"; the text is everything before the first comma, verbatim, the code the
// second comma-separated field read as a leading number (0 when missing or empty). Lines longer than the
// handheld's 255 bytes are read whole. The lines that are no "mnemonic,code" (no comma, a code that is not
// one number) are taken so and counted in *damaged when that is given, and so is a list without its "END"
// (a file cut short, its last line perhaps with it).
std::vector<CodeMnemonic> ParseCodeMnemonics(std::string_view bytes, int *damaged = nullptr);

// The code of the first entry whose text equals typed, both compared in lower case; false when none.
bool FindMnemonicCode(const std::vector<CodeMnemonic> &list, const CString &typed, double &code);
