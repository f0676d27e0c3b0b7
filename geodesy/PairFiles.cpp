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

// Records a line left out: its number, and its bytes unless it is blank.
void LeaveOut(PairFileContent &read, int number, std::string_view line, const CString &text) {
    read.skippedLines.push_back(number);
    CString trimmed = text;
    if (!trimmed.Trim().IsEmpty())
        read.keptLines.emplace_back(line);
}

} // namespace

std::vector<std::string_view> FileLinesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        std::string_view line =
            bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    return lines;
}

std::string WithLinesKept(std::string bytes, const std::vector<std::string> &keptLines) {
    for (const std::string &line : keptLines)
        bytes += line + "\r\n";
    return bytes;
}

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
    for (const std::string_view bytesOfLine : FileLinesOf(bytes)) {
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
    for (const std::string_view bytesOfLine : FileLinesOf(bytes)) {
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
    return platform::SaveFileAtomically(path, WithLinesKept(platform::ToGbk(text), keptLines)) ? TRUE : FALSE;
}

} // namespace geodesy
