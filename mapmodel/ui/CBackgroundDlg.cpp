/*
 * Holds the background dialog's layout, moves its values between controls and members, and serves
 * the browse button. Browsing asks the installed chooser for a path, loads that bitmap into the
 * caller's image and shows the corner found there. The template has to be registered before a
 * dialog is created from it, and the chooser installed before browsing can work.
 */
#include "mapmodel/ui/CBackgroundDlg.h"
#include "common/SettingsRanges.h"
#include "mapmodel/ui/MapModelResource.h"

#include "mapmodel/ui/CDib.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr const wchar_t *kBitmapFilter = L"背景文件(*.bmp)|*.bmp||";
constexpr const wchar_t *kBitmapInitialName = L"*.bmp";

// The control ids must agree with those in DoDataExchange and the message map, which find the
// controls by them.
const platform::DialogTemplate kBackgroundDialogs[] = {
    {IDD_BACKGROUND,
     L"背景图设置",
     0,
     0,
     137,
     118,
     WS_POPUP | WS_CAPTION,
     L"System",
     8,
     {
         {WC_BUTTON, L"位图与矢量图叠加", IDC_BACKGROUND_OVERLAY, 4, 4, 128, 12,
          BS_AUTOCHECKBOX | WS_TABSTOP},
         {WC_STATIC, L"位图背景文件(BMP)：", IDC_BACKGROUND_FILE_LABEL, 4, 20, 128, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_BACKGROUND_FILE, 4, 32, 100, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_BUTTON, L"浏览", IDC_BACKGROUND_BROWSE, 106, 32, 28, 12, BS_PUSHBUTTON},
         {WC_STATIC, L"左上角东坐标", IDC_BACKGROUND_EAST_LABEL, 4, 52, 52, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_BACKGROUND_EAST, 58, 50, 76, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_STATIC, L"左上角北坐标", IDC_BACKGROUND_NORTH_LABEL, 4, 68, 52, 10, SS_LEFT},
         {WC_EDIT, L"", IDC_BACKGROUND_NORTH, 58, 66, 76, 12, ES_AUTOHSCROLL | WS_BORDER},
         {WC_BUTTON, L"经纬度模式", IDC_BACKGROUND_BL_MODE, 4, 82, 128, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
         {WC_BUTTON, L"设置", IDOK, 20, 100, 44, 14, BS_DEFPUSHBUTTON},
         {WC_BUTTON, L"取消", IDCANCEL, 72, 100, 44, 14, BS_PUSHBUTTON},
     }},
};

// The local static is built at the first call, so a chooser can be set even during static
// initialisation; the reference lets SetBackgroundFileChooser assign to it.
BackgroundFileChooser &FileChooser() {
    static BackgroundFileChooser chooser;
    return chooser;
}

} // namespace

BEGIN_MESSAGE_MAP(CBackgroundDlg, CDialog)
ON_BN_CLICKED(IDC_BACKGROUND_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CBackgroundDlg::CBackgroundDlg(CDib *image, CWnd *parent) : CDialog(IDD_BACKGROUND, parent), m_image(image) {}

void CBackgroundDlg::DoDataExchange(CDataExchange *dx) {
    // A corner the job's ".ini" reads back at the next start.
    DDX_Text(dx, IDC_BACKGROUND_EAST, m_dMapEast);
    // Follows directly on its own field's DDX_Text: in MFC a failed check returns the focus to the
    // control exchanged last and ends the exchange, leaving the later fields unread.
    DDV_MinMaxDouble(dx, m_dMapEast, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_BACKGROUND_NORTH, m_dMapNorth);
    DDV_MinMaxDouble(dx, m_dMapNorth, kGridRange.low, kGridRange.high);
    DDX_Check(dx, IDC_BACKGROUND_OVERLAY, m_nUseBack);
    DDX_Check(dx, IDC_BACKGROUND_BL_MODE, m_nBlMode);
    DDX_Text(dx, IDC_BACKGROUND_FILE, m_szBackBmpfile);
}

// The chosen file is loaded at once, whether or not it loads, and its corner shown; the other fields are
// shown again from the members, so what was typed there since the dialog opened is not kept.
void CBackgroundDlg::OnBrowse() {
    CString chosen;
    // The empty test comes first because calling an empty std::function throws; a cancelled choice
    // leaves all members as they were.
    if (!FileChooser() || !FileChooser()(kBitmapFilter, kBitmapInitialName, chosen))
        return;
    m_szBackBmpfile = chosen;
    if (m_image) {
        // Acts on the caller's own image, so the loaded bitmap stays even if the dialog is then
        // cancelled.
        m_image->LoadWithWorldFile(m_szBackBmpfile);
        m_dMapEast = m_image->m_dUpperLeftEast;
        m_dMapNorth = m_image->m_dUpperLeftNorth;
    }
    UpdateData(FALSE);
}

void RegisterBackgroundDialog() {
    platform::DialogResources::Register(kBackgroundDialogs);
}

void SetBackgroundFileChooser(BackgroundFileChooser chooser) {
    FileChooser() = std::move(chooser);
}
