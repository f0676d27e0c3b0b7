// Korvel's storage settings ("点存储类型设置", IDD 142) and rover antenna height ("移动站天线高设置",
// IDD 139) dialogs: they hold the values; the main frame stores them in the project file.
#pragma once

#include "korvel/res/KorvelResource.h"
#include "platform/ui/CDialog.h"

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
    // The antenna's radius and the offsets its slant and pole heights get, metres: a height is taken only
    // when its vertical height is one the job's files keep (a slant must reach beyond the rim).
    CRoverAntHeightDlg(double radius, double slantOffset, double poleOffset, CWnd *parent = nullptr)
        : CDialog(IDD_ROVER_ANTENNA, parent), m_dRadius(radius), m_dSlantOffset(slantOffset),
          m_dPoleOffset(poleOffset) {}
    double m_dHeight = 0.0;
    int m_nType = 0; // 0 直高, 1 斜高, 2 杆高
    int m_bShowActual = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    double m_dRadius, m_dSlantOffset, m_dPoleOffset;
};

void RegisterStorageDialogs();
