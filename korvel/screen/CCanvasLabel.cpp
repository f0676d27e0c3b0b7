/*
 * Three mouse handlers share one forwarder, which sends the message on synchronously, so the
 * parent has dealt with it before the handler returns.
 */
#include "korvel/screen/CCanvasLabel.h"

BEGIN_MESSAGE_MAP(CCanvasLabel, CColourLabel)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CCanvasLabel::Forward(UINT message, UINT flags, CPoint point) {
    CWnd *parent = GetParent();
    if (!parent)
        return;
    // With this control's client area starting at (10, 40) in the parent's, point (5, 5) arrives
    // as (15, 45).
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CCanvasLabel::OnLButtonDown(UINT flags, CPoint point) {
    Forward(WM_LBUTTONDOWN, flags, point);
}

void CCanvasLabel::OnLButtonUp(UINT flags, CPoint point) {
    Forward(WM_LBUTTONUP, flags, point);
}

void CCanvasLabel::OnMouseMove(UINT flags, CPoint point) {
    Forward(WM_MOUSEMOVE, flags, point);
}
