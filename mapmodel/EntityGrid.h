// A grid over the bounding boxes of one entity list: which entities may lie in a box of the map, without
// looking at the others. Built from the list in one pass; the entity store keeps one per type and drops it
// at every change (CMapEntityStore::InvalidateIndex).
#pragma once

#include "mapmodel/CMapEntity.h"

#include <memory>
#include <vector>

class EntityGrid {
public:
    // Indexes the list: each entity by its bounds (CMapEntity::GetBounds, map metres). Entities whose
    // bounds do not hold what is drawn (fitted polylines, whose curve can leave the vertices' box), have
    // none (no vertex) or cover much of the map are kept aside and are always among the answers.
    void Build(const std::vector<std::unique_ptr<CMapEntity>> &list);
    // Indices, ascending and each once, of the entities whose bounds meet the box, with those kept aside
    // and those marked moved since the build.
    std::vector<int> Near(double minE, double minN, double maxE, double maxN) const;
    // An entity changed its place or was added after the build: it is an answer to every box until the
    // next build. False when so many were that a new build is due.
    bool MarkMoved(int index);

private:
    double m_originE = 0.0, m_originN = 0.0, m_cell = 1.0;
    int m_columns = 0, m_rows = 0;
    std::vector<int> m_cellStart; // m_columns * m_rows + 1 offsets into m_items
    std::vector<int> m_items;
    std::vector<int> m_aside;
    struct Box {
        double minE, minN, maxE, maxN;
    };
    std::vector<Box> m_boxes; // by entity index
};
