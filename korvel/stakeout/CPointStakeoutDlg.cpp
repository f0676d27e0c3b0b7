/*
 * Runs the screen that guides the surveyor to a chosen point. Each position message is copied,
 * measured against the target, written into the value texts and then drawn in layers: still
 * picture, rings, marker and guide line. The target is a copy of a row of the library list, set
 * through SetTarget, and m_bTargetSet must be tested before it is used. The library file also
 * determines the result file, whose points are shown as labels. The guide line is drawn by
 * inverting pixels, so its last end points are kept to remove it again.
 */
#include "korvel/stakeout/CPointStakeoutDlg.h"

#include "geodesy/GeodesyConstants.h"
#include "korvel/job/GraphText.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CHandheldDevice.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CStakePointLibDlg.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"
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

namespace point_stakeout_dlg {

constexpr COLORREF AlarmColour = RGB(200, 0, 0);
constexpr int TextHeight = 14, TextWidth = 15;
// Shared by LoadSettings and SaveSettings, so that what one writes the other finds.
constexpr const wchar_t *SettingsFile = L"ptlayauto";

using Ids = PointStakeoutDlgIds;

// Left column: zoom in, zoom out, zoom window, fit, store; right column: receiver information, recorded
// points, library, settings, close. One character each: the handheld's icons are not part of the program.
constexpr ScreenButton Buttons[] = {
    {Ids::IDC_ZOOM_IN, L"放"},    {Ids::IDC_ZOOM_OUT, L"缩"}, {Ids::IDC_ZOOM_WINDOW, L"窗"},
    {Ids::IDC_FIT, L"全"},        {Ids::IDC_STORE, L"存"},    {Ids::IDC_RECEIVER_INFO, L"信"},
    {Ids::IDC_POINT_VIEW, L"查"}, {Ids::IDC_LIBRARY, L"库"},  {Ids::IDC_SETTINGS, L"设"},
    {Ids::IDC_CLOSE, L"退"},
};

// The value fields in the order of the value texts (the satellite count has no field of its own).
constexpr int FieldIds[] = {Ids::IDC_NAME, Ids::IDC_AZIMUTH, Ids::IDC_DISTANCE, Ids::IDC_DX, Ids::IDC_DY,
                            Ids::IDC_DH,   Ids::IDC_STATUS,  Ids::IDC_HR,       Ids::IDC_VR};

} // namespace point_stakeout_dlg

} // namespace

// Buttons without an entry here, such as zoom, store and close, are passed on to the map of
// CStakeScreenDlg.
BEGIN_MESSAGE_MAP(CPointStakeoutDlg, CStakeScreenDlg)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_BN_CLICKED(IDC_FIT, OnFit)
ON_BN_CLICKED(IDC_RECEIVER_INFO, OnReceiverInfo)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
END_MESSAGE_MAP()

CPointStakeoutDlg::CPointStakeoutDlg(CWnd *parent) : CStakeScreenDlg(IDD, parent) {}

// The settings come before the files because they hold the library path, and the screen is set up
// before them because LoadLibrary fills the canvas. A missing file leaves both point lists empty.
// No target is chosen on opening, so the name field asks for one.
BOOL CPointStakeoutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpScreen(point_stakeout_dlg::Buttons);
    m_texts[kName] = L"请选择放样点";
    LoadSettings();
    m_strCurLayoutFileName.Trim();
    if (!m_strCurLayoutFileName.IsEmpty()) {
        if (platform::FileExists(m_strCurLayoutFileName)) {
            LoadLibrary();
            m_storedPoints = LoadStakeResults(ResultPath());
        }
        FitView();
    }
    return TRUE;
}

// Derived from the library path at each call, so the results follow the library file that is open.
CString CPointStakeoutDlg::ResultPath() const {
    return stakefiles::ResultPathOf(m_strCurLayoutFileName, L"ptr");
}

