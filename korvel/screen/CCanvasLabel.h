// CCanvasLabel: the drawing control of a Korvel graph screen (a colour label on white). The stylus's press,
// moves and release on it go on to the screen that holds it, at the same place in the screen's client
// coordinates, so that the screen hands them to its graph canvas.
#pragma once

#include "common/ui/CColourLabel.h"

class CCanvasLabel : public CColourLabel {
protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Forward(UINT message, UINT flags, CPoint point);
};
