// A calibration (the shift that puts the receiver's grid on the known marks) is a fact about the grid it
// was made on: the ellipsoid, the projection and its constants, the seven and four parameters and the
// height surface. When one of them changes under it, the shift no longer puts anything on its marks; the
// surveyor keeps the calibration (and with it the settings it was made on) or drops it with the change, so
// that what is stored next is wholly in the calibrated system or wholly in the plain grid.
//
// Both programs' records carry the same settings under the same names, except the origin latitude and the
// shift itself; the templates read either record.
#pragma once

#include "platform/CString.h"

#include <cmath>

namespace geodesy {

// The question asked when a change touches the settings a calibration was made on; %s names them.
inline constexpr const wchar_t *kCalibrationOwnerQuestion =
    L"点校正参数属于原投影,修改%s后原点校正不再适用。\r\n"
    L"是:修改并清除点校正参数(按新参数的平面坐标测量)\r\n"
    L"否:保留点校正参数,不修改";

template <class Record> double OriginLatitudeOf(const Record &r) {
    if constexpr (requires { r.szdProjectLat; })
        return r.szdProjectLat;
    else
        return r.szdTlon;
}

// The shift's x, y and h in turn.
template <class Record> void CalibrationShift(const Record &r, double (&shift)[3]) {
    if constexpr (requires { r.szdAdjustX; }) {
        shift[0] = r.szdAdjustX, shift[1] = r.szdAdjustY, shift[2] = r.szdAdjustH;
    } else {
        shift[0] = r.szdCorrectionX, shift[1] = r.szdCorrectionY, shift[2] = r.szdCorrectionH;
    }
}

// Whether a calibration is in force in the plane (a shift in x or y) and in height: a shift of at least a
// tenth of a millimetre.
struct CalibrationInForce {
    bool plane = false, height = false;
};
template <class Record> CalibrationInForce CalibrationOf(const Record &r) {
    double shift[3];
    CalibrationShift(r, shift);
    return {std::fabs(shift[0]) >= 1e-4 || std::fabs(shift[1]) >= 1e-4, std::fabs(shift[2]) >= 1e-4};
}

// The names of the settings that differ between two records and lie under the calibration in force, joined
// by "、"; empty when none does. The plane shift lies on the ellipsoid, the projection and its constants,
// the seven and the four parameters; the height shift on the ellipsoid, the seven parameters and the height
// surface.
template <class Record>
CString ChangedUnderCalibration(const Record &before, const Record &after, CalibrationInForce in) {
    const auto differs = [](double a, double b) { return std::fabs(a - b) > 1e-10 * (1.0 + std::fabs(a)); };
    const bool plane = in.plane, height = in.height, both = plane || height;
    const struct {
        const wchar_t *name;
        bool under, changed;
    } settings[] = {
        {L"椭球", both, differs(before.szdDa, after.szdDa) || differs(before.szdDf, after.szdDf)},
        {L"投影方式", plane, before.nTouYin != after.nTouYin},
        {L"中央子午线", plane, differs(before.szdCenter, after.szdCenter)},
        {L"北向加常数", plane, before.szlTx != after.szlTx},
        {L"东向加常数", plane, before.szlTy != after.szlTy},
        {L"比例因子", plane, differs(before.szdTk, after.szdTk)},
        {L"投影面高程", plane, differs(before.szdTHigh, after.szdTHigh)},
        {L"基准纬度", plane, differs(OriginLatitudeOf(before), OriginLatitudeOf(after))},
        {L"七参数", both,
         (before.nSevenPar != 0) != (after.nSevenPar != 0) ||
             (after.nSevenPar != 0 &&
              (differs(before.szddx, after.szddx) || differs(before.szddy, after.szddy) ||
               differs(before.szddz, after.szddz) || differs(before.szdWx, after.szdWx) ||
               differs(before.szdWy, after.szdWy) || differs(before.szdWz, after.szdWz) ||
               differs(before.szddK, after.szddK)))},
        {L"四参数", plane,
         (before.nDifang != 0) != (after.nDifang != 0) ||
             (after.nDifang != 0 &&
              (differs(before.szdCx1, after.szdCx1) || differs(before.szdCy1, after.szdCy1) ||
               differs(before.szdCa1, after.szdCa1) || differs(before.szdCk1, after.szdCk1)))},
        {L"高程拟合参数", height,
         (before.nNiheMode == 1) != (after.nNiheMode == 1) ||
             (after.nNiheMode == 1 &&
              (differs(before.szdNiheA0, after.szdNiheA0) || differs(before.szdNiheA1, after.szdNiheA1) ||
               differs(before.szdNiheA2, after.szdNiheA2) || differs(before.szdNiheA3, after.szdNiheA3) ||
               differs(before.szdNiheA4, after.szdNiheA4) || differs(before.szdNiheA5, after.szdNiheA5) ||
               differs(before.szdNiheX0, after.szdNiheX0) || differs(before.szdNiheY0, after.szdNiheY0)))},
    };
    CString names;
    for (const auto &s : settings)
        if (s.under && s.changed)
            names += (names.IsEmpty() ? L"" : L"、") + CString(s.name);
    return names;
}

// What a change of the record from before to after asks of the surveyor when a calibration is in force and
// the change touches what it was made on (and the change keeps the shift: a shift typed anew is a new
// calibration): the question naming the settings; empty when nothing is to be asked.
template <class Record> CString CalibrationOwnerQuestion(const Record &before, const Record &after) {
    double was[3], now[3];
    CalibrationShift(before, was);
    CalibrationShift(after, now);
    if (was[0] != now[0] || was[1] != now[1] || was[2] != now[2])
        return CString();
    const CString changed = ChangedUnderCalibration(before, after, CalibrationOf(before));
    return changed.IsEmpty() ? CString() : FormatString(kCalibrationOwnerQuestion, changed.GetString());
}

// The change taken with the calibration dropped: no shift, the plain grid of the new settings.
template <class Record> void DropCalibration(Record &r) {
    if constexpr (requires { r.szdAdjustX; }) {
        r.szdAdjustX = r.szdAdjustY = r.szdAdjustH = 0.0;
    } else {
        r.szdCorrectionX = r.szdCorrectionY = r.szdCorrectionH = 0.0;
    }
}

} // namespace geodesy
