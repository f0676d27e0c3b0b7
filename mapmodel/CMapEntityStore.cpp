#include "mapmodel/CMapEntityStore.h"

#include "mapmodel/CArc.h"
#include "mapmodel/CPline.h"

#include <bit>
#include <cmath>
#include <stdexcept>

CString MapRoomUsedUpText() {
    return FormatString(L"图形中同类图元最多%d个，不能再增加！", kMapEntityRoom);
}

void MapEntityCounts::Add(int type, int n) {
    if (type >= 1 && type <= kMapEntityTypeCount)
        counts[type - 1] += n;
}

bool CMapEntityStore::HasRoomFor(const MapEntityCounts &adds) const {
    for (int type = 1; type <= kMapEntityTypeCount; ++type) {
        const int add = adds.counts[type - 1];
        // A list shorter than the room with the additions needs no count of its live entities.
        if (add <= 0 || m_lists[type - 1].size() + std::size_t(add) <= std::size_t(kMapEntityRoom))
            continue;
        if (add > Room(type))
            return false;
    }
    return true;
}

int CMapEntityStore::Add(std::unique_ptr<CMapEntity> entity) {
    if (!entity)
        return -1;
    const int type = entity->GetEntityType();
    if (type < 1 || type > kMapEntityTypeCount)
        throw std::invalid_argument("map entity type out of range");
    List &list = m_lists[type - 1];
    list.push_back(std::move(entity));
    m_companionsValid = false;
    EntityMoved(type, int(list.size()) - 1);
    return int(list.size()) - 1;
}

CMapEntity *CMapEntityStore::GetEntity(int type, int index) const {
    if (type < 1 || type > kMapEntityTypeCount)
        return nullptr;
    const List &list = m_lists[type - 1];
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return list[std::size_t(index)].get();
}

int CMapEntityStore::GetLastIndex(int type) const {
    if (type < 1 || type > kMapEntityTypeCount)
        return -1;
    return int(m_lists[type - 1].size()) - 1;
}

CMapEntityStore::List &CMapEntityStore::GetList(int type) {
    if (type < 1 || type > kMapEntityTypeCount)
        throw std::invalid_argument("map entity type out of range");
    InvalidateIndex(); // the caller may change what the list holds
    return m_lists[type - 1];
}

const CMapEntityStore::List &CMapEntityStore::GetList(int type) const {
    if (type < 1 || type > kMapEntityTypeCount)
        throw std::invalid_argument("map entity type out of range");
    return m_lists[type - 1];
}

std::vector<int> CMapEntityStore::EntitiesNear(int type, double minE, double minN, double maxE,
                                               double maxN) const {
    const List &list = GetList(type);
    if (!m_gridValid[type - 1]) {
        m_grids[type - 1].Build(list);
        m_gridValid[type - 1] = true;
    }
    return m_grids[type - 1].Near(minE, minN, maxE, maxN);
}

void CMapEntityStore::EntityMoved(int type, int index) const {
    if (type >= 1 && type <= kMapEntityTypeCount && m_gridValid[type - 1] &&
        !m_grids[type - 1].MarkMoved(index))
        m_gridValid[type - 1] = false;
}

int CMapEntityStore::CountLive(int type) const {
    int count = 0;
    for (const auto &entity : GetList(type))
        if (entity->m_nDeleted != 1)
            ++count;
    return count;
}

void CMapEntityStore::RemoveAll() {
    for (List &list : m_lists)
        list.clear();
    InvalidateIndex();
}

namespace {

// The pair number of a polyline or an arc (its reverse word).
SHORT PairNumberOf(const CMapEntity &entity) {
    if (entity.GetEntityType() == MapEntityPline)
        return static_cast<const CPline &>(entity).m_nReverse;
    return SHORT(static_cast<const CArc &>(entity).m_nReverse);
}

} // namespace

// The key of a companion code and pair number; codes equal as numbers give one key (0.0 and -0.0 alike).
// Entries that share a key by chance are told apart by their fields.
std::uint64_t CMapEntityStore::CompanionKey(double code, SHORT pairNumber) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(code == 0.0 ? 0.0 : code);
    return bits ^ (std::uint64_t(std::uint16_t(pairNumber)) * 0x9E3779B97F4A7C15ULL);
}

void CMapEntityStore::BuildCompanionIndex() const {
    m_companions.clear();
    // Polylines before arcs, each in list order: the first entry of a key that matches is the companion.
    for (int type : {int(MapEntityPline), int(MapEntityArc)})
        for (const auto &e : m_lists[type - 1])
            if (e->m_nDeleted != 1 && !std::isnan(e->m_dCode))
                m_companions[CompanionKey(e->m_dCode, PairNumberOf(*e))].push_back(e.get());
    m_companionsValid = true;
}

const CMapEntity *CMapEntityStore::FindCompanion(double code, SHORT pairNumber) const {
    const double companionCode = code + 1;
    const std::uint64_t key = CompanionKey(companionCode, pairNumber);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_companionsValid)
            BuildCompanionIndex();
        const auto it = m_companions.find(key);
        if (it == m_companions.end())
            return nullptr;
        bool stale = false;
        for (const CMapEntity *e : it->second) {
            if (e->m_nDeleted != 1 && e->m_dCode == companionCode && PairNumberOf(*e) == pairNumber)
                return e;
            // An entry that no longer has its key was changed behind the index; one that has it only
            // shares the key by chance.
            stale = stale || e->m_nDeleted == 1 || CompanionKey(e->m_dCode, PairNumberOf(*e)) != key;
        }
        if (!stale)
            return nullptr;
        InvalidateIndex();
    }
    return nullptr;
}
