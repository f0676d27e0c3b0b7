// The dialogs in which the surveyor types the project's transformation parameters: four parameters,
// seven parameters, the height-fitting surface, the ellipsoid and projection, and the calibration shift.
//
// Each starts from a copy of the project's CCoordSysParam and shows it in the units a surveyor types:
// angles in packed degrees dd.mmss, seven-parameter rotations in arc seconds and their scale in ppm. On OK
// the fields hold what was typed, still in those units; the caller compares and stores them
// (ParamEntry.h converts them back into a record). Register the templates with RegisterParamEntryDialogs.
#pragma once

#include "common/CCoordSysParam.h"
#include "geodesy/ParamEntry.h"
#include "geodesy/ui/GeodesyResource.h"
#include "platform/ui/CDialog.h"

// The numbers of a form of "设置四参数": its template and controls. A form with correction edits (not 0)
// also shows the record's calibration correction x, y, h and leaves what was typed for the caller; a form
// with plain numbers shows rotation and scale as number fields instead of ten-decimal texts; a maximised
// form fills the screen.
struct FourParamDlgForm {
    UINT dialog;
    int enable, dx, dy, rotation, scale;
    int correctionX, correctionY, correctionH;
    bool plainNumbers;
    bool maximised;
};
// The form of this header's templates.
const FourParamDlgForm &SharedFourParamForm();

// "设置四参数".
class CSetFourParamDlg : public CDialog, public SetFourParamDlgIds {
public:
    // templateId: the dialog's own, or the new job wizard's page of the same controls.
    explicit CSetFourParamDlg(const CCoordSysParam &record, CWnd *parent = nullptr, UINT templateId = IDD);
    CSetFourParamDlg(const CCoordSysParam &record, const FourParamDlgForm &form, CWnd *parent = nullptr);

    // Takes the controls into the fields, the rotation and scale texts read as numbers (the rotation a
    // packed angle within a whole turn); false when a field refused its text.
    bool CollectFields();
    // The fields after OK.
    geodesy::FourParamEntry Entry() const;

    double m_dRotation = 0.0; // packed degrees dd.mmss, read from the rotation text on OK
    double m_dScale = 0.0;    // factor, read from the scale text on OK
    double m_dDx = 0.0;       // metres
    double m_dDy = 0.0;       // metres
    int m_nEnable = 0;        // 0 or 1
    CString m_strRotation;    // "%.10f"
    CString m_strScale;       // "%.10f"
    // The calibration correction, metres, in a form with its edits.
    double m_dCorrectionX = 0.0, m_dCorrectionY = 0.0, m_dCorrectionH = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnEnable();

private:
    void ApplyEnableRule();
    CCoordSysParam m_record;
    FourParamDlgForm m_form;
};

// "设置七参数".
class CSetSevenParamDlg : public CDialog, public SetSevenParamDlgIds {
public:
    // templateId and enableId: the dialog's own, or the new job wizard's page with its check box.
    explicit CSetSevenParamDlg(const CCoordSysParam &record, CWnd *parent = nullptr, UINT templateId = IDD,
                               int enableId = IDC_ENABLE);
    geodesy::SevenParamEntry Entry() const;

    double m_dWx = 0.0, m_dWy = 0.0, m_dWz = 0.0; // arc seconds
    double m_dK = 0.0;                            // ppm
    double m_dDx = 0.0, m_dDy = 0.0, m_dDz = 0.0; // metres
    int m_nEnable = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEnable();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnableRule();
    CCoordSysParam m_record;
    int m_nEnableId;
};

// The numbers of a form of "设置高程拟合参数": its template, check box and the edits of A0 .. A5, X0, Y0.
struct HeightFitDlgForm {
    UINT dialog;
    int enable;
    int a[6];
    int x0, y0;
    bool maximised;
};
const HeightFitDlgForm &SharedHeightFitForm();

// "设置高程拟合参数".
class CHeightFitParamDlg : public CDialog, public HeightFitParamDlgIds {
public:
    explicit CHeightFitParamDlg(const CCoordSysParam &record, CWnd *parent = nullptr, UINT templateId = IDD);
    CHeightFitParamDlg(const CCoordSysParam &record, const HeightFitDlgForm &form, CWnd *parent = nullptr);
    geodesy::HeightFitEntry Entry() const;

