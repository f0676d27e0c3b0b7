/*
 * Runs the screen for surveying against a chosen line: each receiver epoch reaches
 * OnPositionUpdate, is copied into m_state, is measured by m_guide and ends up as value texts, a
 * prompt band and figures drawn over the graph. Painting does more than draw, because DrawLines
 * also rebuilds the label lists that HitTest searches, so a tap can find just what the last paint
 * entered. A hit then feeds the measuring tool in progress, which gathers points in m_picked until
 * it has enough. The stores set the line context in the job store first and then go through
 * Record, which adds the point to the screen and may remember it for the interval and height
 * difference. m_lines, the guide's index and the file path belong together and have to change
 * together, as the line library handler does.
 */
#include "korvel/survey/CLineSurveyDlg.h"

#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "korvel/geometry/SurveyTools.h"
#include "korvel/job/GraphText.h"
#include "korvel/job/KorvelSystemParam.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/CDaohengStoreDlg.h"
#include "korvel/record/CJobStore.h"
#include "korvel/res/KorvelResource.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "korvel/stakeout/SurveyDialogs.h"
#include "korvel/survey/SurveyOffsetDlgs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TextInRoom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF AlarmColour = RGB(200, 0, 0);
constexpr COLORREF OffsetColour = RGB(0, 0, 200);
constexpr int TextHeight = 14, TextWidth = 15;
// Compared with a strict less-than, so a tap at a distance of 4 hits and one at 5 misses.
constexpr int HitDistance = 5;
// LoadSettings and SaveSettings must name the same file, or saved values would not come back.
constexpr const wchar_t *SettingsFile = L"kvrecauto";
constexpr int DesignFormatType = 0, PlainPointType = 2;
// These are compared with the result of the host's TranslateKey, not with the raw key code of the
// message.
constexpr int TerrainKey = 'C', OffsetKey = 221, RestartTrackingKey = 132, DataVerifyKey = 133,
              StorageSettingsKey = 'S';

using Ids = LineSurveyDlgIds;
using F = CLineSurveyDlg;

// The fifteen buttons in the table's order: the zooms and fit, the two offset stores, library, settings,
// receiver information, close and the five measuring tools.
constexpr ScreenButton Buttons[] = {
    {Ids::IDC_ZOOM_IN, L"放"},          {Ids::IDC_ZOOM_OUT, L"缩"},
    {Ids::IDC_ZOOM_WINDOW, L"窗"},      {Ids::IDC_FIT, L"全"},
    {Ids::IDC_OFFSET_DIRECTION, L"向"}, {Ids::IDC_LIBRARY, L"库"},
    {Ids::IDC_SETTINGS, L"设"},         {Ids::IDC_RECEIVER_INFO, L"信"},
    {Ids::IDC_OFFSET_LINE, L"偏"},      {Ids::IDC_CLOSE, L"退"},
    {Ids::IDC_TOOL_OFFSET, L"垂"},      {Ids::IDC_TOOL_DISTANCE, L"距"},
    {Ids::IDC_TOOL_DEFLECTION, L"角"},  {Ids::IDC_TOOL_BISECTOR, L"分"},
    {Ids::IDC_TOOL_CHAIN, L"长"},
};

// The value texts with their statics, in drawing order (the satellite count has none of its own).
constexpr std::pair<int, CLineSurveyDlg::ValueField> Fields[] = {
    {Ids::IDC_LINE_NAME, F::kLineName},
    {Ids::IDC_DX, F::kDx},
    {Ids::IDC_DY, F::kDy},
    {Ids::IDC_OFFSET, F::kOffset},
    {Ids::IDC_START_DISTANCE, F::kStartDistance},
    {Ids::IDC_END_DISTANCE, F::kEndDistance},
    {Ids::IDC_STATUS, F::kStatus},
    {Ids::IDC_HR, F::kHr},
    {Ids::IDC_VR, F::kVr},
    {Ids::IDC_MILEAGE, F::kMileage},
    {Ids::IDC_INTERVAL, F::kInterval},
    {Ids::IDC_HEIGHT_DIFF, F::kHeightDiff},
};

// The name is padded to eight characters so that the codes line up; a longer name pushes the code
// to the right and is not cut.
CString PointLine(const wchar_t *which, const CCoordPoint &p) {
    CString text;
    text.Format(L"%s: %-8s  编码: %s", which, p.name, p.code);
    return text;
}

CString XyLine(const CCoordPoint &p) {
    CString text;
    text.Format(L"x: %10.3f  y: %10.3f", p.x, p.y);
    return text;
}

// Modal, so the caller goes on after the surveyor closes the result. The longest list passed here
// is the deflection's, with ten lines; a new line has to stay within the twelve of the template.
void ShowResult(const std::vector<CString> &lines, CWnd *parent) {
    CCalcResultDlg dlg(parent);
    dlg.m_lines = lines;
    dlg.DoModal();
}

// Without a host the height is 0, so subtracting it leaves the receiver's height as it is.
double RoverAntennaHeight() {
    return ScreenHost() ? ScreenHost()->SystemParam().szdRoverAntH : 0.0;
}

} // namespace

// The zoom and close buttons have no entry here, so their clicks are looked up in the map of
// CStakeScreenDlg.
BEGIN_MESSAGE_MAP(CLineSurveyDlg, CStakeScreenDlg)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_POSITION_UPDATE, OnPositionUpdate)
ON_BN_CLICKED(IDC_FIT, OnFit)
ON_BN_CLICKED(IDC_RECEIVER_INFO, OnReceiverInfo)
ON_BN_CLICKED(IDC_LIBRARY, OnLineLibrary)
ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
ON_BN_CLICKED(IDC_OFFSET_LINE, OnOffsetAlongLine)
ON_BN_CLICKED(IDC_OFFSET_DIRECTION, OnOffsetAlongDirection)
ON_BN_CLICKED(IDC_TOOL_OFFSET, OnOffsetTool)
ON_BN_CLICKED(IDC_TOOL_DISTANCE, OnDistanceTool)
ON_BN_CLICKED(IDC_TOOL_DEFLECTION, OnDeflectionTool)
ON_BN_CLICKED(IDC_TOOL_BISECTOR, OnBisectorTool)
ON_BN_CLICKED(IDC_TOOL_CHAIN, OnChainLengthTool)
END_MESSAGE_MAP()

CLineSurveyDlg::CLineSurveyDlg(CWnd *parent) : CStakeScreenDlg(IDD, parent) {}

// The settings are read before the path is looked at, so a path restored from them is the one
// opened. The results are read after the lines, from the path ResultPath derives from the same
// file name.
BOOL CLineSurveyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpScreen(Buttons);
    ClearValues();
    LoadSettings();
    m_strCurLayoutFileName.Trim();
    if (!m_strCurLayoutFileName.IsEmpty()) {
        // A remembered path whose file is gone is kept, but both lists stay empty; FitToData then
        // has nothing to take and leaves the view alone.
        if (platform::FileExists(m_strCurLayoutFileName)) {
            m_lines = LoadStakeLines(m_strCurLayoutFileName);
            m_storedPoints = LoadStakeResults(ResultPath());
        }
        FitToData();
    }
    return TRUE;
}

