/*
 * Turns a stored survey point into text lines for the job's data file and for the .RTK and .BLH
 * files beside it, and appends them. The Appends methods only collect paths and bytes; the methods
 * that write then hand the whole list to one AppendToFiles call. SurveyPointLinesFit runs the same
 * builders only to measure the lines. An averaged point takes its .RTK and .BLH lines from
 * m_epochs, which must be filled beforehand, but its plane line from storeSolution.
 */
#include "points/CRawDataFile.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"

#include "geodesy/CCoordTransform.h"
#include "platform/CFile.h"
#include "platform/CodePage.h"
#include "platform/FileAppend.h"
#include "platform/FileSystem.h"
#include "points/EpochAverager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using geodesy::kDegToRad;

// Packed degrees d.mmssssss of an angle in decimal degrees, as "%.10f" text.
CString PackedText(double degrees) {
    // The ten decimals are two for minutes, two for seconds and six for the fraction of a second:
    // 30.5125 degrees are 30 degrees 30 minutes 45 seconds, written 30.3045000000.
    return FormatString(L"%.10f", geodesy::DegreesToPacked(degrees, geodesy::PiValue::Full, false));
}

// Packed degrees of an angle in radians, as "%.10f" text.
CString PackedTextFromRadians(double radians) {
    return FormatString(L"%.10f", CCoordTransform::ConvertAngle(radians, 0));
}

// A line cut at maxBytes; fit, when given, is cleared when the line is longer.
std::string LineBytes(const CString &line, std::size_t maxBytes, bool *fit = nullptr) {
    // The limit counts GBK bytes, in which a Chinese character takes two. The flag is only cleared
    // here, so a caller sets it to true once and can pass it through several lines.
    if (fit && platform::ToGbk(line).size() > maxBytes)
        *fit = false;
    // The line end is added after the cut, so a cut line still ends properly; the result can be
    // maxBytes plus two bytes long.
    return platform::ToGbk(line, maxBytes) + "\r\n";
}

// The first bytes of a file that is not there yet; nothing when it is.
std::string StartWhenMissing(const CString &path, const std::string &header) {
    return platform::FileExists(path) ? std::string() : header;
}

// The suffix that every raw and local-datum point line ends with.
CString StoreKindSuffix(const StoreKindRecord &k) {
    // Each suffix brings its own leading comma. The kind comes first and tells how many fields
    // follow: none for a normal point, six for an offset one, two each for averaged and automatic
    // ones. Any other kind adds nothing.
    switch (k.kind) {
    case kStoreNormal:
        return FormatString(L",%d", k.kind);
    case kStoreOffset:
        return FormatString(L",%d,%d,%.4f,%.4f,%.4f,%.4f,%.4f", k.kind, k.offsetDirection, k.offsetDistance,
                            k.offsetAngle, k.offsetVertical, k.offsetRefX, k.offsetRefY);
    case kStoreAveraged:
        return FormatString(L",%d,%d,%d", k.kind, k.smoothCount, k.smoothRemaining);
    case kStoreAutomatic:
        return FormatString(L",%d,%d,%d", k.kind, k.autoBy, k.autoInterval);
    default:
        return CString();
    }
}

// The job's base, its grid and its latitude, longitude and height from the one record; zeros while its
// receiver has reported none (the new job's fixed station is no base).
CCoordSysParam ReportedBase(const CCoordSysParam &p) {
    CCoordSysParam base;
    base.szdBaseX = base.szdBaseY = base.szdBaseH = base.szdBaseLat = base.szdBaseLon = base.szdBaseHgt = 0.0;
    base.szBaseStationID = p.szBaseStationID;
    if (HasReportedBase(p))
        CopyBaseStation(base, p);
    return base;
}

CString NormalBaseLine(const CCoordSysParam &p) {
    const CCoordSysParam base = ReportedBase(p);
    return FormatString(L"Rem BaseStation  %.3f  %.3f  %.3f  %.8f  %.8f  %.3f  %s", base.szdBaseX,
                        base.szdBaseY, base.szdBaseH, base.szdBaseLat, base.szdBaseLon, base.szdBaseHgt,
                        base.szBaseStationID);
}

