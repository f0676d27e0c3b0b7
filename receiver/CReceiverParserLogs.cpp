// NovAtel-style ASCII logs (BESTPOSA) with their CRC-32, and the NAVPOS line.
#include "receiver/CReceiverParser.h"

#include "platform/Clock.h"
#include "points/SolutionState.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"
#include "receiver/ReceiverRecordGrammar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace {

constexpr int kLogRecordFields = 30;
constexpr int kNavposFields = 30;
constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;
constexpr int kFirstCalendarYear = 1970; // the calendar of the time conversion starts here
constexpr int kLastCalendarYear = 9999;
// How long a ZDA date dates the positions after it (ms of the handheld's clock, which runs on while it
// sleeps): a position's UTC time of day alone tells its day only within half a day of the ZDA's, and a
// receiver that sends ZDA at all sends it every few seconds; the hour left is room for a handheld clock
// set hours off meanwhile.
constexpr std::int64_t kZdaDateLifeMs = 3600 * 1000;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12; day may run outside the month).
long long DaysFromCivil(long long y, int m, long long d) {
    using namespace std::chrono;
    const sys_days first{year{int(y)} / month{unsigned(m)} / 1};
    return (first + days{d - 1}).time_since_epoch().count();
}

// GPS time runs ahead of UTC by the leap seconds inserted since 1980-01-06; the UTC dates from which
// each count holds. A receiver reports nothing of them in its position logs.
struct LeapRow {
    int year, month, day;
    int seconds;
};
constexpr LeapRow kLeapSeconds[] = {
    {1981, 7, 1, 1},  {1982, 7, 1, 2},  {1983, 7, 1, 3},  {1985, 7, 1, 4},  {1988, 1, 1, 5},
    {1990, 1, 1, 6},  {1991, 1, 1, 7},  {1992, 7, 1, 8},  {1993, 7, 1, 9},  {1994, 7, 1, 10},
    {1996, 1, 1, 11}, {1997, 7, 1, 12}, {1999, 1, 1, 13}, {2006, 1, 1, 14}, {2009, 1, 1, 15},
    {2012, 7, 1, 16}, {2015, 7, 1, 17}, {2017, 1, 1, 18},
};
constexpr long long kSecondsPerWeek = 7 * kSecondsPerDay;
constexpr int kLastGpsWeek = 9999; // beyond the calendar's last year

void CivilFromDays(long long z, int &year, int &month, int &day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    year = int(date.year());
    month = int(unsigned(date.month()));
    day = int(unsigned(date.day()));
}

enum class TypeRule {
    Word,       // strStatus keeps the word
    Text,       // strStatus takes the row's text
    SingleFreq, // single-frequency flag 0.0: "FLOAT", state 8; 1.0: the row's text and state
    FixLevel,   // nFixLevel 0: "FLOAT", state 9; 1: the row's text and state
};

struct PositionTypeRow {
    std::wstring_view word;
    TypeRule rule;
    const wchar_t *text;
    int nState;
};

// BESTPOSA position type words, compared exactly; the first match wins.
constexpr PositionTypeRow kPositionTypes[] = {
    {L"NONE", TypeRule::Word, nullptr, kStateNone},
    {L"FIXEDPOS", TypeRule::Word, nullptr, kStateFixedPos},
    {L"FIXEDHEIGHT", TypeRule::Word, nullptr, kStateFixedHeight},
    {L"FIXEDVEL", TypeRule::Word, nullptr, kStateFixedVel},
    {L"SINGLE", TypeRule::Word, nullptr, kStateSingle},
    {L"PSRDIFF", TypeRule::Text, L"DGPS", kStateDgps},
    {L"WAAS", TypeRule::Text, L"DGPS", kStateSbas},
    {L"IONOFREE_FLOAT", TypeRule::Text, L"FLOAT", kStateFloatLog},
    {L"NARROW_FLOAT", TypeRule::Text, L"FLOAT", kStateFloatLog},
    {L"L1_FLOAT", TypeRule::SingleFreq, L"L1_FT", kStateL1Float},
    {L"L1_INT", TypeRule::SingleFreq, L"L1_INT", kStateL1Fixed},
    {L"WIDE_INT", TypeRule::FixLevel, L"FIXED", kStateFixed},
    {L"NARROW_INT", TypeRule::Text, L"FIXED", kStateFixed},
};

} // namespace

