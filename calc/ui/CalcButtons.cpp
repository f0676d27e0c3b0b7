/*
 * Applies the shared pick-button style first, then sets the icon and its size.
 */
#include "calc/ui/CalcButtons.h"

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/ui/Gdi.h"

void StyleCalcButton(CFlatButton &button, CWnd &dialog, UINT iconId, int cx, int cy) {
    coordtool::StylePickButton(button, dialog);
    button.SetIcon(iconId, cx, cy);
}
