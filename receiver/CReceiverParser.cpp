#include "receiver/CReceiverParser.h"

#include "common/CCoordSysParam.h"
#include "common/ReceiverKinds.h"
#include "geodesy/GeodesyConstants.h"
#include "points/SolutionState.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverRecordGrammar.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kGgaFields = 15;

struct GgaQuality {
    int nQuality;
    int nState;
};

// GGA quality indicator to state; every other non-zero quality (3, 5 and up) is a float solution.
constexpr GgaQuality kGgaQualities[] = {
    {0, kStateNone}, {1, kStateSingle}, {2, kStateDgps}, {4, kStateFixed}};

int StateOfGgaQuality(int quality) {
    for (const GgaQuality &q : kGgaQualities)
        if (q.nQuality == quality)
            return q.nState;
    return kStateFloat;
}

} // namespace

CReceiverParser::CReceiverParser(IReceiverDecodeContext &context) : m_context(context) {}

CReceiverParser::~CReceiverParser() = default;

namespace {

template <typename Ch> std::basic_string_view<Ch> FromDollar(std::basic_string_view<Ch> text) {
    const std::size_t dollar = text.find(Ch('$'));
    return dollar == std::basic_string_view<Ch>::npos ? text : text.substr(dollar);
}

// The end of a sentence whose checksum holds (the position after its two digits); 0 when the text does not
// start with a whole sentence of the grammar (ReceiverRecordGrammar.h).
template <typename Ch> std::size_t NmeaChecksumEnd(std::basic_string_view<Ch> text) {
    if (text.empty() || (text[0] != Ch('$') && text[0] != Ch('!')))
        return 0;
    return WholeReceiverRecordLength(text);
}

template <typename Ch> bool NmeaChecksumHolds(std::basic_string_view<Ch> text) {
    return NmeaChecksumEnd(text) != 0;
}

// The end of a log whose CRC holds (the position after its hexadecimal digits); 0 when it fails.
template <typename Ch> std::size_t LogCrcEnd(std::basic_string_view<Ch> text) {
    if (text.empty() || text[0] == Ch('$') || text[0] == Ch('!'))
        return 0;
    return WholeReceiverRecordLength(text);
}

// The first whole record of the line opened directly before the tag, by the grammar: what follows its check
// on its line (the line's end, a record glued on) is none of it, nor is anything before its opener, so that
// what is decoded is the text that was checked. A record holding another opener before its '*' is none.
template <typename Ch>
std::optional<std::basic_string_view<Ch>> CheckedRecordOf(std::basic_string_view<Ch> line,
                                                          std::basic_string_view<Ch> tag,
                                                          CReceiverParser::RecordCheck check) {
    using View = std::basic_string_view<Ch>;
    const bool sentence = check == CReceiverParser::RecordCheck::Sentence;
    const auto opens = [sentence](Ch c) { return sentence ? c == Ch('$') || c == Ch('!') : c == Ch('#'); };
    const auto checked = [sentence](View text) -> std::optional<View> {
        const std::size_t end = sentence ? NmeaChecksumEnd(text) : LogCrcEnd(text);
        return end != 0 ? std::optional<View>(text.substr(0, end)) : std::nullopt;
    };
    bool opened = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!opens(line[at]) || line.substr(at + 1, tag.size()) != tag)
            continue;
        opened = true;
        if (auto record = checked(line.substr(at)))
            return record;
    }
    if (opened)
        return std::nullopt;
    return checked(sentence ? FromDollar(line) : line);
}

} // namespace

std::wstring_view CReceiverParser::StripToDollar(std::wstring_view text) {
    return FromDollar(text);
}
std::string_view CReceiverParser::StripToDollar(std::string_view text) {
    return FromDollar(text);
}

std::optional<std::wstring_view> CReceiverParser::CheckedRecord(std::wstring_view line, std::wstring_view tag,
                                                                RecordCheck check) {
    return CheckedRecordOf(line, tag, check);
}
std::optional<std::string_view> CReceiverParser::CheckedRecord(std::string_view line, std::string_view tag,
                                                               RecordCheck check) {
    return CheckedRecordOf(line, tag, check);
}

bool CReceiverParser::VerifyNmeaChecksum(std::wstring_view text) {
    return NmeaChecksumHolds(text);
}
bool CReceiverParser::VerifyNmeaChecksum(std::string_view text) {
    return NmeaChecksumHolds(text);
}

