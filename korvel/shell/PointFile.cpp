/*
 * Converts between the text of a point file and survey records, and cuts a job file's bytes into
 * lines. Reading goes from SplitJobFile to ParsePointFileLine, which splits through SplitFields;
 * FormatPointFileLine is the way back. The field order is written out once in the parser and once
 * in the format string, so both must change together.
 */
#include "korvel/shell/PointFile.h"

#include "platform/CodePage.h"

#include <cwchar>

namespace korvel {
namespace {

constexpr int PointFields = 33;

double Number(const CString &text) {
    return std::wcstod(text.GetString(), nullptr);
}

// Base 10 is given so that leading zeros do not mean octal: "010" reads as 10.
int Whole(const CString &text) {
    return int(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace

std::vector<CString> SplitFields(const CString &line, int count) {
    // All count entries exist from the start, so callers may index up to count - 1 even on a short
    // line.
    std::vector<CString> fields(static_cast<std::size_t>(count));
    int field = 0, start = 0;
    const int length = line.GetLength();
    // i runs up to length itself so that the last field, which has no comma after it, is taken
    // too. With count 4, "a,,b" gives "a", "", "b", "".
    for (int i = 0; i <= length && field < count; ++i)
        if (i == length || line[i] == L',') {
            fields[std::size_t(field++)] = line.Mid(start, i - start);
            start = i + 1;
        }
    return fields;
}

CSurveyRecord ParsePointFileLine(const CString &line) {
    std::vector<CString> f = SplitFields(line, PointFields);
    for (CString &field : f)
        field.Trim();
    CSurveyRecord r;
    r.szPointName = f[0];
    r.dX = Number(f[1]);
    r.dY = Number(f[2]);
    r.dH = Number(f[3]);
    r.szCode = f[4];
    r.dAntennaHeight = Number(f[5]);
    // Indexes 6 to 12 here are the header's fields 7 to 13.
    for (int i = 0; i < 7; ++i)
        r.szReadBack[i] = f[std::size_t(6 + i)];
    r.nSmoothTaken = Whole(f[13]);
    r.nPointClass = Whole(f[14]);
    r.nFormatIndex = Whole(f[15]);
    r.nPointType = Whole(f[16]);
    r.dMileage = Number(f[17]);
    r.nPoleType = Whole(f[18]);
    r.nCrossCode = Whole(f[19]);
    r.dAngle = Number(f[20]);
    r.nFeatureCode = Whole(f[21]);
    r.dWidth = Number(f[22]);
    r.szAfterName = f[23];
    r.szBeferName = f[24];
    r.dMeasuredHeight = Number(f[25]);
    r.szStakeText1 = f[26];
    r.szStakeText2 = f[27];
    r.dOffsetDistance = Number(f[28]);
    r.dHeightDiff = Number(f[29]);
    r.szText2 = f[30];
    r.szText3 = f[31];
    r.szText1 = f[32];
    return r;
}

CString FormatPointFileLine(const CSurveyRecord &r) {
    CString line;
    // Numbers are rounded as they are written, so a mileage of 12.346 comes back as 12.35. The
    // closing comma starts a 34th, empty field, which the parser ignores.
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

// For "A\r\nB\r\n\r\nC" the lines are A and B, the starts 0 and 3, and readEnd is 6, where the
// empty line begins.
JobFileLines SplitJobFile(const std::string &bytes) {
    JobFileLines out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = bytes.find('\n', start);
        if (feed == std::string::npos)
            break;
        // The character before the line feed (the carriage return of CR LF) is no part of the line; a code
        // page 936 byte pair never holds a line feed, so the bytes can be cut before they are converted.
        CString line = platform::FromGbk(std::string_view(bytes).substr(start, feed - start));
        if (!line.IsEmpty())
            line = line.Left(line.GetLength() - 1);
        // Leaves before start moves on, so readEnd points at the empty line and not behind it.
        if (line.IsEmpty())
            break;
        out.lines.push_back(line);
        out.starts.push_back(start);
        start = feed + 1;
    }
    out.readEnd = start;
    return out;
}

} // namespace korvel