// Writes the settings on closing when a last stored point is held. Changes made in the settings
// dialog or by choosing another line file do not depend on this, because those handlers save at
// once.
void CLineSurveyDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (m_bSaveCor)
        SaveSettings();
}

CString CLineSurveyDlg::ResultPath() const {
    // Without a line file there is no result file (not a bare "kcr" in the working folder).
    if (m_strCurLayoutFileName.IsEmpty())
        return CString();
    return stakefiles::ResultPathOf(m_strCurLayoutFileName, L"kcr");
}

// Reading and writing both go through ForEachSetting, so a setting added there is loaded and saved
// alike.
void CLineSurveyDlg::LoadSettings() {
    ReadStakeSettings(SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

void CLineSurveyDlg::SaveSettings() {
    WriteStakeSettings(SettingsFile, [this](auto visit) { ForEachSetting(visit); });
}

// Reports its own failures, so a caller need not show another message. The lines in memory stay as
// they are when the write fails.
bool CLineSurveyDlg::WriteLineFile() {
    if (m_strCurLayoutFileName.IsEmpty()) {
        platform::ShowMessageBox(L"直线库文件名为空，保存失败!", L"提示", MB_OK);
        return false;
    }
    CWaitCursor wait;
    if (stakefiles::SaveLineFile(m_strCurLayoutFileName, m_lines))
        return true;
    platform::ShowMessageBox(stakefiles::WriteFailedText(m_strCurLayoutFileName), L"提示",
                             MB_OK | MB_ICONWARNING);
    return false;
}

LinePromptSettings CLineSurveyDlg::PromptSettings() const {
    // The values are matched by position, minimum before maximum; reordering the members of
    // LinePromptSettings means reordering this list too.
    return {m_dMinPrompt, m_dMaxPrompt, m_nSoundPrompt, m_nIntMilPrompt, m_dIntMileage};
}

// ---- Values ----

void CLineSurveyDlg::FormatValues() {
    // The guide fills its texts first; the status and the two figures of the last stored point are
    // put in afterwards, since they come from this class.
    m_guide.FormatTexts(m_texts, m_state, m_nShowPlumb, true);
    m_texts[kStatus] = m_state.strSolution; // joined with the satellites when drawn
    if (m_bSaveCor) {
        m_texts[kInterval].Format(L"%.3f", m_dIntervalDistance);
        m_texts[kHeightDiff].Format(L"%.3f", m_dHeightDiff);
    } else {
        // With no stored point the two figures are blank, because 0.000 would read as standing
        // exactly on it.
        m_texts[kInterval].Empty();
        m_texts[kHeightDiff].Empty();
    }
}

// The satellite count survives, so an invalid epoch can still show it. A caller that wants the
// count gone as well empties it itself, as the tap handler does.
void CLineSurveyDlg::ClearValues() {
    for (int f = 0; f < kValueFields; ++f)
        if (f != kSatellites)
            m_texts[f].Empty();
}

void CLineSurveyDlg::ShowValues() {
    const BOOL alarm = m_state.nValid && StakeStatusAlarm(m_state);
    for (const auto &[id, field] : Fields) {
        CString text = m_texts[field];
        COLORREF colour = kNormalTextColour;
        if (field == kStatus) {
            // The no-data text appears when both parts are empty. With a count of 9 and no status
            // the result is "(9)", and with the status RTK it is "(9)RTK".
            text =
                m_texts[kSatellites].IsEmpty() && m_texts[kStatus].IsEmpty()
                    ? CString(L"无数据")
                    : FormatString(L"(%s)%s", m_texts[kSatellites].GetString(), m_texts[kStatus].GetString());
            if (alarm)
                colour = AlarmColour;
        } else if (field == kOffset) {
            colour = OffsetColour;
        }
        DrawScreenText(GetDlgItem(id), text, TextHeight, colour, DT_LEFT, TextWidth);
    }
}

void CLineSurveyDlg::ComputeLastStoredValues() {
    // Kept whether or not a line is current: the surveyor walks from the last stored point either way.
    if (!m_bSaveCor) {
        m_dIntervalDistance = m_dHeightDiff = 0.0;
        return;
    }
    // Plan distance, without the height: from a stored point at (100, 200) to a position at (103,
    // 204) it is 5.000.
    m_dIntervalDistance = std::hypot(m_state.dX - m_dSaveCorX, m_state.dY - m_dSaveCorY);
    // The antenna height comes off the live height, while the stored height is used as it was
    // recorded: 52.0 now, 48.5 stored and an antenna of 1.8 give 1.7.
    m_dHeightDiff = (m_state.dH - m_dSaveCorH) - RoverAntennaHeight();
}

// The message carries a pointer to the epoch, which is copied whole, so nothing here needs the
// sender's object after the return. Three cases follow: an invalid epoch clears the values, a
// valid one without a position keeps the line and status, and a full one is measured and drawn.
LRESULT CLineSurveyDlg::OnPositionUpdate(WPARAM state, LPARAM) {
    const auto *live = reinterpret_cast<const CReceiverState *>(state);
    // An epoch can arrive before the graph is attached; it is dropped, since everything below
    // draws or formats for the screen.
    if (!live || !m_screen.IsAttached())
        return 0;
    m_state = *live;
    if (!m_state.nValid) {
        ClearValues();
        ShowValues();
        return 0;
    }
    if (!EpochHasPosition(m_state)) {
        ShowWithoutPosition();
        return 0;
    }
    ++m_nEpochs;
    // The texts show the values of the epoch before, then the new ones are computed; after an epoch
    // without a position there are none before, and this epoch's own are shown.
    const bool own = m_bNoPositionBefore;
    m_bNoPositionBefore = false;
    if (!own) {
        FormatValues();
        ShowValues();
    }
    m_screen.Prepare();
    // Reset for each measured epoch, so the count stays 0 when no band is drawn.
    m_nBandSegments = 0;
    // Comes before the formatting of the epoch's own values, which prints the interval and height
    // difference worked out here.
    ComputeLastStoredValues();
    // Updates the guide's values and tells whether a prompt band is due. SendDeflectionData reads
    // those values, so it has to come after this call.
    const bool band = m_guide.Compute(m_state.dX, m_state.dY, PromptSettings());
    if (own) {
        FormatValues();
        ShowValues();
    }
    if (band) {
        // The block ends the life of this device context before the epoch and the overlays are
        // drawn; DrawOverlays opens its own.
        CClientDC dc(&m_screen.Drawing());
        m_nBandSegments = m_guide.DrawPromptBand(dc, m_screen.Canvas(), m_dMinPrompt, m_dMaxPrompt);
    }
    SendDeflectionData();
    // The position is followed when the view mode is 0. Invalidate merely marks the window for
    // painting, so the marker and overlays below are still drawn for this epoch and the full
    // repaint comes afterwards.
    if (!m_nViewMode && m_guide.FollowPosition(m_screen.Canvas(), m_state.dX, m_state.dY, m_state.dH))
        Invalidate(TRUE);
    m_screen.DrawEpoch(m_state);
    DrawOverlays();
    return 0;
}

void CLineSurveyDlg::ShowWithoutPosition() {
    // The line, the status and the precision stay; no figure, band, tone, view or marker is worked from
    // the epoch, and the deflection dialog keeps the last position's measurement.
    FormatValues();
    // Emptied after FormatValues, which would otherwise write the figures back.
    for (ValueField f : {kDx, kDy, kOffset, kStartDistance, kEndDistance, kMileage, kInterval, kHeightDiff})
        m_texts[f].Empty();
    ShowValues();
    m_screen.Prepare();
    m_screen.DrawEpochWithoutPosition(m_state);
    // Makes the next epoch with a position show its own figures at once and not those from before
    // the gap.
    m_bNoPositionBefore = true;
}

// Copies the epoch and the guide's values into one record and sends its address to the open
// deflection window. SendMessage returns after the window has handled the message, and the record
// is a member, so the address holds for the whole call.
void CLineSurveyDlg::SendDeflectionData() {
    if (g_bDeflectionOpen != 1 || !g_hDeflectionWnd)
        return;
    const stakeguide::LineValues &v = m_guide.Values();
    CLineMeasurement &m = m_measurement;
    m.nValid = m_state.nValid;
    m.dPdop = m_state.dPdop;
    m.dHdop = m_state.dHdop;
    m.dVdop = m_state.dVdop;
    m.nSatInView = m_state.nGpsInView;
    m.nSatUsed = m_state.nSatUsed;
    m.dHrms = m_state.dLatSigma;
    m.dVrms = m_state.dHgtSigma;
    m.strStatus = m_state.strSolution;
    m.nYear = m_state.nYear;
    m.nMonth = m_state.nMonth;
    m.nDay = m_state.nDay;
    m.nHour = m_state.nHour;
    m.nMinute = m_state.nMinute;
    m.nSecond = m_state.nSecond;
    m.dX = m_state.dX;
    m.dY = m_state.dY;
    m.dH = m_state.dH;
    m.bValuesValid = v.valid ? 1 : 0;
    m.bFootInside = v.footInside ? 1 : 0;
    m.dOffset = v.offset;
    // The side is carried by the sign: a start distance of 12.5 goes out as -12.5 when beforeStart
    // is set, and the end distance does the same with beyondEnd.
    m.dToStart = v.beforeStart ? -v.startDistance : v.startDistance;
    m.dToEnd = v.beyondEnd ? -v.endDistance : v.endDistance;
    m.dAlongFromStart = v.alongFromStart;
    m.dAlongFromEnd = v.alongFromEnd;
    m.dMileage = v.mileage;
    ::SendMessage(g_hDeflectionWnd, WM_DEFLECTION_DATA, WPARAM(&m), 0);
}

// Draws up to three figures at the lower left of the graph: distance and height difference to the
// specified point, and the angle against the current line. The two groups are switched separately.
// The texts are emptied before the early return, so none is left over from a figure that has been
// turned off.
void CLineSurveyDlg::DrawOverlays() {
    const bool specified = m_bDisFloatDisHgt != 0;
    const bool angle = m_guide.HasLine() && m_nShowAngle;
    for (CString &text : m_strOverlay)
        text.Empty();
    if (!specified && !angle)
        return;
    CClientDC dc(&m_screen.Drawing());
    const CRect area(m_screen.Canvas().m_rcClient);
    CFont font;
    font.CreatePointFont(80, L"宋体");
    // The font is a local object, so the old one is put back before the method ends; a font must
    // not be deleted while a device context still holds it.
    CFont *old = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (specified) {
        const double d = std::hypot(m_state.dX - m_dDisFloatX, m_state.dY - m_dDisFloatY);
        // The antenna height is taken off just when the system parameter asks for it: 52.0 against
        // a specified height of 50.0 gives 2.000 without it and 0.200 with an antenna of 1.8.
        const bool antenna = ScreenHost() && ScreenHost()->SystemParam().nUseAntHgt;
        const double dh = (antenna ? m_state.dH - RoverAntennaHeight() : m_state.dH) - m_dDisFloatH;
        // The boxes are twelve pixels high and stacked upwards from the bottom edge. With the
        // bottom at 240 the height difference takes 216 to 228, the distance 204 to 216 and the
        // angle 192 to 204.
        CRect dhBox(area.left + 1, area.bottom - 24, area.left + 81, area.bottom - 12);
        CRect dBox(area.left + 1, area.bottom - 36, area.left + 81, area.bottom - 24);
        m_strOverlay[0] = FormatString(L"%.3fm", d);
        m_strOverlay[1] = FormatString(L"%.3fm", dh);
        // A figure wider than its box shows the overflow mark: cut at the box's edge it would read as
        // another.
        dc.DrawText(platform::TextInRoom(dc, m_strOverlay[1], dhBox.Width()), &dhBox,
                    DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        dc.DrawText(platform::TextInRoom(dc, m_strOverlay[0], dBox.Width()), &dBox,
                    DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    if (angle) {
        const CStakeLine &l = m_guide.Line();
        // The line's start and end give the reference direction and the current position is the
        // third point, the same argument order as in the measuring tools.
        const double a = geodesy::DeflectionDegrees(l.start.x, l.start.y, l.end.x, l.end.y, m_state.dX,
                                                    m_state.dY, geodesy::kKorvelRadToDeg);
        CRect box(area.left + 1, area.bottom - 48, area.left + 121, area.bottom - 36);
        m_strOverlay[2] = CString(surveytools::DeflectionSide(a)) + FormatDegreesDms(a, 1);
        dc.DrawText(platform::TextInRoom(dc, m_strOverlay[2], box.Width()), &box,
                    DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    dc.SetBkMode(oldMode);
    dc.SelectObject(old);
}

// ---- View ----

void CLineSurveyDlg::FitToData() {
    m_screen.Prepare();
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](const CCoordPoint &p) {
        // The first point sets all four bounds. Starting from the zeros would stretch the box to
        // the origin: a single x of 500000 must give 500000 to 500000, not 0 to 500000.
        minX = any ? std::min(minX, p.x) : p.x;
        maxX = any ? std::max(maxX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        maxY = any ? std::max(maxY, p.y) : p.y;
        // Set last, because the four lines above still need to know whether this is the first
        // point.
        any = true;
    };
    if (m_nShowAllLayoutLine)
        for (const CStakeLine &l : m_lines) {
            take(l.start);
            take(l.end);
        }
    const int count = int(m_storedPoints.size());
    if (m_nShowRecordLayoutPoint && count >= 2) {
        // Index of the first of the last m_nShowSurveyPoint points, where -1 means all. Of 30
        // stored points, a count of 10 starts at 20, and a count of 50 would be negative and
        // starts at 0.
        const int first =
            m_nShowSurveyPoint == -1 || count - m_nShowSurveyPoint < 0 ? 0 : count - m_nShowSurveyPoint;
        for (int i = first; i < count; ++i)
            take(m_storedPoints[std::size_t(i)]);
    }
    // The current line counts even when the other lines are hidden, since DrawLines draws it in
    // both modes.
    if (m_guide.HasLine()) {
        take(m_guide.Line().start);
        take(m_guide.Line().end);
    }
    if (any && ZoomCanvasToBox(m_screen.Canvas(), minX, maxX, minY, maxY))
        Invalidate(TRUE);
}

// Draws the lines and stored points and, in the same pass, rebuilds m_drawnLines and
// m_storedLabels for HitTest. The labels hold screen positions, so they fit the canvas just as it
// was at this paint.
void CLineSurveyDlg::DrawLines(CDC &dc) {
    m_drawnLines.clear();
    const CGraphCanvas &canvas = m_screen.Canvas();
    // Enters and draws one line. The index is kept with both ends so that GetHitPoint can fetch
    // the real coordinates from m_lines; the label's own position may be where the line was
    // clipped.
    const auto enter = [&](int index, const CStakeLine &line, bool always) {
        POINT a{}, b{};
        CPoint p1, p2;
        const bool visible = ClipLineToCanvas(canvas, line, &a, &b, &p1, &p2);
        if (!visible && !always)
            return;
        if (!visible) {
            // The line has no visible part, so the unclipped screen ends are used. This is reached
            // for the current line alone, which is drawn regardless.
            p1 = CPoint(a.x, a.y);
            p2 = CPoint(b.x, b.y);
        }
        m_drawnLines.push_back({index,
                                {line.start.name, CString(), p1.x, p1.y, index},
                                {line.end.name, CString(), p2.x, p2.y, index}});
        DrawNamedLine(dc, p1, p2, POINT{p1.x, p1.y}, POINT{p2.x, p2.y}, line.start.name, line.end.name);
    };
    if (m_nShowAllLayoutLine) {
        // Comparing with the guide's index relies on that index belonging to the present m_lines.
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            enter(int(i), m_lines[i], m_guide.HasLine() && int(i) == m_guide.Index());
    } else if (m_guide.HasLine()) {
        POINT a{}, b{};
        CPoint p1, p2;
        const CStakeLine &line = m_guide.Line();
        if (ClipLineToCanvas(canvas, line, &a, &b, &p1, &p2)) {
            // In this mode the line is entered for tapping when part of it is visible; otherwise
            // it is drawn but a tap cannot find it.
            m_drawnLines.push_back({m_guide.Index(),
                                    {line.start.name, CString(), p1.x, p1.y, m_guide.Index()},
                                    {line.end.name, CString(), p2.x, p2.y, m_guide.Index()}});
        } else {
            p1 = CPoint(a.x, a.y);
            p2 = CPoint(b.x, b.y);
        }
        DrawNamedLine(dc, p1, p2, POINT{p1.x, p1.y}, POINT{p2.x, p2.y}, line.start.name, line.end.name);
    }
    m_storedLabels.clear();
    if (m_nShowRecordLayoutPoint)
        m_storedLabels = StoredPointLabels(m_storedPoints, m_nShowSurveyPoint, canvas);
    for (CPointLabel &label : m_storedLabels) {
        // The points are drawn without their text. Position and index stay in the label, and that
        // is all HitTest and GetHitPoint use.
        label.text.Empty();
        DrawStoredPointLabel(&dc, label);
    }
}

void CLineSurveyDlg::OnPaint() {
    // Needed although nothing is drawn through it: constructing it validates the window, and
    // without that Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    // The repaint wipes the selection box, so it is forgotten here. Otherwise the next HitTest
    // would invert the old place to erase a box that is gone, and so draw one.
    m_rcSelection = RECT{-1, -1, -1, -1};
    m_screen.DrawStill([this](CDC &dc) { DrawLines(dc); }, false);
    ShowValues();
}

void CLineSurveyDlg::OnFit() {
    FitToData();
}

// ---- Taps ----

void CLineSurveyDlg::DrawSelectionBox(CDC &dc) const {
    const RECT &r = m_rcSelection;
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
}

// Finds the label under a tap and moves the selection box to it. Line ends are tried before stored
// points, so an end wins where both lie close together; among lines the first drawn wins, and its
// start is tried before its end.
bool CLineSurveyDlg::HitTest(POINT pt) {
    // The kind of hit is not reset here and keeps its old value after a miss, so m_bHit has to be
    // checked before m_nHitKind is read.
    m_bHit = 0;
    m_nHitIndex = -1;
    m_nHitEnd = -1;
    POINT at{};
    for (const CLineLabel &l : m_drawnLines) {
        if (CGraphCanvas::PixelDistance(l.start.x, l.start.y, pt.x, pt.y) < HitDistance) {
            m_bHit = 1, m_nHitKind = 0, m_nHitIndex = l.index, m_nHitEnd = 0;
            at = POINT{l.start.x, l.start.y};
        } else if (CGraphCanvas::PixelDistance(l.end.x, l.end.y, pt.x, pt.y) < HitDistance) {
            m_bHit = 1, m_nHitKind = 0, m_nHitIndex = l.index, m_nHitEnd = 1;
            at = POINT{l.end.x, l.end.y};
        }
        if (m_bHit)
            break;
    }
    if (!m_bHit)
        for (const CPointLabel &l : m_storedLabels)
            if (CGraphCanvas::PixelDistance(l.x, l.y, pt.x, pt.y) < HitDistance) {
                // Kind 2 means the index counts in m_storedPoints; kind 0 above means it counts in
                // m_lines.
                m_bHit = 1, m_nHitKind = 2, m_nHitIndex = l.index, m_nHitEnd = -1;
                at = POINT{l.x, l.y};
                break;
            }
    CClientDC dc(&m_screen.Drawing());
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *oldPen = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_NOT);
    // A left edge of -1 stands for no box on the screen.
    if (m_rcSelection.left != -1)
        DrawSelectionBox(dc); // the old box goes
    if (m_bHit) {
        // The box reaches four pixels to each side: a label at (100, 60) gives 96 to 104 by 56 to
        // 64.
        m_rcSelection = RECT{at.x - 4, at.y - 4, at.x + 4, at.y + 4};
        DrawSelectionBox(dc);
    } else {
        m_rcSelection = RECT{-1, -1, -1, -1};
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
    return m_bHit != 0;
}

// Turns the last hit into the point with its full coordinates. On false the caller's point is left
// untouched.
bool CLineSurveyDlg::GetHitPoint(CCoordPoint *point) const {
    if (!m_bHit)
        return false;
    if (m_nHitKind == 0) {
        // The index was taken at the last paint, and the list may have been replaced since, so the
        // range is checked again.
        if (m_nHitIndex < 0 || m_nHitIndex >= int(m_lines.size()))
            return false;
        const CStakeLine &l = m_lines[std::size_t(m_nHitIndex)];
        *point = m_nHitEnd == 0 ? l.start : l.end;
        return true;
    }
    if (m_nHitIndex < 0 || m_nHitIndex >= int(m_storedPoints.size()))
        return false;
    *point = m_storedPoints[std::size_t(m_nHitIndex)];
    return true;
}

// The canvas sees the tap first. While a zoom window or a band is active the tap belongs to it and
// selects nothing.
void CLineSurveyDlg::OnLButtonDown(UINT, CPoint point) {
    CHitPoint canvasHit;
    if (m_screen.StylusDown(point, &canvasHit))
        Invalidate(TRUE);
    const CGraphCanvas &canvas = m_screen.Canvas();
    if (canvas.m_bZoomWindow || canvas.m_bBandActive)
        return;
    POINT pt = point;
    if (!canvas.PtInCanvas(&pt))
        return;
    if (HitTest(pt)) {
        // The tapped point borrows the value fields: its x and y go into the Dx and Dy fields and
        // its height into the mileage field, until an epoch writes the texts again.
        ClearValues();
        m_texts[kSatellites].Empty();
        CCoordPoint p;
        if (GetHitPoint(&p)) {
            m_texts[kLineName] = p.name;
            m_texts[kDx].Format(L"%.3f", p.x);
            m_texts[kDy].Format(L"%.3f", p.y);
            m_texts[kMileage].Format(L"%.3f", p.h);
        }
        ShowValues();
    }
    // The tool is also run after a miss; its steps then return false, so it stays armed and waits
    // for the next tap.
    if (m_nTool != kNoTool && RunToolStep()) {
        m_nTool = kNoTool;
        m_picked.clear();
        m_tappedEnds.clear();
    }
}

// ---- Measuring tools ----

void CLineSurveyDlg::StartTool(Tool tool) {
    m_nTool = tool;
    m_texts[kStatus] = L"请选择第一点";
    m_texts[kSatellites].Empty();
    m_picked.clear();
    if (tool == kChainTool)
        m_tappedEnds.clear();
    ShowValues();
}

void CLineSurveyDlg::OnOffsetTool() {
    const int answer = platform::ShowMessageBox(L"选择'是'与当前直线的垂距,选择'否'任意点与任意直线的垂距",
                                                L"提示", MB_YESNO | MB_ICONQUESTION);
    // Kept for MeasureOffset, which runs at a later tap.
    m_nOffsetToCurrentLine = answer == IDYES ? 1 : 0;
    StartTool(kOffsetTool);
}

void CLineSurveyDlg::OnDistanceTool() {
    StartTool(kDistanceTool);
}

void CLineSurveyDlg::OnDeflectionTool() {
    StartTool(kDeflectionTool);
}

void CLineSurveyDlg::OnBisectorTool() {
    StartTool(kBisectorTool);
}

void CLineSurveyDlg::OnChainLengthTool() {
    StartTool(kChainTool);
}

// True means the measurement is over, whether it gave a result, failed or was cancelled; the
// caller then disarms the tool. False means it waits for another tap.
bool CLineSurveyDlg::RunToolStep() {
    switch (m_nTool) {
    case kOffsetTool:
        return MeasureOffset();
    case kDistanceTool:
        return MeasureDistance();
    case kDeflectionTool:
        return MeasureDeflection();
    case kBisectorTool:
        return MeasureBisector();
    case kChainTool:
        return MeasureChainLength();
    default:
        return false;
    }
}

namespace {

// The prompt after a picked point: the second, then (for three-point tools) the third.
const wchar_t *NextPointPrompt(std::size_t picked) {
    return picked == 1 ? L"请选择第二点" : L"请选择第三点";
}

} // namespace

// Adds the tapped point and returns true once the needed number is reached. False covers both a
// miss, where nothing is added, and a point taken with more to come, where the prompt moves on.
bool CLineSurveyDlg::TakePoint(std::size_t needed) {
    CCoordPoint hit;
    if (!GetHitPoint(&hit))
        return false;
    m_picked.push_back(hit);
    if (m_picked.size() >= needed)
        return true;
    m_texts[kStatus] = NextPointPrompt(m_picked.size());
    ShowValues();
    return false;
}

bool CLineSurveyDlg::MeasureOffset() {
    CCoordPoint hit;
    // Checked before the ends of the current line are added; a miss after that would leave them in
    // m_picked, and the next tap would add them again.
    if (!GetHitPoint(&hit))
        return false;
    if (m_nOffsetToCurrentLine) {
        // Against the current line: its two ends come first, so one tap completes the measurement.
        if (!m_guide.HasLine()) {
            platform::ShowMessageBox(L"当前没有放样线，请先打开线放样库选择放样线!", L"提示", MB_OK);
            m_picked.clear();
            return true;
        }
        // The order matters: the formulas below take the first two points as the line and the
        // third as the point measured.
        m_picked.push_back(m_guide.Line().start);
        m_picked.push_back(m_guide.Line().end);
    }
    if (!TakePoint(3))
        return false;
    // These refer into m_picked, so it may be cleared only after their last use; the same holds in
    // the other tools.
    const CCoordPoint &p0 = m_picked[0], &p1 = m_picked[1], &p2 = m_picked[2];
    double offset = 0.0;
    // Gives the size of the offset; its side comes from the deflection angle below. It fails when
    // both ends of the line are the same point, which leaves no direction to measure from.
    if (!surveytools::HeronOffset(p0, p1, p2, &offset)) {
        platform::ShowMessageBox(L"直线的起点和终点重合，无法计算垂距!", L"提示", MB_OK);
        m_picked.clear();
        return true;
    }
    const double r = geodesy::DeflectionDegrees(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, geodesy::kKorvelRadToDeg);
    ShowResult({L"计算偏距", PointLine(L"第一点", p0), XyLine(p0), PointLine(L"第二点", p1), XyLine(p1),
                PointLine(L"第三点", p2), XyLine(p2), CString(),
                FormatString(L"偏距:  %s%.3f", surveytools::DeflectionSide(r), offset)},
               this);
    m_picked.clear();
    return true;
}

bool CLineSurveyDlg::MeasureDistance() {
    if (!TakePoint(2))
        return false;
    const CCoordPoint &p0 = m_picked[0], &p1 = m_picked[1];
    const double d = std::hypot(p1.x - p0.x, p1.y - p0.y);
    ShowResult({L"计算平距高差:", PointLine(L"第一点", p0), XyLine(p0), PointLine(L"第二点", p1), XyLine(p1),
                CString(), FormatString(L"平距: %-10.3f  高差: %-10.3f", d, p1.h - p0.h)},
               this);
    m_picked.clear();
    return true;
}

// Measures how far the third point turns off the direction from the first to the second. The two
// distances shown are the legs from first to second and from second to third.
bool CLineSurveyDlg::MeasureDeflection() {
    if (!TakePoint(3))
        return false;
    const CCoordPoint &p0 = m_picked[0], &p1 = m_picked[1], &p2 = m_picked[2];
    const double r = geodesy::DeflectionDegrees(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, geodesy::kKorvelRadToDeg);
    const CString text = CString(surveytools::DeflectionSide(r)) + FormatDegreesDms(r, 1);
    ShowResult({L"计算偏转角:", PointLine(L"第一点", p0), XyLine(p0), PointLine(L"第二点", p1), XyLine(p1),
                PointLine(L"第三点", p2), XyLine(p2), CString(), FormatString(L"偏角:  %s", text.GetString()),
                FormatString(L"距离1: %-10.3f  距离2: %-10.3f", std::hypot(p1.x - p0.x, p1.y - p0.y),
                             std::hypot(p2.x - p1.x, p2.y - p1.y))},
               this);
    m_picked.clear();
    return true;
}

bool CLineSurveyDlg::MeasureBisector() {
    if (!TakePoint(3))
        return false;
    CBisectorDlg dlg(this);
    dlg.m_points[0] = m_picked[0];
    dlg.m_points[1] = m_picked[1];
    dlg.m_points[2] = m_picked[2];
    // Copied because m_picked is cleared on the next line, while the new lines still need the
    // vertex after the dialog.
    const CCoordPoint vertex = m_picked[1];
    m_picked.clear();
    if (dlg.DoModal() != IDOK)
        return true;
    bool added = false;
    // The inner and outer bisectors are taken separately, so one dialog can add none, one or two
    // lines, each starting at the vertex.
    if (dlg.m_bInnerValid) {
        // Added at the end of the list, so the indices of the existing lines, the guide's
        // included, keep their meaning.
        m_lines.push_back({vertex, dlg.m_innerResult, 0.0});
        added = true;
    }
    if (dlg.m_bOuterValid) {
        m_lines.push_back({vertex, dlg.m_outerResult, 0.0});
        added = true;
    }
    // The file is written once for both lines and is left alone when nothing was added.
    if (added)
        WriteLineFile();
    Invalidate(FALSE);
    return true;
}

bool CLineSurveyDlg::MeasureChainLength() {
    if (!m_bHit)
        return false;
    // A stored point belongs to no line, so it cannot be an end of the chain. False keeps the tool
    // armed and any first end already picked.
    if (m_nHitKind != 0) {
        platform::ShowMessageBox(L"选中的不是直线点，请选择直线点计算线长!", L"提示", MB_OK);
        return false;
    }
    CCoordPoint hit;
    if (!GetHitPoint(&hit))
        return false;
    m_picked.push_back(hit);
    // Kept in step with m_picked: ChainLength works from the line index and end, while the points
    // themselves are for the result text.
    m_tappedEnds.emplace_back(m_nHitIndex, m_nHitEnd);
    if (m_picked.size() < 2) {
        m_texts[kStatus] = NextPointPrompt(m_picked.size());
        ShowValues();
        return false;
    }
    double length = 0.0;
    const surveytools::ChainResult result =
        surveytools::ChainLength(m_lines, m_tappedEnds[0], m_tappedEnds[1], &length);
    if (result == surveytools::ChainResult::Discontinuous)
        platform::ShowMessageBox(L"选择的直线不连续，计算总线长失败!", L"提示", MB_OK);
    else if (result == surveytools::ChainResult::Ok)
        ShowResult({L"计算线总长:", PointLine(L"第一点", m_picked[0]), XyLine(m_picked[0]),
                    PointLine(L"第二点", m_picked[1]), XyLine(m_picked[1]), CString(),
                    FormatString(L"总长:  %.3f", length)},
                   this);
    // The tapped ends are cleared by OnLButtonDown once this has returned true.
    m_picked.clear();
    return true;
}

// ---- Storing ----

void CLineSurveyDlg::SetLineContext(const stakeguide::LineValues &v) {
    if (!ScreenHost())
        return;
    const CStakeLine &l = m_guide.Line();
    CJobStore &store = ScreenHost()->GetJobStore();
    if (!m_guide.HasLine()) {
        // The store keeps its context between points, so without a line it is overwritten with
        // zeros and empty names, not left alone.
        store.SetStakeContext(0.0, 0.0, 0.0, CString(), 0, 0.0, CString());
        return;
    }
    store.SetStakeContext(v.mileage, v.offset, 0.0, l.start.name, 0, l.start.h, l.end.name);
    // A point stored at an offset from the antenna (storage mode 1) has its own place on the line.
    store.SetStakeValuesAt([this](double x, double y, double) {
        const stakeguide::LineValues at = LineValuesAt(x, y);
        return CJobStore::StakeValues{at.mileage, at.offset, 0.0};
    });
}

// Without a line the result is a default LineValues, so callers need not check first.
stakeguide::LineValues CLineSurveyDlg::LineValuesAt(double x, double y) const {
    return m_guide.HasLine() ? stakeguide::ComputeLineValues(m_guide.Line(), x, y) : stakeguide::LineValues{};
}

// The state is taken by value, so the caller's epoch is unchanged. The six position fields are
// replaced, while the time, solution and precision stay those of the epoch.
CReceiverState CLineSurveyDlg::MovedState(CReceiverState state, double x, double y, double h, double lat,
                                          double lon, double height) {
    state.dX = x;
    state.dY = y;
    state.dH = h;
    state.dLat = lat;
    state.dLon = lon;
    state.dHgt = height;
    return state;
}

// The common end of the stores: sets the options, names the result file for the next store,
// records, and then shows the point. Returns FALSE without touching the screen's data when nothing
// was stored.
BOOL CLineSurveyDlg::Record(const CReceiverState &state, int mode, int type, int format, bool remember) {
    if (!ScreenHost())
        return FALSE;
    CJobStore &store = ScreenHost()->GetJobStore();
    store.SetRecordOptions(mode, type, format, CString(), 0, 0.0, CString());
    // Has to come before RecordPoint, since it applies to the next store.
    ListNextStoreIn(store, ResultPath());
    CStoredPoint stored;
    // Both answers are needed: the call can succeed and still report that no point was stored.
    if (!store.RecordPoint(state, &stored) || !stored.bStored)
        return FALSE;
    // Uses the coordinates that were really stored, which can differ from the epoch's when the
    // point is stored at an offset.
    AddStoredPoint({stored.strName, stored.dX, stored.dY, stored.dH, stored.strCode}, TRUE);
    // The remembered position is what the interval and height difference are measured from in the
    // following epochs.
    if (remember) {
        m_bSaveCor = 1;
        m_dSaveCorX = stored.dX;
        m_dSaveCorY = stored.dY;
        m_dSaveCorH = stored.dH;
    }
    return TRUE;
}

namespace {

int StorageMode() {
    return ScreenHost() ? ScreenHost()->SystemParam().nSaveType : 0;
}

} // namespace

// Stores the current position in the mode set in the system parameters. Automatic storage is
// refused with a message here; the other stores return silently in that mode.
void CLineSurveyDlg::StorePoint() {
    if (StorageMode() == korvel::kSaveAutomatic) {
        platform::ShowMessageBox(L"只有在主界面下才能自动存储，请选择其他存储方式！", L"信息提示", MB_OK);
        return;
    }
    // The place on the line the point is stored with: the line may have changed since the last epoch.
    SetLineContext(LineValuesAt(m_state.dX, m_state.dY));
    if (m_guide.HasLine() && ScreenHost())
        ScreenHost()->GetJobStore().SetCurrentLine(m_guide.Line().start.x, m_guide.Line().start.y,
                                                   m_guide.Line().start.h);
    // A copy, because OnPositionUpdate overwrites m_state and Record takes a reference: an epoch
    // handled during the store would otherwise change the point being recorded.
    const CReceiverState copy = m_state;
    Record(copy, StorageMode(), DesignFormatType, m_nSaveFormat, true);
}

// Uses the offset mode whatever storage mode is set, apart from automatic, which is refused.
void CLineSurveyDlg::StoreOffsetPoint() {
    if (StorageMode() == korvel::kSaveAutomatic)
        return;
    SetLineContext(LineValuesAt(m_state.dX, m_state.dY));
    const CReceiverState copy = m_state;
    Record(copy, korvel::kSaveOffset, DesignFormatType, m_nSaveFormat, true);
}

// Needs a host; PreTranslateMessage checks for one before it calls this.
void CLineSurveyDlg::StoreTerrainPoint() {
    if (StorageMode() == korvel::kSaveAutomatic)
        return;
    // No line context for a terrain point: the context of an earlier store must not stay with it.
    ScreenHost()->GetJobStore().SetStakeContext(0.0, 0.0, 0.0, CString(), 0, 0.0, CString());
    const CReceiverState copy = m_state;
    // The last argument leaves the remembered position alone, so the interval is still measured
    // from the last point stored by the other methods.
    Record(copy, StorageMode(), PlainPointType, 0, false);
}

// The offset stores record the computed point with the epoch the surveyor stood on when the dialog opened
// (its time and quality), and with the point's own mileage and offset against the current line; epochs
// that arrive while the dialog is open belong to the antenna, not to the point.
void CLineSurveyDlg::OnOffsetAlongLine() {
    if (StorageMode() == korvel::kSaveAutomatic || !ScreenHost())
        return;
    CReceiverState opened = m_state;
    // The result is worked out from the ends of a line and needs no fix of its own, so the copy is
    // marked valid whatever the epoch was.
    opened.nValid = 1;
    COffsetAlongLineDlg dlg(this);
    if (!m_strCurLayoutFileName.IsEmpty())
        dlg.SetLibraryPath(m_strCurLayoutFileName);
    if (dlg.DoModal() != IDOK)
        return;
    // Worked out at the computed point, not at the antenna, so the mileage and offset belong to
    // the place that is stored.
    const stakeguide::LineValues v = LineValuesAt(dlg.m_dResultX, dlg.m_dResultY);
    ScreenHost()->GetJobStore().SetStakeContext(v.mileage, v.offset, 0.0, dlg.m_strStartName, 0, 0.0,
                                                dlg.m_strEndName);
    // Reckoned from the line's ends, which are ground points: no antenna stands on it.
    ScreenHost()->GetJobStore().SetGroundPoint();
    // Normal mode is used whatever the setting, because the dialog has already worked out the
    // offset position.
    Record(MovedState(opened, dlg.m_dResultX, dlg.m_dResultY, dlg.m_dResultH, dlg.m_dResultLat,
                      dlg.m_dResultLon, dlg.m_dResultHgt),
           korvel::kSaveNormal, DesignFormatType, m_nSaveFormat, true);
}

void CLineSurveyDlg::OnOffsetAlongDirection() {
    if (!m_guide.HasLine()) {
        platform::ShowMessageBox(L"请先进入勘测库,选择当前放样线", L"", MB_OK);
        return;
    }
    if (StorageMode() == korvel::kSaveAutomatic)
        return;
    // Taken before the dialog opens, so the position given to the dialog and the epoch recorded
    // afterwards are the same.
    const CReceiverState opened = m_state;
    const CStakeLine &l = m_guide.Line();
    CDirOffsetDlg dlg(this);
    dlg.SetInputs(l.start.x, l.start.y, l.start.h, l.end.x, l.end.y, l.end.h, opened.dX, opened.dY,
                  opened.dH);
    if (dlg.DoModal() != IDOK)
        return;
    SetLineContext(LineValuesAt(dlg.m_dResultX, dlg.m_dResultY));
    Record(MovedState(opened, dlg.m_dResultX, dlg.m_dResultY, dlg.m_dResultH, dlg.m_dResultLat,
                      dlg.m_dResultLon, dlg.m_dResultHgt),
           korvel::kSaveNormal, DesignFormatType, m_nSaveFormat, true);
}

// ---- Lines, settings, keys ----

void CLineSurveyDlg::StepTarget(bool forward) {
    if (!m_guide.HasLine()) {
        platform::ShowMessageBox(L"当前没有放样线，请先打开线放样库选择放样线!", L"提示", MB_OK);
        return;
    }
    const int index = m_guide.Index();
    if (!forward && index <= 0) {
        platform::ShowMessageBox(L"当前放样线已经是第一条线！", L"提示", MB_OK);
        return;
    }
    if (forward && index >= int(m_lines.size()) - 1) {
        platform::ShowMessageBox(L"当前放样线已经是最后一条线！", L"提示", MB_OK);
        return;
    }
    const int next = forward ? index + 1 : index - 1;
    CStakeNextLineDlg dlg(this);
    dlg.m_line = m_lines[std::size_t(next)];
    dlg.m_strPrompt = forward ? L"确实要放下一条线吗?" : L"确实要放上一条线吗?";
    if (dlg.DoModal() != IDOK)
        return;
    m_guide.SetLine(m_lines, next);
}

void CLineSurveyDlg::OnReceiverInfo() {
    ShowReceiverInfo(
        L"当前模式:电力线勘测", ScreenHost() ? ScreenHost()->GetJobStore().GetPointFilePath() : CString(),
        L"\n按'A'键存储有效点或参考点\n按'C'键存储地形点\n按'B'键两次查看存储的坐标\n按'2'键放样下一条"
        L"线\n按'8'键放样上一条线\n");
}

void CLineSurveyDlg::OnLineLibrary() {
    CStakeLineLibDlg dlg(this, LineLibraryKind::Survey);
    if (!m_strCurLayoutFileName.IsEmpty())
        dlg.SetFilePath(m_strCurLayoutFileName);
    if (m_guide.HasLine())
        dlg.m_nSelectedIndex = m_guide.Index();
    if (dlg.DoModal() != IDOK)
        return;
    // The list is replaced first, because the guide is then given the new one, either with the
    // chosen index or to refresh the line it already has.
    m_lines = dlg.m_lines;
    if (dlg.m_bSelected)
        m_guide.SetLine(m_lines, dlg.m_nSelectedIndex);
    else
        m_guide.Refresh(m_lines);
    m_guide.RearmBand();
    if (dlg.GetFilePath() != m_strCurLayoutFileName) {
        // The path is set before the next two calls: the results are looked up from it, and the
        // settings are saved at once because closing the screen does not save them in every case.
        m_strCurLayoutFileName = dlg.GetFilePath();
        SaveSettings();
        m_storedPoints = LoadStakeResults(ResultPath());
    }
    FitToData();
    Invalidate(TRUE);
}

// Works on copies, which are taken back after OK. A new setting has to be added to both blocks, or
// it would be shown but not kept, or reset by the dialog.
void CLineSurveyDlg::OnSettings() {
    CSurveySettingsDlg dlg(this);
    dlg.m_dMinPrompt = m_dMinPrompt;
    dlg.m_dMaxPrompt = m_dMaxPrompt;
    dlg.m_nSoundPrompt = m_nSoundPrompt;
    dlg.m_nIntMilPrompt = m_nIntMilPrompt;
    dlg.m_dIntMileage = m_dIntMileage;
    dlg.m_nShowPlumb = m_nShowPlumb;
    dlg.m_nShowAngle = m_nShowAngle;
    dlg.m_nShowAllLayoutLine = m_nShowAllLayoutLine;
    dlg.m_nShowRecordLayoutPoint = m_nShowRecordLayoutPoint;
    dlg.m_nSaveFormat = m_nSaveFormat;
    dlg.m_bDisFloatDisHgt = m_bDisFloatDisHgt;
    dlg.m_strDisFloatName = m_strDisFloatName;
    dlg.m_dDisFloatX = m_dDisFloatX;
    dlg.m_dDisFloatY = m_dDisFloatY;
    dlg.m_dDisFloatH = m_dDisFloatH;
    dlg.m_nViewMode = m_nViewMode;
    // The count is edited as text and turned back into a number by RecordedCountOfText after OK.
    dlg.m_strCount = RecordedCountText(m_nShowSurveyPoint);
    // A cancelled dialog leaves everything as it was, the view mode included.
    if (dlg.DoModal() != IDOK)
        return;
    m_dMinPrompt = dlg.m_dMinPrompt;
    m_dMaxPrompt = dlg.m_dMaxPrompt;
    m_nSoundPrompt = dlg.m_nSoundPrompt;
    m_nIntMilPrompt = dlg.m_nIntMilPrompt;
    m_dIntMileage = dlg.m_dIntMileage;
    m_nShowPlumb = dlg.m_nShowPlumb;
    m_nShowAngle = dlg.m_nShowAngle;
    m_nShowAllLayoutLine = dlg.m_nShowAllLayoutLine;
    m_nShowRecordLayoutPoint = dlg.m_nShowRecordLayoutPoint;
    m_nSaveFormat = dlg.m_nSaveFormat;
    m_bDisFloatDisHgt = dlg.m_bDisFloatDisHgt;
    m_strDisFloatName = dlg.m_strDisFloatName;
    m_dDisFloatX = dlg.m_dDisFloatX;
    m_dDisFloatY = dlg.m_dDisFloatY;
    m_dDisFloatH = dlg.m_dDisFloatH;
    m_nViewMode = dlg.m_nViewMode;
    m_nShowSurveyPoint = RecordedCountOfText(dlg.m_strCount);
    m_guide.RearmBand();
    // Saved here because OnDestroy writes the settings just when a last stored point is held.
    SaveSettings();
    Invalidate(TRUE);
}

// TRUE swallows the key, so the two store keys handled here do not reach a control as well. FALSE
// lets the message go on to its window after the host has acted.
BOOL CLineSurveyDlg::PreTranslateMessage(MSG *msg) {
    if (!ScreenHost() || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    switch (ScreenHost()->TranslateKey(msg->message, UINT(msg->wParam))) {
    case TerrainKey:
        StoreTerrainPoint();
        return TRUE;
    case OffsetKey:
        StoreOffsetPoint();
        return TRUE;
    case RestartTrackingKey:
        ScreenHost()->RestartSatelliteTracking();
        return FALSE;
    case DataVerifyKey:
        ScreenHost()->ShowDataVerification();
        return FALSE;
    case StorageSettingsKey:
        ScreenHost()->EditStorageSettings();
        return FALSE;
    default:
        return CStakeScreenDlg::PreTranslateMessage(msg);
    }
}

// ---- Template ----

void RegisterLineSurveyDialogs() {
    platform::DialogTemplate dialog{Ids::IDD, L"", 0, 0, 184, 137, WS_POPUP, L"System", 8, {}};
    dialog.controls.push_back({WC_STATIC, L"", UINT(Ids::IDC_DRAWING), 16, 0, 150, 80, SS_LEFT});
    // Eight buttons down the left edge, seven down the right, in the table's order.
    for (std::size_t i = 0; i < std::size(Buttons); ++i) {
        // The first eight buttons go to the left edge and the rest to the right: index 7 lands at
        // (0, 119), index 8 at (168, 0) and index 14 at (168, 102). The drawing area lies between,
        // from 16 to 166.
        const bool left = i < 8;
        const int row = int(left ? i : i - 8);
        // The captions are empty because the buttons are owner-drawn; their signs are in the table
        // that OnInitDialog hands to SetUpScreen.
        dialog.controls.push_back(
            {WC_BUTTON, L"", Buttons[i].id, left ? 0 : 168, 17 * row, 15, 15, BS_PUSHBUTTON | BS_OWNERDRAW});
    }
    // Six rows of two values under the graph.
    const struct {
        const wchar_t *caption;
        int id, captionWidth;
    } values[6][2] = {
        {{L"线名:", Ids::IDC_LINE_NAME, 20}, {L"状态:", Ids::IDC_STATUS, 20}},
        {{L"偏离距:", Ids::IDC_OFFSET, 27}, {L"里程:", Ids::IDC_MILEAGE, 20}},
        {{L"Dx:", Ids::IDC_DX, 14}, {L"Dy:", Ids::IDC_DY, 14}},
        {{L"起点距:", Ids::IDC_START_DISTANCE, 27}, {L"终点距:", Ids::IDC_END_DISTANCE, 27}},
        {{L"间隔距:", Ids::IDC_INTERVAL, 27}, {L"高差:", Ids::IDC_HEIGHT_DIFF, 20}},
        {{L"HR:", Ids::IDC_HR, 14}, {L"VR:", Ids::IDC_VR, 14}},
    };
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 2; ++column) {
            const auto &v = values[row][column];
            // The second column starts at 92 and ends at 166, the right edge of the graph. The
            // last row starts at 126 and ends at 135, inside the dialog's height of 137.
            const int x = 16 + 76 * column, y = 81 + 9 * row, width = 74;
            dialog.controls.push_back({WC_STATIC, v.caption, IDC_LABEL, x, y, v.captionWidth, 9, SS_LEFT});
            // The value takes what the caption leaves of the 74 units: a caption of 27 leaves 47,
            // and one of 14 leaves 60.
            dialog.controls.push_back(
                {WC_STATIC, L"", UINT(v.id), x + v.captionWidth, y, width - v.captionWidth, 9, SS_LEFT});
        }
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
    RegisterSurveyDialogs();
    RegisterSurveyOffsetDialogs();
}
