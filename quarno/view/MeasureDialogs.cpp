/*
 * Builds three measuring dialogs from one template table and moves their texts between member
 * strings and controls through UpdateData and DoDataExchange. The azimuth window gets its two
 * points either from typed numbers looked up in g_surveyPoints (OnCompute) or from map taps
 * (TakeMapPoint); both ways fill m_point1 and m_point2 and leave the geometry to MeasureMath
 * through ShowResults. The attribute dialog edits a copy of one point and writes it back to the
 * shared list, and to the document's log, when OK is pressed.
 */
#include "quarno/view/MeasureDialogs.h"

#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/RunLater.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/MapEditDialogs.h"
#include "quarno/view/MeasureMath.h"

#include <cmath>
#include <cwchar>
#include <utility>

// OnCancel sets this back to null before the object is deleted, so a test for null tells whether
// the window can still be used.
CAzimuthDistanceDlg *g_pAzimuthDlg = nullptr;

namespace {

using platform::kEditStyle;
using platform::kReadOnlyEditStyle;

// Attribute digits of a survey point: tens 1 = left out of terrain models, units 2 = height not shown.
constexpr int kAttributeNoModel = 10;
constexpr int kAttributeHeightShown = 1;
constexpr int kAttributeNoHeight = 2;

using A = CAzimuthDistanceDlg;
using Q = CCoordQueryDlg;
using P = CPointAttributeDlg;

// clang-format off
const platform::DialogTemplate kMeasureDialogs[] = {
    {Q::IDD, L"坐标查询", 0, 0, 120, 66, WS_POPUP | WS_CAPTION, L"System", 9,
     {
         {WC_STATIC, L"X坐标：", IDC_LABEL, 4, 6, 30, 10, SS_LEFT},
         {WC_STATIC, L"", Q::IDC_NORTH, 36, 6, 62, 10, SS_LEFT},
         {WC_STATIC, L"米", IDC_LABEL, 102, 6, 14, 10, SS_LEFT},
         {WC_STATIC, L"Y坐标：", IDC_LABEL, 4, 18, 30, 10, SS_LEFT},
         {WC_STATIC, L"", Q::IDC_EAST, 36, 18, 62, 10, SS_LEFT},
         {WC_STATIC, L"米", IDC_LABEL, 102, 18, 14, 10, SS_LEFT},
         {WC_STATIC, L"高程：", IDC_LABEL, 4, 30, 30, 10, SS_LEFT},
         {WC_STATIC, L"", Q::IDC_HEIGHT, 36, 30, 62, 10, SS_LEFT},
         {WC_STATIC, L"米", IDC_LABEL, 102, 30, 14, 10, SS_LEFT},
         {WC_BUTTON, L"OK", IDOK, 40, 46, 40, 14, BS_DEFPUSHBUTTON},
     }},
    {A::IDD, L"", 0, 0, 136, 70, WS_POPUP | WS_BORDER, L"System", 9,
     {
         {WC_STATIC, L"第一点：", IDC_LABEL, 2, 3, 30, 9, SS_LEFT},
         {WC_EDIT, L"", A::IDC_NUMBER1, 32, 2, 24, 11, kEditStyle},
         {WC_STATIC, L"X: ", IDC_LABEL, 58, 3, 10, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_X1, 68, 3, 66, 9, SS_LEFT},
         {WC_STATIC, L"Y: ", IDC_LABEL, 58, 12, 10, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_Y1, 68, 12, 66, 9, SS_LEFT},
         {WC_STATIC, L"第二点：", IDC_LABEL, 2, 24, 30, 9, SS_LEFT},
         {WC_EDIT, L"", A::IDC_NUMBER2, 32, 23, 24, 11, kEditStyle},
         {WC_STATIC, L"X: ", IDC_LABEL, 58, 24, 10, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_X2, 68, 24, 66, 9, SS_LEFT},
         {WC_STATIC, L"Y: ", IDC_LABEL, 58, 33, 10, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_Y2, 68, 33, 66, 9, SS_LEFT},
         {WC_STATIC, L"平距：", IDC_LABEL, 2, 45, 24, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_DISTANCE, 26, 45, 44, 9, SS_LEFT},
         {WC_STATIC, L"米", IDC_LABEL, 70, 45, 10, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_SLOPE, 82, 45, 52, 9, SS_LEFT},
         {WC_STATIC, L"方位角：", IDC_LABEL, 2, 57, 30, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_DEGREES, 30, 57, 14, 9, SS_RIGHT},
         {WC_STATIC, L"°", IDC_LABEL, 44, 57, 5, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_MINUTES, 49, 57, 9, 9, SS_RIGHT},
         {WC_STATIC, L"′", IDC_LABEL, 58, 57, 5, 9, SS_LEFT},
         {WC_STATIC, L"", A::IDC_SECONDS, 63, 57, 9, 9, SS_RIGHT},
         {WC_STATIC, L"″", IDC_LABEL, 72, 57, 5, 9, SS_LEFT},
         {WC_BUTTON, L"计算", A::IDC_COMPUTE, 80, 55, 26, 12, BS_PUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 108, 55, 26, 12, BS_PUSHBUTTON},
     }},
    {P::IDD, L"", 0, 0, 120, 92, WS_POPUP | WS_BORDER, L"System", 9,
     {
         {WC_STATIC, L"点名:", IDC_LABEL, 4, 6, 22, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_NAME, 28, 4, 88, 12, kReadOnlyEditStyle},
         {WC_STATIC, L"X:", IDC_LABEL, 4, 20, 22, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_NORTH, 28, 18, 88, 12, kReadOnlyEditStyle},
         {WC_STATIC, L"Y:", IDC_LABEL, 4, 34, 22, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_EAST, 28, 32, 88, 12, kReadOnlyEditStyle},
         {WC_STATIC, L"Z:", IDC_LABEL, 4, 48, 22, 10, SS_LEFT},
         {WC_EDIT, L"", P::IDC_HEIGHT, 28, 46, 88, 12, kEditStyle},
         {WC_BUTTON, L"不展高", P::IDC_NO_HEIGHT, 4, 62, 50, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"不建模", P::IDC_NO_MODEL, 60, 62, 50, 10, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"OK", IDOK, 20, 76, 36, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"X", IDCANCEL, 64, 76, 36, 13, BS_PUSHBUTTON},
     }},
};
// clang-format on

CString Metres(double value) {
    return platform::FixedText(value, 3);
}

// Entity points and bare taps have negative codes (-1 and -2) and no number, so their text stays
// empty; any code from 0 up is written out.
CString NumberText(const PickResult &pick) {
    CString text;
    if (pick.code >= 0)
        text.Format(L"%d", pick.code);
    return text;
}

} // namespace

