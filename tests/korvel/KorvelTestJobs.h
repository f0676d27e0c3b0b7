// Coordinate systems of test jobs, as the main frame's parameters.
#pragma once

#include "geodesy/GeodesyConstants.h"
#include "korvel/job/KorvelCoordSysParam.h"

namespace korvel_test {

// Krassovsky, Gauss-Krüger about 114° E with 500 km false easting; nothing else switched on.
inline void GaussJob(korvel::CCoordSysParam &p) {
    p.szdDa = 6378245.0;
    p.szdDf = 298.3;
    p.nTouYin = 0;
    p.szdCenter = 114.0;
    p.szlTx = 0;
    p.szlTy = 500000;
    p.szdTk = 1.0;
    p.szdProjectLat = 0.0;
    p.szdTHigh = 0.0;
    p.nSevenPar = p.nDifang = p.nNiheMode = 0;
}

// The same with the seven parameters
//   +proj=helmert +x=-12.5 +y=135.8 +z=70.25 +rx=0.8 +ry=-1.6 +rz=2.4 +s=4.5 +convention=coordinate_frame
// and the four parameters, as PROJ's affine step on (east, north):
//   +proj=affine +xoff=-80.25 +yoff=120.5 +s11=1.0000119998875 +s12=1.50001799994375e-05
//   +s21=-1.50001799994375e-05 +s22=1.0000119998875
inline void SevenAndFourParameterJob(korvel::CCoordSysParam &p) {
    GaussJob(p);
    p.nSevenPar = 1;
    p.szddx = -12.5;
    p.szddy = 135.8;
    p.szddz = 70.25;
    p.szdWx = 0.8 * geodesy::kRadPerArcSec;
    p.szdWy = -1.6 * geodesy::kRadPerArcSec;
    p.szdWz = 2.4 * geodesy::kRadPerArcSec;
    p.szddK = 4.5 * geodesy::kPerPpm;
    p.nDifang = 1;
    p.szdCx1 = 120.5;
    p.szdCy1 = -80.25;
    p.szdCa1 = 1.5e-5;
    p.szdCk1 = 1.000012;
}

} // namespace korvel_test
