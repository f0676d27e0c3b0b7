// CAutoStoreDlg: "自动存储" (IDD 153, or a program's form of it): starts and stops automatic recording and
// sets the antenna height. The Enter key anywhere in the dialog stops recording while it runs and starts it
// otherwise.
#pragma once

#include "common/CSystemParam.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "points/ui/PointsResource.h"

#include <functional>

// What the dialog reads and sets of the document.
struct AutoStoreState {
    int autoRecord = 0;       // 1 while automatic recording runs
    CString lastStoredName;   // the last stored point name ("esystem.sys")
    double phaseOffset = 0.0; // antenna constants, metres
    double poleOffset = 0.0;
    double antennaRadius = 0.0;
    // Whether a slant height must reach beyond the antenna's rim to start recording
    // (DDV_AntennaHeightBeyondRim); when not, one that does not is recorded with the phase centre's height.
    bool slantBeyondRim = false;
    std::function<int()> storedCount; // points recorded since recording started ("当前存储个数:")
    // Whether the job's files keep the line of a point recorded with the typed start name and code and
    // the vertical antenna height (metres); when not, the check has told the surveyor and focused the field,
    // and recording does not start. None: every line is kept.
    std::function<bool(CWnd &dialog, const CString &name, const CString &code, double vertical)> acceptRecord;
};

// The numbers of a form of "自动存储": its template and its controls.
struct AutoStoreDlgForm {
    UINT dialog;
    int startName, code, antennaHeight, antennaVertical, start, stop, count;
};
// The form of this library's template (153).
const AutoStoreDlgForm &SharedAutoStoreForm();

class CAutoStoreDlg : public CDialog, public CMessageFilter {
public:
    // saveSettings rewrites the job's ".ini" from param; false when it failed.
    CAutoStoreDlg(CSystemParam &param, AutoStoreState &state, std::function<bool()> saveSettings,
                  CWnd *parent = nullptr, const AutoStoreDlgForm &form = SharedAutoStoreForm());

    double m_dAntVertical = 0.0;
    CString m_strAntHeight;
    CString m_strCode = L"00000000";
    CString m_strStartName;
    int m_nAntType = 0;
    CString m_strCount;

    BOOL PreTranslateMessage(MSG *msg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnStart();
    void OnStop();
    void OnTimer(UINT_PTR id);
    void ShowCount();
    // The vertical antenna height the typed height and kind give.
    double VerticalHeight() const;

    DECLARE_MESSAGE_MAP()

private:
    CSystemParam &m_param;
    AutoStoreState &m_state;
    std::function<bool()> m_saveSettings;
    AutoStoreDlgForm m_form;
};
