#include "common/ui/DialogPlacement.h"

#include "platform/CRect.h"
#include "platform/ui/CDialog.h"

void PlaceDialogAtOrigin(CDialog &dialog) {
    CRect r;
    dialog.GetWindowRect(r);
    dialog.MoveWindow(-1, -1, r.Width() + 1, r.Height() + 1);
}
