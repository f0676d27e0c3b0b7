/*
 * Runs the dialogs around the line survey: its settings, the specified point, the angle bisector,
 * the calculation result, the next line and the deflection point. The caller fills a dialog's
 * members, opens it, and uses the members again after IDOK. The input dialogs validate during the
 * exchange or in OnOK and stay open on a refusal, while the result and next-line dialogs just
 * write texts into their controls when they open. The geometry is done by surveytools; the code
 * here converts angles, chooses sides and keeps the results. RegisterSurveyDialogs builds the
 * templates, and its control ids and radio order must match the exchanges.
 */
#include "korvel/stakeout/SurveyDialogs.h"

#include "common/ui/StoredValueEntry.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "korvel/geometry/SurveyTools.h"
#include "korvel/job/GraphText.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/CStakeLineLibDlg.h"
#include "korvel/stakeout/PointStakeoutDialogs.h"
#include "korvel/stakeout/StakeSettingRanges.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointLibraryPick.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>

namespace {

// The position in this list is the number held in m_nSaveFormat, 0 to 6, because the radio buttons
// are created in this order. Reordering it would give stored settings another meaning.
constexpr const wchar_t *FormatCaptions[] = {L"zu", L"思维", L"海智", L"XLCAD", L"国科", L"斯贝达", L"百荷"};

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

// A typed grid coordinate: a number within any grid, else refused where it is typed.
void ExchangeCoordinate(CDataExchange *dx, int id, double &value) {
    // The value is exchanged first and the check follows at once on the same id, so that a refusal
    // belongs to the edit just read.
    DDX_Text(dx, id, value);
    DDV_CoordinateText(dx, id);
}

} // namespace

// ---- Settings ----

BEGIN_MESSAGE_MAP(CSurveySettingsDlg, CDialog)
ON_BN_CLICKED(IDC_SHOW_RECORDED, OnShowRecorded)
ON_BN_CLICKED(IDC_SPECIFIED_SHOW, OnShowSpecified)
ON_BN_CLICKED(IDC_SPECIFIED, OnSpecified)
END_MESSAGE_MAP()

BOOL CSurveySettingsDlg::OnInitDialog() {
    // Added before the base class runs the first exchange, so that the list is filled when
    // m_strCount is put into the box. RecordedCountText(-1) keeps the entry identical to the text
    // used for all points.
    if (auto *combo = dynamic_cast<CComboBox *>(GetDlgItem(IDC_COUNT)))
        combo->AddString(RecordedCountText(-1));
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // Comes after the controls have been filled; both enabled states follow from members the
    // caller has set.
    EnableControls();
    return TRUE;
}

void CSurveySettingsDlg::DoDataExchange(CDataExchange *dx) {
    // The two prompt distances get no range check here. They are judged as a pair, which is left
    // to OnOK, so a click on a check box in between does not complain about a half-entered pair.
    DDX_Text(dx, IDC_MIN, m_dMinPrompt);
    DDX_Text(dx, IDC_MAX, m_dMaxPrompt);
    DDX_Check(dx, IDC_SOUND, m_nSoundPrompt);
    DDX_Check(dx, IDC_INTERVAL_PROMPT, m_nIntMilPrompt);
    DDX_Text(dx, IDC_INTERVAL, m_dIntMileage);
    // Stands directly after the exchange of the interval, since a range check refers to the
    // control exchanged last. A line put between the two would send the refusal to the wrong edit.
    DDV_StoredRange(dx, m_dIntMileage, stakesetting::kMileageInterval);
    DDX_Check(dx, IDC_PLUMB, m_nShowPlumb);
    DDX_Check(dx, IDC_SHOW_ANGLE, m_nShowAngle);
    DDX_Check(dx, IDC_SHOW_ALL_LINES, m_nShowAllLayoutLine);
    DDX_Check(dx, IDC_SHOW_RECORDED, m_nShowRecordLayoutPoint);
    DDX_ShownPointCount(dx, IDC_COUNT, m_strCount);
    // Takes the id of the first button of the group and stores the index of the one pressed: the
    // third button gives 2. The group's extent comes from the WS_GROUP styles in the template.
    DDX_Radio(dx, IDC_FORMAT, m_nSaveFormat);
    DDX_Check(dx, IDC_VIEW_MODE, m_nViewMode);
    DDX_Check(dx, IDC_SPECIFIED_SHOW, m_bDisFloatDisHgt);
}

