// The calibration wizard's dialogs: the mode choice (base station on a known or on an unknown point), the
// six step dialogs in which the surveyor enters the known coordinates of the base or of the rover's
// calibration points, and the prompt before the position is taken. The steps keep the entered points in
// the job's "knowdata.dat" and offer them again on the next run; what a step stores in the project goes
// through the host. Register the templates with RegisterCalibWizardDialogs.
#pragma once

#include "common/SettingsRanges.h"
#include "common/ui/CFlatButton.h"
#include "geodesy/CKnownPointFile.h"
#include "geodesy/ControlPoints.h"
#include "geodesy/ui/GeodesyResource.h"
#include "geodesy/ui/ICoordToolHost.h"
#include "platform/ui/CDialog.h"

// What the calibration steps and the control-point solution need of the job beyond the coordinate tools'
// host.
class ICalibHost : public ICoordToolHost {
public:
    // The antenna height as last entered: kind (0 vertical, 1 slant, 2 pole) and metres.
    virtual void GetAntennaInput(int &type, double &height) = 0;
    // The antenna's radius in metres (from its axis to the rim a slant height is measured to): a slant height
    // reaching no further has no vertical height.
    virtual double AntennaRadius() const = 0;
    // The antenna heights of the kind (0 vertical, 1 slant, 2 pole) the job keeps for the step of row (0 the
    // base, 1 to 3 the rover points), metres: those whose height and vertical height its files read back.
    virtual ValueRange StepAntennaHeightRange(int row, int kind) const = 0;
    // Where the steps' antenna height is not the one entered last but each point's own: true, and a step
    // whose row the known-point file holds shows that row's antenna height with the kind the row was stored
    // with (the file keeps it beside the row), or type where the row does not say. False (the default):
    // every step shows the antenna height as last entered.
    virtual bool GetStepAntennaType(int &type) const {
        (void)type;
        return false;
    }
    // Keeps a stored step: the known point of the row (0 the base, 1 to 3 the rover points) with the
    // vertical antenna height of the entered one, the correction mode row + 1, the next-step flag; for
    // the base writes "BaseKnown.dat"; writes the job's ".par" and ".ini"; reports every failed write.
    virtual void StoreCalibStep(int row, bool next, double x, double y, double h, int antennaType,
                                double antennaHeight) = 0;
    // The point counts of the height surface (0 or 1 each: from 3 or 4 points, curved from 6 or 7), and
    // storing them into the job's ".ini" (false when it could not be written).
    virtual void GetHeightFitCounts(int &planeNihe, int &curveNihe) = 0;
    virtual bool SetHeightFitCounts(int planeNihe, int curveNihe) = 0;
    // The known-point file of the job folder and its row form (Korvel: "knowdata.xyh", trailing comma).
    virtual CString KnownPointFileName() const { return kKnownPointFileName; }
    virtual KnownRowStyle KnownPointRowStyle() const { return KnownRowStyle::Plain; }
    // Whether pairs can be typed: the control-point entry dialogs of the point libraries. AddControlPair
    // fills a new row's name, known and raw columns (0 to 6); EditControlPair changes them; each true on OK.
    virtual bool HasControlPairEntry() const { return false; }
    virtual bool AddControlPair(CWnd *parent, geodesy::ControlRow &row) {
        (void)parent;
        (void)row;
        return false;
    }
    virtual bool EditControlPair(CWnd *parent, geodesy::ControlRow &row) {
        (void)parent;
        (void)row;
        return false;
    }
};

// "校正模式选择".
class CCalibModeDlg : public CDialog, public CalibModeDlgIds {
public:
    // basePositionValid: a base station position was received, so the known-point mode can be chosen.
    CCalibModeDlg(bool basePositionValid, CWnd *parent = nullptr);

    int m_nChoice = 0; // 0 base on a known point, 1 on an unknown point

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnUnknown();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bBaseValid;
};

