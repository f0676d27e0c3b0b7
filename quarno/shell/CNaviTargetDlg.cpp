/*
 * Lets a target point be typed or picked and turns its texts into coordinates. The three text
 * members are what the edit fields show; a pick from the library or the drawing fills them and
 * pushes them out with UpdateData(FALSE). The numbers m_dNorth and m_dEast are read only when the
 * dialog saves, so a pick alone does not change them. Both picks go through m_pPickHost, which the
 * owner sets before the dialog runs.
 */
#include "quarno/shell/CNaviTargetDlg.h"

#include "calc/ui/CGraphicPickDlg.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// clang-format off
const platform::DialogTemplate kNaviTargetDialog[] = {
    {CNaviTargetDlg::IDD, L"导航目标", 0, 0, 120, 84, WS_POPUP | WS_CAPTION | DS_CENTER, L"System", 9,
     {
         {WC_STATIC, L"指定坐标:", IDC_LABEL, 4, 4, 44, 10, SS_LEFT},
         {WC_BUTTON, L"", CNaviTargetDlg::IDC_PICK_LIBRARY, 58, 2, 28, 16, BS_PUSHBUTTON},
         {WC_BUTTON, L"", CNaviTargetDlg::IDC_PICK_MAP, 88, 2, 28, 16, BS_PUSHBUTTON},
         {WC_STATIC, L"点  名:", IDC_LABEL, 4, 24, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CNaviTargetDlg::IDC_NAME, 36, 22, 80, 12, platform::kEditStyle},
         {WC_STATIC, L"北坐标:", IDC_LABEL, 4, 39, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CNaviTargetDlg::IDC_NORTH, 36, 37, 80, 12, platform::kEditStyle},
         {WC_STATIC, L"东坐标:", IDC_LABEL, 4, 54, 30, 10, SS_LEFT},
         {WC_EDIT, L"", CNaviTargetDlg::IDC_EAST, 36, 52, 80, 12, platform::kEditStyle},
         {WC_BUTTON, L"确定", IDOK, 36, 68, 38, 13, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 78, 68, 38, 13, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterNaviTargetDialog() {
    platform::DialogResources::Register(kNaviTargetDialog);
}

BEGIN_MESSAGE_MAP(CNaviTargetDlg, CDialog)
ON_BN_CLICKED(CNaviTargetDlg::IDC_PICK_LIBRARY, OnPickLibrary)
ON_BN_CLICKED(CNaviTargetDlg::IDC_PICK_MAP, OnPickMap)
END_MESSAGE_MAP()

void CNaviTargetDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_PICK_LIBRARY, m_btnPickLibrary);
    DDX_Control(dx, IDC_PICK_MAP, m_btnPickMap);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_NORTH, m_strNorth);
    DDX_Text(dx, IDC_EAST, m_strEast);
    if (dx->m_bSaveAndValidate) {
        // A coordinate that is not a number, or none of any map (its distance would read "inf"), gets the
        // system's message and keeps the dialog open.
        DDX_Text(dx, IDC_NORTH, m_dNorth);
        // Each check directly follows the exchange of its own field, since a failed check refers
        // to the control exchanged last.
        DDV_MapPlace(dx, m_dNorth);
        DDX_Text(dx, IDC_EAST, m_dEast);
        DDV_MapPlace(dx, m_dEast);
    }
}

BOOL CNaviTargetDlg::OnInitDialog() {
    // The base call comes first: its data exchange attaches the two button members that the lines
    // below style and enable.
    CDialog::OnInitDialog();
    coordtool::StylePickButton(m_btnPickLibrary, *this);
    coordtool::StylePickButton(m_btnPickMap, *this);
    m_btnPickMap.SetIcon(IDI_PICK_ON_MAP, coordtool::kPickIconWidth, coordtool::kPickIconHeight);
    // The library pick also needs a host that has libraries; the map pick needs only a host.
    m_btnPickLibrary.EnableWindow(m_pPickHost && m_pPickHost->HasPointLibraries() ? TRUE : FALSE);
    m_btnPickMap.EnableWindow(m_pPickHost ? TRUE : FALSE);
    return TRUE;
}

void CNaviTargetDlg::OnPickLibrary() {
    if (!m_pPickHost)
        return;
    LibraryPointPick pick;
    // A cancelled pick leaves the typed texts alone.
    if (!m_pPickHost->PickLibraryPoint(PointLibrary::Grid, this, pick))
        return;
    m_strName = pick.name;
    m_strNorth = pick.first;
    m_strEast = pick.second;
    UpdateData(FALSE);
}

void CNaviTargetDlg::OnPickMap() {
    if (!m_pPickHost)
        return;
    CCoordPoint point;
    if (!PickPointFromDrawing(*m_pPickHost, m_bLabelsByCode, point))
        return;
    m_strName = point.name;
    // x is the north value and y the east one. Four decimals keep a tenth of a millimetre:
    // 1234.56789 becomes "1234.5679".
    m_strNorth.Format(L"%.4f", point.x);
    m_strEast.Format(L"%.4f", point.y);
    UpdateData(FALSE);
}
