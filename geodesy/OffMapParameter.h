// Which of a job's parameters puts a grid position beyond the map. A surveyor told only that a point lies
// off the map cannot tell a wrong position from a wrong parameter: the position the receiver gives is
// taken back through the parameters one at a time, last applied first (the calibration shift and the
// height surface, the four parameters, the projection's constants), and the first whose undoing brings it
// back within the map is the one named, by the entry that sets it; past them, the seven parameters.
//
// Units: grid x north, y east and height in metres, as the record's parameters gave them.
#pragma once

#include "common/SettingsRanges.h"
#include "geodesy/CalibrationOwner.h"

#include <cmath>

namespace geodesy {

// The name of the entry whose parameters put the position (x, y, h) beyond kGridRange: "校正参数",
// "高程拟合参数", "四参数", "投影参数" or "七参数"; null when the position is on the map or none of them is
// the cause.
template <class Record> const wchar_t *ParameterPuttingOffMap(const Record &r, double x, double y, double h) {
    const auto kept = [](double v) { return InRange(kGridRange, v); };
    if (kept(x) && kept(y) && kept(h))
        return nullptr;
    double shift[3];
    CalibrationShift(r, shift);
    // The height surface, taken at the grid position it was taken at (after the shift).
    double fit = 0.0;
    if (r.nNiheMode == 1) {
        const double dx = x - r.szdNiheX0, dy = y - r.szdNiheY0;
        fit = r.szdNiheA0 + r.szdNiheA1 * dx + r.szdNiheA2 * dy + r.szdNiheA3 * dx * dx +
              r.szdNiheA4 * dy * dy + r.szdNiheA5 * dx * dy;
    }
    if (fit != 0.0 && kept(x) && kept(y) && kept(h + fit))
        return L"高程拟合参数";
    x -= shift[0], y -= shift[1], h += fit - shift[2];
    if (kept(x) && kept(y) && kept(h))
        return L"校正参数";
    // The projection of a position on the Earth stays on the map: what is left is the datum's shift.
    const wchar_t *datum = r.nSevenPar != 0 ? L"七参数" : nullptr;
    if (!kept(h))
        return datum;
    if (r.nDifang != 0 && r.szdCk1 != 0.0) {
        // The four parameters undone: x = k (n cos a - e sin a) + dx, y = k (e cos a + n sin a) + dy.
        const double c = std::cos(r.szdCa1), s = std::sin(r.szdCa1), u = x - r.szdCx1, v = y - r.szdCy1;
        x = (u * c + v * s) / r.szdCk1;
        y = (v * c - u * s) / r.szdCk1;
        if (kept(x) && kept(y))
            return L"四参数";
    }
    // (Some projection kinds add the constants to the other axes.)
    const double tx = double(r.szlTx), ty = double(r.szlTy);
    if ((kept(x - tx) && kept(y - ty)) || (kept(x - ty) && kept(y - tx)))
        return L"投影参数";
    return datum;
}

} // namespace geodesy
