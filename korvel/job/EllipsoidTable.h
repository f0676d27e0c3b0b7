// Korvel's table of named ellipsoids: the 45 rows the projection dialog and the coordinate-system pages
// offer, in their order (the combo box index is the row). The last row, "用户自定义", is the one whose
// axis and flattening the surveyor types.
#pragma once

#include "geodesy/Ellipsoids.h"
#include "platform/CString.h"

#include <vector>

namespace korvel {

struct CEllipsoidDef {
    const wchar_t *name;
    double a;       // semi-major axis, metres
    double invFlat; // inverse flattening
};

const std::vector<CEllipsoidDef> &BuildEllipsoidTable();
// Rows 0 to 3 are the ellipsoid choices (nCoord 0 to 3) of the coordinate-system record both programs share,
// under Korvel's names, with the figures of that record's table (geodesy/Ellipsoids.h).
inline constexpr int SharedEllipsoidRows = 4;
// The first row named name, or -1.
int FindEllipsoid(const CString &name);
inline constexpr const wchar_t *UserEllipsoid = L"用户自定义";

// The projection kinds (nTouYin) by name; any other value shows as the first.
const wchar_t *ProjectionKindText(int kind);
// The scale that choosing a kind puts into the scale field.
double ProjectionKindScale(int kind);
// Whether the kind counts its x from an origin latitude: the transverse Mercator and the two stereographic
// kinds. Gauss-Krueger and UTM count from the equator, and the pages grey their 基准纬度 out for them.
bool ProjectionKindHasOriginLatitude(int kind);
// Whether the projection height raises the kind's projection surface: the Gauss-Krueger kinds (any value
// outside the five counts as the first). The two stereographic kinds take none, and the pages grey their
// 投影高 out for them.
bool ProjectionKindHasHeight(int kind);
inline constexpr int ProjectionKindCount = 5;

} // namespace korvel
