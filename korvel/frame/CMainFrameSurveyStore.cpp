// 电力线勘测: the power-line survey screen, run modally with the frame's position window given back after.
#include "korvel/frame/CMainFrame.h"
#include "korvel/survey/CLineSurveyDlg.h"

void CMainFrame::OnLineSurvey() {
    const HWND positionWindow = GetPositionWindow();
    CLineSurveyDlg dlg;
    dlg.DoModal();
    SetPositionWindow(positionWindow);
}
