// CSystemParam: a job's survey, link and display options, kept in the job's ".ini" file (section
// "[System Par]"). A constructed record holds what reading a file without any key gives: the defaults
// that the file names where it names one, zero or empty text elsewhere.
//
// Units: antenna heights, RMS limits, distances and reference coordinates in metres; times in seconds;
// the time zone in hours, positive east; the elevation cut-off in degrees.
#pragma once

#include "platform/CString.h"

class CSystemParam {
public:
    int nLinkMode = 1;                  // data-link module link: 0 GSM, 1 GPRS, 2 CDMA
    int nWorkMode = 0;                  // network module server: 0 own protocol, 1 VRS, 2 VRS-NTRIP
    int GSMSendTimeInterval = 5;        // GSM/GPRS send interval, seconds
    double GSMSendDisInterval = 1000.0; // GSM/GPRS send distance interval, metres
    CString szHeader;                   // first line of the ".ini"; written, never read back
    int nFixLevel = 0;                  // RTK solution precision level of the rover settings
    int nRadioFormat = 0;               // differential data format (RTCA, RTCM, CMR, RTCM3 ...)
    int nGAngle = 0;                    // satellite elevation cut-off, degrees, 0 to 60
    int nUseAntHgt = 0;                 // whether the rover antenna height is applied
    double szdRoverAntH = 0.0;          // rover antenna height reduced to the vertical, metres
    int nAntHgtType = 0;                // how the antenna height was measured (slant, pole or vertical)
    double szdSourceAntHgt = 0.0;       // antenna height as entered, metres
    int nAdjustAntType = 0;             // antenna-height kind used by the calibration wizards
    int nSaveType = 0;           // point storage: 0 ordinary, 1 offset, 2 smoothed, 3 by time, 4 by distance
    int nSmoothSecond = 0;       // smoothing time of smoothed storage, seconds
    int nAutoSaveTime = 0;       // automatic storage interval, seconds
    double szdAutoSaveDis = 0.0; // automatic storage spacing, metres
    int nShowSurveyPoint = 0;    // point count of the storage dialog, -1 for all
    int nAsCondition = 0;        // condition for automatic storage (list index)
    int GSMMODE = 0;             // data-link kind: 0 radio, 1 GSM modem, 2 network module, 3 external
    int nPlaneNihe = 1;          // plane fitting switch of the parameter solution
    int nCurveNihe = 1;          // height fitting switch of the parameter solution
    int nDisplayType = 1;        // beside a survey point the map shows 0 its name, 1 its attribute
    int CodeSaveType = 0;        // attribute of a stored point: 0 unchanged, 1 equal to the point name
    double dTimeZone = 8.0;      // time zone, hours, positive east
    int nBaseShowRef = 0;        // show the position against a reference point
    double dBaseShowRefx = 0.0;  // reference point x, metres
    double dBaseShowRefy = 0.0;  // reference point y, metres
    double dBaseShowRefh = 0.0;  // reference point height, metres
    double dRmshLimit = 0.0;     // horizontal RMS limit, metres
    double dRmsvLimit = 0.0;     // vertical RMS limit, metres
    int nPDOPLimit = 0;          // whether the PDOP limit is used
    double dPDOPLimit = 5.0;     // PDOP limit
    int nUseBack = 0;            // show the background image
    CString szBackBmpfile;       // background image file
    double dMapEast = 0.0;       // map east coordinate at which the background image is placed
    double dMapNorth = 0.0;      // map north coordinate at which the background image is placed
    int nBlMode = 0;             // background image mode, set with the image
    CString strMapPath;          // map file path of the job
    CString strDataPath;         // survey data file name of the job

    bool operator==(const CSystemParam &other) const = default;
};
