// CReceiverParser: turns single text lines of the GNSS receiver into values of the current solution.
//
// The main frame owns one parser and one current CGnssSolution for the whole run; it picks the operation by
// the line's tag (ReceiverLineKind.h) and hands over the line and its solution. Every operation runs on the
// user-interface thread and returns nothing; a line that fails its check leaves the solution as it was. The
// Take operations of the position lines do the same and say whether they took the line.
// Each line kind writes only its own fields, so the solution accumulates the latest value of each.
//
// Lines are split at ',' into fields numbered from 0 (the tag); numbers follow the leading-number rules, so
// an empty or malformed field reads as 0, and a field beyond the end of a short line is empty.
// NMEA sentences (GGA, GSA, GNGSA, GSV, GLGSV, ZDA) are checked by their XOR checksum and NovAtel-style
// logs (BESTPOSA, REFSTATIONA) by their CRC-32; the receiver's own lines carry no check.
//
// What the decoders need of the application (settings, the epoch flag, the latest-solution copy, the
// receiver identity) comes through the IReceiverDecodeContext given at construction.
#pragma once

#include "geodesy/CCoordTransform.h"
#include "platform/CString.h"
#include "points/CGnssSolution.h"
#include "points/GnssSatEntry.h"

#include <cstdint>
#include <optional>
#include <string_view>

class CCoordSysParam;
class IReceiverDecodeContext;

class CReceiverParser {
public:
    explicit CReceiverParser(IReceiverDecodeContext &context);
    virtual ~CReceiverParser();
    CReceiverParser(const CReceiverParser &) = delete;
    CReceiverParser &operator=(const CReceiverParser &) = delete;

    // --- NMEA position, satellite, DOP, date and precision sentences ---
    // $GPGGA,hhmmss.ss,ddmm.mmmm,N,dddmm.mmmm,E,quality,sats,hdop,alt,M,geoid,M,age,station*hh
    void ParseGGA(const CString &line, CGnssSolution &solution);
    // ParseGGA that says whether it took the line (as TakeBESTPOSA; the same for NAVPOS, PBN and POS).
    bool TakeGGA(const CString &line, CGnssSolution &solution);
    // The same for the line's bytes as received (its text each byte the character of the same code).
    bool TakeGGA(std::string_view line, CGnssSolution &solution);
    void ParseGSA(const CString &line, CGnssSolution &solution);
    void ParseGNGSA(const CString &line, CGnssSolution &solution);
    void ParseGSV(const CString &line, CGnssSolution &solution);
    void ParseGLGSV(const CString &line, CGnssSolution &solution);
    void ParseZDA(const CString &line, CGnssSolution &solution);
    void ParseGST(const CString &line, CGnssSolution &solution);

    // --- NovAtel-style logs and the NAVPOS line ---
    void ParseBESTPOSA(const CString &line, CGnssSolution &solution);
    // ParseBESTPOSA that says whether it took the line: false when the line was dropped (its CRC or its
    // position), the solution then as it was.
    bool TakeBESTPOSA(const CString &line, CGnssSolution &solution);
    bool TakeBESTPOSA(std::string_view line, CGnssSolution &solution);
    void ParseNAVPOS(const CString &line, CGnssSolution &solution);
    bool TakeNAVPOS(const CString &line, CGnssSolution &solution);

    // --- the receiver's proprietary lines ---
    void ParseCBN(const CString &line, CGnssSolution &solution);
    void ParseCPD(const CString &line, CGnssSolution &solution);
    void ParsePBN(const CString &line, CGnssSolution &solution);
    bool TakePBN(const CString &line, CGnssSolution &solution);
    void ParsePOS(const CString &line, CGnssSolution &solution);
    bool TakePOS(const CString &line, CGnssSolution &solution);
    void ParseJRTK(const CString &line, CGnssSolution &solution);
    void ParsePTNL(const CString &line, CGnssSolution &solution);
    // The sub-type 18 reply of "$JRTK": carries nothing that the program keeps.
    void ParseJrtk18(const CString &line);

