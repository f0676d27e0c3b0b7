#include "geodesy/PairFiles.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <string>

namespace geodesy {

namespace {

// The comma-separated fields of a line; missing ones are not there (the caller pads).
std::vector<CString> SplitFields(const CString &line) {
    std::vector<CString> fields;
    std::wstring field;
    for (wchar_t c : std::wstring(line.GetString())) {
        if (c == L',') {
            fields.emplace_back(field.c_str());
            field.clear();
        } else {
            field += c;
        }
    }
    fields.emplace_back(field.c_str());
    return fields;
}

// Column texts 1 .. columns of the fields (field 0 is the leading "1"); missing ones empty.
PairRow RowOf(const std::vector<CString> &fields, int columns) {
    PairRow row(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        if (std::size_t(c + 1) < fields.size())
            row[std::size_t(c)] = fields[std::size_t(c + 1)];
    return row;
}

// The lines of a file's text cut at LF, each without the CR before it; the text after the last LF is the
// last line (a file edited on a desktop need not end its last line).
std::vector<CString> LinesOf(const std::string &bytes) {
    const CString text = platform::FromGbk(bytes);
    const std::wstring all(text.GetString());
    std::vector<CString> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = all.find(L'\n', start);
        if (lf == std::wstring::npos) {
            if (start < all.size())
                lines.emplace_back(all.substr(start).c_str());
            break;
        }
        std::wstring line = all.substr(start, lf - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.emplace_back(line.c_str());
        start = lf + 1;
    }
    return lines;
}

} // namespace

bool ReadPairNumber(const CString &text, double &value) {
    return platform::ParseDouble(std::wstring_view(text.GetString()), value);
}

bool FitsPairColumn(const CString &text) {
    return text.FindOneOf(L",\r\n") < 0;
}

BOOL ReadFourPairFile(const CString &path, PairFileContent &content) {
    return ReadMarkedPairFile(path, kFourPairColumns, content);
}

BOOL ReadMarkedPairFile(const CString &path, int columns, PairFileContent &content) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    PairFileContent read;
    int number = 0;
    for (const CString &line : LinesOf(bytes)) {
        ++number;
        CString trimmed = line;
        trimmed.Trim();
        if (trimmed.IsEmpty())
            continue;
        const std::vector<CString> fields = SplitFields(line);
        if (fields[0] == L"1")
            read.rows.push_back(RowOf(fields, columns));
        else
            read.skippedLines.push_back(number);
    }
    content = std::move(read);
    return TRUE;
}

BOOL ReadSevenPairFile(const CString &path, PairFileContent &content) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return FALSE;
    PairFileContent read;
    int number = 0;
    for (const CString &line : LinesOf(bytes)) {
        ++number;
        const PairRow row = RowOf(SplitFields(line), kSevenPairColumns);
        bool numbers = true;
        double value = 0.0;
        for (int c = 1; c < kSevenPairColumns && numbers; ++c)
            numbers = ReadPairNumber(row[std::size_t(c)], value);
        if (numbers)
            read.rows.push_back(row);
        else
            read.skippedLines.push_back(number);
    }
    content = std::move(read);
    return TRUE;
}

BOOL WritePairFile(const CString &path, const std::vector<PairRow> &rows) {
    CString text;
    for (const PairRow &row : rows) {
        text += L"1,";
        for (const CString &column : row) {
            text += column;
            text += L",";
        }
        text += L"\r\n";
    }
    return platform::SaveFileAtomically(path, platform::ToGbk(text)) ? TRUE : FALSE;
}

} // namespace geodesy
