/*
 * Guides a surveyor to the points of power-line tower foundations, or along the line from a
 * tower's centre to one of its points, and stores what is measured there. Files fill the stake,
 * tower and stored-point lists, while receiver epochs arrive in OnPositionUpdate and become
 * guidance figures, texts, tones and marks on the graph. A full redraw rebuilds the label lists
 * that taps are matched against, and a tap then feeds the tool that a button armed. Targets and
 * picks refer to the lists by index, so a change to a list has to be followed by shifted indices
 * or a repaint. The stake file's path leads to the tower and result files, so it must be set
 * before either is loaded.
 */
#include "korvel/stakeout/CTowerStakeoutDlg.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/job/GraphText.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/CJobStore.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/CHandheldDevice.h"
#include "korvel/screen/LineGuidance.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CStakeLibraryDlg.h"
#include "korvel/stakeout/CTowerCalcDlg.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "korvel/stakeout/SurveyDialogs.h"
#include "mapmodel/MapPlace.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "points/PointStoreTexts.h"

#include <algorithm>
#include <cmath>

namespace {

namespace tower_stakeout_dlg {

using Ids = TowerStakeoutDlgIds;
using F = CTowerStakeoutDlg;

constexpr COLORREF AlarmColour = RGB(200, 0, 0);
constexpr COLORREF TowerColour = RGB(136, 0, 0);
constexpr COLORREF LineTargetColour = RGB(0, 0, 255);
constexpr int TextHeight = 14, TextWidth = 15;
constexpr int PickDistance = 5; // pixels: a tap nearer than this to a point picks it
constexpr int PickHalfBox = 4;  // the pick box is 8 x 8 pixels
constexpr int TargetRadius = 8;
constexpr int TargetCross = 5; // (int)(sin(45°) * 8)
// Pixels taken off the drawing's height and width before FollowTarget works out its scale.
constexpr int FollowMargin = 12;
constexpr double FollowMaxScale = 50000.0;
// Lower limit of the scale FollowTarget sets, in metres per pixel. Without it two coinciding
// points would give a scale of zero.
constexpr double MinScale = 0.01;
constexpr int AutoStoreMode = 3;
constexpr int ConstructionPoint = 1;
constexpr const wchar_t *SettingsFile = L"kvconauto";
constexpr const wchar_t *NoTarget = L"当前没有放样点，请先打开塔基放样库选择放样点!";
constexpr const wchar_t *ChooseTowerLine = L"请选择塔基线";
constexpr const wchar_t *NotOnLine = L"选中的不是电力线上的点，请选中电力线上的点加桩!";

constexpr ScreenButton Buttons[] = {
    {Ids::IDC_ZOOM_IN, L"放"},       {Ids::IDC_ZOOM_OUT, L"缩"},
    {Ids::IDC_ZOOM_WINDOW, L"窗"},   {Ids::IDC_FIT, L"全"},
    {Ids::IDC_STORE, L"存"},         {Ids::IDC_TOWER_VIEW, L"塔"},
    {Ids::IDC_ADD_TOWER, L"基"},     {Ids::IDC_ADD_PEG, L"桩"},
    {Ids::IDC_DEFLECTION, L"角"},    {Ids::IDC_DISTANCE_HEIGHT, L"距"},
    {Ids::IDC_STAKE_FILE, L"库"},    {Ids::IDC_SETTINGS, L"设"},
    {Ids::IDC_RECEIVER_INFO, L"信"}, {Ids::IDC_POINT_VIEW, L"查"},
    {Ids::IDC_CLOSE, L"退"},
};

// The value fields (the satellite count is shown inside the status), in drawing order.
constexpr std::pair<int, F::ValueField> Fields[] = {
    {Ids::IDC_NAME, F::kName},
    {Ids::IDC_AZIMUTH, F::kAzimuth},
    {Ids::IDC_DISTANCE, F::kDistance},
    {Ids::IDC_MIDDLE1, F::kMiddle1},
    {Ids::IDC_MIDDLE2, F::kMiddle2},
    {Ids::IDC_MIDDLE3, F::kMiddle3},
    {Ids::IDC_STATUS, F::kStatus},
    {Ids::IDC_HR, F::kHr},
    {Ids::IDC_VR, F::kVr},
    {Ids::IDC_CENTRE, F::kCentre},
    {Ids::IDC_HORIZONTAL, F::kHorizontal},
    {Ids::IDC_HEIGHT_DIFF, F::kHeightDiff},
};
// Runs parallel to m_middleLabels: ShowMiddleLabels pairs the two by position, so the order here
// must match the order in which the labels are assigned.
constexpr int MiddleLabelIds[] = {Ids::IDC_MIDDLE1_LABEL, Ids::IDC_MIDDLE2_LABEL, Ids::IDC_MIDDLE3_LABEL};

// A point's name to the right of it.
void DrawName(CDC &dc, int x, int y, const CString &name) {
    CRect box(x + 5, y - 5, x + 40, y + 5);
    dc.DrawText(name, &box, DT_SINGLELINE | DT_VCENTER);
}

void DrawDot(CDC &dc, int x, int y) {
    dc.Ellipse(x - 2, y - 2, x + 2, y + 2);
}

// Whether anything of a point drawn at (x, y) with its dot and name can show in the area.
bool MarkVisible(const CRect &area, int x, int y) {
    // The margins follow what DrawName and DrawDot paint: the name box ends 40 pixels right of the
    // point and is 5 high on either side, and the dot has a radius of 2. With area.left at 0, a
    // point at x = -38 has its name box from -33 to 2, so the end of it still shows.
    return x >= area.left - 40 && x <= area.right + 3 && y >= area.top - 5 && y <= area.bottom + 5;
}

// Metres to the millimetre; a figure that rounds to zero has no sign.
CString Metres(double value) {
    return platform::FixedText(value, 3);
}

} // namespace tower_stakeout_dlg

} // namespace

// Ids without an entry here, such as the zoom, store and close buttons, are looked up next in the
// map of CStakeScreenDlg.
BEGIN_MESSAGE_MAP(CTowerStakeoutDlg, CStakeScreenDlg)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_BN_CLICKED(IDC_FIT, OnFit)
ON_BN_CLICKED(IDC_RECEIVER_INFO, OnReceiverInfo)
ON_BN_CLICKED(IDC_TOWER_VIEW, OnTowerView)
ON_BN_CLICKED(IDC_ADD_PEG, OnAddPeg)
ON_BN_CLICKED(IDC_ADD_TOWER, OnAddTower)
ON_BN_CLICKED(IDC_DEFLECTION, OnDeflection)
ON_BN_CLICKED(IDC_DISTANCE_HEIGHT, OnDistanceHeight)
ON_BN_CLICKED(IDC_STAKE_FILE, OnStakeFile)
ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
END_MESSAGE_MAP()

CTowerStakeoutDlg::CTowerStakeoutDlg(CWnd *parent) : CStakeScreenDlg(IDD, parent) {
    // These equal the captions in the dialog template, so ShowMiddleLabels leaves the controls
    // alone until guidance figures first replace the labels.
    m_middleLabels[0] = L"Dx:";
    m_middleLabels[1] = L"Dy:";
    m_middleLabels[2] = L"Dh:";
}

BOOL CTowerStakeoutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpScreen(tower_stakeout_dlg::Buttons);
    // Loaded before the path is trimmed and tested and before FitToData reads the show flags.
    // OnStakeFile saves the settings right after it changes the path, which is the other half of
    // this.
    LoadSettings();
    m_strCurLayoutFileName.Trim();
    if (!m_strCurLayoutFileName.IsEmpty() && platform::FileExists(m_strCurLayoutFileName)) {
        LoadStakeFile(m_strCurLayoutFileName);
        LoadResults();
        LoadTowerFile();
        m_screen.Prepare();
        FitToData();
    }
    return TRUE;
}

// ---- Files ----

CString CTowerStakeoutDlg::ResultPath() const {
    if (m_strCurLayoutFileName.GetLength() <= 3)
        return CString();
    return stakefiles::ResultPathOf(m_strCurLayoutFileName, L"sgr");
}

