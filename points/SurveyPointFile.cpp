#include "points/SurveyPointFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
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
        if (comma < 0)
            return row;
        start = comma + 1;
    }
    row.rest = line.Mid(start);
    return row;
}

} // namespace

std::vector<SurveyPointRow> ParseSurveyPointRows(std::string_view bytes) {
    std::vector<SurveyPointRow> rows;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (end > start)
            rows.push_back(RowOfLine(platform::FromGbk(bytes.substr(start, end - start))));
        start = end + 1;
    }
    return rows;
}

std::string FormatSurveyPointRows(const std::vector<SurveyPointRow> &rows) {
    std::string bytes;
    for (const SurveyPointRow &row : rows) {
        CString line;
        for (const CString &field : row.fields)
            line += SurveyFieldText(field) + L",";
        line += row.rest;
        bytes += platform::ToGbk(line, CRawDataFile::kDataLineBytes) + "\r\n";
    }
    return bytes;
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

namespace {

// The raw line's fields the library corrects, and the one that tells its point with the name.
enum RawField : int { kRawName = 0, kRawCode = 4, kRawAntenna = 5, kRawTime = 11 };

std::vector<CString> SplitFields(const CString &line) {
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int comma = line.Find(L',', start);
        fields.push_back(line.Mid(start, (comma < 0 ? line.GetLength() : comma) - start));
        if (comma < 0)
            return fields;
        start = comma + 1;
    }
}

} // namespace

std::string CorrectRawPointLines(std::string_view bytes, const SurveyPointRow &before,
                                 const SurveyPointRow &after, bool sameNameIsThePoint) {
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t next = end;
        while (next < bytes.size() && (bytes[next] == '\r' || bytes[next] == '\n') && next - end < 2)
            ++next;
        const std::string_view text = bytes.substr(start, end - start);
        const std::string_view ending = bytes.substr(end, next - end);
        start = next;
        const CString line = platform::FromGbk(text);
        std::vector<CString> fields = SplitFields(line);
        const auto field = [&fields](int i) {
            CString f = i < int(fields.size()) ? fields[std::size_t(i)] : CString();
            return f.Trim();
        };
        const bool point = line.Left(4) != L"Rem " && int(fields.size()) > kRawAntenna &&
                           field(kRawName) == before.fields[kSurveyName] &&
                           (sameNameIsThePoint || field(kRawTime) == before.fields[kSurveyTime]);
        if (!point) {
            out.append(text);
            out.append(ending);
            continue;
        }
        fields[kRawName] = SurveyFieldText(after.fields[kSurveyName]);
        fields[kRawCode] = SurveyFieldText(after.fields[kSurveyCode]);
        fields[kRawAntenna] = after.fields[kSurveyAntennaHeight];
        CString corrected;
        for (std::size_t i = 0; i < fields.size(); ++i)
            corrected += (i == 0 ? CString() : CString(L",")) + fields[i];
        out += platform::ToGbk(corrected, CRawDataFile::kOtherLineBytes);
        out.append(ending);
    }
    return out;
}

bool CorrectRawPoint(const CString &dataPath, const SurveyPointRow &before, const SurveyPointRow &after,
                     bool sameNameIsThePoint) {
    const CString raw = CRawDataFile::RawPath(dataPath);
    std::string bytes;
    if (!platform::FileExists(raw) || !platform::ReadWholeFile(raw, bytes))
        return true;
    const std::string corrected = CorrectRawPointLines(bytes, before, after, sameNameIsThePoint);
    return corrected == bytes || platform::SaveFileAtomically(raw, corrected);
}
