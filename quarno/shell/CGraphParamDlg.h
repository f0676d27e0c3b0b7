// CGraphParamDlg: "图形参数设置" (dialog 30725), the graphic parameters of the map: zoom factor, pick
// radius, snap switches, three- or four-point symbols, tool bars, the grid and map scale, overlays,
// battery check and autosave interval. The command "测图设置" fills it from the job's graph settings and
// stores what it returns (CQuarnoDoc::OnMappingSettings).
#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

void RegisterGraphParamDialog();

class CGraphParamDlg : public CDialog {
public:
    static constexpr UINT IDD = 30725;
    static constexpr int IDC_ZOOM = 1178;
    static constexpr int IDC_PICK_RADIUS = 1179;
    static constexpr int IDC_END_SNAP = 1342;
    static constexpr int IDC_NEAREST_SNAP = 1150;
    static constexpr int IDC_MID_SNAP = 1251;
    static constexpr int IDC_FOOT_SNAP = 1347;
    static constexpr int IDC_THREE_POINT = 1234;
    static constexpr int IDC_FOUR_POINT = 1235;
    static constexpr int IDC_BAR_OPERATION = 1041;
    static constexpr int IDC_BAR_DRAW = 1042;
    static constexpr int IDC_BAR_EDIT = 1043;
    static constexpr int IDC_BAR_GPS = 1044;
    static constexpr int IDC_GRID = 1228;
    static constexpr int IDC_GRID_STEP = 1182;
    static constexpr int IDC_GRID_SPACING = 1184;
    static constexpr int IDC_SCALE_BAR = 1052;
    static constexpr int IDC_INFO_BAR = 1053;
    static constexpr int IDC_CORNER = 1054;
    static constexpr int IDC_TRACK = 1055;
    static constexpr int IDC_CHECK_POWER = 1074;
    static constexpr int IDC_AUTOSAVE = 1075;
    static constexpr int IDC_FOUR_POINT_FEATURE = 1142;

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
