#include "korvel/screen/ScreenButtons.h"

void SetUpScreenButton(CFlatButton &button, const ScreenButton &row, CWnd *parent) {
    button.SubclassDlgItem(row.id, parent);
    button.SetWindowText(row.caption);
    button.SetFont(parent->GetFont());
    button.SetColor(CFlatButton::ColourBkIn, GetSysColor(COLOR_BTNFACE) + 0x1E1E1E);
    button.SetColor(CFlatButton::ColourFgIn, RGB(0, 128, 0));
    button.SetAlign(CFlatButton::AlignRight);
    button.SetFlat(FALSE);
}
