// Korvel's chains between WGS84 geodetic positions and the job's plane grid, on a coordinate transform
// that carries the job's parameters (CMainFrame::ApplyCoordSysParams): the seven parameters through
// earth-centred coordinates, the projection of the job's kind, the four parameters. Calibration shift
// and height fitting are part only of the job's own grid (GridFromWgs84, Wgs84FromGrid).
#pragma once

#include "geodesy/CCoordTransform.h"
#include "korvel/job/KorvelCoordSysParam.h"

namespace korvel {

// WGS84 latitude, longitude (degrees) and height to the job's datum through the seven parameters,
// applied whatever their switch says; degrees and metres out. The transform's ellipsoid is the job's
// again afterwards.
void LocalBlhFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double &Bdeg, double &Ldeg, double &H);

// WGS84 geodetic to the projection's grid before the four parameters (the source coordinates of a
// parameter solution): the seven parameters when switched on, the projection; the height on the job's
// datum comes back in H.
void ProjectedFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double &H,
                        double &x, double &y);

// WGS84 geodetic to plane: the seven parameters when switched on, the projection, the four parameters
// when switched on. x north, y east (for kinds 3 and 4 the projection's own first and second values).
void PlaneFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double H,
                    double &x, double &y, double &h);

// The way back: the inverse four parameters (when on), the inverse projection, the inverse seven
// parameters (when on). Latitude and longitude in radians.
void Wgs84FromPlane(CCoordTransform &t, const CCoordSysParam &p, double x, double y, double h, double &Brad,
                    double &Lrad, double &H);

// The job's own grid, as positions are shown and stored: the plane coordinates, the calibration shift, and
// the height less the height surface at the shifted position when the surface is on.
void GridFromWgs84(CCoordTransform &t, const CCoordSysParam &p, double Bdeg, double Ldeg, double H, double &x,
                   double &y, double &h);

// The way back from the job's own grid: the height surface added back at the given position, the shift
// taken off, then Wgs84FromPlane. False, with no finite number, where the grid has no position.
bool Wgs84FromGrid(CCoordTransform &t, const CCoordSysParam &p, double x, double y, double h, double &Brad,
                   double &Lrad, double &H);

} // namespace korvel