std::uint32_t CReceiverParser::Crc32(std::size_t count, const unsigned char *bytes) {
    return ReceiverLogCrc(count, bytes);
}

bool CReceiverParser::VerifyLogCrc(std::wstring_view line) {
    return !line.empty() && line[0] != L'$' && line[0] != L'!' && WholeReceiverRecordLength(line) != 0;
}
bool CReceiverParser::VerifyLogCrc(std::string_view line) {
    return !line.empty() && line[0] != '$' && line[0] != '!' && WholeReceiverRecordLength(line) != 0;
}

void CReceiverParser::ParsePositionType(std::string_view word, CGnssSolution &solution) const {
    // A word of the table is read as the table's own text, any other as the text of its bytes.
    for (const PositionTypeRow &row : kPositionTypes)
        if (std::equal(word.begin(), word.end(), row.word.begin(), row.word.end(),
                       [](char b, wchar_t c) { return wchar_t(static_cast<unsigned char>(b)) == c; })) {
            ParsePositionType(row.word, solution);
            return;
        }
    ParsePositionType(std::wstring_view(ReceiverText(word).str()), solution);
}

void CReceiverParser::ParsePositionType(std::wstring_view word, CGnssSolution &solution) const {
    solution.strStatus = CString(word);
    for (const PositionTypeRow &row : kPositionTypes) {
        if (word != row.word)
            continue;
        switch (row.rule) {
        case TypeRule::Word:
            solution.nState = row.nState;
            break;
        case TypeRule::Text:
            solution.strStatus = row.text;
            solution.nState = row.nState;
            break;
        case TypeRule::SingleFreq: {
            double flag = m_context.GetSingleFrequency();
            if (flag == 0.0) {
                solution.strStatus = SolutionStateText(kStateFloatLog);
                solution.nState = kStateFloatLog;
            } else if (flag == 1.0) {
                solution.strStatus = row.text;
                solution.nState = row.nState;
            }
            break;
        }
        case TypeRule::FixLevel: {
            int level = m_context.GetFixLevel();
            if (level == 0) {
                solution.strStatus = SolutionStateText(kStateFloat);
                solution.nState = kStateFloat;
            } else if (level == 1) {
                solution.strStatus = row.text;
                solution.nState = row.nState;
            }
            break;
        }
        }
        return;
    }
    solution.strStatus = SolutionStateText(kStateNotFixed);
    solution.nState = kStateNotFixed;
}

long long CReceiverParser::ZoneSeconds() const {
    const double zone = m_context.GetTimeZone();
    if (!std::isfinite(zone) || std::fabs(zone) > 1e6)
        return 0;
    return static_cast<long long>(std::trunc(zone)) * kSecondsPerHour +
           static_cast<long long>(std::trunc((zone - std::trunc(zone)) * 60.0)) * 60;
}

bool CReceiverParser::ZdaDays(long long &days) const {
    if (m_nZdaYear == 0 || m_nZdaMonth == 0 || m_nZdaDay == 0)
        return false;
    // A day above 31 carries into the month and a month above 12 into the year.
    long long year = m_nZdaYear, month = m_nZdaMonth, day = m_nZdaDay;
    if (day > 31) {
        month += (day - 1) / 31;
        day = (day - 1) % 31 + 1;
    }
    if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    if (year < kFirstCalendarYear || year > kLastCalendarYear || month < 1 || day < 1)
        return false;
    days = DaysFromCivil(year, int(month), day);
    return true;
}

