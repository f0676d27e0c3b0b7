// CGnssSolution: a snapshot of everything the receiver has reported about the current position.
//
// A plain value, copied whole. The main frame owns the current one that the receiver decoders fill; the
// document and every display keep copies. Each decoder writes only its own fields, so fields of different
// line kinds may come from different epochs.
//
// Units: angles in decimal degrees (not packed), WGS84; lengths in metres; "grid" is the project's plane,
// x north, y east. A default-constructed record holds empty texts and zero numbers.
#pragma once

#include "platform/CString.h"
#include "points/GnssSatEntry.h"

#include <cmath>
#include <iterator>

// The satellite tables of a solution, kept apart so that a copy of the solution copies them in one block
// (they are most of its bytes, and a solution is copied for every position line).
struct GnssSatelliteTables {
    static constexpr int kUsedSlots = 12; // slots of the used-satellite lists
    static constexpr int kSatTable = 31;  // entries of the six-int tables (receiver type 5)
    static constexpr int kViewTable = 30; // entries of the satellites-in-view tables

    int anGpsUsed[kUsedSlots] = {};         // GPS satellites used, by the slot of the sentence; 0 where none
    int anGlonassUsed[kUsedSlots] = {};     // GLONASS satellites used as the receiver numbers them (65 up)
    GnssSatEntry6 aGpsSats[kSatTable] = {}; // GPS satellites, receiver type 5
    GnssSatEntry6 aGlonassSats[kSatTable] = {}; // GLONASS satellites (number - 27), receiver type 5
    GnssSatEntry aGpsView[kViewTable] = {};     // GPS satellites in view, every receiver type but 5
    GnssSatEntry aGlonassView[kViewTable] = {}; // GLONASS satellites in view (number - 27), types but 5

    bool operator==(const GnssSatelliteTables &other) const = default;
};

// The texts of a solution, kept apart so that a copy of the solution leaves alone each text it holds already:
// from one epoch to the next they mostly stay the same, and a solution is copied for every position line.
struct GnssSolutionTexts {
    CString strStatus; // state word (SolutionState.h), or the display text the main frame puts there
    CString strNS;     // hemisphere letters of the position in dLat, dLon: set with it by every
    CString strEW;     // record that writes a position

    CString strBaseType; // base station's differential type, from the reference-station log
    CString strBaseId;   // base station's identifier

    CString strReceiverType; // receiver type code: field 1 of the identification line
    CString strAntennaType;  // antenna type code: field 4 of the identification line
    CString strModelName;    // receiver model name worked out from the identification line

    GnssSolutionTexts() = default;
    GnssSolutionTexts(const GnssSolutionTexts &) = default;
    GnssSolutionTexts(GnssSolutionTexts &&) = default;
    GnssSolutionTexts &operator=(GnssSolutionTexts &&) = default;
    // Each text of the other, unless this one holds it already. Every text named: a loop over the list
    // below is not unrolled and costs what the library's assignments do.
    GnssSolutionTexts &operator=(const GnssSolutionTexts &other) {
        Take(strStatus, other.strStatus);
        Take(strNS, other.strNS);
        Take(strEW, other.strEW);
        Take(strBaseType, other.strBaseType);
        Take(strBaseId, other.strBaseId);
        Take(strReceiverType, other.strReceiverType);
        Take(strAntennaType, other.strAntennaType);
        Take(strModelName, other.strModelName);
        return *this;
    }

    bool operator==(const GnssSolutionTexts &other) const = default;

private:
    // The short texts of a solution cost less to compare in line than to assign through the library.
    static void Take(CString &text, const CString &given) {
        const std::wstring &held = text.str(), &from = given.str();
        if (held.size() == from.size()) {
            std::size_t i = 0;
            while (i < held.size() && held[i] == from[i])
                ++i;
            if (i == held.size())
                return;
        }
        text = given;
    }
};

// Every text of a solution (the assignment above takes each).
inline constexpr CString GnssSolutionTexts::*kGnssSolutionTexts[] = {
    &GnssSolutionTexts::strStatus,      &GnssSolutionTexts::strNS,       &GnssSolutionTexts::strEW,
    &GnssSolutionTexts::strBaseType,    &GnssSolutionTexts::strBaseId,   &GnssSolutionTexts::strReceiverType,
    &GnssSolutionTexts::strAntennaType, &GnssSolutionTexts::strModelName};
