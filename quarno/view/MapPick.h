// Picking a map point from a stylus tap: the tapped pixel snapped to a shown survey point, to an end of a
// point, polyline or arc, to the middle of a polyline segment or to the foot of a perpendicular on it, as
// the graph settings' snap switches ask; the tap itself when nothing applies. No window is needed: the
// map-to-screen mapping of MapGeometry.h and the lists passed in are all it reads.
#pragma once

#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CSurveyPointArray.h"

#include <functional>
#include <optional>

class CPline;

// The code of a pick that took an entity point, a segment midpoint or a foot.
constexpr int kPickEntityPoint = -1;
// The code of a pick that returned the tapped position itself.
constexpr int kPickTapItself = -2;

struct PickResult {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0; // 0 unless a stored point was taken
    // The survey point's number, kPickEntityPoint or kPickTapItself.
    int code = kPickTapItself;
};

// A map point {east, north} in metres.
struct MapPoint2 {
    double east = 0.0;
    double north = 0.0;
};

struct PickSettings {
    const CMapEntityStore *entities = nullptr;
    const CSurveyPointArray *points = nullptr;
    int labelMode = 0; // survey points take part only while they are shown (> 0)
    int radius = 5;    // pixels
    bool endSnap = false;
    bool nearestSnap = false;
    bool midSnap = false;
    bool footSnap = false;
    // Where the perpendicular is dropped from: the drawing tool's last point; none when no tool has one.
    std::optional<MapPoint2> footFrom;
    // For a fitted polyline: the segment k (1-based, ending at vertex k) near the pixel; nullopt for none.
    std::function<std::optional<int>(const CPline &, int, int)> fittedSegment;
};

// The segment of a polyline under the pixel: k = 1 .. n - 1 + closed, the segment from vertex k - 1 to
// vertex k mod n; nullopt when no segment passes the pixel test.
std::optional<int> FindPlineSegment(const CPline &line, int x, int y, const PickSettings &settings);

// The snapped point of a tap at pixel (x, y), trying in order: a shown survey point within the radius
// (the first in the list), an end snap, a segment snap, the nearest shown survey point, the tap itself.
PickResult PickMapPoint(int x, int y, const PickSettings &settings);
