// "导航目标": the target of point navigation, or one end of a navigated segment: a point name and its
// north and east grid coordinates (metres) typed as texts. On OK both coordinates must be numbers (the
// system's message otherwise, and the dialog stays); the owner then reads m_dNorth and m_dEast. The
// texts stay in the members, so running the same dialog again shows the last point.
#pragma once

#include "common/ui/CFlatButton.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

class CNaviTargetDlg : public CDialog, public NaviTargetDlgIds {
public:
    explicit CNaviTargetDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strName;
    CString m_strNorth;
    CString m_strEast;
    // The coordinates read from the texts by the last OK.
    double m_dNorth = 0.0;
    double m_dEast = 0.0;
    // The job whose library the library pick opens and whose coordinate files the map pick draws; null:
    // both picks are disabled.
    ICoordToolHost *m_pPickHost = nullptr;
    bool m_bLabelsByCode = false;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnPickLibrary();
    void OnPickMap();
    DECLARE_MESSAGE_MAP()

private:
    CFlatButton m_btnPickLibrary;
    CFlatButton m_btnPickMap;
};

// Registers the dialog's template.
void RegisterNaviTargetDialog();
