/*
 * Translates between two record types of the same name, korvel's and the global one: outward field
 * by field, back only with what a solution changes, so the job's ellipsoid, projection and seven
 * parameters survive a solve.
 */
#include "korvel/job/KorvelSharedParam.h"

#include "geodesy/Ellipsoids.h"
#include "korvel/job/EllipsoidTable.h"

namespace korvel {
namespace {

// Unqualified CCoordSysParam is korvel's here, the :: one the shared; destination comes first.
void TakeFourAndHeight(CCoordSysParam &to, const ::CCoordSysParam &from) {
    CopyFourParams(to, from);
    CopyHeightSurface(to, from);
}

} // namespace

::CCoordSysParam SharedCoordSysParam(const CCoordSysParam &r) {
    ::CCoordSysParam s;
    // Custom stands unless a name matches; the row index itself becomes nCoord, so the table's
    // first rows must keep the shared numbering.
    s.nCoord = geodesy::kEllipsoidCustom;
    for (int i = 0; i < SharedEllipsoidRows; ++i)
        if (r.szDatum == BuildEllipsoidTable()[std::size_t(i)].name)
            s.nCoord = i;
    s.szdDa = r.szdDa;
    s.szdDf = r.szdDf;
    s.nTouYin = r.nTouYin;
    s.szdCenter = r.szdCenter;
    s.szlTx = r.szlTx;
    s.szlTy = r.szlTy;
    s.szdTk = r.szdTk;
    // Holds a latitude despite its name.
    s.szdTlon = OriginLatitudeInForce(r);
    s.szdTHigh = r.szdTHigh;
    CopySevenParams(s, r);
    CopyFourParams(s, r);
    CopyHeightSurface(s, r);
    s.szConF = r.szConF;
    CopyBaseStation(s, r);
    s.UseNum = r.UseNum;
    s.szdCorrectionX = r.szdAdjustX;
    s.szdCorrectionY = r.szdAdjustY;
    s.szdCorrectionH = r.szdAdjustH;
    s.szdSx0 = r.szdSx0;
    s.szdSy0 = r.szdSy0;
    s.szdSh0 = r.szdSh0;
    s.szdSx1 = r.szdSx1;
    s.szdSy1 = r.szdSy1;
    s.szdSh1 = r.szdSh1;
    s.szdSx2 = r.szdSx2;
    s.szdSy2 = r.szdSy2;
    s.szdSh2 = r.szdSh2;
    return s;
}

double OriginLatitudeInForce(const CCoordSysParam &r) {
    return ProjectionKindHasOriginLatitude(r.nTouYin) ? r.szdProjectLat : 0.0;
}

// UseNum and the szdSx0 to szdSh2 values are not carried back.
void TakeSolutionFields(CCoordSysParam &r, const ::CCoordSysParam &s) {
    TakeFourAndHeight(r, s);
    r.szdAdjustX = s.szdCorrectionX;
    r.szdAdjustY = s.szdCorrectionY;
    r.szdAdjustH = s.szdCorrectionH;
    r.szConF = s.szConF;
}

} // namespace korvel
