/*
 * Lets the surveyor derive an offset point from one measured position. The constructor copies the
 * receiver state, and the shown texts, the azimuth of a picked point and the final calculation all
 * start from that copy. DoDataExchange carries the typed distance, angle and height difference,
 * while OnPick can overwrite the angle with the direction to a library point. OnOK reads the
 * controls, asks when the precision is over its limits, computes the point and leaves it in the
 * m_dResult members. The function at the end registers the layout under the same IDD that the
 * constructor passes to CDialog.
 */
#include "korvel/record/CKorvelOffsetStoreDlg.h"

#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "korvel/record/CStoreFrameDlg.h"
#include "korvel/screen/ScreenButtons.h"
#include "mapmodel/MapPlace.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/OffsetPoint.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointLibraryPick.h"

#include <cmath>

namespace {

constexpr const wchar_t *Info = L"信息提示";

} // namespace

BEGIN_MESSAGE_MAP(CKorvelOffsetStoreDlg, CDialog)
ON_BN_CLICKED(IDC_NORTH, OnNorth)
ON_BN_CLICKED(IDC_REFERENCE, OnReference)
ON_BN_CLICKED(IDC_PICK, OnPick)
END_MESSAGE_MAP()

CKorvelOffsetStoreDlg::CKorvelOffsetStoreDlg(const CReceiverState &state, double rmshLimit, double rmsvLimit,
                                             PointPicker pick, CWnd *parent)
    : CDialog(IDD, parent), m_state(state), m_dRmshLimit(rmshLimit), m_dRmsvLimit(rmsvLimit),
      m_pick(std::move(pick)) {
    // Three decimals are for display only: a dX of 1234.56789 shows as 1234.568, while OnPick and
    // OnOK go on using the unrounded m_state.
    m_strX = platform::FixedText(state.dX, 3);
    m_strY = platform::FixedText(state.dY, 3);
    m_strH = platform::FixedText(state.dH, 3);
    m_strRmsh = platform::FixedText(state.dLatSigma, 3);
    m_strRmsv = platform::FixedText(state.dHgtSigma, 3);
}

BOOL CKorvelOffsetStoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    SetUpPickButton(m_btnPick, IDC_PICK, IDI_PICK, this);
    UpdateData(FALSE);
    // m_nRefDir is public, so a caller may have chosen the reference before the dialog opens; the
    // name and pick controls have to follow it from the start.
    EnableReference(m_nRefDir == 1);
    return TRUE;
}

void CKorvelOffsetStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_DISTANCE, m_dOffsetDist);
    DDX_Text(dx, IDC_ANGLE, m_dOffsetAngle);
    // The check works on the value the line before has just read, so the two stay in this order.
    DDV_PackedDegrees(dx, m_dOffsetAngle, kMaxTurnDegrees);
    DDX_Text(dx, IDC_HEIGHT_DIFF, m_dHeightDiff);
    // Only the first button of the group is named; the index counts on from it, so IDC_REFERENCE
    // gives 1. This relies on both buttons being neighbours in the template.
    DDX_Radio(dx, IDC_NORTH, m_nRefDir);
    DDX_Text(dx, IDC_REF_NAME, m_strRefName);
    DDX_Text(dx, IDC_X, m_strX);
    DDX_Text(dx, IDC_Y, m_strY);
    DDX_Text(dx, IDC_H, m_strH);
    DDX_Text(dx, IDC_RMSH, m_strRmsh);
    DDX_Text(dx, IDC_RMSV, m_strRmsv);
}

void CKorvelOffsetStoreDlg::EnableReference(bool enable) {
    for (int id : {IDC_REF_NAME, IDC_PICK})
        if (CWnd *control = GetDlgItem(id))
            control->EnableWindow(enable);
}

// Only the reference changes. The angle keeps its value, even one that came from a pick, until it
// is typed over.
void CKorvelOffsetStoreDlg::OnNorth() {
    m_nRefDir = 0;
    EnableReference(false);
}

void CKorvelOffsetStoreDlg::OnReference() {
    m_nRefDir = 1;
    EnableReference(true);
}

void CKorvelOffsetStoreDlg::OnPick() {
    LibraryPickTexts pick;
    // The empty picker is tested first because calling an empty std::function throws. A cancelled
    // choice leaves every member as it was.
    if (!m_pick || !m_pick(this, pick))
        return;
    double x = 0.0, y = 0.0, h = 0.0;
    // A row whose coordinates are not numbers (the library reports such rows when it opens) gives no
    // direction: nothing is taken.
    if (!platform::ParseDouble(pick.first.str(), x) || !platform::ParseDouble(pick.second.str(), y))
        return;
    // The result is not tested, since the direction needs only x and y; a point without a usable
    // height can still be picked.
    platform::ParseDouble(pick.height.str(), h);
    m_strRefName = pick.name;
    m_dRefX = x;
    m_dRefY = y;
    m_dRefH = h;
    // The azimuth from the measured position to the point, counted from grid north (x) toward east (y).
    double azimuth = std::atan2(y - m_state.dY, x - m_state.dX);
    // atan2 gives -π to π, negative for points to the west. A point 10 m north and 10 m west gives
    // -45°, which becomes 315°. A point at the measured position itself gives 0, grid north.
    if (azimuth < 0)
        azimuth += geodesy::kTwoPi;
    m_dOffsetAngle = CCoordTransform::ConvertAngle(azimuth, 0);
    // Only the picked values go to the controls; what the surveyor typed elsewhere stays.
    SetDlgItemText(IDC_REF_NAME, m_strRefName);
    // OnOK reads the angle back from this text, so its decimals limit the precision: four hold
    // minutes and seconds, the other six the fraction of a second.
    SetDlgItemText(IDC_ANGLE, platform::FixedText(m_dOffsetAngle, 10));
}

void CKorvelOffsetStoreDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Either figure alone brings the question, and only when it is strictly above its limit: with
    // a limit of 0.05, 0.05 passes and 0.051 asks. Any answer but yes returns to the open dialog
    // with the entries kept.
    if ((m_state.dLatSigma > m_dRmshLimit || m_state.dHgtSigma > m_dRmsvLimit) &&
        platform::ShowMessageBox(kStorePrecisionQuestion, Info, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Either reference: the angle is the direction itself (a pick has already turned it to the point).
    OffsetInput in;
    in.x = m_state.dX;
    in.y = m_state.dY;
    in.h = m_state.dH;
    in.distance = m_dOffsetDist;
    in.anglePacked = m_dOffsetAngle;
    in.vertical = m_dHeightDiff;
    const GridPoint p = ComputeOffsetPoint(in);
    // A point no map or library can hold (a distance typed a thousand times too long) is not stored.
    if (OffAnyMap(p.x, p.y, p.h)) {
        AfxMessageBox(storetext::kPointOffAnyMap, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set only once all checks have passed, so after a cancel the results are still 0 and the
    // caller must look at them only after IDOK.
    m_dResultX = p.x;
    m_dResultY = p.y;
    m_dResultH = p.h;
    EndDialog(IDOK);
}

void RegisterKorvelOffsetStoreDialog() {
    using D = CKorvelOffsetStoreDlg;
    constexpr DWORD Edit = platform::kEditStyle, ReadOnly = platform::kReadOnlyEditStyle;
    // Labels sit 2 units below the y given, so a label and an edit field written with the same y
    // line up: row 16 puts the label at 18 beside a field that starts at 16.
    auto label = [](const wchar_t *text, int x, int y, int cx) {
        return platform::ControlTemplate{WC_STATIC, text, IDC_LABEL, x, y + 2, cx, 10, SS_LEFT};
    };
    // The order of the controls is also their tab order. WS_GROUP on IDC_NORTH opens the radio
    // group and the one on IDC_REF_NAME closes it, so a control put between them would join the
    // group.
    const platform::DialogTemplate t{
        D::IDD,
        L"偏移存储",
        0,
        0,
        180,
        124,
        WS_POPUP | WS_CAPTION,
        L"System",
        8,
        {
            label(L"偏移距离:", 2, 2, 36),
            {WC_EDIT, L"", D::IDC_DISTANCE, 40, 2, 48, 12, Edit},
            label(L"高差:", 92, 2, 34),
            {WC_EDIT, L"", D::IDC_HEIGHT_DIFF, 128, 2, 50, 12, Edit},
            label(L"偏移角度:", 2, 16, 36),
            {WC_EDIT, L"", D::IDC_ANGLE, 40, 16, 48, 12, Edit},
            label(L"角度输入格式:ddmmssssss", 92, 16, 86),
            {WC_BUTTON, L"正北方向", D::IDC_NORTH, 2, 32, 44, 10, BS_AUTORADIOBUTTON | WS_GROUP},
            {WC_BUTTON, L"据点计算", D::IDC_REFERENCE, 48, 32, 44, 10, BS_AUTORADIOBUTTON},
            {WC_EDIT, L"", D::IDC_REF_NAME, 94, 30, 52, 12, ReadOnly | WS_GROUP},
            {WC_BUTTON, L"", D::IDC_PICK, 148, 29, 30, 14, BS_PUSHBUTTON},
            label(L"坐标x:", 2, 46, 26),
            {WC_EDIT, L"", D::IDC_X, 28, 46, 60, 12, ReadOnly},
            label(L"坐标y:", 92, 46, 26),
            {WC_EDIT, L"", D::IDC_Y, 118, 46, 60, 12, ReadOnly},
            label(L"高程:", 2, 60, 26),
            {WC_EDIT, L"", D::IDC_H, 28, 60, 60, 12, ReadOnly},
            label(L"Rmsh:", 2, 74, 26),
            {WC_EDIT, L"", D::IDC_RMSH, 28, 74, 60, 12, ReadOnly},
            label(L"Rmsv:", 92, 74, 26),
            {WC_EDIT, L"", D::IDC_RMSV, 118, 74, 60, 12, ReadOnly},
            {WC_BUTTON, L"确定", IDOK, 34, 96, 44, 16, BS_DEFPUSHBUTTON},
            {WC_BUTTON, L"取消", IDCANCEL, 100, 96, 44, 16, BS_PUSHBUTTON},
        }};
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&t, 1));
}