// The step dialogs' shared class: the known point of one row of "knowdata.dat".
class CCalibStepDlg : public CDialog, public CalibStepDlgIds {
public:
    CString m_strAntenna = L"0.0";
    CString m_strHeight = L"0.0";
    CString m_strX = L"0.0";
    CString m_strY = L"0.0";
    int m_nAntennaType = 0;
    int m_bKnownRowLoaded = 0;

protected:
    // row: the row of "knowdata.dat" and of the known points; placeholderBase: the unknown-base step 1,
    // which puts a placeholder base row into an empty file.
    CCalibStepDlg(UINT templateId, int row, int antennaGroup, bool placeholderBase, ICalibHost &host,
                  CWnd *parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCalibrate();
    void OnNext();
    void OnPickLibrary();
    void OnPickGraphic();
    DECLARE_MESSAGE_MAP()

private:
    void StoreRow(bool next);

    int m_nRow;
    int m_nAntennaGroup;
    bool m_bPlaceholderBase;
    ICalibHost &m_host;
    CKnownPointFile m_file;
    CFlatButton m_btnPickMap, m_btnPickLibrary;
};

class CBaseKnownStep1Dlg : public CCalibStepDlg, public BaseKnownStep1DlgIds {
public:
    // templateId: the dialog's own, or a program's template of the same controls.
    explicit CBaseKnownStep1Dlg(ICalibHost &host, CWnd *parent = nullptr, UINT templateId = IDD)
        : CCalibStepDlg(templateId, 0, IDC_VERTICAL, false, host, parent) {}
};
class CBaseKnownStep2Dlg : public CCalibStepDlg, public BaseKnownStep2DlgIds {
public:
    // templateId: the dialog's own, or a program's template of the same controls.
    explicit CBaseKnownStep2Dlg(ICalibHost &host, CWnd *parent = nullptr, UINT templateId = IDD)
        : CCalibStepDlg(templateId, 1, IDC_VERTICAL, false, host, parent) {}
};
class CBaseKnownStep3Dlg : public CCalibStepDlg, public BaseKnownStep3DlgIds {
public:
    explicit CBaseKnownStep3Dlg(ICalibHost &host, CWnd *parent = nullptr)
        : CCalibStepDlg(IDD, 2, IDC_VERTICAL, false, host, parent) {}
};
class CBaseUnknownStep1Dlg : public CCalibStepDlg, public BaseUnknownStep1DlgIds {
public:
    // templateId: the dialog's own, or a program's template of the same controls.
    explicit CBaseUnknownStep1Dlg(ICalibHost &host, CWnd *parent = nullptr, UINT templateId = IDD)
        : CCalibStepDlg(templateId, 1, IDC_VERTICAL_UNKNOWN_1, true, host, parent) {}
};
class CBaseUnknownStep2Dlg : public CCalibStepDlg, public BaseUnknownStep2DlgIds {
public:
    // templateId: the dialog's own, or a program's template of the same controls.
    explicit CBaseUnknownStep2Dlg(ICalibHost &host, CWnd *parent = nullptr, UINT templateId = IDD)
        : CCalibStepDlg(templateId, 2, IDC_VERTICAL, false, host, parent) {}
};
class CBaseUnknownStep3Dlg : public CCalibStepDlg, public BaseUnknownStep3DlgIds {
public:
    explicit CBaseUnknownStep3Dlg(ICalibHost &host, CWnd *parent = nullptr)
        : CCalibStepDlg(IDD, 3, IDC_VERTICAL, false, host, parent) {}
};

// "校正向导提示": the last question before the position is taken.
class CCalibPromptDlg : public CDialog, public CalibPromptDlgIds {
public:
    explicit CCalibPromptDlg(const CString &firstLine, CWnd *parent = nullptr)
        : CDialog(IDD, parent), m_strFirstLine(firstLine) {}

    CString m_strFirstLine;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

void RegisterCalibWizardDialogs();
