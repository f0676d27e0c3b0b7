// CLineStakeoutDlg: the line stake-out screen (dialog 15257), opened modally by the main frame's 线放样.
// It guides the surveyor onto a straight line of a stake-out line file (".lnb"): at every epoch the
// offset left or right of the current line, the distances to its ends, the way to the foot of the
// perpendicular (Dx, Dy) and the foot's mileage; a tone when the position comes within the prompt
// distance of the line (and two when it leaves), with a dashed band drawn around the line meanwhile, and
// one when the mileage reaches a whole interval. It draws the lines and the points staked so far, steps
// to the next or previous line ('2', '8') after a confirmation, and stores the position ('A') through the
// job store, appending it to the line file's result file ".lnr". Its settings are kept in "lnlayauto".
// The value texts of each epoch show the line values of the epoch before, as the handheld showed them.
#pragma once

#include "common/ui/CFlatButton.h"
#include "korvel/geometry/StakeGuidance.h"
#include "korvel/res/KorvelStakeoutResource.h"
#include "korvel/screen/GraphScreenCanvas.h"
#include "korvel/screen/LineGuidance.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "korvel/stakeout/StakeScreen.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "points/CReceiverState.h"

#include <vector>

class CLineStakeoutDlg : public CStakeScreenDlg, public LineStakeoutDlgIds {
public:
    explicit CLineStakeoutDlg(CWnd *parent = nullptr);

    // The value texts, in order.
    enum ValueField {
        kLineName,
        kDx,
        kDy,
        kOffset,
        kStartDistance,
        kEndDistance,
        kStatus,
        kSatellites,
        kHr,
        kVr,
        kMileage,
        kValueFields
    };

    void StorePoint() override;
    void StepTarget(bool forward) override;
    void FitToData();

    const CString &ValueText(ValueField field) const { return m_texts[field]; }
    const stakeguide::LineValues &Values() const { return m_guide.Values(); }
    BOOL HasLine() const { return m_guide.HasLine(); }
    int LineIndex() const { return m_guide.Index(); }
    const CStakeLine &CurrentLine() const { return m_guide.Line(); }
    const std::vector<CStakeLine> &Lines() const { return m_lines; }
    const CString &LineFilePath() const { return m_strCurLayoutFileName; }
    // How many band segments were drawn at the last epoch (0 outside the prompt distance).
    int BandSegmentsDrawn() const { return m_nBandSegments; }

    // Settings (kept in "lnlayauto").
    double m_dMinPrompt = 0.3;
    double m_dMaxPrompt = 1.5;
    int m_nSoundPrompt = 1;
    int m_nShowRecordLayoutPoint = 1;
    int m_nShowPlumb = 0;
    int m_nShowAllLayoutLine = 1;
    double m_dIntMileage = 50.0;
    int m_nIntMilPrompt = 0;
    int m_nShowSurveyPoint = 0;
    int m_nViewMode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnFit();
    void OnReceiverInfo();
    void OnLineLibrary();
    void OnSettings();
    DECLARE_MESSAGE_MAP()

private:
    template <typename Visit> void ForEachSetting(Visit visit) {
        visit(L"ShowAllLayoutLine", m_nShowAllLayoutLine, stakesetting::kFlag);
        visit(L"ShowRecordLayoutPoint", m_nShowRecordLayoutPoint, stakesetting::kFlag);
        visit(L"ShowPlumb", m_nShowPlumb, stakesetting::kFlag);
        visit(L"SoundPrompt", m_nSoundPrompt, stakesetting::kFlag);
        visit(L"MinPrompt", m_dMinPrompt, stakesetting::kPromptDistance);
        visit(L"MaxPrompt", m_dMaxPrompt, stakesetting::kPromptDistance);
        visit(L"CurLayoutFileName", m_strCurLayoutFileName);
        visit(L"ShowSurveyPoint", m_nShowSurveyPoint, stakesetting::kShownPoints);
        visit(L"IntMilPrompt", m_nIntMilPrompt, stakesetting::kFlag);
        visit(L"dIntMileage", m_dIntMileage, stakesetting::kMileageInterval);
    }
    void LoadSettings();
    void SaveSettings();
    void LoadResultFile();
    void AddLineEndsToCanvas();
    void FormatValues();
    void ShowValues();
    LinePromptSettings PromptSettings() const;
    void DrawLines(CDC &dc);
    void DrawLine(CDC &dc, const CStakeLine &line);
    CString ResultPath() const;

    CLineGuidance m_guide;
    CString m_texts[kValueFields];
    std::vector<CStakeLine> m_lines;
    CString m_strCurLayoutFileName;
    int m_nBandSegments = 0;
    bool m_bNoPositionBefore = false; // the last epoch had no position: no values to show from it
};

void RegisterLineStakeoutDialog();
