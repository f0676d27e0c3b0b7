// The small modal dialogs of the map view's tools: the three-line message dialog, the offset distance
// and the text properties. Each opens at the top-left corner of the screen.
#pragma once

#include "common/ui/DialogPlacement.h"
#include "platform/CString.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

// Registers the dialog templates of this file (once, at program start).
void RegisterMapEditDialogs();

// Dialog 162: three lines of text, OK or "X".
class CMessageDlg : public CDialog, public MessageDlgIds {
public:
    explicit CMessageDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strLine1;
    CString m_strLine2;
    CString m_strLine3;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Dialog 131: the offset copy tool's distance and side.
class COffsetDistanceDlg : public CDialog, public OffsetDistanceDlgIds {
public:
    explicit COffsetDistanceDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dDistance = 0.0;
    int m_nSide = 0; // 0 left, 1 right

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Dialog 120: a text's layer (all twelve layers), height, angle in degrees and the text.
class CTextPropDlg : public CDialog, public TextPropDlgIds {
public:
    explicit CTextPropDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nLayer = 1;
    double m_dHeight = 0.0;
    double m_dAngle = 0.0;
    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    CComboBox m_layerCombo;
};

// Dialog 125: one point's east ("Y"), north ("X"), height ("Z") and code; the code row can be hidden.
class CCoordEditDlg : public CDialog, public CoordEditDlgIds {
public:
    explicit CCoordEditDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dEast = 0.0;
    double m_dNorth = 0.0;
    double m_dHeight = 0.0;
    CString m_strCode;
    int m_nShowCode = SW_SHOW;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