void CSurveySettingsDlg::EnableControls() {
    // The count box depends on showing recorded points, the button on showing the specified point.
    // Both go by the members, so the click handlers call UpdateData(TRUE) first.
    if (CWnd *combo = GetDlgItem(IDC_COUNT))
        combo->EnableWindow(m_nShowRecordLayoutPoint != 0);
    if (CWnd *button = GetDlgItem(IDC_SPECIFIED))
        button->EnableWindow(m_bDisFloatDisHgt != 0);
}

void CSurveySettingsDlg::OnShowRecorded() {
    UpdateData(TRUE);
    EnableControls();
}

void CSurveySettingsDlg::OnShowSpecified() {
    UpdateData(TRUE);
    EnableControls();
}

void CSurveySettingsDlg::OnSpecified() {
    UpdateData(TRUE);
    // Tested again after the read, so the point's dialog opens only while the check box is on.
    if (!m_bDisFloatDisHgt)
        return;
    CSpecifiedPointDlg dlg(this);
    // The point is edited in the child dialog's own members and copied back only after IDOK, so
    // Cancel there leaves the previous point whole, name and coordinates together.
    dlg.m_strName = m_strDisFloatName;
    dlg.m_dNorth = m_dDisFloatX;
    dlg.m_dEast = m_dDisFloatY;
    dlg.m_dHeight = m_dDisFloatH;
    if (dlg.DoModal() != IDOK)
        return;
    m_strDisFloatName = dlg.m_strName;
    m_dDisFloatX = dlg.m_dNorth;
    m_dDisFloatY = dlg.m_dEast;
    m_dDisFloatH = dlg.m_dHeight;
}

void CSurveySettingsDlg::OnOK() {
    // The || ends at the first refusal: the distances are compared only after a complete exchange,
    // and a refused one keeps the dialog open.
    if (!UpdateData(TRUE) || !CheckPromptDistances(*this, IDC_MIN, IDC_MAX, m_dMinPrompt, m_dMaxPrompt))
        return;
    EndDialog(IDOK);
}

// ---- Specified point ----

BEGIN_MESSAGE_MAP(CSpecifiedPointDlg, CDialog)
ON_BN_CLICKED(IDC_PICK, OnPick)
END_MESSAGE_MAP()

void CSpecifiedPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NAME, m_strName);
    ExchangeCoordinate(dx, IDC_NORTH, m_dNorth);
    ExchangeCoordinate(dx, IDC_EAST, m_dEast);
    ExchangeCoordinate(dx, IDC_HEIGHT, m_dHeight);
}

void CSpecifiedPointDlg::OnOK() {
    // The name is checked after the exchange, as it is the member that is handed over; the dialog
    // closes only when both steps succeed.
    if (UpdateData(TRUE) && AcceptTypedPointName(*this, IDC_NAME, m_strName))
        EndDialog(IDOK);
}

void CSpecifiedPointDlg::OnPick() {
    // Saves what has been typed into the members before the library opens. The UpdateData(FALSE)
    // at the end rewrites all the edits from the members, so unsaved typing would be lost.
    UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(this, pick))
        return;
    m_strName = pick.name;
    // The library's first coordinate is the north and its second the east. The texts are converted
    // with _wtof, which gives 0 for a text without a number.
    m_dNorth = _wtof(pick.first);
    m_dEast = _wtof(pick.second);
    m_dHeight = _wtof(pick.height);
    UpdateData(FALSE);
}

// ---- Angle bisector ----

BEGIN_MESSAGE_MAP(CBisectorDlg, CDialog)
ON_BN_CLICKED(IDC_INNER, OnInner)
ON_BN_CLICKED(IDC_OUTER, OnOuter)
END_MESSAGE_MAP()

