// CLineSurveyDlg: the power-line survey screen (dialog 144), opened modally by the main frame's 电力线勘测.
// The surveyor walks the route, a chain of straight lines of a survey line file (".rnb"): at every epoch
// the screen shows the offset left or right of the current line, the distances to its ends, the way to
// the foot of the perpendicular and the foot's mileage, the distance and height difference to the last
// stored point and, when asked, to a specified point and the deflection angle at the line's end; it
// sounds the band and interval-mileage tones of the line guidance. Five ways store a point through the
// job store in the design format of the settings ('A', 'C' a terrain point, key 221 an offset point, and
// two offset dialogs); each stored point also goes into the line file's result file ".kcr". Five
// measuring tools work on the line ends and stored points tapped on the canvas. The settings are kept in
// the job folder's "kvrecauto". The value texts of each epoch show the values of the epoch before.
#pragma once

#include "korvel/job/CLineMeasurement.h"
#include "korvel/res/KorvelSurveyResource.h"
#include "korvel/screen/LineGuidance.h"
#include "korvel/stakeout/CStakeScreenDlg.h"
#include "korvel/stakeout/StakeSettingRanges.h"

#include <vector>

// A line as drawn on the survey screen: its index in the line list and its two clipped ends with names.
struct CLineLabel {
    int index = 0;
    CPointLabel start;
    CPointLabel end;
};

class CLineSurveyDlg : public CStakeScreenDlg, public LineSurveyDlgIds {
public:
    explicit CLineSurveyDlg(CWnd *parent = nullptr);

    // The value texts: the line screens' own, then the interval distance and the height difference to the
    // last stored point.
    enum ValueField {
        kLineName = CLineGuidance::kLineName,
        kDx = CLineGuidance::kDx,
        kDy = CLineGuidance::kDy,
        kOffset = CLineGuidance::kOffset,
        kStartDistance = CLineGuidance::kStartDistance,
        kEndDistance = CLineGuidance::kEndDistance,
        kStatus = CLineGuidance::kStatus,
        kSatellites = CLineGuidance::kSatellites,
        kHr = CLineGuidance::kHr,
        kVr = CLineGuidance::kVr,
        kMileage = CLineGuidance::kMileage,
        kInterval = CLineGuidance::kTexts,
        kHeightDiff,
        kValueFields
    };
    // The measuring tools.
    enum Tool { kNoTool, kOffsetTool, kDistanceTool, kDeflectionTool, kBisectorTool, kChainTool };

    BOOL PreTranslateMessage(MSG *msg) override;
    // 'A': the position in the storage mode of the frame, in the design format of the settings.
    void StorePoint() override;
    // '2' and '8'.
    void StepTarget(bool forward) override;
    // 'C': a plain (terrain) point. 221: an offset point in the design format.
    void StoreTerrainPoint();
    void StoreOffsetPoint();
    void FitToData();

    const CString &ValueText(ValueField field) const { return m_texts[field]; }
    const stakeguide::LineValues &Values() const { return m_guide.Values(); }
    BOOL HasLine() const { return m_guide.HasLine(); }
    int LineIndex() const { return m_guide.Index(); }
    const CStakeLine &CurrentLine() const { return m_guide.Line(); }
    const std::vector<CStakeLine> &Lines() const { return m_lines; }
    const std::vector<CLineLabel> &DrawnLines() const { return m_drawnLines; }
    int BandSegmentsDrawn() const { return m_nBandSegments; }
    int ActiveTool() const { return m_nTool; }
    const std::vector<CCoordPoint> &PickedPoints() const { return m_picked; }
    // The selection box around the last hit, (-1, -1, -1, -1) when none.
    const RECT &SelectionBox() const { return m_rcSelection; }
    // The overlay texts of the last epoch: 0 the distance and 1 the height difference to the specified
    // point, 2 the deflection angle at the line's end (empty when not shown).
    const CString &OverlayText(int which) const { return m_strOverlay[which]; }
    // The result file of the line file (".kcr"); empty without a line file.
    CString ResultPath() const;

