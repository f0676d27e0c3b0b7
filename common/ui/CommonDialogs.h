// The dialog templates of the shared dialogs that both handheld programs show: the system information
// dialog (206) and the base-station warning (160). Each program registers them at start.
#pragma once

namespace common_ui {
void RegisterCommonDialogs();
} // namespace common_ui