void CReceiverParser::SetZdaDate(int year, int month, int day, std::wstring_view timeOfDay) {
    m_zdaSeenMs = platform::GetClock().UtcMilliseconds();
    m_nZdaYear = year;
    m_nZdaMonth = month;
    m_nZdaDay = day;
    m_nZdaSecondOfDay = -1;
    const int hour = LeadingIntOf(timeOfDay, 0, 2), minute = LeadingIntOf(timeOfDay, 2, 2),
              second = LeadingIntOf(timeOfDay, 4, 2);
    if (timeOfDay.size() >= 6 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
        second <= 60)
        m_nZdaSecondOfDay = int(hour * kSecondsPerHour + minute * 60 + std::min(second, 59));
}

bool CReceiverParser::DropStaleZdaDate() {
    if (m_nZdaYear == 0 && m_nZdaMonth == 0 && m_nZdaDay == 0)
        return false;
    const std::int64_t age = platform::GetClock().UtcMilliseconds() - m_zdaSeenMs;
    if (age >= 0 && age < kZdaDateLifeMs)
        return false;
    m_nZdaYear = m_nZdaMonth = m_nZdaDay = 0;
    m_nZdaSecondOfDay = -1;
    return true;
}

bool CReceiverParser::SetZdaLocalDate(CGnssSolution &solution) const {
    if (m_nZdaYear == 0 || m_nZdaMonth == 0 || m_nZdaDay == 0)
        return false;
    long long days = 0;
    if (m_nZdaSecondOfDay < 0 || !ZdaDays(days)) {
        solution.nYear = m_nZdaYear;
        solution.nMonth = m_nZdaMonth;
        solution.nDay = m_nZdaDay;
        return true;
    }
    const long long local = days * kSecondsPerDay + m_nZdaSecondOfDay + ZoneSeconds();
    if (local < 0)
        return false;
    CivilFromDays(local / kSecondsPerDay, solution.nYear, solution.nMonth, solution.nDay);
    return true;
}

bool CReceiverParser::SetLocalDateOfUtcTime(std::wstring_view field, double timeZone,
                                            CGnssSolution &solution) {
    return SetLocalDateOf(field, timeZone, solution);
}

bool CReceiverParser::SetLocalDateOfUtcTime(std::string_view field, double timeZone,
                                            CGnssSolution &solution) {
    return SetLocalDateOf(field, timeZone, solution);
}

template <typename Ch>
bool CReceiverParser::SetLocalDateOf(std::basic_string_view<Ch> field, double timeZone,
                                     CGnssSolution &solution) {
    if (DropStaleZdaDate()) {
        // No date, as before the first ZDA: the one kept would be a day off after half a day.
        solution.nYear = solution.nMonth = solution.nDay = 0;
        return false;
    }
    long long days = 0;
    if (!ZdaDays(days))
        return false;
    const int hour = LeadingIntOf(field, 0, 2);
    const long long second =
        hour * kSecondsPerHour + LeadingIntOf(field, 2, 2) * 60 + LeadingIntOf(field, 4, 2);
    constexpr long long kHalfDay = kSecondsPerDay / 2;
    if (m_nZdaSecondOfDay >= 0) {
        if (second - m_nZdaSecondOfDay < -kHalfDay)
            ++days;
        else if (second - m_nZdaSecondOfDay > kHalfDay)
            --days;
    }
    // The day the local time, as SetTimeOfDay shifts it, lies on.
    days += LocalClockOf(hour, LeadingIntOf(field, 2, 2), timeZone).dayShift;
    if (days < 0)
        return false;
    CivilFromDays(days, solution.nYear, solution.nMonth, solution.nDay);
    return true;
}