std::string NormalHeader(const RawDataInputs &in) {
    return LineBytes(FormatString(L"Rem Version      Lumvex2.0 Ver: %s", in.buildDate),
                     CRawDataFile::kOtherLineBytes) +
           LineBytes(NormalBaseLine(in.coordParam), CRawDataFile::kOtherLineBytes);
}

// Used only when the .RTK file does not exist yet, so it records the job's parameters as they were
// then. Both kinds of store share that file: an averaged point added to one begun by a
// single-epoch point leaves the shorter header standing.
std::string AveragedHeader(const RawDataInputs &in) {
    const CCoordSysParam &p = in.coordParam;
    const CGnssSolution &s = in.storeSolution;
    // One base: its grid and its angles from the same record, never the job's grid beside another
    // receiver's (or no receiver's) angles.
    const CCoordSysParam base = ReportedBase(p);
    const CString lines[] = {
        L"Rem Version      Ver1.00.050106",
        FormatString(L"Rem DataTime     %d-%02d-%02d  %02d:%02d:%.2f", s.nYear, s.nMonth, s.nDay, s.nHour,
                     s.nMinute, s.dSecond),
        FormatString(L"Rem Datums       %d  %.1f  %.9f", p.nCoord, p.szdDa, p.szdDf),
        FormatString(L"Rem Projection   %.4f  %ld  %ld  %.4f  %.4f", p.szdCenter, p.szlTx, p.szlTy, p.szdTk,
                     p.szdTlon),
        FormatString(L"Rem Seven        %d  %.8f  %.8f  %.8f  %.8f  %.8f  %.8f  %.8f", p.nSevenPar, p.szddx,
                     p.szddy, p.szddz, p.szdWx, p.szdWy, p.szdWz, p.szddK),
        FormatString(L"Rem Difang       %d  %.4f  %.4f  %.8f  %.8f", p.nDifang, p.szdCx1, p.szdCy1, p.szdCa1,
                     p.szdCk1),
        FormatString(L"Rem Nihe         %d  %.8f  %.8f  %.8f  %.8f  %.8f  %.8f  %.8f   %.8f", p.nNiheMode,
                     p.szdNiheA0, p.szdNiheA1, p.szdNiheA2, p.szdNiheA3, p.szdNiheA4, p.szdNiheA5,
                     p.szdNiheX0, p.szdNiheY0),
        FormatString(L"Rem BaseStation  %.3f  %.3f  %.3f  %.8f  %.8f  %.3f", base.szdBaseX, base.szdBaseY,
                     base.szdBaseH, base.szdBaseLat, base.szdBaseLon, base.szdBaseHgt),
    };
    std::string bytes;
    for (const CString &line : lines)
        bytes += LineBytes(line, CRawDataFile::kOtherLineBytes);
    return bytes;
}

// Latitude and longitude are in radians here but in degrees in CGnssSolution, so these go through
// PackedTextFromRadians and those through PackedText.
struct LocalBlh {
    double latRad = 0.0;
    double lonRad = 0.0;
    double height = 0.0;
};

// A grid position of the job's plain projection (no four parameters, shift or height surface applied) to
// the geodetic coordinates of the job's datum.
LocalBlh GridToLocal(const CCoordSysParam &p, double x, double y, double h) {
    CCoordTransform t;
    LocalBlh out;
    t.XyhToLocalBlh(x, y, h, p, out.latRad, out.lonRad, out.height);
    return out;
}

// A stored point's grid position (after the calibration shift and the height surface) to the geodetic
// coordinates of the job's datum: what the seven parameters made of the receiver's position, not the
// receiver's WGS84 position again.
LocalBlh SurveyedToLocal(const CCoordSysParam &p, double x, double y, double h) {
    CCoordTransform t;
    LocalBlh out;
    t.SurveyedXyhToLocalBlh(x, y, h, p, out.latRad, out.lonRad, out.height);
    return out;
}

// The caller picks the format of the seconds: 5.5 becomes 05.50 with %05.2f and 5.50 with %.2f. No
// comma follows the time.
CString TimeText(const CGnssSolution &s, const wchar_t *secondFormat) {
    return FormatString(L"%02d:%02d:", s.nHour, s.nMinute) + FormatString(secondFormat, s.dSecond);
}

} // namespace

