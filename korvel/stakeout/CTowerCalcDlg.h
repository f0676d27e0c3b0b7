// CTowerCalcDlg: "桩基计算" (dialog 153), the foundation of one tower: the surveyor enters the length from
// the centre stake to the foundation points and computes them; the list shows A to D, and 5 to 8 in
// eight-section mode. The caller fills the centre stake, the base direction and the eight-section flag;
// after OK it reads the computed flag and, when set, the tower.
#pragma once

#include "korvel/geometry/TowerGeometry.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class CTowerCalcDlg : public CDialog, public TowerCalcDlgIds {
public:
    explicit CTowerCalcDlg(CWnd *parent = nullptr);

    BOOL m_bEightMode = 0;
    BOOL m_bComputed = 0;
    CTowerRecord m_tower;
    double m_dLength = 0.0; // metres, as typed

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCompute();
    DECLARE_MESSAGE_MAP()

private:
    // 计算: the foundation of the typed length into the tower and the list; false, with the message shown
    // and the last computation kept, when the length is refused.
    bool Compute();
    CListCtrl m_list;
    CString m_strName, m_strX, m_strY, m_strH, m_strCode;
};

void RegisterTowerCalcDialogs();
