// CSurveyRecord: the record-dependent values of one survey point: its names, code, texts, antenna height,
// the route and stake values a screen supplies, its class and smoothing counts. The job store keeps the
// current one, which keeps its values from one recording to the next; readers of the point file fill one
// per line. Lengths and heights in metres, angles in degrees.
#pragma once

#include "korvel/job/CSystemFiles.h"
#include "platform/CString.h"

struct CSurveyRecord {
    CString szPointName;
    CString szCode;
    CString szText1; // remark, or the format's description text
    CString szText2;
    CString szText3;
    double dMileage = 0.0;
    double dAntennaHeight = 0.0; // vertical antenna height above the point
    int nSmoothWanted = 0;
    CString szNextName; // name offered for the next point of the single series
    double dOffsetDistance = 0.0;
    double dHeightDiff = 0.0;
    int nPointType = 0;
    int nPoleType = 0;
    int nCrossCode = 0;
    double dAngle = 0.0;
    double dWidth = 0.0;
    int nFeatureCode = 0;
    CString szAfterName; // first point name of a two- or three-point feature
    CString szBeferName; // its second point name
    double dMeasuredHeight = 0.0;
    CLastPointNames lastNames;
    CString szStakeName;
    int nStakeNumber = 0;
    double dStakeHeight = 0.0;
    CString szStakeText1;
    CString szStakeText2;
    int nPointClass = 0; // 0 valid, 1 reference, 2 construction, 3 terrain or automatic
    int nSmoothTaken = 0;
    int nFormatIndex = 0;
    double dX = 0.0, dY = 0.0, dH = 0.0;
    CString szReadBack[7]; // point-file fields 7 to 13 as read: solution code, RMSH, RMSV, satellites, PDOP,
                           // time, date

    // The job store's start values: names "Pt", smoothing counts 1, pole type 1, crossing code 30,
    // feature code 184, stake number -1, series "J1", "Z1", "1".
    static CSurveyRecord JobStoreStart();
};
