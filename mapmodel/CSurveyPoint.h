// A survey point: a point measured in the field and stored, or plotted from a data file or typed in.
#pragma once

#include "platform/CString.h"

// The height of a point that has none.
constexpr double kNoHeight = -10000.0;
// The attribute of a point constructed on the map (offsets, constructions): its height (0) is no measured
// height, so the map shows none and the coordinate file marks it "&" as a point without a height.
constexpr int kConstructedPointAttribute = 2;

class CSurveyPoint {
public:
    int number = 0;      // point number; 16 bits in the map file
    CString name;        // as the surveyor typed it
    CString code;        // feature code or description text; may be empty
    int attribute = 0;   // 1 = stored from a measurement; attribute % 10 == 2: height not shown on the map
    double east = 0.0;   // metres
    double north = 0.0;  // metres
    double height = 0.0; // metres; kNoHeight when the point has none

    // True when the units digit of the attribute is 2, so that the map shows no height for it.
    bool HidesHeight() const { return attribute % 10 == 2; }
};
