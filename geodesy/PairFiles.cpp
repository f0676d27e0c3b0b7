#include "geodesy/PairFiles.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <string>
#include <string_view>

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

// The lines of a file's bytes cut at LF, each without the CR before it; the bytes after the last LF are the
// last line (a file edited on a desktop need not end its last line). A code page 936 character never holds
// a line feed, so the bytes are cut before they are turned into text.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        const std::size_t next = lf == std::string_view::npos ? bytes.size() : lf + 1;
        std::string_view line =
            bytes.substr(start, (lf == std::string_view::npos ? bytes.size() : lf) - start);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// Records a line left out: its number, and its bytes unless it is blank.
void LeaveOut(PairFileContent &read, int number, std::string_view line, const CString &text) {
    read.skippedLines.push_back(number);
    CString trimmed = text;
    if (!trimmed.Trim().IsEmpty())
        read.keptLines.emplace_back(line);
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
    for (const std::string_view bytesOfLine : LinesOf(bytes)) {
        ++number;
        const CString line = platform::FromGbk(bytesOfLine);
        CString trimmed = line;
        trimmed.Trim();
        if (trimmed.IsEmpty())
            continue;
        const std::vector<CString> fields = SplitFields(line);
        if (fields[0] == L"1")
            read.rows.push_back(RowOf(fields, columns));
        else
            LeaveOut(read, number, bytesOfLine, line);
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
    for (const std::string_view bytesOfLine : LinesOf(bytes)) {
        ++number;
        const CString line = platform::FromGbk(bytesOfLine);
        const PairRow row = RowOf(SplitFields(line), kSevenPairColumns);
        bool numbers = true;
        double value = 0.0;
        for (int c = 1; c < kSevenPairColumns && numbers; ++c)
            numbers = ReadPairNumber(row[std::size_t(c)], value);
        if (numbers)
            read.rows.push_back(row);
        else
            LeaveOut(read, number, bytesOfLine, line);
    }
    content = std::move(read);
    return TRUE;
}

BOOL WritePairFile(const CString &path, const std::vector<PairRow> &rows,
                   const std::vector<std::string> &keptLines) {
    CString text;
    for (const PairRow &row : rows) {
        text += L"1,";
        for (const CString &column : row) {
            text += column;
            text += L",";
        }
        text += L"\r\n";
    }
    std::string bytes = platform::ToGbk(text);
    for (const std::string &line : keptLines)
        bytes += line + "\r\n";
    return platform::SaveFileAtomically(path, bytes) ? TRUE : FALSE;
}

} // namespace geodesy
