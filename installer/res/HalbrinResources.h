// Registers Halbrin's resources (dialog templates, string table, icon and picture) with the platform; the
// program calls it once at start, tests before they open its dialogs.
#pragma once

namespace halbrin {
void RegisterResources();
} // namespace halbrin
