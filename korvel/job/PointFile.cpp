#include "korvel/job/PointFile.h"

#include "platform/CodePage.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>

namespace korvel {
namespace {

constexpr int PointFields = 33;

// A field read back as text, the blanks around it dropped, into the text's own storage.
void ReadText(std::wstring_view field, CString &text) {
    field.copy(text.GetBufferSetLength(int(field.size())), field.size());
    text.Trim();
}

// The field's characters as ASCII when every one of them is a digit, a point or a minus (at most 32):
// such a text is read with from_chars, which gives wcstod's value without its locale and wide-character
// work. Zero when the field holds anything else.
std::size_t PlainDecimal(std::wstring_view field, char (&digits)[32]) {
    if (field.size() > sizeof digits)
        return 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const wchar_t c = field[i];
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-'))
            return 0;
        digits[i] = char(c);
    }
    return field.size();
}

} // namespace

std::vector<CString> SplitFields(const CString &line, int count) {
    std::vector<CString> fields(static_cast<std::size_t>(count));
    int field = 0, start = 0;
    const int length = line.GetLength();
    for (int i = 0; i <= length && field < count; ++i)
        if (i == length || line[i] == L',') {
            fields[std::size_t(field++)] = line.Mid(start, i - start);
            start = i + 1;
        }
    return fields;
}

void SplitFieldViews(std::wstring_view line, std::wstring_view *fields, int count) {
    int field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size() && field < count; ++i)
        if (i == line.size() || line[i] == L',') {
            fields[field++] = line.substr(start, i - start);
            start = i + 1;
        }
    for (; field < count; ++field)
        fields[field] = {};
}

bool ReadFieldNumber(std::wstring_view field, double &value) {
    value = 0.0;
    if (field.empty())
        return false;
    char digits[32];
    if (const std::size_t n = PlainDecimal(field, digits)) {
        const auto read = std::from_chars(digits, digits + n, value);
        if (read.ec == std::errc())
            return true;
    }
    wchar_t *end = nullptr;
    value = std::wcstod(field.data(), &end);
    return end != field.data();
}

double FieldNumber(std::wstring_view field) {
    double value = 0.0;
    ReadFieldNumber(field, value);
    return value;
}

int FieldWhole(std::wstring_view field) {
    if (field.empty())
        return 0;
    char digits[32];
    if (const std::size_t n = PlainDecimal(field, digits)) {
        long value = 0;
        const auto read = std::from_chars(digits, digits + n, value);
        if (read.ec == std::errc())
            return int(value);
    }
    return int(std::wcstol(field.data(), nullptr, 10));
}

void ReadPointFileLine(const CString &line, CSurveyRecord &r) {
    std::wstring_view f[PointFields];
    SplitFieldViews(line.str(), f, PointFields);
    ReadText(f[0], r.szPointName);
    r.dX = FieldNumber(f[1]);
    r.dY = FieldNumber(f[2]);
    r.dH = FieldNumber(f[3]);
    ReadText(f[4], r.szCode);
    r.dAntennaHeight = FieldNumber(f[5]);
    for (int i = 0; i < 7; ++i)
        ReadText(f[6 + i], r.szReadBack[i]);
    r.nSmoothTaken = FieldWhole(f[13]);
    r.nPointClass = FieldWhole(f[14]);
    r.nFormatIndex = FieldWhole(f[15]);
    r.nPointType = FieldWhole(f[16]);
    r.dMileage = FieldNumber(f[17]);
    r.nPoleType = FieldWhole(f[18]);
    r.nCrossCode = FieldWhole(f[19]);
    r.dAngle = FieldNumber(f[20]);
    r.nFeatureCode = FieldWhole(f[21]);
    r.dWidth = FieldNumber(f[22]);
    ReadText(f[23], r.szAfterName);
    ReadText(f[24], r.szBeferName);
    r.dMeasuredHeight = FieldNumber(f[25]);
    ReadText(f[26], r.szStakeText1);
    ReadText(f[27], r.szStakeText2);
    r.dOffsetDistance = FieldNumber(f[28]);
    r.dHeightDiff = FieldNumber(f[29]);
    ReadText(f[30], r.szText2);
    ReadText(f[31], r.szText3);
    ReadText(f[32], r.szText1);
}

CSurveyRecord ParsePointFileLine(const CString &line) {
    CSurveyRecord record;
    ReadPointFileLine(line, record);
    return record;
}