bool ReadTypedPointNumber(CDialog &dlg, int id, const CString &text, int &number) {
    if (platform::ParseInt(text.GetString(), number))
        return true;
    // The message comes before the focus change because the box takes the focus while it is open.
    // In the azimuth window, focus arriving at the refused field also makes it the one the next
    // map tap fills.
    AfxMessageBox(platform::kNotAnIntegerText, MB_OK | MB_ICONEXCLAMATION);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(id));
    return false;
}

// The dialogs name their templates only by IDD, so this has to run before the first of them is
// opened.
void RegisterMeasureDialogs() {
    platform::DialogResources::Register(kMeasureDialogs);
}

// ---- Coordinate query ----------------------------------------------------------------------------------

BOOL CCoordQueryDlg::OnInitDialog() {
    // The base call copies the member strings to the controls, so the caller fills them before
    // opening the dialog.
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    // Replaces the caption from the template, also when m_strTitle was left empty.
    SetWindowText(m_strTitle);
    return TRUE;
}

void CCoordQueryDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NORTH, m_strNorth);
    DDX_Text(dx, IDC_EAST, m_strEast);
    DDX_Text(dx, IDC_HEIGHT, m_strHeight);
}

// ---- Azimuth and distance ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAzimuthDistanceDlg, CDialog)
ON_BN_CLICKED(CAzimuthDistanceDlg::IDC_COMPUTE, OnCompute)
ON_EN_SETFOCUS(CAzimuthDistanceDlg::IDC_NUMBER1, OnSetFocusNumber1)
ON_EN_SETFOCUS(CAzimuthDistanceDlg::IDC_NUMBER2, OnSetFocusNumber2)
END_MESSAGE_MAP()

bool CAzimuthDistanceDlg::Open(CWnd *parent) {
    // OnInitDialog runs inside Create, so the fields are already set up when the window is shown.
    if (!Create(IDD, parent))
        return false;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    return true;
}

BOOL CAzimuthDistanceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    m_bClosing = 0;
    // No field is chosen yet. Returning TRUE leaves the first focus to the dialog manager, and a
    // number field that receives it reports itself through EN_SETFOCUS.
    m_nFocusField = 0;
    return TRUE;
}

