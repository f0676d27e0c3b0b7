/*
 * Runs the screen that guides the surveyor onto a straight line: each position message is copied,
 * compared with the current line by the guidance object m_guide, and shown as texts, a prompt band
 * and a marker. The current line comes from the library dialog or from stepping through the loaded
 * list. On opening, the settings must be read first, because they name the line file, and the path
 * of the result file is derived from that name in turn. Painting and position updates draw the
 * lines and stored labels through the same DrawLines, so both give the same picture.
 */
#include "korvel/stakeout/CLineStakeoutDlg.h"

#include "korvel/job/GraphText.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/CJobStore.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CHandheldDevice.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/LineStakeoutDialogs.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "platform/FileSystem.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

namespace line_stakeout_dlg {

constexpr COLORREF AlarmColour = RGB(200, 0, 0);
constexpr int TextHeight = 14, TextWidth = 15;
// Reading and writing both use this name; under another name the settings saved so far would not
// be found.
constexpr const wchar_t *SettingsFile = L"lnlayauto";

using Ids = LineStakeoutDlgIds;

// SetUpScreen puts these characters on the buttons, which the dialog template creates with empty
// captions. A button added here also needs a control with the same id in
// RegisterLineStakeoutDialog.
constexpr ScreenButton Buttons[] = {
    {Ids::IDC_ZOOM_IN, L"放"},    {Ids::IDC_ZOOM_OUT, L"缩"}, {Ids::IDC_ZOOM_WINDOW, L"窗"},
    {Ids::IDC_FIT, L"全"},        {Ids::IDC_STORE, L"存"},    {Ids::IDC_RECEIVER_INFO, L"信"},
    {Ids::IDC_POINT_VIEW, L"查"}, {Ids::IDC_LIBRARY, L"库"},  {Ids::IDC_SETTINGS, L"设"},
    {Ids::IDC_CLOSE, L"退"},
};

// The fields of the value texts (the satellite count has none of its own), in drawing order.
constexpr std::pair<int, CLineStakeoutDlg::ValueField> Fields[] = {
    {Ids::IDC_LINE_NAME, CLineStakeoutDlg::kLineName},
    {Ids::IDC_DX, CLineStakeoutDlg::kDx},
    {Ids::IDC_DY, CLineStakeoutDlg::kDy},
    {Ids::IDC_OFFSET, CLineStakeoutDlg::kOffset},
    {Ids::IDC_START_DISTANCE, CLineStakeoutDlg::kStartDistance},
    {Ids::IDC_END_DISTANCE, CLineStakeoutDlg::kEndDistance},
    {Ids::IDC_STATUS, CLineStakeoutDlg::kStatus},
    {Ids::IDC_HR, CLineStakeoutDlg::kHr},
    {Ids::IDC_VR, CLineStakeoutDlg::kVr},
    {Ids::IDC_MILEAGE, CLineStakeoutDlg::kMileage},
};

} // namespace line_stakeout_dlg

} // namespace

// Messages without an entry here go on to the map of CStakeScreenDlg. That is the way the zoom,
// store, recorded-point and close buttons take, so an entry for one of them here would replace the
// base handling.
BEGIN_MESSAGE_MAP(CLineStakeoutDlg, CStakeScreenDlg)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_BN_CLICKED(IDC_FIT, OnFit)
ON_BN_CLICKED(IDC_RECEIVER_INFO, OnReceiverInfo)
ON_BN_CLICKED(IDC_LIBRARY, OnLineLibrary)
ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
END_MESSAGE_MAP()

CLineStakeoutDlg::CLineStakeoutDlg(CWnd *parent) : CStakeScreenDlg(IDD, parent) {}

// The steps depend on each other: SetUpScreen prepares the canvas that FitToData works on, and
// LoadSettings supplies the path of the line file. Trimming makes a path of blanks count as none.
// When the file is gone, the lists stay empty and FitToData leaves the view as it is.
BOOL CLineStakeoutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpScreen(line_stakeout_dlg::Buttons);
    LoadSettings();
    m_strCurLayoutFileName.Trim();
    if (!m_strCurLayoutFileName.IsEmpty()) {
        if (platform::FileExists(m_strCurLayoutFileName)) {
            m_lines = LoadStakeLines(m_strCurLayoutFileName);
            LoadResultFile();
        }
        FitToData();
    }
    return TRUE;
}