BOOL CBisectorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // The ids are listed, not counted up from the first, so the template's ids need not be
    // consecutive; entry i of both arrays belongs to m_points[i].
    const int names[] = {IDC_NAME1, IDC_NAME2, IDC_NAME3};
    const int coords[] = {IDC_COORD1, IDC_COORD2, IDC_COORD3};
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(names[i], m_points[i].name);
        SetDlgItemText(coords[i], FormatString(L"X:%.3f,Y:%.3f", m_points[i].x, m_points[i].y));
    }
    // The second point is the vertex and the other two are the ends of its sides, so the order in
    // which the caller fills m_points decides which angle is shown. The angles come in radians and
    // are turned into degrees for the text.
    const surveytools::BisectorAngles a =
        surveytools::ComputeBisectorAngles(m_points[0], m_points[1], m_points[2]);
    SetDlgItemText(IDC_INNER_ANGLE, FormatDegreesDms(a.inner * geodesy::kKorvelRadToDeg, 1));
    SetDlgItemText(IDC_OUTER_ANGLE, FormatDegreesDms(a.outer * geodesy::kKorvelRadToDeg, 1));
    EnableEdits();
    return TRUE;
}

void CBisectorDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Check(dx, IDC_INNER, m_bInner);
    DDX_Text(dx, IDC_INNER_NAME, m_strInnerName);
    DDX_Text(dx, IDC_INNER_LENGTH, m_dInnerLength);
    DDX_Check(dx, IDC_OUTER, m_bOuter);
    DDX_Text(dx, IDC_OUTER_NAME, m_strOuterName);
    DDX_Text(dx, IDC_OUTER_LENGTH, m_dOuterLength);
}

void CBisectorDlg::EnableEdits() {
    // Each side's name and length follow that side's check box, so the inner and outer lines can
    // be asked for separately or together.
    for (int id : {IDC_INNER_NAME, IDC_INNER_LENGTH})
        if (CWnd *edit = GetDlgItem(id))
            edit->EnableWindow(m_bInner != 0);
    for (int id : {IDC_OUTER_NAME, IDC_OUTER_LENGTH})
        if (CWnd *edit = GetDlgItem(id))
            edit->EnableWindow(m_bOuter != 0);
}

void CBisectorDlg::OnInner() {
    UpdateData(TRUE);
    EnableEdits();
}

void CBisectorDlg::OnOuter() {
    UpdateData(TRUE);
    EnableEdits();
}

void CBisectorDlg::OnOK() {
    // Only the name of a ticked side is checked; the disabled edits of the other may stay empty.
    // The inner name is checked first and a refusal there ends the test.
    if (!UpdateData(TRUE) || (m_bInner && !AcceptTypedPointName(*this, IDC_INNER_NAME, m_strInnerName)) ||
        (m_bOuter && !AcceptTypedPointName(*this, IDC_OUTER_NAME, m_strOuterName)))
        return;
    const CCoordPoint &vertex = m_points[1];
    const surveytools::BisectorAngles a =
        surveytools::ComputeBisectorAngles(m_points[0], vertex, m_points[2]);
    // A side counts only when ticked and longer than 1e-6. A length of 0 is no error: the dialog
    // can still close with IDOK, and the caller must look at the valid flag before using the
    // result.
    m_bInnerValid = m_bInner && m_dInnerLength > 1e-6;
    if (m_bInnerValid) {
        // Half the angle is added to a.a1 to get the direction: with a.a1 at 0.2 and a.inner at
        // 1.0 radians the point is set out along 0.7, at the typed length from the vertex. The
        // result carries height 0.
        const auto [x, y] = surveytools::PointAlong(vertex, a.a1 + a.inner / 2, m_dInnerLength);
        m_innerResult = {m_strInnerName, x, y, 0.0, L"LEND"};
    }
    m_bOuterValid = m_bOuter && m_dOuterLength > 1e-6;
    if (m_bOuterValid) {
        // The same step for the outer side, starting from a.a3 with half of a.outer.
        const auto [x, y] = surveytools::PointAlong(vertex, a.a3 + a.outer / 2, m_dOuterLength);
        m_outerResult = {m_strOuterName, x, y, 0.0, L"LEND"};
    }
    // Each line from the vertex joins the route's line file: its end must lie on a map, and the line must be
    // one the file keeps whole.
    const struct {
        // valid is a copy while end and name refer to the members, so the table must be built
        // after both flags have been worked out.
        bool valid;
        const CCoordPoint &end;
        int nameId, lengthId;
        const CString &name;
    } added[] = {{m_bInnerValid, m_innerResult, IDC_INNER_NAME, IDC_INNER_LENGTH, m_strInnerName},
                 {m_bOuterValid, m_outerResult, IDC_OUTER_NAME, IDC_OUTER_LENGTH, m_strOuterName}};
    for (const auto &line : added) {
        if (!line.valid)
            continue;
        // The place is judged before the line, with the length edit as the one to correct; the
        // line check is given the name edit. The first refusal leaves the dialog open, and the
        // next OK works out flags and results anew. The line is tried with a start mileage of 0.
        if (!AcceptComputedPlace(*this, line.lengthId, line.end.x, line.end.y, line.end.h) ||
            !AcceptLineLength(*this, stakefiles::LibraryLineExcess(CStakeLine{vertex, line.end, 0.0}),
                              {{line.nameId, &line.name}}))
            return;
    }
    EndDialog(IDOK);
}