bool CReceiverParser::PositionOnEarth(double latitude, double longitude, double height) {
    return std::fabs(latitude) <= geodesy::kMaxLatitudeDeg &&
           std::fabs(longitude) <= geodesy::kMaxLongitudeDeg && height >= kLowestHeight &&
           height <= kHighestHeight;
}

bool CReceiverParser::EarthCentredOnEarth(double X, double Y, double Z) {
    if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z))
        return false;
    CCoordTransform wgs84;
    wgs84.SetEllipsoid(geodesy::kWgs84SemiMajor, geodesy::kWgs84InvFlattening);
    double B = 0.0, L = 0.0, H = 0.0;
    wgs84.XyzToBlh(X, Y, Z, B, L, H);
    return PositionOnEarth(B * geodesy::kRadToDeg, L * geodesy::kRadToDeg, H);
}

double CReceiverParser::DegreeMinutes(std::wstring_view field, int degreeDigits) {
    std::size_t digits = std::size_t(degreeDigits);
    return LeadingIntOf(field, 0, digits) + LeadingDoubleOf(field, digits) * geodesy::kDegPerMinute;
}

double CReceiverParser::HemisphereDegreeMinutes(std::wstring_view field, int degreeDigits,
                                                std::wstring_view hemisphere) {
    const double degrees = DegreeMinutes(field, degreeDigits);
    const bool negative = !hemisphere.empty() && (hemisphere[0] == L'S' || hemisphere[0] == L'W');
    return negative ? -std::fabs(degrees) : degrees;
}

CReceiverParser::LocalClock CReceiverParser::LocalClockOf(int hour, int minute, double timeZone) {
    constexpr long long kMinutesPerDay = kHoursPerDay * 60;
    const double zoneMinutes =
        std::isfinite(timeZone) && std::fabs(timeZone) < 1e6 ? std::round(timeZone * 60.0) : 0.0;
    const long long total = hour * 60LL + minute + static_cast<long long>(zoneMinutes);
    long long days = total / kMinutesPerDay;
    long long inDay = total % kMinutesPerDay;
    if (inDay < 0) {
        inDay += kMinutesPerDay;
        --days;
    }
    return LocalClock{int(inDay / 60), int(inDay % 60), int(days)};
}

namespace {

template <typename Ch>
void SetTimeOfDayOf(std::basic_string_view<Ch> field, double timeZone, CGnssSolution &solution) {
    const CReceiverParser::LocalClock local =
        CReceiverParser::LocalClockOf(LeadingIntOf(field, 0, 2), LeadingIntOf(field, 2, 2), timeZone);
    solution.nHour = local.hour;
    solution.nMinute = local.minute;
    solution.dSecond = LeadingDoubleOf(field, 4);
}

} // namespace

void CReceiverParser::SetTimeOfDay(std::wstring_view field, double timeZone, CGnssSolution &solution) {
    SetTimeOfDayOf(field, timeZone, solution);
}
void CReceiverParser::SetTimeOfDay(std::string_view field, double timeZone, CGnssSolution &solution) {
    SetTimeOfDayOf(field, timeZone, solution);
}

void CReceiverParser::ParseGGA(const CString &line, CGnssSolution &solution) {
    TakeGGA(line, solution);
}

bool CReceiverParser::TakeGGA(const CString &line, CGnssSolution &solution) {
    return TakeGgaOf(std::wstring_view(line.str()), solution);
}

bool CReceiverParser::TakeGGA(std::string_view line, CGnssSolution &solution) {
    return TakeGgaOf(line, solution);
}

