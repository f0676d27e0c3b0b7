// A file that is there but not whole (empty, cut short, other bytes): SetAsideDamagedSettingsFile keeps it
// beside itself as "<name>.bad" (or "<name>.bad2" and on, when that name is taken) for the surveyor to look
// at, before the program writes the file again without what it could not read (the surveyor's code tables).
//
// The settings files are never set aside: their reader takes every key it finds, as the lookup finds it,
// and names a key whose line was damaged (KeysOfDamagedLines).
#pragma once

#include "platform/CString.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

struct SetAsideResult {
    bool kept = false; // a copy was made; without one the file is best left as it is
    CString text;      // the message naming the file, and its copy when there is one
    CString copy;      // the copy's path, when kept
};

SetAsideResult SetAsideDamagedSettingsFile(const CString &path);

// The sections of a settings file and the keys of each, as its layout writes them (code page 936 bytes).
struct SettingsKeyNames {
    std::map<std::string, std::set<std::string>> sections;
};

// Whether a and b differ by exactly one byte changed, added or left out.
bool OneByteApart(std::string_view a, std::string_view b);

// A key of a settings file's layout: its section and its name (code page 936 bytes).
using SettingsKeyName = std::pair<std::string, std::string>;

// The keys of the layout (names) that a line of the file stands for with one byte changed, added or left
// out: a line "name=value" (or a line without '=' whose text begins with the key's name, the '=' itself
// changed) whose name is one byte away from the key's, in a section of the key's name; or a line of the
// key's own name in a section whose header is one byte away from the key's section. Such a key is not found
// where the lookup looks for it: its reader names it and takes what a missing key takes. A line of another
// name ("Foo=1"), and every line of a section of another name ("[Extra]", "[system par]" with two letters of
// another case), is simply not read. Text before the first section is none of any.
std::set<SettingsKeyName> KeysOfDamagedLines(const std::string &bytes, const SettingsKeyNames &names);