// ---- Result ----

BOOL CCalcResultDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // Limited by both the stated number and the texts there are, so m_nLines of 5 with 3 texts
    // fills 3 controls. The controls' ids must be consecutive from IDC_LINE_FIRST.
    for (int k = 0; k < m_nLines && k < int(m_lines.size()); ++k)
        SetDlgItemText(IDC_LINE_FIRST + k, m_lines[std::size_t(k)]);
    return TRUE;
}

// ---- Next line ----

CString LineAzimuthText(const CStakeLine &line) {
    // With x as north and y as east, atan2 of the y difference over the x difference gives the
    // angle clockwise from north. A line from 0, 0 to 0, 10 gives 90 degrees; one to 0, -10 gives
    // -90, which the next step turns into 270.
    double a = std::atan2(line.end.y - line.start.y, line.end.x - line.start.x);
    // The bound is 1e-6, not 0, so a line due north gets a full turn in place of 0. Two points at
    // the same place give atan2 of 0 and 0, which is 0, and take the same way.
    if (a < 1e-6)
        a += geodesy::kKorvelTwoPi;
    return FormatDegreesDms(a * geodesy::kKorvelRadToDeg, 1);
}

BOOL CStakeNextLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    const CStakeLine &l = m_line;
    SetDlgItemText(IDC_MESSAGE, m_strPrompt);
    SetDlgItemText(IDC_START_NAME, l.start.name);
    SetDlgItemText(IDC_START_CODE, l.start.code);
    SetDlgItemText(IDC_START_X, Fixed3(l.start.x));
    SetDlgItemText(IDC_START_Y, Fixed3(l.start.y));
    SetDlgItemText(IDC_END_NAME, l.end.name);
    SetDlgItemText(IDC_END_CODE, l.end.code);
    SetDlgItemText(IDC_END_X, Fixed3(l.end.x));
    SetDlgItemText(IDC_END_Y, Fixed3(l.end.y));
    SetDlgItemText(IDC_MILEAGE, Fixed3(l.dStartMileage));
    // The horizontal length from x and y alone; a height difference does not count. Differences of
    // 3 and 4 show as 5.000.
    SetDlgItemText(IDC_LENGTH, Fixed3(std::hypot(l.end.x - l.start.x, l.end.y - l.start.y)));
    SetDlgItemText(IDC_AZIMUTH, LineAzimuthText(l));
    return TRUE;
}

// ---- Deflection point ----

BEGIN_MESSAGE_MAP(CDeflectPointDlg, CDialog)
ON_BN_CLICKED(IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(IDC_PICK_END, OnPickEnd)
END_MESSAGE_MAP()

void CDeflectPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_START_NAME, m_strStartName);
    ExchangeCoordinate(dx, IDC_START_X, m_dStartX);
    ExchangeCoordinate(dx, IDC_START_Y, m_dStartY);
    DDX_Text(dx, IDC_END_NAME, m_strEndName);
    ExchangeCoordinate(dx, IDC_END_X, m_dEndX);
    ExchangeCoordinate(dx, IDC_END_Y, m_dEndY);
    // The angle is typed packed as dd.mmss, so 12.3000 means 12 degrees 30 minutes, not 12.3
    // degrees. Its check comes right after its exchange and so refers to this edit.
    DDX_Text(dx, IDC_ANGLE, m_dAngle);
    DDV_PackedDegrees(dx, m_dAngle, kMaxTurnDegrees);
    DDX_Text(dx, IDC_DISTANCE, m_dDistance);
    // IDC_LEFT is the first button of the group, so m_nSide is 0 for left and 1 for right, the
    // value OnOK tests.
    DDX_Radio(dx, IDC_LEFT, m_nSide);
}

