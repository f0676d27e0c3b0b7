/*
 * Two dialogs that compute a point offset from a position or a line, plus the templates they open
 * with. In both, OnOK reads the controls into members, computes the grid point, refuses one that
 * lies off any map, and then fills the result members, adds the WGS84 position through GridToWgs84
 * and closes with IDOK. The caller should therefore read the results only after IDOK.
 * CDirOffsetDlg works from the line and position given to SetInputs, while COffsetAlongLineDlg
 * works from two line ends that are typed, picked or taken from the line library.
 */
#include "korvel/survey/SurveyOffsetDlgs.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "korvel/geometry/SurveyTools.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/SurveyDialogs.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointLibraryPick.h"

#include <cmath>

namespace {

// A computed point no map or library can hold (a distance typed a thousand times too long) is not stored:
// the surveyor is told so, and the dialog stays open.
bool RefusedOffAnyMap(double x, double y, double h) {
    if (!OffAnyMap(x, y, h))
        return false;
    AfxMessageBox(storetext::kPointOffAnyMap, MB_OK | MB_ICONINFORMATION);
    return true;
}

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace

// Converts a grid point through the screen host, whose radians become degrees here; the height
// passes through unscaled. The outputs are zeroed first, so without a host, or when the conversion
// fails, the caller gets 0, 0, 0 and no other sign of it.
void GridToWgs84(double x, double y, double h, double *lat, double *lon, double *height) {
    *lat = *lon = *height = 0.0;
    if (!ScreenHost())
        return;
    double B = 0.0, L = 0.0, H = 0.0;
    if (!ScreenHost()->Wgs84OfGrid(x, y, h, B, L, H))
        return;
    *lat = B * geodesy::kKorvelRadToDeg;
    *lon = L * geodesy::kKorvelRadToDeg;
    *height = H;
}

// ---- Along the current line's direction ----

BEGIN_MESSAGE_MAP(CDirOffsetDlg, CDialog)
ON_BN_CLICKED(IDC_FORWARD, OnDirection)
ON_BN_CLICKED(IDC_BACKWARD, OnDirection)
END_MESSAGE_MAP()

void CDirOffsetDlg::SetInputs(double sx, double sy, double sh, double ex, double ey, double eh, double px,
                              double py, double ph) {
    // Has to run before the dialog opens, because OnInitDialog derives both azimuths from these
    // ends.
    m_dStart[0] = sx, m_dStart[1] = sy, m_dStart[2] = sh;
    m_dEnd[0] = ex, m_dEnd[1] = ey, m_dEnd[2] = eh;
    m_dPosition[0] = px, m_dPosition[1] = py, m_dPosition[2] = ph;
}

// The azimuth is worked out before CDialog::OnInitDialog, since the base call fills the controls
// from the members through DoDataExchange; set later, it would not appear until the next
// UpdateData(FALSE).
BOOL CDirOffsetDlg::OnInitDialog() {
    const auto [forward, backward] =
        surveytools::LineAzimuths(m_dStart[0], m_dStart[1], m_dEnd[0], m_dEnd[1]);
    m_dForward = forward;
    m_dBackward = backward;
    // The line azimuths are in decimal degrees, but the field shows packed degrees, minutes and
    // seconds: 45.5 becomes 45.30, meaning 45°30'. Mode 0 packs radians and mode 1, used in OnOK,
    // unpacks them.
    m_dAzimuth = CCoordTransform::ConvertAngle(
        (m_nDirection ? m_dBackward : m_dForward) * geodesy::kKorvelDegToRad, 0);
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CDirOffsetDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    DDX_Text(dx, IDC_HEIGHT_DIFF, m_dHeightDiff);
    DDX_Text(dx, IDC_AZIMUTH, m_dAzimuth);
    // Has to follow the DDX_Text of the same field, because a DDV check applies to the control
    // exchanged just before it.
    DDV_PackedDegrees(dx, m_dAzimuth, kMaxTurnDegrees);
    // DDX_Radio gives the position within the group: 0 is IDC_FORWARD and 1 is IDC_BACKWARD, which
    // is why a nonzero m_nDirection selects m_dBackward.
    DDX_Radio(dx, IDC_FORWARD, m_nDirection);
}

void CDirOffsetDlg::ShowAzimuth() {
    m_dAzimuth = CCoordTransform::ConvertAngle(
        (m_nDirection ? m_dBackward : m_dForward) * geodesy::kKorvelDegToRad, 0);
    UpdateData(FALSE);
}

// Reads the controls before ShowAzimuth writes them all back; without that read, a distance or
// height difference just typed would be overwritten and the new radio choice missed.
void CDirOffsetDlg::OnDirection() {
    if (!UpdateData(TRUE))
        return;
    ShowAzimuth();
}

void CDirOffsetDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The angle is counted from the x axis towards y. From (1000, 2000) with a distance of 10 and
    // an azimuth of 90.0000, the point is (1000, 2010); a negative distance goes the opposite way.
    const double a = CCoordTransform::ConvertAngle(m_dAzimuth, 1);
    const double x = m_dPosition[0] + m_dDistance * std::cos(a);
    const double y = m_dPosition[1] + m_dDistance * std::sin(a);
    const double h = m_dPosition[2] + m_dHeightDiff;
    if (RefusedOffAnyMap(x, y, h))
        return;
    m_dResultX = x;
    m_dResultY = y;
    m_dResultH = h;
    GridToWgs84(m_dResultX, m_dResultY, m_dResultH, &m_dResultLat, &m_dResultLon, &m_dResultHgt);
    EndDialog(IDOK);
}

