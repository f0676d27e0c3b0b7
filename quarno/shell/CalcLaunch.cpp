/*
 * Turns a command id into a run of one calculator dialog over the document. The host and the
 * context are made anew for the call, and the switch picks the dialog class as a template
 * argument. Six commands run a tabbed calculator; line midpoint and angle run a small one, which
 * is also given the parent window.
 */
#include "quarno/shell/CalcLaunch.h"

#include "calc/ui/CAngleCalcDlg.h"
#include "calc/ui/CCogoCalcDlgs.h"
#include "calc/ui/CalcRun.h"
#include "quarno/res/QuarnoResource.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocCoordToolHost.h"

void RunCalculator(UINT commandId, CQuarnoDoc &doc, CWnd *parent) {
    DocCoordToolHost host(doc);
    // Any nonzero nDisplayType becomes true here, so 1 and 2 give the dialogs the same setting.
    CalcContext context{host, QuarnoCalcFlavour(), doc.m_systemParam.nDisplayType != 0};
    switch (commandId) {
    case ID_FORWARD_CALC:
        RunTabbedCalculator<CForwardCalcDlg>(context);
        break;
    case ID_INVERSE_CALC:
        RunTabbedCalculator<CInverseCalcDlg>(context);
        break;
    case ID_BEARING_OFFSET:
        RunTabbedCalculator<CDeflectOffsetDlg>(context);
        break;
    case ID_OFFSET_POINT:
        RunTabbedCalculator<COffsetPointDlg>(context);
        break;
    case ID_INTERSECTION:
        RunTabbedCalculator<CIntersectCalcDlg>(context);
        break;
    case ID_DIST_INTERSECTION:
        RunTabbedCalculator<CDistIntersectDlg>(context);
        break;
    case ID_LINE_MIDPOINT:
        RunSmallCalculator<CLineMidpointDlg>(context, parent);
        break;
    case ID_ANGLE_CALC:
        RunSmallCalculator<CAngleCalcDlg>(context, parent);
        break;
    default:
        break;
    }
}
