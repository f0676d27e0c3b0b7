// Korvel's entry dialogs of the job's coordinate system: "投影参数设置" (IDD 138: the ellipsoid from the
// named table or typed, the projection of five kinds with its constants) and "设置七参数" (IDD 148: the
// seven datum parameters in metres, seconds of arc and parts per million, with their switch). Both start
// from the job's record and offer the typed values after OK; the opener stores them.
#pragma once

#include "korvel/job/KorvelCoordSysParam.h"
#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

// A choice in the projection entries (投影参数设置 and the new-job wizard's pages) brings what goes with it
// at once, whatever another field of the page then holds: the job keeps no name with another ellipsoid's
// figures, no kind with another kind's scale.
// Row of the ellipsoid table: its figures into axis and flattening and into edits axisId and flatteningId,
// which take typing for the user-defined row only. False for no row.
bool ShowEllipsoidRow(CWnd &page, int row, int axisId, int flatteningId, double &axis, double &flattening);
// A projection kind: its scale into scale and into edit scaleId; the origin latitude and projection height
// edits enabled as the kind has them. False for no kind.
bool ShowProjectionKind(CWnd &page, int kind, int scaleId, int latitudeId, int heightId, double &scale);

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