static_assert(sizeof(GnssSolutionTexts) == std::size(kGnssSolutionTexts) * sizeof(CString),
              "a text added to a solution belongs in the list of its texts");

class CGnssSolution : public GnssSatelliteTables, public GnssSolutionTexts {
public:
    double dPdop = 0.0;     // position dilution of precision
    int nGlonassInView = 0; // entries of the GLONASS satellite table
    int nGlonassUsed = 0;   // GLONASS satellites used (combined active-satellites sentence)
    int nGpsInView = 0;     // entries of the GPS satellite table
    int nSatUsed = 0;       // satellites used in the solution

    double dLon = 0.0; // WGS84 longitude, degrees; its sign with strEW: SignedLongitude
    double dLat = 0.0; // WGS84 latitude, degrees; its sign with strNS: SignedLatitude
    double dHgt = 0.0; // WGS84 ellipsoidal height, m
    double dX = 0.0;   // grid north after datum shift, projection, four parameters, correction, height fit
    double dY = 0.0;   // grid east
    double dH = 0.0;   // grid height

    int nHour = 0; // time of the epoch, with the time zone applied where the decoder says so
    int nMinute = 0;
    double dSecond = 0.0;
    int nYear = 0; // date of the epoch
    int nMonth = 0;
    int nDay = 0;

    double dHrms = 0.0;       // horizontal precision, m
    double dVrms = 0.0;       // vertical precision, m
    int nDiffAge = 0;         // age of the differential corrections, whole seconds; 0 when none
    int nState = 0;           // SolutionState code
    double dUndulation = 0.0; // geoid separation (GGA) or undulation (BESTPOSA), m

    double dBaseEcefX = 0.0; // base station, earth-centred X, Y, Z, m
    double dBaseEcefY = 0.0;
    double dBaseEcefZ = 0.0;
    double dBaseLat = 0.0; // base station as the receiver reports it: degrees and ellipsoidal height, m
    double dBaseLon = 0.0;
    double dBaseHgt = 0.0;

    double dGaussX = 0.0; // plain Gauss-Krueger projection of the local geodetic position, north, m
    double dGaussY = 0.0; // east, m (no four parameters, correction or height fit)
    double dGaussH = 0.0; // local ellipsoidal height after the seven parameters, m

    int nStoreKind = 0;   // storage mark of an epoch copy: 3 = an epoch of an averaged point
    int nSmoothCount = 0; // averaged point: number of epochs to average
    int nSmoothIndex = 0; // averaged point: index of this epoch, 1 for the first

    double dAuxLat = 0.0; // second position block of the receiver's PBN line, degrees
    double dAuxLon = 0.0;
    double dAuxHgt = 0.0;    // m
    double dReserved1 = 0.0; // reserved; nothing sets them
    double dReserved2 = 0.0;

    // Field by field, texts and tables included.
    bool operator==(const CGnssSolution &other) const = default;
};

// The position's latitude and longitude with their signs, south and west negative, for every conversion to
// the grid: a sentence that gives the hemisphere by its letter (strNS "S", strEW "W") leaves dLat and dLon
// unsigned beside it.
inline double SignedLatitude(const CGnssSolution &s) {
    const std::wstring &ns = s.strNS.str();
    return ns.size() == 1 && ns[0] == L'S' ? -std::fabs(s.dLat) : s.dLat;
}
inline double SignedLongitude(const CGnssSolution &s) {
    const std::wstring &ew = s.strEW.str();
    return ew.size() == 1 && ew[0] == L'W' ? -std::fabs(s.dLon) : s.dLon;
}

// The position of a record that signs its angles (degrees, south and west negative): the angles as given
// and the hemisphere letters that agree with them. The letters go with every position, so that those of
// an earlier record of another kind (the last GGA of a receiver since replaced) never sign this one.
inline void SetSignedPosition(CGnssSolution &s, double latitude, double longitude) {
    s.dLat = latitude;
    s.dLon = longitude;
    s.strNS = latitude < 0.0 ? L"S" : L"N";
    s.strEW = longitude < 0.0 ? L"W" : L"E";
}
