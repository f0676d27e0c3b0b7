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
// handheld's 255 bytes are read whole.
std::vector<CodeMnemonic> ParseCodeMnemonics(std::string_view bytes);

// The code of the first entry whose text equals typed, both compared in lower case; false when none.
bool FindMnemonicCode(const std::vector<CodeMnemonic> &list, const CString &typed, double &code);
