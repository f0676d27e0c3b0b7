// Korvel's "参数查看" (IDD 15165): the job's coordinate system on four tab pages (projection, four
// parameters with the calibration shift, height fitting, seven parameters), each with a button "设置"
// that opens the matching entry dialog; an accepted entry is stored at once (the frame writes the
// parameter file and reloads its transforms) and the page shows the new values. Cancel changes nothing.
#pragma once

#include "common/ui/CPageTabCtrl.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CMainFrame;

// One page: its texts from the frame's record, and its "设置".
class CKorvelViewPage : public CDialog {
public:
    CKorvelViewPage(UINT idd, CMainFrame &frame) : CDialog(idd), m_frame(frame) {}
    virtual void FillTexts() = 0;

protected:
    BOOL OnInitDialog() override;
    virtual void OnSet() = 0;
    void OnSetClicked() { OnSet(); }
    void Show(UINT id, const CString &text);
    DECLARE_MESSAGE_MAP()
    CMainFrame &m_frame;
};

class CKorvelProjectionPage : public CKorvelViewPage {
public:
    explicit CKorvelProjectionPage(CMainFrame &frame) : CKorvelViewPage(IDD_KPV_PROJECTION, frame) {}
    void FillTexts() override;

protected:
    void OnSet() override;
};

class CKorvelFourParamPage : public CKorvelViewPage {
public:
    explicit CKorvelFourParamPage(CMainFrame &frame) : CKorvelViewPage(IDD_KPV_FOUR, frame) {}
    void FillTexts() override;

protected:
    void OnSet() override;
};

class CKorvelHeightFitPage : public CKorvelViewPage {
public:
    explicit CKorvelHeightFitPage(CMainFrame &frame) : CKorvelViewPage(IDD_KPV_HEIGHT, frame) {}
    void FillTexts() override;

protected:
    void OnSet() override;
};

class CKorvelSevenParamPage : public CKorvelViewPage {
public:
    explicit CKorvelSevenParamPage(CMainFrame &frame) : CKorvelViewPage(IDD_KPV_SEVEN, frame) {}
    void FillTexts() override;

protected:
    void OnSet() override;
};

class CKorvelParamViewDlg : public CDialog {
public:
    explicit CKorvelParamViewDlg(CMainFrame &frame, CWnd *parent = nullptr);

    CPageTabCtrl m_tabs;
    CKorvelProjectionPage m_projectionPage;
    CKorvelFourParamPage m_fourParamPage;
    CKorvelHeightFitPage m_heightFitPage;
    CKorvelSevenParamPage m_sevenParamPage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

void RegisterKorvelParamViewDialogs();
