// What the control-point entry dialogs use of the program around them, beyond the point libraries: the
// graphic point picker, the receiver's latest solution and the connected antenna's constants.
#pragma once

#include "points/CCoordPoint.h"
#include "points/CGnssSolution.h"
#include "points/IPointLibraryHost.h"

class CWnd;

class IControlPointHost : public IPointLibraryHost {
public:
    // The graphic point picker, run modally: true with the picked point. A program without one says so
    // and its pick button stays disabled.
    virtual bool HasGraphicPick() const = 0;
    virtual bool PickOnGraphic(CWnd *parent, CCoordPoint &point) = 0;
    // The receiver's latest solution; its dGaussX, dGaussY, dGaussH are the source coordinates.
    virtual CGnssSolution LatestSolution() const = 0;
    // The connected antenna's phase-centre offset, pole offset and radius, metres.
    virtual double PhaseCentreOffset() const = 0;
    virtual double PoleOffset() const = 0;
    virtual double AntennaRadius() const = 0;
};