// Reading and writing visit the settings through the same ForEachSetting, which keeps the two in
// step.
void CPointStakeoutDlg::LoadSettings() {
    ReadStakeSettings(point_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

void CPointStakeoutDlg::SaveSettings() {
    WriteStakeSettings(point_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

// Reads the library file into m_libraryPoints and puts the points on the canvas. When the file
// can't be loaded, both end up empty instead of keeping the former points.
void CPointStakeoutDlg::LoadLibrary() {
    m_libraryPoints.clear();
    std::string bytes;
    if (stakefiles::LoadFile(m_strCurLayoutFileName, bytes)) {
        const stakefiles::StakePointRows read =
            stakefiles::ReadStakePointRows(bytes, stakefiles::PointFileFormat::Ptb);
        for (const stakefiles::StakePointRow &row : read.rows)
            m_libraryPoints.push_back(stakefiles::StakePointOfRow(row));
    }
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    canvas.m_points.clear();
    canvas.m_labels.clear();
    for (const CCoordPoint &p : m_libraryPoints)
        canvas.AddPoint(p);
}

// Builds the texts from m_values and m_state without drawing them. The figures are cleared first,
// so without valid values they are blank and not left over from an earlier epoch.
void CPointStakeoutDlg::FormatValues() {
    for (int f = kAzimuth; f <= kDh; ++f)
        m_texts[f].Empty();
    m_texts[kName] = m_bTargetSet ? m_target.name : CString(L"请选择放样点");
    if (m_bValuesValid) {
        m_texts[kAzimuth] = FormatDegreesDms(m_values.azimuth, 1);
        m_texts[kDistance].Format(L"%.3f", m_values.distance);
        m_texts[kDx] = stakeguide::NorthSouthText(m_values.dx, 0.0);
        m_texts[kDy] = stakeguide::WestEastText(m_values.dy, 0.0);
        m_texts[kDh] = platform::FixedText(m_values.dh, 3); // a height difference of zero has no sign
    }
    // Must come before the status, which contains this text: 12 satellites and a solution text
    // "Fixed" give "(12)Fixed".
    m_texts[kSatellites].Format(L"%d", m_state.nSatUsed);
    m_texts[kStatus].Format(L"(%s)%s", m_texts[kSatellites], m_state.strSolution);
    m_texts[kHr].Format(L"%.3f", m_state.dLatSigma);
    m_texts[kVr].Format(L"%.3f", m_state.dHgtSigma);
}

void CPointStakeoutDlg::DrawValues() {
    m_bStatusAlarm = m_state.nValid && StakeStatusAlarm(m_state);
    // The index f counts through FieldIds and m_texts alike, so the nine texts with a field must
    // come first in the value numbering, in the same order, and the satellite count after them.
    for (std::size_t f = 0; f < std::size(point_stakeout_dlg::FieldIds); ++f)
        DrawScreenText(GetDlgItem(point_stakeout_dlg::FieldIds[f]), m_texts[f],
                       point_stakeout_dlg::TextHeight,
                       f == kStatus && m_bStatusAlarm ? point_stakeout_dlg::AlarmColour : kNormalTextColour,
                       DT_LEFT, point_stakeout_dlg::TextWidth);
}

// Takes one epoch from the message to the picture. Unlike on the line screen, the values are
// computed before the texts are formatted, so the figures belong to the epoch just received.
LRESULT CPointStakeoutDlg::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live || !m_screen.IsAttached())
        return 0;
    m_state = *live;
    // An invalid epoch leaves the map alone apart from the link signal, which is still brought up
    // to date. The satellite text keeps its old value, which has no field to appear in.
    if (!m_state.nValid) {
        for (int f = 0; f < kValueFields; ++f)
            if (f != kSatellites)
                m_texts[f].Empty();
        m_texts[kStatus] = m_state.strSolution;
        DrawValues();
        CClientDC dc(&m_screen.Drawing());
        m_screen.Canvas().DrawLinkSignal(&dc, m_state.nDiffAge);
        return 0;
    }
    if (!EpochHasPosition(m_state)) {
        // No position: the status and no figures; the view, the marker and the tone stay as they were.
        m_bValuesValid = FALSE;
        FormatValues();
        DrawValues();
        m_screen.Prepare();
        m_screen.DrawEpochWithoutPosition(m_state);
        return 0;
    }
    ++m_nEpochs;
    m_ringRadii.clear();
    bool tone = false;
    // Cleared first and set again with a target, so that without one the figures are blank and no
    // rings are drawn.
    m_bValuesValid = FALSE;
    if (m_bTargetSet) {
        // With the antenna setting on, the rover antenna height is taken off: a height of 52.000
        // with an antenna of 1.800 is compared as 50.200. The view and the marker go on using the
        // unreduced m_state.
        double h = m_state.dH;
        if (ScreenHost() && ScreenHost()->SystemParam().nUseAntHgt)
            h -= ScreenHost()->SystemParam().szdRoverAntH;
        m_values = stakeguide::ComputePointStake(m_state.dX, m_state.dY, h, m_target);
        m_bValuesValid = TRUE;
        // The prompt keeps its own state between epochs, so it is stepped at each epoch with a
        // target; the tone itself waits until the drawing is done.
        tone = m_prompt.Step(m_values.distance, m_dMaxLayoutPrompt, m_nSoundPrompt);
    }
    FormatValues();
    DrawValues();
    m_screen.Prepare();
    // FollowPosition changes the canvas scale and origin, so a true result means the still picture
    // no longer fits and must be redrawn before the other layers. A view mode other than 0 keeps
    // the view the user chose.
    if (!m_nViewMode && FollowPosition())
        m_screen.DrawStill([this](CDC &dc) { DrawScreenPoints(dc); }, m_nShowAllLayoutPoint != 0);
    {
        CClientDC dc(&m_screen.Drawing());
        // The limit itself is outside: with a prompt distance of 1.5, a distance of 1.499 draws
        // the rings and 1.5 does not.
        if (m_bValuesValid && m_values.distance < m_dMaxLayoutPrompt)
            DrawRings(dc);
    }
    m_screen.DrawEpoch(m_state);
    // The guide line comes last, over the rings and the marker, and through a fresh device
    // context, as DrawEpoch has drawn in between.
    if (m_bTargetSet) {
        CClientDC dc(&m_screen.Drawing());
        DrawGuideLine(dc, m_state.dX, m_state.dY);
    }
    if (tone)
        PlayPromptTone();
    return 0;
}

// Adjusts the view so that position and target can both be seen, and returns whether it changed.
// Without a target it just keeps the position in view.
bool CPointStakeoutDlg::FollowPosition() {
    CGraphCanvas &canvas = m_screen.Canvas();
    if (!m_bTargetSet) {
        int moved = 0;
        canvas.KeepInView(m_state.dX, m_state.dY, m_state.dH, &moved);
        return moved != 0;
    }
    POINT p{}, t{};
    canvas.WorldToScreen(m_state.dX, m_state.dY, m_state.dH, &p);
    canvas.WorldToScreen(m_target.x, m_target.y, m_target.h, &t);
    const CRect area(canvas.m_rcClient);
    const double world = std::hypot(m_target.x - m_state.dX, m_target.y - m_state.dY);
    const int pixels = CGraphCanvas::PixelDistance(p.x, p.y, t.x, t.y);
    // The view stays while both points are inside, the scale is not above 50000 and the two are
    // not crowded together. Points 5 apart in the world but 10 pixels apart on the screen fail the
    // last test and cause a closer view; within 0.2 a small pixel distance is accepted.
    if (area.PtInRect(p) && area.PtInRect(t) && canvas.m_dScale <= 50000 && !(world > 0.2 && pixels < 20))
        return false;
    const double H = area.Height(), W = area.Width();
    // x runs along the height of the screen and y along its width. The 12 pixels taken off leave a
    // margin.
    const double sx = std::fabs(m_target.x - m_state.dX) / (H - 12);
    const double sy = std::fabs(m_target.y - m_state.dY) / (W - 12);
    // The position will be in the middle, where just half the height is free, hence the factor 3.
    // For a target 100 away in x and 30 in y on an area 172 high and 212 wide, sx is 0.625 and sy
    // 0.15; the scale becomes 1.875 and the target lies about 53 pixels from the middle, which has
    // 86 to the edge. The lower limit 0.01 keeps the scale above zero when the two points
    // coincide.
    canvas.m_dScale = std::max(3 * std::max(sx, sy), 0.01);
    // Half the area, in world units, is taken off the position, which puts it in the middle.
    canvas.m_dOriginX = m_state.dX - H * canvas.m_dScale / 2;
    canvas.m_dOriginY = m_state.dY - W * canvas.m_dScale / 2;
    return true;
}

void CPointStakeoutDlg::DrawRings(CDC &dc) {
    m_ringRadii = DrawPromptRings(dc, m_screen.Canvas(), m_target, m_dMinLayoutPrompt, m_dMaxLayoutPrompt);
}

void CPointStakeoutDlg::DrawDashes(CDC &dc, POINT from, POINT to) {
    // 3 pixels drawn, 3 left out, from the first point on; a remainder shorter than 3 is not drawn.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 3)
        return;
    // R2_NOT inverts what is on the screen, so drawing the same dashes a second time restores it.
    // The former mode is put back for the caller's later drawing.
    const int oldRop = dc.SetROP2(R2_NOT);
    // From (10,10) to (30,10) the length is 20: dashes run from x 10 to 13, 16 to 19 and 22 to 25.
    // The next would start at 18 and end at 21, beyond the length, so the loop stops.
    for (double at = 0; at + 3 <= length; at += 6) {
        const double end = at + 3;
        dc.MoveTo(from.x + int(std::lround(dx * at / length)), from.y + int(std::lround(dy * at / length)));
        dc.LineTo(from.x + int(std::lround(dx * end / length)), from.y + int(std::lround(dy * end / length)));
    }
    dc.SetROP2(oldRop);
}

// Replaces the guide line between the position and the target. The caller makes sure that a target
// is set.
void CPointStakeoutDlg::DrawGuideLine(CDC &dc, double x, double y) {
    const CGraphCanvas &canvas = m_screen.Canvas();
    // The old line is drawn once more exactly as it was drawn, which inverts it back.
    if (m_bGuideDrawn)
        DrawDashes(dc, m_guideFrom, m_guideTo);
    // The stored end points may be overwritten just after the old line has been removed with them;
    // converting earlier would lose the points needed to remove it.
    canvas.WorldToScreen(x, y, 0.0, &m_guideFrom);
    canvas.WorldToScreen(m_target.x, m_target.y, m_target.h, &m_guideTo);
    DrawDashes(dc, m_guideFrom, m_guideTo);
    m_dGuideX = x;
    m_dGuideY = y;
    m_bGuideDrawn = TRUE;
}

void CPointStakeoutDlg::DrawScreenPoints(CDC &dc) {
    // Runs as part of a redraw of the still picture, which no longer contains the guide line. If
    // the flag stayed set, the next DrawGuideLine would invert an old line that is not there and
    // so draw it.
    m_bGuideDrawn = FALSE;
    const CGraphCanvas &canvas = m_screen.Canvas();
    m_storedLabels.clear();
    if (m_nShowRecordLayoutPoint)
        m_storedLabels = StoredPointLabels(m_storedPoints, m_nShowSurveyPoint, canvas);
    for (const CPointLabel &label : m_storedLabels)
        DrawStoredPointLabel(&dc, label);
    if (!m_bTargetSet)
        return;
    POINT t{};
    canvas.WorldToScreen(m_target.x, m_target.y, m_target.h, &t);
    CGraphCanvas::DrawCircle(&dc, t.x, t.y, 8);
    // The arms of the cross end near the circle: at 45 degrees, 8 * 0.7071 is 5.66, cut to 5
    // pixels each way.
    const int arm = int(8 * std::sin(geodesy::kKorvelQuarterPi));
    dc.MoveTo(t.x - arm, t.y - arm);
    // LineTo leaves out its end point, as usual in GDI, so one more pixel is added in each
    // direction.
    dc.LineTo(t.x + arm + 1, t.y + arm + 1);
    dc.MoveTo(t.x - arm, t.y + arm);
    dc.LineTo(t.x + arm + 1, t.y - arm - 1);
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *old = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CRect box(t.x + 10, t.y - 5, t.x + 45, t.y + 5);
    dc.DrawText(m_target.name, &box, DT_SINGLELINE | DT_VCENTER);
    dc.SetBkMode(oldMode);
    // The old font must be selected again before the local font is destroyed at the end of the
    // method.
    dc.SelectObject(old);
}

void CPointStakeoutDlg::OnPaint() {
    // Its life span validates the window for this paint; the drawing itself goes through m_screen.
    CPaintDC paint(this);
    m_screen.DrawStill([this](CDC &dc) { DrawScreenPoints(dc); }, m_nShowAllLayoutPoint != 0);
    DrawValues();
}

// A tap on a point shows its name and coordinates in the value fields in place of the stake-out
// figures, with x, y and h under Dx, Dy and Dh. The next position message writes the usual texts
// again.
void CPointStakeoutDlg::OnLButtonDown(UINT, CPoint point) {
    CHitPoint hit;
    if (m_screen.StylusDown(point, &hit))
        Invalidate(TRUE);
    if (!hit.found)
        return;
    for (int f = 0; f < kValueFields; ++f)
        if (f != kSatellites)
            m_texts[f].Empty();
    m_texts[kName] = hit.point.name;
    m_texts[kDx].Format(L"%.3f", hit.point.x);
    m_texts[kDy].Format(L"%.3f", hit.point.y);
    m_texts[kDh].Format(L"%.3f", hit.point.h);
    DrawValues();
}

// Centres the view on the library points and the stored points, as far as the settings show them.
// If there are none, it centres on the target; without a target either, the view stays as it is.
void CPointStakeoutDlg::FitView() {
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // When this is false the zeros above are not a real extent, and the first stored point then
    // sets the limits instead of widening them.
    bool any = m_nShowAllLayoutPoint && canvas.GetExtent(&minX, &minY, &maxX, &maxY);
    if (m_nShowRecordLayoutPoint && m_storedPoints.size() >= 2)
        for (const CCoordPoint &p : m_storedPoints) {
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    const CRect area(canvas.m_rcClient);
    const double H = area.Height(), W = area.Width();
    if (H <= 0 || W <= 0)
        return;
    if (!any) {
        // Without an extent the target, the one point known, is put in the middle at the same scale.
        if (!m_bTargetSet)
            return;
        minX = maxX = m_target.x;
        minY = maxY = m_target.y;
    } else {
        // The larger ratio makes both directions fit: an extent of 300 by 200 on an area 150 high
        // and 200 wide gives 2 and 1, so the scale is 2. The 0.01 covers points that coincide,
        // whose extent is zero.
        canvas.m_dScale = std::max({(maxX - minX) / H, (maxY - minY) / W, 0.01});
    }
    // The middle of the extent less half the area: with x from 1000 to 1300, a height of 150 and
    // scale 2, the origin is 1150 - 150 = 1000.
    canvas.m_dOriginX = (minX + maxX) / 2 - H * canvas.m_dScale / 2;
    canvas.m_dOriginY = (minY + maxY) / 2 - W * canvas.m_dScale / 2;
    Invalidate(TRUE);
}

void CPointStakeoutDlg::OnFit() {
    FitView();
}

// Without a target nothing is stored. The stored point is given the target's name, and its result
// goes to the file belonging to the current library.
void CPointStakeoutDlg::StorePoint() {
    if (m_bTargetSet)
        StoreAndRecord(m_target.name, m_nShowRecordLayoutPoint, ResultPath());
}

void CPointStakeoutDlg::OnReceiverInfo() {
    ShowReceiverInfo(L"当前模式:点放样", ScreenHost() ? ScreenHost()->GetPointFileName() : CString(),
                     L"\n按'A'键存储放样点\n按'B'键两次查看存储的坐标\n按'2'键放样下一点\n按'8'键放样上一点");
}

// The one place where the target changes. An index outside the library, such as -1, removes the
// target and is stored as -1; m_target then keeps its old content, which is why users test
// m_bTargetSet.
void CPointStakeoutDlg::SetTarget(int index) {
    m_nTargetIndex = index;
    m_bTargetSet = index >= 0 && index < int(m_libraryPoints.size());
    if (m_bTargetSet)
        m_target = m_libraryPoints[std::size_t(index)];
    else
        m_nTargetIndex = -1;
    // A tone given for the former target must not count for the new one.
    m_prompt.toneGiven = 0;
}

// Offers the neighbouring library point and makes it the target after OK. At an end of the list
// the prompt shows the end point itself, and OK then changes nothing.
void CPointStakeoutDlg::StepTarget(bool forward) {
    if (!m_bTargetSet || m_libraryPoints.empty())
        return;
    const int last = int(m_libraryPoints.size()) - 1;
    // Brings the index into the list before it is used; the test for an empty library above keeps
    // last from being -1.
    const int current = std::clamp(m_nTargetIndex, 0, last);
    int shown = current;
    bool move = false;
    CPointStakeoutPromptDlg prompt(this);
    if (forward) {
        move = current < last;
        shown = move ? current + 1 : current;
        prompt.m_strMessage = move ? L"确定放样下一点吗?下一点坐标为:" : L"已经是最后一点,";
    } else {
        move = current > 0;
        shown = move ? current - 1 : 0;
        prompt.m_strMessage = move ? L"确定放样上一点吗?上一点坐标为:" : L"已经是第一点,第一点坐标为:";
    }
    const CCoordPoint &p = m_libraryPoints[std::size_t(shown)];
    prompt.m_strName = p.name;
    prompt.m_strX.Format(L"%.3f", p.x);
    prompt.m_strY.Format(L"%.3f", p.y);
    prompt.m_strH.Format(L"%.3f", p.h);
    prompt.m_strCode = p.code;
    if (prompt.DoModal() != IDOK || !move)
        return;
    // The target is set before the fit, because FitView falls back on it when there is no extent.
    SetTarget(shown);
    FitView();
}

void CPointStakeoutDlg::OnLibrary() {
    CStakePointLibDlg dlg(this);
    if (!m_strCurLayoutFileName.IsEmpty())
        dlg.SetFilePath(m_strCurLayoutFileName);
    if (m_bTargetSet)
        dlg.m_nSelectedIndex = m_nTargetIndex;
    if (dlg.DoModal() != IDOK)
        return;
    // The list is replaced before SetTarget runs, as that checks the index against it and copies
    // the row from it.
    m_libraryPoints = dlg.m_points;
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    canvas.m_points.clear();
    canvas.m_labels.clear();
    for (const CCoordPoint &p : m_libraryPoints)
        canvas.AddPoint(p);
    if (dlg.m_bSelected)
        SetTarget(dlg.m_nSelectedIndex);
    else if (m_bTargetSet && m_nTargetIndex >= int(m_libraryPoints.size()))
        SetTarget(-1); // the library lost the target's row
    // The path is changed first, since SaveSettings stores it and ResultPath derives the result
    // file from it. For an unchanged file there is nothing to load again.
    if (dlg.GetFilePath() != m_strCurLayoutFileName) {
        m_strCurLayoutFileName = dlg.GetFilePath();
        SaveSettings();
        m_storedPoints = LoadStakeResults(ResultPath());
    }
    m_prompt.toneGiven = 0;
    FitView();
}

// Edits copies of the settings, taken over after OK; on cancel the members, the settings file and
// the picture remain as they were.
void CPointStakeoutDlg::OnSettings() {
    CPointStakeoutSettingsDlg dlg(this);
    dlg.m_nShowAllLayoutPoint = m_nShowAllLayoutPoint;
    dlg.m_nShowRecordLayoutPoint = m_nShowRecordLayoutPoint;
    dlg.m_nSoundPrompt = m_nSoundPrompt;
    dlg.m_dMinLayoutPrompt = m_dMinLayoutPrompt;
    dlg.m_dMaxLayoutPrompt = m_dMaxLayoutPrompt;
    dlg.m_nViewMode = m_nViewMode;
    dlg.m_strCount = RecordedCountText(m_nShowSurveyPoint);
    if (dlg.DoModal() != IDOK)
        return;
    m_nShowAllLayoutPoint = dlg.m_nShowAllLayoutPoint;
    m_nShowRecordLayoutPoint = dlg.m_nShowRecordLayoutPoint;
    m_nSoundPrompt = dlg.m_nSoundPrompt;
    m_dMinLayoutPrompt = dlg.m_dMinLayoutPrompt;
    m_dMaxLayoutPrompt = dlg.m_dMaxLayoutPrompt;
    m_nShowSurveyPoint = RecordedCountOfText(dlg.m_strCount);
    // With sound switched on, an earlier tone is forgotten, so the new prompt distance is judged
    // from the start.
    if (m_nSoundPrompt)
        m_prompt.toneGiven = 0;
    m_nViewMode = dlg.m_nViewMode;
    SaveSettings();
    // What is drawn depends on the flags just changed, so the window is painted again.
    Invalidate(TRUE);
}

// Builds the template that the constructor refers to by its id, so it has to run before the dialog
// is first created.
void RegisterPointStakeoutDialog() {
    platform::DialogTemplate dialog{
        PointStakeoutDlgIds::IDD, L"", 0, 0, 184, 137, WS_POPUP, L"System", 8, {}};
    dialog.controls.push_back(
        {WC_STATIC, L"", UINT(PointStakeoutDlgIds::IDC_DRAWING), 16, 0, 150, 98, SS_LEFT});
    const int left[] = {PointStakeoutDlgIds::IDC_ZOOM_IN, PointStakeoutDlgIds::IDC_ZOOM_OUT,
                        PointStakeoutDlgIds::IDC_ZOOM_WINDOW, PointStakeoutDlgIds::IDC_FIT,
                        PointStakeoutDlgIds::IDC_STORE};
    const int right[] = {PointStakeoutDlgIds::IDC_RECEIVER_INFO, PointStakeoutDlgIds::IDC_POINT_VIEW,
                         PointStakeoutDlgIds::IDC_LIBRARY, PointStakeoutDlgIds::IDC_SETTINGS,
                         PointStakeoutDlgIds::IDC_CLOSE};
    // The last pair begins at 20 * 4 = 80 and ends at 95, above the values, which start at 100.
    for (int i = 0; i < 5; ++i) {
        dialog.controls.push_back(
            {WC_BUTTON, L"", UINT(left[i]), 0, 20 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
        dialog.controls.push_back(
            {WC_BUTTON, L"", UINT(right[i]), 168, 20 * i, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
    }
    // Three columns of three values under the graph.
    const struct {
        // Holds three captions in one literal, divided by null characters. The loop below reads
        // exactly three, so each literal must contain that many.
        const wchar_t *caption;
        int x, width;
        int ids[3];
        int valueX, valueWidth;
    } columns[] = {
        {L"点名:\0方位:\0距离:",
         0,
         20,
         {PointStakeoutDlgIds::IDC_NAME, PointStakeoutDlgIds::IDC_AZIMUTH, PointStakeoutDlgIds::IDC_DISTANCE},
         19,
         44},
        {L"Dx:\0Dy:\0Dh:",
         64,
         12,
         {PointStakeoutDlgIds::IDC_DX, PointStakeoutDlgIds::IDC_DY, PointStakeoutDlgIds::IDC_DH},
         76,
         46},
        {L"状态:\0HR:\0VR:",
         123,
         18,
         {PointStakeoutDlgIds::IDC_STATUS, PointStakeoutDlgIds::IDC_HR, PointStakeoutDlgIds::IDC_VR},
         140,
         42}};
    for (const auto &c : columns) {
        const wchar_t *caption = c.caption;
        for (int row = 0; row < 3; ++row) {
            // The rows lie at 100, 112 and 124; the last ends at 134 in a dialog 137 high.
            const int y = 100 + 12 * row;
            dialog.controls.push_back({WC_STATIC, caption, IDC_LABEL, c.x, y, c.width, 10, SS_LEFT});
            dialog.controls.push_back(
                {WC_STATIC, L"", UINT(c.ids[row]), c.valueX, y, c.valueWidth, 10, SS_LEFT});
            // Steps over the caption and its null character to the next one. After the third row
            // the pointer stands just past the literal and is not read again.
            caption += std::wcslen(caption) + 1;
        }
    }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
