// SolutionState: the solution state code nState of CGnssSolution and the state word the decoders write
// into strStatus with it. 10 is the fixed solution that storage, calibration and the base checks ask for.
#pragma once

#include <cmath>

enum SolutionState : int {
    kStateNotFixed = 0,    // "NFIX": a position type that the decoder does not know
    kStateNone = 1,        // "NONE": no position
    kStateFixedPos = 2,    // "FIXEDPOS": position fixed by command
    kStateFixedHeight = 3, // "FIXEDHEIGHT": height fixed by command
    kStateFixedVel = 4,    // "FIXEDVEL": velocity fixed
    kStateSingle = 5,      // "SINGLE": autonomous position
    kStateDgps = 6,        // "DGPS": code differential
    kStateSbas = 7,        // "DGPS": satellite-based augmentation
    kStateFloatLog = 8,    // "FLOAT": float carrier solution of a log's dual-frequency position type
    kStateFloat = 9,       // "FLOAT": float carrier solution (GGA quality 3 and 5 up, wide-lane words)
    kStateFixed = 10,      // "FIXED": fixed carrier solution
    kStateL1Float = 11,    // "L1_FT": single-frequency float
    kStateL1Fixed = 12,    // "L1_INT": single-frequency fixed
};

inline constexpr int kSolutionStateCount = 13;

// The state word of a code, as the decoders write it; empty for a code outside 0..12.
inline const wchar_t *SolutionStateText(int state) {
    static constexpr const wchar_t *kTexts[kSolutionStateCount] = {
        L"NFIX", L"NONE",  L"FIXEDPOS", L"FIXEDHEIGHT", L"FIXEDVEL", L"SINGLE", L"DGPS",
        L"DGPS", L"FLOAT", L"FLOAT",    L"FIXED",       L"L1_FT",    L"L1_INT"};
    return state >= 0 && state < kSolutionStateCount ? kTexts[state] : L"";
}

// The kinds of solution an averaged point keeps apart, poorest first: no position; a position of the
// receiver alone (single, fixed by command, or of a type the decoder does not know); code differential
// (ground or satellite-based); float carrier; fixed carrier. Single- and dual-frequency solutions of a kind
// are one kind.
enum class SolutionClass : int { None, Single, Differential, Float, Fixed };

inline SolutionClass ClassOfState(int state) {
    static constexpr SolutionClass kClasses[kSolutionStateCount] = {
        SolutionClass::Single,       SolutionClass::None,         SolutionClass::Single,
        SolutionClass::Single,       SolutionClass::Single,       SolutionClass::Single,
        SolutionClass::Differential, SolutionClass::Differential, SolutionClass::Float,
        SolutionClass::Float,        SolutionClass::Fixed,        SolutionClass::Float,
        SolutionClass::Fixed};
    return state >= 0 && state < kSolutionStateCount ? kClasses[state] : SolutionClass::Single;
}

// True when an epoch carries a position to store: a state other than "NONE" (a position sentence without a
// fix keeps the last position, or none at all) and a latitude or longitude off zero (a receiver without a
// solution reports zero figures; before the first epoch there are none). Angles in degrees.
inline bool HasPositionFix(int state, double latitude, double longitude) {
    constexpr double kNoAngle = 1e-06; // degrees, about 0.1 m
    return state != kStateNone && (std::fabs(latitude) >= kNoAngle || std::fabs(longitude) >= kNoAngle);
}

// The degrees between a position's longitude and the job's central meridian beyond which its grid is not
// the job's: a meridian set wrongly (129 degrees off gives a northing of hundreds of thousands of
// kilometres). The central-meridian warning speaks beyond them, and Korvel stores no point there.
inline constexpr double kMeridianZone = 5.0;

// True when the longitude (degrees, west negative) lies beyond kMeridianZone from the central meridian
// (degrees) the short way round (a meridian of 179 keeps -178.5 in its zone), or either is no number.
inline bool OutsideMeridianZone(double longitude, double centralMeridian) {
    return !(std::fabs(std::remainder(longitude - centralMeridian, 360.0)) <= kMeridianZone);
}
