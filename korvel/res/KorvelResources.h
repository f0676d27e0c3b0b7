// Registers Korvel's resources (string table, menu, dialog templates) with the platform; the program
// calls it once at start, tests before they build Korvel's windows.
#pragma once

namespace korvel {
void RegisterResources();
} // namespace korvel
