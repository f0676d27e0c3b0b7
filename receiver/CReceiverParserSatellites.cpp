// The NMEA sentences of satellites, dilution of precision, date and precision: GSA, GNGSA, GSV, GLGSV,
// ZDA and GST.
#include "receiver/CReceiverParser.h"

#include "common/ReceiverKinds.h"
#include "receiver/IReceiverDecodeContext.h"
#include "receiver/ReceiverFields.h"

#include <algorithm>

namespace {

constexpr int kGsaFields = 18;
constexpr int kGsaFirstSat = 3; // fields 3 to 14 list the satellites used
constexpr int kGsaPdop = 15;
constexpr int kGsvFields = 20;
constexpr int kGsvGroups = 4;      // four satellites per GSV message, fields 4-7, 8-11, 12-15, 16-19
constexpr int kGlonassOffset = 27; // GLONASS sentence numbers 65 up are kept as 38 up
constexpr int kLastGpsPrn = 32;
constexpr int kZdaFields = 7;
constexpr int kGstFields = 9;
constexpr int kWorkModeBase = 1;

// Whether number is one of the first count slots of a used list (count read as 0..12).
bool InUsedList(const int (&used)[CGnssSolution::kUsedSlots], int count, int number) {
    int n = std::clamp(count, 0, CGnssSolution::kUsedSlots);
    return std::find(used, used + n, number) != used + n;
}

// Index of the first of the four entries of GSV message m (64-bit: m may be any number the line holds).
long long FirstEntry(int message) {
    return (static_cast<long long>(message) - 1) * kGsvGroups;
}

} // namespace

// $GPGSA,A,3,sat,...(12 slots),pdop,hdop,vdop*hh
void CReceiverParser::ParseGSA(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = StripToDollar(line.str());
    if (!VerifyNmeaChecksum(text))
        return;
    CReceiverFields f(text, kGsaFields);
    solution.dPdop = f.Double(kGsaPdop);
    int used = 0;
    for (int i = 0; i < CGnssSolution::kUsedSlots; ++i)
        if (!f[kGsaFirstSat + i].empty())
            ++used;
    solution.nSatUsed = used;
}

// $GNGSA: as GSA, one sentence per system; the first listed satellite tells GPS (1 to 32) from GLONASS.
void CReceiverParser::ParseGNGSA(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = StripToDollar(line.str());
    if (!VerifyNmeaChecksum(text))
        return;
    CReceiverFields f(text, kGsaFields);
    solution.dPdop = f.Double(kGsaPdop);
    bool gps = false;
    int *list = solution.anGlonassUsed;
    int used = 0;
    for (int j = 0; j < CGnssSolution::kUsedSlots; ++j) {
        std::wstring_view field = f[kGsaFirstSat + j];
        if (field.empty())
            continue;
        int number = f.Int(kGsaFirstSat + j);
        if (j == 0) {
            gps = number >= 1 && number <= kLastGpsPrn;
            list = gps ? solution.anGpsUsed : solution.anGlonassUsed;
            std::fill(list, list + CGnssSolution::kUsedSlots, 0);
        }
        list[j] = number;
        ++used;
    }
    if (gps)
        solution.nSatUsed = used;
    else
        solution.nGlonassUsed = used;
}

void CReceiverParser::ParseGSV(const CString &line, CGnssSolution &solution) {
    if (m_context.GetReceiverType() == kTypeBinaryPackets)
        ParseViewSentenceType5(line, solution);
    else
        ParseViewSentence(line, solution, false);
}

void CReceiverParser::ParseGLGSV(const CString &line, CGnssSolution &solution) {
    ParseViewSentence(line, solution, true);
}

