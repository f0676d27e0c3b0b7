/*
 * Asks for the name, code, antenna height and class of a point about to be stored, beside
 * read-only position and precision texts. The caller fills the members, DoDataExchange carries
 * them to and from the controls, and OnOK turns the entered height into a vertical one. The
 * template has to be registered before the dialog is opened, because the constructor names it only
 * by id.
 */
#include "korvel/shell/CPlainPointStoreDlg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

#include <cmath>

CPlainPointStoreDlg::CPlainPointStoreDlg(CWnd *parent) : CDialog(IDD_PLAIN_POINT_STORE, parent) {}

// Runs in both directions: members to controls when the dialog opens, controls to members on
// UpdateData(TRUE).
void CPlainPointStoreDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_STATUS, m_strStatus);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_NAME, m_strName);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_CODE, m_strCode);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_ANT_HEIGHT, m_dAntennaHeight);
    // DDX_Radio takes the first button of the group and stores the position of the checked one: 0
    // vertical, 1 slant, 2 pole, or -1 when none is checked. VerticalHeight relies on this order.
    DDX_Radio(dx, PlainPointStoreDlgIds::IDC_STORE_ANT_VERTICAL, m_nAntennaKind);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_X, m_strX);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_Y, m_strY);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_H, m_strH);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_RMSH, m_strRmsh);
    DDX_Text(dx, PlainPointStoreDlgIds::IDC_STORE_RMSV, m_strRmsv);
    DDX_Radio(dx, PlainPointStoreDlgIds::IDC_STORE_TERRAIN, m_nPointClass);
}

// Reduces a measured antenna height to the vertical. A slant height is the hypotenuse over the
// antenna radius: 1.5 entered with radius 0.9 gives sqrt(2.25 - 0.81) = 1.2, and a slant offset of
// 0.05 makes it 1.25. A pole height only gains its offset, and any other kind is returned as
// entered.
double CPlainPointStoreDlg::VerticalHeight(double entered, int kind, double radius, double slantOffset,
                                           double poleOffset) {
    switch (kind) {
    case 1:
        // The absolute value keeps the root real when the entered height is smaller than the
        // radius.
        return std::sqrt(std::fabs(entered * entered - radius * radius)) + slantOffset;
    case 2:
        return entered + poleOffset;
    default:
        return entered;
    }
}

void CPlainPointStoreDlg::OnOK() {
    // When a field cannot be read, the dialog stays open and the height is not converted.
    if (!UpdateData(TRUE))
        return;
    // From here the member holds the vertical height while m_nAntennaKind still names the way it
    // was measured, so a caller must not convert it again.
    m_dAntennaHeight =
        VerticalHeight(m_dAntennaHeight, m_nAntennaKind, m_dAntennaRadius, m_dSlantOffset, m_dPoleOffset);
    // Ends the dialog directly: MFC's CDialog::OnOK would run UpdateData(TRUE) again and put the
    // entered height back over the converted one.
    EndDialog(IDOK);
}

// WS_GROUP on the first button of each radio set separates the antenna kinds from the point
// classes; without it, the automatic radio buttons and DDX_Radio would not keep the two sets
// apart. Reordering the buttons in a set changes the index that is stored.
void RegisterPlainPointStoreDialog() {
    constexpr DWORD Edit = platform::kEditStyle;
    constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
    const platform::DialogTemplate dialogs[] = {
        {IDD_PLAIN_POINT_STORE,
         L"点存储",
         0,
         0,
         200,
         116,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"", PlainPointStoreDlgIds::IDC_STORE_STATUS, 4, 3, 192, 9, SS_LEFT},
             {WC_STATIC, L"点  名", IDC_LABEL, 4, 15, 26, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_NAME, 32, 14, 62, 12, Edit},
             {WC_STATIC, L"属性", IDC_LABEL, 100, 15, 20, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_CODE, 122, 14, 74, 12, Edit},
             {WC_STATIC, L"天线高", IDC_LABEL, 4, 30, 26, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_ANT_HEIGHT, 32, 29, 40, 12, Edit},
             {WC_BUTTON, L"直高", PlainPointStoreDlgIds::IDC_STORE_ANT_VERTICAL, 78, 30, 34, 10,
              BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"斜高", PlainPointStoreDlgIds::IDC_STORE_ANT_SLANT, 116, 30, 34, 10,
              BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"杆高", PlainPointStoreDlgIds::IDC_STORE_ANT_POLE, 154, 30, 34, 10,
              BS_AUTORADIOBUTTON},
             {WC_STATIC, L"坐标x", IDC_LABEL, 4, 45, 26, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_X, 32, 44, 62, 12, ReadOnly},
             {WC_STATIC, L"坐标y", IDC_LABEL, 100, 45, 20, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_Y, 122, 44, 74, 12, ReadOnly},
             {WC_STATIC, L"坐标h", IDC_LABEL, 4, 60, 26, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_H, 32, 59, 62, 12, ReadOnly},
             {WC_STATIC, L"RMSH", IDC_LABEL, 4, 75, 26, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_RMSH, 32, 74, 40, 12, ReadOnly},
             {WC_STATIC, L"RMSV", IDC_LABEL, 100, 75, 20, 9, SS_LEFT},
             {WC_EDIT, L"", PlainPointStoreDlgIds::IDC_STORE_RMSV, 122, 74, 40, 12, ReadOnly},
             {WC_STATIC, L"", PlainPointStoreDlgIds::IDC_STORE_COUNT, 4, 90, 60, 9, SS_LEFT},
             {WC_BUTTON, L"停止", PlainPointStoreDlgIds::IDC_STORE_STOP, 66, 88, 30, 13,
              BS_PUSHBUTTON | WS_DISABLED},
             {WC_BUTTON, L"地形点", PlainPointStoreDlgIds::IDC_STORE_TERRAIN, 100, 90, 40, 10,
              BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"参考点", PlainPointStoreDlgIds::IDC_STORE_REFERENCE, 144, 90, 40, 10,
              BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"确定", IDOK, 60, 103, 36, 11, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 104, 103, 36, 11, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
