// Which test runs which reference table: a table is known by its columns, so new files of a known kind
// are picked up without a change of code.
#pragma once

#include "ReferenceData.h"

inline bool IsGaussTable(const refdata::Table &t) {
    return t.HasColumns({"a", "invf", "cm", "fe", "lat", "lon", "x", "y"});
}

inline bool IsHelmertPipelineTable(const refdata::Table &t) {
    return t.HasColumns({"lat", "lon", "h", "dx", "dy", "dz", "rx", "ry", "rz", "ppm", "a", "invf", "cm", "x",
                         "y", "h_local"});
}

inline bool IsStereographicTable(const refdata::Table &t) {
    return t.HasColumns({"kind", "a", "invf", "lat0", "lon0", "k0", "x0", "y0", "lat", "lon", "e", "n"});
}
