// Korvel's storage settings ("点存储类型设置", IDD 142) and rover antenna height ("移动站天线高设置",
// IDD 139) dialogs: they hold the values; the main frame stores them in the project file.
#pragma once

#include "platform/ui/CDialog.h"

enum : UINT {
    IDD_KORVEL_STORE_TYPE = 142,
    IDC_KST_NORMAL = 1078,
    IDC_KST_OFFSET = 1090,
    IDC_KST_SMOOTH = 1063,
    IDC_KST_AUTO = 1006,
    IDC_KST_BY_TIME = 1008,
    IDC_KST_BY_DISTANCE = 1007,
    IDC_KST_TIME = 1028,
    IDC_KST_DISTANCE = 1107,
    IDC_KST_SMOOTH_COUNT = 1013,
    IDC_KST_SHOW_COUNT = 1045,
    IDC_KST_CONDITION = 1072,
    IDC_KST_SHOW_NAME = 1149,
    IDC_KST_SHOW_ATTRIBUTE = 1150,
    IDC_KST_CODE_KEEP = 1157,
    IDC_KST_CODE_NAME = 1158,
    IDD_ROVER_ANTENNA = 139,
    IDC_RA_HEIGHT = 1018,
    IDC_RA_VERTICAL = 1073,
    IDC_RA_SLANT = 1074,
    IDC_RA_POLE = 1075,
    IDC_RA_SHOW_ACTUAL = 1036,
};

namespace korvel {

class CStoreTypeDlg : public CDialog {
public:
    explicit CStoreTypeDlg(CWnd *parent = nullptr) : CDialog(IDD_KORVEL_STORE_TYPE, parent) {}
    int m_nStoreType = 0; // 0 一般, 1 偏移, 2 平滑, 3 自动
    int m_nAutoBy = 0;    // 0 by time, 1 by distance
    int m_nAutoTime = 0;  // seconds
    double m_dAutoDist = 0.0;
    int m_nSmoothCount = 0;
    CString m_strShowCount; // "全部" or a number
    int m_nCondition = 0;   // SINGLE, DGPS, FLOAT, FIXED
    int m_nDisplay = 0;     // 0 point name, 1 attribute
    int m_nCodeSave = 0;    // 0 keep, 1 as the point name

    // "全部" gives -1, else the text's number.
    int ShowCount() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
};

} // namespace korvel

class CRoverAntHeightDlg : public CDialog {
public:
    // radius: the antenna's, metres; a slant height shorter than it has no vertical height and is refused.
    explicit CRoverAntHeightDlg(double radius, CWnd *parent = nullptr)
        : CDialog(IDD_ROVER_ANTENNA, parent), m_dRadius(radius) {}
    double m_dHeight = 0.0;
    int m_nType = 0; // 0 直高, 1 斜高, 2 杆高
    int m_bShowActual = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    double m_dRadius;
};

void RegisterStorageDialogs();
