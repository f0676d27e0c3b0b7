// A button that shows a colour and opens the popup grid of forty colours when tapped. It holds a
// background colour (its face) and a text colour (its caption); the selection mode says which one the
// popup edits (1 the text colour, any other the background). The owner sets the colours before the
// dialog shows and reads them after it closes; the picker does not notify its parent.
#pragma once

#include "platform/ui/CButton.h"

#include <memory>

class CColourPickerPopup;

class CColourPicker : public CButton {
public:
    static constexpr int SelectText = 1;
    static constexpr int EdgeWidth = 2;

    CColourPicker();
    ~CColourPicker() override;

    void SetBkColour(COLORREF colour);
    void SetTextColour(COLORREF colour);
    COLORREF GetBkColour() const { return m_crColourBk; }
    COLORREF GetTextColour() const { return m_crColourText; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // A tap: opens the popup below the picker.
    void OnClicked();
    CColourPickerPopup *Popup() const { return m_popup.get(); }

    BOOL m_bActive = FALSE;
    BOOL m_bTrackSelection = FALSE;
    COLORREF m_crColourBk;
    COLORREF m_crColourText;
    int m_nSelectionMode = 2;
    CRect m_ArrowRect;

protected:
    LRESULT OnSelChange(WPARAM colour, LPARAM);
    LRESULT OnSelEndOK(WPARAM colour, LPARAM);
    LRESULT OnSelEndCancel(WPARAM colour, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void SetWindowSize();
    void TakeColour(COLORREF colour);
    std::unique_ptr<CColourPickerPopup> m_popup;
};
