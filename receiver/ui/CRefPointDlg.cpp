/*
 * Lets the user enter a named reference point by hand or fill it from one of the host's two
 * pickers. Values live in the public members and DoDataExchange moves them to and from the
 * controls, checking the coordinates on the way in. Both pick handlers pass a host method to
 * PickInto, which saves the typed fields, runs the picker and shows the chosen row. The host is
 * held by reference, so it must outlive the dialog.
 */
#include "receiver/ui/CRefPointDlg.h"

#include "common/SettingsRanges.h"
#include "platform/Numbers.h"
#include "receiver/ui/IReceiverInfoHost.h"
#include "receiver/ui/ReceiverInfoTexts.h"

#include <algorithm>

namespace {

// Same 28 x 22 size as the button pictures that RegisterPictures draws.
constexpr int kIconWidth = 28;
constexpr int kIconHeight = 22;
// The buttons' background: the button face lightened by this much in each channel.
constexpr int kFaceLift = 30;
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The sum is capped before it is narrowed to a byte: 192 becomes 222, while 240 + 30 would
// otherwise wrap to 14 instead of stopping at 255.
COLORREF Lifted(COLORREF c) {
    auto lift = [](int channel) { return BYTE(std::min(channel + kFaceLift, 255)); };
    return RGB(lift(GetRValue(c)), lift(GetGValue(c)), lift(GetBValue(c)));
}

} // namespace

BEGIN_MESSAGE_MAP(CRefPointDlg, CDialog)
ON_BN_CLICKED(IDC_REF_PICK_LIBRARY, OnPickFromLibrary)
ON_BN_CLICKED(IDC_REF_PICK_MAP, OnPickFromMap)
END_MESSAGE_MAP()

CRefPointDlg::CRefPointDlg(IReceiverInfoHost &host, CWnd *parent)
    : CDialog(IDD_REF_POINT, parent), m_strName(infotext::kDefaultPointName), m_host(host) {}

BOOL CRefPointDlg::OnInitDialog() {
    // Comes first because the base class runs DoDataExchange, which attaches the two button
    // members to their windows; the styling below needs those windows.
    CDialog::OnInitDialog();
    CenterWindow();
    CFlatButton *buttons[] = {&m_pickLibrary, &m_pickMap};
    const UINT icons[] = {IDI_REF_PICK_LIBRARY, IDI_REF_PICK_MAP};
    for (int i = 0; i < 2; ++i) {
        CFlatButton &b = *buttons[i];
        if (CFont *font = GetFont())
            b.SetFont(font);
        b.SetIcon(icons[i], kIconWidth, kIconHeight);
        b.SetColor(CFlatButton::ColourBkIn, Lifted(GetSysColor(COLOR_BTNFACE)));
        b.SetColor(CFlatButton::ColourFgIn, kGreen);
        b.SetAlign(CFlatButton::AlignRight);
        b.SetFlat(FALSE);
    }
    m_pickMap.EnableWindow(m_host.HasDrawingPick() ? TRUE : FALSE);
    m_pickLibrary.EnableWindow(m_host.HasCoordLibrary() ? TRUE : FALSE);
    return TRUE;
}

void CRefPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_REF_PICK_LIBRARY, m_pickLibrary);
    DDX_Control(dx, IDC_REF_PICK_MAP, m_pickMap);
    DDX_Text(dx, IDC_REF_POINT_NAME, m_strName);
    // A point the job's ".ini" reads back at the next start.
    DDX_Text(dx, IDC_REF_POINT_NORTH, m_dNorth);
    // Each range check directly follows its field's DDX call, so a refused value puts the focus
    // back on that field.
    DDV_MinMaxDouble(dx, m_dNorth, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_REF_POINT_EAST, m_dEast);
    DDV_MinMaxDouble(dx, m_dEast, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_REF_POINT_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(dx, m_dHeight, kHeightRange.low, kHeightRange.high);
}

void CRefPointDlg::OnPickFromLibrary() {
    PickInto(&IReceiverInfoHost::PickFromCoordLibrary);
}

void CRefPointDlg::OnPickFromMap() {
    PickInto(&IReceiverInfoHost::PickFromDrawing);
}

void CRefPointDlg::PickInto(bool (IReceiverInfoHost::*pick)(CWnd *, CoordLibraryRow &)) {
    // Stores the typed fields before the picker opens, so a cancelled pick leaves them as they
    // are. A coordinate that fails its check ends the command here.
    if (!UpdateData(TRUE))
        return;
    CoordLibraryRow row;
    if (!(m_host.*pick)(this, row))
        return;
    m_strName = row.name;
    // _wtof yields 0 for text that does not start with a number. The range limits apply to these
    // values at the next UpdateData(TRUE).
    m_dNorth = _wtof(row.north);
    m_dEast = _wtof(row.east);
    m_dHeight = _wtof(row.height);
    UpdateData(FALSE);
}
