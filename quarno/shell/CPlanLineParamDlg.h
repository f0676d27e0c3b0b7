// "计划线参数": the direction, spacing and offset of the planned survey lines. The direction is typed in
// degrees in (-90, 90]; a value outside is folded into that range and shown for the surveyor to confirm
// with OK once more. The caller sets m_dAngle (radians) before showing the dialog and reads it after OK.
// A direction that does not read as a number, or a spacing of 0 or less, is refused with a message and
// the dialog stays open.
#pragma once

#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

class CPlanLineParamDlg : public CDialog, public PlanLineParamDlgIds {
public:
    explicit CPlanLineParamDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    double m_dOffset = 0.0;  // metres
    double m_dSpacing = 0.0; // metres
    double m_dAngle = 0.0;   // radians

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

// The direction in degrees folded into (-90, 90]: the lines at v and at v + 180 are the same.
double FoldLineDirection(double degrees);

// Registers the dialog's template.
void RegisterPlanLineParamDialog();