// The result labels go both ways like the edit fields. UpdateData(TRUE) therefore overwrites every
// string here with what the window shows, and a handler has to call it before it changes any of
// them.
void CAzimuthDistanceDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NUMBER1, m_strNumber1);
    DDX_Text(dx, IDC_NUMBER2, m_strNumber2);
    DDX_Text(dx, IDC_X1, m_strX1);
    DDX_Text(dx, IDC_Y1, m_strY1);
    DDX_Text(dx, IDC_X2, m_strX2);
    DDX_Text(dx, IDC_Y2, m_strY2);
    DDX_Text(dx, IDC_DISTANCE, m_strDistance);
    DDX_Text(dx, IDC_SLOPE, m_strSlope);
    DDX_Text(dx, IDC_DEGREES, m_strDegrees);
    DDX_Text(dx, IDC_MINUTES, m_strMinutes);
    DDX_Text(dx, IDC_SECONDS, m_strSeconds);
}

// Empties the strings only; the window changes at the caller's UpdateData(FALSE). The points and
// their X and Y texts stay.
void CAzimuthDistanceDlg::ClearResults() {
    m_strDistance.Empty();
    m_strSlope.Empty();
    m_strDegrees.Empty();
    m_strMinutes.Empty();
    m_strSeconds.Empty();
}

// Works from m_point1 and m_point2, not from the displayed texts, so both points must be set
// before the call. The caller brings the strings to the window.
void CAzimuthDistanceDlg::ShowResults(bool withSlope) {
    const CSurveyPoint &a = m_point1, &b = m_point2;
    m_strDistance = Metres(HorizontalDistance(a.north, a.east, b.north, b.east));
    if (withSlope)
        m_strSlope = Metres(SlopeDistance(a.north, a.east, a.height, b.north, b.east, b.height));
    else
        m_strSlope.Empty();
    // The azimuth runs from the first point to the second, so unlike the distances it depends on
    // their order.
    const AzimuthTexts azimuth = FormatAzimuth(a.north, a.east, b.north, b.east);
    m_strDegrees = azimuth.degrees;
    m_strMinutes = azimuth.minutes;
    m_strSeconds = azimuth.seconds;
}

bool CAzimuthDistanceDlg::TakeMapPoint(const PickResult &pick) {
    // Fetches what has been typed so far; without this the UpdateData(FALSE) below would replace a
    // number just typed in the other field with its old text.
    UpdateData(TRUE);
    if (m_nFocusField != 1 && m_nFocusField != 2)
        return false;
    const bool first = m_nFocusField == 1;
    CSurveyPoint &point = first ? m_point1 : m_point2;
    point.east = pick.east;
    point.north = pick.north;
    point.height = pick.height;
    // A point without a survey number is kept with number 0.
    point.number = pick.code >= 0 ? pick.code : 0;
    (first ? m_strNumber1 : m_strNumber2) = NumberText(pick);
    (first ? m_strX1 : m_strX2) = Metres(pick.north);
    (first ? m_strY1 : m_strY2) = Metres(pick.east);
    // A filled X text is the sign that a point is set, since OnCompute empties the text of a point
    // it didn't find but leaves the old values in the point itself. A height of 0.0 counts as
    // none, as midpoints, feet and bare taps carry it: with heights 12.5 and 0.0 only the
    // horizontal distance and the azimuth appear.
    if (!m_strX1.IsEmpty() && !m_strX2.IsEmpty())
        ShowResults(m_point1.height != 0.0 && m_point2.height != 0.0);
    else if (first)
        ClearResults();
    UpdateData(FALSE);
    // Moving the focus fires EN_SETFOCUS, which switches m_nFocusField. Successive taps thus fill
    // point 1, point 2, then point 1 again.
    if (CWnd *next = GetDlgItem(first ? IDC_NUMBER2 : IDC_NUMBER1))
        next->SetFocus();
    return true;
}

void CAzimuthDistanceDlg::OnCompute() {
    UpdateData(TRUE);
    // An empty field names no point; a text that is no whole number ("2.9" for 29) is refused rather
    // than read as another point's number.
    int numbers[2] = {0, 0};
    const std::pair<int, CString> fields[] = {{IDC_NUMBER1, m_strNumber1}, {IDC_NUMBER2, m_strNumber2}};
    // Both fields are checked before anything is changed, so a refused second number leaves the
    // earlier points and results as they were. Trim works on a copy, and the typed text keeps its
    // blanks.
    for (int k = 0; k < 2; ++k) {
        CString text = fields[k].second;
        if (!text.Trim().IsEmpty() && !ReadTypedPointNumber(*this, fields[k].first, text, numbers[k]))
            return;
    }
    // The typed numbers are turned into list indexes here; a negative index means the point was
    // not found.
    const int i1 = FindSurveyPointIndex(numbers[0]);
    const int i2 = FindSurveyPointIndex(numbers[1]);
    if (i1 >= 0)
        m_point1 = g_surveyPoints[i1];
    if (i2 >= 0)
        m_point2 = g_surveyPoints[i2];
    // The texts of a point that was not found are emptied, which also tells TakeMapPoint that this
    // side is open.
    m_strX1 = i1 >= 0 ? Metres(m_point1.north) : CString();
    m_strY1 = i1 >= 0 ? Metres(m_point1.east) : CString();
    m_strX2 = i2 >= 0 ? Metres(m_point2.north) : CString();
    m_strY2 = i2 >= 0 ? Metres(m_point2.east) : CString();
    // Both points come from the list here, so the slope distance is shown whatever their heights
    // are.
    if (i1 >= 0 && i2 >= 0)
        ShowResults(true);
    else
        ClearResults();
    UpdateData(FALSE);
}

