/*
 * Runs the colour grid from opening to one closing message to the picker. Create fixes the
 * starting colour, sizes the window and takes the keys and the stylus; mouse moves and HandleKey
 * then go through ChangeSelection, which moves the hot cell, repaints and reports the colour.
 * EndSelection settles the final colour, reports it and destroys the window; later calls do
 * nothing. Drawing, hit testing and lookup share the row-major order of Colours; -2 stands for the
 * custom cell and -1 means that nothing is hot yet.
 */
#include "common/ui/CColourPickerPopup.h"

#include "common/ui/CColourPicker.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/RunLater.h"

const CColourPickerPopup::Entry CColourPickerPopup::Colours[ColourCount] = {
    {RGB(0, 0, 0), L"黑色"},
    {RGB(165, 42, 0), L"棕色"},
    {RGB(0, 64, 64), L"橄榄绿色"},
    {RGB(0, 85, 0), L"暗绿色"},
    {RGB(0, 0, 94), L"深青色"},
    {RGB(0, 0, 139), L"深蓝色"},
    {RGB(75, 0, 130), L"深紫蓝色"},
    {RGB(40, 40, 40), L"深灰色"},
    {RGB(139, 0, 0), L"深红色"},
    {RGB(255, 104, 32), L"桔红色"},
    {RGB(139, 139, 0), L"深黄色"},
    {RGB(0, 147, 0), L"绿色"},
    {RGB(56, 142, 142), L"青色"},
    {RGB(0, 0, 255), L"蓝色"},
    {RGB(123, 123, 192), L"绿灰色"},
    {RGB(102, 102, 102), L"灰色"},
    {RGB(255, 0, 0), L"红色"},
    {RGB(255, 173, 91), L"淡桔红色"},
    {RGB(50, 205, 50), L"浅绿色"},
    {RGB(60, 179, 113), L"海蓝色"},
    {RGB(127, 255, 212), L"浅绿色"},
    {RGB(125, 158, 192), L"淡蓝色"},
    {RGB(128, 0, 128), L"紫罗兰色"},
    {RGB(127, 127, 127), L"灰色"},
    {RGB(255, 192, 203), L"粉红色"},
    {RGB(255, 215, 0), L"金色"},
    {RGB(255, 255, 0), L"黄色"},
    {RGB(0, 255, 0), L"亮绿色"},
    {RGB(64, 224, 208), L"绿松色"},
    {RGB(192, 255, 255), L"天蓝色"},
    {RGB(72, 0, 72), L"梅红"},
    {RGB(192, 192, 192), L"淡灰色"},
    {RGB(255, 228, 225), L"玫瑰色"},
    {RGB(210, 180, 140), L"棕褐色"},
    {RGB(255, 255, 224), L"淡黄色"},
    {RGB(152, 251, 152), L"浅绿色"},
    {RGB(175, 238, 238), L"浅绿宝石色"},
    {RGB(104, 131, 139), L"浅蓝色"},
    {RGB(230, 230, 250), L"淡紫色"},
    {RGB(255, 255, 255), L"白色"},
};

namespace {
// Shared by all popups; while it is empty, OK on the custom cell keeps the starting colour.
CColourPickerPopup::CustomColourChooser g_chooser;
constexpr int FontHeight = 13;
} // namespace

