// "参数设置向导": the coordinate system of a new job, set page by page (ellipsoid, projection, four
// parameters, seven parameters, height fitting), starting from a template record. After OK the pages'
// fields hold what was typed; StoreInto puts them into a record. Register the templates with
// RegisterParamWizardDialogs.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "geodesy/ui/CWizardPagesDlg.h"
#include "platform/ui/CDialog.h"

#include <vector>

// The ellipsoid page.
class CWizEllipsoidPage : public CDialog {
public:
    static constexpr UINT IDD = 15132;
    explicit CWizEllipsoidPage(const CCoordSysParam &record) : CDialog(IDD), m_record(record) {}

    int m_nEllipsoid = -1;
    double m_dSemiMajor = 0.0;  // metres
    double m_dFlattening = 0.0; // inverse flattening

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEllipsoidChange();
    DECLARE_MESSAGE_MAP()

private:
    const CCoordSysParam &m_record;
};

// The projection page; angles in packed degrees dd.mmss.
class CWizProjectionPage : public CDialog {
public:
    static constexpr UINT IDD = 15135;
    explicit CWizProjectionPage(const CCoordSysParam &record) : CDialog(IDD), m_record(record) {}

    double m_dMeridian = 0.0;
    int m_nTx = 0, m_nTy = 0; // metres
    double m_dHeight = 0.0;   // metres
    double m_dScale = 0.0;
    double m_dOriginLatitude = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    const CCoordSysParam &m_record;
};

class CParamWizardDlg : public CWizardPagesDlg {
public:
    static constexpr UINT IDD = 15137;
    static constexpr int IDC_PREVIOUS = 1005;
    static constexpr int IDC_NEXT = 1015;
    static constexpr UINT IDD_FOUR_PAGE = 15133;
    static constexpr UINT IDD_SEVEN_PAGE = 15136;
    static constexpr UINT IDD_HEIGHT_PAGE = 15134;

    // record: the template the pages start from (kept alive by the caller while the wizard runs).
    explicit CParamWizardDlg(const CCoordSysParam &record, CWnd *parent = nullptr);

    // The pages' fields into the record, converted as the record keeps them.
    void StoreInto(CCoordSysParam &record) const;
    // Where the pages stand in the wizard, pixels (the templates' registration sets it for its screen).
    static void SetPagePlace(const CRect &place);

    CWizEllipsoidPage m_ellipsoidPage;
    CWizProjectionPage m_projectionPage;
    CSetFourParamDlg m_fourPage;
    CSetSevenParamDlg m_sevenPage;
    CHeightFitParamDlg m_heightPage;

protected:
    CRect PagePlace() const override;
    bool TakePage(int index) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};

// The wizard's layout for the program's screen: portrait (240 x 320) or landscape (320 x 240).
enum class ParamWizardScreen { Portrait, Landscape };
void RegisterParamWizardDialogs(ParamWizardScreen screen = ParamWizardScreen::Portrait);
