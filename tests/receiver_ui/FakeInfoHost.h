// The program's side of the receiver information dialog, as plain fields: the commands sent to the
// receiver, the registered information window, the job's settings and the library's answer.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/CSystemParam.h"
#include "geodesy/CCoordTransform.h"
#include "points/CGnssSolution.h"
#include "receiver/ui/IReceiverInfoHost.h"

#include <vector>

// Stands in for the program while a test runs the dialog: the getters return whatever the fields
// hold at that moment, so a test can change a value while the dialog is open. Calls that act leave
// their trace in commands, infoWindow, infoWindowCalls and saveCount. Transform and SystemParam
// hand out the fields themselves, so what the dialog changes there can still be read after it has
// closed.
class FakeInfoHost : public IReceiverInfoHost {
public:
    std::vector<CString> commands;
    CWnd *infoWindow = nullptr;
    int infoWindowCalls = 0;
    int receiverType = 0;
    int elevationMask = 10;
    CGnssSolution latest;
    CCoordSysParam coordSystem;
    CCoordTransform transform;
    // In the order north, east, height, as KnownBaseGrid hands them out.
    double knownBase[3] = {};
    CSystemParam systemParam;
    bool saveSucceeds = true;
    int saveCount = 0;
    bool hasLibrary = false;
    bool libraryChooses = false;
    CoordLibraryRow libraryRow;

    void SetInfoWindow(CWnd *window) override {
        infoWindow = window;
        ++infoWindowCalls;
    }
    void SendReceiverCommand(const CString &text) override { commands.push_back(text); }
    int ReceiverType() const override { return receiverType; }
    int ElevationMask() const override { return elevationMask; }
    const CGnssSolution &LatestSolution() const override { return latest; }
    const CCoordSysParam &CoordSystem() const override { return coordSystem; }
    CCoordTransform &Transform() override { return transform; }
    void KnownBaseGrid(double &north, double &east, double &height) const override {
        north = knownBase[0];
        east = knownBase[1];
        height = knownBase[2];
    }
    CSystemParam &SystemParam() override { return systemParam; }
    // A failing save is counted too, and systemParam keeps its values.
    bool SaveSystemParam() override {
        ++saveCount;
        return saveSucceeds;
    }
    bool HasCoordLibrary() const override { return hasLibrary; }
    // On refusal the row stays untouched. hasLibrary is not consulted here, so a test sets both
    // flags.
    bool PickFromCoordLibrary(CWnd *, CoordLibraryRow &row) override {
        if (!libraryChooses)
            return false;
        row = libraryRow;
        return true;
    }
};
