// The feature survey ("地物测量"): CFeatureSurveyBar (dialog 158), the small modeless bar over the map
// with which the surveyor draws the map in the field, feature by feature, point by point. Four numbered
// slots ("测尺" 1 .. 4) each remember a feature code and the line being built with it. The bar chooses
// layer and code (or takes a typed code key), shows a prompt for the current function and hands every
// button to the view's step handler (CQuarnoView::FeatureSurveyStep) as an operation code.
// CFeatureOffsetDlg (dialog 180): the offset point ("微导") to the left, right or ahead of a line's end.
#pragma once

#include "common/ui/CColourLabel.h"
#include "common/ui/CFlatButton.h"
#include "mapmodel/MapGeometry.h"
#include "platform/CString.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageFilter.h"
#include "quarno/res/QuarnoResource.h"

class CQuarnoView;

// One numbered slot of the bar.
struct FeatureSlot {
    SHORT kind = 0;     // 1 line code, 0 point code
    int lineIndex = -1; // the line being built with the slot (polyline list), -1 none
    double code = 101000.0;
};

constexpr int kFeatureSlotCount = 4;
// The slots live as long as the program; they are not saved.
extern FeatureSlot g_featureSlots[kFeatureSlotCount];

// Operation codes of the bar's buttons (CQuarnoView::FeatureSurveyStep).
enum FeatureSurveyOp : int {
    FeatureOpMeasure = 1,
    FeatureOpOffset = 2,
    FeatureOpClose = 3,
    FeatureOpSkipCorner = 4,
    FeatureOpCloseSkipped = 5,
    FeatureOpBack = 6,
    FeatureOpOtherEnd = 7,
    FeatureOpTakeFeature = 8,
    FeatureOpSinglePoint = 9,
    FeatureOpNewLine = 10,
    FeatureOpReverseStyle = 11,
    FeatureOpNewAttributes = 12,
    FeatureOpSlot = 13,
    FeatureOpFitCurve = 14,
    FeatureOpTakePoint = 18,
    FeatureOpNode = 19,
};

// The prompt shown after an operation; empty for codes without one.
const wchar_t *FeatureSurveyPrompt(int op);

// The bar's layer combo: points offer 9 layers, lines 10 (the contour layer only for lines); the text and
// control-point layers never. Index of a layer (a point code on layer 2 counts as layer 5), and back.
int FeatureLayerCount(bool line);
int FeatureLayerIndex(int layer, bool line);
int FeatureLayerOfIndex(int index, bool line);

class CFeatureSurveyBar : public CDialog, public CMessageFilter, public FeatureSurveyBarIds {
public:
    explicit CFeatureSurveyBar(CQuarnoView &view);

    // Creates the window over the view and shows it; false when it could not be created.
    bool Open();

    // The buttons' enabling by the current slot's line.
    void UpdateButtons();
    // The current slot's kind and code in the combos.
    void LoadSlot();
    void ShowPrompt(int op);
    // Presses a button as the stylus would (the view's target-point and select-point commands).
    void PressButton(int id);
    // The code key typed into edit 1418, checked as Enter checks it; false when it was refused.
    bool CheckCodeEntry();

    BOOL PreTranslateMessage(MSG *msg) override;

    int m_bZoomWindow = 0;
    int m_bPan = 0;
    int m_bUnlocked = 0;
    double m_dCode = 0.0;
    SHORT m_nLayer = 0;
    SHORT m_bLine = 0;
    int m_nSlot = 0;
    CString m_strCodeKey;
    int m_nSegmentKind = 0; // 0 "直线", 1 "2点弧", 2 "3点弧"

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnCancel() override;
    void OnOK() override {}
    void OnLayerChange();
    void OnCodeChange();
    void OnSinglePoint();
    void OnNewLine();
    void OnUnlock();
    void OnPan();
    void OnZoomWindow();
    void OnStepButton(UINT id);
    void OnViewCommand(UINT id);
    void OnTakeFeature();
    void OnSlot(UINT id);
    void OnCodeKeyFocus();
    DECLARE_MESSAGE_MAP()

private:
    void FillLayerCombo(bool line);
    void FillCodeCombo();
    // The chosen code becomes the slot's code and the drawing tools' current code.
    void CodeChosen();
    void ShowCodeKey();
    void EnableCodeControls(bool enable);
    void EnableItem(int id, bool enable);

    CQuarnoView &m_view;
    CComboBox m_layerCombo;
    CComboBox m_codeCombo;
    CComboBox m_segmentCombo;
    CFlatButton m_iconButtons[8];
    CColourLabel m_prompt;
};

// The open bar, or null.
extern CFeatureSurveyBar *g_pFeatureBar;

class CFeatureOffsetDlg : public CDialog, public FeatureOffsetDlgIds {
public:
    explicit CFeatureOffsetDlg(CQuarnoView &view);

    bool Open();
    // A press on the map (measurement mode 13): the snapped point and its survey point number (-1 none)
    // fill the point whose name field has the focus.
    void TakeMapPoint(const MapPoint3 &point, int number);

    int m_bHasLine = 0;
    MapPoint3 m_second;
    MapPoint3 m_first;
    SHORT m_nActiveField = 0;
    double m_dDistance = 0.0;
    CString m_strName1;
    CString m_strName2;
    CString m_strX1, m_strX2, m_strY1, m_strY2;
    int m_nDirection = 0; // 0 "左", 1 "前", 2 "右"

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnFocusName1() { m_nActiveField = 1; }
    void OnFocusName2() { m_nActiveField = 2; }
    DECLARE_MESSAGE_MAP()

private:
    void Close();
    CQuarnoView &m_view;
};

// The open offset point window, or null.
extern CFeatureOffsetDlg *g_pOffsetPointDlg;

void RegisterFeatureSurveyDialogs();