    // --- base station: reference-station log and the base-position checks of PTNL and JRTK ---
    void ParseREFSTATIONA(const CString &line, CGnssSolution &solution);
    // Both return false when the line was dropped for a position off the earth.
    bool CheckBasePtnl(const CString &line, CGnssSolution &solution);
    bool CheckBaseJrtk(const CString &line, CGnssSolution &solution);

    // --- receiver identification line ("GPXXX") ---
    void ParseReceiverInfo(const CString &line, CGnssSolution &solution);

    // --- helpers shared by the operations ---
    // The heights a receiver's position can have (m): from below the deepest dry land to beyond the
    // satellites' orbits.
    static constexpr double kLowestHeight = -1000.0;
    static constexpr double kHighestHeight = 20000000.0;
    // A position on the earth: latitude within 90 degrees, longitude within 180 degrees, the height
    // within the two above, none of them infinite or not a number. A position line that reports anything
    // else is damaged whatever its check says (an 8-bit checksum passes one damaged line in 256) and is
    // dropped as a line that fails its check.
    static bool PositionOnEarth(double latitude, double longitude, double height);
    // The same for an earth-centred position (m, WGS84).
    static bool EarthCentredOnEarth(double X, double Y, double Z);
    // The text from its first '$' on, or the whole text when it holds none.
    static std::wstring_view StripToDollar(std::wstring_view text);
    static std::string_view StripToDollar(std::string_view text);
    // How a record shows that it came whole: an NMEA sentence ('$' or '!' ... '*' checksum) or an ASCII log
    // ('#' ... '*' CRC-32 of at least two digits), each by its grammar (ReceiverRecordGrammar.h).
    enum class RecordCheck { Sentence, Log };
    // The record of a line: each opener of the check's kind directly before the tag is tried in turn, and
    // the first whole record of the grammar there is the record, up to the end of its check. Noise before
    // it on its line (an opener in that noise, or the start of a record cut short and glued on) and what
    // follows its check (the line's end, noise, a record glued on) are left out; a record that holds
    // another opener before its '*' is none. A line without the opener before the tag is checked as it
    // stands: a sentence from its first '$', a log whole. nullopt when nothing checks.
    static std::optional<std::wstring_view> CheckedRecord(std::wstring_view line, std::wstring_view tag,
                                                          RecordCheck check);
    // The same over a line's bytes (the text of each byte the character of the same code).
    static std::optional<std::string_view> CheckedRecord(std::string_view line, std::string_view tag,
                                                         RecordCheck check);
    // The text starts with a whole sentence of the grammar ('$' or '!', a body without another opener,
    // '*', two hexadecimal digits, either letter case) whose XOR checksum holds; what follows its check is
    // not read.
    static bool VerifyNmeaChecksum(std::wstring_view text);
    static bool VerifyNmeaChecksum(std::string_view text);
    // Reflected CRC-32, polynomial 0xEDB88320, start 0, no final inversion: the NovAtel ASCII log CRC.
    static std::uint32_t Crc32(std::size_t count, const unsigned char *bytes);
    // The CRC test of a NovAtel ASCII log: the text starts with a whole log of the grammar ('#', a body
    // without another opener, '*') and the CRC of its body is the hexadecimal number written right after
    // the '*' (either letter case, leading zeros or not, two to eight digits, ended by the first other
    // character). A log without '*' or without two digits after it fails.
    static bool VerifyLogCrc(std::wstring_view line);
    static bool VerifyLogCrc(std::string_view line);
    // ddmm.mmmm (degreeDigits 2) or dddmm.mmmm (3) to decimal degrees; the sign is never changed.
    static double DegreeMinutes(std::wstring_view field, int degreeDigits);
    // The same, negative when the hemisphere field beside it starts with 'S' or 'W': for the base
    // positions, which the solution keeps signed as the reference-station log gives them.
    static double HemisphereDegreeMinutes(std::wstring_view field, int degreeDigits,
                                          std::wstring_view hemisphere);
    // hhmmss.ss into the solution's time, the hour and minute those of the time zone (fractions of an
    // hour too, to the minute) and wrapped into the day; seconds and the date are not changed.
    static void SetTimeOfDay(std::wstring_view field, double timeZone, CGnssSolution &solution);
    static void SetTimeOfDay(std::string_view field, double timeZone, CGnssSolution &solution);
    // A UTC hour and minute in a time zone of hours: the local hour and minute, and the days the local
    // date lies after (1) or before (-1) the UTC date.
    struct LocalClock {
        int hour;
        int minute;
        int dayShift;
    };
    static LocalClock LocalClockOf(int hour, int minute, double timeZone);

