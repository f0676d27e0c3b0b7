// What differs between the programs that build the calculators: the texts of the reports, pages and
// messages, the result file, whether a point can be picked from a drawing, and which distance
// intersection the program computes. Each program hands its flavour to the calculators it opens.
#pragma once

#include "calc/CogoMath.h"

// The three texts of a report of one computed point: title, name label, coordinate label.
struct PointReportTexts {
    const wchar_t *title;
    const wchar_t *nameLabel;
    const wchar_t *coordLabel;
};

struct CalcFlavour {
    // Result file in the job's result folder, appended to with every stored point.
    const wchar_t *resultFile;
    // Points can be picked from a drawing of a coordinate file as well as from the library.
    bool graphicPick;
    // The distance intersection through the two circles' crossings, with a message for each refused input.
    bool circleDistanceIntersection;

    // Tab titles.
    const wchar_t *tabInput, *tabResult, *tabGraph, *tabIntersect, *tabOffset;
    // Reports.
    const wchar_t *inverseTitle, *inverseAzimuth, *inverseDistance, *inverseHeightDiff;
    PointReportTexts distIntersect, intersect, offsetPoint, forward;
    // The intersection's height line ("交点坐标h:"); null when the program computes no height.
    const wchar_t *intersectHeight;
    const wchar_t *deflectTitle, *deflectStart, *deflectEnd, *deflectOffset, *deflectAngle;
    DeflectionWords deflectionWords;
    // The result page.
    const wchar_t *noResult, *computeFirst, *saved;
    // Messages of the circle distance intersection, by DistIntersectError (None unused).
    const wchar_t *distIntersectErrors[6];
    // Angle and midpoint calculators.
    const wchar_t *caption, *pointError, *notInLine, *midComputeFirst, *midNameEmpty, *midSaved;
    // A store whose file could not be written: the message, or none.
    const wchar_t *storeFailed = nullptr;
};

// Quarno's calculators.
const CalcFlavour &QuarnoCalcFlavour();
