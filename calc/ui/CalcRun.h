// Running a calculator from a program's command: one window per calculator.
#pragma once

#include "calc/ui/CCogoCalcDlgs.h"

// A tabbed calculator: not opened again while one of its kind is open.
template <class Dlg> void RunTabbedCalculator(CalcContext &context) {
    if (CCogoCalcDlg::IsOpen(Dlg::IDD))
        return;
    Dlg dlg(context);
    dlg.DoModal();
}

// The angle and midpoint calculators, each at most once at a time.
template <class Dlg> void RunSmallCalculator(CalcContext &context, CWnd *parent) {
    static bool open = false;
    if (open)
        return;
    open = true;
    Dlg dlg(context, parent);
    dlg.DoModal();
    open = false;
}