    // dLat, dLon, dHgt (WGS84; signed by the hemisphere letters strNS and strEW) to dGaussX/Y/H (plain
    // projection of the local geodetic position) and dX, dY, dH (the project's grid plus the calibration
    // shift, and, with heightFit and the record's nNiheMode 1, less the height surface, evaluated by the
    // document's transform). transform gets the project's ellipsoid and projection.
    void ConvertPosition(CCoordTransform &transform, CGnssSolution &solution, bool heightFit);

    // BESTPOSA position type word to strStatus and nState.
    void ParsePositionType(std::wstring_view word, CGnssSolution &solution) const;
    void ParsePositionType(std::string_view word, CGnssSolution &solution) const;
    // GPS seconds of the week to the local date and time, on the date of the last ZDA sentence: for a log
    // that carries no usable GPS week.
    void SetTimeFromGpsSeconds(double seconds, CGnssSolution &solution) const;
    // The same for a log that carries its GPS week: the date and time are the week's and the seconds' UTC
    // instant (the leap seconds taken off) in the local time zone, whether a ZDA sentence came or not, so
    // that a receiver's date and time always come from the one clock.
    void SetTimeFromGpsWeek(int week, double seconds, CGnssSolution &solution) const;
    // The local date of a UTC time of day (hhmmss.ss, as GGA gives it) that SetTimeOfDay shifts by
    // timeZone: the day of the last ZDA sentence (a day on when the time lies more than half a day before
    // the ZDA's own time, so the UTC midnight passed in between; a day back when after), then the day on
    // or back that the local time crosses into. False, the solution's date untouched, without a full ZDA
    // date; false and no date (zeros) when the last ZDA date is no longer recent (DropStaleZdaDate).
    bool SetLocalDateOfUtcTime(std::wstring_view field, double timeZone, CGnssSolution &solution);
    bool SetLocalDateOfUtcTime(std::string_view field, double timeZone, CGnssSolution &solution);
    // NAVPOS state letter to strStatus: A single, C or F float, D "Diff.", R fixed; nState is kept.
    static void ApplyStateLetter(std::wstring_view field, CGnssSolution &solution);
    // Text such as N22o32'10.56" to decimal degrees rounded to eight decimals; missing parts read as 0.
    static double ParseDmsAngle(std::wstring_view text);

    // A position on the project's datum: its latitude and longitude (degrees), its plain projection north
    // and east (m) and its ellipsoidal height (m).
    struct LocalProjection {
        double latitude = 0.0;
        double longitude = 0.0;
        double north = 0.0;
        double east = 0.0;
        double height = 0.0;
    };

    // The UTC date of a ZDA sentence and its UTC time of day (hhmmss.ss; an empty field: not known), as the
    // sentence gives them (Korvel's front takes ZDA sentences without the checksum test).
    void SetZdaDate(int year, int month, int day, std::wstring_view timeOfDay = {});
    // The local date of the last ZDA sentence's own UTC date and time in the time zone. Without its time
    // of day the UTC date as it stands; false (the solution untouched) without a full date.
    bool SetZdaLocalDate(CGnssSolution &solution) const;
    // Forgets the last ZDA date when it is no longer recent (an hour by the handheld's clock since its
    // sentence, or a clock set back before it): a time of day then dates a position a day off once half a
    // day has passed. True when a date was forgotten now; the decoders then give no date, as before the
    // first ZDA.
    bool DropStaleZdaDate();
    // The date of the last ZDA sentence; zeros until one arrived.
    int GetZdaYear() const { return m_nZdaYear; }
    int GetZdaMonth() const { return m_nZdaMonth; }
    int GetZdaDay() const { return m_nZdaDay; }

private:
    static constexpr int kBufferEntries = 30;

