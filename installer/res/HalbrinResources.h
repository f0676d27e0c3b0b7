// Registers Halbrin's resources (dialog templates, string table, icon and picture) with the platform; the
// program calls it once at start, tests before they open its dialogs.
#pragma once

namespace halbrin {
void RegisterResources();
// Starts making the picture over the dialog on a thread of its own (at the top of the start, while the
// window system comes up; the thread reads no environment and no file); the next RegisterResources waits for
// it there instead of making it.
void StartMakingPicture();
} // namespace halbrin
