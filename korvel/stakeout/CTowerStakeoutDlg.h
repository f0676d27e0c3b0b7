// CTowerStakeoutDlg: the tower-foundation stake-out screen (dialog 145), opened modally by the main
// frame's 塔基断面放样. It draws the stakes of the current stake file (".cnb") as the design line, the
// towers of its tower file (".tgd") with their foundation points, the points stored on this screen and
// the target, and follows the receiver: at every epoch the way to the target, a point (a tower's centre
// stake or foundation point: azimuth, distance, north/south, east/west, height) or the line from a
// tower's centre stake to a foundation point (offset left or right, distances to its ends), with the
// horizontal distance and height difference to the tower's centre stake. Near a point target it draws
// dashed red rings and sounds the arrival tone once per approach.
//
// Keys: 'A' (and the store button) records a construction point with the figures of the moment, 'C' a
// plain terrain point; both go into the result file ".sgr" beside the stake file. '2' and '8' step the
// point target through centre, A, B, C, D of each tower, '3' stakes the tapped tower point, 'B' twice
// the recorded-point view, '5' repaints. Buttons open the tower view, the stake library and the settings
// (kept in the job folder's "kvconauto") and arm the tools: add a peg or a tower at a tapped stake,
// measure a deflection angle or a distance and height difference between tapped points.
#pragma once

#include "korvel/geometry/TowerGeometry.h"
#include "korvel/geometry/TowerGuidance.h"
#include "korvel/res/KorvelTowerResource.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "korvel/stakeout/StakeSettingRanges.h"
#include "korvel/stakeout/TowerStakeoutDialogs.h"

#include <array>
#include <vector>

class CDC;

// The nine labels of a drawn tower: the centre (its number is the tower's index), then A, B, C, D, 5, 6,
// 7, 8 (numbered 1 to 8).
using CTowerLabel = std::array<CPointLabel, 9>;

class CTowerStakeoutDlg : public CStakeScreenDlg, public TowerStakeoutDlgIds {
public:
    explicit CTowerStakeoutDlg(CWnd *parent = nullptr);

    // The value texts, in order.
    enum ValueField {
        kName,
        kAzimuth,
        kDistance,
        kMiddle1,
        kMiddle2,
        kMiddle3,
        kStatus,
        kSatellites,
        kHr,
        kVr,
        kCentre,
        kHorizontal,
        kHeightDiff,
        kValueFields
    };
    // What a tap picked.
    enum PickKind { kPickStake = 0, kPickTower = 1, kPickStored = 2 };
    // The armed tool.
    enum Tool { kNoTool = 0, kAddPeg = 1, kAddTower = 2, kDeflection = 3, kDistanceHeight = 4 };

    BOOL PreTranslateMessage(MSG *msg) override;
    // 'A' and the store button: a construction point of the power line.
    void StorePoint() override;
    // 'C': a plain terrain point.
    void StoreTerrainPoint();
    // '2' (forward) and '8'.
    void StepTarget(bool forward) override;
    void StakeNextPoint();
    void StakePreviousPoint();
    // '3': the tapped tower point becomes the target.
    void StakePickedPoint();

    void FitToData();
    // The picked point (stake, tower point or stored point); FALSE when nothing valid is picked.
    BOOL GetPickedPoint(CCoordPoint *point) const;
    void ShowValueTexts();
    void ClearValueTexts();

    // The tools; TRUE when the tool is finished.
    BOOL ToolAddPeg();
    BOOL ToolAddTower();
    BOOL ToolDeflection();
    BOOL ToolDistanceHeight();
    BOOL SaveStakeList();

    // The tower file beside the stake file.
    void LoadTowerFile();
    void AppendTowerToFile(const CTowerRecord &tower, BOOL create);

    const CString &ValueText(ValueField field) const { return m_texts[field]; }
    const CString &MiddleLabel(int row) const { return m_middleLabels[row]; }
    const towerguide::Values &Values() const { return m_values; }
    const CStakeTarget &PointTarget() const { return m_target; }
    BOOL LineTargetActive() const { return m_bLineActive; }
    const CStakeLine &LineTarget() const { return m_line; }
    int LineTargetTower() const { return m_nLineTower; }
    int LineTargetPoint() const { return m_nLinePoint; }
    int TargetKind() const { return m_nTargetKind; }
    const std::vector<CStakePoint> &Stakes() const { return m_stakes; }
    const std::vector<CTowerRecord> &Towers() const { return m_towers; }
    const std::vector<CPointLabel> &StakeLabels() const { return m_stakeLabels; }
    const std::vector<CTowerLabel> &TowerLabels() const { return m_towerLabels; }
    const CString &StakeFilePath() const { return m_strCurLayoutFileName; }
    BOOL Picked() const { return m_bPicked; }
    int PickKindOf() const { return m_nPickKind; }
    int PickIndex() const { return m_nPickIndex; }
    int PickTowerPoint() const { return m_nPickTowerPoint; }
    int ArmedTool() const { return m_nTool; }
    const std::vector<CCoordPoint> &CollectedPoints() const { return m_collected; }
    // The radii of the rings drawn at the last epoch (none away from a point target).
    const std::vector<int> &RingRadii() const { return m_ringRadii; }
    BOOL ToneGiven() const { return m_prompt.toneGiven; }
    // The path of the result file (empty without a stake file).
    CString ResultPath() const;

