// CReceiverState: Korvel's snapshot of what the receiver reports: position, solution status, accuracy,
// satellites, time, base station and receiver identification.
//
// A plain value, copied whole (texts by value, tables element by element). Korvel's main frame keeps the
// live record; the receiver parser fills it line by line, the frame completes it for each position epoch
// and hands its address to the screens, which copy it. A constructed record holds empty texts and zero
// numbers; the frame's full reset gives the live record its start values.
//
// Units: angles in decimal degrees (WGS84), lengths in metres; grid x north, y east.
#pragma once

#include "platform/CString.h"

// One satellite of the in-view tables.
struct CReceiverSat {
    int nPrn = 0;       // satellite number (GLONASS: the receiver's number less 27)
    int nElevation = 0; // degrees
    int nAzimuth = 0;   // degrees
    int nSnr = 0;       // signal-to-noise, at most 51
    int nUsed = 0;      // 1 when the number is in the used list

    bool operator==(const CReceiverSat &) const = default;
};

class CReceiverState {
public:
    static constexpr int kSlots = 12;

    int nValid = 0; // 1 while the frame delivers a position epoch
    double dPdop = 0.0;
    double dHdop = 0.0;
    double dVdop = 0.0;
    int anGpsUsed[kSlots] = {};     // GPS satellite numbers of the GSA list, by slot
    int anGlonassUsed[kSlots] = {}; // GLONASS satellite numbers of GNGSA
    int nGpsInView = 0;
    int nSatUsed = 0; // non-empty numbers of the GSA list
    CReceiverSat aGpsSats[kSlots] = {};
    int nGlonassInView = 0;
    int nGlonassUsed = 0;
    CReceiverSat aGlonassSats[kSlots] = {};
    double dLatSigma = 0.0; // standard deviation of latitude, m
    double dHgtSigma = 0.0; // standard deviation of height, m
    CString strSolution;    // position-type word, then the Chinese status text at each epoch
    int nDiffAge = 0;       // age of the corrections, whole seconds; 0 without corrections
    int nSolution = 0;      // the position type as a SolutionState code (10 fixed); 0 unlisted
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    double dLat = 0.0;
    double dLon = 0.0;
    double dHgt = 0.0; // ellipsoidal height
    double dX = 0.0;   // the job's grid: projection, parameters and calibration shift applied
    double dY = 0.0;
    double dH = 0.0;
    double dProjX = 0.0; // projected before the four parameters and the shift
    double dProjY = 0.0;
    double dProjH = 0.0;
    CString strBaseType; // reference-station type word
    CString strBaseId;   // reference-station id without quotes
    double dBaseLat = 0.0;
    double dBaseLon = 0.0;
    double dBaseHgt = 0.0;
    double dBaseX = 0.0; // earth-centred
    double dBaseY = 0.0;
    double dBaseZ = 0.0;
    double dUndulation = 0.0;
    CString strReceiverId[4]; // identification texts; the first is the serial text
    CString strBoardCode;
    CString strModelName;

    // Field by field, texts and tables included.
    bool operator==(const CReceiverState &) const = default;
};
