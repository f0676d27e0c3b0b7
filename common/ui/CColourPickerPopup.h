// The popup grid of CColourPicker: forty colours in 5 rows of 8, with the custom cell "其它颜色…" above
// them. The popup holds the stylus capture while it is open. The stylus (pressed or hovering) or the
// arrow keys move the hot cell (each move tells the picker, 0x7E9); Enter or a release inside the popup
// ends with OK (0x7EC), Esc or a release outside with cancel (0x7ED) and the starting colour. OK on the
// custom cell asks the custom-colour chooser (the system colour dialog).
#pragma once

#include "platform/ui/CWnd.h"

#include <functional>

class CColourPicker;

constexpr UINT CPN_SELCHANGE = 0x7E9;
constexpr UINT CPN_SELENDOK = 0x7EC;
constexpr UINT CPN_SELENDCANCEL = 0x7ED;

class CColourPickerPopup : public CWnd {
public:
    static constexpr int ColourCount = 40;
    static constexpr int Columns = 8;
    static constexpr int Rows = ColourCount / Columns + (ColourCount % Columns ? 1 : 0);
    static constexpr int Margin = 2; // the handheld's edge width
    static constexpr int CellSize = 18 > 2 * Margin + 7 ? 18 : 2 * Margin + 7;
    static constexpr int CustomRow = -2; // the custom cell's row and column

    struct Entry {
        COLORREF colour;
        const wchar_t *name;
    };
    static const Entry Colours[ColourCount];

    // The system colour dialog: given the starting colour, the chosen one, or nothing when cancelled.
    using CustomColourChooser = std::function<bool(COLORREF start, COLORREF &chosen)>;
    static CustomColourChooser SetCustomColourChooser(CustomColourChooser chooser);

    CColourPickerPopup() = default;
    // Opens the popup with its lower-left corner at point (screen coordinates).
    BOOL Create(CPoint lowerLeft, COLORREF colour, CColourPicker *picker, LPCTSTR customText);

    // Row-major index of a cell, -1 outside the grid.
    static int CellIndex(int row, int column);
    // The first cell holding the colour; false (row and column -2) when none does.
    static bool FindCellFromColour(COLORREF colour, int &row, int &column);
    // A cell's rectangle in client coordinates; false outside the grid.
    bool GetCellRect(int row, int column, CRect &rect) const;

    // The hot cell moves to (row, column) and the picker hears of it.
    void ChangeSelection(int row, int column);
    void EndSelection(UINT message);
    // Key handling (VK_ codes); TRUE when used.
    BOOL HandleKey(UINT key);

    int HotRow() const { return m_hotRow; }
    int HotColumn() const { return m_hotColumn; }
    COLORREF ChosenColour() const { return m_chosen; }
    const CRect &CustomRect() const { return m_customRect; }

protected:
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    void SetWindowSize();
    void DrawCell(CDC *dc, int row, int column);
    int m_hotRow = -1, m_hotColumn = -1;
    int m_chosenRow = CustomRow, m_chosenColumn = CustomRow;
    bool m_hasCustom = false;
    CString m_customText;
    CRect m_customRect;
    COLORREF m_start = 0, m_chosen = 0;
    CColourPicker *m_picker = nullptr;
    bool m_ended = false;
};
