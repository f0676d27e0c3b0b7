// The information bar's settings: the colour of its values (a colour picker) and whether they are bold.
// The owner sets m_colour and m_bBold before DoModal and reads them after OK.
#pragma once

#include "common/ui/CColourPicker.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

class CInfoBarSetDlg : public CDialog, public InfoBarSetDlgIds {
public:
    explicit CInfoBarSetDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CColourPicker &Picker() { return m_picker; }

    COLORREF m_colour = 0;
    int m_bBold = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The picker's colour of its selection mode: the text colour in text mode, else the face.
    COLORREF PickedColour() const;
    void ShowColour(COLORREF colour);

    CColourPicker m_picker;
};
