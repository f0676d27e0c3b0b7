// The information bar: the dialog bar (template 112) at the bottom of the main frame with the point name,
// the grid coordinates and the receiver's state, PDOP, HRMS and VRMS. It paints a thin grey frame inside
// its edge, and the surveyor drags the frame's left edge with the stylus to make the bar wider or
// narrower: the bar keeps its right edge and takes the new width (for the rest of the run; the width is
// not saved).
#pragma once

#include "platform/CRect.h"
#include "platform/ui/CDialogBar.h"
#include "platform/ui/CFont.h"

class CInfoBar : public CDialogBar {
public:
    // The bounds of a dragged width (pixels). Until the first drag the bar spans the frame's width, so
    // that the state text has its room and no empty strip stays beside the bar.
    static constexpr int MinimumWidth = 11;
    // The painted frame sits this far inside the client area; the drag rectangle one more pixel in at
    // its left and top.
    static constexpr int FrameInset = 3;
    // The drag strip: this wide at the drag rectangle's left edge, over its full height.
    static constexpr int DragStripWidth = 6;
    // The tracking line runs from the bar's top to this far above its bottom.
    static constexpr int TrackLineBottomGap = 43;

    CInfoBar();

    // Makes the bar's own text font ("宋体", 12 pixels, normal weight) and sets it on the bar.
    void SetUpFont();

    // The width a drag gives: from the release position releaseLeft to the bar's right edge barRight
    // (both in the frame's client coordinates), at least MinimumWidth and at most half of
    // frameClientWidth.
    static int DraggedWidth(int releaseLeft, int barRight, int frameClientWidth);

    // The strip that starts a drag (client coordinates), as the last paint left it.
    CRect DragStrip() const;
    bool IsDragging() const { return m_bDragging != 0; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Draws (or, drawn again, removes) the tracking line at x in inverting ink.
    void InvertTrackLine(CDC *dc, int x) const;
    void EraseTrackLine(CDC *dc);
    // The release at releaseX (client coordinates) becomes the new left edge; the frame lays out anew.
    void ApplyDragRelease(int releaseX);

    CFont m_font;
    CRect m_rcDrag;        // the drag rectangle, set by painting
    int m_nDragPos = 0;    // the last stylus position of a drag (client x)
    int m_bDragging = 0;   // 1 while the stylus drags the strip
    int m_nTrackLineX = 0; // where the tracking line now shown is (client x)
    bool m_bTrackLineShown = false;
};
