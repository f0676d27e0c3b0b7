// The main frame's coordinate tools of 其它计算: 空间距离 and 地图转换.
#include "korvel/shell/CMainFrame.h"
#include "korvel/shell/FrameLibraryHosts.h"
#include "korvel/shell/KorvelCoordTools.h"

void CMainFrame::OnSpaceDistance() {
    FrameSolveHost host(*this);
    CKorvelSpaceDistDlg dlg(host, this);
    dlg.DoModal();
}

void CMainFrame::OnMapConvert() {
    FrameSolveHost host(*this);
    CKorvelMapConvertDlg dlg(host, this);
    dlg.DoModal();
}
