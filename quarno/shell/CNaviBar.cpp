/*
 * Paints a table of label-value pairs and keeps the texts it is painted from. The items of the
 * layout in force stand in m_items, while the values are kept apart in m_values under their
 * labels, so a label that both layouts use keeps its figure when the layout changes. OnPaint has
 * DrawItems build the table in a memory bitmap; DrawItems looks each label up with GetValue and
 * lets ShownLabel turn a sign into a direction word. A new layout does not repaint by itself:
 * whoever changes it must invalidate the bar.
 */
#include "quarno/shell/CNaviBar.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/TextInRoom.h"
#include "quarno/res/QuarnoResource.h"

#include <iterator>

BEGIN_MESSAGE_MAP(CNaviBar, CDialogBar)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The prefix tells DrawItems how to treat an item; the rest is the text drawn and, for a content
// item, also the key into m_values.
constexpr const wchar_t *kTitle = L"TITLE:";
constexpr const wchar_t *kContent = L"CONTENT:";

// The order is the position: after a title the first two contents fill the left column from top to
// bottom, the next two the right one. A label must match the key given to SetValue exactly,
// including the blank inside "方 位".
const wchar_t *const kPointItems[] = {L"TITLE:位置",    L"CONTENT:坐标x", L"CONTENT:坐标y", L"CONTENT:高程h",
                                      L"CONTENT:PDOP",  L"TITLE:导航",    L"CONTENT:DX",    L"CONTENT:DY",
                                      L"CONTENT:方 位", L"CONTENT:偏 距"};
const wchar_t *const kLineItems[] = {L"TITLE:位置",    L"CONTENT:坐标x", L"CONTENT:坐标y",  L"CONTENT:高程h",
                                     L"CONTENT:PDOP",  L"TITLE:导航",    L"CONTENT:起点距", L"CONTENT:终点距",
                                     L"CONTENT:方 位", L"CONTENT:偏 距"};

constexpr COLORREF kLineColour = RGB(0, 130, 90);
constexpr int kFontHeight = 12;
constexpr int kFontWeight = 400;
constexpr int kTextPointsTenths = 90;
// Columns of the table, from the client's left edge.
constexpr int kLeftLabel = 18, kLeftLabelEnd = 55, kLeftValue = 58, kLeftValueEnd = 138;
constexpr int kRightLabel = 135, kRightLabelEnd = 172, kRightValue = 175, kRightValueEnd = 255;

// The text after a prefix up to a carriage return.
CString ItemText(const CString &item, int prefixLength) {
    CString text = item.Mid(prefixLength);
    const int cr = text.Find(L'\r');
    return cr >= 0 ? text.Left(cr) : text;
}

// Only a match at index 0 counts; the same words further into the text give a larger index, and a
// miss gives a negative one.
bool StartsWith(const CString &text, const wchar_t *prefix) {
    return text.Find(prefix) == 0;
}

} // namespace

void CNaviBar::SetUpFont() {
    // The table itself is not drawn in this font: DrawItems makes its own of 90 tenths, that is 9
    // points.
    m_font.CreateFont(kFontHeight, 0, 0, 0, kFontWeight, FALSE, FALSE, 0, GB2312_CHARSET, 0, 0, 0, 0,
                      L"宋体");
    // The bar starts hidden: its font is resolved when it first shows, not during the start.
    m_bFontPending = !IsWindowVisible();
    if (!m_bFontPending)
        SetFont(&m_font);
}

void CNaviBar::OnShowWindow(BOOL show, UINT status) {
    CDialogBar::OnShowWindow(show, status);
    if (show && m_bFontPending) {
        // Cleared first time round, so that later showings do not set the font again.
        m_bFontPending = false;
        SetFont(&m_font);
    }
}

void CNaviBar::SetPointLayout() {
    SetLayout(LayoutPoint);
}

void CNaviBar::SetLineLayout() {
    SetLayout(LayoutLine);
}

// Both callers pass LayoutPoint or LayoutLine, so the else branch means the line list and
// LayoutNone never returns once a layout was chosen.
void CNaviBar::SetLayout(int layout) {
    if (m_nLayout == layout)
        return;
    m_nLayout = layout;
    m_items.clear();
    if (layout == LayoutPoint)
        m_items.assign(std::begin(kPointItems), std::end(kPointItems));
    else
        m_items.assign(std::begin(kLineItems), std::end(kLineItems));
}

// A label whose text was emptied still counts as found; on a miss the caller's value is left as it
// was.
bool CNaviBar::GetValue(const CString &label, CString &value) const {
    const auto found = m_values.find(label);
    if (found == m_values.end())
        return false;
    value = found->second;
    return true;
}

