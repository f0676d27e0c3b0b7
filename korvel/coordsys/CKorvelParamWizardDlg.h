// Korvel's "参数设置向导": a new job's coordinate system set page by page (the ellipsoid from the table of
// named ellipsoids or typed, the projection of five kinds, four parameters, seven parameters, height
// fitting), starting from a template record. After OK StoreInto puts the pages' values into a record.
#pragma once

#include "geodesy/ui/CWizardPagesDlg.h"
#include "korvel/job/EllipsoidTable.h"
#include "korvel/job/KorvelCoordSysParam.h"

#include <vector>

// The ellipsoid: a row of the table, or the template's own figures under its name.
class CKorvelWizEllipsoidPage : public CDialog {
public:
    explicit CKorvelWizEllipsoidPage(const korvel::CCoordSysParam &record);

    int m_nEllipsoid = 0;       // combo box index = table row
    double m_dAxis = 0.0;       // metres
    double m_dFlattening = 0.0; // inverse flattening
    CString m_strDatum;         // the chosen ellipsoid's name
    int m_nLastRow = -1;        // the row last chosen
    const std::vector<korvel::CEllipsoidDef> &m_table;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEllipsoidChange();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFigures();
    const korvel::CCoordSysParam &m_record;
};

// The projection; angles packed dd.mmss.
class CKorvelWizProjectionPage : public CDialog {
public:
    explicit CKorvelWizProjectionPage(const korvel::CCoordSysParam &record);

    int m_nKind = 0;
    double m_dMeridian = 0.0;
    int m_nTx = 0, m_nTy = 0; // metres
    double m_dHeight = 0.0;   // metres
    double m_dScale = 1.0;
    double m_dLatitude = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    // The origin latitude and the projection height, each for the kinds that take it.
    void EnableKindFields();
};

// A page of values behind a switch: the switch's 0 or 1 enables or disables them.
class CKorvelWizSwitchPage : public CDialog {
public:
    int m_nSwitch = 0;

protected:
    CKorvelWizSwitchPage(UINT idd, int on, std::vector<UINT> fields)
        : CDialog(idd), m_nSwitch(on), m_fields(std::move(fields)) {}
    BOOL OnInitDialog() override;
    void OnSwitch();
    DECLARE_MESSAGE_MAP()

private:
    void ApplySwitch();
    std::vector<UINT> m_fields;
};

class CKorvelWizFourPage : public CKorvelWizSwitchPage {
public:
    explicit CKorvelWizFourPage(const korvel::CCoordSysParam &record);
    double m_dRotation = 0.0; // packed dd.mmss
    double m_dScale = 0.0;
    double m_dDx = 0.0, m_dDy = 0.0; // metres

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

class CKorvelWizSevenPage : public CKorvelWizSwitchPage {
public:
    explicit CKorvelWizSevenPage(const korvel::CCoordSysParam &record);
    double m_dDx = 0.0, m_dDy = 0.0, m_dDz = 0.0; // metres
    double m_dWx = 0.0, m_dWy = 0.0, m_dWz = 0.0; // seconds of arc
    double m_dK = 0.0;                            // ppm

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

class CKorvelWizHeightPage : public CKorvelWizSwitchPage {
public:
    explicit CKorvelWizHeightPage(const korvel::CCoordSysParam &record);
    double m_dA[6] = {};

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

class CKorvelParamWizardDlg : public CWizardPagesDlg {
public:
    // record: the template the pages start from (kept alive by the caller while the wizard runs).
    explicit CKorvelParamWizardDlg(const korvel::CCoordSysParam &record, CWnd *parent = nullptr);

    // The pages' values into the record as it keeps them (degrees, radians, ratios); the height
    // surface's origin stays.
    void StoreInto(korvel::CCoordSysParam &record) const;

    CKorvelWizEllipsoidPage m_ellipsoidPage;
    CKorvelWizProjectionPage m_projectionPage;
    CKorvelWizFourPage m_fourPage;
    CKorvelWizSevenPage m_sevenPage;
    CKorvelWizHeightPage m_heightPage;

protected:
    CRect PagePlace() const override;
    // The four-parameter page's scale is checked (and an unusual one asked about) as the page is taken.
    bool TakePage(int index) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};

void RegisterKorvelWizardDialogs();
