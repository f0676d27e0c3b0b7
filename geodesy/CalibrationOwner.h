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
#include <vector>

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

// Whether a calibration is in force in the plane and in height: a shift of at least a tenth of a
// millimetre. A calibration on two points or more solves four parameters that put the points on their
// marks (the plane shift then stays within a hair of 0): with the four parameters on and a height shift
// in force, the plane is calibrated too, and the four parameters are the calibration's.
struct CalibrationInForce {
    bool plane = false, height = false;
    bool fourParams = false; // the four parameters carry the plane calibration
};
template <class Record> CalibrationInForce CalibrationOf(const Record &r) {
    double shift[3];
    CalibrationShift(r, shift);
    const bool planeShift = std::fabs(shift[0]) >= 1e-4 || std::fabs(shift[1]) >= 1e-4;
    const bool height = std::fabs(shift[2]) >= 1e-4;
    const bool fourParams = !planeShift && height && r.nDifang != 0;
    return {planeShift || fourParams, height, fourParams};
}

// What a calibration lies on: the plane shift on the grid (the ellipsoid, the projection and its
// constants, the seven and the four parameters), the height shift on the ellipsoid height (the ellipsoid,
// the seven parameters) and the height surface.
enum class CalibrationLayer { Both, Plane, Height };

// The settings of a coordinate-system record (Quarno's and Korvel's alike), each with the name the question
// gives it, the layer it lies under and whether it differs between two records. A set behind a switch
// differs when it is switched on or off, or changed while on.
template <class Record> struct CalibratedSetting {
    const wchar_t *name;
    CalibrationLayer layer;
    bool (*differs)(const Record &, const Record &);
};

namespace calibration_owner_detail {

inline bool Differs(double a, double b) {
    return std::fabs(a - b) > 1e-10 * (1.0 + std::fabs(a));
}
template <class Record, class... Fields> bool AnyDiffers(const Record &a, const Record &b, Fields... fields) {
    return (Differs(double(a.*fields), double(b.*fields)) || ...);
}
template <class Record, class... Fields>
bool SetDiffers(const Record &a, const Record &b, bool onA, bool onB, Fields... fields) {
    return onA != onB || (onB && AnyDiffers(a, b, fields...));
}
template <class R> bool FourParamsDiffer(const R &a, const R &b) {
    return SetDiffers(a, b, a.nDifang != 0, b.nDifang != 0, &R::szdCx1, &R::szdCy1, &R::szdCa1, &R::szdCk1);
}

} // namespace calibration_owner_detail

template <class Record> const std::vector<CalibratedSetting<Record>> &CalibratedSettings() {
    using namespace calibration_owner_detail;
    using R = Record;
    using L = CalibrationLayer;
    static const std::vector<CalibratedSetting<R>> settings = {
        {L"椭球", L::Both, [](const R &a, const R &b) { return AnyDiffers(a, b, &R::szdDa, &R::szdDf); }},
        {L"投影方式", L::Plane, [](const R &a, const R &b) { return a.nTouYin != b.nTouYin; }},
        {L"中央子午线", L::Plane, [](const R &a, const R &b) { return AnyDiffers(a, b, &R::szdCenter); }},
        {L"北向加常数", L::Plane, [](const R &a, const R &b) { return a.szlTx != b.szlTx; }},
        {L"东向加常数", L::Plane, [](const R &a, const R &b) { return a.szlTy != b.szlTy; }},
        {L"比例因子", L::Plane, [](const R &a, const R &b) { return AnyDiffers(a, b, &R::szdTk); }},
        {L"投影面高程", L::Plane, [](const R &a, const R &b) { return AnyDiffers(a, b, &R::szdTHigh); }},
        {L"基准纬度", L::Plane,
         [](const R &a, const R &b) { return Differs(OriginLatitudeOf(a), OriginLatitudeOf(b)); }},
        {L"七参数", L::Both,
         [](const R &a, const R &b) {
             return SetDiffers(a, b, a.nSevenPar != 0, b.nSevenPar != 0, &R::szddx, &R::szddy, &R::szddz,
                               &R::szdWx, &R::szdWy, &R::szdWz, &R::szddK);
         }},
        {L"四参数", L::Plane, &FourParamsDiffer<R>},
        {L"高程拟合参数", L::Height,
         [](const R &a, const R &b) {
             return SetDiffers(a, b, a.nNiheMode == 1, b.nNiheMode == 1, &R::szdNiheA0, &R::szdNiheA1,
                               &R::szdNiheA2, &R::szdNiheA3, &R::szdNiheA4, &R::szdNiheA5, &R::szdNiheX0,
                               &R::szdNiheY0);
         }},
    };
    return settings;
}

// The names of the settings that differ between two records and lie under the calibration in force, joined
// by "、"; empty when none does.
template <class Record>
CString ChangedUnderCalibration(const Record &before, const Record &after, CalibrationInForce in) {
    CString names;
    for (const CalibratedSetting<Record> &s : CalibratedSettings<Record>()) {
        const bool under = s.layer == CalibrationLayer::Both    ? in.plane || in.height
                           : s.layer == CalibrationLayer::Plane ? in.plane
                                                                : in.height;
        if (under && s.differs(before, after))
            names += (names.IsEmpty() ? L"" : L"、") + CString(s.name);
    }
    return names;
}

// What a change of the record from before to after asks of the surveyor when a calibration is in force and
// the change touches what it was made on (and the change keeps the shift: a shift typed anew is a new
// calibration): the question naming the settings; empty when nothing is to be asked.
template <class Record> CString CalibrationOwnerQuestion(const Record &before, const Record &after) {
    double was[3], now[3];
    CalibrationShift(before, was);
    CalibrationShift(after, now);
    // A shift shown in an entry and read back (to fifteen figures) is the shift that was.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(was[i] - now[i]) > 1e-12 * (1.0 + std::fabs(was[i])))
            return CString();
    const CString changed = ChangedUnderCalibration(before, after, CalibrationOf(before));
    return changed.IsEmpty() ? CString() : FormatString(kCalibrationOwnerQuestion, changed.GetString());
}

// The change from before taken into after with the calibration dropped: no shift, the plain grid of the
// new settings. Four parameters that carried the calibration go with it, unless the change itself set them.
template <class Record> void DropCalibration(const Record &before, Record &after) {
    if constexpr (requires { after.szdAdjustX; }) {
        after.szdAdjustX = after.szdAdjustY = after.szdAdjustH = 0.0;
    } else {
        after.szdCorrectionX = after.szdCorrectionY = after.szdCorrectionH = 0.0;
    }
    if (CalibrationOf(before).fourParams && !calibration_owner_detail::FourParamsDiffer(before, after))
        after.nDifang = 0;
}

} // namespace geodesy
