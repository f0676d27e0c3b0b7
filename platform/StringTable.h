// String tables by numeric id. Each program registers its own table at start; CString::LoadString and
// the dialogs read from it.
#pragma once

#include "platform/Types.h"

namespace platform {

struct StringTableEntry {
    UINT id;
    const wchar_t *text;
};

class StringTable {
public:
    // Replaces the current table (the array must outlive its use; resource tables are static).
    static void Register(const StringTableEntry *entries, int count);
    // Adds entries to the table without dropping the others (a dialog module's own strings).
    static void Add(const StringTableEntry *entries, int count);
    // nullptr when the id is not in the table.
    static const wchar_t *Find(UINT id);
    // The text of id, or fallback when the program's table has none (code shared by programs whose
    // tables differ).
    static const wchar_t *Find(UINT id, const wchar_t *fallback);
};

} // namespace platform
