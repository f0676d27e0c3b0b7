// Korvel's entry dialogs of the job's coordinate system: "投影参数设置" (IDD 138: the ellipsoid from the
// named table or typed, the projection of five kinds with its constants) and "设置七参数" (IDD 148: the
// seven datum parameters in metres, seconds of arc and parts per million, with their switch). Both start
// from the job's record and offer the typed values after OK; the opener stores them.
#pragma once

#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

class CProjectionSetupDlg : public CDialog {
public:
    CProjectionSetupDlg(const korvel::CCoordSysParam &record, CWnd *parent = nullptr);

    int m_nEllipsoid = 0;
    double m_dAxis = 0.0;
    double m_dInvFlattening = 0.0;
    int m_nKind = 0;
    double m_dScale = 1.0;
    double m_dMeridian = 0.0; // packed dd.mmss
    int m_nTx = 0, m_nTy = 0;
    double m_dHeight = 0.0;
    double m_dLatitude = 0.0; // packed dd.mmss
    CString m_strDatum;       // after OK: the name of the chosen row

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnEllipsoidChange();
    void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFields(bool userEllipsoid);
    korvel::CCoordSysParam m_record;
};

class CSevenParamDlg : public CDialog {
public:
    CSevenParamDlg(const korvel::CCoordSysParam &record, CWnd *parent = nullptr);

    int m_nEnable = 0;
    double m_dDx = 0.0, m_dDy = 0.0, m_dDz = 0.0; // metres
    double m_dWx = 0.0, m_dWy = 0.0, m_dWz = 0.0; // seconds of arc
    double m_dK = 0.0;                            // ppm

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEnable();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFields();
};

void RegisterCoordSysDialogs();
