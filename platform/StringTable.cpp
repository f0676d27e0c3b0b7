/*
 * Keeps one process-wide map from id to text pointer, guarded by a mutex; when an id is entered
 * twice, the later text wins.
 */
#include "platform/StringTable.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<UINT, const wchar_t *> texts;
};

Table &TheTable() {
    // Built on first use, so a table registered during static initialisation finds it ready.
    static Table t;
    return t;
}

} // namespace

void StringTable::Register(const StringTableEntry *entries, int count) {
    Table &t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    t.texts.clear();
    for (int i = 0; i < count; ++i)
        t.texts[entries[i].id] = entries[i].text;
}

void StringTable::Add(const StringTableEntry *entries, int count) {
    Table &t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    for (int i = 0; i < count; ++i)
        t.texts[entries[i].id] = entries[i].text;
}

const wchar_t *StringTable::Find(UINT id) {
    Table &t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.texts.find(id);
    return it == t.texts.end() ? nullptr : it->second;
}

const wchar_t *StringTable::Find(UINT id, const wchar_t *fallback) {
    // An id entered with a null text gets the fallback too, as if it were missing.
    const wchar_t *text = Find(id);
    return text ? text : fallback;
}

} // namespace platform