// ---- Along a line from one of its ends ----

BEGIN_MESSAGE_MAP(COffsetAlongLineDlg, CDialog)
ON_BN_CLICKED(IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(IDC_PICK_END, OnPickEnd)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDC_DEFLECT, OnDeflect)
END_MESSAGE_MAP()

BOOL COffsetAlongLineDlg::OnInitDialog() {
    m_strMileage.Empty();
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void COffsetAlongLineDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    DDX_Text(dx, IDC_START_X, m_strStartX);
    DDX_Text(dx, IDC_START_Y, m_strStartY);
    DDX_Text(dx, IDC_START_H, m_strStartH);
    DDX_Text(dx, IDC_START_CODE, m_strStartCode);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    DDX_Text(dx, IDC_END_X, m_strEndX);
    DDX_Text(dx, IDC_END_Y, m_strEndY);
    DDX_Text(dx, IDC_END_H, m_strEndH);
    DDX_Text(dx, IDC_END_CODE, m_strEndCode);
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    DDX_Text(dx, IDC_HEIGHT_DIFF, m_dHeightDiff);
    // m_nBase follows the order of the radio buttons in the template: 0 before the end, 1 behind
    // the end, 2 before the start, 3 behind the start. OnOK hands it unchanged to OffsetAlongLine,
    // so reordering the buttons changes the computed point.
    DDX_Radio(dx, IDC_BEFORE_END, m_nBase);
}

void COffsetAlongLineDlg::OnPickStart() {
    PickStart(*this);
}

void COffsetAlongLineDlg::OnPickEnd() {
    PickEnd(*this);
}

void COffsetAlongLineDlg::OnLibrary() {
    CStakeLineLibDlg dlg(this, LineLibraryKind::Survey);
    if (!m_strLibraryPath.IsEmpty())
        dlg.SetFilePath(m_strLibraryPath);
    if (dlg.DoModal() != IDOK)
        return;
    // IDOK alone does not prove that a line was chosen; the index is checked against the list here
    // because it is used to subscript m_lines below.
    if (!dlg.m_bSelected || dlg.m_nSelectedIndex < 0 || dlg.m_nSelectedIndex >= int(dlg.m_lines.size())) {
        platform::ShowMessageBox(L"未选中任何线", L"", MB_OK);
        return;
    }
    // Brings the typed distance, height difference and base into the members first, so that the
    // UpdateData(FALSE) at the end does not put older values back.
    UpdateData(TRUE);
    const CStakeLine &l = dlg.m_lines[std::size_t(dlg.m_nSelectedIndex)];
    // The mileage is held across SetLine, so taking a line from the library leaves this dialog's
    // own mileage text as it was.
    const CString mileage = m_strMileage;
    SetLine(l);
    m_strMileage = mileage;
    UpdateData(FALSE);
}

void COffsetAlongLineDlg::OnDeflect() {
    UpdateData(TRUE);
    CDeflectPointDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // Only the end's x and y are replaced; its name, height and code stay. The text keeps three
    // decimals, so 12.3456 is used as 12.346 in the later computation.
    m_strEndX = Fixed3(dlg.m_dResultX);
    m_strEndY = Fixed3(dlg.m_dResultY);
    UpdateData(FALSE);
}

void COffsetAlongLineDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Trim changes the string in place, hence the copy. A field holding only spaces counts as
    // blank.
    const auto blank = [](const CString &text) {
        CString t = text;
        t.Trim();
        return t.IsEmpty();
    };
    if (blank(m_strStartX) || blank(m_strStartY) || blank(m_strStartH)) {
        platform::ShowMessageBox(L"请输入起点的xyh坐标", L"", MB_OK);
        return;
    }
    if (blank(m_strEndX) || blank(m_strEndY) || blank(m_strEndH)) {
        platform::ShowMessageBox(L"请输入终点的xyh坐标", L"", MB_OK);
        return;
    }
    // Coordinates that are not numbers are asked for, not computed with as 0.
    m_strMileage = L"0";
    if (!CheckNames(*this, IDC_START_NAME, IDC_END_NAME) ||
        !CheckNumbers(*this,
                      {IDC_START_X, IDC_START_Y, IDC_START_H, IDC_END_X, IDC_END_Y, IDC_END_H, IDC_START_X}))
        return;
    // The ends are held as text until here, so Line() is called only after the blank and number
    // checks have passed.
    const CStakeLine line = Line();
    const surveytools::GridPoint start{line.start.x, line.start.y, line.start.h};
    const surveytools::GridPoint end{line.end.x, line.end.y, line.end.h};
    const surveytools::GridPoint p =
        surveytools::OffsetAlongLine(start, end, m_nBase, m_dDistance, m_dHeightDiff);
    if (RefusedOffAnyMap(p.x, p.y, p.h))
        return;
    m_dResultX = p.x;
    m_dResultY = p.y;
    m_dResultH = p.h;
    GridToWgs84(p.x, p.y, p.h, &m_dResultLat, &m_dResultLon, &m_dResultHgt);
    EndDialog(IDOK);
}

// ---- Templates ----

void RegisterSurveyOffsetDialogs() {
    using D = DirOffsetDlgIds;
    using O = OffsetAlongLineDlgIds;
    using platform::kEditStyle;
    using platform::kReadOnlyEditStyle;
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    std::vector<platform::DialogTemplate> dialogs;
    dialogs.push_back(
        {D::IDD,
         L"偏移存储(当前放线方向)",
         0,
         0,
         184,
         122,
         popup,
         L"System",
         8,
         {
             {WC_STATIC, L"偏  距:", IDC_LABEL, 6, 10, 30, 9, SS_LEFT},
             {WC_EDIT, L"", D::IDC_DISTANCE, 38, 8, 70, 12, kEditStyle},
             {WC_STATIC, L"高  差:", IDC_LABEL, 6, 28, 30, 9, SS_LEFT},
             {WC_EDIT, L"", D::IDC_HEIGHT_DIFF, 38, 26, 70, 12, kEditStyle},
             {WC_STATIC, L"方位角:", IDC_LABEL, 6, 46, 30, 9, SS_LEFT},
             {WC_EDIT, L"", D::IDC_AZIMUTH, 38, 44, 70, 12, kReadOnlyEditStyle},
             {WC_STATIC, L"(dd.mmssssss)", IDC_LABEL, 112, 46, 60, 9, SS_LEFT},
             {WC_BUTTON, L"向前", D::IDC_FORWARD, 38, 64, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"向后", D::IDC_BACKWARD, 90, 64, 40, 10, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"确定", IDOK, 40, 84, 44, 14, BS_DEFPUSHBUTTON | WS_GROUP},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 84, 44, 14, BS_PUSHBUTTON},
         }});
    platform::DialogTemplate along{O::IDD, L"偏移存储(线方向)", 0, 0, 184, 122, popup, L"System", 8, {}};
    AddLineFieldColumns(along, SurveyLineColumns<O>(13));
    along.controls.push_back({WC_STATIC, L"偏距:", IDC_LABEL, 2, 70, 22, 9, SS_LEFT});
    along.controls.push_back({WC_EDIT, L"", UINT(O::IDC_DISTANCE), 24, 68, 50, 11, kEditStyle});
    along.controls.push_back({WC_STATIC, L"高差:", IDC_LABEL, 93, 70, 22, 9, SS_LEFT});
    along.controls.push_back({WC_EDIT, L"", UINT(O::IDC_HEIGHT_DIFF), 115, 68, 50, 11, kEditStyle});
    const struct {
        const wchar_t *caption;
        int id;
    } bases[] = {{L"终点前", O::IDC_BEFORE_END},
                 {L"终点后", O::IDC_BEHIND_END},
                 {L"起点前", O::IDC_BEFORE_START},
                 {L"起点后", O::IDC_BEHIND_START}};
    // The buttons stand 45 units apart, at x = 2, 47, 92 and 137, so the last one ends at 179
    // within the width of 184. Only the first carries WS_GROUP, which makes the four a single
    // group for DDX_Radio.
    for (int i = 0; i < 4; ++i)
        along.controls.push_back({WC_BUTTON, bases[i].caption, UINT(bases[i].id), 2 + 45 * i, 84, 42, 10,
                                  DWORD(BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0))});
    // WS_GROUP here closes the radio group begun by the first base button.
    along.controls.push_back(
        {WC_BUTTON, L"勘测库", UINT(O::IDC_LIBRARY), 4, 102, 40, 15, BS_PUSHBUTTON | WS_GROUP});
    along.controls.push_back({WC_BUTTON, L"微导", UINT(O::IDC_DEFLECT), 50, 102, 40, 15, BS_PUSHBUTTON});
    along.controls.push_back({WC_BUTTON, L"确定", IDOK, 120, 102, 44, 15, BS_DEFPUSHBUTTON});
    dialogs.push_back(along);
    platform::DialogResources::Register(dialogs);
}
