// The seven entity lists of a map, one per type code, in the order the map file keeps them. The lists own
// their entities; deleting an entity only sets its deleted flag, so indices stay valid.
#pragma once

#include "mapmodel/CMapEntity.h"
#include "mapmodel/EntityGrid.h"
#include "mapmodel/MapRecordIO.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The map's room: the map file counts the entities of each type in 16 bits read back as a signed value,
// so a map holds at most this many live entities of one type. A command that adds entities asks for room
// first (CMapEntityStore::HasRoomFor) and adds nothing when there is none: a map beyond its room can no
// longer be saved.
constexpr int kMapEntityRoom = kMaxMapRecordCount;
// The message of a map without room for what a command would add ("…最多32767个…").
CString MapRoomUsedUpText();

// How many entities of each type a command is about to add.
struct MapEntityCounts {
    int counts[kMapEntityTypeCount] = {}; // index type - 1
    // Adds n to the count of the type (1..7); another type is ignored.
    void Add(int type, int n = 1);
    // n entities of one type.
    static MapEntityCounts Of(int type, int n = 1) {
        MapEntityCounts counts;
        counts.Add(type, n);
        return counts;
    }
};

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
    // How many more entities of the type (1..7) the map can hold: kMapEntityRoom less the live ones.
    int Room(int type) const { return kMapEntityRoom - CountLive(type); }
    // True when the map can hold every entity that adds counts, on top of its live ones.
    bool HasRoomFor(const MapEntityCounts &adds) const;
    // Destroys every entity and empties all seven lists.
    void RemoveAll();

    // The companion of a paired line (the foot of a slope line): the first polyline, else the first arc,
    // not deleted, whose code is code + 1 and whose pair number (reverse word) is pairNumber; null when
    // there is none. Answered from an index built when first asked after a change, so that drawing every
    // slope line costs no scan of the lists.
    const CMapEntity *FindCompanion(double code, SHORT pairNumber) const;
    // The indices, ascending, of the entities of the type that may be drawn within the box (map metres):
    // those whose bounds meet it and those whose bounds say nothing (CMapEntity::GetBounds). Answered from
    // a grid of the list built when first asked after a change, so that a tap looks at the entities near
    // it only.
    std::vector<int> EntitiesNear(int type, double minE, double minN, double maxE, double maxN) const;
    // An entity is moved through a pointer (the document says so for every change it records, before the
    // change; a drag for every step): it is among the answers of EntitiesNear until the grid is built
    // again. Add does it for the entity it adds.
    void EntityMoved(int type, int index) const;

    // Drops the indexes. RemoveAll and handing out a list for change do it themselves; code that changes
    // an entity's code, pair number or deleted flag through a pointer calls it. A found companion whose
    // fields no longer match is never returned.
    void InvalidateIndex() const {
        m_companionsValid = false;
        for (bool &valid : m_gridValid)
            valid = false;
    }

private:
    static std::uint64_t CompanionKey(double code, SHORT pairNumber);
    void BuildCompanionIndex() const;

    List m_lists[kMapEntityTypeCount];
    mutable std::unordered_map<std::uint64_t, std::vector<const CMapEntity *>> m_companions;
    mutable bool m_companionsValid = false;
    mutable EntityGrid m_grids[kMapEntityTypeCount];
    mutable bool m_gridValid[kMapEntityTypeCount] = {};
};
