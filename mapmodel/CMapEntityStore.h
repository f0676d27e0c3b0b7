// The seven entity lists of a map, one per type code, in the order the map file keeps them. The lists own
// their entities; deleting an entity only sets its deleted flag, so indices stay valid.
#pragma once

#include "mapmodel/CMapEntity.h"

#include <memory>
#include <vector>

class CMapEntityStore {
public:
    using List = std::vector<std::unique_ptr<CMapEntity>>;

    // Appends an entity to the list of its type and returns its index (-1 for null).
    int Add(std::unique_ptr<CMapEntity> entity);
    // The entity at index of the list of type, or null for a type outside 1..7 or an index out of range
    // (deleted entities are returned like the others).
    CMapEntity *GetEntity(int type, int index) const;
    // The number of entries of the list minus one (deleted included); -1 for an empty list or a bad type.
    int GetLastIndex(int type) const;
    // The list of a type 1..7; throws std::invalid_argument for another type.
    List &GetList(int type);
    const List &GetList(int type) const;
    // Number of entities of the type whose deleted flag is not 1.
    int CountLive(int type) const;
    // Destroys every entity and empties all seven lists.
    void RemoveAll();

private:
    List m_lists[kMapEntityTypeCount];
};
