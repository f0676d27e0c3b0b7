#include "quarno/shell/CalcLaunch.h"

#include "quarno/calc/CAngleCalcDlg.h"
#include "quarno/calc/CCogoCalcDlgs.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"

namespace {

template <class Dlg> void Run(CalcContext &context) {
    if (CCogoCalcDlg::IsOpen(Dlg::IDD))
        return;
    Dlg dlg(context);
    dlg.DoModal();
}

template <class Dlg> void RunSimple(CalcContext &context, CWnd *parent) {
    static bool open = false;
    if (open)
        return;
    open = true;
    Dlg dlg(context, parent);
    dlg.DoModal();
    open = false;
}

} // namespace

void RunCalculator(UINT commandId, CQuarnoDoc &doc, CWnd *parent) {
    DocCoordToolHost host(doc);
    CalcContext context{host, QuarnoCalcFlavour(), doc.m_systemParam.nDisplayType != 0};
    switch (commandId) {
    case ID_FORWARD_CALC:
        Run<CForwardCalcDlg>(context);
        break;
    case ID_INVERSE_CALC:
        Run<CInverseCalcDlg>(context);
        break;
    case ID_BEARING_OFFSET:
        Run<CDeflectOffsetDlg>(context);
        break;
    case ID_OFFSET_POINT:
        Run<COffsetPointDlg>(context);
        break;
    case ID_INTERSECTION:
        Run<CIntersectCalcDlg>(context);
        break;
    case ID_DIST_INTERSECTION:
        Run<CDistIntersectDlg>(context);
        break;
    case ID_LINE_MIDPOINT:
        RunSimple<CLineMidpointDlg>(context, parent);
        break;
    case ID_ANGLE_CALC:
        RunSimple<CAngleCalcDlg>(context, parent);
        break;
    default:
        break;
    }
}
