// A valid map whose one line runs 100 km, viewed at 1 mm a pixel: its paint costs what the screen does,
// not what the line's length would.
#include "mapmodel/CMapEntity.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/MapDisplayState.h"

#include "tests/mapmodel/MapTestSupport.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <time.h>

#include <fstream>
#include <iterator>

namespace {

double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

using LongLineMap = MapStateTest;

TEST_F(LongLineMap, PaintsInUnderFiftyMilliseconds) {
    std::ifstream in(SUITE_TEST_DATA "/fuzz/map/long-line-100km.map", std::ios::binary);
    CMemFile file(std::string(std::istreambuf_iterator<char>(in), {}));
    CArchive ar(&file, CArchive::load);
    CMapEntityStore store;
    CSurveyPointArray points;
    CMapFile::Read(ar, store, points, false);
    ASSERT_EQ(store.GetLastIndex(MapEntityLine), 0);
    SetMapping(g_dMapScale, g_dMapLeft, g_dMapTop);

    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 240, 320);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 240, 320, RGB(255, 255, 255));
    const double start = ThreadMilliseconds();
    store.GetEntity(MapEntityLine, 0)->Draw(&dc, MapDrawNormal);
    EXPECT_LT(ThreadMilliseconds() - start, 50);
    // The line crosses the screen 100 and 200 pixels below its top edge.
    int drawn = 0;
    for (int x = 0; x < 240; ++x)
        for (int y = 90; y < 210; ++y)
            drawn += dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GE(drawn, 240);
}

} // namespace
