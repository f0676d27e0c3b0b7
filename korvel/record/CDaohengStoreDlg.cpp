/*
 * Collects and checks the zu data of a point to be stored, and works out a crossing angle from two
 * measured positions. The chosen kind drives the storage dialog: ApplyKindStates sets the fields,
 * ApplyPointRows refines them for the current point of a multi-point feature, and ApplyCaptions
 * fits labels to the road kind. PackageChecks validates the input, turns list rows into codes and
 * saves the progress of a multi-point feature, which OnOpened resumes. OnDeflection lends the
 * survey line to CDeflectionCalcDlg, which receives measurements as window messages, and takes
 * back its result as the angle.
 */
#include "korvel/record/CDaohengStoreDlg.h"

#include "korvel/record/DesignCodes.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"

// Both are set when the deflection dialog opens, but closing it clears only the flag. A sender
// must therefore go by g_bDeflectionOpen, not by a handle that is not null.
HWND g_hDeflectionWnd = nullptr;
int g_bDeflectionOpen = 0;

namespace {

constexpr const wchar_t *Prompt = L"提示";
constexpr int FirstHouseIndex = 14; // 房屋(201), the first building of the 沟路 list

// Accepts only the ASCII digits 0 to 9; full-width digits fail. An empty text passes.
bool DigitsOnly(const CString &text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

// Looks at the characters only, not at their order: "1-2" passes here and is left to
// AcceptRecordNumber. An empty text passes too, so emptiness needs its own test.
bool NumberCharacters(const CString &text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-'))
            return false;
    }
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CDaohengStoreDlg, CStoreFrameDlg)
ON_CBN_SELCHANGE(IDC_STORE_LIST_A, OnKindChange)
ON_CBN_SELCHANGE(IDC_STORE_ROAD, OnRoadChange)
ON_BN_CLICKED(IDC_STORE_POINT_1, OnPointChoice)
ON_BN_CLICKED(IDC_STORE_POINT_2, OnPointChoice)
ON_BN_CLICKED(IDC_STORE_POINT_3, OnPointChoice)
ON_BN_CLICKED(IDC_STORE_DEFLECTION, OnDeflection)
END_MESSAGE_MAP()

CDaohengStoreDlg::CDaohengStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_DAOHENG_STORE, parent) {}

// The line is only kept here, to be handed on to the deflection dialog; a zero flag makes
// OnDeflection refuse.
void CDaohengStoreDlg::SetCurrentLine(int flag, double x, double y, double h) {
    m_nLineSet = flag;
    m_dLineX = x;
    m_dLineY = y;
    m_dLineH = h;
}

void CDaohengStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_STORE_LIST_A, m_nKind);
    DDX_CBIndex(dx, IDC_STORE_POLE_TYPE, m_nPoleIndex);
    DDX_CBIndex(dx, IDC_STORE_CROSSING, m_nCrossIndex);
    DDX_CBIndex(dx, IDC_STORE_ROAD, m_nRoadIndex);
    DDX_Text(dx, IDC_STORE_ANGLE, m_strAngle);
    DDX_Text(dx, IDC_STORE_WIDTH, m_strWidth);
    DDX_Text(dx, IDC_STORE_MEASURED, m_dMeasured);
    // The range check has to follow the exchange of its own field directly, because a DDV routine
    // applies to the control exchanged last.
    DDV_RecordNumber(dx, m_dMeasured, recordnumber::kLength);
    DDX_Text(dx, IDC_STORE_MILEAGE, m_strMileage);
    DDX_Radio(dx, IDC_STORE_POINT_1, m_nPointIndex);
    DDX_Text(dx, IDC_STORE_REMARK, m_strRemark);
}

// The members hold row numbers of these lists, and m_nKind is compared directly with the
// design::kDaoheng constants, so the order of DaohengKinds must match their values.
// FirstHouseIndex depends on the order of DaohengRoads in the same way.
void CDaohengStoreDlg::OnOpening() {
    FillList(IDC_STORE_LIST_A, design::DaohengKinds());
    FillList(IDC_STORE_POLE_TYPE, design::DaohengPoleTypes());
    FillList(IDC_STORE_CROSSING, design::DaohengCrossings());
    FillList(IDC_STORE_ROAD, design::DaohengRoads());
}

