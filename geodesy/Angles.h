// Angles in degrees as the survey screens, calculators and parameter fields compute them: a direction
// brought into the whole turn, the deflection of a route, packed degrees d.mmss and decimal degrees.
#pragma once

namespace geodesy {

// What becomes of a direction at or beyond a whole turn once it has been brought into the turn.
enum class FullTurn {
    Kept,                // stays as it is: directions that read in (0, 360], due north as 360
    Reduced,             // loses a turn, also one that has just gained one (a rounding up to 360 reads 0)
    ReducedUnlessTurned, // loses a turn only when it gained none
};

// A direction in degrees brought into the whole turn: one below `below` gains 360, and one at or beyond
// 360 is treated as `full` says. The plain azimuths wrap below 0; where due north has to read 360 rather
// than the rounding of 0 that atan2 gives, below 1e-9; the deflection's two directions below 0.000001.
double WrapDegrees(double degrees, double below, FullTurn full);

// The deflection at P1 of the route P0 -> P1 -> P2: the angle from P0 -> P1 produced to P1 -> P2, degrees
// in (-180, 180], positive to the right. radToDeg is the factor the caller's texts were always computed
// with: the calculators' kDeflectionRadToDeg, Korvel's screens' kKorvelRadToDeg, the design codes'
// kRadToDeg. backFull is how the direction back from P1 to P0 is brought into the turn: the screens and
// calculators reduce it also after a turn was added (Reduced), the design-code texts only when none was
// (ReducedUnlessTurned). The two differ only in the last bits of a direction back within 0.000001 degree
// of north; the design texts keep theirs so that the angles stored with the points stay as they were.
double DeflectionDegrees(double x0, double y0, double x1, double y1, double x2, double y2, double radToDeg,
                         FullTurn backFull = FullTurn::Reduced);

// The value of pi a degree conversion takes: the full one, or Korvel's 3.1415926535897, with which its
// coordinate-system records, result files and post-processing were always computed.
enum class PiValue { Full, Korvel };

// Packed degrees d.mmss as decimal degrees.
double PackedToDegrees(double packed, PiValue pi = PiValue::Full);
// Decimal degrees as packed degrees d.mmss, rounded to 1e-10 of the packed form. The conversion gives -0
// for 0; positiveZero makes it 0 where
// a field shows the value ("0", not "-0"); the views that always showed what the conversion gives keep it.
double DegreesToPacked(double degrees, PiValue pi = PiValue::Full, bool positiveZero = true);

// An angle's magnitude in whole degrees, whole minutes and seconds, as the degree-minute-second texts show
// it. Seconds within 0.0001 of 60 are the rounding of a whole minute and carry into the minutes, and 60
// minutes so made into the degrees; other seconds stay as they are, for the caller to print truncated or
// with decimals.
struct DmsParts {
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
};
DmsParts SplitDegrees(double degrees);

// Whether the conversion reads a packed angle d.mmss as the angle it names, as its ten decimals ("%.10f", the
// packed form's own precision) read: minutes and seconds below 60, or a figure of exactly 60, which the
// conversion carries (30.2960 is 30° 30′, a whole minute as another program may round it). 39.75 (75 minutes)
// is no packed angle: the carry would drop 15 of them. So is 39.6060, whose two carries drop a minute.
bool IsPackedAngle(double packed);
// Whether a packed angle read from a file names a place within maxDegrees either way (90 for a latitude, 180
// for a longitude) as IsPackedAngle reads it; a latitude beyond a pole is a garbled figure too.
bool IsPackedAngleWithin(double packed, double maxDegrees);

// Whether degrees and minutes dd.mm (30.25 is 30 degrees 25 minutes, 30.255 is 25.5 minutes) name minutes
// that a degree holds: below 60 as the ten decimals read them. 30.75 is no such angle, not 31 degrees 15.
bool IsDegreesMinutes(double degreesMinutes);

} // namespace geodesy
