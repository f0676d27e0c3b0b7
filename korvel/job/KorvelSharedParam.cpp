#include "korvel/job/KorvelSharedParam.h"

#include "geodesy/Ellipsoids.h"

#include <iterator>

namespace korvel {
namespace {

// Korvel's names of the shared ellipsoid choices 0 .. 3.
constexpr const wchar_t *kDatumNames[] = {L"北京-54", L"国家-80", L"WGS-84", L"WGS-72"};

void TakeFourAndHeight(CCoordSysParam &to, const ::CCoordSysParam &from) {
    to.nDifang = from.nDifang;
    to.szdCx1 = from.szdCx1;
    to.szdCy1 = from.szdCy1;
    to.szdCa1 = from.szdCa1;
    to.szdCk1 = from.szdCk1;
    to.nNiheMode = from.nNiheMode;
    to.szdNiheA0 = from.szdNiheA0;
    to.szdNiheA1 = from.szdNiheA1;
    to.szdNiheA2 = from.szdNiheA2;
    to.szdNiheA3 = from.szdNiheA3;
    to.szdNiheA4 = from.szdNiheA4;
    to.szdNiheA5 = from.szdNiheA5;
    to.szdNiheX0 = from.szdNiheX0;
    to.szdNiheY0 = from.szdNiheY0;
}

} // namespace

::CCoordSysParam SharedCoordSysParam(const CCoordSysParam &r) {
    ::CCoordSysParam s;
    s.nCoord = geodesy::kEllipsoidCustom;
    for (int i = 0; i < int(std::size(kDatumNames)); ++i)
        if (r.szDatum == kDatumNames[i])
            s.nCoord = i;
    s.szdDa = r.szdDa;
    s.szdDf = r.szdDf;
    s.nTouYin = r.nTouYin;
    s.szdCenter = r.szdCenter;
    s.szlTx = r.szlTx;
    s.szlTy = r.szlTy;
    s.szdTk = r.szdTk;
    s.szdTlon = r.szdProjectLat;
    s.szdTHigh = r.szdTHigh;
    s.nSevenPar = r.nSevenPar;
    s.szddx = r.szddx;
    s.szddy = r.szddy;
    s.szddz = r.szddz;
    s.szdWx = r.szdWx;
    s.szdWy = r.szdWy;
    s.szdWz = r.szdWz;
    s.szddK = r.szddK;
    s.nDifang = r.nDifang;
    s.szdCx1 = r.szdCx1;
    s.szdCy1 = r.szdCy1;
    s.szdCa1 = r.szdCa1;
    s.szdCk1 = r.szdCk1;
    s.nNiheMode = r.nNiheMode;
    s.szdNiheA0 = r.szdNiheA0;
    s.szdNiheA1 = r.szdNiheA1;
    s.szdNiheA2 = r.szdNiheA2;
    s.szdNiheA3 = r.szdNiheA3;
    s.szdNiheA4 = r.szdNiheA4;
    s.szdNiheA5 = r.szdNiheA5;
    s.szdNiheX0 = r.szdNiheX0;
    s.szdNiheY0 = r.szdNiheY0;
    s.szConF = r.szConF;
    s.szdBasePX = r.szdBasePX;
    s.szdBasePY = r.szdBasePY;
    s.szdBasePH = r.szdBasePH;
    s.szdBaseLat = r.szdBaseLat;
    s.szdBaseLon = r.szdBaseLon;
    s.szdBaseHgt = r.szdBaseHgt;
    s.szdBaseX = r.szdBaseX;
    s.szdBaseY = r.szdBaseY;
    s.szdBaseH = r.szdBaseH;
    s.szBaseStationID = r.szBaseStationID;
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

void TakeSolutionFields(CCoordSysParam &r, const ::CCoordSysParam &s) {
    TakeFourAndHeight(r, s);
    r.szdAdjustX = s.szdCorrectionX;
    r.szdAdjustY = s.szdCorrectionY;
    r.szdAdjustH = s.szdCorrectionH;
    r.szConF = s.szConF;
}

} // namespace korvel
