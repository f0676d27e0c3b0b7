/*
 * Joins a drawing control to a graph canvas and passes the screen's events on to it. Attach comes
 * first, since it binds the control and gives the canvas the control's place; the stylus, zoom and
 * view calls then refresh the client rectangle through Prepare before the canvas computes with it.
 * Drawing goes straight to the control through short-lived client DCs, either as a whole picture
 * or as the parts that change with an epoch. Two free functions centre a canvas on a ground point
 * and write a value text into a static control.
 */
#include "korvel/screen/GraphScreenCanvas.h"

#include "korvel/screen/ScreenHost.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/TextInRoom.h"

#include <algorithm>

void CGraphScreenCanvas::Attach(CWnd *screen, UINT drawingId) {
    m_drawing.SubclassDlgItem(drawingId, screen);
    m_drawing.SetBkColour(RGB(255, 255, 255));
    // The control's own painting covers the picture: it tells the screen, which draws it again.
    m_drawing.SetPaintNotify(screen, TRUE);
    // The window rectangle is in display coordinates, so it is converted to the screen's client
    // coordinates before it serves as the offset. Prepare does not renew the offset: a control
    // moved later needs it set again.
    CRect place;
    m_drawing.GetWindowRect(&place);
    screen->ScreenToClient(&place);
    m_canvas.SetControlOffset(place.left, place.top);
    Prepare();
}

void CGraphScreenCanvas::Prepare() {
    CRect client;
    m_drawing.GetClientRect(&client);
    m_canvas.SetClientRect(client);
}

bool CGraphScreenCanvas::StylusDown(CPoint point, CHitPoint *hit) {
    Prepare();
    int redraw = 0;
    CClientDC dc(&m_drawing);
    m_canvas.OnLButtonDown(point, &dc, hit, &redraw);
    return redraw != 0;
}

bool CGraphScreenCanvas::StylusUp(CPoint point) {
    Prepare();
    int redraw = 0;
    m_canvas.OnLButtonUp(point, &redraw);
    return redraw != 0;
}

bool CGraphScreenCanvas::StylusMove(CPoint point) {
    Prepare();
    int redraw = 0;
    CClientDC dc(&m_drawing);
    m_canvas.OnMouseMove(point, &dc, &redraw);
    return redraw != 0;
}

bool CGraphScreenCanvas::ZoomIn() {
    Prepare();
    int ok = 0;
    m_canvas.ZoomIn(&ok);
    return ok != 0;
}

bool CGraphScreenCanvas::ZoomOut() {
    Prepare();
    int ok = 0;
    m_canvas.ZoomOut(&ok);
    return ok != 0;
}

void CGraphScreenCanvas::DrawStill(const std::function<void(CDC &)> &screenPoints, bool drawPoints) {
    if (!IsAttached())
        return;
    Prepare();
    CClientDC dc(&m_drawing);
    // The background must come first as it wipes the picture, and the position marker last so that
    // no point covers it.
    m_canvas.EraseBackground(&dc);
    m_canvas.DrawLinkSignal(&dc, 0);
    m_canvas.DrawNorthArrow(&dc);
    m_canvas.DrawScaleBar(&dc);
    if (drawPoints)
        m_canvas.DrawPointLabels(&dc);
    else
        m_canvas.CollectVisibleLabels();
    if (screenPoints)
        screenPoints(dc);
    m_canvas.RedrawPositionMarker(&dc);
}

bool CGraphScreenCanvas::KeepInView(const CReceiverState &state) {
    Prepare();
    int moved = 0;
    m_canvas.KeepInView(state.dX, state.dY, state.dH, &moved);
    return moved != 0;
}

void CGraphScreenCanvas::DrawEpoch(const CReceiverState &state) {
    {
        // The inner block releases this DC before the next call opens its own on the same control.
        CClientDC dc(&m_drawing);
        m_canvas.DrawPositionMarker(&dc, state.dX, state.dY, state.dH);
    }
    DrawEpochWithoutPosition(state);
}

void CGraphScreenCanvas::DrawEpochWithoutPosition(const CReceiverState &state) {
    CClientDC dc(&m_drawing);
    m_canvas.DrawLinkSignal(&dc, state.nDiffAge);
    if (ScreenHost())
        m_canvas.DrawLinkMode(&dc, ScreenHost()->SystemParam().nModuleType,
                              ScreenHost()->SystemParam().nRadioChannel, ScreenHost()->HasModuleInfo());
    m_canvas.DrawNorthArrow(&dc);
    m_canvas.DrawScaleBar(&dc);
    m_canvas.DrawClock(&dc, state.nHour, state.nMinute, state.nSecond);
}

// Ground x runs along the height and y along the width. With an area 200 high and 240 wide at
// scale 0.5, the origin becomes x - 50 and y - 60. The area is the one the canvas last received,
// as Prepare is not called here.
bool CentreCanvasOn(CGraphCanvas &canvas, double x, double y) {
    const CRect area(canvas.m_rcClient);
    const double H = area.Height(), W = area.Width();
    if (H <= 0 || W <= 0)
        return false;
    canvas.m_dOriginX = x - H * canvas.m_dScale / 2;
    canvas.m_dOriginY = y - W * canvas.m_dScale / 2;
    return true;
}

void DrawScreenText(CWnd *control, const CString &text, int height, COLORREF colour, UINT align, int width) {
    if (height <= 0 || !control)
        return;
    CClientDC dc(control);
    CRect client;
    control->GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&client, face); // the old text goes
    dc.SetBkColor(face);
    CFont font;
    font.CreateFont(height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    // The font is selected before TextInRoom gets the DC, so that the text is measured in the font
    // it is drawn with. It is deselected at the end because a font must not be destroyed while a
    // DC holds it.
    CFont *oldFont = dc.SelectObject(&font);
    const COLORREF oldColour = dc.SetTextColor(colour == kNormalTextColour ? dc.GetTextColor() : colour);
    // The box is as wide as the given number of characters, but never wider than the control: a
    // right-aligned figure longer than the control would otherwise lose its last digits at its edge.
    CRect box(client.left, client.top, std::min(client.left + int(width * 7.7), int(client.right)),
              client.bottom);
    // A figure wider than the box shows the overflow mark: cut at the box's edge it would read as another.
    dc.DrawText(platform::TextInRoom(dc, text, box.Width()), &box, align | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(oldColour);
    dc.SelectObject(oldFont);
}
