// The bad forms a file of the device root can take on a handheld that lost power or was written by hand:
// for the tests of every loader that must not take them as a file it can read.
#pragma once

#include "platform/testing/TempDeviceRoot.h"

#include <map>
#include <string>

namespace platform::testing {

enum class BadFileForm { Empty, RandomBytes, CutInHalf, Folder, Pipe };
inline constexpr BadFileForm kBadFileForms[] = {BadFileForm::Empty, BadFileForm::RandomBytes,
                                                BadFileForm::CutInHalf, BadFileForm::Folder,
                                                BadFileForm::Pipe};

// Replaces what is at the root's relative path by the form: no bytes, 300 random bytes (always the same),
// the first half of whole, an empty folder, or a pipe nobody writes to.
void PutBadFileForm(TempDeviceRoot &root, const std::string &name, BadFileForm form,
                    const std::string &whole);
// The bytes at the path, "<folder>" or "<pipe>": to see that nothing replaced the bad form.
std::string SnapshotOf(const TempDeviceRoot &root, const std::string &name);
// Every entry under the root's relative folder ("" for the whole root), by its path relative to that
// folder ('/'-separated), with SnapshotOf each: to see that nothing was written, made or removed there.
std::map<std::string, std::string> TreeSnapshotOf(const TempDeviceRoot &root, const std::string &folder);
// The bytes with the first run of from replaced by to; empty when from is not there.
std::string WithReplaced(std::string bytes, const std::string &from, const std::string &to);
// "empty", "random bytes", "cut in half", "folder", "pipe".
const char *BadFileFormName(BadFileForm form);

} // namespace platform::testing
