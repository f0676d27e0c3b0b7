/*
 * Gives a pick button its font, icon, pressed colours and raised look in one call. Without a
 * dialog font the button keeps its own.
 */
#include "geodesy/ui/PickButtonStyle.h"

#include "common/ui/CFlatButton.h"
#include "platform/ui/Gdi.h"

namespace coordtool {

void StylePickButton(CFlatButton &button, CWnd &dialog) {
    if (CFont *font = dialog.GetFont())
        button.SetFont(font);
    button.SetIcon(kPickIconId, kPickIconWidth, kPickIconHeight);
    // A face value of 192 in each colour becomes 222.
    button.SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE) + kPressedFaceLift);
    button.SetColor(CFlatButton::ColourFgIn, kPressedCaption);
    button.SetAlign(CFlatButton::AlignRight);
    button.SetFlat(FALSE);
}

} // namespace coordtool
