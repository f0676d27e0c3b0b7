// Korvel's CSystemParam: the system parameters of a job, kept in its project file (".kvs"): receiver port
// and connection, fix level, differential format, cut-off angle, time zone, limits, data-link kind,
// antenna height, storage settings and the point-name affixes. Starts zeroed; the job store's defaults
// fill a new job's values.
//
// Units: antenna heights, RMS limits, distances and reference coordinates in metres; the time zone in whole
// hours, positive east; times in seconds; the cut-off angle in degrees.
#pragma once

#include "korvel/job/KorvelModuleCommand.h"
#include "platform/CString.h"

namespace korvel {

// The storage modes of CSystemParam::nSaveType: 一般, 偏移, 平滑, 自动.
enum KorvelSaveType : int { kSaveNormal = 0, kSaveOffset = 1, kSaveSmoothing = 2, kSaveAutomatic = 3 };

class CSystemParam {
public:
    CString szVersion; // program version text of the writer
    // General Par.
    int nPort = 0;           // receiver port preset: 0 cable, 1 CF Bluetooth, 2 built-in Bluetooth
    int nFixLevel = 0;       // precision level of the fixed solution
    int nRadioFormat = 0;    // differential format: 0 RTCA, 1 RTCM, 2 CMR, 3 RTCM3
    int nGAngle = 0;         // satellite cut-off angle, degrees
    int nTimeZone = 0;       // hours
    double dRmshLimit = 0.0; // horizontal RMS limit, metres
    double dRmsvLimit = 0.0; // vertical RMS limit, metres
    int nPlaneNihe = 0;
    int nCurveNihe = 0;
    int nComMode = 0;  // 0 the preset's port, 1 the typed port nInputCom
    int nInputCom = 0; // typed COM number
    int nComBaud = 0;  // baud rate of preset 0
    int nPDOPLimit = 0;
    double dPDOPLimit = 0.0;
    CString szLastPtCode;
    // Radio Par.
    int nModuleType = 0; // data-link kind: 0 radio, 1 network module, 2 external
    int nGSMSendTimeInterval = 0;
    double dGSMSendDisInterval = 0.0;
    // Antenna Par.
    int nUseAntHgt = 0;
    double szdRoverAntH = 0.0; // rover antenna height, metres
    int nAntHgtType = 0;
    double szdSourceAntHgt = 0.0;
    int nAdjustAntType = 0;
    // DataSave Par.
    int nSaveType = 0; // storage mode, a KorvelSaveType
    int nAutoSaveTime = 0;
    int nSmoothSecond = 0;
    double szdAutoSaveDis = 0.0;
    int nShowSurveyPoint = 0;
    int nAsCondition = 0;
    int nDisplayType = 0;
    int nCodeSaveType = 0;
    int nAsMode = 0;
    // RefPoint Par.
    int nBaseShowRef = 0;
    double dBaseShowRefx = 0.0;
    double dBaseShowRefy = 0.0;
    double dBaseShowRefh = 0.0;
    // KVRecSave Par.
    int nSave = 0;
    int nPtType = 0;
    int nPtIndex = 0;
    CString szAfterName; // point-name suffix
    CString szBeferName; // point-name prefix
    // Kept for the run only (not in the project file): the radio channel and the network module's
    // settings, as the data-link module last reported them. They belong to the receiver, not to the job:
    // a job made or opened keeps them (KeepModuleState).
    int nRadioChannel = 0;
    CModuleSettings moduleSettings;

    // Takes over what the data-link module reported from the record of the job before.
    void KeepModuleState(const CSystemParam &before) {
        nRadioChannel = before.nRadioChannel;
        moduleSettings = before.moduleSettings;
    }
};

} // namespace korvel