void CReceiverParser::SetTimeFromGpsSeconds(double seconds, CGnssSolution &solution) const {
    const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0.0;
    const long long t = static_cast<long long>(std::fmod(whole, double(kSecondsPerDay)));

    // On the ZDA date; without a full ZDA date the time is placed on 2004-03-08 and the date stays absent.
    const bool datePresent = m_nZdaYear != 0 && m_nZdaMonth != 0 && m_nZdaDay != 0;
    long long days = DaysFromCivil(2004, 3, 8);
    bool representable = !datePresent || ZdaDays(days);
    const long long stamp = days * kSecondsPerDay + t + ZoneSeconds();
    representable = representable && stamp >= 0;
    if (!representable) {
        solution.nHour = solution.nMinute = -1;
        solution.dSecond = -1;
        solution.nYear = solution.nMonth = solution.nDay = 0;
        return;
    }
    const long long secondOfDay = stamp % kSecondsPerDay;
    solution.nHour = int(secondOfDay / kSecondsPerHour);
    solution.nMinute = int(secondOfDay % kSecondsPerHour / 60);
    solution.dSecond = double(secondOfDay % 60);
    if (datePresent) {
        CivilFromDays(stamp / kSecondsPerDay, solution.nYear, solution.nMonth, solution.nDay);
    } else {
        solution.nYear = m_nZdaYear;
        solution.nMonth = m_nZdaMonth;
        solution.nDay = m_nZdaDay;
    }
}

void CReceiverParser::SetTimeFromGpsWeek(int week, double seconds, CGnssSolution &solution) const {
    if (week <= 0 || week > kLastGpsWeek || !std::isfinite(seconds) || seconds < 0.0 ||
        seconds >= double(kSecondsPerWeek)) {
        SetTimeFromGpsSeconds(seconds, solution);
        return;
    }
    // The log's own GPS time, less the leap seconds, is the UTC date and time; a ZDA date beside it names
    // the same instant, so it is not mixed in (the log's seconds are GPS time, the ZDA's date UTC).
    const long long gpsEpoch = DaysFromCivil(1980, 1, 6);
    const long long gps = week * kSecondsPerWeek + static_cast<long long>(std::trunc(seconds));
    // The GPS second from which each count of leap seconds holds, worked out once.
    static const auto leapFrom = [gpsEpoch] {
        std::array<long long, std::size(kLeapSeconds)> from{};
        for (std::size_t k = 0; k < from.size(); ++k) {
            const LeapRow &row = kLeapSeconds[k];
            from[k] = (DaysFromCivil(row.year, row.month, row.day) - gpsEpoch) * kSecondsPerDay + row.seconds;
        }
        return from;
    }();
    int leap = 0;
    for (std::size_t k = 0; k < leapFrom.size(); ++k)
        if (gps >= leapFrom[k])
            leap = kLeapSeconds[k].seconds;
    const long long stamp = gpsEpoch * kSecondsPerDay + gps - leap + ZoneSeconds();
    if (stamp < 0) {
        SetTimeFromGpsSeconds(seconds, solution);
        return;
    }
    const long long secondOfDay = stamp % kSecondsPerDay;
    CivilFromDays(stamp / kSecondsPerDay, solution.nYear, solution.nMonth, solution.nDay);
    solution.nHour = int(secondOfDay / kSecondsPerHour);
    solution.nMinute = int(secondOfDay % kSecondsPerHour / 60);
    solution.dSecond = double(secondOfDay % 60);
}

// #BESTPOSA,port,seq,idle,time status,week,seconds,status,reserved,version;sol status,pos type,lat,lon,
// height above sea level,undulation,datum,lat sigma,lon sigma,height sigma,station,diff age,sol age,...*crc
// The whole line is split at ',' (header and body together), so field 9 holds "version;sol status".
void CReceiverParser::ParseBESTPOSA(const CString &line, CGnssSolution &solution) {
    TakeBESTPOSA(line, solution);
}

bool CReceiverParser::TakeBESTPOSA(const CString &line, CGnssSolution &solution) {
    return TakeBestposaOf(std::wstring_view(line.str()), solution);
}

bool CReceiverParser::TakeBESTPOSA(std::string_view line, CGnssSolution &solution) {
    return TakeBestposaOf(line, solution);
}

