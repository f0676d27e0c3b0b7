// The guidance of Korvel's graph screens: where the antenna stands relative to a target point (point
// stake-out) or to a straight line (line stake-out and the power-line survey screen), the prompt rings
// and the prompt band around the target, and the tone rules of the prompts. Pure computation on grid
// coordinates (x north, y east, metres; bearings in degrees clockwise from north); the screens draw and
// sound what these functions decide.
#pragma once

#include "platform/CString.h"
#include "points/CCoordPoint.h"

#include <vector>

// A stake-out line: start and end point and the mileage of the start.
struct CStakeLine {
    CCoordPoint start;
    CCoordPoint end;
    double dStartMileage = 0.0;
    bool operator==(const CStakeLine &other) const = default;
};

namespace stakeguide {

// The bearing of the direction (dx north, dy east) in degrees, in (0, 360]: a bearing below 1e-9 (due
// north, or anything atan2 gives as negative) has 360 added.
double LineBearing(double dx, double dy);

// ---- Point stake-out ------------------------------------------------------------------------------

struct PointStake {
    double dx = 0.0;       // position x - target x
    double dy = 0.0;       // position y - target y
    double dh = 0.0;       // target h - position h
    double distance = 0.0; // horizontal
    double azimuth = 0.0;  // from the position to the target, 0 <= azimuth < 360
};
// The figures from the position (its h already less the antenna height where that applies) to the target.
PointStake ComputePointStake(double px, double py, double ph, const CCoordPoint &target);

// The radii in pixels of the dashed prompt rings around the target for the ring spacing and the prompt
// distance (metres) at scale metres per pixel: one ring per spacing up to the prompt distance and one
// more past it when the distance is no whole number of spacings. None unless spacing < distance and both
// are at least 0.0001, or for a scale that is not positive; a radius of 0 is left out.
// Only the radii from nearest to farthest pixels are given, each once: a ring outside them does not
// cross the drawing area, and rings closer together than a pixel fall on one radius. So no more rings
// than pixels between the two come back, whatever the distances typed.
std::vector<int> PromptRingRadii(double spacing, double promptDistance, double scale, double nearest,
                                 double farthest);

// The tone of the point stake-out: once per approach into the prompt distance.
struct ApproachPrompt {
    int toneGiven = 0;
    // True when the tone sounds now. Leaving the prompt distance with the tone on re-arms it.
    bool Step(double distance, double promptDistance, int soundOn);
};

// ---- Line guidance --------------------------------------------------------------------------------

struct LineValues {
    bool valid = false;          // a line was given
    bool footInside = false;     // the foot of the perpendicular lies on the segment, ends included
    double offset = 0.0;         // from the line: positive on the left of start -> end
    double startDistance = 0.0;  // straight distance to the start
    double endDistance = 0.0;    // straight distance to the end
    double alongFromStart = 0.0; // along the line from the start to the foot (unsigned)
    double alongFromEnd = 0.0;   // along the line from the end to the foot (unsigned)
    double mileage = 0.0;        // start mileage -/+ alongFromStart
    bool beforeStart = false;    // the foot lies before the start
    bool beyondEnd = false;      // the foot lies beyond the end
    double dx = 0.0, dy = 0.0;   // position minus foot (only while the foot is inside)
    double footX = 0.0, footY = 0.0;
    double bearing = 0.0; // of the line, (0, 360]
    double length = 0.0;
};

// The values of the position (px, py) against the line. A line whose ends coincide has no direction:
// its values are those of its one point (offset 0, mileage the start mileage, the point as foot).
// Rounding that makes a square root's argument slightly negative (a position on the line or its
// extension) counts as 0.
LineValues ComputeLineValues(const CStakeLine &line, double px, double py);

// The foot of the perpendicular by the slope form; true when it lies strictly between the ends (by its
// y for a line running north-south, else by its x).
bool FootOnSegment(double x1, double y1, double x2, double y2, double px, double py, double *footX,
                   double *footY);

// The proximity tones of the line guidance, by the distance to the foot: entering the prompt distance
// gives one tone, leaving it two (500 ms apart, the screen's business), with the tone on only.
struct BandPrompt {
    int insideBand = 0;
    // The number of tones to sound now (0, 1 or 2).
    int Step(double distance, double promptDistance, int soundOn);
};

// The interval-mileage tone: one tone when the truncated mileage reaches a whole multiple of the
// interval's whole part after having been off one. An interval whose whole part is 0 (or a mileage
// beyond the 32-bit range) gives no tone.
struct IntervalPrompt {
    int armed = 0;
    bool Step(double mileage, double interval);
};

// A world segment of the prompt band.
struct BandSegment {
    double x1, y1, x2, y2;
};
// The dashed parallels around the line: on each side one per step up to the width and one at the width
// when it is no whole number of steps. None unless width >= step, width >= 0 and step > 0.0001.
std::vector<BandSegment> PromptBandSegments(const CStakeLine &line, double step, double width);

// ---- Texts ----------------------------------------------------------------------------------------

// "%s%.3f" of a direction word and |value|: positiveWord when value > threshold, else negativeWord.
CString DirectionText(double value, double threshold, const wchar_t *positiveWord,
                      const wchar_t *negativeWord);
// Dx and Dy of position minus target or foot: 南/北 and 西/东. The offset: 左 when at least threshold, else
// 右.
CString NorthSouthText(double dx, double threshold);
CString WestEastText(double dy, double threshold);
CString OffsetText(double offset);

} // namespace stakeguide
