// The base station: the reference-station log (REFSTATIONA), the base-position checks of the PTNL line and
// the JRTK reply, the CPD base position, and the result files that record a base that moved or changed.
#include "receiver/CReceiverParser.h"

#include "common/BaseChange.h"
#include "common/CCoordSysParam.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "platform/CodePage.h"
#include "points/SolutionState.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"

#include <cmath>

namespace {

constexpr int kLogFields = 30;
constexpr int kResultLineBytes = 199; // bytes of a result-file line before its CR LF

const wchar_t *const kBaseCoordFile = L"basecoord.RTK";
const wchar_t *const kOldBaseFile = L"OldForAutoAdjust.dat";
const wchar_t *const kBaseKnownFile = L"BaseKnown.dat";

// Labels of the base-changed warning (the program's string-table texts 50003, 50004 and 50007); each ends in
// its colon, so the warning puts the value right after it.
const wchar_t *const kLabelCurrentBase = L"当前基站号:";
const wchar_t *const kLabelPreviousBase = L"上次基站号:";
const wchar_t *const kLabelBaseDistance = L"新旧基站距离:";
const wchar_t *const kParWriteError = L"写入par文件错误,请检查错误!";

bool IsBasePositionValid(double lat, double lon) {
    return !IsNoBasePosition(lat, lon);
}

// The base reported (identifier and earth-centred X, Y, Z, m) against the job's.
BaseChange JudgeJobBase(const CCoordSysParam &record, const CString &id, double X, double Y, double Z) {
    return JudgeBaseChange(JobHadBase(record.szBaseStationID), record.szBaseStationID, id,
                           X - record.szdBasePX, Y - record.szdBasePY, Z - record.szdBasePH);
}

double BaseDistance(const CCoordSysParam &record, double X, double Y, double Z) {
    double dx = X - record.szdBasePX, dy = Y - record.szdBasePY, dz = Z - record.szdBasePH;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The base-change tip's text, as each record kind lays it out: another station with both identifiers and
// the distance, a moved one with the distance alone (no identifier is shown for a base that kept its own,
// or whose lines name none); the reference-station log on two lines, the PTNL line and the JRTK reply on
// three with the unit.
struct TipLayout {
    const wchar_t *replaced; // new identifier, previous identifier, distance after their labels
    const wchar_t *moved;    // the distance after its label
};
constexpr TipLayout kLogTip{L"%s%s  %s%s\r\n%s%.3f", L"%s%.3f"};
constexpr TipLayout kLineTip{L"%s%s\r\n%s%s\r\n\r\n%s%.3f m", L"%s%.3f m"};

void TellBaseChange(IReceiverDecodeContext &context, BaseChange change, const TipLayout &layout,
                    const CString &newId, const CString &previousId, double distance) {
    if (change == BaseChange::Replaced)
        context.RaiseBaseChanged(change,
                                 FormatString(layout.replaced, kLabelCurrentBase, newId, kLabelPreviousBase,
                                              previousId, kLabelBaseDistance, distance));
    else if (change == BaseChange::Moved)
        context.RaiseBaseChanged(change, FormatString(layout.moved, kLabelBaseDistance, distance));
}

// The text between the first double quote of a field and the next one; empty without both quotes.
std::wstring_view QuotedText(std::wstring_view field) {
    std::size_t open = field.find(L'"');
    if (open == std::wstring_view::npos)
        return {};
    std::size_t close = field.find(L'"', open + 1);
    return close == std::wstring_view::npos ? std::wstring_view() : field.substr(open + 1, close - open - 1);
}

void StoreRecordBaseGrid(CCoordSysParam &record, const CReceiverParser::LocalProjection &grid) {
    record.szdBaseX = record.szdSx0 = grid.north;
    record.szdBaseY = record.szdSy0 = grid.east;
    record.szdBaseH = record.szdSh0 = grid.height;
}

} // namespace

void CReceiverParser::WriteResultLine(const wchar_t *fileName, const CString &text, bool append) {
    m_context.WriteResultLine(fileName, platform::ToGbk(text, kResultLineBytes) + "\r\n", append);
}

void CReceiverParser::BaseGridPosition(double Bdeg, double Ldeg, double H, double &x, double &y, double &h) {
    const CCoordSysParam &record = m_context.GetCoordSysParam();
    x = y = h = 0.0;
    m_transform.BlhToXyh(Bdeg, Ldeg, H, record, x, y, h);
    x += record.szdCorrectionX;
    y += record.szdCorrectionY;
    h += record.szdCorrectionH;
    SubtractHeightFit(record, x, y, h);
}

void CReceiverParser::WriteOldBase(const CCoordSysParam &record) {
    // The first base of a job has no earlier one: the new job's fixed station stands for none.
    if (!IsReportedBasePosition(record.szdBaseLat, record.szdBaseLon))
        return;
    double x = 0.0, y = 0.0, h = 0.0;
    BaseGridPosition(geodesy::PackedToDegrees(record.szdBaseLat), geodesy::PackedToDegrees(record.szdBaseLon),
                     record.szdBaseHgt, x, y, h);
    WriteResultLine(kOldBaseFile, FormatString(L"OldBase,%.3f,%.3f,%.3f,00000000", x, y, h), false);
}

void CReceiverParser::WriteBaseKnown(double Bdeg, double Ldeg, double H) {
    double x = 0.0, y = 0.0, h = 0.0;
    BaseGridPosition(Bdeg, Ldeg, H, x, y, h);
    WriteResultLine(kBaseKnownFile, FormatString(L"BaseKnown,%.3f,%.3f,%.3f,00000000", x, y, h), false);
}

// The new base into the project record in memory: earth-centred position, packed latitude and longitude,
// height, its plain projection as the base grid, the first source point and calibration slot 0, identifier.
void CReceiverParser::TakeOverBase(const CGnssSolution &solution, double packedLat, double packedLon,
                                   const LocalProjection &grid) {
    CCoordSysParam &record = m_context.GetCoordSysParam();
    record.szdBasePX = solution.dBaseEcefX;
    record.szdBasePY = solution.dBaseEcefY;
    record.szdBasePH = solution.dBaseEcefZ;
    record.szdBaseLat = packedLat;
    record.szdBaseLon = packedLon;
    record.szdBaseHgt = solution.dBaseHgt;
    StoreRecordBaseGrid(record, grid);
    m_context.SetCalibMeasuredBase(grid.north, grid.east, grid.height);
    record.szBaseStationID = solution.strBaseId;
}

// The CPD base position goes to the record's base grid and first source point and to the document's own
// base triple: the plain projection with the document's transform (the record's ellipsoid, the projection
// it holds), after the seven parameters when they are on.
void CReceiverParser::StoreBaseGrid(const CGnssSolution &solution) {
    CCoordSysParam &record = m_context.GetCoordSysParam();
    CCoordTransform &transform = m_context.GetTransform();
    transform.SetEllipsoid(record.szdDa, record.szdDf);
    LocalProjection grid =
        ProjectLocal(transform, record, solution.dBaseLat, solution.dBaseLon, solution.dBaseHgt);
    StoreRecordBaseGrid(record, grid);
    m_context.SetBaseGrid(grid.north, grid.east, grid.height);
}

// #REFSTATIONA,header...;status,X,Y,Z,health,station type,"id"*crc
// Split whole at ',': fields 10, 11, 12 hold X, Y, Z (m), 14 the station type, 15 the quoted identifier.
void CReceiverParser::ParseREFSTATIONA(const CString &line, CGnssSolution &solution) {
    constexpr int kX = 10, kY = 11, kZ = 12, kType = 14, kId = 15;
    std::wstring_view text = line.str();
    if (!VerifyLogCrc(text))
        return;
    CReceiverFields f(text, kLogFields);
    double X = f.Double(kX), Y = f.Double(kY), Z = f.Double(kZ);
    // All zeros is a receiver without a base yet; any other place off the earth is a damaged line.
    if (!f.IsNumber(kX) || !f.IsNumber(kY) || !f.IsNumber(kZ) ||
        (!(X == 0.0 && Y == 0.0 && Z == 0.0) && !EarthCentredOnEarth(X, Y, Z)))
        return;
    solution.dBaseEcefX = X;
    solution.dBaseEcefY = Y;
    solution.dBaseEcefZ = Z;
    solution.strBaseType = CString(f[kType]);
    solution.strBaseId = CString(QuotedText(f[kId]));

    CCoordSysParam &record = m_context.GetCoordSysParam();
    CCoordTransform &transform = m_context.GetTransform();
    transform.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    transform.SetProjection(record.szlTx, record.szlTy, record.szdCenter, record.szdTk, record.szdTlon,
                            record.szdTHigh);
    double Brad = 0.0, Lrad = 0.0, H = 0.0;
    transform.XyzToBlh(X, Y, Z, Brad, Lrad, H);
    if (!std::isfinite(Brad) || !std::isfinite(Lrad) || !std::isfinite(H))
        Brad = Lrad = H = 0.0; // the earth's centre (all zeros) has no latitude
    solution.dBaseLat = Brad * geodesy::kRadToDeg;
    solution.dBaseLon = Lrad * geodesy::kRadToDeg;
    solution.dBaseHgt = H;
    transform.SetEllipsoid(record.szdDa, record.szdDf);

    if (!IsBasePositionValid(solution.dBaseLat, solution.dBaseLon))
        return;
    m_context.SetBasePositionValid();
    if (solution.nState != kStateFixed)
        return;

    const BaseChange change = JudgeJobBase(record, solution.strBaseId, X, Y, Z);
    if (change != BaseChange::Same) {
        double packedLat = CCoordTransform::ConvertAngle(Brad, 0);
        double packedLon = CCoordTransform::ConvertAngle(Lrad, 0);
        WriteResultLine(
            kBaseCoordFile,
            FormatString(L"NowBase,%s,%s,%.3f,00000000,0,%.3f,%.3f,%.3f,%s,%02d:%02d:%05.2f,%d-%02d-%02d",
                         FormatString(L"%.8f", packedLat), FormatString(L"%.8f", packedLon),
                         solution.dBaseHgt, X, Y, Z, solution.strBaseId, solution.nHour, solution.nMinute,
                         solution.dSecond, solution.nYear, solution.nMonth, solution.nDay),
            true);

        TellBaseChange(m_context, change, kLogTip, solution.strBaseId, record.szBaseStationID,
                       BaseDistance(record, X, Y, Z));

        WriteOldBase(record);
        TakeOverBase(
            solution, packedLat, packedLon,
            ProjectLocal(transform, record, solution.dBaseLat, solution.dBaseLon, solution.dBaseHgt));
        if (!m_context.SaveCoordPar())
            m_context.ShowMessage(kParWriteError);
        m_context.AppendRawBaseRemark();
    }
    WriteBaseKnown(solution.dBaseLat, solution.dBaseLon, solution.dBaseHgt);
}

// $PTNL,GGK,time,date,lat,N,lon,W,quality,satellites,DOP,EHTheight,M: field 4 latitude ddmm.mmmm with its
// hemisphere in field 5, field 6 longitude dddmm.mmmm with field 7, the height after the first 'T' of its
// "EHT" field (for example "EHT35.120"). South and west give negative angles, as the reference-station
// log has them.
bool CReceiverParser::CheckBasePtnl(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kLogFields);
    if (!f.IsNumber(4) || !f.IsNumber(6))
        return false;
    double B = HemisphereDegreeMinutes(f[4], 2, f[5]);
    double L = HemisphereDegreeMinutes(f[6], 3, f[7]);
    // The ellipsoidal height stands in the field that begins with "EHT": field 11 of the GGK layout
    // (after the quality, the satellites and the DOP), field 8 in the short form; without one, field 8.
    std::wstring_view heightField = f[8];
    for (int k = 8; k < kLogFields; ++k)
        if (f[k].substr(0, 3) == L"EHT") {
            heightField = f[k];
            break;
        }
    std::size_t t = heightField.find(L'T');
    double H = 0.0;
    if (t != std::wstring_view::npos) {
        std::wstring_view rest = heightField.substr(t + 1);
        if (!ReadBaseHeight(rest.substr(0, rest.find(L'T')), H))
            return false;
    }
    return CheckBasePosition(B, L, H, solution);
}