// $GPGSV,total,message,inview,{prn,elevation,azimuth,snr}x4*hh
// Message m fills entries 4(m-1) to 4(m-1)+3 of the view table.
void CReceiverParser::ParseViewSentence(const CString &line, CGnssSolution &solution, bool glonass) {
    std::wstring_view text = StripToDollar(line.str());
    if (!VerifyNmeaChecksum(text))
        return;
    CReceiverFields f(text, kGsvFields);
    int &inView = glonass ? solution.nGlonassInView : solution.nGpsInView;
    inView = f.Int(3);
    int message = f.Int(2);
    if (message < 1 || inView / kGsvGroups < message - 1)
        return;
    GnssSatEntry *table = glonass ? solution.aGlonassView : solution.aGpsView;
    const int(&usedList)[CGnssSolution::kUsedSlots] = glonass ? solution.anGlonassUsed : solution.anGpsUsed;
    int usedCount = glonass ? solution.nGlonassUsed : solution.nSatUsed;
    for (int k = 0; k < kGsvGroups; ++k) {
        long long index = FirstEntry(message) + k;
        if (index >= CGnssSolution::kViewTable)
            break;
        int field = 4 + 4 * k;
        int number = f.Int(field);
        GnssSatEntry &e = table[index];
        e.nPrn = glonass && number != 0 ? number - kGlonassOffset : number;
        e.nElevation = f.Int(field + 1);
        e.nAzimuth = f.Int(field + 2);
        e.nSnr = std::min(f.Int(field + 3), kGnssMaxSnr);
        e.nUsed = number != 0 && InUsedList(usedList, usedCount, number) ? 1 : 0;
    }
}

// Receiver type 5 sends GPS and GLONASS satellites in one message sequence: every message goes into the
// parser's buffer, and both six-int tables are rebuilt from the whole buffer after each one.
void CReceiverParser::ParseViewSentenceType5(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = StripToDollar(line.str());
    if (!VerifyNmeaChecksum(text))
        return;
    CReceiverFields f(text, kGsvFields);
    int message = f.Int(2);
    if (message < 1)
        return;
    for (int k = 0; k < kGsvGroups; ++k) {
        long long index = FirstEntry(message) + k;
        if (index >= kBufferEntries)
            break;
        int field = 4 + 4 * k;
        m_satBuffer[index] = {f.Int(field), f.Int(field + 1), f.Int(field + 2), f.Int(field + 3), 0};
    }
    int gps = 0;
    int glonass = 0;
    for (const BufferedSat &sat : m_satBuffer) {
        if (sat.nPrn < 1)
            continue;
        bool isGps = sat.nPrn <= kLastGpsPrn;
        GnssSatEntry6 &e = isGps ? solution.aGpsSats[gps++] : solution.aGlonassSats[glonass++];
        e.nPrn = isGps ? sat.nPrn : sat.nPrn - kGlonassOffset;
        e.nElevation = sat.nElevation;
        e.nAzimuth = sat.nAzimuth;
        e.nSnr = std::min(sat.nSnr, kGnssMaxSnr);
        e.nUsed = isGps ? InUsedList(solution.anGpsUsed, solution.nSatUsed, sat.nPrn)
                        : InUsedList(solution.anGlonassUsed, solution.nGlonassUsed, sat.nPrn);
    }
    solution.nGpsInView = gps;
    solution.nGlonassInView = glonass;
}

// $GPZDA,hhmmss.ss,day,month,year,zone hours,zone minutes*hh
void CReceiverParser::ParseZDA(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = StripToDollar(line.str());
    if (!VerifyNmeaChecksum(text))
        return;
    CReceiverFields f(text, kZdaFields);
    SetZdaDate(f.Int(4), f.Int(3), f.Int(2), f[1]);
    // The solution's date is local, as its time is: the date of the sentence's UTC instant in the time zone.
    if (!SetZdaLocalDate(solution)) {
        solution.nDay = m_nZdaDay;
        solution.nMonth = m_nZdaMonth;
        solution.nYear = m_nZdaYear;
    }
}

// $GPGST,hhmmss.ss,rms,major,minor,orientation,lat sigma,lon sigma,alt sigma*hh (sigmas in metres).
// Not checksum-tested; the checksum is cut off before splitting. A sigma that holds something else than a
// number (a byte changed on the way) drops the line: the precision stays that of the line before.
void CReceiverParser::ParseGST(const CString &line, CGnssSolution &solution) {
    std::wstring_view text = line.str();
    text = text.substr(0, text.find(L'*'));
    CReceiverFields f(text, kGstFields);
    double sigmaLat = 0.0, sigmaHgt = 0.0;
    if (!f.NumberOrEmpty(6, sigmaLat) || !f.NumberOrEmpty(8, sigmaHgt))
        return;
    if (m_context.GetWorkMode() == kWorkModeBase)
        SetTimeOfDay(f[1], m_context.GetTimeZone(), solution);
    solution.dHrms = sigmaLat;
    solution.dVrms = sigmaHgt;
}
