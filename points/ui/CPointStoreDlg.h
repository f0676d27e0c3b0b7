// CPointStoreDlg: "测量点存储" (IDD 238), the surveyor's confirmation of a measured point before it is
// stored: name, code, antenna height and how it was measured, the grid position and its precision, and the
// two survey point flags. With averaged storage it first collects the epoch count of new positions, one
// per tick of its 1000 ms timer, and shows their running mean and spread; the epochs are of one base and
// one kind of solution (AveragedRun): an epoch of another begins the point again, the title says why, and
// the state shown is that of the epochs collected.
//
// The caller sets m_strStatus (and m_bCodeIsName when the job's code follows the name), runs the dialog and
// after OK reads m_strName, m_strCode, m_dX, m_dY, m_dH, m_bNoHeight and m_bNoModel; the host's vertical
// antenna height has then been updated and the job's settings saved. A save that failed (m_bSettingsSaved
// 0) is for the caller to report, after the point: on a full card the point's own message says it all.
// Register the template with RegisterPointStoreDialogs at start.
#pragma once

#include "platform/ui/CDialog.h"
#include "points/AveragedRun.h"
#include "points/EpochAverager.h"
#include "points/IPointStoreHost.h"
#include "points/ui/PointsResource.h"

constexpr UINT kPointStoreTimerMs = 1000;

class CPointStoreDlg : public CDialog, public PointStoreDlgIds {
public:
    CPointStoreDlg(IPointStoreHost &host, CWnd *parent = nullptr);

    int m_bCodeIsName = 0;
    int m_bConfirmed = 0;
    // After OK: whether the job's settings were saved.
    int m_bSettingsSaved = 1;
    int m_nRemaining = 0;                                     // epochs still to collect
    double m_dH = 0.0, m_dX = 0.0, m_dY = 0.0;                // grid position shown, metres
    double m_dRangeH = 0.0, m_dRangeX = 0.0, m_dRangeY = 0.0; // spreads of the averaged epochs
    double m_dAntHeight = 0.0;
    CString m_strCode;
    CString m_strName;
    double m_dHrms = 0.0, m_dVrms = 0.0;
    int m_nAntType = -1; // 0 vertical, 1 slant, 2 pole
    CString m_strStatus; // "固定解" or "非固定解"
    int m_bNoHeight = 0;
    int m_bNoModel = 0;

    // The status text last drawn on control 1209.
    const CString &StatusText() const { return m_strStatusText; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnTimer(UINT_PTR id);
    // The read-only position, its ranges and precision, from the members.
    void ShowFigures();
    void DrawStatus(const CString &text);
    void FinishAveraging();

    DECLARE_MESSAGE_MAP()

private:
    IPointStoreHost &m_host;
    EpochAverager m_averager;
    AveragedRun m_run;
    CString m_strProgress; // the title's text before the count of epochs still to collect
    CString m_strStatusText;
};

// Registers the templates of the point storage dialogs.
void RegisterPointStoreDialogs();