void CDeflectPointDlg::OnPickStart() {
    // Keeps the other entries, such as an end point or angle already typed, because the refresh
    // after the pick writes all the edits again. A cancelled pick returns before any member is
    // replaced.
    UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(this, pick))
        return;
    m_strStartName = pick.name;
    m_dStartX = _wtof(pick.first);
    m_dStartY = _wtof(pick.second);
    UpdateData(FALSE);
}

void CDeflectPointDlg::OnPickEnd() {
    // Works as for the start point, but replaces only the end's name and coordinates.
    UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(this, pick))
        return;
    m_strEndName = pick.name;
    m_dEndX = _wtof(pick.first);
    m_dEndY = _wtof(pick.second);
    UpdateData(FALSE);
}

void CDeflectPointDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // m_dAngle stays in its packed form for the edit; the calculation is given the converted
    // angle. The turn is entered as a size, and the side is passed separately as true for right.
    const double deflection = CCoordTransform::ConvertAngle(m_dAngle, 1);
    const auto [x, y] = surveytools::DeflectPoint(m_dStartX, m_dStartY, m_dEndX, m_dEndY, deflection,
                                                  m_nSide == 1, m_dDistance);
    // The computed point is left in members that no control shows, for the caller to fetch after
    // IDOK.
    m_dResultX = x;
    m_dResultY = y;
    EndDialog(IDOK);
}

// ---- Templates ----