    // A satellite of the type-5 buffer: number, elevation, azimuth, signal-to-noise, spare.
    struct BufferedSat {
        int nPrn = 0;
        int nElevation = 0;
        int nAzimuth = 0;
        int nSnr = 0;
        int nSpare = 0;
    };

    // Bdeg, Ldeg (degrees), H (m) moved to the local datum when the record's seven parameters are on, then
    // projected with transform's current ellipsoid and projection.
    static LocalProjection ProjectLocal(CCoordTransform &transform, const CCoordSysParam &record, double Bdeg,
                                        double Ldeg, double H);
    // With the record's nNiheMode 1: h less the height surface at x, y (the document's transform).
    void SubtractHeightFit(const CCoordSysParam &record, double x, double y, double &h);
    // The project's grid position of a base at Bdeg, Ldeg (degrees), H (m): the parser's transform, the
    // calibration shift and, with nNiheMode 1, the height surface.
    void BaseGridPosition(double Bdeg, double Ldeg, double H, double &x, double &y, double &h);
    // "OldBase" line of the stored base (none while the record holds no reported base), "BaseKnown" line
    // of a base at Bdeg, Ldeg, H.
    void WriteOldBase(const CCoordSysParam &record);
    void WriteBaseKnown(double Bdeg, double Ldeg, double H);
    // The new base of the solution taken over into the project record in memory.
    void TakeOverBase(const CGnssSolution &solution, double packedLat, double packedLon,
                      const LocalProjection &grid);
    // The time zone of the context as the log times apply it: whole hours and whole minutes of its
    // fraction (s); 0 for a zone that is no number or beyond any calendar.
    long long ZoneSeconds() const;
    // Days since 1970-01-01 of the last ZDA date, its day and month carried over; false without a full
    // ZDA date or one before 1970.
    bool ZdaDays(long long &days) const;
    // The CPD base position's plain projection, stored as the base's grid coordinates.
    void StoreBaseGrid(const CGnssSolution &solution);
    // The base-position check shared by PTNL and JRTK, for a base at Bdeg, Ldeg, H.
    bool CheckBasePosition(double Bdeg, double Ldeg, double H, CGnssSolution &solution);
    // Writes one line of the job's result files in code page 936, at most 199 bytes before CR LF.
    void WriteResultLine(const wchar_t *fileName, const CString &text, bool append);
    // TakeGGA and TakeBESTPOSA over a line as text or as bytes.
    template <typename Ch> bool TakeGgaOf(std::basic_string_view<Ch> line, CGnssSolution &solution);
    template <typename Ch> bool TakeBestposaOf(std::basic_string_view<Ch> line, CGnssSolution &solution);
    template <typename Ch>
    bool SetLocalDateOf(std::basic_string_view<Ch> field, double timeZone, CGnssSolution &solution);
    void ParseViewSentence(const CString &line, CGnssSolution &solution, bool glonass);
    void ParseViewSentenceType5(const CString &line, CGnssSolution &solution);

    IReceiverDecodeContext &m_context;
    CCoordTransform m_transform;
    int m_nZdaYear = 0;
    int m_nZdaMonth = 0;
    int m_nZdaDay = 0;
    int m_nZdaSecondOfDay = -1;   // the ZDA's UTC time of day (s); -1 when it gave none
    std::int64_t m_zdaSeenMs = 0; // the handheld's UTC clock (ms) when the last ZDA date arrived
    BufferedSat m_satBuffer[kBufferEntries] = {};
};