// Worked out from the current line file at each call, so it follows a change of file in the
// library without a second path to keep in step.
CString CLineStakeoutDlg::ResultPath() const {
    return stakefiles::ResultPathOf(m_strCurLayoutFileName, L"lnr");
}

// ForEachSetting names each setting once and hands it to the visitor, here one that reads.
// SaveSettings walks the same list, so a setting added there is both read and written.
void CLineStakeoutDlg::LoadSettings() {
    ReadStakeSettings(line_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

void CLineStakeoutDlg::SaveSettings() {
    WriteStakeSettings(line_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

void CLineStakeoutDlg::LoadResultFile() {
    m_storedPoints = LoadStakeResults(ResultPath());
}

// Rebuilds the canvas points from m_lines. Points and labels are cleared first, otherwise the ends
// of the former list would stay on the canvas. Each line gives two points, so an end shared by two
// lines is passed twice.
void CLineStakeoutDlg::AddLineEndsToCanvas() {
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    canvas.m_points.clear();
    canvas.m_labels.clear();
    for (const CStakeLine &line : m_lines) {
        canvas.AddPoint(line.start);
        canvas.AddPoint(line.end);
    }
}

void CLineStakeoutDlg::FormatValues() {
    // The guidance object fills m_texts by its own numbering, so both enumerations must agree. The
    // check covers the number of texts and the place of the mileage; a swap between other fields
    // would still compile and put values under the wrong caption.
    static_assert(int(kValueFields) == int(CLineGuidance::kTexts) &&
                  int(kMileage) == int(CLineGuidance::kMileage));
    m_guide.FormatTexts(m_texts, m_state, m_nShowPlumb);
}

void CLineStakeoutDlg::ShowValues() {
    // The alarm colour needs a valid epoch, so the "()" shown for an invalid one stays in the
    // normal colour.
    const BOOL alarm = m_state.nValid && StakeStatusAlarm(m_state);
    for (const auto &[id, field] : line_stakeout_dlg::Fields)
        DrawScreenText(GetDlgItem(id), m_texts[field], line_stakeout_dlg::TextHeight,
                       field == kStatus && alarm ? line_stakeout_dlg::AlarmColour : kNormalTextColour,
                       DT_LEFT, line_stakeout_dlg::TextWidth);
}

// Handles one epoch in one of three ways: an invalid one clears the texts, one without a position
// keeps the status and precision, and one with a position goes through guidance and drawing. The
// state is copied because later paints and settings work from m_state, after the message is over.
LRESULT CLineStakeoutDlg::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live || !m_screen.IsAttached())
        return 0;
    m_state = *live;
    // The drawing is left as it was, and neither m_nEpochs nor m_bNoPositionBefore changes.
    if (!m_state.nValid) {
        for (CString &text : m_texts)
            text.Empty();
        m_texts[kStatus] = L"()";
        ShowValues();
        return 0;
    }
    if (!EpochHasPosition(m_state)) {
        // The line, the status and the precision stay; no figure, band, tone, view or marker is worked
        // from the epoch.
        FormatValues();
        // FormatValues has just filled these from the last computed line values, which do not
        // belong to this epoch, so they are emptied after it and before the texts are shown.
        for (ValueField f : {kDx, kDy, kOffset, kStartDistance, kEndDistance, kMileage})
            m_texts[f].Empty();
        ShowValues();
        m_screen.Prepare();
        m_screen.DrawEpochWithoutPosition(m_state);
        m_bNoPositionBefore = true;
        return 0;
    }
    ++m_nEpochs;
    // The texts show the line values of the epoch before, then the new ones are computed; after an epoch
    // without a position there are none before, and this epoch's own are shown.
    const bool own = m_bNoPositionBefore;
    m_bNoPositionBefore = false;
    // Take epochs A, B, C, D, where B alone has no position. C is shown after Compute with its own
    // values; D is shown before Compute, so it still shows those of C.
    if (!own) {
        FormatValues();
        ShowValues();
    }
    m_screen.Prepare();
    // Reset before the band is decided, so that it stays 0 when no band is drawn at this epoch.
    m_nBandSegments = 0;
    // The sound and mileage settings go along with the distances, as this dialog plays no tone
    // itself.
    const bool band = m_guide.Compute(m_state.dX, m_state.dY, PromptSettings());
    if (own) {
        FormatValues();
        ShowValues();
    }
    // The order of drawing matters: the still picture would cover the band and the marker, so it
    // comes first. With a view mode other than 0, FollowPosition is not called and the view stays
    // where the user put it.
    if (!m_nViewMode && m_guide.FollowPosition(m_screen.Canvas(), m_state.dX, m_state.dY, m_state.dH))
        m_screen.DrawStill([this](CDC &dc) { DrawLines(dc); }, false);
    if (band) {
        // The block limits the life of the device context, which is released before DrawEpoch
        // draws on the same control.
        CClientDC dc(&m_screen.Drawing());
        m_nBandSegments = m_guide.DrawPromptBand(dc, m_screen.Canvas(), m_dMinPrompt, m_dMaxPrompt);
    }
    m_screen.DrawEpoch(m_state);
    return 0;
}

LinePromptSettings CLineStakeoutDlg::PromptSettings() const {
    return {m_dMinPrompt, m_dMaxPrompt, m_nSoundPrompt, m_nIntMilPrompt, m_dIntMileage};
}

// Collects the box around the line ends and the stored points, as far as the settings show them,
// and zooms to it. With nothing to show, or when the zoom is refused, the view stays and no
// repaint is asked for.
void CLineStakeoutDlg::FitToData() {
    m_screen.Prepare();
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first point sets both limits. With x values 4000 and 4100 the range becomes 4000 to
    // 4100; without the flag the starting 0 would stretch it to 0 to 4100.
    const auto take = [&](double x, double y) {
        minX = any ? std::min(minX, x) : x;
        maxX = any ? std::max(maxX, x) : x;
        minY = any ? std::min(minY, y) : y;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
    };
    if (m_nShowAllLayoutLine)
        for (const CStakeLine &l : m_lines) {
            take(l.start.x, l.start.y);
            take(l.end.x, l.end.y);
        }
    // A single stored point does not widen the box; it takes two.
    if (m_nShowRecordLayoutPoint && m_storedPoints.size() >= 2)
        for (const CCoordPoint &p : m_storedPoints)
            take(p.x, p.y);
    m_screen.Prepare();
    if (any && ZoomCanvasToBox(m_screen.Canvas(), minX, maxX, minY, maxY))
        Invalidate(TRUE);
}

void CLineStakeoutDlg::DrawLine(CDC &dc, const CStakeLine &line) {
    POINT a{}, b{};
    CPoint p1, p2;
    // The call fills a and b before p1 and p2, while DrawNamedLine takes p1 and p2 first; keep the
    // two orders apart. On false neither the line nor its names are drawn.
    if (ClipLineToCanvas(m_screen.Canvas(), line, &a, &b, &p1, &p2))
        DrawNamedLine(dc, p1, p2, a, b, line.start.name, line.end.name);
}

// The current line is left out of the loop and drawn afterwards, so it is drawn once, lies on top,
// and still appears when the display of the other lines is off.
void CLineStakeoutDlg::DrawLines(CDC &dc) {
    if (m_nShowAllLayoutLine)
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (!m_guide.HasLine() || int(i) != m_guide.Index())
                DrawLine(dc, m_lines[i]);
    if (m_guide.HasLine())
        DrawLine(dc, m_guide.Line());
    // The labels are rebuilt at each drawing, because they are made for the canvas view of the
    // moment.
    m_storedLabels.clear();
    if (m_nShowRecordLayoutPoint)
        m_storedLabels = StoredPointLabels(m_storedPoints, m_nShowSurveyPoint, m_screen.Canvas());
    for (const CPointLabel &label : m_storedLabels)
        DrawStoredPointLabel(&dc, label);
}

void CLineStakeoutDlg::OnPaint() {
    // Not drawn through, but needed: its constructor and destructor mark the window as painted,
    // without which Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    m_screen.DrawStill([this](CDC &dc) { DrawLines(dc); }, false);
    ShowValues();
}

// A tapped point borrows the value fields: its name goes into the line name, its x and y into Dx
// and Dy. They stay until the next position message rewrites the texts.
void CLineStakeoutDlg::OnLButtonDown(UINT, CPoint point) {
    CHitPoint hit;
    if (m_screen.StylusDown(point, &hit))
        Invalidate(TRUE);
    if (!hit.found)
        return;
    for (CString &text : m_texts)
        text.Empty();
    m_texts[kLineName] = hit.point.name;
    m_texts[kDx].Format(L"%.3f", hit.point.x);
    m_texts[kDy].Format(L"%.3f", hit.point.y);
    ShowValues();
}

void CLineStakeoutDlg::OnFit() {
    FitToData();
}

void CLineStakeoutDlg::StorePoint() {
    if (m_guide.HasLine())
        StoreAndRecord(CString(), TRUE, ResultPath());
}

void CLineStakeoutDlg::OnReceiverInfo() {
    ShowReceiverInfo(
        L"当前模式:线放样", ScreenHost() ? ScreenHost()->GetJobStore().GetPointFilePath() : CString(),
        L"\n按'A'键存储放样点\n按'B'键两次查看存储的坐标\n按'2'键放样下一条线\n按'8'键放样上一条线");
}

void CLineStakeoutDlg::StepTarget(bool forward) {
    if (!m_guide.HasLine() || m_lines.empty())
        return;
    const int last = int(m_lines.size()) - 1;
    // Keeps the index inside the list: 6 with four lines becomes 3. The test for an empty list
    // above ensures that last is not negative.
    const int current = std::clamp(m_guide.Index(), 0, last);
    CLineStakeoutPromptDlg prompt(this);
    int shown = current;
    bool move = false;
    if (forward) {
        move = current < last;
        shown = move ? current + 1 : current;
        prompt.m_strMessage = move ? L"确定放样下一条线吗?下一条线为:" : L"已经是最后一条线,最后一条线为:";
    } else {
        move = current > 0;
        shown = move ? current - 1 : 0;
        prompt.m_strMessage = move ? L"确定放样上一条线吗?上一条线为:" : L"已经是第一条线,第一条线为:";
    }
    prompt.SetLine(m_lines[std::size_t(shown)]);
    if (prompt.DoModal() != IDOK || !move)
        return;
    m_guide.SetLine(m_lines, shown);
    FitToData();
}

void CLineStakeoutDlg::OnLineLibrary() {
    CStakeLineLibDlg dlg(this);
    if (!m_strCurLayoutFileName.IsEmpty())
        dlg.SetFilePath(m_strCurLayoutFileName);
    if (m_guide.HasLine())
        dlg.m_nSelectedIndex = m_guide.Index();
    if (dlg.DoModal() != IDOK)
        return;
    // From here on the choice is confirmed. m_lines must be replaced first, since the canvas
    // points and the guidance are both rebuilt from it.
    m_lines = dlg.m_lines;
    AddLineEndsToCanvas();
    if (dlg.m_bSelected)
        m_guide.SetLine(m_lines, dlg.m_nSelectedIndex);
    else
        m_guide.Refresh(m_lines);
    m_guide.RearmBand();
    // The new path must be in place before the next two calls: SaveSettings writes it and
    // LoadResultFile derives the result path from it. With the same file the stored points in
    // memory stay.
    if (dlg.GetFilePath() != m_strCurLayoutFileName) {
        m_strCurLayoutFileName = dlg.GetFilePath();
        SaveSettings();
        LoadResultFile();
    }
    FitToData();
}

// The dialog works on copies, so a cancel leaves the settings untouched. The number of shown
// points travels as text and is turned back into a number after OK.
void CLineStakeoutDlg::OnSettings() {
    CLineStakeoutSettingsDlg dlg(this);
    dlg.m_dMinPrompt = m_dMinPrompt;
    dlg.m_dMaxPrompt = m_dMaxPrompt;
    dlg.m_nSoundPrompt = m_nSoundPrompt;
    dlg.m_nShowRecordLayoutPoint = m_nShowRecordLayoutPoint;
    dlg.m_nShowPlumb = m_nShowPlumb;
    dlg.m_nShowAllLayoutLine = m_nShowAllLayoutLine;
    dlg.m_dIntMileage = m_dIntMileage;
    dlg.m_nIntMilPrompt = m_nIntMilPrompt;
    dlg.m_nViewMode = m_nViewMode;
    dlg.m_strCount = RecordedCountText(m_nShowSurveyPoint);
    if (dlg.DoModal() != IDOK)
        return;
    m_dMinPrompt = dlg.m_dMinPrompt;
    m_dMaxPrompt = dlg.m_dMaxPrompt;
    m_nSoundPrompt = dlg.m_nSoundPrompt;
    m_nShowRecordLayoutPoint = dlg.m_nShowRecordLayoutPoint;
    m_nShowPlumb = dlg.m_nShowPlumb;
    m_nShowAllLayoutLine = dlg.m_nShowAllLayoutLine;
    m_dIntMileage = dlg.m_dIntMileage;
    m_nIntMilPrompt = dlg.m_nIntMilPrompt;
    m_nViewMode = dlg.m_nViewMode;
    m_nShowSurveyPoint = RecordedCountOfText(dlg.m_strCount);
    // The prompt distances may have changed, so the band is judged afresh.
    m_guide.RearmBand();
    SaveSettings();
    Invalidate(TRUE);
}

// The constructor passes just the id, so this template must be registered before the dialog is
// created.
void RegisterLineStakeoutDialog() {
    platform::DialogTemplate dialog{LineStakeoutDlgIds::IDD, L"", 0, 0, 184, 137, WS_POPUP, L"System", 8, {}};
    dialog.controls.push_back(
        {WC_STATIC, L"", UINT(LineStakeoutDlgIds::IDC_DRAWING), 16, 0, 150, 86, SS_LEFT});
    const int left[] = {LineStakeoutDlgIds::IDC_ZOOM_IN, LineStakeoutDlgIds::IDC_ZOOM_OUT,
                        LineStakeoutDlgIds::IDC_ZOOM_WINDOW, LineStakeoutDlgIds::IDC_FIT,
                        LineStakeoutDlgIds::IDC_STORE};
    const int right[] = {LineStakeoutDlgIds::IDC_RECEIVER_INFO, LineStakeoutDlgIds::IDC_POINT_VIEW,
                         LineStakeoutDlgIds::IDC_LIBRARY, LineStakeoutDlgIds::IDC_SETTINGS,
                         LineStakeoutDlgIds::IDC_CLOSE};
    // The last pair of buttons starts at 18 * 4 = 72 and ends at 87, just above the value rows,
    // which begin at 88.
    for (int i = 0; i < 5; ++i) {
        dialog.controls.push_back(
            {WC_BUTTON, L"", UINT(left[i]), 0, 18 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
        dialog.controls.push_back(
            {WC_BUTTON, L"", UINT(right[i]), 168, 18 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
    }
    // Four rows of values under the graph: the line and the status; the offset, the mileage and HR; Dx,
    // Dy and VR; the distances to the start and the end.
    const struct {
        const wchar_t *caption;
        int id, x, captionWidth, valueWidth, row;
    } values[] = {
        {L"线名:", LineStakeoutDlgIds::IDC_LINE_NAME, 0, 20, 100, 0},
        {L"状态:", LineStakeoutDlgIds::IDC_STATUS, 123, 18, 42, 0},
        {L"偏离距:", LineStakeoutDlgIds::IDC_OFFSET, 0, 27, 36, 1},
        {L"里程:", LineStakeoutDlgIds::IDC_MILEAGE, 64, 20, 39, 1},
        {L"HR:", LineStakeoutDlgIds::IDC_HR, 123, 14, 46, 1},
        {L"Dx:", LineStakeoutDlgIds::IDC_DX, 0, 14, 49, 2},
        {L"Dy:", LineStakeoutDlgIds::IDC_DY, 64, 14, 45, 2},
        {L"VR:", LineStakeoutDlgIds::IDC_VR, 123, 14, 46, 2},
        {L"起点距:", LineStakeoutDlgIds::IDC_START_DISTANCE, 0, 27, 36, 3},
        {L"终点距:", LineStakeoutDlgIds::IDC_END_DISTANCE, 64, 27, 56, 3},
    };
    for (const auto &v : values) {
        // Row 3 gives 88 + 36 = 124, so the last row ends at 134 within the height of 137.
        const int y = 88 + 12 * v.row;
        // The captions share one id because nothing looks them up; each value needs its own for
        // ShowValues.
        dialog.controls.push_back({WC_STATIC, v.caption, IDC_LABEL, v.x, y, v.captionWidth, 10, SS_LEFT});
        dialog.controls.push_back(
            {WC_STATIC, L"", UINT(v.id), v.x + v.captionWidth, y, v.valueWidth, 10, SS_LEFT});
    }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
