/*
 * Computes the mapping between grid metres and client pixels: left and top are the east and north
 * of the upper left corner, scale is metres per pixel. Zooming and centring return a new mapping,
 * while PanByArrowKey and KeepPositionInView change the one passed in. None of these four checks
 * the limits or makes its result current; ViewWithinLimits and SetCurrentViewMapping do that.
 */
#include "quarno/view/ViewWindow.h"

#include <algorithm>

namespace {

constexpr double kMinAcross = 0.01;    // metres
constexpr double kMaxAcross = 50000.0; // metres
constexpr double kSymbolUnitsPerMetre = 500.0;
constexpr int kMinSymbolScale = 250;
constexpr int kMaxSymbolScale = 2500;
constexpr int kEdgeMargin = 5; // pixels: nearer than this to an edge scrolls the view
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;

} // namespace

// Half the change in visible size goes to each side, which keeps the centre fixed: 400 pixels at
// scale 1, zoomed in by 2, move left by 100 m, and the 200 m on each side of the centre become
// 100. The factor must not be 0.
ViewMapping ZoomAboutCentre(const ViewMapping &view, double factor, bool zoomIn, ClientSize client) {
    const double s = view.scale;
    const double next = zoomIn ? s / factor : s * factor;
    ViewMapping zoomed;
    zoomed.scale = next;
    zoomed.left = view.left + client.width * (s - next) / 2.0;
    zoomed.top = view.top - client.height * (s - next) / 2.0;
    return zoomed;
}

ViewMapping CentreOn(const ViewMapping &view, double north, double east, ClientSize client) {
    ViewMapping centred = view;
    centred.left = east - client.width * view.scale / 2.0;
    centred.top = north + client.height * view.scale / 2.0;
    return centred;
}

bool ViewWithinLimits(const ViewMapping &view, ClientSize client) {
    const double w = client.width * view.scale;
    const double h = client.height * view.scale;
    return !(w < kMinAcross || h < kMinAcross || w > kMaxAcross || h > kMaxAcross);
}

MapViewWindow ViewWindowOf(const ViewMapping &view, ClientSize client) {
    return {view.left, view.left + client.width * view.scale, view.top - client.height * view.scale,
            view.top};
}

int SymbolScaleFor(double scale, int gridCode) {
    int units = int(scale * kSymbolUnitsPerMetre);
    // The tens digit of gridCode picks the multiplier; 2 leaves the units as they are. Scale 0.5
    // with code 10 gives 250 x 2.5 = 625, and with code 30 it gives 125, raised to 250.
    switch ((gridCode % 100) / 10) {
    case 0:
        units *= 5;
        break;
    case 1:
        units = int(units * 2.5);
        break;
    case 3:
        units /= 2;
        break;
    case 4:
        units /= 4;
        break;
    default:
        break;
    }
    return std::clamp(units, kMinSymbolScale, kMaxSymbolScale);
}

// The step is a quarter of the drawn window, applied to view. previousEdge gets the old edge of
// the axis that moves and stays untouched for other keys; for an arrow key it must not be null.
bool PanByArrowKey(ViewMapping &view, const MapViewWindow &drawn, int virtualKey, double *previousEdge) {
    const double quarterWidth = (drawn.maxEast - drawn.minEast) / 4.0;
    const double quarterHeight = (drawn.maxNorth - drawn.minNorth) / 4.0;
    switch (virtualKey) {
    case kVkLeft:
        *previousEdge = view.left;
        view.left -= quarterWidth;
        return true;
    case kVkRight:
        *previousEdge = view.left;
        view.left += quarterWidth;
        return true;
    case kVkUp:
        *previousEdge = view.top;
        view.top += quarterHeight;
        return true;
    case kVkDown:
        *previousEdge = view.top;
        view.top -= quarterHeight;
        return true;
    default:
        return false;
    }
}

bool KeepPositionInView(ViewMapping &view, double north, double east, ClientSize client) {
    const double m = kEdgeMargin * view.scale;
    const double width = client.width * view.scale;
    const double height = client.height * view.scale;
    bool moved = false;
    const double d = view.top - north;
    // Scrolling starts within 5 pixels of an edge but puts the position 10 pixels inside, so the
    // next small move does not scroll again. With scale 1 and height 300, a position 298 below the
    // top ends at 290.
    if (d > height - m) {
        view.top = north + height - 2 * m;
        moved = true;
    } else if (d < m) {
        view.top = north + 2 * m;
        moved = true;
    }
    const double e = east - view.left;
    if (e > width - m) {
        view.left = east - width + 2 * m;
        moved = true;
    } else if (e < m) {
        view.left = east - 2 * m;
        moved = true;
    }
    return moved;
}

ClientPoint MapToClient(const ViewMapping &view, double north, double east) {
    // The casts cut towards zero, so a point less than a pixel left of or above the view also
    // lands on pixel 0. The scale must not be 0.
    return {int((east - view.left) / view.scale), int((view.top - north) / view.scale)};
}

ViewMapping CurrentViewMapping() {
    return {g_dMapScale, g_dMapLeft, g_dMapTop};
}

void SetCurrentViewMapping(const ViewMapping &view) {
    SetMapPlacement(view.scale, view.left, view.top);
}
