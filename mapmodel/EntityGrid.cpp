/*
 * Sorts the bounding boxes of an entity list into a uniform grid, so that a query looks only at
 * the cells its box meets. Build stores the boxes by list index and the cells' entries back to
 * back in one array; Near reads those cells and adds the entities kept aside, which MarkMoved
 * extends between builds. The answers are positions in the list given to Build, so they hold only
 * while that order stands. They are candidates by box, not exact hits.
 */
#include "mapmodel/EntityGrid.h"

#include "mapmodel/CPline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An entity covering more cells than this is kept aside instead of filling the grid.
constexpr long long kMaxCellsPerEntity = 64;
constexpr int kMaxCellsPerSide = 2048;
// Entities moved or added since the build that are answered to every box before the grid is built again.
constexpr std::size_t kMaxMoved = 256;

bool BoundsOf(CMapEntity &e, double &minE, double &minN, double &maxE, double &maxN) {
    if (e.GetEntityType() == MapEntityPline) {
        const auto &line = static_cast<const CPline &>(e);
        if (line.GetVertexCount() == 0 || line.UsesFittedPath())
            return false;
    }
    // Starting from NaN makes the finite test below reject any bound that GetBounds leaves unset.
    minE = minN = maxE = maxN = std::numeric_limits<double>::quiet_NaN();
    e.GetBounds(minE, minN, maxE, maxN);
    return std::isfinite(minE) && std::isfinite(minN) && std::isfinite(maxE) && std::isfinite(maxN) &&
           minE <= maxE && minN <= maxN;
}

} // namespace

void EntityGrid::Build(const std::vector<std::unique_ptr<CMapEntity>> &list) {
    m_cellStart.clear();
    m_items.clear();
    m_aside.clear();
    m_columns = m_rows = 0;
    m_boxes.assign(list.size(), Box{});
    std::vector<Box> &boxes = m_boxes;
    std::vector<char> placed(list.size(), 0);
    double extent = 0.0;
    // The extremes start inverted, so the first box replaces all four.
    Box all{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    std::size_t count = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Box &b = boxes[i];
        if (!BoundsOf(*list[i], b.minE, b.minN, b.maxE, b.maxN)) {
            m_aside.push_back(int(i));
            continue;
        }
        placed[i] = 1;
        ++count;
        extent += std::max(b.maxE - b.minE, b.maxN - b.minN);
        all.minE = std::min(all.minE, boxes[i].minE);
        all.minN = std::min(all.minN, boxes[i].minN);
        all.maxE = std::max(all.maxE, boxes[i].maxE);
        all.maxN = std::max(all.maxN, boxes[i].maxN);
    }
    // With nothing to place, m_columns stays 0 and Near answers from m_aside alone.
    if (count == 0)
        return;
    // About one entity per cell, and cells no smaller than the entities' mean size, so that an entity
    // lies in a few cells.
    const double width = std::max(all.maxE - all.minE, 1e-6);
    // The floor keeps the cell size above zero when all entities share one point or lie on one
    // east or north line.
    const double height = std::max(all.maxN - all.minN, 1e-6);
    // 100 points over 1000 x 1000 m give sqrt(1000000 / 100) = 100 m cells and 11 columns. For
    // points along a single line the first term is tiny, and the last one holds the grid to 2048
    // cells a side.
    m_cell = std::max({std::sqrt(width * height / double(count)), extent / double(count),
                       std::max(width, height) / kMaxCellsPerSide});
    m_originE = all.minE;
    m_originN = all.minN;
    m_columns = std::clamp(int(width / m_cell) + 1, 1, kMaxCellsPerSide);
    m_rows = std::clamp(int(height / m_cell) + 1, 1, kMaxCellsPerSide);
    auto column = [&](double e) { return std::clamp(int((e - m_originE) / m_cell), 0, m_columns - 1); };
    auto row = [&](double n) { return std::clamp(int((n - m_originN) / m_cell), 0, m_rows - 1); };

    // Two passes: the number of entries of each cell, then the entries.
    m_cellStart.assign(std::size_t(m_columns) * std::size_t(m_rows) + 1, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!placed[i])
            continue;
        const Box &b = boxes[i];
        const int c0 = column(b.minE), c1 = column(b.maxE), r0 = row(b.minN), r1 = row(b.maxN);
        // 8 x 8 cells still go into the grid, 9 x 8 go aside. Clearing placed makes the filling
        // pass skip the entity too; both passes must agree, or entries would run into the next
        // cell's range.
        if ((long long)(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerEntity) {
            placed[i] = 0;
            m_aside.push_back(int(i));
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ++m_cellStart[std::size_t(r) * std::size_t(m_columns) + std::size_t(c) + 1];
    }
    // Counts were stored one place beyond their cell, so the running sum turns them into starts:
    // counts 2, 0, 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (std::size_t k = 1; k < m_cellStart.size(); ++k)
        m_cellStart[k] += m_cellStart[k - 1];
    m_items.resize(std::size_t(m_cellStart.back()));
    // A copy of the starts serves as write positions, leaving m_cellStart intact for Near.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!placed[i])
            continue;
        const Box &b = boxes[i];
        for (int r = row(b.minN); r <= row(b.maxN); ++r)
            for (int c = column(b.minE); c <= column(b.maxE); ++c)
                m_items[std::size_t(fill[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)]++)] =
                    int(i);
    }
    // Large entities were appended after those without usable bounds; MarkMoved's binary search
    // needs the whole list ascending.
    std::sort(m_aside.begin(), m_aside.end());
}

std::vector<int> EntityGrid::Near(double minE, double minN, double maxE, double maxN) const {
    std::vector<int> found = m_aside;
    // A box beyond the grid's far sides meets its last cells: their entities are tested, no more.
    if (m_columns > 0 && maxE >= m_originE && maxN >= m_originN) {
        const int c0 = std::clamp(int(std::floor((minE - m_originE) / m_cell)), 0, m_columns - 1);
        const int c1 = std::clamp(int(std::floor((maxE - m_originE) / m_cell)), 0, m_columns - 1);
        const int r0 = std::clamp(int(std::floor((minN - m_originN) / m_cell)), 0, m_rows - 1);
        const int r1 = std::clamp(int(std::floor((maxN - m_originN) / m_cell)), 0, m_rows - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::size_t k = std::size_t(r) * std::size_t(m_columns) + std::size_t(c);
                for (int at = m_cellStart[k]; at < m_cellStart[k + 1]; ++at) {
                    const Box &b = m_boxes[std::size_t(m_items[std::size_t(at)])];
                    // Sharing a cell is not enough: the boxes must meet, and touching edges count.
                    if (b.minE <= maxE && b.maxE >= minE && b.minN <= maxN && b.maxN >= minN)
                        found.push_back(m_items[std::size_t(at)]);
                }
            }
    }
    // An entity spanning several cells is found once in each, and a moved one may also come from
    // m_aside. Sorting brings the repeats together for unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Inserts the index in order and once only. Its old grid entries stay, which does no harm as Near
// returns it anyway. The limit grows with the list: for 6400 entities it is 256 + 100 = 356 kept
// aside.
bool EntityGrid::MarkMoved(int index) {
    const auto at = std::lower_bound(m_aside.begin(), m_aside.end(), index);
    if (at == m_aside.end() || *at != index)
        m_aside.insert(at, index);
    return m_aside.size() <= kMaxMoved + m_boxes.size() / 64;
}