void CDaohengStoreDlg::OnOpened() {
    const korvel::CSystemParam &p = Param();
    // An unfinished feature is taken up at its next point. The saved index is that of the point
    // stored last: 0 of a two-point feature opens at 1, and 0 or 1 of a three-point house opens at
    // 1 or 2.
    if (p.nSave == 1) {
        m_nKind = p.nPtType;
        m_nPointIndex = p.nPtIndex;
        if ((m_nKind == design::kDaohengTwoPoint && m_nPointIndex < 2) ||
            (m_nKind == design::kDaohengThreePointHouse && m_nPointIndex < 3))
            ++m_nPointIndex;
    }
    // Records the restored kind as the one shown, so that picking it again in the list does not
    // send the feature back to its first point.
    m_nShownKind = m_nKind;
    ApplyKindStates();
    UpdateData(FALSE);
}

// Returns a reference because it serves both ways: ApplyKindStates reads the name to offer, and
// PackageChecks writes the stored name back. All kinds other than J and Z stakes share one series.
CString &CDaohengStoreDlg::SeriesOfKind() {
    return m_nKind == design::kDaohengJPile   ? m_lastNames.szLastJName
           : m_nKind == design::kDaohengZPile ? m_lastNames.szLastZName
                                              : m_lastNames.szLastFName;
}

// The per-point rows of the two- and three-point kinds; the code takes typing where the point keeps it.
void CDaohengStoreDlg::ApplyPointRows() {
    EnableItem(IDC_STORE_CODE, design::DaohengKeepsTypedCode(m_nKind, m_nPointIndex));
    // The angle, road kind and measured height of a two-point feature belong to its second point,
    // while a house takes its measured height at the third. Other kinds keep what ApplyKindStates
    // has set.
    if (m_nKind == design::kDaohengTwoPoint) {
        const bool second = m_nPointIndex == 1;
        EnableItem(IDC_STORE_ANGLE, second);
        EnableItem(IDC_STORE_DEFLECTION, second);
        EnableItem(IDC_STORE_ROAD, second);
        EnableItem(IDC_STORE_MEASURED, second);
    } else if (m_nKind == design::kDaohengThreePointHouse) {
        EnableItem(IDC_STORE_ANGLE, false);
        EnableItem(IDC_STORE_DEFLECTION, false);
        EnableItem(IDC_STORE_ROAD, false);
        EnableItem(IDC_STORE_MEASURED, m_nPointIndex == 2);
    }
}

// Order matters: the states by kind come first, then the rows for the current point override them,
// and the captions come last. The road index and name change only in the members, so callers must
// follow with UpdateData(FALSE).
void CDaohengStoreDlg::ApplyKindStates() {
    const int k = m_nKind;
    const bool crossing = k == design::kDaohengCrossing, onePoint = k == design::kDaohengOnePoint;
    const bool twoPoint = k == design::kDaohengTwoPoint, house = k == design::kDaohengThreePointHouse;
    EnableItem(IDC_STORE_POLE_TYPE, crossing);
    EnableItem(IDC_STORE_CROSSING, crossing);
    EnableItem(IDC_STORE_ANGLE, crossing || onePoint);
    EnableItem(IDC_STORE_DEFLECTION, crossing || onePoint);
    EnableItem(IDC_STORE_WIDTH, onePoint);
    EnableItem(IDC_STORE_ROAD, onePoint);
    EnableItem(IDC_STORE_MEASURED, crossing || onePoint);
    ShowItem(IDC_STORE_POINT_1, twoPoint || house);
    ShowItem(IDC_STORE_POINT_2, twoPoint || house);
    ShowItem(IDC_STORE_POINT_3, house);
    // The road list is disabled for a house, so the building row is chosen here, before
    // ApplyCaptions looks at it to pick the length and width labels.
    if (house)
        m_nRoadIndex = FirstHouseIndex;
    ApplyPointRows();
    // The name offered by the kind's series replaces whatever was in the name field, including a
    // name typed before the kind was changed.
    m_strName = SeriesOfKind();
    ApplyCaptions();
}