BEGIN_MESSAGE_MAP(CColourPickerPopup, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CColourPickerPopup::CustomColourChooser
CColourPickerPopup::SetCustomColourChooser(CustomColourChooser chooser) {
    CustomColourChooser old = std::move(g_chooser);
    g_chooser = std::move(chooser);
    return old;
}

int CColourPickerPopup::CellIndex(int row, int column) {
    // Both limits are checked before multiplying, otherwise row 0, column 8 would pass as index 8,
    // the first cell of row 1.
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return -1;
    const int index = row * Columns + column;
    return index < ColourCount ? index : -1;
}

bool CColourPickerPopup::FindCellFromColour(COLORREF colour, int &row, int &column) {
    for (int i = 0; i < ColourCount; ++i)
        if (Colours[i].colour == colour) {
            // Red, RGB(255, 0, 0), is entry 16, so it gives row 16 / 8 = 2 and column 16 % 8 = 0.
            row = i / Columns;
            column = i % Columns;
            return true;
        }
    row = column = CustomRow;
    return false;
}

bool CColourPickerPopup::GetCellRect(int row, int column, CRect &rect) const {
    if (CellIndex(row, column) < 0)
        return false;
    // Without a custom cell, row 1, column 2 spans x 38 to 56 and y 20 to 38: it starts at 2 + 2 *
    // 18 and 2 + 1 * 18.
    rect = CRect(Margin + column * CellSize, Margin + row * CellSize, Margin + (column + 1) * CellSize,
                 Margin + (row + 1) * CellSize);
    // The grid starts below the custom cell. OnMouseMove subtracts the same amount, so the two
    // must change together.
    if (m_hasCustom)
        rect.OffsetRect(0, m_customRect.Height() + Margin);
    return true;
}

BOOL CColourPickerPopup::Create(CPoint lowerLeft, COLORREF colour, CColourPicker *picker,
                                LPCTSTR customText) {
    m_start = m_chosen = colour;
    m_picker = picker;
    m_hasCustom = customText && *customText;
    m_customText = customText ? customText : L"其它颜色";
    // Owned by the picker's dialog, so that the dialog's modality leaves the popup the stylus and keys.
    CWnd *owner = picker ? picker->GetParent() : nullptr;
    // The 100 by 100 size is provisional: SetWindowSize needs an existing window for its device
    // context and position, and then gives it the real size.
    if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE,
                  CRect(lowerLeft.x, lowerLeft.y, lowerLeft.x + 100, lowerLeft.y + 100), owner, 0))
        return FALSE;
    SetWindowSize();
    FindCellFromColour(colour, m_chosenRow, m_chosenColumn);
    // The grid is the window the keys go to while it is open (the window system gives them to the active
    // window, not to the focus of a window that is not active).
    SetForegroundWindow();
    SetFocus();
    // The popup holds the stylus until the selection ends: a tap outside it cancels the selection and
    // reaches no window below it.
    SetCapture();
    return TRUE;
}

void CColourPickerPopup::SetWindowSize() {
    // Without a custom cell the window is 2 * 2 + 8 * 18 = 148 wide and 2 * 2 + 5 * 18 = 94 high.
    int width = 2 * Margin + Columns * CellSize;
    int height = 2 * Margin + Rows * CellSize;
    if (m_hasCustom) {
        CDC *dc = GetDC();
        CFont font;
        font.CreateFont(FontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                        L"Arial");
        CFont *old = dc->SelectObject(&font);
        const CSize text = dc->GetTextExtent(m_customText);
        dc->SelectObject(old);
        ReleaseDC(dc);
        const int customWidth = text.cx + 2 * Margin;
        const int customHeight = text.cy + 4 * Margin + 2;
        height += customHeight + Margin;
        // A long caption can make the window wider than the grid; the custom rectangle uses the
        // final width, so it is set after this.
        width = std::max(width, customWidth);
        m_customRect = CRect(Margin, Margin, width - Margin, customHeight + Margin);
    }
    CRect window;
    GetWindowRect(&window);
    const CSize screen = platform::DeviceScreen::Size();
    int x = window.left;
    int y = window.top;
    if (x + width > screen.cx)
        x = screen.cx - width;
    if (x < 0)
        x = 0;
    if (y + height > screen.cy) {
        CRect pickerRect(0, 0, 0, 0);
        if (m_picker)
            m_picker->GetWindowRect(&pickerRect);
        // The popup moves above the picker. With y = 300 at the bottom of a picker 20 high and a
        // popup height of 94, y becomes 186 and the popup ends at 280, the picker's top. Without a
        // picker it ends at the old y.
        y -= height + pickerRect.Height();
    }
    MoveWindow(x, y, width, height);
}

