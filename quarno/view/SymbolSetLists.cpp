/*
 * Maps the entries of the layer combo to layers and moves feature codes between the library and
 * the work table. The list, add and remove functions take the layer number that SymbolLayerOfEntry
 * gives. The library is only read: adding copies its records to the end of the work table, and
 * removing touches the work table alone. Whether a code is present is judged over the whole work
 * table, whatever the layer.
 */
#include "quarno/view/SymbolSetLists.h"

#include <algorithm>

namespace {

struct LayerEntry {
    const wchar_t *name;
    int layer;
};

// Entry 1 differs by kind (below); every other entry names one layer.
constexpr LayerEntry LayerEntries[kSymbolLayerEntries] = {
    {L"基本实体层", 0}, {L"", -1},          {L"居民地层", 4}, {L"独立地物层", 5},  {L"交通设施层", 6},
    {L"管线设施层", 7}, {L"水系设施层", 8}, {L"境界层", 9},   {L"地貌土质层", 10}, {L"植被土质层", 11},
};
constexpr LayerEntry PointEntry1 = {L"控制点层", 3};
constexpr LayerEntry LineEntry1 = {L"等值线层", 2};

// The range is checked before indexing, and entry 1 is caught before the table lookup, so the
// table's blank row with layer -1 is not handed out.
const LayerEntry *EntryAt(int entry, bool lineCodes) {
    if (entry < 0 || entry >= kSymbolLayerEntries)
        return nullptr;
    if (entry == 1)
        return lineCodes ? &LineEntry1 : &PointEntry1;
    return &LayerEntries[entry];
}

bool HasCode(const FeatureCodeTable &table, double code) {
    return std::any_of(table.begin(), table.end(),
                       [code](const FeatureCodeRecord &r) { return r.code == code; });
}

} // namespace

const wchar_t *SymbolLayerEntryName(int entry, bool lineCodes) {
    const LayerEntry *e = EntryAt(entry, lineCodes);
    return e ? e->name : L"";
}

int SymbolLayerOfEntry(int entry, bool lineCodes) {
    const LayerEntry *e = EntryAt(entry, lineCodes);
    return e ? e->layer : -1;
}

std::vector<CString> WorkCodeNames(const FeatureCodeTable &work, int layer) {
    std::vector<CString> names;
    for (const FeatureCodeRecord &record : work)
        if (record.layer == layer)
            names.push_back(record.GetName());
    return names;
}

std::vector<CString> LibraryCodeNames(const FeatureCodeTable &work, const FeatureCodeTable &library,
                                      int layer) {
    std::vector<CString> names;
    for (const FeatureCodeRecord &record : library)
        if (record.layer == layer && !HasCode(work, record.code))
            names.push_back(record.GetName());
    return names;
}

int AddLibraryCodes(FeatureCodeTable &work, const FeatureCodeTable &library, int layer, const CString *name) {
    int added = 0;
    for (const FeatureCodeRecord &record : library) {
        // HasCode looks at work as it grows, so a code that occurs twice in the library on this
        // layer is added once, though LibraryCodeNames lists both.
        if (record.layer != layer || (name && record.GetName() != *name) || HasCode(work, record.code))
            continue;
        work.push_back(record);
        ++added;
    }
    return added;
}

bool RemoveWorkCode(FeatureCodeTable &work, int layer, const CString &name) {
    // A second record of the same name on the layer stays until the next call, while
    // AddLibraryCodes takes every match of a name whose code is new.
    const auto it = std::find_if(work.begin(), work.end(), [&](const FeatureCodeRecord &r) {
        return r.layer == layer && r.GetName() == name;
    });
    if (it == work.end())
        return false;
    work.erase(it);
    return true;
}

int RemoveWorkLayer(FeatureCodeTable &work, int layer) {
    const auto removed =
        std::erase_if(work, [layer](const FeatureCodeRecord &r) { return r.layer == layer; });
    return int(removed);
}
