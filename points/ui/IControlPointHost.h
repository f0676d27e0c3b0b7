// What the control-point entry dialogs use of the program around them, beyond the point libraries: the
// graphic point picker, the receiver's latest solution, the connected antenna's constants, and the
// program's form of the dialogs (their numbers and the ways of picking a point).
#pragma once

#include "points/CCoordPoint.h"
#include "points/CGnssSolution.h"
#include "points/IPointLibraryHost.h"

class CWnd;

// The dialog and control numbers of one program's entry dialogs. A pick button whose number is 0 is not
// in that program's form.
struct ControlPointIds {
    struct Known {
        UINT dialog, name, x, y, h;
        UINT libraryPick; // the coordinate library's known points
        UINT graphicPick;
    } known;
    struct Source {
        UINT dialog;
        UINT coordLibrary; // the coordinate library's source points
        UINT geoLibrary;   // a geodetic library point, projected
        UINT current, base, geodetic, cartesian;
    } source;
    struct SourceCoord {
        UINT dialog, x, y, h, antenna, vertical, slant, pole;
    } sourceCoord;
    struct Edit {
        UINT dialog, name, knownX, knownY, knownH, sourceX, sourceY, sourceH;
        UINT knownPick;  // the coordinate library's known points
        UINT sourcePick; // the coordinate library's source points
        UINT geoPick;    // a geodetic library point, projected into the source coordinates
    } edit;
    struct Geodetic {
        UINT dialog, latitude, longitude, height, pick;
    } geodetic;
    struct Cartesian {
        UINT dialog, x, y, z;
    } cartesian;
};

// The shared form (the library picks known and source points, the graphic pick beside it).
const ControlPointIds &SharedControlPointIds();

class IControlPointHost : public IPointLibraryHost {
public:
    // The graphic point picker, run modally: true with the picked point. A program without one says so
    // and its pick button stays disabled.
    virtual bool HasGraphicPick() const = 0;
    virtual bool PickOnGraphic(CWnd *parent, CCoordPoint &point) = 0;
    // The receiver's solution while its position is current (a fix, its epoch not grown old): its dGaussX,
    // dGaussY, dGaussH are the source coordinates. False, after the program's own message, when the
    // receiver gives no current position (the last one, or the zeros left when it went quiet, is no point)
    // or one beyond the job's central meridian zone (its grid, from a meridian set wrongly, is hundreds of
    // kilometres off).
    virtual bool CurrentSolution(CGnssSolution &solution) = 0;
    // The connected antenna's phase-centre offset, pole offset and radius, metres.
    virtual double PhaseCentreOffset() const = 0;
    virtual double PoleOffset() const = 0;
    virtual double AntennaRadius() const = 0;
    // The program's form of the dialogs.
    virtual const ControlPointIds &EntryIds() const { return SharedControlPointIds(); }
    // The source grid coordinates (north, east) of a point of the geodetic library (decimal degrees):
    // by default the project's plain projection, as typed latitudes and longitudes are projected.
    virtual void SourceGridOfGeodetic(double Bdeg, double Ldeg, double &x, double &y);
};
