// CRoverAntHeightDlg: "输入移动站天线高" (dialog 15113), the rover's antenna height as the surveyor measured
// it (vertical, slant or pole height) and whether the map shows the ground height of the rover.
#pragma once

#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

// Registers the dialog's template (once, at program start).
void RegisterRoverAntHeightDialog();

class CRoverAntHeightDlg : public CDialog, public RoverAntHeightDlgIds {
public:
    explicit CRoverAntHeightDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dHeight = 0.0; // metres, as entered
    int m_nType = 0;        // 0 vertical, 1 slant, 2 pole
    BOOL m_bShowGround = FALSE;
    // The antenna's constants (m) the kinds are reduced with: phase centre above the rim, above the pole
    // top, and the radius.
    double m_dPhaseOffset = 0.0;
    double m_dPoleOffset = 0.0;
    double m_dRadius = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};