// The last four characters are dropped without a look at them, so the path must end in a dot and
// three letters: job.dat gives job.RTK. The bound of zero keeps a shorter path from giving a
// negative length.
CString CRawDataFile::RawPath(const CString &dataFilePath) {
    return dataFilePath.Left(std::max(0, dataFilePath.GetLength() - 4)) + L".RTK";
}

CString CRawDataFile::LocalDatumPath(const CString &dataFilePath) {
    return dataFilePath.Left(std::max(0, dataFilePath.GetLength() - 4)) + L".BLH";
}

bool CRawDataFile::AppendPlanePoint(const RawDataInputs &in) {
    std::vector<platform::FileAppend> appends;
    PlanePointAppends(in, appends);
    return platform::AppendToFiles(appends, &m_strFailedFile);
}

bool CRawDataFile::AppendRawPoint(const RawDataInputs &in, int flag) {
    std::vector<platform::FileAppend> appends;
    // A non-zero flag stores no point: the .RTK file gets the current base line, after a header if
    // it is new, and the .BLH entry carries no bytes.
    if (flag != 0) {
        appends.push_back(
            {RawPath(in.dataFilePath), StartWhenMissing(RawPath(in.dataFilePath), NormalHeader(in)) +
                                           LineBytes(NormalBaseLine(in.coordParam), kOtherLineBytes)});
        appends.push_back({LocalDatumPath(in.dataFilePath), std::string()});
    } else {
        RawPointAppends(in, appends);
    }
    return platform::AppendToFiles(appends, &m_strFailedFile);
}

bool CRawDataFile::AppendRawPointV1(const RawDataInputs &in) {
    std::vector<platform::FileAppend> appends;
    RawPointV1Appends(in, appends);
    return platform::AppendToFiles(appends, &m_strFailedFile);
}

bool CRawDataFile::AppendSurveyPoint(const RawDataInputs &in, bool averaged) {
    std::vector<platform::FileAppend> appends;
    PlanePointAppends(in, appends);
    if (averaged)
        RawPointV1Appends(in, appends);
    else
        RawPointAppends(in, appends);
    return platform::AppendToFiles(appends, &m_strFailedFile);
}

// Must choose the same builders as AppendSurveyPoint, or its answer says nothing about the lines
// written. Ask it first, because the append cuts a long line without reporting it. Header lines
// are not judged.
bool CRawDataFile::SurveyPointLinesFit(const RawDataInputs &in, bool averaged) const {
    std::vector<platform::FileAppend> appends;
    bool fit = true;
    PlanePointAppends(in, appends, &fit);
    if (averaged)
        RawPointV1Appends(in, appends, &fit);
    else
        RawPointAppends(in, appends, &fit);
    return fit;
}

void CRawDataFile::PlanePointAppends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                                     bool *fit) const {
    const CGnssSolution &s = in.storeSolution;
    const CCoordSysParam &p = in.coordParam;
    // The distance from the base, empty while the job's receiver has reported none.
    CString baseline;
    if (HasReportedBase(p)) {
        double azimuth = 0.0;
        double distance = 0.0;
        // dGaussX and dGaussY are used instead of dX and dY because they carry no four parameters
        // or correction, which would enter the distance. Heights take no part, and the azimuth
        // goes unused.
        CCoordTransform::AzimuthDistance(s.dGaussX, s.dGaussY, p.szdBaseX, p.szdBaseY, azimuth, distance);
        baseline = FormatString(L"%.3f", distance);
    }
    // Only this line has the antenna height taken off: dH 52.300 with an antenna of 1.800 gives
    // 50.500, and 1.800 follows in a later field. The .RTK and .BLH lines keep the full height
    // with the antenna height beside it.
    const CString line =
        FormatString(L"%s,%.3f,%.3f,%.3f,%s,%d,%.3f,%.3f,%d,%.02f,", SurveyFieldText(in.pointName), s.dX,
                     s.dY, s.dH - in.antennaHeight, SurveyFieldText(in.pointCode), s.nState, s.dHrms, s.dVrms,
                     s.nSatUsed, s.dPdop) +
        TimeText(s, L"%05.2f") +
        FormatString(L",%.4f,%.4f,%.3f,%d,%s", s.dReserved1, s.dReserved2, in.antennaHeight, in.smoothCount,
                     baseline.GetString());
    appends.push_back({in.dataFilePath, LineBytes(line, kDataLineBytes, fit)});
}

