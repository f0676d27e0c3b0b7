// Korvel's calculators: the shared tabbed calculators (inverse, forward, distance intersection,
// intersection, offset point, deflection offset) and the angle and line-midpoint calculators in Korvel's
// flavour: its texts, the result file "calcoord.xyh", points picked from Korvel's coordinate library only,
// its own distance intersection with its five messages, the intersection's height, and layouts for the
// landscape screen. The main frame runs one by its menu command.
#pragma once

#include "platform/Types.h"

class CWnd;
class ICoordToolHost;
struct CalcFlavour;

enum class KorvelCalculator {
    Forward,
    Inverse,
    DeflectionOffset,
    OffsetPoint,
    DistanceIntersection,
    Intersection,
    LineMidpoint,
    Angle
};

const CalcFlavour &KorvelCalcFlavour();

// Registers the calculators' landscape templates (after the shared ones, which they replace).
void RegisterKorvelCalcDialogs();

// Runs the calculator modally; one window per calculator.
void RunKorvelCalculator(KorvelCalculator calculator, ICoordToolHost &host, CWnd *parent);

// The menu command that opens the calculator.
UINT KorvelCalculatorCommand(KorvelCalculator calculator);
