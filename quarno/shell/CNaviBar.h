// The navigation bar: while a navigation mode is on it replaces the information bar at the bottom of the
// main frame (built from the empty dialog template 15268). It paints two sections of two rows each, a
// title written downwards on the left ("位置", "导航") and two label-value pairs per row; the map view
// writes the value texts by label for every position and invalidates the bar.
#pragma once

#include "platform/CRect.h"
#include "platform/ui/CDialogBar.h"
#include "platform/ui/CFont.h"
#include "points/CGnssSolution.h"

#include <map>
#include <vector>

class CNaviBar : public CDialogBar {
public:
    // The item list in force: none yet, point navigation, or navigation along a line.
    enum Layout { LayoutNone = 0, LayoutPoint = 1, LayoutLine = 2 };
    // Geometry of the painted table (pixels from the client's left and top).
    static constexpr int TitleWidth = 18;
    static constexpr int RowHeight = 18;
    static constexpr int TitleCharStep = 27;

    CNaviBar() = default;

    // Creates the bar's font ("宋体", 12 pixels high) and gives it to the bar; call after Create. A bar
    // that is hidden gets it when it first shows.
    void SetUpFont();
    // Replace the item list unless that layout is already in force; the value texts stay.
    void SetPointLayout();
    void SetLineLayout();
    int GetLayout() const { return m_nLayout; }
    const std::vector<CString> &Items() const { return m_items; }

    // The value text shown under a label (the map view writes them).
    void SetValue(const CString &label, const CString &value) { m_values[label] = value; }
    // Every value text emptied: the figures of a position that is gone; the labels stay.
    void ClearValues();
    // The value text of a label; false when none was written.
    bool GetValue(const CString &label, CString &value) const;

    // The label and value shown for an item: "DX" shows "向北", or "向南" with the value's minus sign
    // taken off; "DY" shows "向东" or "向西" the same way; other labels, and these two without a value,
    // show as they are.
    static void ShownLabel(const CString &label, CString &shownLabel, CString &value);

    // The last solution sent to the bar (kept, not shown).
    void OnReceiverStatus(const CGnssSolution &copy) { m_solution = copy; }
    const CGnssSolution &GetSolution() const { return m_solution; }

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetLayout(int layout);
    void DrawItems(CDC *dc) const;

    std::map<CString, CString> m_values; // value text by label
    CGnssSolution m_solution;
    std::vector<CString> m_items; // "TITLE:..." and "CONTENT:..." texts of the layout
    CFont m_font;
    bool m_bFontPending = false; // m_font is still to be given to the bar (it has not shown yet)
    int m_nLayout = LayoutNone;
    CRect m_rcClient;
};