// For a pond or building the angle and width fields hold a length and a width, so they are
// relabelled and the angle calculation is switched off. The road kind counts only for the measured
// features; a crossing keeps the plain labels.
void CDaohengStoreDlg::ApplyCaptions() {
    const wchar_t *angle = L"角度";
    const wchar_t *width = L"宽度";
    bool deflection = m_nKind == design::kDaohengCrossing;
    // This range test relies on the one-point, two-point and house kinds being numbered in that
    // order with no other kind between them.
    if (m_nKind >= design::kDaohengOnePoint && m_nKind <= design::kDaohengThreePointHouse) {
        deflection = true;
        const int road = design::DaohengRoadCode(m_nRoadIndex);
        if (road == design::kDaohengPondCode) {
            angle = L"塘长";
            width = L"塘宽";
            deflection = false;
        } else if (design::DaohengHouseCode(road)) {
            angle = L"房长";
            width = L"房宽";
            deflection = false;
        }
    }
    SetDlgItemText(IDC_STORE_ANGLE_LABEL, angle);
    SetDlgItemText(IDC_STORE_WIDTH_LABEL, width);
    EnableItem(IDC_STORE_DEFLECTION, deflection);
}

void CDaohengStoreDlg::OnKindChange() {
    UpdateData(TRUE);
    // The point goes back to the first only on a real change of kind; selecting the same kind
    // again keeps the place in the feature.
    if (m_nKind != m_nShownKind)
        m_nPointIndex = 0;
    m_nShownKind = m_nKind;
    ApplyKindStates();
    UpdateData(FALSE);
}

// ApplyCaptions writes straight to the controls, so no UpdateData(FALSE) is needed after it.
void CDaohengStoreDlg::OnRoadChange() {
    UpdateData(TRUE);
    ApplyCaptions();
}

void CDaohengStoreDlg::OnPointChoice() {
    UpdateData(TRUE);
    ApplyPointRows();
}

void CDaohengStoreDlg::OnDeflection() {
    if (m_nLineSet == 0) {
        platform::ShowMessageBox(L"当前没有选择勘测线路,不能进行跨越角计算", L"", MB_OK);
        return;
    }
    CDeflectionCalcDlg dlg;
    dlg.SetCurrentLine(m_nLineSet, m_dLineX, m_dLineY, m_dLineH);
    if (dlg.DoModal() != IDOK)
        return;
    // The fields are read again before the angle is set, so that the refresh below changes only
    // the angle and keeps everything else typed.
    UpdateData(TRUE);
    m_strAngle = dlg.m_strResult;
    UpdateData(FALSE);
}