template <typename Ch>
bool CReceiverParser::TakeBestposaOf(std::basic_string_view<Ch> line, CGnssSolution &solution) {
    constexpr int kWeek = 5, kSeconds = 6, kType = 10, kLat = 11, kLon = 12, kHeight = 13, kUndulation = 14,
                  kLatSigma = 16, kHgtSigma = 18, kDiffAge = 20;
    static constexpr Ch kTag[] = {'B', 'E', 'S', 'T', 'P', 'O', 'S', 'A'};
    const auto record =
        CheckedRecord(line, std::basic_string_view<Ch>(kTag, std::size(kTag)), RecordCheck::Log);
    if (!record)
        return false;
    CReceiverFieldsOf<Ch> f(*record, kLogRecordFields);
    // Each position field read once, with its check.
    double lat = 0.0, lon = 0.0, height = 0.0;
    const double undulation = f.Double(kUndulation);
    if (!f.Number(kLat, lat) || !f.Number(kLon, lon) || !f.NumberOrEmpty(kHeight, height) ||
        !PositionOnEarth(lat, lon, height) || !PositionOnEarth(lat, lon, height + undulation))
        return false;
    DropStaleZdaDate();
    SetTimeFromGpsWeek(f.Int(kWeek), f.Double(kSeconds), solution);
    ParsePositionType(f[kType], solution);
    solution.dHrms = f.Double(kLatSigma);
    solution.dVrms = f.Double(kHgtSigma);
    SetSignedPosition(solution, lat, lon);
    solution.dHgt = height + undulation;
    ConvertPosition(m_transform, solution, true);
    solution.dUndulation = undulation;
    solution.nDiffAge = f.Int(kDiffAge);
    m_context.SetLatestSolution(solution);
    return true;
}

void CReceiverParser::ApplyStateLetter(std::wstring_view field, CGnssSolution &solution) {
    switch (field.empty() ? L'\0' : field[0]) {
    case L'A':
        solution.strStatus = L"SINGLE";
        break;
    case L'C':
    case L'F':
        solution.strStatus = L"FLOAT";
        break;
    case L'D':
        solution.strStatus = L"Diff.";
        break;
    case L'R':
        solution.strStatus = L"FIXED";
        break;
    default:
        break;
    }
}

double CReceiverParser::ParseDmsAngle(std::wstring_view text) {
    std::size_t o = text.find(L'o');
    std::size_t apostrophe = text.find(L'\'');
    std::size_t quote = text.find(L'"');
    constexpr std::size_t npos = std::wstring_view::npos;
    int degrees = o != npos && o > 0 ? LeadingIntOf(text, 1, o - 1) : 0;
    int minutes =
        o != npos && apostrophe != npos && apostrophe > o ? LeadingIntOf(text, o + 1, apostrophe - o - 1) : 0;
    double seconds = apostrophe != npos && quote != npos && quote > apostrophe
                         ? LeadingDoubleOf(text, apostrophe + 1, quote - apostrophe - 1)
                         : 0.0;
    double value = seconds / 3600.0 + minutes / 60.0 + degrees;
    return LeadingDoubleOf(FormatString(L"%.8f", value).str(), 0);
}

// NAVPOS,...: field 2 time hhmmss.ss, field 4 state letter, field 5 ending in the satellite count,
// fields 8 and 9 latitude and longitude as N22o32'10.56", field 10 height (m).
void CReceiverParser::ParseNAVPOS(const CString &line, CGnssSolution &solution) {
    TakeNAVPOS(line, solution);
}

bool CReceiverParser::TakeNAVPOS(const CString &line, CGnssSolution &solution) {
    CReceiverFields f(line.str(), kNavposFields);
    if (!f.IsNumberOrEmpty(10) || !PositionOnEarth(ParseDmsAngle(f[8]), ParseDmsAngle(f[9]), f.Double(10)))
        return false;
    std::wstring_view count = f[5];
    solution.nSatUsed = LeadingIntOf(count, count.size() >= 2 ? count.size() - 2 : 0);
    SetTimeOfDay(f[2], 0.0, solution);
    ApplyStateLetter(f[4], solution);
    solution.strNS = CString(f.First(8));
    solution.strEW = CString(f.First(9));
    solution.dLat = ParseDmsAngle(f[8]);
    solution.dLon = ParseDmsAngle(f[9]);
    solution.dHgt = f.Double(10);
    return true;
}