CString FormatPointFileLine(const CSurveyRecord &r) {
    CString line;
    line.Format(
        L"%s,%.3f,%.3f,%.3f,%s,%.3f,%s,%s,%s,%s,%s,%s,%s,%d,%d,%d,%d,%.2f,%d,%d,%.3f,%d,%.3f,%s,%s,%.3f,%s,"
        L"%s,%.3f,%.3f,%s,%s,%s,",
        r.szPointName.GetString(), r.dX, r.dY, r.dH, r.szCode.GetString(), r.dAntennaHeight,
        r.szReadBack[0].GetString(), r.szReadBack[1].GetString(), r.szReadBack[2].GetString(),
        r.szReadBack[3].GetString(), r.szReadBack[4].GetString(), r.szReadBack[5].GetString(),
        r.szReadBack[6].GetString(), r.nSmoothTaken, r.nPointClass, r.nFormatIndex, r.nPointType, r.dMileage,
        r.nPoleType, r.nCrossCode, r.dAngle, r.nFeatureCode, r.dWidth, r.szAfterName.GetString(),
        r.szBeferName.GetString(), r.dMeasuredHeight, r.szStakeText1.GetString(), r.szStakeText2.GetString(),
        r.dOffsetDistance, r.dHeightDiff, r.szText2.GetString(), r.szText3.GetString(),
        r.szText1.GetString());
    return line;
}

void ReadJobFileLine(std::string_view bytes, std::size_t start, std::size_t feed, CString &line) {
    // The carriage return of CR LF is no part of the line; a line ended by a line feed alone keeps its last
    // character. A code page 936 byte pair never holds a line feed or a carriage return, so the bytes can be
    // cut before they are converted.
    std::string_view cut = bytes.substr(start, feed - start);
    if (!cut.empty() && cut.back() == '\r')
        cut.remove_suffix(1);
    if (std::all_of(cut.begin(), cut.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        std::copy(cut.begin(), cut.end(), line.GetBufferSetLength(int(cut.size()))); // ASCII as it is
    else
        line = platform::FromGbk(cut);
}

std::size_t ForEachJobFileLine(std::string_view bytes,
                               const std::function<void(const CString &line, std::size_t start)> &take) {
    CString line;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = bytes.find('\n', start);
        if (feed == std::string_view::npos)
            break;
        ReadJobFileLine(bytes, start, feed, line);
        if (line.IsEmpty())
            break;
        take(line, start);
        start = feed + 1;
    }
    return start;
}

std::vector<CString> RecordFileLines(const CString &text) {
    std::vector<CString> lines;
    std::size_t holding = 0; // the lines up to the last one that holds anything
    for (int start = 0; start < text.GetLength();) {
        int feed = text.Find(L'\n', start);
        if (feed < 0)
            feed = text.GetLength();
        int end = feed;
        if (end > start && text[end - 1] == L'\r')
            --end;
        lines.push_back(text.Mid(start, end - start));
        if (!CString(lines.back()).Trim().IsEmpty())
            holding = lines.size();
        start = feed + 1;
    }
    lines.resize(holding);
    return lines;
}

JobFileLines SplitJobFile(const std::string &bytes) {
    JobFileLines out;
    out.readEnd = ForEachJobFileLine(bytes, [&out](const CString &line, std::size_t start) {
        out.lines.push_back(line);
        out.starts.push_back(start);
    });
    return out;
}

bool IsRecordFileHeader(const CString &line) {
    return line.Left(4) == L"Rem " && line.Find(L',') < 0;
}

bool UpdateRecordFileLine(std::string &bytes, const CSurveyRecord &original,
                          const CSurveyRecord *replacement) {
    // The fields a point line of the record file shares with the point file's line.
    enum { Name = 0, Code = 4, Antenna = 5, Time = 11, Date = 12, Shared = 13 };
    const JobFileLines file = SplitJobFile(bytes);
    std::size_t at = file.lines.size();
    std::vector<CString> fields;
    for (std::size_t i = file.lines.size(); i-- > 0 && at == file.lines.size();) {
        const CString &line = file.lines[i];
        if (IsRecordFileHeader(line))
            continue;
        fields = SplitFields(
            line, int(std::count(line.GetString(), line.GetString() + line.GetLength(), L',')) + 1);
        if (int(fields.size()) < Shared)
            continue;
        for (CString &field : fields)
            field.Trim();
        double antenna = 0.0;
        if (fields[Name] == original.szPointName && fields[Code] == original.szCode &&
            platform::ParseDouble(fields[Antenna].GetString(), antenna) &&
            std::fabs(antenna - original.dAntennaHeight) < 0.0005 && fields[Time] == original.szReadBack[5] &&
            fields[Date] == original.szReadBack[6])
            at = i;
    }
    if (at == file.lines.size())
        return false;
    const std::size_t start = file.starts[at];
    const std::size_t next = bytes.find('\n', start) + 1;
    std::string line;
    if (replacement) {
        // Only the three fields change: the others keep their text as written. The record file's height is
        // the antenna's, unreduced, so a new antenna height leaves it and changes the antenna field alone
        // (the mark's height follows from the two); the point file's height is the mark's and changes.
        std::vector<CString> written = SplitFields(file.lines[at], int(fields.size()));
        written[Name] = replacement->szPointName;
        written[Code] = replacement->szCode;
        written[Antenna].Format(L"%.3f", replacement->dAntennaHeight);
        CString text;
        for (std::size_t f = 0; f < written.size(); ++f)
            text += (f ? L"," : L"") + written[f];
        line = platform::ToGbk(text) + "\r\n";
    }
    bytes.replace(start, next - start, line);
    return true;
}

} // namespace korvel