void CRawDataFile::RawPointAppends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                                   bool *fit) const {
    const CString rawPath = RawPath(in.dataFilePath);
    const CString blhPath = LocalDatumPath(in.dataFilePath);
    const CGnssSolution &s = in.storeSolution;
    const CCoordSysParam &p = in.coordParam;
    const CString suffix = StoreKindSuffix(in.storeKind);
    const CString name = SurveyFieldText(in.pointName);
    const CString code = SurveyFieldText(in.pointCode);

    // The line has no field for the hemisphere letter, so the sign must carry it: a dLat of 33.5
    // with strNS "S" is packed from -33.5.
    const CString rawLine =
        FormatString(L"%s,%s,%s,%.3f,%s,%.3f,%d,%.3f,%.3f,%d,%.3f,", name, PackedText(SignedLatitude(s)),
                     PackedText(SignedLongitude(s)), s.dHgt, code, in.antennaHeight, s.nState, s.dHrms,
                     s.dVrms, s.nSatUsed, s.dPdop) +
        TimeText(s, L"%05.2f") + suffix;

    // The final grid values go in, because this conversion takes the calibration shift and the
    // height surface off again. dH still contains the antenna height, as dHgt does in the raw
    // line.
    const LocalBlh local = SurveyedToLocal(p, s.dX, s.dY, s.dH);
    const CString blhLine =
        FormatString(L"%s,%s,%s,%.3f,%s,%.3f,%d,%.3f,%.3f,%d,%.2f,", name,
                     PackedTextFromRadians(local.latRad), PackedTextFromRadians(local.lonRad), local.height,
                     code, in.antennaHeight, s.nState, s.dHrms, s.dVrms, s.nSatUsed, s.dPdop) +
        TimeText(s, L"%05.2f") + suffix;

    appends.push_back(
        {rawPath, StartWhenMissing(rawPath, NormalHeader(in)) + LineBytes(rawLine, kOtherLineBytes, fit)});
    appends.push_back({blhPath, LineBytes(blhLine, kOtherLineBytes, fit)});
}

void CRawDataFile::RawPointV1Appends(const RawDataInputs &in, std::vector<platform::FileAppend> &appends,
                                     bool *fit) const {
    const CString rawPath = RawPath(in.dataFilePath);
    const CString blhPath = LocalDatumPath(in.dataFilePath);
    // The header is prepared even without epochs; a new .RTK file then gets the header alone and
    // an existing one no bytes.
    std::string rawBytes = StartWhenMissing(rawPath, AveragedHeader(in));
    std::string blhBytes;
    if (!m_epochs.empty()) {
        const CString name = SurveyFieldText(in.pointName);
        const CString code = SurveyFieldText(in.pointCode);
        const wchar_t *const epochFormat = L"%s,%s,%s,%.3f,%s,%.3f,%d,%.3f,%.3f,%d,%.2f,";
        for (const CGnssSolution &e : m_epochs) {
            // Each epoch ends with its own mark, count and index, not with the suffix made from
            // in.storeKind: the first of ten epochs marked 3 ends in ,3,10,1.
            const CString tail = TimeText(e, L"%.2f") +
                                 FormatString(L",%d,%d,%d", e.nStoreKind, e.nSmoothCount, e.nSmoothIndex);
            rawBytes += LineBytes(FormatString(epochFormat, name, PackedText(SignedLatitude(e)),
                                               PackedText(SignedLongitude(e)), e.dHgt, code, in.antennaHeight,
                                               e.nState, e.dHrms, e.dVrms, e.nSatUsed, e.dPdop) +
                                      tail,
                                  kOtherLineBytes, fit);
            const LocalBlh local = SurveyedToLocal(in.coordParam, e.dX, e.dY, e.dH);
            blhBytes +=
                LineBytes(FormatString(epochFormat, name, PackedTextFromRadians(local.latRad),
                                       PackedTextFromRadians(local.lonRad), local.height, code,
                                       in.antennaHeight, e.nState, e.dHrms, e.dVrms, e.nSatUsed, e.dPdop) +
                              tail,
                          kOtherLineBytes, fit);
        }
        // The mean follows its epochs in the .RTK file only. Its single closing field 1, where the
        // epoch lines have three, tells it apart from them.
        const CGnssSolution mean = MeanEpoch(m_epochs);
        rawBytes += LineBytes(
            FormatString(L"%s,%s,%s,%s,%s,%.3f,%d,%.3f,%.3f,%d,%.2f,", name, PackedText(SignedLatitude(mean)),
                         PackedText(SignedLongitude(mean)), FormatString(L"%.3f", mean.dHgt), code,
                         in.antennaHeight, mean.nState, mean.dHrms, mean.dVrms, mean.nSatUsed, mean.dPdop) +
                TimeText(mean, L"%.2f") + L",1",
            kOtherLineBytes, fit);
    }
    appends.push_back({rawPath, std::move(rawBytes)});
    appends.push_back({blhPath, std::move(blhBytes)});
}

