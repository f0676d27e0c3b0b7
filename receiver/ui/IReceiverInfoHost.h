// What the receiver information dialog needs of the program that opens it: the main frame (to be sent
// each new solution, to write commands to the receiver) and the job (receiver type, elevation mask, the
// latest solution, the coordinate system, the base station's known coordinates, the reference point).
// The program implements it; the dialog and its pages call it on the user-interface thread only.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

class CCoordSysParam;
class CCoordTransform;
class CGnssSolution;
class CSystemParam;
class CWnd;

// A row chosen in the coordinate library, its texts as the library holds them.
struct CoordLibraryRow {
    CString name;
    CString north;
    CString east;
    CString height;
};

class IReceiverInfoHost {
public:
    virtual ~IReceiverInfoHost() = default;

    // Makes window the main frame's information window: it is then sent receiver::WM_RECEIVER_STATUS
    // (ReceiverShell.h) for every new solution. nullptr withdraws it, after which nothing is sent.
    virtual void SetInfoWindow(CWnd *window) = 0;
    // Writes a command text to the receiver through the live link (the link appends CR LF).
    virtual void SendReceiverCommand(const CString &text) = 0;
    // nGPSOEMType of the system record: type 5 keeps its satellites in the six-int tables.
    virtual int ReceiverType() const = 0;
    // nGAngle of the job's system parameters: the elevation mask, whole degrees.
    virtual int ElevationMask() const = 0;

    // ---- The base-station page ---------------------------------------------------------------------
    // The document's latest solution (the copy point storage reads).
    virtual const CGnssSolution &LatestSolution() const = 0;
    // The job's coordinate system (ellipsoid szdDa/szdDf, seven parameters) and the document's transform
    // object; the page sets the transform's ellipsoid while it computes and puts the job's back.
    virtual const CCoordSysParam &CoordSystem() const = 0;
    virtual CCoordTransform &Transform() = 0;
    // The base station's known grid north, east and height from the calibration, metres.
    virtual void KnownBaseGrid(double &north, double &east, double &height) const = 0;
    // The job's system parameters (nBaseShowRef, dBaseShowRefx/y/h) and the rewrite of the job's ".ini";
    // false when the file could not be written.
    virtual CSystemParam &SystemParam() = 0;
    virtual bool SaveSystemParam() = 0;
    // The coordinate library's chooser, run modally over parent: true with row filled when it ended with
    // OK and a row was read. A program without the library says so and the choosing button is disabled.
    virtual bool HasCoordLibrary() const = 0;
    virtual bool PickFromCoordLibrary(CWnd *parent, CoordLibraryRow &row) = 0;
    // The graphic point picker over the job's coordinate files, run modally: true with row filled when a
    // point was picked. A program without the picker leaves the map pick button disabled.
    virtual bool HasDrawingPick() const { return false; }
    virtual bool PickFromDrawing(CWnd *parent, CoordLibraryRow &row) { return false; }
};
