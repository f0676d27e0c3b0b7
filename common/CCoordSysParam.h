// CCoordSysParam: the project's coordinate system in one plain record, kept in the job's ".par" file.
//
// Units: central meridian and projection origin latitude in decimal degrees; the base station's latitude
// and longitude in packed degrees dd.mmss; every rotation in radians; lengths in metres; the seven-parameter
// scale is the m of the factor 1 + m. Grid x is north, y east.
//
// A constructed record holds the coordinate system of a new job: Krassovsky ellipsoid, 500 km false easting,
// scale 1, every transformation switched off, and a base station near Guangzhou.
#pragma once

#include "platform/CString.h"

#include <cmath>

// The base station a new job starts with (latitude and longitude packed dd.mmss): a fixed station near
// Guangzhou that stands for no receiver's base.
inline constexpr double kNewJobBaseLat = 23.07115488;
inline constexpr double kNewJobBaseLon = 113.21556238;

// Whether a base station's latitude and longitude (decimal degrees, or packed dd.mmss: zero is the same in
// both) are what a receiver that reported no base leaves: both zero, or no numbers at all. A base on the
// equator or on the prime meridian alone is a base (Pontianak lies on the one, Greenwich on the other);
// only a position within 0.000001 of both at once, a few centimetres off the Gulf of Guinea, is taken
// for none.
inline bool IsNoBasePosition(double lat, double lon) {
    constexpr double kZero = 0.000001;
    if (!std::isfinite(lat) || !std::isfinite(lon))
        return true;
    return std::fabs(lat) <= kZero && std::fabs(lon) <= kZero;
}

// Whether a base station's earth-centred position (metres) stands where the record's was: within a
// centimetre on every axis. Receivers print the axes to the tenth of a millimetre; two figures a centimetre
// apart on an axis of millions of metres are kept as numbers a few tenths of a nanometre more or less than
// 0.01 apart, so the comparison allows a micrometre.
inline bool IsSameBasePosition(double dX, double dY, double dZ) {
    constexpr double kSame = 0.01 + 1e-6;
    return std::fabs(dX) <= kSame && std::fabs(dY) <= kSame && std::fabs(dZ) <= kSame;
}

// Whether a base station's latitude and longitude (packed dd.mmss, as the record keeps them) are a position
// a receiver reported: not the zeros a receiver that reported no base leaves, nor the new job's fixed
// station. Only then has the base a grid position; where it has none the record's base grid x, y and
// height are 0.0, and a point's baseline is not known.
inline bool IsReportedBasePosition(double packedLat, double packedLon) {
    constexpr double kSame = 1e-9;
    if (IsNoBasePosition(packedLat, packedLon))
        return false;
    return std::fabs(packedLat - kNewJobBaseLat) > kSame || std::fabs(packedLon - kNewJobBaseLon) > kSame;
}

// Whether the record's base grid position is known (see IsReportedBasePosition).
inline bool HasBaseGrid(double baseX, double baseY) {
    return baseX != 0.0 || baseY != 0.0;
}

// The scale factors on the central meridian a settings file may hold: every projection in use lies within
// a few ten-thousandths of 1 (Gauss-Krueger 1, UTM 0.9996); a scale of 0 collapses every position and
// one of 1e12 puts it beyond any map.
inline constexpr double kMinProjectionScale = 0.5;
inline constexpr double kMaxProjectionScale = 1.5;

// The ellipsoids a surveyor may type: every reference ellipsoid of the Earth in use has a semi-major axis
// between 6 376 km and 6 398 km and an inverse flattening between 191 and 335; an axis or inverse
// flattening of 0 leaves no ellipsoid to project on.
inline constexpr double kMinSemiMajorAxis = 6000000.0;
inline constexpr double kMaxSemiMajorAxis = 7000000.0;
inline constexpr double kMinInverseFlattening = 100.0;
inline constexpr double kMaxInverseFlattening = 1000.0;

class CCoordSysParam {
public:
    // First line of the ".par" file; written, never read back.
    CString szHeader;

    int nCoord = 0;    // ellipsoid choice 0 to 4; the pages copy its a and 1/f into szdDa and szdDf
    int nTouYin = 0;   // projection kind 0 to 4, all of them Gauss-Krueger
    int nDifang = 0;   // non-zero applies the four parameters (only when szdCk1 is not 0.0)
    int nSevenPar = 0; // non-zero applies the seven parameters

    double szdCenter = 0.0;   // central meridian, decimal degrees
    int szlTx = 0;            // false northing added to x ("X常数"), whole metres
    int szlTy = 500000;       // false easting added to y ("Y常数"), whole metres
    double szdTk = 1.0;       // scale factor on the central meridian
    double szdTlon = 0.0;     // origin latitude of the projection ("基准纬度"), decimal degrees
    double szdTHigh = 0.0;    // projection height, metres
    double szdDa = 6378245.0; // ellipsoid semi-major axis, metres
    double szdDf = 298.3;     // ellipsoid inverse flattening
    double ProjectLat = 0.0;  // kept with the file; no computation reads it

    // Seven parameters: shifts in metres, rotations about x, y, z in radians, scale difference m.
    double szddx = 0.0;
    double szddy = 0.0;
    double szddz = 0.0;
    double szdWx = 0.0;
    double szdWy = 0.0;
    double szdWz = 0.0;
    double szddK = 0.0;

