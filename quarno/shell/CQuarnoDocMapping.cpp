// The document's command "测图设置": the graphic parameters dialog on the job's graph settings.
#include "mapmodel/MapDisplayState.h"
#include "quarno/shell/CGraphParamDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/QuarnoStartup.h"
#include "quarno/shell/ShellGlobals.h"

#include <cmath>

namespace {

// List index 0 stands for a zoom factor of 1.5 and each step adds 0.1, so index 4 is 1.9.
constexpr int kZoomIndexBase = 15;
constexpr int kMinutesMs = 60000;

} // namespace

void CQuarnoDoc::OnMappingSettings() {
    // A reference to the live settings: the dialog works on its own copies, so leaving it without
    // OK changes nothing.
    CGraphSettings &g = m_graph;
    CGraphParamDlg dlg;
    // The factor is kept in single precision: rounding finds the entry it came from.
    dlg.m_nZoomIndex = int(std::lround(g.ZoomTimes * 10.0)) - kZoomIndexBase;
    dlg.m_nPickRadius = g_nPickRadius;
    dlg.m_nPointMode = g.ThreePoint;
    dlg.m_bEndSnap = g.EndOsnap;
    dlg.m_bNearestSnap = g.MinOsnap;
    dlg.m_bMidSnap = g.LineOsnapMid;
    dlg.m_bFootSnap = g.LineOsnapVer;
    dlg.m_bBarOperation = g.ToolBarOperation;
    dlg.m_bBarDraw = g.ToolBarDraw;
    dlg.m_bBarEdit = g.ToolBarEdit;
    dlg.m_bBarGps = g.ToolBarGps;
    dlg.m_bScaleBar = g.Scale;
    dlg.m_bInfoBar = g.bInformation;
    dlg.m_bCorner = g.bCorner;
    dlg.m_bTrack = g.bSurveyTrack;
    dlg.m_bCheckPower = g.bCheckPower;
    // The list counts from 0, the setting from 1; a setting of 0 becomes -1, which the check after
    // OK leaves unstored.
    dlg.m_nAutoSaveIndex = g.nAutoSave - 1;
    dlg.m_nGridMode = g_nGridSheet;
    if (dlg.DoModal() != IDOK)
        return;
    // Taken before the new mode overwrites the global, so the host can be told whether the grid
    // changed.
    const int oldGrid = g_nGridSheet;
    if (dlg.m_nZoomIndex >= 0)
        g.ZoomTimes = double(float((dlg.m_nZoomIndex + kZoomIndexBase) * 0.1));
    // The global and the setting must stay equal: the dialog is filled from the global. A negative
    // radius keeps both.
    if (dlg.m_nPickRadius >= 0)
        g_nPickRadius = g.MisPoint = dlg.m_nPickRadius;
    g.ThreePoint = dlg.m_nPointMode;
    g.EndOsnap = dlg.m_bEndSnap;
    g.MinOsnap = dlg.m_bNearestSnap;
    g.LineOsnapMid = dlg.m_bMidSnap;
    g.LineOsnapVer = dlg.m_bFootSnap;
    g.ToolBarOperation = dlg.m_bBarOperation;
    g.ToolBarDraw = dlg.m_bBarDraw;
    g.ToolBarEdit = dlg.m_bBarEdit;
    g.ToolBarGps = dlg.m_bBarGps;
    g.Scale = dlg.m_bScaleBar;
    g.bInformation = dlg.m_bInfoBar;
    g.bCorner = dlg.m_bCorner;
    g.bSurveyTrack = dlg.m_bTrack;
    g_nGridSheet = g.FenFu = dlg.m_nGridMode;
    g.bCheckPower = dlg.m_bCheckPower;
    if (dlg.m_nAutoSaveIndex >= 0)
        g.nAutoSave = dlg.m_nAutoSaveIndex + 1;
    if (m_pHost) {
        // Minutes to milliseconds: a setting of 5 gives 300000. The timer is set on every OK, even
        // with the interval unchanged.
        m_pHost->SetAutoSaveTimer(UINT(g.nAutoSave * kMinutesMs));
        m_pHost->GraphSettingsChanged(g_nGridSheet != oldGrid);
    }
    // Runs without a host too.
    SaveGraphSettings(*this);
}
