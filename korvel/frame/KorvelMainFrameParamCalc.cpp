// The main frame's parameter computations from common points: 工具 → 参数计算 → 计算四参数 and 计算七参数.
// A solved four-parameter set is reviewed in "设置四参数"; whichever way the review ends, the record (with
// the solution, or with what the surveyor typed) is written to the parameter file and loaded into the
// transforms. A solved seven-parameter set is taken only when its review ends with OK.
#include "geodesy/ParamSolve.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/KorvelParamCalc.h"
#include "korvel/coordsys/KorvelParamEntry.h"
#include "korvel/frame/FrameLibraryHosts.h"
#include "korvel/frame/KorvelMainFrame.h"
#include "korvel/job/KorvelSharedParam.h"

void CMainFrame::OnCalcFourParams() {
    FrameSolveHost host(*this);
    CKorvelCalcFourParamDlg calc(host, this);
    if (calc.DoModal() != IDOK || !calc.m_bSolved)
        return;
    korvel::CCoordSysParam solved = m_coordParam;
    geodesy::TakeFourParamSet(solved, calc.m_result);
    CSetFourParamDlg review(korvel::SharedCoordSysParam(solved), KorvelFourParamForm(), this);
    if (review.DoModal() == IDOK) {
        StoreFourParamReview(review);
        return;
    }
    if (!TakeCoordSysChange(solved))
        return;
    ClearTipAcknowledged(TipScale);
    m_jobStore.SaveCoordPar(m_coordParam);
    ApplyCoordSysParams();
}

void CMainFrame::StoreFourParamReview(const CSetFourParamDlg &dlg) {
    const double shift[3] = {dlg.m_dCorrectionX, dlg.m_dCorrectionY, dlg.m_dCorrectionH};
    StoreFourParams(dlg.Entry(), shift);
}

void CMainFrame::OnCalcSevenParams() {
    FrameSolveHost host(*this);
    CKorvelCalcSevenParamDlg calc(host, this);
    if (calc.DoModal() != IDOK || !calc.m_bSolved)
        return;
    korvel::CCoordSysParam solved = m_coordParam;
    geodesy::TakeSevenParamSet(solved, calc.m_result);
    CSevenParamDlg review(solved, this);
    if (review.DoModal() == IDOK)
        StoreSevenParams(review);
}
