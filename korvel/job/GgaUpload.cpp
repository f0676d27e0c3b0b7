/*
 * Produces a GGA sentence in one of two ways: by trimming and checking a line the receiver wrote,
 * or by formatting the live state. The first way passes on whatever checksum the line carries; the
 * second turns local time into UTC, splits the angles into degrees and minutes, and appends a
 * checksum of its own. Both return an empty string when they have no usable position. Nothing is
 * kept between calls.
 */
#include "korvel/job/GgaUpload.h"

#include <cmath>

namespace korvel {

namespace {

constexpr int SecondsPerDay = 24 * 3600;
constexpr int MinSatellites = 4;
constexpr int HeaderChars = 7; // "$GPGGA,"

// Whole degrees and minutes rounded as "%07.4f" writes them, with 60 minutes carried into the degrees.
void DegreesMinutes(double value, int *degrees, double *minutes) {
    const double a = std::fabs(value);
    int d = int(a);
    // Rounding comes before the carry test, so the text cannot show 60 minutes: 29.9999999 gives
    // 59.999994, rounds to 60.0000 and becomes 30 degrees 0.0000 minutes.
    double m = std::round((a - d) * 60.0 * 10000.0) / 10000.0;
    if (m >= 60.0) {
        m -= 60.0;
        ++d;
    }
    *degrees = d;
    *minutes = m;
}

} // namespace

void UtcTimeOfDay(int hour, int minute, int second, double zoneHours, int *utcHour, int *utcMinute,
                  int *utcSecond) {
    const long long zoneSeconds = std::llround(zoneHours * 3600.0);
    long long t = (hour * 3600LL + minute * 60LL + second - zoneSeconds) % SecondsPerDay;
    // The remainder of a negative number is negative, so an early local time wraps into the
    // previous day: 07:30 in zone 8 gives -1800, then 84600, which is 23:30.
    if (t < 0)
        t += SecondsPerDay;
    *utcHour = int(t / 3600);
    *utcMinute = int(t % 3600 / 60);
    *utcSecond = int(t % 60);
}

CString GgaChecksum(const CString &sentenceUpToStar) {
    BYTE sum = 0;
    const int start = sentenceUpToStar.Find(L'$');
    for (int i = start + 1; i < sentenceUpToStar.GetLength() && sentenceUpToStar[i] != L'*'; ++i)
        sum ^= BYTE(sentenceUpToStar[i]);
    CString text;
    text.Format(L"%02X", unsigned(sum));
    return text;
}

CString GgaFromReceiverLine(const CString &line) {
    const int at = line.Find(L"GPGGA");
    if (at < 0)
        return CString();
    CString sentence = L"$" + line.Mid(at);
    for (wchar_t end : {L'\r', L'\n'}) {
        const int cut = sentence.Find(end);
        if (cut >= 0)
            sentence = sentence.Left(cut);
    }
    for (int i = 0; i < sentence.GetLength(); ++i)
        if (sentence[i] < 0x20 || sentence[i] > 0x7E || sentence[i] == L'"')
            return CString();
    // The latitude and longitude are the second and fourth fields after "$GPGGA,".
    const CString fields = sentence.Mid(HeaderChars);
    int field = 0, start = 0;
    bool latitude = false, longitude = false;
    // Runs one step past the last character so that the final field is closed too.
    for (int i = 0; i <= fields.GetLength(); ++i) {
        if (i == fields.GetLength() || fields[i] == L',') {
            if (field == 1)
                latitude = i > start;
            else if (field == 3)
                longitude = i > start;
            ++field;
            start = i + 1;
        }
    }
    return latitude && longitude ? sentence : CString();
}

CString GgaFromState(const CReceiverState &state, double zoneHours) {
    if (!state.nValid || state.nSatUsed < MinSatellites)
        return CString();
    int hour = 0, minute = 0, second = 0;
    UtcTimeOfDay(state.nHour, state.nMinute, state.nSecond, zoneHours, &hour, &minute, &second);
    int latDeg = 0, lonDeg = 0;
    double latMin = 0, lonMin = 0;
    DegreesMinutes(state.dLat, &latDeg, &latMin);
    DegreesMinutes(state.dLon, &lonDeg, &lonMin);
    // Single, float and fixed solutions map to qualities 1, 5 and 4; any other text stays 1.
    int quality = 1;
    if (state.strSolution.Find(L"单点") >= 0)
        quality = 1;
    else if (state.strSolution.Find(L"浮点") >= 0)
        quality = 5;
    else if (state.strSolution.Find(L"固定") >= 0)
        quality = 4;
    CString sentence;
    sentence.Format(L"$GPGGA,%02d%02d%02d.00,%02d%07.4f,%s,%03d%07.4f,%s,%d,%02d,%.1f,%.2f,M,0.00,M,,*", hour,
                    minute, second, latDeg, latMin, state.dLat > 0.0 ? L"N" : L"S", lonDeg, lonMin,
                    state.dLon > 0.0 ? L"E" : L"W", quality, state.nSatUsed, state.dPdop, state.dHgt);
    // The format already ends with "*", so only the two digits are added.
    return sentence + GgaChecksum(sentence);
}

} // namespace korvel