// Reading and writing both go through ForEachSetting, so a setting added to that one visitor is
// loaded and saved alike.
void CTowerStakeoutDlg::LoadSettings() {
    ReadStakeSettings(tower_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

void CTowerStakeoutDlg::SaveSettings() {
    WriteStakeSettings(tower_stakeout_dlg::SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

// Replaces m_stakes with what could be read and reports the unread lines afterwards, so a partly
// readable file still gives a list to work with.
void CTowerStakeoutDlg::LoadStakeFile(const CString &path) {
    const stakefiles::StakeRows read = stakefiles::LoadStakeFile(path);
    m_stakes = stakefiles::StakesOf(read.rows);
    ReportUnreadLines(read.unread);
}

void CTowerStakeoutDlg::LoadResults() {
    const CString path = ResultPath();
    if (!path.IsEmpty())
        m_storedPoints = LoadStakeResults(path);
}

void CTowerStakeoutDlg::LoadTowerFile() {
    // Not const, because the towers are moved out of it; the unread lines are a separate member
    // and can still be reported afterwards.
    stakefiles::TowerFile read = stakefiles::LoadTowerFile(m_strCurLayoutFileName);
    m_towers = std::move(read.towers);
    ReportUnreadLines(read.unread);
}

// Writes one tower behind those already in the file. ToolAddTower has put the tower in m_towers by
// then, so after a failed write and its message the tower is still on the screen.
void CTowerStakeoutDlg::AppendTowerToFile(const CTowerRecord &tower, BOOL create) {
    if (!stakefiles::AppendTowerToFile(m_strCurLayoutFileName, tower, create != FALSE))
        platform::ShowMessageBox(stakefiles::WriteFailedText(stakefiles::TowerPathOf(m_strCurLayoutFileName)),
                                 L"提示", MB_OK | MB_ICONWARNING);
}

void CTowerStakeoutDlg::AppendResult(const CStoredPoint &stored) {
    AddStoredPoint({stored.strName, stored.dX, stored.dY, stored.dH, stored.strCode}, TRUE, ResultPath());
}

// Writes the whole of m_stakes, since a new peg goes in between existing stakes and cannot simply
// be appended. An empty path and a failed write each show their own message and return FALSE.
BOOL CTowerStakeoutDlg::SaveStakeList() {
    if (m_strCurLayoutFileName.IsEmpty()) {
        platform::ShowMessageBox(L"线路文件名为空，保存失败!", L"提示", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CWaitCursor wait;
    if (stakefiles::SaveStakeFile(m_strCurLayoutFileName, m_stakes))
        return TRUE;
    platform::ShowMessageBox(stakefiles::WriteFailedText(m_strCurLayoutFileName), L"提示",
                             MB_OK | MB_ICONWARNING);
    return FALSE;
}

// ---- Value texts ----

void CTowerStakeoutDlg::ShowValueTexts() {
    // The alarm colour goes to the status field alone. That field also carries the satellite
    // count: 12 satellites with the solution FIXED read "(12)FIXED".
    const COLORREF statusColour =
        StakeStatusAlarm(m_state) ? tower_stakeout_dlg::AlarmColour : kNormalTextColour;
    for (const auto &[id, field] : tower_stakeout_dlg::Fields) {
        if (field == kStatus)
            DrawScreenText(GetDlgItem(id), FormatString(L"(%s)%s", m_texts[kSatellites], m_texts[kStatus]),
                           tower_stakeout_dlg::TextHeight, statusColour, DT_LEFT,
                           tower_stakeout_dlg::TextWidth);
        else
            DrawScreenText(GetDlgItem(id), m_texts[field], tower_stakeout_dlg::TextHeight, kNormalTextColour,
                           DT_LEFT, tower_stakeout_dlg::TextWidth);
    }
}

// Leaves the satellite count alone, so the status field keeps its number in brackets. The status
// itself is emptied, which is why OnPositionUpdate sets it again after calling this.
void CTowerStakeoutDlg::ClearValueTexts() {
    for (int f = 0; f < kValueFields; ++f)
        if (f != kSatellites)
            m_texts[f].Empty();
}

// Writes a label only when it differs from what the control shows. This runs with each usable
// epoch, and setting an unchanged text would repaint the control for nothing.
void CTowerStakeoutDlg::ShowMiddleLabels() {
    for (int i = 0; i < 3; ++i) {
        CString shown;
        GetDlgItemText(tower_stakeout_dlg::MiddleLabelIds[i], shown);
        if (shown != m_middleLabels[i])
            SetDlgItemText(tower_stakeout_dlg::MiddleLabelIds[i], m_middleLabels[i]);
    }
}

// Turns m_target, m_line, m_values and m_state into texts without drawing them; ShowMiddleLabels
// and ShowValueTexts do that. Point guidance and line guidance share the three middle fields, so
// each branch sets the labels together with the figures.
void CTowerStakeoutDlg::UpdateValueTexts() {
    const bool pointKind = m_nTargetKind == towerguide::PointTarget;
    if (pointKind)
        m_texts[kName] =
            m_target.bActive ? m_target.point.name : CString(tower_stakeout_dlg::ChooseTowerLine);
    else
        m_texts[kName] = m_bLineActive ? m_line.end.name : CString(tower_stakeout_dlg::ChooseTowerLine);
    const towerguide::Values &v = m_values;
    if (v.computed && pointKind) {
        m_middleLabels[0] = L"Dx";
        m_middleLabels[1] = L"Dy";
        m_middleLabels[2] = L"Dh";
        m_texts[kAzimuth] = FormatDegreesDms(v.azimuth, 1);
        m_texts[kDistance] = tower_stakeout_dlg::Metres(v.distance);
        // The way to go: north when the target lies north (or level), east likewise.
        m_texts[kMiddle1] = stakeguide::NorthSouthText(-v.dx, 0.0);
        m_texts[kMiddle2] = stakeguide::WestEastText(-v.dy, 0.0);
        // Left blank for tower points that carry no height, where a difference would mean nothing.
        // OnLButtonDown applies the same test to a picked tower point.
        m_texts[kMiddle3] =
            towerguide::PointHasHeight(m_target.nPointIndex) ? tower_stakeout_dlg::Metres(v.dh) : CString();
        m_texts[kCentre] = m_target.tower.centre.point.name;
    } else if (v.computed) {
        m_middleLabels[0] = L"偏离距";
        m_middleLabels[1] = L"起点距";
        m_middleLabels[2] = L"终点距";
        m_texts[kAzimuth].Empty();
        m_texts[kDistance].Empty();
        m_texts[kMiddle1] = stakeguide::OffsetText(v.offset);
        // m_nShowPlumb picks the foot or the direct distances. This line and the next must test it
        // alike, so that the start and end figures are of the same kind.
        m_texts[kMiddle2] = tower_stakeout_dlg::Metres(m_nShowPlumb ? v.startFoot : v.startDistance);
        m_texts[kMiddle3] = tower_stakeout_dlg::Metres(m_nShowPlumb ? v.endFoot : v.endDistance);
        m_texts[kCentre] = m_line.start.name;
    } else {
        // Without computed values these five go blank. The centre name, the horizontal distance
        // and the height difference keep their last text here; a caller that wants the last two
        // gone has to empty them itself.
        for (ValueField f : {kAzimuth, kDistance, kMiddle1, kMiddle2, kMiddle3})
            m_texts[f].Empty();
    }
    if (v.computed) {
        m_texts[kHorizontal] = tower_stakeout_dlg::Metres(v.horizontalDistance);
        m_texts[kHeightDiff] = tower_stakeout_dlg::Metres(v.heightDifference);
    }
    if (m_state.nValid) {
        m_texts[kStatus] = m_state.strSolution;
        m_texts[kSatellites].Format(L"%d", m_state.nSatUsed);
        m_texts[kHr] = tower_stakeout_dlg::Metres(m_state.dLatSigma);
        m_texts[kVr] = tower_stakeout_dlg::Metres(m_state.dHgtSigma);
    } else {
        m_texts[kStatus].Empty();
        m_texts[kHr].Empty();
        m_texts[kVr].Empty();
    }
}

// ---- Drawing ----

void CTowerStakeoutDlg::Redraw() {
    m_screen.DrawStill([this](CDC &dc) { DrawScreen(dc); }, false);
}

// CPaintDC is needed although nothing is drawn through it: its construction validates the update
// region, and without that Windows would go on sending WM_PAINT. The drawing itself goes through
// m_screen.
void CTowerStakeoutDlg::OnPaint() {
    CPaintDC paint(this);
    Redraw();
    ShowMiddleLabels();
    ShowValueTexts();
}

void CTowerStakeoutDlg::DrawScreen(CDC &dc) {
    // The repaint took the pick box and the guide line away.
    m_bPicked = FALSE;
    // Four times -1 means that no box is on the screen. DrawPickBox inverts the remembered box to
    // remove it, so a stale rectangle kept here would draw a box on the fresh picture instead.
    m_rcPick = RECT{-1, -1, -1, -1};
    m_bTargetLineDrawn = FALSE;
    // The lists are refilled only by the layers drawn below. HitTest searches these lists, so a
    // point of a layer that is switched off cannot be picked.
    m_towerLabels.clear();
    m_stakeLabels.clear();
    m_storedLabels.clear();
    // CreatePointFont counts in tenths of a point, so 80 is 8 points. The old font is selected
    // back at the end, because this one is destroyed with the function and must not still be in
    // the DC.
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (m_nShowRecordLayoutPoint)
        DrawStoredPoints(dc);
    if (m_nShowAllConstructions)
        DrawStakes(dc);
    if (m_nShowAllTGs)
        DrawTowers(dc);
    // Drawn last, so that it lies over the layers, and drawn whatever the show flags say.
    if (m_target.bActive)
        DrawTarget(dc, m_target.point.x, m_target.point.y);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CTowerStakeoutDlg::DrawStoredPoints(CDC &dc) {
    m_storedLabels = StoredPointLabels(m_storedPoints, m_nShowSurveyPoint, m_screen.Canvas());
    for (const CPointLabel &label : m_storedLabels)
        DrawStoredPointLabel(&dc, label);
}

void CTowerStakeoutDlg::DrawStakes(CDC &dc) {
    const CGraphCanvas &canvas = m_screen.Canvas();
    m_stakeLabels.reserve(m_stakes.size());
    for (std::size_t i = 0; i < m_stakes.size(); ++i) {
        const CCoordPoint &p = m_stakes[i].point;
        POINT at{};
        canvas.WorldToScreen(p.x, p.y, p.h, &at);
        // Stakes outside the drawing get a label too: label i has to stand for stake i, and a
        // segment needs both its ends even when one is out of sight.
        m_stakeLabels.push_back({p.name, CString(), int(at.x), int(at.y), int(i)});
    }
    // A segment wholly outside the drawing shows nothing; the part inside is drawn.
    const CRect area(canvas.m_rcClient);
    // Joins neighbours in list order, so the order of m_stakes is the course of the power line.
    // ToolAddPeg relies on this when it inserts a peg between two stakes.
    for (std::size_t i = 1; i < m_stakeLabels.size(); ++i) {
        const CPointLabel &a = m_stakeLabels[i - 1], &b = m_stakeLabels[i];
        CPoint p1, p2;
        if (ClipSegmentToCanvas(area, POINT{a.x, a.y}, POINT{b.x, b.y}, p1, p2)) {
            dc.MoveTo(p1.x, p1.y);
            dc.LineTo(p2.x, p2.y);
        }
    }
    // A second pass, so that the dots and names lie over the line and are not crossed by a later
    // segment.
    for (const CPointLabel &l : m_stakeLabels)
        if (tower_stakeout_dlg::MarkVisible(area, l.x, l.y)) {
            tower_stakeout_dlg::DrawDot(dc, l.x, l.y);
            tower_stakeout_dlg::DrawName(dc, l.x, l.y, l.name);
        }
}

CTowerLabel CTowerStakeoutDlg::BuildTowerLabel(int index) const {
    const CGraphCanvas &canvas = m_screen.Canvas();
    const CTowerRecord &tower = m_towers[std::size_t(index)];
    CTowerLabel label;
    for (int k = 0; k < int(label.size()); ++k) {
        const CCoordPoint p = tower.PointAt(k);
        POINT at{};
        canvas.WorldToScreen(p.x, p.y, p.h, &at);
        // The index has two meanings: label 0 holds the tower's place in m_towers, the others hold
        // their own point number. HitTest reads the tower from label 0 whichever of the points was
        // hit.
        label[std::size_t(k)] = {p.name, CString(), int(at.x), int(at.y), k == 0 ? index : k};
    }
    return label;
}

void CTowerStakeoutDlg::DrawTowers(CDC &dc) {
    const CGraphCanvas &canvas = m_screen.Canvas();
    const CRect area(canvas.m_rcClient);
    CPen pen(PS_SOLID, 1, tower_stakeout_dlg::TowerColour);
    CPen *oldPen = dc.SelectObject(&pen);
    for (int t = 0; t < int(m_towers.size()); ++t) {
        // Added before the visibility test, so that m_towerLabels keeps one entry for each tower,
        // in the order of m_towers.
        m_towerLabels.push_back(BuildTowerLabel(t));
        const CTowerLabel &label = m_towerLabels.back();
        // begin() + 5 stops after index 4, so the centre and points 1 to 4 decide. A tower of
        // which nothing but one of the points 5 to 8 lies in the area is skipped.
        const bool shown = std::any_of(label.begin(), label.begin() + 5, [&](const CPointLabel &l) {
            return area.PtInRect(CPoint(l.x, l.y)) != FALSE;
        });
        if (!shown)
            continue;
        // Points 5 to 8 only in eight-section mode, and only where they were computed.
        const int last = m_nTowerEightMode ? 8 : 4;
        const CPointLabel &c = label[0];
        for (int k = 1; k <= last; ++k) {
            const CPointLabel &p = label[std::size_t(k)];
            if (k > 4 && p.name.IsEmpty())
                continue;
            dc.MoveTo(c.x, c.y);
            dc.LineTo(p.x, p.y);
        }
        // Runs after the loop with the lines, so the spokes from the centre do not cross the dots
        // and names.
        for (int k = 0; k <= last; ++k) {
            const CPointLabel &p = label[std::size_t(k)];
            if (k > 4 && p.name.IsEmpty())
                continue;
            tower_stakeout_dlg::DrawDot(dc, p.x, p.y);
            tower_stakeout_dlg::DrawName(dc, p.x, p.y, p.name);
        }
    }
    // The line target belongs to the tower layer: with m_nShowAllTGs off DrawTowers is not called
    // and this line is not drawn either.
    if (m_bLineActive) {
        CPen linePen(PS_SOLID, 2, tower_stakeout_dlg::LineTargetColour);
        dc.SelectObject(&linePen);
        POINT a{}, b{};
        canvas.WorldToScreen(m_line.start.x, m_line.start.y, m_line.start.h, &a);
        canvas.WorldToScreen(m_line.end.x, m_line.end.y, m_line.end.h, &b);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        // Takes linePen out of the DC before it is destroyed at the end of this block.
        dc.SelectObject(&pen);
    }
    dc.SelectObject(oldPen);
}

void CTowerStakeoutDlg::DrawTarget(CDC &dc, double x, double y) {
    POINT at{};
    m_screen.Canvas().WorldToScreen(x, y, 0.0, &at);
    CGdiObject *oldPen = dc.SelectStockObject(BLACK_PEN);
    CGraphCanvas::DrawCircle(&dc, at.x, at.y, tower_stakeout_dlg::TargetRadius);
    // The ends of the cross lie 5 pixels off in both directions, about 7.1 from the centre, so the
    // cross stays within the circle of radius 8.
    dc.MoveTo(at.x - tower_stakeout_dlg::TargetCross, at.y - tower_stakeout_dlg::TargetCross);
    dc.LineTo(at.x + tower_stakeout_dlg::TargetCross, at.y + tower_stakeout_dlg::TargetCross);
    dc.MoveTo(at.x + tower_stakeout_dlg::TargetCross, at.y - tower_stakeout_dlg::TargetCross);
    dc.LineTo(at.x - tower_stakeout_dlg::TargetCross, at.y + tower_stakeout_dlg::TargetCross);
    // Starts 10 pixels to the right, clear of the circle. The box of DrawName starts at 5 and
    // would run into it.
    CRect box(at.x + 10, at.y - 5, at.x + 45, at.y + 5);
    dc.DrawText(m_target.point.name, &box, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(static_cast<CPen *>(oldPen));
}

void CTowerStakeoutDlg::FitToData() {
    m_screen.Prepare();
    CGraphCanvas &canvas = m_screen.Canvas();
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](double x, double y) {
        // The first point sets the bounds. If they grew from their initial zeros, a job around x =
        // 3500000 would be framed together with the origin and shrink to a speck.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    // The towers are taken only when the stakes give no frame: with one stake and three towers,
    // both layers shown, the three centres decide. A layer needs two points or more, as a single
    // one has no extent to zoom to. Stored points widen whichever frame was chosen.
    if (m_nShowAllConstructions && m_stakes.size() >= 2) {
        for (const CStakePoint &s : m_stakes)
            take(s.point.x, s.point.y);
    } else if (m_nShowAllTGs && m_towers.size() >= 2) {
        for (const CTowerRecord &t : m_towers)
            take(t.centre.point.x, t.centre.point.y);
    }
    if (m_nShowRecordLayoutPoint && m_storedPoints.size() >= 2)
        for (const CCoordPoint &p : m_storedPoints)
            take(p.x, p.y);
    // With no frame the view is centred on the active target. The repaint is asked for only when
    // one of the two calls reports success.
    if (any ? ZoomCanvasToBox(canvas, minX, maxX, minY, maxY)
            : m_target.bActive && CentreCanvasOn(canvas, m_target.point.x, m_target.point.y))
        Invalidate(TRUE);
}

void CTowerStakeoutDlg::OnFit() {
    FitToData();
}

// ---- Position epochs ----

LRESULT CTowerStakeoutDlg::OnPositionUpdate(WPARAM state, LPARAM) {
    // The message carries a pointer, read only during this call. The state is copied into m_state,
    // and later work such as StorePoint uses that copy.
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    if (!live || !m_screen.IsAttached())
        return 0;
    m_state = *live;
    if (!m_state.nValid) {
        ClearValueTexts();
        // Has to follow ClearValueTexts, which empties the status along with the figures.
        m_texts[kStatus] = m_state.strSolution;
        ShowValueTexts();
        CClientDC dc(&m_screen.Drawing());
        m_screen.Canvas().DrawLinkSignal(&dc, m_state.nDiffAge);
        return 0;
    }
    if (!EpochHasPosition(m_state)) {
        // The target, the status and the precision stay; no figure, tone, view, marker or target line is
        // worked from the epoch.
        UpdateValueTexts();
        // m_values may still hold the result of an earlier epoch with computed set, in which case
        // UpdateValueTexts has just written old figures. They are taken out again here, before
        // anything is drawn.
        for (ValueField f : {kAzimuth, kDistance, kMiddle1, kMiddle2, kMiddle3, kHorizontal, kHeightDiff})
            m_texts[f].Empty();
        ShowValueTexts();
        m_screen.Prepare();
        m_screen.DrawEpochWithoutPosition(m_state);
        return 0;
    }
    ++m_nEpochs;
    m_screen.Prepare();
    {
        // The DC lives in its own block, so it is released before Redraw draws the same window.
        // The target line below gets a fresh one.
        CClientDC dc(&m_screen.Drawing());
        UpdateGuidance(dc);
    }
    UpdateValueTexts();
    ShowMiddleLabels();
    ShowValueTexts();
    // A non-zero m_nViewMode leaves the view alone. The redraw must come before DrawTargetLine: it
    // wipes the old guide line and clears m_bTargetLineDrawn, so the next line is drawn without
    // first trying to remove one that is gone.
    if (!m_nViewMode && FollowTarget(m_state.dX, m_state.dY, m_state.dH))
        Redraw();
    {
        CClientDC dc(&m_screen.Drawing());
        DrawTargetLine(dc, m_state.dX, m_state.dY, m_state.dH);
    }
    m_screen.DrawEpoch(m_state);
    return 0;
}

void CTowerStakeoutDlg::UpdateGuidance(CDC &dc) {
    m_ringRadii.clear();
    const bool pointKind = m_nTargetKind == towerguide::PointTarget;
    // Clearing computed sends UpdateValueTexts into its blank branch, so figures of a former
    // target do not stay on the screen.
    if (pointKind ? !m_target.bActive : !m_bLineActive) {
        m_values.computed = 0;
        return;
    }
    GuidanceAt(m_values, m_state.dX, m_state.dY, m_state.dH);
    // A line target gets figures but no rings and no tone, since both belong to the distance from
    // a point.
    if (!pointKind)
        return;
    if (m_values.distance < m_dMaxLayoutPrompt)
        DrawPromptRings(dc);
    // m_prompt remembers which tone was given, so it is asked at each epoch and decides by itself
    // whether one is due. Code that changes the target sets toneGiven to 0, so that the new target
    // can sound again.
    if (m_prompt.Step(m_values.distance, m_dMaxLayoutPrompt, m_nSoundPrompt))
        PlayPromptTone();
}

// Works for a position passed in and writes to the values passed in, not to m_values. StorePoint
// depends on that to get figures for another position without disturbing those on the screen.
void CTowerStakeoutDlg::GuidanceAt(towerguide::Values &values, double x, double y, double h) const {
    if (m_nTargetKind != towerguide::PointTarget) {
        // The antenna height enters the line guidance only; without a screen host it counts as
        // zero.
        const double antenna = ScreenHost() ? ScreenHost()->SystemParam().szdRoverAntH : 0.0;
        towerguide::ComputeLineGuidance(values, m_line, x, y, h, antenna);
        return;
    }
    towerguide::ComputePointGuidance(values, m_target.point, m_target.tower.centre.point, x, y, h);
}

void CTowerStakeoutDlg::DrawPromptRings(CDC &dc) {
    m_ringRadii =
        ::DrawPromptRings(dc, m_screen.Canvas(), m_target.point, m_dMinLayoutPrompt, m_dMaxLayoutPrompt);
}

// Changes the canvas only when the present view no longer serves, and returns true when the caller
// has to redraw. For a point target the pair kept in sight is the target and the receiver; for a
// line target it is the two ends of the line, wherever the receiver is. With neither, the canvas
// just keeps the position in view.
bool CTowerStakeoutDlg::FollowTarget(double x, double y, double h) {
    CGraphCanvas &canvas = m_screen.Canvas();
    CCoordPoint a, b;
    if (m_target.bActive) {
        a = m_target.point;
        b = CCoordPoint{CString(), x, y, h, CString()};
    } else if (m_bLineActive) {
        a = m_line.start;
        b = m_line.end;
    } else {
        int moved = 0;
        canvas.KeepInView(x, y, h, &moved);
        return moved != 0;
    }
    POINT pa{}, pb{};
    canvas.WorldToScreen(a.x, a.y, a.h, &pa);
    canvas.WorldToScreen(b.x, b.y, b.h, &pb);
    // d is the distance on the ground, p the same in pixels. More than 0.2 m apart but under 20
    // pixels counts as squeezed. The limits fit MinScale: at 0.01 m per pixel, 0.2 m is 20 pixels,
    // so a view at the tightest scale does not ask to be rescaled at the next epoch.
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    const double p = std::hypot(double(pa.x - pb.x), double(pa.y - pb.y));
    const CRect area(canvas.m_rcClient);
    // Both in sight at a sensible scale, and not squeezed into a few pixels when they are apart.
    if (area.PtInRect(pa) && area.PtInRect(pb) && canvas.m_dScale <= tower_stakeout_dlg::FollowMaxScale &&
        !(d > 0.2 && p < 20))
        return false;
    const double H = area.Height(), W = area.Width();
    // x is measured against the height and y against the width, because x runs north and so
    // vertically on the screen.
    const double sx = std::fabs(a.x - b.x) / (H - tower_stakeout_dlg::FollowMargin);
    const double sy = std::fabs(a.y - b.y) / (W - tower_stakeout_dlg::FollowMargin);
    // Three times the tight fit leaves room to move before the view changes again. In a drawing
    // 212 high and 312 wide, points 20 m apart in x and 30 m in y give 20 / 200 = 0.1 and 30 / 300
    // = 0.1, so the scale becomes 0.3 and the pair covers about 67 by 100 pixels.
    canvas.m_dScale = std::max(3 * std::max(sx, sy), tower_stakeout_dlg::MinScale);
    // Puts b in the middle: the receiver for a point target, the end of the line for a line
    // target. In the example above the origin lies 212 * 0.3 / 2 = 31.8 m below b.x.
    canvas.m_dOriginX = b.x - H * canvas.m_dScale / 2;
    canvas.m_dOriginY = b.y - W * canvas.m_dScale / 2;
    return true;
}

void CTowerStakeoutDlg::DrawTargetLine(CDC &dc, double x, double y, double h) {
    if (!m_target.bActive)
        return;
    const CGraphCanvas &canvas = m_screen.Canvas();
    POINT from{}, to{};
    canvas.WorldToScreen(m_target.point.x, m_target.point.y, m_target.point.h, &from);
    // R2_NOT inverts the pixels, so drawing the same dashes a second time brings the picture back
    // without a repaint. This works only while view and target are those of the first drawing; a
    // redraw therefore has to clear m_bTargetLineDrawn, as DrawScreen does.
    const int oldRop = dc.SetROP2(R2_NOT);
    if (m_bTargetLineDrawn) {
        canvas.WorldToScreen(m_dLineEndX, m_dLineEndY, m_dLineEndH, &to);
        DrawDashedLine(dc, from.x, from.y, to.x, to.y);
    }
    canvas.WorldToScreen(x, y, h, &to);
    DrawDashedLine(dc, from.x, from.y, to.x, to.y);
    // The end is kept in ground coordinates and converted again at the next epoch, when the old
    // line is removed.
    m_dLineEndX = x;
    m_dLineEndY = y;
    m_dLineEndH = h;
    m_bTargetLineDrawn = TRUE;
    dc.SetROP2(oldRop);
}

void CTowerStakeoutDlg::DrawDashedLine(CDC &dc, int x1, int y1, int x2, int y2) {
    for (const towerguide::PixelSegment &s : towerguide::DashedLineSegments(x1, y1, x2, y2)) {
        dc.MoveTo(s.x1, s.y1);
        dc.LineTo(s.x2, s.y2);
    }
}

// ---- Taps and tools ----

void CTowerStakeoutDlg::OnLButtonDown(UINT, CPoint point) {
    CHitPoint hit;
    if (m_screen.StylusDown(point, &hit))
        Invalidate(TRUE);
    CGraphCanvas &canvas = m_screen.Canvas();
    // While a zoom window is being drawn the tap belongs to the zoom and must not pick a point or
    // feed a tool.
    if (canvas.m_bZoomWindow)
        return;
    POINT tap = point;
    if (!canvas.PtInCanvas(&tap))
        return;
    HitTest(tap);
    {
        CClientDC dc(&m_screen.Drawing());
        DrawPickBox(dc);
    }
    CCoordPoint picked;
    if (m_bPicked) {
        // The pick borrows the guidance fields: name, x, y and height of the point replace the
        // figures until a later epoch writes them again.
        ClearValueTexts();
        if (GetPickedPoint(&picked)) {
            m_texts[kName] = picked.name;
            m_texts[kMiddle1] = tower_stakeout_dlg::Metres(picked.x);
            m_texts[kMiddle2] = tower_stakeout_dlg::Metres(picked.y);
            const bool height = m_nPickKind != kPickTower || towerguide::PointHasHeight(m_nPickTowerPoint);
            m_texts[kMiddle3] = height ? tower_stakeout_dlg::Metres(picked.h) : CString();
        }
        ShowValueTexts();
    }
    BOOL finished = FALSE;
    // A tool returns TRUE when its work is done, and that disarms it. FALSE keeps it armed, so
    // after a miss, a cancelled dialog or the first of several points the next tap goes to the
    // same tool.
    switch (m_nTool) {
    case kAddPeg:
        finished = ToolAddPeg();
        break;
    case kAddTower:
        finished = ToolAddTower();
        break;
    case kDeflection:
        finished = ToolDeflection();
        break;
    case kDistanceHeight:
        finished = ToolDistanceHeight();
        break;
    default:
        break;
    }
    if (finished)
        m_nTool = kNoTool;
}

// Takes the first label near enough, not the nearest, in the order stakes, tower points, stored
// points. ToolAddTower puts a tower's centre on a stake, so with the stakes shown a tap there
// picks the stake. After a miss m_nPickKind keeps its old value; m_bPicked has to be tested first.
void CTowerStakeoutDlg::HitTest(POINT tap) {
    m_bPicked = FALSE;
    m_nPickIndex = -1;
    m_nPickTowerPoint = -1;
    const auto within = [&](const CPointLabel &l) {
        return CGraphCanvas::PixelDistance(l.x, l.y, tap.x, tap.y) < tower_stakeout_dlg::PickDistance;
    };
    const auto pick = [&](int kind, const CPointLabel &l, int index, int towerPoint) {
        m_bPicked = TRUE;
        m_nPickKind = kind;
        m_nPickIndex = index;
        m_nPickTowerPoint = towerPoint;
        m_pickAt = POINT{l.x, l.y};
    };
    for (const CPointLabel &l : m_stakeLabels)
        if (within(l))
            return pick(kPickStake, l, l.index, -1);
    for (const CTowerLabel &tower : m_towerLabels)
        for (int k = 0; k <= towerguide::kLastCorner; ++k) // points 5 to 8 are never picked
            if (within(tower[std::size_t(k)]))
                return pick(kPickTower, tower[std::size_t(k)], tower[0].index, k);
    for (const CPointLabel &l : m_storedLabels)
        if (within(l))
            return pick(kPickStored, l, l.index, -1);
}

void CTowerStakeoutDlg::DrawPickBox(CDC &dc) {
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *oldPen = dc.SelectObject(&pen);
    // R2_NOT ignores the pen's colour and inverts what lies beneath, so the same box drawn twice
    // vanishes. m_rcPick must therefore match what is on the screen at the moment.
    const int oldRop = dc.SetROP2(R2_NOT);
    const auto box = [&](const RECT &r) {
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
        dc.LineTo(r.right, r.bottom);
        dc.LineTo(r.left, r.bottom);
        dc.LineTo(r.left, r.top);
    };
    const bool drawn = m_rcPick.left != -1 || m_rcPick.top != -1;
    if (drawn)
        box(m_rcPick); // inverted again: gone
    if (m_bPicked) {
        m_rcPick =
            RECT{m_pickAt.x - tower_stakeout_dlg::PickHalfBox, m_pickAt.y - tower_stakeout_dlg::PickHalfBox,
                 m_pickAt.x + tower_stakeout_dlg::PickHalfBox, m_pickAt.y + tower_stakeout_dlg::PickHalfBox};
        box(m_rcPick);
    } else {
        m_rcPick = RECT{-1, -1, -1, -1};
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

// Checks the index against the current list instead of relying on the tap, because dialogs can
// replace the lists in the meantime. When it returns FALSE, *point is untouched.
BOOL CTowerStakeoutDlg::GetPickedPoint(CCoordPoint *point) const {
    if (!m_bPicked || m_nPickIndex < 0)
        return FALSE;
    const auto i = std::size_t(m_nPickIndex);
    switch (m_nPickKind) {
    case kPickStake:
        if (i >= m_stakes.size())
            return FALSE;
        *point = m_stakes[i].point;
        return TRUE;
    case kPickTower:
        if (i >= m_towers.size() || m_nPickTowerPoint < 0 || m_nPickTowerPoint > towerguide::kLastCorner)
            return FALSE;
        *point = m_towers[i].PointAt(m_nPickTowerPoint);
        return TRUE;
    case kPickStored:
        if (i >= m_storedPoints.size())
            return FALSE;
        *point = m_storedPoints[i];
        return TRUE;
    default:
        return FALSE;
    }
}

void CTowerStakeoutDlg::ArmTool(int tool) {
    m_nTool = tool;
    // The tool number is used directly as the subscript, so the prompts must stay in the order of
    // the tool constants and a new tool needs its own entry.
    static const wchar_t *const prompts[] = {L"", L"请选择加桩点", L"请选择中桩点", L"请选择第一点",
                                             L"请选择第一点"};
    m_texts[kStatus] = prompts[tool];
    // The two measuring tools gather points over several taps, so arming one, even the same one
    // again, starts a new collection.
    if (tool == kDeflection || tool == kDistanceHeight)
        m_collected.clear();
    ShowValueTexts();
}

void CTowerStakeoutDlg::OnAddPeg() {
    ArmTool(kAddPeg);
}

void CTowerStakeoutDlg::OnAddTower() {
    ArmTool(kAddTower);
}

void CTowerStakeoutDlg::OnDeflection() {
    ArmTool(kDeflection);
}

void CTowerStakeoutDlg::OnDistanceHeight() {
    ArmTool(kDistanceHeight);
}

// Gives the index of the picked stake or -1. A tap on empty ground is passed over in silence,
// while a point of another kind gets a message. Fewer than two stakes are refused as well, with
// the caller's text, because a peg and a tower direction both need a neighbour.
int CTowerStakeoutDlg::PickedStake(const wchar_t *failed) const {
    if (!m_bPicked)
        return -1;
    if (m_nPickKind != kPickStake) {
        platform::ShowMessageBox(tower_stakeout_dlg::NotOnLine, L"提示", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    const int n = int(m_stakes.size());
    if (m_nPickIndex < 0 || m_nPickIndex >= n || n < 2) {
        platform::ShowMessageBox(failed, L"提示", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    return m_nPickIndex;
}

// Works out the peg, its mileage and its place in the list without changing the list. The name
// check in the dialog and the final insertion both call it, so the length checked is that of the
// peg that will be saved. The interval is added to the mileage as it stands: 1200 and 25.5 give
// 1225.5. On false, peg and insertAt are unchanged.
bool CTowerStakeoutDlg::PegAt(int i, double interval, const CString &name, CStakePoint &peg,
                              int &insertAt) const {
    const CStakePoint &stake = m_stakes[std::size_t(i)];
    const towerguide::PegPlacement place = towerguide::PlacePeg(i, int(m_stakes.size()), interval);
    CCoordPoint at;
    if (!towerguide::ComputePegPoint(stake.point, m_stakes[std::size_t(place.neighbour)].point, place.offset,
                                     &at))
        return false;
    peg.point = CCoordPoint{name, at.x, at.y, at.h, L"AddPeg"};
    peg.dMileage = stake.dMileage + interval;
    insertAt = place.insertAt;
    return true;
}

BOOL CTowerStakeoutDlg::ToolAddPeg() {
    const int i = PickedStake(L"加桩失败!");
    if (i < 0)
        return FALSE;
    CAddPegDlg dlg(this);
    dlg.m_stake = m_stakes[std::size_t(i)];
    // The name is refused where it is typed when the peg's line would be cut in the stake file.
    dlg.m_lineExcess = [this, i](double interval, const CString &name) {
        CStakePoint peg;
        int insertAt = 0;
        // Zero means no excess, so a peg that cannot be computed does not get its name refused.
        // The call after the dialog deals with that case.
        return PegAt(i, interval, name, peg, insertAt) ? stakefiles::LibraryLineExcess(peg) : std::size_t(0);
    };
    if (dlg.DoModal() != IDOK)
        return FALSE;
    CStakePoint peg;
    int insertAt = 0;
    if (!PegAt(i, dlg.m_dInterval, dlg.m_strPegName, peg, insertAt))
        return FALSE;
    const CCoordPoint &at = peg.point;
    // Tested before the insertion, so a refused peg leaves both the list and the file as they
    // were.
    if (OffAnyMap(at.x, at.y, at.h) || OffAnyMap(peg.dMileage)) {
        platform::ShowMessageBox(storetext::kPointOffAnyMap, L"提示", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // Stakes from insertAt on move up by one, which makes the labels and the current pick out of
    // date. The repaint requested below rebuilds the labels and drops the pick.
    m_stakes.insert(m_stakes.begin() + insertAt, peg);
    SaveStakeList();
    Invalidate(FALSE);
    return TRUE;
}

BOOL CTowerStakeoutDlg::ToolAddTower() {
    const int i = PickedStake(L"加塔基失败!");
    if (i < 0)
        return FALSE;
    CTowerCalcDlg dlg(this);
    dlg.m_tower.centre = m_stakes[std::size_t(i)];
    // Reads the neighbouring stakes in m_stakes; PickedStake has made sure that there are at least
    // two.
    dlg.m_tower.dDirection = towergeo::TowerDirectionAtStake(m_stakes, i);
    dlg.m_bEightMode = m_nTowerEightMode;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The dialog can be closed with OK before anything was computed, and m_tower then holds a
    // centre and a direction but no foundation.
    if (!dlg.m_bComputed) {
        platform::ShowMessageBox(L"没有计算塔基，不能加入!", L"提示", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // Added at the end, so the tower indices held by the targets stay right.
    m_towers.push_back(dlg.m_tower);
    AppendTowerToFile(dlg.m_tower, FALSE);
    Invalidate(FALSE);
    return TRUE;
}

void CTowerStakeoutDlg::ShowCalcResult(const std::vector<CString> &lines) {
    CCalcResultDlg dlg(TowerCalcResultDlgIds::IDD, TowerCalcResultDlgIds::kLines, this);
    dlg.m_lines = lines;
    dlg.DoModal();
    // Destroys the collected points, so references into m_collected, like p1 and p2 in the two
    // measuring tools, must not be used after this call. The lines hold their own text.
    m_collected.clear();
}

namespace {

namespace tower_stakeout_dlg {

// "第一点: name  编码: code", "坐标x: x", "坐标y: y" of a measured point.
void AddPointLines(std::vector<CString> &lines, const wchar_t *which, const CCoordPoint &p) {
    lines.push_back(FormatString(L"%s: %-8s  编码: %s", which, p.name, p.code));
    lines.push_back(FormatString(L"坐标x: %10.3f", p.x));
    lines.push_back(FormatString(L"坐标y: %10.3f", p.y));
}

} // namespace tower_stakeout_dlg

} // namespace

// Called once per tap while armed. The first two hits are kept and answered with a prompt for the
// next point; the third gives the angle at the second point between the two legs, and the leg
// lengths.
BOOL CTowerStakeoutDlg::ToolDeflection() {
    if (!m_bPicked)
        return FALSE;
    CCoordPoint picked;
    if (GetPickedPoint(&picked))
        m_collected.push_back(picked);
    if (m_collected.size() < 3) {
        if (m_collected.empty())
            return FALSE;
        m_texts[kStatus] = m_collected.size() == 1 ? L"请选择第二点" : L"请选择第三点";
        ShowValueTexts();
        return FALSE;
    }
    const CCoordPoint &p1 = m_collected[0], &p2 = m_collected[1], &p3 = m_collected[2];
    const double delta =
        geodesy::DeflectionDegrees(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, geodesy::kKorvelRadToDeg);
    std::vector<CString> lines{L"计算偏转角:"};
    tower_stakeout_dlg::AddPointLines(lines, L"第一点", p1);
    tower_stakeout_dlg::AddPointLines(lines, L"第二点", p2);
    tower_stakeout_dlg::AddPointLines(lines, L"第三点", p3);
    // From 0.000001 degrees upwards the turn is named 右偏, below that 左偏; a delta of exactly 0
    // therefore comes out as 左偏.
    lines.push_back(FormatString(L"偏角:  %s",
                                 CString(delta < 0.000001 ? L"左偏" : L"右偏") + FormatDegreesDms(delta, 1)));
    lines.push_back(FormatString(L"距离1: %-10.3f  距离2: %-10.3f", std::hypot(p2.x - p1.x, p2.y - p1.y),
                                 std::hypot(p3.x - p2.x, p3.y - p2.y)));
    ShowCalcResult(lines);
    return TRUE;
}

// Like ToolDeflection, but finished at the second point. The height difference is second minus
// first: 105.2 followed by 103.7 gives -1.500.
BOOL CTowerStakeoutDlg::ToolDistanceHeight() {
    if (!m_bPicked)
        return FALSE;
    CCoordPoint picked;
    if (GetPickedPoint(&picked))
        m_collected.push_back(picked);
    if (m_collected.size() < 2) {
        if (m_collected.empty())
            return FALSE;
        m_texts[kStatus] = L"请选择第二点";
        ShowValueTexts();
        return FALSE;
    }
    const CCoordPoint &p1 = m_collected[0], &p2 = m_collected[1];
    std::vector<CString> lines{L"计算平距高差:"};
    tower_stakeout_dlg::AddPointLines(lines, L"第一点", p1);
    tower_stakeout_dlg::AddPointLines(lines, L"第二点", p2);
    lines.emplace_back();
    lines.push_back(
        FormatString(L"平距: %-10.3f  高差: %-10.3f", std::hypot(p2.x - p1.x, p2.y - p1.y), p2.h - p1.h));
    ShowCalcResult(lines);
    return TRUE;
}

// ---- Keys, targets and storing ----

BOOL CTowerStakeoutDlg::PreTranslateMessage(MSG *msg) {
    if (!ScreenHost() || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    switch (ScreenHost()->TranslateKey(msg->message, UINT(msg->wParam))) {
    case 'C':
        StoreTerrainPoint();
        return TRUE;
    case '3':
        StakePickedPoint();
        return TRUE;
    default:
        return CStakeScreenDlg::PreTranslateMessage(msg);
    }
}

void CTowerStakeoutDlg::StorePoint() {
    // A fixed solution without a position is not stored.
    if (m_state.strSolution.Find(L"FIXED") >= 0 && (m_state.dLat == 0.0 || m_state.dLon == 0.0))
        return;
    // Needs a point or a line target, since the record refers to the centre stake of one.
    // StoreTerrainPoint makes no such demand.
    if (!m_target.bActive && !m_bLineActive)
        return;
    if (!ScreenHost() || ScreenHost()->SystemParam().nSaveType == tower_stakeout_dlg::AutoStoreMode)
        return;
    CJobStore &store = ScreenHost()->GetJobStore();
    // The point belongs to the centre stake of the target the screen guides to: the keys move the point
    // target on from tower to tower and leave the line target where the tower view put it.
    const bool pointTarget = m_nTargetKind == towerguide::PointTarget && m_target.bActive;
    const CCoordPoint &centre = pointTarget ? m_target.tower.centre.point : m_line.start;
    store.SetStakeContext(0.0, m_values.horizontalDistance, m_values.heightDifference, centre.name,
                          pointTarget ? m_target.nPointIndex : m_nLinePoint, centre.h, CString());
    // A point stored at an offset from the antenna (storage mode 1) has its own distance and height
    // difference to the centre stake.
    store.SetStakeValuesAt([this](double x, double y, double h) {
        // A copy, so that figures for the offset position do not overwrite those shown for the
        // antenna.
        towerguide::Values at = m_values;
        GuidanceAt(at, x, y, h);
        return CJobStore::StakeValues{0.0, at.horizontalDistance, at.heightDifference};
    });
    // The target's point name goes into the record. OnTowerView empties it for a line target, so
    // such a record does not carry the name of an earlier point.
    store.SetRecordOptions(ScreenHost()->SystemParam().nSaveType, tower_stakeout_dlg::ConstructionPoint, 0,
                           m_target.point.name, 0, 0.0, CString());
    CStoredPoint stored;
    if (store.RecordPoint(m_state, &stored) && stored.bStored)
        AppendResult(stored);
}

void CTowerStakeoutDlg::StoreTerrainPoint() {
    CStoredPoint stored;
    if (StoreStakePoint(m_state, CString(), &stored))
        AppendResult(stored);
}

// Works on its own copy of the candidate and touches m_target only after OK, so a refused question
// leaves the present target running. SetTargetPoint comes first because the callers fill in the
// tower and the two indices but not the point the dialog is to show.
void CTowerStakeoutDlg::ConfirmTarget(CStakeTarget candidate, const wchar_t *question) {
    SetTargetPoint(candidate);
    CStakeTargetDlg dlg(this);
    dlg.m_target = candidate;
    dlg.m_strQuestion = question;
    if (dlg.DoModal() != IDOK)
        return;
    m_target = candidate;
    m_target.bActive = TRUE;
    m_prompt.toneGiven = 0;
    Invalidate(TRUE);
}

void CTowerStakeoutDlg::StepTarget(bool forward) {
    const int count = int(m_towers.size());
    // A target whose tower is no longer in the list has no next or previous point.
    if (!m_target.bActive || m_target.nTowerIndex < 0 || m_target.nTowerIndex >= count) {
        platform::ShowMessageBox(tower_stakeout_dlg::NoTarget, L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const towerguide::Step step =
        forward ? towerguide::NextTarget(count, m_target.nTowerIndex, m_target.nPointIndex)
                : towerguide::PreviousTarget(count, m_target.nTowerIndex, m_target.nPointIndex);
    // A message in the step means that there is nowhere to go; the target stays as it is.
    if (step.message) {
        platform::ShowMessageBox(step.message, L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CStakeTarget candidate = m_target;
    // The target holds its own copy of the tower. Within the same tower that copy is kept; the
    // list is read only when the step leads to another one.
    if (step.tower != m_target.nTowerIndex)
        candidate.tower = m_towers[std::size_t(step.tower)];
    candidate.nTowerIndex = step.tower;
    candidate.nPointIndex = step.point;
    ConfirmTarget(candidate, forward ? L"确实要放下一点吗?" : L"确实要放上一点吗?");
}

void CTowerStakeoutDlg::StakeNextPoint() {
    StepTarget(true);
}

void CTowerStakeoutDlg::StakePreviousPoint() {
    StepTarget(false);
}

void CTowerStakeoutDlg::StakePickedPoint() {
    if (!m_bPicked) {
        platform::ShowMessageBox(L"没有选中点，请先选中塔基点放样!", L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_nPickKind != kPickTower) {
        platform::ShowMessageBox(L"选中的不是塔基点，请选择塔基点放样!", L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_nPickIndex < 0 || m_nPickIndex >= int(m_towers.size()))
        return;
    // The picked point is first mapped to one that can be staked out, and the pick is changed
    // along with it, so that pick and target name the same point.
    m_nPickTowerPoint = towerguide::StakeablePoint(m_nPickTowerPoint);
    CStakeTarget candidate;
    candidate.bActive = m_target.bActive;
    candidate.tower = m_towers[std::size_t(m_nPickIndex)];
    candidate.nTowerIndex = m_nPickIndex;
    candidate.nPointIndex = m_nPickTowerPoint;
    ConfirmTarget(candidate, L"确实要对该点放样吗?");
}

// ---- Buttons ----

void CTowerStakeoutDlg::OnReceiverInfo() {
    ShowReceiverInfo(L"当前模式:电力线施工",
                     ScreenHost() ? ScreenHost()->GetJobStore().GetPointFilePath() : CString(),
                     L"\n按'A'键存储边桩点\n按'C'键存储地形点\n按'B'键两次查看存储的坐标\n按'2'键放样下一点\n"
                     L"按'8'键放样上一点\n按'3'键放样选中点\n");
}

// Applies the removals one after the other, so each number must be the place the tower had at the
// moment it was removed. With {2, 2} a target on tower 5 has to follow it to 4 and then to 3. A
// pick is shifted only when it is a tower, as the other kinds index other lists.
void CTowerStakeoutDlg::FollowTowerRemovals(const std::vector<int> &removed) {
    for (int r : removed) {
        m_target.nTowerIndex = towergeo::IndexAfterRemoval(m_target.nTowerIndex, r);
        m_nLineTower = towergeo::IndexAfterRemoval(m_nLineTower, r);
        if (m_nPickKind == kPickTower)
            m_nPickIndex = towergeo::IndexAfterRemoval(m_nPickIndex, r);
    }
}

void CTowerStakeoutDlg::OnTowerView() {
    CTowerViewDlg dlg(this);
    // The dialog works on a copy of the list, so Cancel discards the removals made in it.
    dlg.m_towers = m_towers;
    dlg.m_bEightMode = m_nTowerEightMode;
    if (m_target.bActive) {
        dlg.m_nTowerIndex = m_target.nTowerIndex;
        dlg.m_nPointIndex = m_target.nPointIndex;
    } else if (m_bLineActive) {
        dlg.m_nTowerIndex = m_nLineTower;
        dlg.m_nPointIndex = m_nLinePoint;
    }
    if (dlg.DoModal() != IDOK)
        return;
    // Brings the indices into step with the shorter list. If the dialog returns no valid tower,
    // these shifted indices are what the targets go on with.
    FollowTowerRemovals(dlg.m_removed);
    m_towers = dlg.m_towers;
    // Rewrites the whole file, because towers may have gone from the middle of the list; adding a
    // tower merely appends.
    if (!stakefiles::SaveTowerFile(m_strCurLayoutFileName, m_towers))
        platform::ShowMessageBox(stakefiles::WriteFailedText(stakefiles::TowerPathOf(m_strCurLayoutFileName)),
                                 L"提示", MB_OK | MB_ICONWARNING);
    const int t = dlg.m_nTowerIndex, k = dlg.m_nPointIndex;
    if (t >= 0 && t < int(m_towers.size())) {
        const CTowerRecord &tower = m_towers[std::size_t(t)];
        m_nTargetKind =
            dlg.m_nAction == CTowerViewDlg::kPointStake ? towerguide::PointTarget : towerguide::LineTarget;
        m_line.start = tower.centre.point;
        // Both targets get the tower and the point whichever kind was chosen. The active flags
        // below decide which one counts, and exactly one of them is set.
        m_target.nTowerIndex = m_nLineTower = t;
        m_target.nPointIndex = m_nLinePoint = k;
        if (m_nTargetKind == towerguide::LineTarget) {
            m_target.point.name.Empty();
            if (k >= 1 && k <= CTowerRecord::kPointCount)
                m_line.end = tower.PointAt(k);
            m_bLineActive = TRUE;
            m_target.bActive = FALSE;
        } else {
            m_target.tower = tower;
            // A point number outside the tower falls back to 0, the centre.
            m_target.point = tower.PointAt(k >= 0 && k <= CTowerRecord::kPointCount ? k : 0);
            m_target.bActive = TRUE;
            m_bLineActive = FALSE;
        }
        m_prompt.toneGiven = 0;
    }
    Invalidate(TRUE);
}

void CTowerStakeoutDlg::OnStakeFile() {
    CStakeLibraryDlg dlg(this);
    dlg.SetFileName(m_strCurLayoutFileName);
    if (dlg.DoModal() != IDOK)
        return;
    m_stakes = dlg.m_stakes;
    // The pick is an index into a list that may just have been replaced.
    m_bPicked = FALSE;
    if (dlg.GetFileName() != m_strCurLayoutFileName) {
        // Must be set before the calls below: LoadResults and LoadTowerFile derive their paths
        // from it.
        m_strCurLayoutFileName = dlg.GetFileName();
        SaveSettings();
        LoadResults();
        LoadTowerFile();
        // The targets stay, but their places in the old file's tower list mean nothing in the new one.
        m_target.nTowerIndex = -1;
        m_nLineTower = -1;
    }
    Invalidate(TRUE);
}

void CTowerStakeoutDlg::OnSettings() {
    CTowerSettingsDlg dlg(this);
    dlg.m_nShowAllLayoutPoint = m_nShowAllLayoutPoint;
    dlg.m_nShowRecordLayoutPoint = m_nShowRecordLayoutPoint;
    dlg.m_nSoundPrompt = m_nSoundPrompt;
    dlg.m_dMinLayoutPrompt = m_dMinLayoutPrompt;
    dlg.m_dMaxLayoutPrompt = m_dMaxLayoutPrompt;
    dlg.m_strCount = RecordedCountText(m_nShowSurveyPoint);
    dlg.m_nShowAllConstructions = m_nShowAllConstructions;
    dlg.m_nShowAllTGs = m_nShowAllTGs;
    dlg.m_nViewMode = m_nViewMode;
    dlg.m_nShowPlumb = m_nShowPlumb;
    dlg.m_nTowerEightMode = m_nTowerEightMode;
    if (dlg.DoModal() == IDOK) {
        m_nShowAllLayoutPoint = dlg.m_nShowAllLayoutPoint;
        m_nShowRecordLayoutPoint = dlg.m_nShowRecordLayoutPoint;
        m_nSoundPrompt = dlg.m_nSoundPrompt;
        m_dMinLayoutPrompt = dlg.m_dMinLayoutPrompt;
        m_dMaxLayoutPrompt = dlg.m_dMaxLayoutPrompt;
        m_nShowAllConstructions = dlg.m_nShowAllConstructions;
        m_nShowAllTGs = dlg.m_nShowAllTGs;
        m_nShowPlumb = dlg.m_nShowPlumb;
        m_nTowerEightMode = dlg.m_nTowerEightMode;
        m_nShowSurveyPoint = RecordedCountOfText(dlg.m_strCount);
        // With the sound switched on, the tone counts as not yet given, so the current target can
        // sound at the next epoch.
        if (m_nSoundPrompt)
            m_prompt.toneGiven = 0;
        SaveSettings();
    }
    // Stands outside the OK branch, so the view mode follows the dialog after Cancel too.
    // OnPositionUpdate reads it at the next epoch.
    m_nViewMode = dlg.m_nViewMode;
}

// ---- Template ----

void RegisterTowerStakeoutDialog() {
    platform::DialogTemplate dialog{
        TowerStakeoutDlgIds::IDD, L"", 0, 0, 184, 137, WS_POPUP, L"System", 8, {}};
    dialog.controls.push_back(
        {WC_STATIC, L"", UINT(TowerStakeoutDlgIds::IDC_DRAWING), 16, 0, 135, 100, SS_LEFT});
    const int left[] = {TowerStakeoutDlgIds::IDC_ZOOM_IN, TowerStakeoutDlgIds::IDC_ZOOM_OUT,
                        TowerStakeoutDlgIds::IDC_ZOOM_WINDOW, TowerStakeoutDlgIds::IDC_FIT,
                        TowerStakeoutDlgIds::IDC_STORE};
    const int inner[] = {TowerStakeoutDlgIds::IDC_TOWER_VIEW, TowerStakeoutDlgIds::IDC_ADD_TOWER,
                         TowerStakeoutDlgIds::IDC_ADD_PEG, TowerStakeoutDlgIds::IDC_DEFLECTION,
                         TowerStakeoutDlgIds::IDC_DISTANCE_HEIGHT};
    const int outer[] = {TowerStakeoutDlgIds::IDC_STAKE_FILE, TowerStakeoutDlgIds::IDC_SETTINGS,
                         TowerStakeoutDlgIds::IDC_RECEIVER_INFO, TowerStakeoutDlgIds::IDC_POINT_VIEW,
                         TowerStakeoutDlgIds::IDC_CLOSE};
    for (int i = 0; i < 5; ++i) {
        // Gives 1, 22, 43, 64 and 85; the last button ends at 100, level with the bottom of the
        // drawing. The captions are empty because the buttons are owner-drawn and their characters
        // come from the Buttons table.
        const int y = 1 + 21 * i;
        const DWORD style = BS_PUSHBUTTON | BS_OWNERDRAW;
        dialog.controls.push_back({WC_BUTTON, L"", UINT(left[i]), 1, y, 15, 15, style});
        dialog.controls.push_back({WC_BUTTON, L"", UINT(inner[i]), 151, y, 15, 15, style});
        dialog.controls.push_back({WC_BUTTON, L"", UINT(outer[i]), 167, y, 15, 15, style});
    }
    // Four rows of three label and value pairs under the graph.
    const struct {
        const wchar_t *caption;
        int labelId, valueId, column, row;
    } values[] = {
        {L"点名:", IDC_LABEL, TowerStakeoutDlgIds::IDC_NAME, 0, 0},
        {L"Dx:", TowerStakeoutDlgIds::IDC_MIDDLE1_LABEL, TowerStakeoutDlgIds::IDC_MIDDLE1, 1, 0},
        {L"状态:", IDC_LABEL, TowerStakeoutDlgIds::IDC_STATUS, 2, 0},
        {L"方位:", IDC_LABEL, TowerStakeoutDlgIds::IDC_AZIMUTH, 0, 1},
        {L"Dy:", TowerStakeoutDlgIds::IDC_MIDDLE2_LABEL, TowerStakeoutDlgIds::IDC_MIDDLE2, 1, 1},
        {L"HR:", IDC_LABEL, TowerStakeoutDlgIds::IDC_HR, 2, 1},
        {L"距离:", IDC_LABEL, TowerStakeoutDlgIds::IDC_DISTANCE, 0, 2},
        {L"Dh:", TowerStakeoutDlgIds::IDC_MIDDLE3_LABEL, TowerStakeoutDlgIds::IDC_MIDDLE3, 1, 2},
        {L"VR:", IDC_LABEL, TowerStakeoutDlgIds::IDC_VR, 2, 2},
        {L"中桩:", IDC_LABEL, TowerStakeoutDlgIds::IDC_CENTRE, 0, 3},
        {L"平距:", IDC_LABEL, TowerStakeoutDlgIds::IDC_HORIZONTAL, 1, 3},
        {L"高差:", IDC_LABEL, TowerStakeoutDlgIds::IDC_HEIGHT_DIFF, 2, 3},
    };
    // The rows start at 101, just under the drawing, and the last ends at 135 of 137. The columns
    // join without gaps: 1 + 20 + 42 = 63, 63 + 24 + 38 = 125, and 125 + 18 + 40 = 183 of 184. A
    // wider field has to take its room from a neighbour.
    const int rows[] = {101, 109, 118, 127};
    const struct { int x, labelWidth, valueWidth; } columns[] = {{1, 20, 42}, {63, 24, 38}, {125, 18, 40}};
    for (const auto &v : values) {
        const auto &c = columns[v.column];
        const int y = rows[v.row];
        // Fixed captions share IDC_LABEL. The three middle ones have ids of their own, because
        // ShowMiddleLabels has to find them to change their text.
        dialog.controls.push_back({WC_STATIC, v.caption, UINT(v.labelId), c.x, y, c.labelWidth, 8, SS_LEFT});
        dialog.controls.push_back(
            {WC_STATIC, L"", UINT(v.valueId), c.x + c.labelWidth, y, c.valueWidth, 8, SS_LEFT});
    }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