    // Four parameters: shifts dx, dy in metres, rotation in radians, scale k.
    double szdCx1 = 0.0;
    double szdCy1 = 0.0;
    double szdCa1 = 0.0;
    double szdCk1 = 1.0;

    // Height surface: 1 applies the coefficients A0 to A5 about the origin X0, Y0 (metres).
    int nNiheMode = 0;
    double szdNiheA0 = 0.0;
    double szdNiheA1 = 0.0;
    double szdNiheA2 = 0.0;
    double szdNiheA3 = 0.0;
    double szdNiheA4 = 0.0;
    double szdNiheA5 = 0.0;
    double szdNiheX0 = 0.0;
    double szdNiheY0 = 0.0;
    CString szConF; // control-point file last saved or opened by the parameter solution

    // Base station: earth-centred X, Y, Z (m); latitude, longitude (dd.mmss); ellipsoidal height (m);
    // grid x, y, height (m); identifier.
    double szdBasePX = -2327615.667;
    double szdBasePY = 5387713.407;
    double szdBasePH = 2488978.42;
    double szdBaseLat = kNewJobBaseLat;
    double szdBaseLon = kNewJobBaseLon;
    double szdBaseHgt = 35.0;
    double szdBaseX = 2.558e6;
    double szdBaseY = 435000.0;
    double szdBaseH = 35.0;
    CString szBaseStationID = L"0000";

    int UseNum = 0; // row (0 to 3) of the calibration point a calibration step stored last

    // Calibration shift added to every decoded grid x, y and height, metres.
    double szdCorrectionX = 0.0;
    double szdCorrectionY = 0.0;
    double szdCorrectionH = 0.0;

    // Five source points (grid x, y, height in metres) kept for the calibration; the first one is the
    // base station's grid position.
    double szdSx0 = 0.0;
    double szdSy0 = 0.0;
    double szdSh0 = 0.0;
    double szdSx1 = 0.0;
    double szdSy1 = 0.0;
    double szdSh1 = 0.0;
    double szdSx2 = 0.0;
    double szdSy2 = 0.0;
    double szdSh2 = 0.0;
    double szdSx3 = 0.0;
    double szdSy3 = 0.0;
    double szdSh3 = 0.0;
    double szdSx4 = 0.0;
    double szdSy4 = 0.0;
    double szdSh4 = 0.0;

    // Field by field, texts included.
    bool operator==(const CCoordSysParam &other) const = default;
};

// The groups of fields that this record and Korvel's (korvel::CCoordSysParam, its ".kva" file) hold under the
// same names and units, each copied as a whole from either kind of record to either kind. The rest differ:
// Korvel keeps the ellipsoid by name and the origin latitude and calibration shift under other names.

// The seven parameters and their switch.
template <class To, class From> void CopySevenParams(To &to, const From &from) {
    to.nSevenPar = from.nSevenPar;
    to.szddx = from.szddx;
    to.szddy = from.szddy;
    to.szddz = from.szddz;
    to.szdWx = from.szdWx;
    to.szdWy = from.szdWy;
    to.szdWz = from.szdWz;
    to.szddK = from.szddK;
}

// The four parameters and their switch.
template <class To, class From> void CopyFourParams(To &to, const From &from) {
    to.nDifang = from.nDifang;
    to.szdCx1 = from.szdCx1;
    to.szdCy1 = from.szdCy1;
    to.szdCa1 = from.szdCa1;
    to.szdCk1 = from.szdCk1;
}

// The height surface: its mode, coefficients and origin.
template <class To, class From> void CopyHeightSurface(To &to, const From &from) {
    to.nNiheMode = from.nNiheMode;
    to.szdNiheA0 = from.szdNiheA0;
    to.szdNiheA1 = from.szdNiheA1;
    to.szdNiheA2 = from.szdNiheA2;
    to.szdNiheA3 = from.szdNiheA3;
    to.szdNiheA4 = from.szdNiheA4;
    to.szdNiheA5 = from.szdNiheA5;
    to.szdNiheX0 = from.szdNiheX0;
    to.szdNiheY0 = from.szdNiheY0;
}

// Whether the record holds a base station a receiver of this job reported, with its grid position: only
// then does a point's baseline or a file's base line come from it.
inline bool HasReportedBase(const CCoordSysParam &record) {
    return IsReportedBasePosition(record.szdBaseLat, record.szdBaseLon) &&
           HasBaseGrid(record.szdBaseX, record.szdBaseY);
}

// The base station: earth-centred, geodetic and grid position and identifier.
template <class To, class From> void CopyBaseStation(To &to, const From &from) {
    to.szdBasePX = from.szdBasePX;
    to.szdBasePY = from.szdBasePY;
    to.szdBasePH = from.szdBasePH;
    to.szdBaseLat = from.szdBaseLat;
    to.szdBaseLon = from.szdBaseLon;
    to.szdBaseHgt = from.szdBaseHgt;
    to.szdBaseX = from.szdBaseX;
    to.szdBaseY = from.szdBaseY;
    to.szdBaseH = from.szdBaseH;
    to.szBaseStationID = from.szBaseStationID;
}
