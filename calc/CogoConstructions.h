// The constructions of the COGO bar on survey points of the map: grid east E and north N in metres.
// The geometry is free of the point list; the Run... forms read the bar's fields, look the points up in
// g_surveyPoints, number the result and recognise an existing point.
#pragma once

#include "mapmodel/CSurveyPoint.h"
#include "platform/CString.h"

struct CogoEN {
    double E = 0.0;
    double N = 0.0;
};

// Results of a construction on the point list.
enum CogoResult {
    CogoPoint1Missing = 1,
    CogoPoint2Missing = 2,
    CogoNewPoint = 3,
    CogoExistingPoint = 4,
    CogoNoResult = 8,
    CogoPoint3Missing = 9,
    CogoPoint4Missing = 10,
    CogoOffMap = 11, // the computed point lies where no map can hold it (MapPlace.h): nothing is stored
};

// Distance in both east and north within which a computed point is an existing survey point.
extern const double g_dSamePointTolerance;

// Each is false (r untouched) when the construction has no result.
// The point d1 square to the line 1 -> 2 (left positive), its foot d2 back from point 2 towards point 1.
bool CogoOffsetPoint(CogoEN p1, CogoEN p2, double d1, double d2, CogoEN &r);
// The foot of the perpendicular from point 3 on the line 1 - 2.
bool CogoPerpendicularFoot(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN &r);
// The mirror image of point 3 in the line 1 - 2.
bool CogoMirrorPoint(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN &r);
// The point on the line 1 - 2 at distance d from point 3, on the side of the foot towards point 1.
bool CogoDistanceOnLine(CogoEN p1, CogoEN p2, CogoEN p3, double d, CogoEN &r);
// The crossing of the lines 1 - 2 and 3 - 4.
bool CogoLineIntersection(CogoEN p1, CogoEN p2, CogoEN p3, CogoEN p4, CogoEN &r);
// The point at signed distance d from point 2 along the direction 1 -> 2.
bool CogoDivisionPoint(CogoEN p1, CogoEN p2, double d, CogoEN &r);
// The point at distance d from point 2 square to the line 1 - 2 on the side of the tap t; false when t
// lies on the line.
bool CogoPerpendicularSide(CogoEN p1, CogoEN p2, CogoEN t, double d, CogoEN &r);

// The bar's field readings: a point number (a whole number cut to 16 bits) and a distance.
int CogoFieldNumber(const CString &text);
// Whether a point field's text is wholly a point number that the 16 bits of the map file can hold, so that
// its reading above names that number and not another: "65537" names no point, not point 1.
bool IsCogoPointNumber(const CString &text);
double CogoFieldDistance(const CString &text);

// The constructions on g_surveyPoints, with the point numbers and distances as the bar's texts. On
// CogoNewPoint the result has the next number (g_nLastPointNumber is incremented), the constructed-point
// attribute (no height) and the computed east and north; on CogoExistingPoint it is the existing point.
CogoResult RunCogoOffsetPoint(CString p1, CString p2, CString d1, CString d2, CSurveyPoint &result);
CogoResult RunCogoPerpendicularFoot(CString p1, CString p2, CString p3, CSurveyPoint &result);
CogoResult RunCogoDistanceOnLine(CString p1, CString p2, CString p3, CString d1, CSurveyPoint &result);
CogoResult RunCogoLineIntersection(CString p1, CString p2, CString p3, CString p4, CSurveyPoint &result);
CogoResult RunCogoDivisionPoint(CString p1, CString p2, CString d1, CSurveyPoint &result);
CogoResult RunCogoMirrorPoint(CString p1, CString p2, CString p3, CSurveyPoint &result);