void CColourPickerPopup::DrawCell(CDC *dc, int row, int column) {
    if (row == CustomRow) {
        if (!m_hasCustom)
            return;
        dc->FillSolidRect(&m_customRect, GetSysColor(COLOR_3DFACE));
        CRect text = m_customRect;
        if (m_hotRow == CustomRow) {
            CRect edge = text;
            edge.bottom -= 2 * (Margin + 1);
            dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
        }
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(m_customText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    CRect rect;
    if (!GetCellRect(row, column, rect))
        return;
    // The chosen cell is the one that held the starting colour at opening; it does not follow the
    // hot cell, which ChangeSelection moves.
    const bool chosen = row == m_chosenRow && column == m_chosenColumn;
    const bool hot = row == m_hotRow && column == m_hotColumn;
    dc->FillSolidRect(&rect, GetSysColor(chosen && !hot ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    if (chosen)
        dc->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
    else if (hot)
        dc->DrawEdge(&rect, EDGE_RAISED, BF_RECT);
    CRect box = rect;
    box.DeflateRect(Margin + 1, Margin + 1);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CBrush brush(Colours[CellIndex(row, column)].colour);
    CPen *oldPen = dc->SelectObject(&pen);
    CBrush *oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&box);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CColourPickerPopup::OnPaint() {
    CPaintDC dc(this);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            DrawCell(&dc, row, column);
    DrawCell(&dc, CustomRow, CustomRow);
    CRect client;
    GetClientRect(&client);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

void CColourPickerPopup::ChangeSelection(int row, int column) {
    m_hotRow = row;
    m_hotColumn = column;
    // The custom cell has no index, so m_chosen keeps its earlier colour and the picker is sent
    // the starting one.
    if (const int index = CellIndex(row, column); index >= 0)
        m_chosen = Colours[index].colour;
    Invalidate(FALSE);
    if (m_picker)
        m_picker->SendMessage(CPN_SELCHANGE, row == CustomRow ? m_start : m_chosen, 0);
}

void CColourPickerPopup::EndSelection(UINT message) {
    if (m_ended)
        return;
    // Set before anything that can call back, so that a second call during the chooser or the
    // picker's handler returns at once.
    m_ended = true;
    // The capture is released before the chooser runs, or the popup would go on taking the stylus
    // from the colour dialog.
    if (GetCapture() == this)
        ReleaseCapture();
    if (message == CPN_SELENDCANCEL)
        m_chosen = m_start;
    else if (m_hotRow == CustomRow) {
        COLORREF custom = m_start;
        m_chosen = g_chooser && g_chooser(m_start, custom) ? custom : m_start;
    }
    if (m_picker)
        m_picker->SendMessage(message, m_chosen, 0);
    // The keys go back to the picker's dialog, to the picker itself.
    CWnd *dialog = m_picker ? m_picker->GetParent() : nullptr;
    if (dialog && dialog->GetSafeHwnd())
        dialog->SetForegroundWindow();
    if (m_picker && m_picker->GetSafeHwnd())
        m_picker->SetFocus();
    DestroyWindow();
}

BOOL CColourPickerPopup::HandleKey(UINT key) {
    // From no hot cell or from the custom cell, Down and Right enter at row 0, column 0, Up at row
    // 4, column 0 and Left at row 4, column 7.
    const bool none = m_hotRow == -1 || m_hotRow == CustomRow;
    const int lastRow = Rows - 1, lastColumn = Columns - 1;
    int row = m_hotRow, column = m_hotColumn;
    switch (key) {
    case VK_DOWN:
        if (none)
            row = column = 0;
        else if (row == lastRow)
            row = column = CustomRow;
        else
            ++row;
        break;
    case VK_UP:
        if (none) {
            row = lastRow;
            column = 0;
        } else if (row == 0)
            row = column = CustomRow;
        else
            --row;
        break;
    case VK_RIGHT:
        if (none)
            row = column = 0;
        else
            column = column == lastColumn ? 0 : column + 1;
        break;
    case VK_LEFT:
        if (none) {
            row = lastRow;
            column = lastColumn;
        } else
            column = column == 0 ? lastColumn : column - 1;
        break;
    case VK_RETURN:
        EndSelection(CPN_SELENDOK);
        return TRUE;
    case VK_ESCAPE:
        m_chosen = m_start;
        EndSelection(CPN_SELENDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
    ChangeSelection(row, column);
    return TRUE;
}

void CColourPickerPopup::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!HandleKey(key))
        CWnd::OnKeyDown(key, repeat, flags);
}

void CColourPickerPopup::OnMouseMove(UINT, CPoint point) {
    if (m_hasCustom && m_customRect.PtInRect(point)) {
        if (m_hotRow != CustomRow)
            ChangeSelection(CustomRow, CustomRow);
        return;
    }
    const int y = point.y - Margin - (m_hasCustom ? m_customRect.Height() + Margin : 0);
    const int x = point.x - Margin;
    // Tested before dividing, because -1 / 18 is 0 in C++ and a point in the margin would count as
    // the first row or column.
    if (x < 0 || y < 0)
        return;
    const int row = y / CellSize, column = x / CellSize;
    // Staying in the hot cell sends nothing, so the picker hears of a stylus move only when the
    // cell changes.
    if (CellIndex(row, column) < 0 || (row == m_hotRow && column == m_hotColumn))
        return;
    ChangeSelection(row, column);
}

void CColourPickerPopup::OnLButtonDown(UINT flags, CPoint point) {
    // The stylus lands on a cell without moving there first: the cell it lands on becomes hot.
    OnMouseMove(flags, point);
}

void CColourPickerPopup::OnLButtonUp(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // With the capture held, a release outside still arrives here, with coordinates outside the
    // client area. A release on the margin counts as OK with the cell that was hot last.
    EndSelection(client.PtInRect(point) ? CPN_SELENDOK : CPN_SELENDCANCEL);
}
