// The small modal dialogs of the map view's tools: the three-line message dialog, the offset distance
// and the text properties. Each opens at the top-left corner of the screen.
#pragma once

#include "common/ui/DialogPlacement.h"
#include "platform/CString.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

// Registers the dialog templates of this file (once, at program start).
void RegisterMapEditDialogs();

// Dialog 162: three lines of text, OK or "X".
class CMessageDlg : public CDialog {
public:
    static constexpr UINT IDD = 162;
    static constexpr int IDC_LINE1 = 1133;
    static constexpr int IDC_LINE2 = 1135;
    static constexpr int IDC_LINE3 = 1137;

    explicit CMessageDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strLine1;
    CString m_strLine2;
    CString m_strLine3;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Dialog 131: the offset copy tool's distance and side.
class COffsetDistanceDlg : public CDialog {
public:
    static constexpr UINT IDD = 131;
    static constexpr int IDC_DISTANCE = 1383;
    static constexpr int IDC_LEFT = 1390;
    static constexpr int IDC_RIGHT = 1395;

    explicit COffsetDistanceDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dDistance = 0.0;
    int m_nSide = 0; // 0 left, 1 right

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// Dialog 120: a text's layer (all twelve layers), height, angle in degrees and the text.
class CTextPropDlg : public CDialog {
public:
    static constexpr UINT IDD = 120;
    static constexpr int IDC_HEIGHT = 1003;
    static constexpr int IDC_ANGLE = 1023;
    static constexpr int IDC_TEXT = 1035;
    static constexpr int IDC_LAYER = 1304;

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
class CCoordEditDlg : public CDialog {
public:
    static constexpr UINT IDD = 125;
    static constexpr int IDC_EAST = 1355;
    static constexpr int IDC_NORTH = 1041;
    static constexpr int IDC_HEIGHT = 1073;
    static constexpr int IDC_CODE = 1418;
    static constexpr int IDC_CODE_LABEL = 1133;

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