// Runs the package's checks in turn, showing a message at the first that fails and returning
// false. The codes and the multi-point progress are written only after all of them have passed.
bool CDaohengStoreDlg::PackageChecks() {
    const int k = m_nKind;
    // The angle is required only where its field is open: crossings, one-point features and the
    // second point of a two-point one. The message names all three meanings the field can have.
    if ((k == design::kDaohengCrossing || k == design::kDaohengOnePoint ||
         (k == design::kDaohengTwoPoint && m_nPointIndex == 1)) &&
        m_strAngle.IsEmpty()) {
        platform::ShowMessageBox(L"请输入跨越角|房长|塘长!", Prompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The height is a double, so zero is tested with a small margin; a negative height is refused
    // as well.
    if (k == design::kDaohengCrossing && m_dMeasured < 0.00001) {
        platform::ShowMessageBox(L"请输入量高!", Prompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (k == design::kDaohengOnePoint && m_strWidth.IsEmpty()) {
        platform::ShowMessageBox(L"宽度值不能为空!", Prompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (k == design::kDaohengOnePoint && !NumberCharacters(m_strWidth)) {
        platform::ShowMessageBox(L"宽度值包含非法字符!", Prompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The texts the record keeps as numbers, each wholly one number within what the record can mean.
    if (!AcceptRecordNumber(*this, IDC_STORE_ANGLE, recordnumber::kDaohengFigure) ||
        !AcceptRecordNumber(*this, IDC_STORE_WIDTH, recordnumber::kLength) ||
        !AcceptRecordNumber(*this, IDC_STORE_MILEAGE, recordnumber::kMileage))
        return false;
    m_strStoredName = m_strName;
    SeriesOfKind() = m_strName;
    // Covers every kind numbered from kDaohengAuxiliary upwards, so it depends on the order of the
    // kind constants.
    if (k >= design::kDaohengAuxiliary && !DigitsOnly(m_strName)) {
        platform::ShowMessageBox(L"辅助点名不能包含非阿拉伯数字", Prompt, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_nCrossCode = design::DaohengCrossCode(m_nCrossIndex);
    m_nRoadCode = design::DaohengRoadCode(m_nRoadIndex);
    korvel::CSystemParam &p = Param();
    // A point that is not the last of its feature is saved as progress, and the last one clears
    // it. Other kinds touch nothing: an auxiliary point stored between the first and second points
    // of a feature leaves that feature waiting.
    if ((k == design::kDaohengTwoPoint && m_nPointIndex == 0) ||
        (k == design::kDaohengThreePointHouse && (m_nPointIndex == 0 || m_nPointIndex == 1))) {
        p.nSave = 1;
        p.nPtType = k;
        p.nPtIndex = m_nPointIndex;
    } else if ((k == design::kDaohengTwoPoint && m_nPointIndex == 1) ||
               (k == design::kDaohengThreePointHouse && m_nPointIndex == 2)) {
        p.nSave = 0;
    }
    return true;
}

// ---- 偏角计算 ----

BEGIN_MESSAGE_MAP(CDeflectionCalcDlg, CDialog)
ON_MESSAGE(WM_DEFLECTION_DATA, OnDeflectionData)
ON_BN_CLICKED(IDC_DEFL_INTERSECTION, OnIntersection)
ON_BN_CLICKED(IDC_DEFL_OFFSET_POINT, OnOffsetPoint)
ON_BN_CLICKED(IDC_DEFL_COMPUTE, OnCompute)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDeflectionCalcDlg::CDeflectionCalcDlg(CWnd *parent) : CDialog(IDD_DEFLECTION_CALC, parent) {}

// Call before DoModal. The angle is worked out from x and y alone.
void CDeflectionCalcDlg::SetCurrentLine(int flag, double x, double y, double h) {
    m_nLineSet = flag;
    m_dLineX = x;
    m_dLineY = y;
    m_dLineH = h;
}

BOOL CDeflectionCalcDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // The handle is stored before the flag is raised, so that whoever sees the flag finds this
    // window's handle.
    g_hDeflectionWnd = GetSafeHwnd();
    g_bDeflectionOpen = 1;
    m_bOffsetMeasured = m_bIntersectionMeasured = 0;
    // A measurement must arrive after opening before a point can be taken.
    m_bHeld = false;
    return TRUE;
}

void CDeflectionCalcDlg::OnDestroy() {
    // Lowered before the window goes, so that no further measurement is sent to it.
    g_bDeflectionOpen = 0;
    CDialog::OnDestroy();
}

void CDeflectionCalcDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_DEFL_HR, m_strHr);
    DDX_Text(dx, IDC_DEFL_MILEAGE, m_strMileage);
    DDX_Text(dx, IDC_DEFL_OFFSET, m_strOffset);
    DDX_Text(dx, IDC_DEFL_STATUS, m_strStatus);
    DDX_Text(dx, IDC_DEFL_TIME, m_strTime);
    DDX_Text(dx, IDC_DEFL_VR, m_strVr);
    DDX_Text(dx, IDC_DEFL_RESULT, m_strResult);
}

// The message carries a pointer to the sender's measurement. It is copied into m_last, so the
// sender has to keep its own only until this handler returns; for that reason the message must be
// sent, not posted.
LRESULT CDeflectionCalcDlg::OnDeflectionData(WPARAM measurement, LPARAM) {
    const auto *m = reinterpret_cast<const CLineMeasurement *>(measurement);
    if (!m)
        return 0;
    m_last = *m;
    // Set even for a measurement without a valid position; TakePoint tests nValid itself.
    m_bHeld = true;
    // Reads the fields first so that the refresh below does not undo text in the result field. The
    // values shown are rounded to three decimals and the time is padded, 9, 5, 3 giving 09:05:03.
    UpdateData(TRUE);
    m_strStatus = m->strStatus;
    m_strHr.Format(L"%.3f", m->dHrms);
    m_strVr.Format(L"%.3f", m->dVrms);
    m_strMileage.Format(L"%.3f", m->dMileage);
    m_strOffset.Format(L"%.3f", m->dOffset);
    m_strTime.Format(L"%02d:%02d:%02d", m->nHour, m->nMinute, m->nSecond);
    UpdateData(FALSE);
    return 0;
}

// A point of the angle from the measurement held: its position, and the button says it is measured.
void CDeflectionCalcDlg::TakePoint(int &measured, double &x, double &y, double &h, UINT button,
                                   const wchar_t *caption) {
    // The references are the members of whichever point the button stands for. When no valid
    // measurement is held they stay as they were, so an earlier position of that point still
    // counts.
    if (m_bHeld && m_last.nValid) {
        x = m_last.dX;
        y = m_last.dY;
        h = m_last.dH;
        measured = 1;
        SetDlgItemText(button, caption);
    } else {
        platform::ShowMessageBox(L"当前没有GPS数据,不能记录该点!", L"", MB_OK);
    }
    m_bHeld = false; // the next point needs a new epoch
    // Does nothing until both points are known; after that, measuring either one again renews the
    // angle at once.
    Compute();
}

void CDeflectionCalcDlg::OnIntersection() {
    TakePoint(m_bIntersectionMeasured, m_dCrossX, m_dCrossY, m_dCrossH, IDC_DEFL_INTERSECTION, L"交点<已测>");
}

void CDeflectionCalcDlg::OnOffsetPoint() {
    TakePoint(m_bOffsetMeasured, m_dOffsetX, m_dOffsetY, m_dOffsetH, IDC_DEFL_OFFSET_POINT, L"偏点<已测>");
}

// Tests the same three conditions as Compute, but tells the surveyor which one is missing. Compute
// itself stays silent because TakePoint calls it after the first point too.
void CDeflectionCalcDlg::OnCompute() {
    if (!m_bIntersectionMeasured) {
        platform::ShowMessageBox(L"交点没有测量,不能计算角度!", L"", MB_OK);
        return;
    }
    if (!m_bOffsetMeasured) {
        platform::ShowMessageBox(L"偏点没有测量，不能计算角度!", L"", MB_OK);
        return;
    }
    if (!m_nLineSet) {
        platform::ShowMessageBox(L"当前勘测没有选线,不能计算角度!", L"", MB_OK);
        return;
    }
    Compute();
}

void CDeflectionCalcDlg::Compute() {
    if (!m_bIntersectionMeasured || !m_bOffsetMeasured || !m_nLineSet)
        return;
    const CString angle =
        design::DeflectionAngleText(m_dLineX, m_dLineY, m_dCrossX, m_dCrossY, m_dOffsetX, m_dOffsetY);
    // An empty text means no angle, and the previous result is left standing.
    if (angle.IsEmpty())
        return;
    m_strResult = angle;
    // Only this control is written, leaving the other fields alone. It must agree with
    // m_strResult, since closing with OK reads the member back from the control.
    SetDlgItemText(IDC_DEFL_RESULT, m_strResult);
}
