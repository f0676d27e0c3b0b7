// CGraphParamDlg: "图形参数设置" (dialog 30725), the graphic parameters of the map: zoom factor, pick
// radius, snap switches, three- or four-point symbols, tool bars, the grid and map scale, overlays,
// battery check and autosave interval. The command "测图设置" fills it from the job's graph settings and
// stores what it returns (CQuarnoDoc::OnMappingSettings).
#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "quarno/res/QuarnoResource.h"

void RegisterGraphParamDialog();

class CGraphParamDlg : public CDialog, public GraphParamDlgIds {
public:
    explicit CGraphParamDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nZoomIndex = 0;  // zoom factor 1.5 + 0.1 x index
    int m_nPickRadius = 0; // pixels 0..10
    int m_nPointMode = 0;  // 0 three points, 1 four points
    int m_bEndSnap = 0, m_bNearestSnap = 0, m_bMidSnap = 0, m_bFootSnap = 0;
    int m_bBarOperation = 0, m_bBarDraw = 0, m_bBarEdit = 0, m_bBarGps = 0;
    int m_bScaleBar = 0, m_bInfoBar = 0, m_bCorner = 0, m_bTrack = 0;
    int m_bCheckPower = 0;
    int m_nAutoSaveIndex = 0; // minutes - 1
    // The grid and map-scale code: 100 x grid on + 10 x step + spacing variant; read back on OK.
    int m_nGridMode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnGridClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowGridCombos(bool show);
    CComboBox m_zoom, m_pickRadius, m_gridStep, m_gridSpacing, m_autoSave;
};
