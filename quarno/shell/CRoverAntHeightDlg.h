// CRoverAntHeightDlg: "输入移动站天线高" (dialog 15113), the rover's antenna height as the surveyor measured
// it (vertical, slant or pole height) and whether the map shows the ground height of the rover.
#pragma once

#include "platform/ui/CDialog.h"

// Registers the dialog's template (once, at program start).
void RegisterRoverAntHeightDialog();

class CRoverAntHeightDlg : public CDialog {
public:
    static constexpr UINT IDD = 15113;
    static constexpr int IDC_HEIGHT = 1568;
    static constexpr int IDC_VERTICAL = 1534; // first of the radio group: 直高, 斜高, 杆高
    static constexpr int IDC_SLANT = 1538;
    static constexpr int IDC_POLE = 1540;
    static constexpr int IDC_SHOW_GROUND = 1105;

    explicit CRoverAntHeightDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dHeight = 0.0; // metres, as entered
    int m_nType = 0;        // 0 vertical, 1 slant, 2 pole
    BOOL m_bShowGround = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
