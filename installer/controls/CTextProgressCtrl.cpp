#include "installer/controls/CTextProgressCtrl.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CPaintDC.h"

#include <algorithm>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CTextProgressCtrl, CProgressCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTextProgressCtrl::CTextProgressCtrl()
    : m_crBarStart(RGB(255, 215, 0)), m_crBarEnd(RGB(64, 224, 208)), m_crBkgnd(GetSysColor(COLOR_BTNFACE)),
      m_crText(RGB(128, 0, 128)) {}

void CTextProgressCtrl::SetRange(int low, int high) {
    m_nMin = low;
    m_nMax = high;
    m_nPos = low;
    CProgressCtrl::SetRange32(low, high);
    Invalidate();
}

int CTextProgressCtrl::SetPos(int pos) {
    const int old = m_nPos;
    m_nPos = pos;
    CProgressCtrl::SetPos(pos);
    Invalidate();
    return old;
}

int CTextProgressCtrl::SetStep(int step) {
    const int old = m_nStep;
    m_nStep = step;
    CProgressCtrl::SetStep(step);
    return old;
}

int CTextProgressCtrl::StepIt() {
    return SetPos(m_nPos + m_nStep);
}

BOOL CTextProgressCtrl::OnEraseBkgnd(CDC *) {
    return TRUE;
}

// The gradient is n bands, n being the largest change of one colour component from start to end; band
// k (1 ... n) covers the k-th n-th of the length in the colour start + (k - 1) × change / n. The bands
// are drawn up to the first one that reaches beyond the bar's end.
void CTextProgressCtrl::DrawBar(CDC *dc, const RECT &client) const {
    const bool vertical = (GetStyle() & PBS_VERTICAL) != 0;
    const int length = vertical ? client.bottom - client.top : client.right - client.left;
    const int barEnd = int(double(m_nPos) / double(m_nMax) * length);
    const int dr = GetRValue(m_crBarEnd) - GetRValue(m_crBarStart);
    const int dg = GetGValue(m_crBarEnd) - GetGValue(m_crBarStart);
    const int db = GetBValue(m_crBarEnd) - GetBValue(m_crBarStart);
    const int n = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    auto band = [&](int from, int to, COLORREF colour) {
        if (vertical)
            dc->FillSolidRect(client.left, client.bottom - to, client.right - client.left, to - from, colour);
        else
            dc->FillSolidRect(client.left + from, client.top, to - from, client.bottom - client.top, colour);
    };
    int drawnTo = 0;
    if (n == 0) {
        // Equal colours: one band of that colour up to the bar's end.
        drawnTo = std::clamp(barEnd, 0, length);
        band(0, drawnTo, m_crBarStart);
    }
    for (int k = 1; k <= n; ++k) {
        const int from = int(double(k - 1) * length / n), to = int(double(k) * length / n);
        const COLORREF colour = RGB(BYTE(GetRValue(m_crBarStart) + (k - 1) * dr / n),
                                    BYTE(GetGValue(m_crBarStart) + (k - 1) * dg / n),
                                    BYTE(GetBValue(m_crBarStart) + (k - 1) * db / n));
        band(from, to, colour);
        drawnTo = to;
        if (to > barEnd)
            break;
    }
    if (drawnTo < length)
        band(drawnTo, length, m_crBkgnd);
}

void CTextProgressCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    if (m_nPos <= m_nMin || m_nPos > m_nMax) {
        dc.FillSolidRect(client, m_crBkgnd);
        return;
    }
    // The bar is painted off the screen and copied when complete, so it never flickers.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap *old = memory.SelectObject(&bitmap);
    DrawBar(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    if (m_bShowText) {
        CString text;
        text.Format(L"%3.0f %%", double(m_nPos - m_nMin) * 100.0 / double(m_nMax - m_nMin));
        dc.SetTextColor(m_crText);
        dc.SetBkMode(TRANSPARENT);
        if (CFont *font = GetFont())
            dc.SelectObject(font);
        dc.DrawText(text, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
