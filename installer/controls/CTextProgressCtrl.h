// The installer's progress bar: a colour gradient from the bar's start colour to its end colour up to the
// position, the rest in the background colour, and the percentage centred over it. It keeps its own
// range, step and position; a position at or below the minimum, or above the maximum, shows only the
// background.
#pragma once

#include "platform/ui/CProgressCtrl.h"

class CDC;

class CTextProgressCtrl : public CProgressCtrl {
public:
    CTextProgressCtrl();

    // Stores the range and sets the position to the low end.
    void SetRange(int low, int high);
    int SetPos(int pos);
    int SetStep(int step);
    // Adds the step to the position (no wrapping at the end).
    int StepIt();
    int GetPos() const { return m_nPos; }

    void SetBkColour(COLORREF colour) { m_crBkgnd = colour; }
    void SetBarColours(COLORREF start, COLORREF end) {
        m_crBarStart = start;
        m_crBarEnd = end;
    }
    void SetTextColour(COLORREF colour) { m_crText = colour; }
    void SetShowText(BOOL show) { m_bShowText = show; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC *dc);
    DECLARE_MESSAGE_MAP()

private:
    void DrawBar(CDC *dc, const RECT &client) const;

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nStep = 10;
    int m_nPos = 0;
    COLORREF m_crBarStart;
    COLORREF m_crBarEnd;
    COLORREF m_crBkgnd;
    COLORREF m_crText;
    BOOL m_bShowText = TRUE;
};
