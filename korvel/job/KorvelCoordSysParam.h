// Korvel's CCoordSysParam: the coordinate system of a job, kept in its parameter file (".kva"): the named
// ellipsoid, the projection (five kinds, nTouYin), the seven and four parameters, the height surface, the
// calibration shift, the base station and the three calibration points. Starts zeroed; the job store's
// defaults fill a new job's values.
//
// Units: central meridian and origin latitude in decimal degrees; the base's latitude and longitude packed
// dd.mmss; rotations in radians; the seven-parameter scale as a ratio; lengths in metres. Grid x north,
// y east for the Gauss-Krueger kinds (see CCoordTransform::ProjectForward for kinds 3 and 4).
#pragma once

#include "platform/CString.h"

namespace korvel {

class CCoordSysParam {
public:
    CString szVersion;
    // TuoQiu Par: the ellipsoid.
    CString szDatum;
    double szdDa = 0.0; // semi-major axis, metres
    double szdDf = 0.0; // inverse flattening
    // Project Par.
    int nTouYin = 0;        // projection kind 0 .. 4
    double szdCenter = 0.0; // central meridian, decimal degrees
    int szlTx = 0;          // X constant, metres
    int szlTy = 0;          // Y constant, metres
    double szdTk = 0.0;     // scale
    double szdTlon = 0.0;
    double szdTHigh = 0.0;      // projection height, metres
    double szdProjectLat = 0.0; // origin latitude, decimal degrees
    // Seven Par.
    int nSevenPar = 0;
    double szddx = 0.0, szddy = 0.0, szddz = 0.0;
    double szdWx = 0.0, szdWy = 0.0, szdWz = 0.0;
    double szddK = 0.0;
    // Four Par.
    int nDifang = 0;
    double szdCx1 = 0.0, szdCy1 = 0.0, szdCa1 = 0.0, szdCk1 = 0.0;
    // Nihe Par: the height surface.
    int nNiheMode = 0;
    double szdNiheA0 = 0.0, szdNiheA1 = 0.0, szdNiheA2 = 0.0, szdNiheA3 = 0.0, szdNiheA4 = 0.0,
           szdNiheA5 = 0.0;
    double szdNiheX0 = 0.0, szdNiheY0 = 0.0;
    CString szConF; // control-point file last used to solve parameters
    // Adjust Par: the calibration shift.
    int UseNum = 0;
    double szdAdjustX = 0.0, szdAdjustY = 0.0, szdAdjustH = 0.0;
    // Base Information: earth-centred X, Y, Z; latitude, longitude (dd.mmss), height; grid x, y, h; id.
    double szdBasePX = 0.0, szdBasePY = 0.0, szdBasePH = 0.0;
    double szdBaseLat = 0.0, szdBaseLon = 0.0, szdBaseHgt = 0.0;
    double szdBaseX = 0.0, szdBaseY = 0.0, szdBaseH = 0.0;
    CString szBaseStationID;
    // Adjust Coordinate: three calibration points, source and known x, y, h and antenna height.
    double szdSx0 = 0.0, szdSy0 = 0.0, szdSh0 = 0.0, szdKx0 = 0.0, szdKy0 = 0.0, szdKh0 = 0.0, szdKAnh0 = 0.0;
    double szdSx1 = 0.0, szdSy1 = 0.0, szdSh1 = 0.0, szdKx1 = 0.0, szdKy1 = 0.0, szdKh1 = 0.0, szdKAnh1 = 0.0;
    double szdSx2 = 0.0, szdSy2 = 0.0, szdSh2 = 0.0, szdKx2 = 0.0, szdKy2 = 0.0, szdKh2 = 0.0, szdKAnh2 = 0.0;
};

} // namespace korvel
