/*
 * Converts a survey data file between bytes and rows. Reading splits the bytes into lines first,
 * then decodes each line and cuts it at its commas; saving joins the fields again, encodes each
 * line in code page 936 and hands the whole text over for one replacement of the file. Splitting
 * before decoding works because no second byte of a code page 936 character is a CR or LF, and it
 * lets each line of a marked file choose its own encoding.
 */
#include "points/SurveyPointFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "points/CRawDataFile.h"

namespace {

SurveyPointRow RowOfLine(const CString &line) {
    SurveyPointRow row;
    int start = 0;
    for (int field = 0; field < kSurveyFieldCount; ++field) {
        const int comma = line.Find(L',', start);
        const int end = comma < 0 ? line.GetLength() : comma;
        row.fields[field] = line.Mid(start, end - start);
        row.fields[field].Trim();
        // The last field has no comma after it: "P1,5" fills two fields and leaves the others and
        // the rest empty.
        if (comma < 0)
            return row;
        start = comma + 1;
    }
    row.rest = line.Mid(start);
    return row;
}

} // namespace

std::vector<std::string_view> SurveyPointLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end > start)
            lines.push_back(bytes.substr(start, end - start));
        // Between CR and LF lies an empty piece, which the length test above drops, as it does
        // blank lines.
        start = end + 1;
    }
    return lines;
}

SurveyPointRow ParseSurveyPointLine(std::string_view line, bool markedFile) {
    if (markedFile) {
        const CString text = platform::FromUtf8(line);
        // Bytes that are no UTF-8 do not come back the same from decoding and encoding, so such a
        // line falls through to code page 936.
        if (platform::ToUtf8(text.str()) == line)
            return RowOfLine(text);
    }
    return RowOfLine(platform::FromGbk(line));
}

std::vector<SurveyPointRow> ParseSurveyPointRows(std::string_view bytes) {
    const bool marked = platform::TakeUtf8Mark(bytes);
    std::vector<SurveyPointRow> rows;
    for (std::string_view line : SurveyPointLines(bytes))
        rows.push_back(ParseSurveyPointLine(line, marked));
    return rows;
}

namespace {

CString LineOfRow(const SurveyPointRow &row) {
    CString line;
    for (const CString &field : row.fields)
        line += SurveyFieldText(field) + L",";
    return line + row.rest;
}

} // namespace

std::string FormatSurveyPointRows(const std::vector<SurveyPointRow> &rows) {
    std::string bytes;
    for (const SurveyPointRow &row : rows)
        bytes += platform::ToGbk(LineOfRow(row), CRawDataFile::kDataLineBytes) + "\r\n";
    return bytes;
}

bool SurveyPointRowFits(const SurveyPointRow &row) {
    // Encoded without the limit, which would cut the line and make each row seem to fit.
    return platform::ToGbk(LineOfRow(row)).size() <= CRawDataFile::kDataLineBytes;
}

std::vector<SurveyPointRow> LoadSurveyPointFile(const CString &path) {
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes))
        return {};
    return ParseSurveyPointRows(bytes);
}

bool SaveSurveyPointFile(const CString &path, const std::vector<SurveyPointRow> &rows) {
    return platform::SaveFileAtomically(path, FormatSurveyPointRows(rows));
}
