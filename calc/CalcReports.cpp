/*
 * Turns computed results into report text and comma-separated rows, and appends those rows to the
 * job's files. The labels come from the caller's texts, so the builders only place them beside the
 * numbers. Names and codes taken from the caller pass through RowField before they enter a row.
 * AppendResultRows alone touches files; the other functions only build strings.
 */
#include "calc/CalcReports.h"
#include "geodesy/GeodesyConstants.h"

#include "geodesy/CCoordTransform.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

namespace {
using geodesy::kDegToRad;
using platform::FixedText;
} // namespace

CString InverseReport(const CalcFlavour &f, const InverseResult &r, bool tabChange) {
    // Degrees and minutes arrive already floored, so %.0f prints them unchanged: 12 degrees 34
    // minutes 56.7 seconds gives "12.3456.7000".
    if (tabChange) {
        const DmsParts parts = SplitAzimuth(r.azimuth);
        return FormatString(L"%s\r\n %s:%.0f.%.0f%.4f\r\n %s:%s\r\n %s:%s\r\n", f.inverseTitle,
                            f.inverseAzimuth, parts.degrees, parts.minutes, parts.seconds, f.inverseDistance,
                            FixedText(r.distance, 4), f.inverseHeightDiff, FixedText(r.heightDiff, 4));
    }
    // FormatDms is handed radians while the result holds degrees, hence the factor.
    const CString dms = CCoordTransform::FormatDms(r.azimuth * kDegToRad);
    return FormatString(L"%s\r\n%s:%s\r\n %s:%s\r\n %s:%s\r\n", f.inverseTitle, f.inverseAzimuth, dms,
                        f.inverseDistance, FixedText(r.distance, 4), f.inverseHeightDiff,
                        FixedText(r.heightDiff, 4));
}

CString PointReport(const PointReportTexts &texts, bool blankBeforeColon, const CString &name, double x,
                    double y) {
    return FormatString(blankBeforeColon ? L"%s\r\n%s :%s\r\n%sX:%s\r\n%sY:%s\r\n"
                                         : L"%s\r\n%s:%s\r\n%sX:%s\r\n%sY:%s\r\n",
                        texts.title, texts.nameLabel, name, texts.coordLabel, FixedText(x, 4),
                        texts.coordLabel, FixedText(y, 4));
}

CString IntersectReport(const CalcFlavour &f, const CString &name, double x, double y, double h) {
    CString report = PointReport(f.intersect, true, name, x, y);
    // PointReport ends its text with CR LF, so the height line can follow directly.
    if (f.intersectHeight)
        report.AppendFormat(L"%s\r\nh:%s\r\n", f.intersectHeight, FixedText(h, 4).GetString());
    return report;
}

CString DeflectionReport(const CalcFlavour &f, double startDist, double endDist, double offset,
                         const CString &decimalText, const CString &dmsText) {
    return FormatString(L"%s\r\n%s:%s\r\n%s:%s\r\n%s:%s\r\n%s:%s\r\n%s:%s\r\n", f.deflectTitle,
                        f.deflectStart, FixedText(startDist, 4), f.deflectEnd, FixedText(endDist, 4),
                        f.deflectOffset, FixedText(offset, 4), f.deflectAngle, decimalText, f.deflectAngle,
                        dmsText);
}

CString RowField(const CString &text) {
    std::wstring s = text.str();
    // One character replaces one: "A,1" becomes "A 1" and a CR LF pair becomes two blanks.
    for (wchar_t &c : s)
        if (c == L',' || c == L'\r' || c == L'\n')
            c = L' ';
    return CString(s.c_str());
}

CString LibraryRow(const CCoordPoint &p) {
    return FormatString(L"0,%s,%s,%s,%s,%s\r\n", RowField(p.name), FixedText(p.x, 4), FixedText(p.y, 4),
                        FixedText(p.h, 4), RowField(p.code));
}

CString ResultRow(const CCoordPoint &p) {
    return FormatString(L"%s,%s,%s,%s,%s\r\n", RowField(p.name), FixedText(p.x, 4), FixedText(p.y, 4),
                        FixedText(p.h, 4), RowField(p.code));
}

CString MidpointLibraryRow(const CString &name, double x, double y) {
    // Three decimals match the rounding LineMidpoint applies to its result.
    return FormatString(L"0,%s,%s,%s,0.0,00000000\r\n", RowField(name), FixedText(x, 3), FixedText(y, 3));
}

CString MidpointResultRow(const CString &name, double x, double y) {
    return FormatString(L"%s,%s,%s,0.0,00000000\r\n", RowField(name), FixedText(x, 3), FixedText(y, 3));
}

CString JobLibraryPath(const CString &jobFolder, const CString &iniFileName) {
    // The dot survives the cut: "site.ini" gives "site." and then "site.lib". A name under three
    // characters is kept whole. The folder is joined without a separator, so it must end with its
    // own.
    CString name = iniFileName;
    if (name.GetLength() >= 3)
        name = name.Left(name.GetLength() - 3);
    return jobFolder + name + L"lib";
}

bool AppendResultRows(const CString &libraryPath, const CString &libraryRow, const CString &resultPath,
                      const CString &resultRow) {
    // The && fixes the order: a failed library append leaves the result file untouched, while a
    // failed second append leaves the library row in place.
    return platform::AppendToFile(libraryPath, platform::ToGbk(libraryRow)) &&
           platform::AppendToFile(resultPath, platform::ToGbk(resultRow));
}