bool CRawDataFile::SaveRightBase(const RawDataInputs &in) {
    // The known base triple is the base's plain projection (seven parameters, then the projection, as the
    // base-position decoders and a job's opening compute it): no four parameters, calibration shift or
    // height surface were ever applied to it, so its latitude and longitude undo none of them. They are
    // the base's position in the job's datum, as the local-datum file holds its points.
    CCoordSysParam plain = in.coordParam;
    // Zero turns the four parameters off for this conversion; it is set on a copy, so the job's
    // own parameters stay as they are.
    plain.nDifang = 0;
    const double x = in.knownBase[0];
    const double y = in.knownBase[1];
    const double h = in.knownBase[2];
    const LocalBlh local = GridToLocal(plain, x, y, h);
    // The file name is joined on directly, so resultFolder must already end with its separator. A
    // second call adds a line to both files and replaces nothing.
    const CString datPath = in.resultFolder + L"RightBase.dat";
    const CString rtkPath = in.resultFolder + L"RightBase.RTK";
    const CString datLine = FormatString(L"RightBase,%.3f,%.3f,%.3f,00000000", x, y, h);
    const CString rtkLine =
        FormatString(L"RightBase,%s,%s,%.3f,00000000", PackedTextFromRadians(local.latRad),
                     PackedTextFromRadians(local.lonRad), local.height);
    return platform::AppendToFiles(
        {{datPath, LineBytes(datLine, kOtherLineBytes)}, {rtkPath, LineBytes(rtkLine, kOtherLineBytes)}},
        &m_strFailedFile);
}

// Expects the layout of __DATE__: month name at 0, day at 4, year at 7, eleven characters in all.
// An unknown month name counts as January, and a shorter text leaves day and year at zero.
CString FormatBuildDate(const char *compilerDate) {
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 1;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(compilerDate, kMonths[i], 3) == 0)
            month = i + 1;
    int day = 0;
    int year = 0;
    if (std::strlen(compilerDate) >= 11) {
        // atoi skips the blank that __DATE__ puts before a one-digit day and stops at the one
        // after it, so " 5" is printed as 05.
        day = std::atoi(compilerDate + 4);
        year = std::atoi(compilerDate + 7);
    }
    return FormatString(L"%d.%02d.%02d", year, month, day);
}

// Blanks around a name are dropped when the data file is read back, so a name to be compared with
// stored ones must lose them too: " P1 " and "P1" are one point.
CString SurveyNameText(const CString &text) {
    CString name = SurveyFieldText(text);
    name.Trim();
    return name;
}

// A comma or line break left in a name would shift the fields or split the line, so each is
// replaced one for one. The full-width comma and quotation mark take two GBK bytes instead of one,
// which brings the line limit nearer.
CString SurveyFieldText(const CString &text) {
    CString field = text;
    field.Replace(L',', L'\uFF0C');
    field.Replace(L'"', L'\uFF02');
    field.Replace(L'\r', L' ');
    field.Replace(L'\n', L' ');
    return field;
}
