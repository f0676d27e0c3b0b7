// The entity store's index of places: a box gets every entity whose bounds meet it (checked against a scan
// of the lists), every entity whose bounds say nothing, and an entity moved behind the index's back.
#include "mapmodel/CDian.h"
#include "mapmodel/CMapEntityStore.h"
#include "mapmodel/CPline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace {

std::unique_ptr<CPline> Line(std::initializer_list<std::pair<double, double>> points, WORD fit = 1) {
    auto line = std::make_unique<CPline>();
    line->m_nFit = fit;
    for (const auto &[e, n] : points) {
        PlineVertex v;
        v.east = e;
        v.north = n;
        line->m_vertices.push_back(v);
    }
    return line;
}

bool Meets(CMapEntity &e, double minE, double minN, double maxE, double maxN) {
    double a = 0, b = 0, c = 0, d = 0;
    e.GetBounds(a, b, c, d);
    return a <= maxE && c >= minE && b <= maxN && d >= minN;
}

TEST(EntityGrid, ABoxGetsEveryEntityWhoseBoundsMeetItAndThoseWithoutUsefulBounds) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0.0, 1000.0), step(-20.0, 20.0);
    CMapEntityStore store;
    for (int i = 0; i < 3000; ++i) {
        auto dian = std::make_unique<CDian>();
        dian->m_dEast = place(random);
        dian->m_dNorth = place(random);
        store.Add(std::move(dian));
        const double e = place(random), n = place(random);
        store.Add(Line({{e, n}, {e + step(random), n + step(random)}, {e + step(random), n + step(random)}}));
    }
    // Kept aside: a fitted curve (it may leave its vertices' box), a line without vertices, one across the
    // whole map.
    const int fitted = store.Add(Line({{10, 10}, {20, 30}, {30, 10}}, kPlineFitCurve));
    const int empty = store.Add(Line({}));
    const int across = store.Add(Line({{0, 0}, {1000, 1000}}));

    for (int k = 0; k < 300; ++k) {
        const double e = place(random) - 50, n = place(random) - 50, size = std::abs(step(random)) * 3;
        for (int type : {int(MapEntityDian), int(MapEntityPline)}) {
            const std::vector<int> near = store.EntitiesNear(type, e, n, e + size, n + size);
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
            ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
            const auto &list = std::as_const(store).GetList(type);
            for (int i = 0; i < int(list.size()); ++i) {
                if (type == MapEntityPline && i == empty)
                    continue;
                if (Meets(*list[std::size_t(i)], e, n, e + size, n + size)) {
                    ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i))
                        << "type " << type << " entity " << i;
                }
            }
            if (type == MapEntityPline) {
                for (int aside : {fitted, empty, across})
                    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), aside));
            }
        }
    }
}

TEST(EntityGrid, AnEntityMovedOrAddedAfterTheBuildIsFoundAtItsNewPlace) {
    CMapEntityStore store;
    for (int i = 0; i < 100; ++i) {
        auto dian = std::make_unique<CDian>();
        dian->m_dEast = i * 10.0;
        dian->m_dNorth = 0.0;
        store.Add(std::move(dian));
    }
    auto near = [&](double e, double n) {
        return store.EntitiesNear(MapEntityDian, e - 1, n - 1, e + 1, n + 1);
    };
    auto has = [](const std::vector<int> &v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    ASSERT_TRUE(has(near(50, 0), 5));
    auto *dian = static_cast<CDian *>(store.GetEntity(MapEntityDian, 5));
    // A drag: the index is told of the move.
    dian->m_dNorth = 500.0;
    store.EntityMoved(MapEntityDian, 5);
    EXPECT_TRUE(has(near(50, 500), 5));
    // An entity added after the grid was built is found at once.
    auto added = std::make_unique<CDian>();
    added->m_dEast = 2000.0;
    added->m_dNorth = 2000.0;
    const int addedIndex = store.Add(std::move(added));
    EXPECT_TRUE(has(near(2000, 2000), addedIndex));
    // Dropping the index builds it again from the places as they are.
    dian->m_dEast = 990.0;
    store.InvalidateIndex();
    EXPECT_TRUE(has(near(990, 500), 5));
    EXPECT_FALSE(has(near(50, 0), 5));
}

} // namespace
