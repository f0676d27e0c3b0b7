/*
 * Draws entities on a real image and erases them again, checking actual pixels instead of logged
 * calls. Every entity is drawn normally, must leave some ink, and is then drawn in erase mode,
 * after which the image must be fully white. They share one surface, so each relies on the one
 * before having left it clean.
 */
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"

#include "tests/mapmodel/MapTestSupport.h"

#include "platform/ui/CDC.h"

#include <QImage>

#include <memory>

namespace {
namespace erase_on_surface_test {

class EraseOnSurface : public MapStateTest {
protected:
    // The size matches the window of the base fixture's mapping, so entities aren't clipped by the
    // image.
    std::shared_ptr<QImage> surface = std::make_shared<QImage>(240, 320, QImage::Format_RGB32);
    CDC dc;

    void SetUp() override {
        MapStateTest::SetUp();
        // A new QImage has undefined contents. White is also what makes the erase measurable, as
        // it is the colour that the inverting stroke must bring back.
        surface->fill(Qt::white);
        dc.AttachSurface(surface);
    }

    int NonWhitePixels() const {
        int count = 0;
        // The mask drops the alpha byte, leaving only the colour to compare.
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x)
                count += (surface->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return count;
    }
};

MapPoint3 AtPixel(double x, double y) {
    return {1000.0 + x, 2000.0 - y, 0.0};
}

// Drawing an entity and then drawing it in the erase mode leaves the white screen as it was.
TEST_F(EraseOnSurface, EraseModeRemovesWhatTheNormalModeDrew) {
    g_layerColors[6] = RGB(200, 30, 40);
    CLine line;
    // Half-pixel positions keep small rounding errors in the map coordinates from moving a point
    // into the neighbouring pixel; 10.5, 20.5 lands on (10, 20).
    line.m_start = AtPixel(10.5, 20.5);
    line.m_end = AtPixel(200.5, 150.5);
    CDian dian;
    const MapPoint3 p = AtPixel(60.5, 60.5);
    dian.m_dEast = p.x;
    dian.m_dNorth = p.y;
    // Kind 1, the plain solid line, as LineSymbolKind gives it for a code without a record.
    CArc arc;
    arc.m_nKind = kLineKindSolid;
    arc.m_p1 = AtPixel(170.5, 200.5);
    arc.m_p2 = AtPixel(120.5, 150.5);
    arc.m_p3 = AtPixel(70.5, 200.5);
    CCircle circle;
    circle.m_nKind = kLineKindSolid;
    circle.m_p1 = AtPixel(120.5, 230.5);
    circle.m_p2 = AtPixel(150.5, 260.5);
    circle.m_p3 = AtPixel(120.5, 290.5);
    CPline pline;
    pline.m_nKind = kLineKindSolid;
    for (auto [x, y] : {std::pair{20.5, 300.5}, {220.5, 300.5}, {220.5, 100.5}})
        pline.AddVertex(PlineVertex{0, 0, AtPixel(x, y).x, AtPixel(x, y).y, 0});
    for (CMapEntity *e : std::initializer_list<CMapEntity *>{&line, &dian, &arc, &circle, &pline}) {
        e->m_nLayer = 6;
        e->Draw(&dc, MapDrawNormal);
        EXPECT_GT(NonWhitePixels(), 0) << e->GetRuntimeClass()->className;
        e->Draw(&dc, MapDrawErase);
        EXPECT_EQ(NonWhitePixels(), 0) << e->GetRuntimeClass()->className;
    }
    // Draws the line once more and reads its first pixel, showing that the ink has the layer's
    // colour and is not merely non-white. RGB() stores red in the low byte and QRgb in the high
    // one, so swapped channels would fail here.
    const QRgb drawn = [&] {
        line.Draw(&dc, MapDrawNormal);
        return surface->pixel(10, 20) & 0xFFFFFF;
    }();
    EXPECT_EQ(drawn, 0xC81E28u); // the layer colour, red 200, green 30, blue 40
    g_layerColors[6] = 0xFFFF00;
}

} // namespace erase_on_surface_test
} // namespace