template <typename Ch>
bool CReceiverParser::TakeGgaOf(std::basic_string_view<Ch> line, CGnssSolution &solution) {
    constexpr int kTime = 1, kLat = 2, kNS = 3, kLon = 4, kEW = 5, kQuality = 6, kAltitude = 9, kGeoid = 11,
                  kAge = 13;
    if (m_context.GetReceiverType() == kTypeAsciiLogs)
        return false; // that receiver type reports its position by BESTPOSA
    static constexpr Ch kTag[] = {'G', 'P', 'G', 'G', 'A'};
    const auto record =
        CheckedRecord(line, std::basic_string_view<Ch>(kTag, std::size(kTag)), RecordCheck::Sentence);
    if (!record)
        return false;
    CReceiverFieldsOf<Ch> f(*record, kGgaFields);
    const int quality = f.Int(kQuality);
    const double undulation = f.Double(kGeoid);
    // Each position field read once, with its check: one number, minutes below 60.
    double lat = 0.0, lon = 0.0, altitude = 0.0;
    const bool position = ReadDegreeMinutes(f[kLat], 2, lat) && ReadDegreeMinutes(f[kLon], 3, lon) &&
                          f.NumberOrEmpty(kAltitude, altitude);
    if (quality != 0 && !(position && PositionOnEarth(lat, lon, altitude) &&
                          PositionOnEarth(lat, lon, altitude + undulation)))
        return false;
    SetTimeOfDay(f[kTime], m_context.GetTimeZone(), solution);
    if (!f[kTime].empty())
        SetLocalDateOfUtcTime(f[kTime], m_context.GetTimeZone(), solution);
    solution.nState = StateOfGgaQuality(quality);
    solution.strStatus = SolutionStateText(solution.nState);
    if (quality != 0) {
        // The angles stay unsigned beside their letters; the letters go with them, so that a sentence
        // without a fix leaves the kept position signed as it was.
        solution.dUndulation = undulation;
        solution.dLat = lat;
        solution.dLon = lon;
        SetReceiverText(solution.strNS, f.First(kNS));
        SetReceiverText(solution.strEW, f.First(kEW));
        solution.dHgt = altitude + undulation;
    }
    m_context.SetNewEpoch();
    ConvertPosition(m_context.GetTransform(), solution, true); // also for quality 0: the kept position again
    solution.nDiffAge = f.Int(kAge);
    m_context.SetLatestSolution(solution);
    return true;
}

void CReceiverParser::ConvertPosition(CCoordTransform &transform, CGnssSolution &solution, bool heightFit) {
    const CCoordSysParam &record = m_context.GetCoordSysParam();
    transform.SetEllipsoid(record.szdDa, record.szdDf);
    transform.SetProjection(record.szlTx, record.szlTy, record.szdCenter, record.szdTk, record.szdTlon,
                            record.szdTHigh);
    // South and west negative: the hemisphere letters of a position sentence sign the angles here.
    const double lat = SignedLatitude(solution), lon = SignedLongitude(solution);
    LocalProjection local = ProjectLocal(transform, record, lat, lon, solution.dHgt);
    solution.dGaussX = local.north;
    solution.dGaussY = local.east;
    solution.dGaussH = local.height;

    // The grid position of the WGS84 position. With seven parameters its first step is the same datum shift
    // just made, so the grid conversion continues from the local position instead of shifting again.
    double x = 0.0, y = 0.0, h = 0.0;
    if (record.nSevenPar != 0) {
        CCoordSysParam withoutShift = record;
        withoutShift.nSevenPar = 0;
        transform.BlhToXyh(local.latitude, local.longitude, local.height, std::move(withoutShift), x, y, h);
    } else {
        // The grid's projection, where it is the one just made, is not made again.
        transform.BlhToXyhProjected(lat, lon, solution.dHgt, record, local.north, local.east, x, y, h);
    }
    solution.dX = x + record.szdCorrectionX;
    solution.dY = y + record.szdCorrectionY;
    solution.dH = h + record.szdCorrectionH;
    if (heightFit)
        SubtractHeightFit(record, solution.dX, solution.dY, solution.dH);
}

CReceiverParser::LocalProjection CReceiverParser::ProjectLocal(CCoordTransform &transform,
                                                               const CCoordSysParam &record, double Bdeg,
                                                               double Ldeg, double H) {
    if (record.nSevenPar != 0)
        transform.Wgs84ToLocalBlh(Bdeg, Ldeg, H, record);
    LocalProjection local{Bdeg, Ldeg, 0.0, 0.0, H};
    transform.GaussForward(Bdeg, Ldeg, local.north, local.east);
    return local;
}

void CReceiverParser::SubtractHeightFit(const CCoordSysParam &record, double x, double y, double &h) {
    if (record.nNiheMode != 1)
        return;
    CCoordTransform &documentTransform = m_context.GetTransform();
    documentTransform.SetHeightFitParams(record.szdNiheA0, record.szdNiheA1, record.szdNiheA2,
                                         record.szdNiheA3, record.szdNiheA4, record.szdNiheA5,
                                         record.szdNiheX0, record.szdNiheY0);
    h -= documentTransform.EvalHeightFit(x, y);
}
