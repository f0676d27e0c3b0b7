// "求转换参数": the control-point pairs of the job (a known grid point and the same point as measured),
// solved again after every change into the plane transformation (a shift or four parameters) and the
// height transformation (a shift or a fitted surface), with each pair's residuals; the pairs are kept in
// a control-point file ("*.cot", ControlPoints.h). The solution stays in the dialog for the command that
// opened it. Register the templates with RegisterSolveParamDialogs.
#pragma once

#include "geodesy/ControlPoints.h"
#include "geodesy/ui/CCalibWizardDlgs.h"
#include "geodesy/ui/GeodesyResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

// The numbers and texts of a form of "求转换参数". A button numbered 0 is not in that form; ok and cancel
// are the buttons that end the dialog.
struct SolveParamDlgForm {
    UINT dialog;
    int list, add, remove, edit, toggleUse, open, save, clear, settings, ok, cancel;
    UINT columnTitles;    // the first of the eleven column titles in the string table; 0: the built-in ones
    const wchar_t *saved; // the message after a save
    const wchar_t *noPoints; // the question at OK over an empty list
    bool okSavesAndStays;    // OK over unsaved changes says so, runs the save and stays in the dialog
};
// The form of this header's templates.
const SolveParamDlgForm &SharedSolveParamForm();

class CSolveParamDlg : public CDialog, public SolveParamDlgIds {
public:
    explicit CSolveParamDlg(ICalibHost &host, CWnd *parent = nullptr,
                            const SolveParamDlgForm &form = SharedSolveParamForm());

    // The file saved or opened last.
    CString m_strCotFile;
    int m_bModified = 0;
    // The solution of the list as it stands.
    geodesy::ControlSolution m_solution;

    // Reads a control-point file into the list (after its rows); lines left out are reported.
    BOOL LoadCotFile(const CString &path);
    // Solves the list and shows the residuals.
    void Solve();
    std::vector<geodesy::ControlRow> Rows() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnEdit();
    void OnToggleUse();
    void OnDelete();
    void OnClear();
    void OnOpen();
    void OnSave();
    void OnSettings();

private:
    int FirstSelected() const;
    void SetRow(int item, const geodesy::ControlRow &row);
    void AppendRow(const geodesy::ControlRow &row);
    // The over-limit prompt; true when the surveyor goes on.
    bool ConfirmOverLimit();

    ICalibHost &m_host;
    SolveParamDlgForm m_form;
    CListCtrl m_list;
    // The lines of m_strCotFile that its read left out: a save over that file writes them again.
    std::vector<std::string> m_keptLines;
};

// "控制点坐标库设置": the point counts of the height surface.
class CSolveSettingsDlg : public CDialog, public SolveSettingsDlgIds {
public:
    CSolveSettingsDlg(int planeNihe, int curveNihe, CWnd *parent = nullptr)
        : CDialog(IDD, parent), m_nPlaneNihe(planeNihe), m_nCurveNihe(curveNihe) {}
    int m_nPlaneNihe;
    int m_nCurveNihe;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

// "点属性": whether a pair takes part in the plane and in the height solution.
class CPointUseDlg : public CDialog, public PointUseDlgIds {
public:
    explicit CPointUseDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}
    CString m_strName;
    int m_nPlane = 1;
    int m_nHeight = 1;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

// "超限提示": the pairs over the residual limits.
class COverLimitDlg : public CDialog, public OverLimitDlgIds {
public:
    explicit COverLimitDlg(const CString &text, CWnd *parent = nullptr)
        : CDialog(IDD, parent), m_strText(text) {}
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

void RegisterSolveParamDialogs();