void RegisterSurveyDialogs() {
    using S = SurveySettingsDlgIds;
    using P = SpecifiedPointDlgIds;
    using B = BisectorDlgIds;
    using R = CalcResultDlgIds;
    using N = StakeNextLineDlgIds;
    using D = DeflectPointDlgIds;
    using platform::kEditStyle;
    using platform::kReadOnlyEditStyle;
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The templates are collected here and registered in one go at the end. A vector is used
    // because several of them get their controls from loops.
    std::vector<platform::DialogTemplate> dialogs;

    // Everything within 126 dialog units: the screen below the title bar.
    platform::DialogTemplate settings{
        S::IDD,
        L"设置",
        0,
        0,
        184,
        124,
        popup,
        L"System",
        8,
        {
            {WC_BUTTON, L"提示", IDC_LABEL, 1, 0, 182, 29, BS_GROUPBOX},
            {WC_STATIC, L"最小值:", IDC_LABEL, 4, 9, 28, 9, SS_LEFT},
            {WC_EDIT, L"", S::IDC_MIN, 32, 8, 26, 10, kEditStyle},
            {WC_STATIC, L"最大值:", IDC_LABEL, 62, 9, 28, 9, SS_LEFT},
            {WC_EDIT, L"", S::IDC_MAX, 90, 8, 26, 10, kEditStyle},
            {WC_BUTTON, L"声音提示", S::IDC_SOUND, 122, 8, 50, 10, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"整里程提示  距离:", S::IDC_INTERVAL_PROMPT, 4, 18, 80, 10, BS_AUTOCHECKBOX},
            {WC_EDIT, L"", S::IDC_INTERVAL, 86, 18, 30, 10, kEditStyle},
            {WC_BUTTON, L"显示", IDC_LABEL, 1, 29, 182, 38, BS_GROUPBOX},
            {WC_BUTTON, L"起点距和终点距用垂距显示", S::IDC_PLUMB, 4, 37, 112, 9, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"显示偏角", S::IDC_SHOW_ANGLE, 122, 37, 56, 9, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"显示所有放样线段", S::IDC_SHOW_ALL_LINES, 4, 46, 80, 9, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"显示测量点", S::IDC_SHOW_RECORDED, 90, 46, 56, 9, BS_AUTOCHECKBOX},
            {WC_STATIC, L"显示测量点个数:", IDC_LABEL, 4, 57, 62, 9, SS_LEFT},
            {WC_COMBOBOX, L"", S::IDC_COUNT, 66, 55, 40, 60, CBS_DROPDOWN | WS_VSCROLL},
            {WC_BUTTON, L"查看模式", S::IDC_VIEW_MODE, 122, 56, 56, 9, BS_AUTOCHECKBOX},
            {WC_BUTTON, L"成果文件格式", IDC_LABEL, 1, 67, 182, 26, BS_GROUPBOX},
        }};
    // Lays the seven buttons out four to a row: button 5 lands at x 4 + 44 * 1 = 48 and y 75 + 9 =
    // 84. The ids run on from IDC_FORMAT, and only the first has WS_GROUP, which makes the seven
    // one radio group. The count must match FormatCaptions.
    for (int i = 0; i < 7; ++i)
        settings.controls.push_back({WC_BUTTON, FormatCaptions[i], UINT(S::IDC_FORMAT + i), 4 + 44 * (i % 4),
                                     75 + 9 * (i / 4), 42, 9,
                                     DWORD(BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0))});
    // WS_GROUP on this check box ends the radio group before it; without it the group that
    // DDX_Radio walks through would run on into these controls.
    settings.controls.push_back(
        {WC_BUTTON, L"指定点平距高差显示", S::IDC_SPECIFIED_SHOW, 4, 95, 90, 10, BS_AUTOCHECKBOX | WS_GROUP});
    settings.controls.push_back({WC_BUTTON, L"指定点", S::IDC_SPECIFIED, 98, 94, 36, 11, BS_PUSHBUTTON});
    settings.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 108, 44, 13, BS_DEFPUSHBUTTON});
    settings.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 108, 44, 13, BS_PUSHBUTTON});
    // push_back stores a copy, so the template must be complete by now; controls added to settings
    // later would not reach the list.
    dialogs.push_back(settings);

    dialogs.push_back({P::IDD,
                       L"指定点坐标",
                       0,
                       0,
                       170,
                       100,
                       popup,
                       L"System",
                       8,
                       {
                           {WC_STATIC, L"点  名:", IDC_LABEL, 4, 6, 30, 9, SS_LEFT},
                           {WC_EDIT, L"", P::IDC_NAME, 36, 4, 90, 12, kEditStyle},
                           {WC_BUTTON, L"库", P::IDC_PICK, 130, 4, 16, 12, BS_PUSHBUTTON},
                           {WC_STATIC, L"北坐标:", IDC_LABEL, 4, 21, 30, 9, SS_LEFT},
                           {WC_EDIT, L"", P::IDC_NORTH, 36, 19, 90, 12, kEditStyle},
                           {WC_STATIC, L"东坐标:", IDC_LABEL, 4, 36, 30, 9, SS_LEFT},
                           {WC_EDIT, L"", P::IDC_EAST, 36, 34, 90, 12, kEditStyle},
                           {WC_STATIC, L"高  程:", IDC_LABEL, 4, 51, 30, 9, SS_LEFT},
                           {WC_EDIT, L"", P::IDC_HEIGHT, 36, 49, 90, 12, kEditStyle},
                           {WC_STATIC, L"使用该功能,勘测主界面下能实时显示当前点到指定点的平距和高差",
                            IDC_LABEL, 4, 66, 160, 20, SS_LEFT},
                           // The handheld's OK in the title bar is a button here; the close box cancels.
                           {WC_BUTTON, L"确定", IDOK, 63, 86, 44, 12, BS_DEFPUSHBUTTON},
                       }});

    // The dialogs that open at their own size are at most 182 units (318 pixels) wide: the screen's width.
    platform::DialogTemplate bisector{B::IDD, L"计算角平分线", 0, 0, 182, 114, popup, L"System", 8, {}};
    const wchar_t *pointCaptions[] = {L"点1:", L"点2:", L"点3:"};
    const int names[] = {B::IDC_NAME1, B::IDC_NAME2, B::IDC_NAME3};
    const int coords[] = {B::IDC_COORD1, B::IDC_COORD2, B::IDC_COORD3};
    for (int i = 0; i < 3; ++i) {
        // The three point rows are 11 units apart, at 3, 14 and 25, which leaves the first side's
        // row at 36 free.
        const int y = 3 + 11 * i;
        bisector.controls.push_back({WC_STATIC, pointCaptions[i], IDC_LABEL, 3, y, 16, 9, SS_LEFT});
        bisector.controls.push_back({WC_STATIC, L"", UINT(names[i]), 20, y, 40, 9, SS_LEFT});
        bisector.controls.push_back({WC_STATIC, L"", UINT(coords[i]), 62, y, 118, 9, SS_LEFT});
    }
    // Both sides share one layout, described by their caption, ids and top. The loop puts the
    // edits 12 units below the top, so the outer side's end at 64 + 12 + 12 = 88, above the
    // buttons at 96.
    const struct {
        const wchar_t *caption;
        int check, angle, name, length, y;
    } sides[] = {{L"内角", B::IDC_INNER, B::IDC_INNER_ANGLE, B::IDC_INNER_NAME, B::IDC_INNER_LENGTH, 36},
                 {L"外角", B::IDC_OUTER, B::IDC_OUTER_ANGLE, B::IDC_OUTER_NAME, B::IDC_OUTER_LENGTH, 64}};
    for (const auto &s : sides) {
        bisector.controls.push_back({WC_BUTTON, s.caption, UINT(s.check), 3, s.y, 34, 10, BS_AUTOCHECKBOX});
        bisector.controls.push_back({WC_STATIC, L"", UINT(s.angle), 40, s.y, 80, 10, SS_LEFT});
        bisector.controls.push_back({WC_STATIC, L"点名:", IDC_LABEL, 10, s.y + 14, 22, 9, SS_LEFT});
        bisector.controls.push_back({WC_EDIT, L"", UINT(s.name), 32, s.y + 12, 50, 12, kEditStyle});
        bisector.controls.push_back({WC_STATIC, L"长度:", IDC_LABEL, 90, s.y + 14, 22, 9, SS_LEFT});
        bisector.controls.push_back({WC_EDIT, L"", UINT(s.length), 112, s.y + 12, 50, 12, kEditStyle});
    }
    bisector.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 96, 44, 14, BS_DEFPUSHBUTTON});
    bisector.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 96, 44, 14, BS_PUSHBUTTON});
    dialogs.push_back(bisector);

    // Unlike the other dialogs this one has no WS_SYSMENU and so no close box: a result is only to
    // be acknowledged with OK.
    platform::DialogTemplate result{R::IDD, L"计算提示",           0,         0, 182,
                                    122,    WS_POPUP | WS_CAPTION, L"System", 8, {}};
    // One empty text row for each possible result line, 10 units apart, with ids counted up from
    // IDC_LINE_FIRST; the dialog fills them by the same offset when it opens.
    for (int k = 0; k < R::kLines; ++k)
        result.controls.push_back(
            {WC_STATIC, L"", UINT(R::IDC_LINE_FIRST + k), 3, 2 + 10 * k, 178, 10, SS_LEFT});
    result.controls.push_back({WC_BUTTON, L"确定", IDOK, 70, 105, 44, 14, BS_DEFPUSHBUTTON});
    dialogs.push_back(result);

    platform::DialogTemplate next{N::IDD, L"放样", 0, 0, 182, 124, popup, L"System", 8, {}};
    next.controls.push_back({WC_STATIC, L"", UINT(N::IDC_MESSAGE), 3, 2, 178, 10, SS_LEFT});
    next.controls.push_back({WC_BUTTON, L"放样线", IDC_LABEL, 1, 12, 180, 94, BS_GROUPBOX});
    // Each entry stands for a caption and the read-only edit beside it, given by the caption's
    // left and the edit's top. The edit begins 34 units further right, so the right-hand column
    // runs from 94 to 94 + 34 + 50 = 178, within the dialog's 182.
    const struct {
        const wchar_t *caption;
        int id, x, y;
    } fields[] = {
        {L"起点:", N::IDC_START_NAME, 4, 23},  {L"编码:", N::IDC_START_CODE, 94, 23},
        {L"坐标x:", N::IDC_START_X, 4, 37},    {L"坐标y:", N::IDC_START_Y, 94, 37},
        {L"终点:", N::IDC_END_NAME, 4, 51},    {L"编码:", N::IDC_END_CODE, 94, 51},
        {L"坐标x:", N::IDC_END_X, 4, 65},      {L"坐标y:", N::IDC_END_Y, 94, 65},
        {L"起点里程:", N::IDC_MILEAGE, 4, 79}, {L"线段长度:", N::IDC_LENGTH, 94, 79},
        {L"方位:", N::IDC_AZIMUTH, 4, 93},
    };
    for (const auto &f : fields) {
        next.controls.push_back({WC_STATIC, f.caption, IDC_LABEL, f.x, f.y + 2, 34, 9, SS_LEFT});
        next.controls.push_back({WC_EDIT, L"", UINT(f.id), f.x + 34, f.y, 50, 12, kReadOnlyEditStyle});
    }
    next.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 108, 44, 14, BS_DEFPUSHBUTTON});
    next.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 108, 44, 14, BS_PUSHBUTTON});
    dialogs.push_back(next);

    // The left button opens the radio group with WS_GROUP and the text after the right one closes
    // it, so the group has two buttons. Left must stay first, since the index 0 or 1 becomes
    // m_nSide.
    dialogs.push_back({D::IDD,
                       L"计算偏转点(微导功能)",
                       0,
                       0,
                       182,
                       122,
                       popup,
                       L"System",
                       8,
                       {
                           {WC_STATIC, L"起点点名:", IDC_LABEL, 3, 4, 38, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_START_NAME, 42, 2, 60, 12, kEditStyle},
                           {WC_BUTTON, L"库", D::IDC_PICK_START, 104, 2, 16, 12, BS_PUSHBUTTON},
                           {WC_STATIC, L"X坐标:", IDC_LABEL, 3, 18, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_START_X, 29, 16, 60, 12, kEditStyle},
                           {WC_STATIC, L"Y坐标:", IDC_LABEL, 93, 18, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_START_Y, 119, 16, 60, 12, kEditStyle},
                           {WC_STATIC, L"终点点名:", IDC_LABEL, 3, 34, 38, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_END_NAME, 42, 32, 60, 12, kEditStyle},
                           {WC_BUTTON, L"库", D::IDC_PICK_END, 104, 32, 16, 12, BS_PUSHBUTTON},
                           {WC_STATIC, L"X坐标:", IDC_LABEL, 3, 48, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_END_X, 29, 46, 60, 12, kEditStyle},
                           {WC_STATIC, L"Y坐标:", IDC_LABEL, 93, 48, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_END_Y, 119, 46, 60, 12, kEditStyle},
                           {WC_STATIC, L"偏 角:", IDC_LABEL, 3, 64, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_ANGLE, 29, 62, 60, 12, kEditStyle},
                           {WC_STATIC, L"距 离:", IDC_LABEL, 93, 64, 26, 9, SS_LEFT},
                           {WC_EDIT, L"", D::IDC_DISTANCE, 119, 62, 60, 12, kEditStyle},
                           {WC_BUTTON, L"偏向", IDC_LABEL, 1, 76, 120, 22, BS_GROUPBOX},
                           {WC_BUTTON, L"左偏", D::IDC_LEFT, 8, 86, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
                           {WC_BUTTON, L"右偏", D::IDC_RIGHT, 60, 86, 40, 10, BS_AUTORADIOBUTTON},
                           {WC_STATIC, L"偏角输入格式:dd.mmssssss    距离单位:米", IDC_LABEL, 3, 99, 178, 9,
                            SS_LEFT | WS_GROUP},
                           {WC_BUTTON, L"确定", IDOK, 40, 108, 44, 13, BS_DEFPUSHBUTTON},
                           {WC_BUTTON, L"取消", IDCANCEL, 100, 108, 44, 13, BS_PUSHBUTTON},
                       }});
    // Runs once all the templates are in the vector; one pushed after this call would not be
    // registered.
    platform::DialogResources::Register(dialogs);
}
