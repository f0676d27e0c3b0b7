/*
 * Moves an existing dialog by its current window rectangle, to the screen's corner or its foot.
 */
#include "common/ui/DialogPlacement.h"

#include "platform/CRect.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DeviceScreen.h"

void PlaceDialogAtOrigin(CDialog &dialog) {
    CRect r;
    dialog.GetWindowRect(r);
    dialog.MoveWindow(-1, -1, r.Width() + 1, r.Height() + 1);
}

void PlaceDialogAtBottom(CDialog &dialog) {
    CRect r;
    dialog.GetWindowRect(r);
    const CSize screen = platform::DeviceScreen::Size();
    // On a 240 x 320 screen, 200 x 100 lands at (20, 220).
    dialog.MoveWindow((screen.cx - r.Width()) / 2, screen.cy - r.Height(), r.Width(), r.Height());
}
