// A document stand-in for the receiver decoders: plain fields for every setting and effect, and the result
// files kept in memory.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/CCoordTransform.h"
#include "points/CGnssSolution.h"
#include "receiver/IReceiverDecodeContext.h"

#include <map>
#include <string>
#include <vector>

// Implements the decoders' context in memory, so that a test can set what a decoder reads and
// inspect what it did. Setters store their arguments in the public fields that the getters return,
// and one-off effects such as a new epoch or a changed base are counted, which tells one call from
// two. The parser keeps working on the same object, so fields may be changed between parse calls.
// The members are held by value, which lets a test reset everything by assigning a fresh object.
class FakeDecodeContext : public IReceiverDecodeContext {
public:
    int nReceiverType = 0;
    bool bReceiverTypeSaved = false;
    double dTimeZone = 0.0;
    int nFixLevel = 0;
    double dSingleFrequency = 0.0;
    int nWorkMode = 0;
    int nModelClass = -1;
    ReceiverAntennaConstants antenna;
    CString strReceiverType, strAntennaType, strModelName;
    int nNewEpochCount = 0;
    CGnssSolution latest;
    int nLatestCount = 0;
    CCoordSysParam record;
    CCoordTransform transform;
    double baseGrid[3] = {};
    double calibMeasured[3] = {};
    int nBaseValidCount = 0;
    int nBaseChangedCount = 0;
    CString strBaseChangeText;
    BaseChange lastBaseChange = BaseChange::Same;
    // Set to false to make SaveCoordPar report failure; the attempt is counted either way.
    bool bParSaveSucceeds = true;
    int nParSaveCount = 0;
    int nRawRemarkCount = 0;
    std::map<std::wstring, std::string> files; // result folder: file name to its bytes
    std::vector<CString> messages;

    int GetReceiverType() const override { return nReceiverType; }
    double GetTimeZone() const override { return dTimeZone; }
    int GetFixLevel() const override { return nFixLevel; }
    double GetSingleFrequency() const override { return dSingleFrequency; }
    int GetWorkMode() const override { return nWorkMode; }
    // The save flag is only recorded here; nothing is persisted.
    void SetReceiverType(int type, bool save) override {
        nReceiverType = type;
        bReceiverTypeSaved = save;
    }
    void SetWorkMode(int mode) override { nWorkMode = mode; }
    void SetSingleFrequency(double flag) override { dSingleFrequency = flag; }
    int GetModelClass() const override { return nModelClass; }
    void SetModelClass(int modelClass) override { nModelClass = modelClass; }
    ReceiverAntennaConstants GetAntennaConstants() const override { return antenna; }
    void SetAntennaConstants(const ReceiverAntennaConstants &constants) override { antenna = constants; }
    void SetReceiverIdentity(const CString &receiverType, const CString &antennaType,
                             const CString &modelName) override {
        strReceiverType = receiverType;
        strAntennaType = antennaType;
        strModelName = modelName;
    }
    void SetNewEpoch() override { ++nNewEpochCount; }
    // Returns a reference to the stored copy, so what a caller sees through it changes with the
    // next SetLatestSolution.
    const CGnssSolution &GetLatestSolution() const override { return latest; }
    void SetLatestSolution(const CGnssSolution &solution) override {
        latest = solution;
        ++nLatestCount;
    }
    // Gives out the record itself, not a copy: a decoder's edits show at once in the field that
    // tests read, and they stay even when SaveCoordPar returns false.
    CCoordSysParam &GetCoordSysParam() override { return record; }
    CCoordTransform &GetTransform() override { return transform; }
    void SetBaseGrid(double x, double y, double h) override {
        baseGrid[0] = x;
        baseGrid[1] = y;
        baseGrid[2] = h;
    }
    void SetCalibMeasuredBase(double x, double y, double h) override {
        calibMeasured[0] = x;
        calibMeasured[1] = y;
        calibMeasured[2] = h;
    }
    void SetBasePositionValid() override { ++nBaseValidCount; }
    // Only the last change and its text are kept, so check the count first: a change of Same may
    // also mean that nothing was raised.
    void RaiseBaseChanged(BaseChange change, const CString &text) override {
        ++nBaseChangedCount;
        lastBaseChange = change;
        strBaseChangeText = text;
    }
    bool SaveCoordPar() override {
        ++nParSaveCount;
        return bParSaveSucceeds;
    }
    void AppendRawBaseRemark() override { ++nRawRemarkCount; }
    void WriteResultLine(const CString &fileName, const std::string &line, bool append) override {
        // Indexing creates the entry, so a file exists in the map from its first write, even if
        // the line is empty; tests use the map's size and count to see which files were written.
        std::string &file = files[fileName.str()];
        if (append)
            file += line;
        else
            file = line;
    }
    void ShowMessage(const CString &text) override { messages.push_back(text); }
};
