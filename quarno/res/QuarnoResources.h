// Registers Quarno's resources (string table, menus, tool bars and their images, dialog templates) with the
// platform; the program calls it once at start, tests before they build Quarno's windows.
#pragma once

namespace quarno {
void RegisterResources();
} // namespace quarno
