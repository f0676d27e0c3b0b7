// CParamViewDlg: "参数查看" (IDD 15165), the project's whole coordinate system on four read-only tab
// pages: ellipsoid and projection, four parameters with the calibration shift, height fitting, seven
// parameters. The values are read from the record when the pages are created; nothing is written back.
// OK and Cancel only close it. Register the templates with RegisterParamToolDialogs (ParamToolDialogs.h).
//
// A program whose sheet carries other pages derives from it and overrides AddPages.
#pragma once

#include "common/CCoordSysParam.h"
#include "common/ui/CPageTabCtrl.h"
#include "geodesy/ui/CViewEllipsoidPage.h"
#include "geodesy/ui/CViewFourParamPage.h"
#include "geodesy/ui/CViewHeightFitPage.h"
#include "geodesy/ui/CViewSevenParamPage.h"
#include "geodesy/ui/GeodesyResource.h"
#include "platform/ui/CDialog.h"

class CParamViewDlg : public CDialog {
public:
    // record: the project's coordinate system; it must outlive the dialog.
    explicit CParamViewDlg(const CCoordSysParam &record, CWnd *parent = nullptr);

    CPageTabCtrl m_tabs;
    CViewEllipsoidPage m_ellipsoidPage;
    CViewFourParamPage m_fourParamPage;
    CViewHeightFitPage m_heightFitPage;
    CViewSevenParamPage m_sevenParamPage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    // Adds the pages to the tab control, in tab order.
    virtual void AddPages();

    const CCoordSysParam &m_record;
};