// $JRTK,1 or 17,lat,lon,height: decimal degrees and metres; "FAILED" in field 2 when there is no base. A
// height that is no number (a byte changed on the way), or a line cut before its height, drops the line,
// as the angles do.
bool CReceiverParser::CheckBaseJrtk(const CString &line, CGnssSolution &solution) {
    constexpr int kHeightField = 4;
    CReceiverFields f(line.str(), kLogFields);
    if (f[2].find(L"FAILED") != std::wstring_view::npos)
        return true;
    double H = 0.0;
    if (!f.IsNumber(2) || !f.IsNumber(3) || f.Present() <= kHeightField ||
        !ReadBaseHeight(f[kHeightField], H))
        return false;
    return CheckBasePosition(f.Double(2), f.Double(3), H, solution);
}

bool CReceiverParser::CheckBasePosition(double Bdeg, double Ldeg, double H, CGnssSolution &solution) {
    if (!PositionOnEarth(Bdeg, Ldeg, H))
        return false;
    solution.dBaseLat = Bdeg;
    solution.dBaseLon = Ldeg;
    solution.dBaseHgt = H;

    CCoordSysParam &record = m_context.GetCoordSysParam();
    CCoordTransform &transform = m_context.GetTransform();
    transform.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    transform.BlhToXyz(Bdeg, Ldeg, H, solution.dBaseEcefX, solution.dBaseEcefY, solution.dBaseEcefZ);

    m_transform.SetEllipsoid(record.szdDa, record.szdDf);
    m_transform.SetProjection(record.szlTx, record.szlTy, record.szdCenter, record.szdTk, record.szdTlon,
                              record.szdTHigh);
    LocalProjection grid = ProjectLocal(m_transform, record, Bdeg, Ldeg, H);
    solution.dGaussX = grid.north;
    solution.dGaussY = grid.east;
    solution.dGaussH = grid.height;

    double x = 0.0, y = 0.0, h = 0.0;
    transform.BlhToXyh(Bdeg, Ldeg, H, record, x, y, h);
    solution.dX = x + record.szdCorrectionX;
    solution.dY = y + record.szdCorrectionY;
    solution.dH = h + record.szdCorrectionH;
    transform.SetEllipsoid(record.szdDa, record.szdDf);

    if (!IsBasePositionValid(Bdeg, Ldeg))
        return true;
    m_context.SetBasePositionValid();
    if (solution.nState < kStateDgps || solution.nState > kStateFixed)
        return true;
    double X = solution.dBaseEcefX, Y = solution.dBaseEcefY, Z = solution.dBaseEcefZ;
    // These lines name no station: the identifier is whatever the last reference-station line left.
    const BaseChange change = JudgeJobBase(record, solution.strBaseId, X, Y, Z);
    if (change == BaseChange::Same)
        return true;

    TellBaseChange(m_context, change, kLineTip, solution.strBaseId, record.szBaseStationID,
                   BaseDistance(record, X, Y, Z));

    WriteOldBase(record);
    TakeOverBase(solution, CCoordTransform::ConvertAngle(Bdeg / geodesy::kRadToDeg, 0),
                 CCoordTransform::ConvertAngle(Ldeg / geodesy::kRadToDeg, 0), grid);
    // Kept in the job's ".par" as the reference-station log keeps its base: a job opened at the next start
    // knows the base it worked on, and a base moved meanwhile is a changed base then too.
    if (!m_context.SaveCoordPar())
        m_context.ShowMessage(kParWriteError);
    WriteBaseKnown(Bdeg, Ldeg, H);
    return true;
}