void CNaviBar::ClearValues() {
    // The keys stay, so GetValue goes on returning true, now with an empty text.
    for (auto &[label, value] : m_values)
        value.Empty();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// The value is changed in place, so pass a copy. With "DX", "-12.5" becomes the south word and
// "12.5"; "0.000" has no minus and reads as north.
void CNaviBar::ShownLabel(const CString &label, CString &shownLabel, CString &value) {
    shownLabel = label;
    if (value.IsEmpty())
        return;
    const bool negative = value.GetLength() > 0 && value[0] == L'-';
    UINT word = 0;
    if (label == L"DX")
        word = negative ? IDS_TOWARDS_SOUTH : IDS_TOWARDS_NORTH;
    else if (label == L"DY")
        word = negative ? IDS_TOWARDS_WEST : IDS_TOWARDS_EAST;
    if (word == 0)
        return;
    shownLabel.LoadString(word);
    if (negative)
        value = value.Mid(1);
}

// Drawing in memory and copying the finished picture once avoids flicker, and since the copy
// covers the whole client area no background need be erased first.
void CNaviBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap *oldBitmap = memory.SelectObject(&bitmap);
    CRect fill = client;
    fill.right += 2;
    fill.bottom += 2;
    memory.FillSolidRect(&fill, RGB(255, 255, 255));
    DrawItems(&memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, being declared after it, so it must be
    // deselected here.
    memory.SelectObject(oldBitmap);
}

void CNaviBar::DrawItems(CDC *dc) const {
    CRect client;
    GetClientRect(&client);
    const int L = client.left, R = client.right;
    CPen pen(PS_SOLID, 1, kLineColour);
    CPen *oldPen = dc->SelectObject(&pen);
    CFont font;
    font.CreatePointFont(kTextPointsTenths, L"宋体");
    CFont *oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    auto hline = [dc](int x0, int x1, int y) {
        dc->MoveTo(x0, y);
        dc->LineTo(x1, y);
    };
    auto vline = [dc](int x, int y0, int y1) {
        dc->MoveTo(x, y0);
        dc->LineTo(x, y1);
    };
    // A figure wider than its box shows the overflow mark: cut at the box's edge it would read as another.
    auto text = [dc](const CString &s, int l, int t, int r, int b, UINT align) {
        CRect box(l, t, r, b);
        dc->DrawText(platform::TextInRoom(*dc, s, box.Width()), &box, align | DT_VCENTER | DT_SINGLELINE);
    };

    vline(R - 1, client.top, client.bottom);
    // y is the top of the row being drawn and k counts the contents since the last title.
    int y = 0;
    int k = 0;
    for (const CString &item : m_items) {
        if (StartsWith(item, kTitle)) {
            // An odd count leaves y on the section's second row, so one more row closes it: three
            // contents move y to 18, 0 and 18, and this makes 36.
            if (k % 2 == 1)
                y += RowHeight;
            k = 0;
            hline(L, R - 1, y);
            hline(L, R - 1, y + 1);
            y += 1;
            const CString title = ItemText(item, int(wcslen(kTitle)));
            // The boxes share their top and grow by 27 pixels, so the centred characters stand
            // about 13 pixels apart: the first centre lies near 13, the second at 27.
            for (int n = 0; n < title.GetLength(); ++n)
                text(title.Mid(n, 1), L, y, L + TitleWidth, y + TitleCharStep * (n + 1), DT_CENTER);
            continue;
        }
        if (!StartsWith(item, kContent))
            continue;
        const CString label = ItemText(item, int(wcslen(kContent)));
        CString value;
        const bool hasValue = GetValue(label, value);
        if (k < 2) {
            CString shown;
            ShownLabel(label, shown, value);
            hline(L + kLeftLabel, R - 1, y);
            text(shown, L + kLeftLabel, y + 1, L + kLeftLabelEnd, y + RowHeight, DT_CENTER);
            vline(L + kLeftLabelEnd, y, y + RowHeight);
            text(hasValue ? value : CString(L" "), L + kLeftValue, y + 1, L + kLeftValueEnd, y + RowHeight,
                 DT_LEFT);
            // Down after the first content, back up after the second, so that the right column
            // starts on the section's first row again.
            y += k == 0 ? RowHeight : -RowHeight;
        } else {
            // Labels here skip ShownLabel, so "DX" and "DY" get their direction words only among
            // the first two contents of a section.
            text(label, L + kRightLabel, y + 1, L + kRightLabelEnd, y + RowHeight, DT_CENTER);
            vline(L + kRightLabel, y, y + RowHeight);
            vline(L + kRightLabelEnd, y, y + RowHeight);
            if (hasValue)
                text(value, L + kRightValue, y + 1, L + kRightValueEnd, y + RowHeight, DT_LEFT);
            y += RowHeight;
        }
        ++k;
    }
    hline(L, R - 1, y);
    hline(L, R - 1, y + 1);
    // The title column's border comes last because the table's height is known only now.
    vline(L + TitleWidth, 0, y);
    vline(L + TitleWidth + 1, 0, y);
    // Font and pen are local objects and must leave the context before they are destroyed.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CNaviBar::OnSize(UINT type, int cx, int cy) {
    CDialogBar::OnSize(type, cx, cy);
    GetClientRect(&m_rcClient);
}

void CNaviBar::OnLButtonDown(UINT, CPoint) {
    // With the capture held, the button's release reaches the bar even when the stylus has left
    // it.
    SetCapture();
}

void CNaviBar::OnLButtonUp(UINT, CPoint) {
    if (GetCapture() == this)
        ReleaseCapture();
}
