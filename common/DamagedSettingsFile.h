// A settings file that is there but not whole (empty, cut short, other bytes): the program runs on its
// defaults and writes them there later, so the file is first kept beside itself as "<name>.bad" (or
// "<name>.bad2" and on, when that name is taken) for the surveyor to look at.
//
//   if (!profile.GraphParIsWhole(folder, name))
//       Inform(SetAsideDamagedSettingsFile(folder + name).text);
#pragma once

#include "platform/CString.h"

#include <string>

struct SetAsideResult {
    bool kept = false; // a copy was made; without one the file is best left as it is
    CString text;      // the message naming the file, and its copy when there is one
    CString copy;      // the copy's path, when kept
};

SetAsideResult SetAsideDamagedSettingsFile(const CString &path);

// True when the settings file's bytes hold a line that is neither empty, a section header nor a key with
// its '=': none the programs write, so the file was cut inside a line or holds other bytes. A file cut at
// the end of a line reads as one written by hand with fewer keys, and is taken as such.
bool HoldsForeignLine(const std::string &bytes);
