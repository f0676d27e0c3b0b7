// CPointStakeoutDlg: the point stake-out screen (dialog 15256), opened modally by the main frame's 点放样.
// It leads the surveyor to one target point of the stake-out point library after another: the graph of
// the library points, the points staked so far, the position and the target with a dashed guide line, and
// below it the azimuth and distance to the target, Dx and Dy with their direction words and the height
// difference. Near the target it draws dashed rings and sounds the prompt tone once per approach. The
// store key records the position through the job store as a plain point and appends it to the library's
// result file ".ptr". Keys: 'A' store, 'B' twice the recorded-point view, '2' and '8' next and previous
// target (after a confirmation), '5' repaint. Its settings are kept in the job folder's "ptlayauto".
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/screen/GraphScreenCanvas.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "points/CReceiverState.h"

#include <vector>

class CPointStakeoutDlg : public CStakeScreenDlg, public PointStakeoutDlgIds {
public:
    explicit CPointStakeoutDlg(CWnd *parent = nullptr);

    // The value texts, in order.
    enum ValueField {
        kName,
        kAzimuth,
        kDistance,
        kDx,
        kDy,
        kDh,
        kStatus,
        kHr,
        kVr,
        kSatellites,
        kValueFields
    };

    // Key 'A' and the store button.
    void StorePoint() override;
    // Keys '2' (forward) and '8'.
    void StepTarget(bool forward) override;
    void FitView();

    const CString &ValueText(ValueField field) const { return m_texts[field]; }
    BOOL HasTarget() const { return m_bTargetSet; }
    const CCoordPoint &Target() const { return m_target; }
    int TargetIndex() const { return m_nTargetIndex; }
    const std::vector<CCoordPoint> &LibraryPoints() const { return m_libraryPoints; }
    const std::vector<CCoordPoint> &RecordedPoints() const { return m_storedPoints; }
    const std::vector<CPointLabel> &RecordedLabels() const { return m_storedLabels; }
    const CString &LibraryPath() const { return m_strCurLayoutFileName; }
    BOOL StatusAlarm() const { return m_bStatusAlarm; }
    // The radii of the rings drawn at the last epoch (none when the target was out of the prompt distance).
    const std::vector<int> &RingRadii() const { return m_ringRadii; }

    // Settings (kept in "ptlayauto"), as the settings dialog edits them.
    int m_nViewMode = 0;
    double m_dMinLayoutPrompt = 0.3;
    double m_dMaxLayoutPrompt = 0.9;
    int m_nSoundPrompt = 1;
    int m_nShowAllLayoutPoint = 0;
    int m_nShowRecordLayoutPoint = 1;
    int m_nShowSurveyPoint = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    LRESULT OnLabelPainted(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnFit();
    void OnReceiverInfo();
    void OnLibrary();
    void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    // The settings file's keys in their order, each with its member.
    template <typename Visit> void ForEachSetting(Visit visit) {
        visit(L"ShowAllLayoutPoint", m_nShowAllLayoutPoint, stakesetting::kFlag);
        visit(L"ShowRecordLayoutPoint", m_nShowRecordLayoutPoint, stakesetting::kFlag);
        visit(L"SoundPrompt", m_nSoundPrompt, stakesetting::kFlag);
        visit(L"MinLayoutPrompt", m_dMinLayoutPrompt, stakesetting::kPromptDistance);
        visit(L"MaxLayoutPrompt", m_dMaxLayoutPrompt, stakesetting::kPromptDistance);
        visit(L"CurLayoutFileName", m_strCurLayoutFileName);
        visit(L"ShowSurveyPoint", m_nShowSurveyPoint, stakesetting::kShownPoints);
    }
    void LoadSettings();
    void SaveSettings();
    void LoadLibrary();
    void FormatValues();
    void DrawValues();
    // Moves the view so that position and target are seen; true when it moved.
    bool FollowPosition();
    void DrawRings(CDC &dc);
    void DrawGuideLine(CDC &dc, double x, double y);
    void DrawDashes(CDC &dc, POINT from, POINT to);
    void DrawScreenPoints(CDC &dc);
    void SetTarget(int index);
    CString ResultPath() const;

    CString m_texts[kValueFields];
    BOOL m_bValuesValid = FALSE;
    stakeguide::PointStake m_values;
    BOOL m_bTargetSet = FALSE;
    CCoordPoint m_target;
    int m_nTargetIndex = -1;
    double m_dGuideX = 0, m_dGuideY = 0, m_dGuideH = 0;
    POINT m_guideFrom{0, 0}, m_guideTo{0, 0};
    BOOL m_bGuideDrawn = FALSE;
    stakeguide::ApproachPrompt m_prompt;
    CString m_strCurLayoutFileName;
    std::vector<CCoordPoint> m_libraryPoints;
    std::vector<int> m_ringRadii;
    BOOL m_bStatusAlarm = FALSE;
};

void RegisterPointStakeoutDialog();
