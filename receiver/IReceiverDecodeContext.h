// IReceiverDecodeContext: what the receiver decoders need of the application around them.
//
// The document implements it: the settings it holds, the new-epoch flag, the latest-solution copy, the
// receiver's identity and antenna constants, the base-station flags, and the job's result files. The
// decoders call it on the user-interface thread only, while the reader thread waits in its blocking send.
#pragma once

#include "common/BaseChange.h"
#include "platform/CString.h"

#include <string>

class CCoordSysParam;
class CCoordTransform;
class CGnssSolution;

// The three antenna constants of the connected receiver model, metres.
struct ReceiverAntennaConstants {
    double dPhaseOffset = 0.014; // phase centre above the antenna's rubber ring
    double dPoleOffset = 0.106;  // phase centre above the pole top
    double dRadius = 0.0;        // antenna axis to the rubber ring
};

class IReceiverDecodeContext {
public:
    virtual ~IReceiverDecodeContext() = default;

    // Settings, read afresh on every line.
    virtual int GetReceiverType() const = 0; // nGPSOEMType of the system record: 1, 2, 4 or 5
    virtual double GetTimeZone() const = 0;  // dTimeZone of the job's system parameters, hours, east positive
    virtual int GetFixLevel() const = 0;     // nFixLevel of the job's system parameters
    virtual double GetSingleFrequency() const = 0; // 1.0 single-frequency model, 0.0 dual-frequency
    virtual int GetWorkMode() const = 0;           // 0 rover, 1 base station, 2 external rover

    // Sets nGPSOEMType of the system record; with save, the whole record is rewritten to "esystem.sys"
    // (a failed write is not reported).
    virtual void SetReceiverType(int type, bool save) = 0;

    // The identity worked out from the identification line.
    virtual void SetWorkMode(int mode) = 0;
    virtual void SetSingleFrequency(double flag) = 0;
    virtual int GetModelClass() const = 0;
    virtual void SetModelClass(int modelClass) = 0;
    virtual ReceiverAntennaConstants GetAntennaConstants() const = 0;
    virtual void SetAntennaConstants(const ReceiverAntennaConstants &constants) = 0;
    virtual void SetReceiverIdentity(const CString &receiverType, const CString &antennaType,
                                     const CString &modelName) = 0;

    // Position flow: the new-epoch flag that every GGA sets, and the latest-solution copy that the GGA,
    // BESTPOSA and JRTK decoders refresh and the PBN decoder reads.
    virtual void SetNewEpoch() = 0;
    virtual const CGnssSolution &GetLatestSolution() const = 0;
    virtual void SetLatestSolution(const CGnssSolution &solution) = 0;

    // The project's working coordinate-system record (read afresh on every line; the base-station
    // decoders change its base group in memory) and the document's transform object.
    virtual CCoordSysParam &GetCoordSysParam() = 0;
    virtual CCoordTransform &GetTransform() = 0;

    // Base station.
    virtual void SetBaseGrid(double x, double y, double h) = 0;          // the document's own base triple, m
    virtual void SetCalibMeasuredBase(double x, double y, double h) = 0; // slot 0 of aCalibMeasured, m
    virtual void SetBasePositionValid() = 0;                             // bBasePosValid = 1
    // bBaseChanged = 1, strBaseChangeText: a base moved or replaced (BaseChange), and the tip's text.
    virtual void RaiseBaseChanged(BaseChange change, const CString &text) = 0;
    // Rewrites the job's ".par" from the working record; false when the write failed.
    virtual bool SaveCoordPar() = 0;
    // When the job's raw-data file exists, appends its base-station remark line.
    virtual void AppendRawBaseRemark() = 0;

    // Writes one line, already in code page 936 and ending in CR LF, to a file of the job's result folder:
    // appended (the file created when missing) or replacing the whole file. Failures are not reported.
    virtual void WriteResultLine(const CString &fileName, const std::string &line, bool append) = 0;
    // An information message box.
    virtual void ShowMessage(const CString &text) = 0;
};