    // Settings (kept in "kvconauto"; the view mode and the perpendicular distances only while open).
    int m_nShowAllLayoutPoint = 0;
    int m_nShowRecordLayoutPoint = 1;
    int m_nSoundPrompt = 1;
    int m_nShowAllConstructions = 1;
    int m_nShowAllTGs = 1;
    double m_dMinLayoutPrompt = 0.3;
    double m_dMaxLayoutPrompt = 1.5;
    int m_nShowSurveyPoint = 0;
    int m_nTowerEightMode = 0;
    int m_nViewMode = 0;
    int m_nShowPlumb = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnFit();
    void OnReceiverInfo();
    void OnTowerView();
    void OnAddPeg();
    void OnAddTower();
    void OnDeflection();
    void OnDistanceHeight();
    void OnStakeFile();
    void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    template <typename Visit> void ForEachSetting(Visit visit) {
        visit(L"ShowAllLayoutPoint", m_nShowAllLayoutPoint, stakesetting::kFlag);
        visit(L"ShowRecordLayoutPoint", m_nShowRecordLayoutPoint, stakesetting::kFlag);
        visit(L"SoundPrompt", m_nSoundPrompt, stakesetting::kFlag);
        visit(L"ShowAllConstructions", m_nShowAllConstructions, stakesetting::kFlag);
        visit(L"ShowAllTGs", m_nShowAllTGs, stakesetting::kFlag);
        visit(L"MinLayoutPrompt", m_dMinLayoutPrompt, stakesetting::kPromptDistance);
        visit(L"MaxLayoutPrompt", m_dMaxLayoutPrompt, stakesetting::kPromptDistance);
        visit(L"CurLayoutFileName", m_strCurLayoutFileName);
        visit(L"ShowSurveyPoint", m_nShowSurveyPoint, stakesetting::kShownPoints);
        visit(L"SoundPrompt", m_nSoundPrompt, stakesetting::kFlag);
        visit(L"TowerEightMode", m_nTowerEightMode, stakesetting::kFlag);
    }
    void LoadSettings();
    void SaveSettings();
    void LoadStakeFile(const CString &path);
    void LoadResults();
    void AppendResult(const CStoredPoint &stored);

    // The whole picture on the drawing control.
    void Redraw();
    void DrawScreen(CDC &dc);
    void DrawStoredPoints(CDC &dc);
    void DrawStakes(CDC &dc);
    void DrawTowers(CDC &dc);
    void DrawTarget(CDC &dc, double x, double y);
    CTowerLabel BuildTowerLabel(int index) const;

    void UpdateGuidance(CDC &dc);
    // The figures of the current target at grid x, y, h; values holds the figures of the other kind.
    void GuidanceAt(towerguide::Values &values, double x, double y, double h) const;
    void UpdateValueTexts();
    void ShowMiddleLabels();
    void DrawPromptRings(CDC &dc);
    bool FollowTarget(double x, double y, double h);
    void DrawTargetLine(CDC &dc, double x, double y, double h);
    void DrawDashedLine(CDC &dc, int x1, int y1, int x2, int y2);

    void HitTest(POINT tap);
    void DrawPickBox(CDC &dc);
    void ArmTool(int tool);
    // The picked stake for the peg and tower tools, or -1 (a pick of another kind or a stake list too
    // short is reported, the latter with the tool's message).
    int PickedStake(const wchar_t *failed) const;
    // The peg the add-peg tool puts at stake i, interval metres along the line and named name, and where it
    // goes in the stake list; false when the stake's neighbour coincides with it.
    bool PegAt(int i, double interval, const CString &name, CStakePoint &peg, int &insertAt) const;
    // Runs the stake target dialog for the candidate; on OK it becomes the point target.
    void ConfirmTarget(CStakeTarget candidate, const wchar_t *question);
    // Shows the measurement lines and ends the measuring tool.
    void ShowCalcResult(const std::vector<CString> &lines);
    // After towers were deleted, every index kept into the tower list follows its tower (-1 when gone).
    void FollowTowerRemovals(const std::vector<int> &removed);

    CString m_texts[kValueFields];
    CString m_middleLabels[3];
    towerguide::Values m_values;
    CStakeTarget m_target;
    double m_dLineEndX = 0, m_dLineEndY = 0, m_dLineEndH = 0;
    BOOL m_bTargetLineDrawn = FALSE;
    std::vector<CTowerRecord> m_towers;
    std::vector<CTowerLabel> m_towerLabels;
    stakeguide::ApproachPrompt m_prompt;
    CString m_strCurLayoutFileName;
    std::vector<CStakePoint> m_stakes;
    std::vector<CPointLabel> m_stakeLabels;
    BOOL m_bLineActive = FALSE;
    CStakeLine m_line;
    int m_nLineTower = -1;
    int m_nLinePoint = -1;
    int m_nTargetKind = towerguide::LineTarget;
    std::vector<CCoordPoint> m_collected;
    int m_nTool = kNoTool;
    BOOL m_bPicked = FALSE;
    int m_nPickKind = kPickStake;
    int m_nPickIndex = -1;
    int m_nPickTowerPoint = -1;
    POINT m_pickAt{0, 0};
    RECT m_rcPick{-1, -1, -1, -1};
    std::vector<int> m_ringRadii;
};

void RegisterTowerStakeoutDialog();