// The window is modeless, so it is destroyed here instead of being ended like a modal dialog.
// m_bClosing already reads 1 while DestroyWindow runs.
void CAzimuthDistanceDlg::OnCancel() {
    m_bClosing = 1;
    DestroyWindow();
    if (g_pAzimuthDlg == this)
        g_pAzimuthDlg = nullptr;
    // The call arrives through this object's own message handling, which still needs it while
    // returning, so the deletion waits until later. The object must therefore have been made with
    // new.
    platform::RunLater([this] { delete this; });
}

// ---- Point attributes ----------------------------------------------------------------------------------

CPointAttributeDlg::CPointAttributeDlg(CQuarnoDoc &doc, int number, CWnd *parent)
    : CDialog(IDD, parent), m_nNumber(number), m_doc(doc) {}

BOOL CPointAttributeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    // From here on m_nNumber is an index, not a point number, so the same object can't be opened a
    // second time for its point.
    m_nNumber = FindSurveyPointIndex(m_nNumber);
    if (m_nNumber < 0) {
        // Ending the dialog during initialisation closes it before it appears, and the caller gets
        // IDCANCEL.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_point = g_surveyPoints[m_nNumber];
    m_strName = m_point.name;
    m_strNorth = Metres(m_point.north);
    m_strEast = Metres(m_point.east);
    m_strHeight = Metres(m_point.height);
    // The units digit decides the first flag and the tens the second: 12 ticks both boxes, 11 only
    // the model one, 2 only the height one, 1 neither.
    m_bNoHeight = m_point.attribute % 10 == kAttributeNoHeight;
    m_bNoModel = m_point.attribute > kAttributeNoModel;
    // The base call copied the strings while they were still empty, so they are sent to the
    // controls again.
    UpdateData(FALSE);
    return TRUE;
}

void CPointAttributeDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_NORTH, m_strNorth);
    DDX_Text(dx, IDC_EAST, m_strEast);
    DDX_Text(dx, IDC_HEIGHT, m_strHeight);
    if (dx->m_bSaveAndValidate) {
        // The height goes into the map file: a text that is no number, or a height beyond any map (1e39
        // would become an infinity there), is refused where it is typed.
        double height = 0.0;
        // Reads the same control again as a number, only to check it; OnOK parses m_strHeight
        // itself. A failed check makes UpdateData return FALSE, and OnOK then leaves the dialog
        // open.
        DDX_Text(dx, IDC_HEIGHT, height);
        DDV_MapPlace(dx, height);
    }
    DDX_Check(dx, IDC_NO_HEIGHT, m_bNoHeight);
    DDX_Check(dx, IDC_NO_MODEL, m_bNoModel);
}

void CPointAttributeDlg::OnOK() {
    if (!UpdateData(TRUE) || m_nNumber < 0 || m_nNumber >= g_surveyPoints.GetSize())
        return;
    double height = 0.0;
    platform::ParseDouble(m_strHeight.str(), height);
    // Rounds to float precision, so the list holds what a float can store: 123.456 becomes about
    // 123.4560013.
    m_point.height = double(float(height));
    // Both boxes ticked give 10 + 2 = 12, none gives 0 + 1 = 1, the same digits OnInitDialog takes
    // apart.
    m_point.attribute =
        (m_bNoModel ? kAttributeNoModel : 0) + (m_bNoHeight ? kAttributeNoHeight : kAttributeHeightShown);
    // The whole copy goes back, with only height and attribute changed since it was loaded. The
    // log is given the list index, not the point's number.
    g_surveyPoints.SetAt(m_nNumber, m_point);
    m_doc.LogSurveyPointEdit(7, 3, m_nNumber, m_point);
    EndDialog(IDOK);
}