    double m_dA0 = 0.0, m_dA1 = 0.0, m_dA2 = 0.0, m_dA3 = 0.0, m_dA5 = 0.0, m_dA4 = 0.0;
    int m_nEnable = 0;
    double m_dX0 = 0.0, m_dY0 = 0.0; // metres

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnEnable();

private:
    void ApplyEnableRule();
    CCoordSysParam m_record;
    HeightFitDlgForm m_form;
};

// The checks of a typed coordinate system, with the class library's range message: a projection scale and a
// typed ellipsoid (typed: the custom entry is chosen; a fixed entry's constants come from its table) that
// no position could be projected with are refused where they are typed, and so are a central meridian
// beyond 180 degrees either way and a projection origin latitude beyond 90, packed d.mmss (AngleEntry.h).
void DDV_ProjectionScale(CDataExchange *dx, double scale);
void DDV_CentralMeridian(CDataExchange *dx, double packed);
void DDV_OriginLatitude(CDataExchange *dx, double packed);
// The four parameters' scale of edit id in a dialog that takes the set on OK: switched on (on not 0) it
// holds to kFourParamScaleRange, off to what the job file keeps (kFourParamScaleFileRange), with the class
// library's range message; switched on outside kUsualFourParamScale the surveyor is asked whether it is
// meant. False, the field focused, when it is refused or not meant.
bool AcceptFourParamScale(CWnd &dialog, int id, int on, double scale);
// Term 0 to 5 (A0 .. A5) of the height surface: within kHeightFitTermRanges.
void DDV_HeightFitTerm(CDataExchange *dx, int term, double value);
// A shift of a parameter set, or a place a height surface is centred on, metres: beyond
// any map (kGridRange) it would put every position where no map or library keeps it.
void DDV_GridMetres(CDataExchange *dx, double metres);
// A projection height, metres: a height of the Earth's surface (kHeightRange).
void DDV_ProjectionHeight(CDataExchange *dx, double metres);
void DDV_TypedSemiMajorAxis(CDataExchange *dx, bool typed, double semiMajor);
void DDV_TypedInverseFlattening(CDataExchange *dx, bool typed, double inverseFlattening);

// An ellipsoid's figures shown on a page: axis and flattening into edits axisId and flatteningId, which take
// typing only when typed (the row whose figures the surveyor enters).
void ShowEllipsoidFigures(CWnd &page, int axisId, int flatteningId, double axis, double flattening,
                          bool typed);
// The ellipsoid chosen in list comboId of a page brings its figures at once, whatever another field of the
// page then holds, so that OK keeps no ellipsoid's name with another's figures: choice becomes its nCoord,
// axis and flattening its figures (the custom row's: customAxis and customFlattening), shown as
// ShowEllipsoidFigures shows them. False for no choice.
bool ShowChosenEllipsoid(CWnd &page, int comboId, int axisId, int flatteningId, double customAxis,
                         double customFlattening, int &choice, double &axis, double &flattening);

// "投影参数设置".
class CProjectionParamDlg : public CDialog, public ProjectionParamDlgIds {
public:
    explicit CProjectionParamDlg(const CCoordSysParam &record, CWnd *parent = nullptr);
    geodesy::ProjectionEntry Entry() const;

    double m_dCustomSemiMajor = 0.0;  // what "用户自定义" shows again
    double m_dCustomFlattening = 0.0; // inverse flattening
    int m_nTx = 0;                    // metres
    int m_nTy = 0;                    // metres
    double m_dHeight = 0.0;           // metres
    double m_dScale = 0.0;
    int m_nEllipsoid = 0;
    double m_dSemiMajor = 0.0;      // metres
    double m_dFlattening = 0.0;     // inverse flattening
    double m_dMeridian = 0.0;       // packed degrees dd.mmss
    double m_dOriginLatitude = 0.0; // packed degrees dd.mmss

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnEllipsoidChange();
    void OnSemiMajorChange();
    void OnFlatteningChange();
    DECLARE_MESSAGE_MAP()

private:
    void EnableCustomEdits(BOOL enable);
    CCoordSysParam m_record;
};

// "校正参数": the calibration shift, metres, shown to the millimetre.
class CCalibParamDlg : public CDialog, public CalibParamDlgIds {
public:
    explicit CCalibParamDlg(const CCoordSysParam &record, CWnd *parent = nullptr);

    double m_dDh = 0.0;
    double m_dDx = 0.0;
    double m_dDy = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    CCoordSysParam m_record;
};

// The dialog templates of this header. A program registers them once at start.
void RegisterParamEntryDialogs();
