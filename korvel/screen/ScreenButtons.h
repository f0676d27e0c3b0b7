// The image buttons of Korvel's screens: the handheld's icons are not part of the program, so each button
// carries a one-character caption instead, green on a face a little lighter than the button face.
#pragma once

#include "common/ui/CFlatButton.h"

struct ScreenButton {
    UINT id;
    const wchar_t *caption;
};

// Binds the button to its control of parent and dresses it.
void SetUpScreenButton(CFlatButton &button, const ScreenButton &row, CWnd *parent);

// Binds a pick button (a point from the coordinate library) to its control of parent: the parent's font,
// the pick icon (a surveyor's target, drawn here) at its right, a lighter face and a green caption while
// pressed, not flat.
void SetUpPickButton(CFlatButton &button, int id, UINT iconId, CWnd *parent);