    // Settings, kept in "kvrecauto" (the defaults before the file is read).
    int m_nShowAllLayoutLine = 1;
    int m_nShowRecordLayoutPoint = 1;
    int m_nShowPlumb = 0;
    int m_nSoundPrompt = 1;
    double m_dMinPrompt = 0.3;
    double m_dMaxPrompt = 1.5;
    CString m_strCurLayoutFileName;
    int m_nShowSurveyPoint = 0;
    int m_nIntMilPrompt = 0;
    double m_dIntMileage = 50.0;
    int m_nSaveFormat = 0;
    int m_bDisFloatDisHgt = 0;
    CString m_strDisFloatName;
    double m_dDisFloatX = 0.0, m_dDisFloatY = 0.0, m_dDisFloatH = 0.0;
    int m_bSaveCor = 0;
    double m_dSaveCorX = 0.0, m_dSaveCorY = 0.0, m_dSaveCorH = 0.0;
    int m_nShowAngle = 0;
    // Not kept: the view does not follow the position while set.
    int m_nViewMode = 0;
    // The offset tool measures against the current line (1) or any tapped line (0).
    int m_nOffsetToCurrentLine = 1;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnDestroy();
    LRESULT OnPositionUpdate(WPARAM state, LPARAM kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnFit();
    void OnReceiverInfo();
    void OnLineLibrary();
    void OnSettings();
    void OnOffsetAlongLine();
    void OnOffsetAlongDirection();
    void OnOffsetTool();
    void OnDistanceTool();
    void OnDeflectionTool();
    void OnBisectorTool();
    void OnChainLengthTool();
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
        visit(L"KVRecSaveFormat", m_nSaveFormat, stakesetting::kRecordFormat);
        visit(L"bDisFloatDisHgt", m_bDisFloatDisHgt, stakesetting::kFlag);
        visit(L"szDisFloatName", m_strDisFloatName);
        visit(L"dDisFloatCoorx", m_dDisFloatX, stakesetting::kCoordinate);
        visit(L"dDisFloatCoory", m_dDisFloatY, stakesetting::kCoordinate);
        visit(L"dDisFloatCoorh", m_dDisFloatH, stakesetting::kCoordinate);
        visit(L"bSaveCor", m_bSaveCor, stakesetting::kFlag);
        visit(L"dSaveCorx", m_dSaveCorX, stakesetting::kCoordinate);
        visit(L"dSaveCory", m_dSaveCorY, stakesetting::kCoordinate);
        visit(L"dSaveCorh", m_dSaveCorH, stakesetting::kCoordinate);
        visit(L"ShowAngle", m_nShowAngle, stakesetting::kFlag);
    }
    void LoadSettings();
    void SaveSettings();
    LinePromptSettings PromptSettings() const;
    void FormatValues();
    void ClearValues();
    void ShowValues();
    // An epoch without a position: its status, no figures.
    void ShowWithoutPosition();
    void ComputeLastStoredValues();
    void DrawOverlays();
    void SendDeflectionData();
    void DrawLines(CDC &dc);
    void DrawSelectionBox(CDC &dc) const;
    // The hit test of a tap at pt (canvas control coordinates); true when a line end or stored point was hit.
    bool HitTest(POINT pt);
    bool GetHitPoint(CCoordPoint *point) const;
    void StartTool(Tool tool);
    // The step of the active tool after a hit; true when the measurement is complete.
    bool RunToolStep();
    // Takes the tapped point into the tool's points and prompts for the next; true when the tool has the
    // points it needs.
    bool TakePoint(std::size_t needed);
    bool MeasureOffset();
    bool MeasureDistance();
    bool MeasureDeflection();
    bool MeasureBisector();
    bool MeasureChainLength();
    bool WriteLineFile();
    // The store of the position (or a computed point) through the job store; TRUE when stored. The
    // stored point joins the screen's points and the result file; remember makes it the last stored point.
    BOOL Record(const CReceiverState &state, int mode, int type, int format, bool remember);
    // The current line's context of a store, with the mileage and offset of the stored point (the
    // antenna's own, or the point an offset store computed); a point that the job store's offset dialog
    // moves from the antenna is measured on the line again where it lies.
    void SetLineContext(const stakeguide::LineValues &values);
    // The mileage and offset of a point against the current line (not valid without one).
    stakeguide::LineValues LineValuesAt(double x, double y) const;
    // A state copy moved to a computed point: its grid and WGS84 position replaced, the rest the copy's.
    static CReceiverState MovedState(CReceiverState state, double x, double y, double h, double lat,
                                     double lon, double height);

    CLineGuidance m_guide;
    CString m_texts[kValueFields];
    std::vector<CStakeLine> m_lines;
    std::vector<CLineLabel> m_drawnLines;
    double m_dIntervalDistance = 0.0, m_dHeightDiff = 0.0;
    int m_nBandSegments = 0;
    bool m_bNoPositionBefore = false; // the last epoch had no position: no values to show from it
    int m_nTool = kNoTool;
    std::vector<CCoordPoint> m_picked;
    std::vector<std::pair<int, int>> m_tappedEnds;
    int m_bHit = 0, m_nHitKind = 0, m_nHitIndex = -1, m_nHitEnd = -1;
    RECT m_rcSelection{-1, -1, -1, -1};
    CLineMeasurement m_measurement;
    CString m_strOverlay[3];
};

void RegisterLineSurveyDialogs();
