/*
 * Finds the rectangle around the map's undeleted entities and, if shown, the survey points. The
 * result is empty when nothing counts, so callers must test it.
 */
#include "quarno/view/MapExtent.h"

#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CSurveyPointArray.h"

#include <algorithm>
#include <cmath>

namespace {

void Widen(std::optional<MapExtent> &extent, double e0, double n0, double e1, double n1) {
    if (!extent) {
        // The first box is taken as it is; starting from zeros would pull the origin into every
        // extent.
        extent = MapExtent{e0, n0, e1, n1};
        return;
    }
    extent->minEast = std::min(extent->minEast, e0);
    extent->minNorth = std::min(extent->minNorth, n0);
    extent->maxEast = std::max(extent->maxEast, e1);
    extent->maxNorth = std::max(extent->maxNorth, n1);
}

} // namespace

std::optional<MapExtent> ShownMapExtent(const CMapEntityStore &map, const CSurveyPointArray &points,
                                        bool pointsShown) {
    std::optional<MapExtent> extent;
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        for (const auto &entity : map.GetList(type)) {
            if (entity->m_nDeleted != 0)
                continue;
            double e0 = 0.0, n0 = 0.0, e1 = 0.0, n1 = 0.0;
            entity->GetBounds(e0, n0, e1, n1);
            // Both must be near 0: a corner at (0.4, -0.8) is skipped, one at (0.4, 500) counts.
            // Survey points are not tested this way.
            if (std::fabs(e0) <= 1.0 && std::fabs(n0) <= 1.0)
                continue;
            Widen(extent, e0, n0, e1, n1);
        }
    if (pointsShown)
        for (int i = 0; i < points.GetSize(); ++i) {
            const double east = points.GetEast(i), north = points.GetNorth(i);
            Widen(extent, east, north, east, north);
        }
    return extent;
}
