// The graph canvas of a Korvel graph screen together with the screen's drawing control: the canvas takes
// the control's client rectangle and the control's place in the screen (so that it takes the screen's
// stylus points), draws on the control's surface, and answers the stylus, the zoom buttons, the repaint and
// each position epoch as every graph screen does.
#pragma once

#include "korvel/screen/CCanvasLabel.h"
#include "korvel/screen/CGraphCanvas.h"
#include "points/CReceiverState.h"

#include <functional>

class CGraphScreenCanvas {
public:
    // Binds the drawing control of the screen (white background); after each paint of its own the control
    // sends WM_LABEL_PAINTED to the screen, which repaints without erasing so that its picture is back.
    void Attach(CWnd *screen, UINT drawingId);
    BOOL IsAttached() const { return m_drawing.GetSafeHwnd() != nullptr; }
    CGraphCanvas &Canvas() { return m_canvas; }
    const CGraphCanvas &Canvas() const { return m_canvas; }
    CWnd &Drawing() { return m_drawing; }
    // The control's client rectangle into the canvas (before every use).
    void Prepare();

    // The stylus in the screen's client coordinates; true when the screen must repaint. A press that
    // hits one of the canvas's points fills hit.
    bool StylusDown(CPoint point, CHitPoint *hit);
    bool StylusUp(CPoint point);
    bool StylusMove(CPoint point);
    // True when the scale changed.
    bool ZoomIn();
    bool ZoomOut();

    // The whole picture: background, the data-link antenna without bars, north arrow, scale bar, the
    // canvas's points (unless drawPoints is false: they then only answer taps), what the screen adds (its
    // own points), the position marker again.
    void DrawStill(const std::function<void(CDC &)> &screenPoints = nullptr, bool drawPoints = true);
    // A position epoch: true when the view had to move to keep it in sight (the screen repaints).
    bool KeepInView(const CReceiverState &state);
    // The epoch's marker, the data-link signal and mode, north arrow, scale bar and clock.
    void DrawEpoch(const CReceiverState &state);
    // An epoch without a position: all of DrawEpoch but the marker, which stays where it was.
    void DrawEpochWithoutPosition(const CReceiverState &state);

private:
    CCanvasLabel m_drawing;
    CGraphCanvas m_canvas;
};

// Puts the ground point in the middle of the drawing area at the same scale; false without a drawing area.
bool CentreCanvasOn(CGraphCanvas &canvas, double x, double y);

// Not a colour: the normal text colour of DrawScreenText.
constexpr COLORREF kNormalTextColour = 0xFFFFFFFF;
// A value text of a graph screen drawn into its static control: the old text cleared on the 3D-face
// colour, then the text in bold Tahoma height pixels high, in colour (or the normal text colour when
// colour is kNormalTextColour), aligned in a box width x 7.7 pixels wide from the control's left edge.
void DrawScreenText(CWnd *control, const CString &text, int height, COLORREF colour, UINT align, int width);
