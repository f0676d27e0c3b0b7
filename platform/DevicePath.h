// The device root and handheld paths.
//
// The handheld's file system lives in one folder on the host, the device root. It is, in order:
//   1. the folder set by SetDeviceRoot (program option or test fixture);
//   2. the environment variable HANDHELD_ROOT;
//   3. $XDG_DATA_HOME/fieldsuite/device, or ~/.local/share/fieldsuite/device without XDG_DATA_HOME.
//
// A handheld path ("\Program Files\Quarno\esystem.sys") maps under the root. Both '\' and '/' separate
// components; doubled separators collapse; "." is dropped and ".." steps back one component. Each
// component resolves case-insensitively to an existing entry of its folder, as the handheld's file
// system compares names; a component with no match keeps the spelling given, so new files are created
// as named. A path that would step above the root is refused. A path without a leading separator is
// taken from the root too, since the handheld has no current folder. Symbolic links to folders inside the
// root are followed, so a mounted storage card can be linked in; a link to a file that resolves outside
// the root is refused.
#pragma once

#include "platform/CString.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The current device root (absolute; not created here).
std::filesystem::path DeviceRoot();

// Sets the device root for this process; an empty path goes back to HANDHELD_ROOT or the default.
void SetDeviceRoot(const std::filesystem::path &root);

// The root that HANDHELD_ROOT or the default gives, ignoring SetDeviceRoot.
std::filesystem::path DefaultDeviceRoot();

// Host path of a handheld path, or nothing when the path is empty or would leave the root.
std::optional<std::filesystem::path> MapHandheldPath(std::wstring_view handheldPath);
// The host path of a handheld path spelt as it is given, looked up nowhere: MapHandheldPath's answer
// whenever a regular file (not a link) is there under that spelling. Nothing where MapHandheldPath gives
// nothing.
std::optional<std::filesystem::path> SpeltHostPath(std::wstring_view handheldPath);

// True when the handheld path can name a file of the root: a folder and a name after its last '\', no
// character a handheld file name cannot hold (control characters, ? * < > | "; code page 936 bytes that do
// not decode read as '?'), and inside the root.
bool UsableHandheldFilePath(const CString &handheldPath);

// Handheld path ("\Program Files\Quarno") of a host path under the root; nothing for a path outside it.
std::optional<CString> ToHandheldPath(const std::filesystem::path &hostPath);

// Joins a handheld folder and a name with exactly one '\' between them.
CString JoinHandheldPath(const CString &folder, const CString &name);

} // namespace platform
