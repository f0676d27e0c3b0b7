// The dialogs of the tower-foundation stake-out screen:
//
// - "塔基查看" (CTowerViewDlg): the towers and the foundation points of the chosen tower; deletes towers
//   and chooses the next target, a point (点放样) or the line from the centre to a foundation point
//   (线放样);
// - "放样" (CStakeTargetDlg): the tower target the screen is about to take, under the screen's question;
// - "设置" (CTowerSettingsDlg): the display and prompt settings of the screen;
// - "加桩" (CAddPegDlg): the interval and name of a peg added beside a stake;
// - "计算提示": the template of up to twelve lines of a measurement (shown by CCalcResultDlg).
#pragma once

#include "korvel/geometry/TowerGeometry.h"
#include "korvel/res/KorvelTowerResource.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

#include <cstddef>
#include <functional>
#include <vector>

// The point target of the tower screen: a tower, the point's index in it (0 the centre stake, 1 to 8 the
// foundation points A, B, C, D, 5, 6, 7, 8) and the point itself.
struct CStakeTarget {
    BOOL bActive = FALSE;
    CTowerRecord tower;
    int nTowerIndex = -1;
    int nPointIndex = -1;
    CCoordPoint point;
};
// Takes the target point from the target's tower: an index outside 0 to 4 first becomes 0 (the centre).
void SetTargetPoint(CStakeTarget &target);

class CTowerViewDlg : public CDialog, public TowerViewDlgIds {
public:
    explicit CTowerViewDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    enum Action { kLineStake = 0, kPointStake = 1 };

    BOOL m_bModified = FALSE;
    BOOL m_bEightMode = FALSE;
    int m_nAction = kLineStake;
    int m_nTowerIndex = -1;
    int m_nPointIndex = -1;
    std::vector<CTowerRecord> m_towers;
    // The towers deleted, each as its index in the list at the time it was deleted.
    std::vector<int> m_removed;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnClose();
    void OnClickTowers(NMHDR *, LRESULT *result);
    void OnClickPoints(NMHDR *, LRESULT *result);
    void OnDelete();
    void OnPointStake();
    void OnLineStake();
    DECLARE_MESSAGE_MAP()

private:
    void FillTowers();
    void FillPoints(int tower);

    CListCtrl m_towerList;
    CListCtrl m_pointList;
};

class CStakeTargetDlg : public CDialog, public StakeTargetDlgIds {
public:
    explicit CStakeTargetDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CStakeTarget m_target;
    CString m_strQuestion;

protected:
    BOOL OnInitDialog() override;
};

class CTowerSettingsDlg : public CDialog, public TowerSettingsDlgIds {
public:
    explicit CTowerSettingsDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    int m_nShowAllLayoutPoint = 0;
    int m_nShowRecordLayoutPoint = 0;
    int m_nSoundPrompt = 0;
    double m_dMaxLayoutPrompt = 0.0;
    double m_dMinLayoutPrompt = 0.0;
    CString m_strCount;
    int m_nShowAllConstructions = 0;
    int m_nShowAllTGs = 0;
    int m_nViewMode = 0;
    int m_nShowPlumb = 0;
    int m_nTowerEightMode = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnShowRecorded();
    void OnViewMode();
    DECLARE_MESSAGE_MAP()

private:
    void EnableCount();
};

class CAddPegDlg : public CDialog, public AddPegDlgIds {
public:
    explicit CAddPegDlg(CWnd *parent = nullptr) : CDialog(IDD, parent) {}

    CStakePoint m_stake;
    double m_dInterval = 0.0;
    CString m_strPegName = L"AP";
    // How many bytes longer than the stake file keeps the line of the peg at an interval with a name would
    // be (0 when it fits); OK refuses a name whose line the file cannot keep whole. None: every line fits.
    std::function<std::size_t(double interval, const CString &name)> m_lineExcess;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
};

void RegisterTowerStakeoutDialogs();
