// The rectangle of map metres the map holds as the surveyor sees it, for 显示全图 and 图形信息.
#pragma once

#include <optional>

class CMapEntityStore;
class CSurveyPointArray;

struct MapExtent {
    double minEast = 0.0, minNorth = 0.0, maxEast = 0.0, maxNorth = 0.0;
};

// Every entity that is not deleted, in whichever quadrant of the grid it lies (a map south or west of
// its grid's origin has negative coordinates), and the survey points when they are shown. An entity
// whose lower corner lies within 1 m of the origin has bounds that say nothing and is passed over.
// Nothing for an empty map.
std::optional<MapExtent> ShownMapExtent(const CMapEntityStore &map, const CSurveyPointArray &points,
                                        bool pointsShown);
