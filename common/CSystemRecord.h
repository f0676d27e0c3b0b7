// CSystemRecord: Quarno's program-wide settings, kept in "esystem.sys" in the program folder: the current
// job, data file and map file, the last stored point name, the receiver type and the serial connection.
#pragma once

#include "platform/CString.h"

class CSystemRecord {
public:
    CString szIniFile;          // full path of the current job's ".ini"; names the current job
    CString szLastSaveName;     // name of the last point stored
    CString szDataFile;         // file name of the job's survey data file ("*.dat")
    CString szGraphFile;        // full path of the current map file ("*.map")
    int nGPSOEMType = 0;        // receiver type: start-up command set and position-log decoding
    int Port = 0;               // connection kind: 0 opens COM5, any other COM1; kind 2 opens at 9600 baud
    int nComMode = 0;           // non-zero: open COM port nInputCom instead of the port that Port implies
    int nInputCom = 0;          // COM port number used when nComMode is non-zero
    CString BaudNum = L"57600"; // baud rate as decimal text; kept and written, not used for the rate at start

    bool operator==(const CSystemRecord &other) const = default;
};

// The COM port number that a connection kind opens when no port is given: 5 for kind 0, 1 for every other.
int GetDefaultComPort(int port);
