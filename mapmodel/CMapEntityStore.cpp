#include "mapmodel/CMapEntityStore.h"

#include <stdexcept>

int CMapEntityStore::Add(std::unique_ptr<CMapEntity> entity) {
    if (!entity)
        return -1;
    List &list = GetList(entity->GetEntityType());
    list.push_back(std::move(entity));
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
    return m_lists[type - 1];
}

const CMapEntityStore::List &CMapEntityStore::GetList(int type) const {
    if (type < 1 || type > kMapEntityTypeCount)
        throw std::invalid_argument("map entity type out of range");
    return m_lists[type - 1];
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
}
