/*
 * Turns the bytes of a mnemonic list into entries in file order and finds the code for a typed
 * mnemonic. Both functions work on the list they return or are given, not on g_codeMnemonics
 * itself.
 */
#include "mapmodel/CodeMnemonics.h"

#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/Utf8.h"

std::vector<CodeMnemonic> g_codeMnemonics;

std::vector<CodeMnemonic> ParseCodeMnemonics(std::string_view bytes, int *damaged) {
    // A list saved as UTF-8 with its mark (as desktop editors save "UTF-8") holds UTF-8, any other list
    // code page 936, as the point libraries read their files.
    const bool utf8 = platform::TakeUtf8Mark(bytes);
    std::vector<CodeMnemonic> list;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(pos, end - pos);
        // Steps over one separator only: after "A,1" the CR ends the line, and the LF then yields
        // an empty line that is dropped.
        pos = end + 1;
        if (line.empty())
            continue;
        const CString text = utf8 ? platform::FromUtf8(line) : platform::FromGbk(line);
        if (text == L"END")
            return list;
        CodeMnemonic entry;
        const int comma = text.Find(L',');
        if (comma < 0) {
            entry.text = text;
        } else {
            entry.text = text.Left(comma);
            const int next = text.Find(L',', comma + 1);
            // For "DX,131700,x" the commas are at 2 and 9, so Mid(3, 6) takes "131700".
            const CString field = next < 0 ? text.Mid(comma + 1) : text.Mid(comma + 1, next - comma - 1);
            const std::wstring_view number(field.GetString(), std::size_t(field.GetLength()));
            entry.code = platform::LeadingDouble(number);
            double whole = 0.0;
            // Only the damage count depends on this test; the entry keeps its leading number
            // either way, and whole is discarded.
            if (damaged && !platform::ParseDouble(number, whole))
                ++*damaged;
        }
        if (comma < 0 && damaged)
            ++*damaged;
        list.push_back(entry);
    }
    if (damaged)
        ++*damaged; // no "END"
    return list;
}

// Searches from the front, so the earlier of two equal mnemonics wins. On false, code keeps the
// caller's value.
bool FindMnemonicCode(const std::vector<CodeMnemonic> &list, const CString &typed, double &code) {
    CString key = typed;
    key.MakeLower();
    for (const CodeMnemonic &entry : list) {
        CString text = entry.text;
        text.MakeLower();
        if (text == key) {
            code = entry.code;
            return true;
        }
    }
    return false;
}
