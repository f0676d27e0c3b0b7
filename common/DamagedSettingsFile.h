// A settings file that is there but not whole (empty, cut short, other bytes, a damaged key): the program
// runs on its defaults and writes them there later, so the file is first kept beside itself as "<name>.bad"
// (or
// "<name>.bad2" and on, when that name is taken) for the surveyor to look at.
//
//   if (!profile.GraphParIsWhole(folder, name))
//       Inform(SetAsideDamagedSettingsFile(folder + name).text);
#pragma once

#include "platform/CString.h"

#include <map>
#include <set>
#include <string>

struct SetAsideResult {
    bool kept = false; // a copy was made; without one the file is best left as it is
    CString text;      // the message naming the file, and its copy when there is one
    CString copy;      // the copy's path, when kept
};

SetAsideResult SetAsideDamagedSettingsFile(const CString &path);

// The sections of a settings file and the keys of each, as its layout writes them (code page 936 bytes).
struct SettingsKeyNames {
    std::map<std::string, std::set<std::string>> sections;
    bool headerText = false; // the file opens with a text of its own before the first section
};

// True when the settings file's bytes hold a line the program never writes into that file and that no
// lookup reads past: a line that is neither empty, a section header of the file nor a "name=" line in a
// section of the file. Such a file was cut inside a line or holds other bytes.
//
// A key line of another name ("Foo=1", " nTimeZone=9", a key name damaged by a byte) is no such line: see
// SectionsWithDamagedKeys. A file with fewer keys and nothing else (written by hand, or cut at the end of a
// line) holds none either: its missing keys read as missing keys do.
bool HoldsUnknownLine(const std::string &bytes, const SettingsKeyNames &names);

// The sections (by their code page 936 names) that hold a "name=" line of no key of theirs, or of a key a
// second time, while a key of theirs is not found as the reader looks keys up (its name followed by '='
// anywhere in the section): a key whose name was damaged, by even one byte, is not found again. The reader
// names each key it misses there, with the value it took (ReportDamagedKeys, ProfileLayout.h), and reads
// every other key of the file. A key line of another name beside every key of its section ("Foo=1", or "
// nTimeZone=9" where the lookup finds "nTimeZone=") is harmless.
std::set<std::string> SectionsWithDamagedKeys(const std::string &bytes, const SettingsKeyNames &names);
