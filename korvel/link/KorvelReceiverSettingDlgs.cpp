/*
 * Runs the entry dialogs for the receiver's settings and registers the templates they are built
 * from. Most of them only move values between controls and members and check ranges, leaving the
 * caller to use the values after OK; the link mode dialog sends its commands to the port itself.
 * The base setup dialog does the most: its three fields hold either angles or plane coordinates,
 * as m_nShownKind says. ShowFields writes a computed position and remembers the exact degrees
 * behind the texts, and FieldsPosition reads it back, so changing the kind or pressing OK does not
 * round an untouched position.
 */
#include "korvel/link/KorvelReceiverSettingDlgs.h"

#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "korvel/link/CCommPort.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/DialogTemplate.h"
#include "points/PointStoreTexts.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ui/ReceiverResource.h"
#include "receiver/ui/ReceiverSetupIds.h"
#include "receiver/ui/ReceiverSetupTexts.h"

namespace {

using platform::kEditStyle;
constexpr DWORD Dialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL;
// WS_GROUP marks the first button of a radio group, and the group runs until the next control with
// that style. The control after the last radio button therefore carries WS_GROUP as well in the
// templates below.
constexpr DWORD RadioFirst = BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD Radio = BS_AUTORADIOBUTTON;

// The position in this array is the list index kept in m_nFormat, 0 for RTCA up to 3 for RTCM3, so
// a new order would change the meaning of an index already held.
constexpr const wchar_t *DiffFormats[] = {L"RTCA", L"RTCM", L"CMR", L"RTCM3"};
constexpr const wchar_t *Solutions[] = {L"high", L"common"};
constexpr BYTE SwitchLinkCommand = 0x3B;
constexpr BYTE IdentifyCommand = 0x34;
constexpr DWORD SettingSwitchPauseMs = 500;
constexpr int GeodeticKind = 0, PlaneKind = 1; // the base dialog's coordinate kinds

// Emptying the list first keeps a second call from doubling the items. The lists have no sort
// style, so an item's index is its place in the argument. A control that is absent or no combo box
// is passed over.
void FillList(CWnd &dlg, UINT id, std::initializer_list<const wchar_t *> items) {
    if (auto *list = dynamic_cast<CComboBox *>(dlg.GetDlgItem(int(id)))) {
        list->ResetContent();
        for (const wchar_t *item : items)
            list->AddString(item);
    }
}

// A text that must read as a number: refused with the class library's message otherwise.
void NumberText(CDataExchange *dx, int id, CString &text, double &value) {
    // The text moves in both directions, but the number is read only on saving; on loading, value
    // stays as it was.
    DDX_Text(dx, id, text);
    if (!dx->m_bSaveAndValidate)
        return;
    // The trimming works on a copy, so the member keeps the text as typed.
    CString trimmed = text;
    trimmed.Trim();
    if (!platform::ParseDouble(trimmed.str(), value)) {
        // The message must come before Fail, which as in MFC abandons the exchange and does not
        // return. A range check after this call thus sees only a number that was read.
        AfxMessageBox(platform::kNotANumberText, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// Decimal degrees as the base dialog shows them: packed d.mmss, ten decimals.
CString PackedText(double degrees) {
    // Half a degree is 30 minutes, so 30.5 is shown as 30.3000000000. Ten decimals are two digits
    // of minutes, two of seconds and six of a second's fraction. FieldsPosition converts back with
    // the same PiValue, so the two directions agree.
    return FormatString(L"%.10f", geodesy::DegreesToPacked(degrees, geodesy::PiValue::Korvel));
}

} // namespace

BOOL CRoverSettingsDlg::OnInitDialog() {
    // Both lists are filled before the base call, whose data exchange selects the entries by
    // m_nFormat and m_nSolution.
    FillList(*this, IDC_ROVER_DIFF_FORMAT, {DiffFormats[0], DiffFormats[1], DiffFormats[2], DiffFormats[3]});
    FillList(*this, IDC_ROVER_SOLUTION, {Solutions[0], Solutions[1]});
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CRoverSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_ROVER_DIFF_FORMAT, m_nFormat);
    DDX_CBIndex(dx, IDC_ROVER_SOLUTION, m_nSolution);
    // The limits are those the job's file reads back at the next start.
    DDX_Text(dx, IDC_ROVER_RMSH_LIMIT, m_dRmsh);
    // Each range check directly follows the exchange of its own field, because a failed check
    // returns the surveyor to the field exchanged last.
    DDV_MinMaxDouble(dx, m_dRmsh, kRmsLimitRange.low, kRmsLimitRange.high);
    DDX_Text(dx, IDC_ROVER_RMSV_LIMIT, m_dRmsv);
    DDV_MinMaxDouble(dx, m_dRmsv, kRmsLimitRange.low, kRmsLimitRange.high);
    DDX_Check(dx, IDC_ROVER_PDOP_CHECK, m_bUsePdop);
    // The limit has to be in range even with the box unticked, so the figure kept is a usable one
    // when the box is ticked later.
    DDX_Text(dx, IDC_ROVER_PDOP_LIMIT, m_dPdop);
    DDV_MinMaxDouble(dx, m_dPdop, kPdopLimitRange.low, kPdopLimitRange.high);
}

BEGIN_MESSAGE_MAP(CVrsModeDlg, CDialog)
ON_BN_CLICKED(IDC_VRS_TO_CDMA, OnToCdma)
ON_BN_CLICKED(IDC_VRS_TO_GPRS, OnToGprs)
END_MESSAGE_MAP()

CVrsModeDlg::CVrsModeDlg(CCommPort &port, ModuleKind moduleKind, CWnd *parent)
    : CDialog(IDD_VRS_MODE, parent), m_strMode(LinkModeName(LinkModeOfModuleKind(moduleKind))), m_port(port) {
}

void CVrsModeDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_VRS_MODE_TEXT, m_strMode);
    DDX_Text(dx, IDC_VRS_STATUS, m_strStatus);
}

// Sends the switch command twice, waits half a second and then sends the identify command with an
// empty payload. The wait blocks the user interface thread. No reply is awaited here: the field
// shows the mode that was asked for.
void CVrsModeDlg::Switch(const wchar_t *payload, const wchar_t *mode) {
    m_port.SendBinaryCommand(SwitchLinkCommand, payload);
    m_port.SendBinaryCommand(SwitchLinkCommand, payload);
    ::Sleep(SettingSwitchPauseMs);
    m_port.SendBinaryCommand(IdentifyCommand, CString());
    m_strMode = mode;
    UpdateData(FALSE);
}

// The first text is what the receiver gets and the second only what the field shows, so the two
// must be changed together.
void CVrsModeDlg::OnToCdma() {
    Switch(L"C1", L"CDMA");
}

void CVrsModeDlg::OnToGprs() {
    Switch(L"C2", L"GPRS");
}

namespace korvel {

// There is no range check here, because OnOK makes it with its own message and puts the cursor
// back.
void CElevationMaskDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_CUTOFF_ANGLE, m_nAngle);
}

void CElevationMaskDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Both ends are allowed. The upper one comes from the receiver's field definition while the
    // message has its 0~89 as fixed text, so a change of the field needs a change of the message.
    if (m_nAngle < 0 || m_nAngle > int(receiver::kElevationMaskField.high)) {
        AfxMessageBox(L"卫星截止角必须在0~89度之间", MB_OK);
        // Back to the angle, its text selected, for the surveyor to type the angle again.
        if (auto *angle = dynamic_cast<CEdit *>(GetDlgItem(IDC_CUTOFF_ANGLE))) {
            GotoDlgCtrl(angle);
            angle->SetSel(0, -1);
        }
        return;
    }
    // Ends the dialog directly, since CDialog::OnOK would run the whole data exchange a second
    // time.
    EndDialog(IDOK);
}

void CTimeZoneDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_KORVEL_TIME_ZONE, m_nZone);
    // Whole hours, positive to the east, with -12 and 14 themselves allowed.
    DDV_MinMaxInt(dx, m_nZone, -12, 14);
}

// CBaseSetupDlg starts through this method too, so the format list is filled for both dialogs
// before the exchange selects from it.
BOOL CBaseAutoStartDlg::OnInitDialog() {
    FillList(*this, IDC_KB_FORMAT, {DiffFormats[0], DiffFormats[1], DiffFormats[2], DiffFormats[3]});
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// CBaseSetupDlg calls this at the end of its own exchange. A control added here must therefore be
// in both dialog templates under the same id, as interval, PDOP, format and cutoff angle are.
void CBaseAutoStartDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_KB_INTERVAL, m_nInterval);
    DDV_MinMaxInt(dx, m_nInterval, int(receiver::kBaseIntervalField.low),
                  int(receiver::kBaseIntervalField.high));
    DDX_Text(dx, IDC_KB_PDOP, m_dPdop);
    DDV_MinMaxDouble(dx, m_dPdop, receiver::kPdopLimitField.low, receiver::kPdopLimitField.high);
    DDX_CBIndex(dx, IDC_KB_FORMAT, m_nFormat);
    DDX_Text(dx, IDC_KB_CUTOFF, m_nCutoff);
    DDV_MinMaxInt(dx, m_nCutoff, int(receiver::kElevationMaskField.low),
                  int(receiver::kElevationMaskField.high));
}

BOOL CBaseSetupDlg::OnInitDialog() {
    CBaseAutoStartDlg::OnInitDialog();
    // m_nCoordKind is the radio buttons' value, while m_nShownKind says how the three fields are
    // to be read. They start equal; after that SwitchKind alone moves the shown kind, and the
    // radio value follows at the next exchange.
    m_nShownKind = m_nCoordKind;
    ShowLabels();
    return TRUE;
}

// An automatic button has already changed its state when the click arrives. The kind is therefore
// compared with m_nShownKind and not with the buttons, which would show the new kind before the
// fields are converted. For the same reason the repeat box is asked about only when it has just
// been ticked; unticking it needs no confirmation.
BOOL CBaseSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        // 单点 while the fields hold B and L.
        if (id == IDC_KB_SINGLE && m_nShownKind == GeodeticKind)
            TakeCurrentPosition();
        // The kind already shown changes nothing.
        if (id == IDC_KB_GEODETIC && m_nShownKind != GeodeticKind)
            SwitchKind(GeodeticKind);
        if (id == IDC_KB_PLANE && m_nShownKind != PlaneKind)
            SwitchKind(PlaneKind);
        // The repeat stays on only after the surveyor's OK.
        if (id == IDC_KB_REPEAT && IsDlgButtonChecked(int(IDC_KB_REPEAT)) == BST_CHECKED &&
            platform::ShowMessageBox(setuptext::kUseLastBase, setuptext::kInfoPrompt,
                                     MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            CheckDlgButton(int(IDC_KB_REPEAT), BST_UNCHECKED);
    }
    return CBaseAutoStartDlg::OnCommand(wParam, lParam);
}

// Puts the receiver's present position into the fields as packed angles, so it may run only while
// the shown kind is geodetic: OnCommand checks that, and SwitchKind gets here only after changing
// to it. Without a position source, or when the source has no position, it tells the surveyor,
// leaves the fields alone and returns false.
bool CBaseSetupDlg::TakeCurrentPosition() {
    double latitude = 0, longitude = 0, height = 0;
    if (!m_currentPosition || !m_currentPosition(latitude, longitude, height)) {
        platform::ShowMessageBox(storetext::kNoCurrentData, storetext::kInfoPrompt,
                                 MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ShowFields(PackedText(latitude), PackedText(longitude), FormatString(L"%.3f", height), latitude,
               longitude, height);
    return true;
}

// The texts are in the kind on screen, but the three numbers are always latitude and longitude in
// decimal degrees and the height, even when the texts are plane coordinates. Texts and numbers
// must be stored together, because FieldsPosition trusts the numbers only while all three texts
// are unchanged.
void CBaseSetupDlg::ShowFields(const CString &first, const CString &second, const CString &third,
                               double latitude, double longitude, double height) {
    SetDlgItemText(int(IDC_KB_B), first);
    SetDlgItemText(int(IDC_KB_L), second);
    SetDlgItemText(int(IDC_KB_H), third);
    m_bRemembered = true;
    m_exact[0] = latitude;
    m_exact[1] = longitude;
    m_exact[2] = height;
    m_shown[0] = first;
    m_shown[1] = second;
    m_shown[2] = third;
}

// Gives the position behind the fields in decimal degrees, whichever kind they show. Ranges are
// not checked here but in DoDataExchange, which runs on OK and not when the kind is switched.
bool CBaseSetupDlg::FieldsPosition(double &latitude, double &longitude, double &height) const {
    CString texts[3];
    GetDlgItemText(int(IDC_KB_B), texts[0]);
    GetDlgItemText(int(IDC_KB_L), texts[1]);
    GetDlgItemText(int(IDC_KB_H), texts[2]);
    // Untouched texts stand for the exact figures. A computed x of 1234.56789 is shown with three
    // decimals, and reading that text back would move the point a little at every switch of kind.
    // A change in one field makes all three be read from their texts.
    if (m_bRemembered && texts[0] == m_shown[0] && texts[1] == m_shown[1] && texts[2] == m_shown[2]) {
        latitude = m_exact[0];
        longitude = m_exact[1];
        height = m_exact[2];
        return true;
    }
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        CString text = texts[i];
        text.Trim();
        if (!platform::ParseDouble(text.str(), values[i]))
            return false;
    }
    // Plane figures need the job's conversion: without one, or when it refuses them, there is no
    // position.
    if (m_nShownKind == PlaneKind)
        return m_grid.toWgs84 && m_grid.toWgs84(values[0], values[1], values[2], latitude, longitude, height);
    // The typed angles are packed, so 30.3 means 30 degrees 30 minutes and becomes 30.5. The
    // height is taken as it stands.
    latitude = geodesy::PackedToDegrees(values[0], geodesy::PiValue::Korvel);
    longitude = geodesy::PackedToDegrees(values[1], geodesy::PiValue::Korvel);
    height = values[2];
    return true;
}

// Converts the fields to the other kind by way of latitude and longitude. When that yields no
// position, a change to geodetic tries the receiver's present position, while a change to plane
// goes straight to empty fields.
void CBaseSetupDlg::SwitchKind(int kind) {
    double latitude = 0, longitude = 0, height = 0;
    // This must be read before m_nShownKind changes, because FieldsPosition interprets the texts
    // by the kind still on screen. After the change, plane figures would be unpacked as angles.
    const bool position = FieldsPosition(latitude, longitude, height);
    m_nShownKind = kind;
    ShowLabels();
    if (kind == PlaneKind) {
        double x = 0, y = 0, h = 0;
        if (position && m_grid.toGrid && m_grid.toGrid(latitude, longitude, height, x, y, h)) {
            // The degrees go along unrounded with the plane texts, so switching back without an
            // edit restores the same position.
            ShowFields(platform::FixedText(x, 3), platform::FixedText(y, 3), platform::FixedText(h, 3),
                       latitude, longitude, height);
            return;
        }
    } else if (position) {
        ShowFields(PackedText(latitude), PackedText(longitude), FormatString(L"%.3f", height), latitude,
                   longitude, height);
        return;
    } else if (TakeCurrentPosition()) {
        return;
    }
    // Nothing that is a position of the job's zone: the fields wait for the surveyor's figures.
    for (const UINT id : {IDC_KB_B, IDC_KB_L, IDC_KB_H})
        SetDlgItemText(int(id), L"");
    // m_shown still holds texts of the earlier kind. With the flag left on, new figures that
    // happen to equal them would be taken for the old position.
    m_bRemembered = false;
}

// The same three edit fields serve both kinds, so the labels must change whenever m_nShownKind
// does.
void CBaseSetupDlg::ShowLabels() {
    const bool plane = m_nShownKind == PlaneKind;
    SetDlgItemText(int(IDC_KB_LABEL_B), plane ? L"X:" : L"B:");
    SetDlgItemText(int(IDC_KB_LABEL_L), plane ? L"Y:" : L"L:");
    SetDlgItemText(int(IDC_KB_LABEL_H), plane ? L"h:" : L"H:");
}

void CBaseSetupDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The position is read from the fields again and not from the numbers just exchanged, because
    // only FieldsPosition knows the exact degrees and the plane conversion. The caller thus gets
    // latitude and longitude in decimal degrees for either kind. On failure the dialog stays open
    // with the cursor in the first field.
    if (!FieldsPosition(m_dLatitude, m_dLongitude, m_dHeight)) {
        // Plane coordinates beyond the job's zone: no base is set up hundreds of kilometres away.
        platform::ShowMessageBox(storetext::kMeridianWrong, storetext::kInfoPrompt,
                                 MB_OK | MB_ICONINFORMATION);
        if (CWnd *first = GetDlgItem(int(IDC_KB_B)))
            GotoDlgCtrl(first);
        return;
    }
    EndDialog(IDOK);
}

// The kind is taken from m_nShownKind because m_nCoordKind is exchanged only further down and, on
// saving, still has its earlier value while the coordinates are checked.
void CBaseSetupDlg::DoDataExchange(CDataExchange *dx) {
    // The base's position in the kind the fields show: a latitude within 90 and a longitude within 180
    // degrees (packed, minutes and seconds up to 60), or a plane place, and a height, within any map.
    const bool geodetic = m_nShownKind == 0;
    NumberText(dx, IDC_KB_B, m_strB, m_dB);
    // The check works on the packed figure: 45.75 would be 75 minutes and is refused, though it
    // lies below 90.
    if (geodetic)
        DDV_PackedDegrees(dx, m_dB, geodesy::kMaxLatitudeDeg);
    else
        DDV_MinMaxDouble(dx, m_dB, kGridRange.low, kGridRange.high);
    NumberText(dx, IDC_KB_L, m_strL, m_dL);
    if (geodetic)
        DDV_PackedDegrees(dx, m_dL, geodesy::kMaxLongitudeDeg);
    else
        DDV_MinMaxDouble(dx, m_dL, kGridRange.low, kGridRange.high);
    NumberText(dx, IDC_KB_H, m_strH, m_dH);
    DDV_MinMaxDouble(dx, m_dH, kGridRange.low, kGridRange.high);
    // Gives 0 for geodetic and 1 for plane, matching GeodeticKind and PlaneKind, so the two
    // buttons must keep their order in the template. The group ends at the first coordinate field,
    // which carries WS_GROUP.
    DDX_Radio(dx, IDC_KB_GEODETIC, m_nCoordKind);
    DDX_Check(dx, IDC_KB_REPEAT, m_bRepeat);
    // The antenna stands on the mark as at every other antenna entry.
    DDX_Text(dx, IDC_KB_ANTENNA, m_dAntenna);
    DDV_MinMaxDouble(dx, m_dAntenna, kAntennaHeightRange.low, kAntennaHeightRange.high);
    // Running last, this lets a wrong coordinate or antenna height be reported before a wrong
    // interval, PDOP limit or cutoff angle.
    CBaseAutoStartDlg::DoDataExchange(dx);
}

void CStaticModeDlg::DoDataExchange(CDataExchange *dx) {
    // The control ids for cutoff angle and PDOP are shared with the base dialogs. They do not
    // clash, since each dialog looks up ids only among its own controls.
    DDX_Text(dx, IDC_KB_CUTOFF, m_nCutoff);
    DDV_MinMaxInt(dx, m_nCutoff, int(receiver::kElevationMaskField.low),
                  int(receiver::kElevationMaskField.high));
    DDX_Text(dx, IDC_KB_PDOP, m_dPdop);
    DDV_MinMaxDouble(dx, m_dPdop, receiver::kPdopLimitField.low, receiver::kPdopLimitField.high);
    DDX_Text(dx, IDC_KS_INTERVAL, m_nInterval);
    DDV_MinMaxInt(dx, m_nInterval, int(receiver::kStaticIntervalField.low),
                  int(receiver::kStaticIntervalField.high));
    DDX_Text(dx, IDC_KS_NAME, m_strName);
    // The name goes into the static frame one byte a character: a character no byte of the frame carries
    // as typed (beyond printable ASCII) is refused here rather than sent as another.
    if (dx->m_bSaveAndValidate)
        for (int i = 0; i < m_strName.GetLength(); ++i)
            if (m_strName[i] < L' ' || m_strName[i] > L'~') {
                // Naming the edit first makes it the one that Fail returns the cursor to. Fail
                // leaves the exchange, so only the first unfit character is reported: in "A点1" the
                // letter passes and the second character stops it. A name being loaded into the
                // dialog is not checked.
                dx->PrepareEditCtrl(IDC_KS_NAME);
                AfxMessageBox(FormatString(setuptext::kUncarriedCharacter, m_strName[i]),
                              MB_OK | MB_ICONINFORMATION);
                dx->Fail();
            }
    DDX_Text(dx, IDC_KS_ANTENNA, m_dAntenna);
    // The antenna height has the static command's own limits here, not the kAntennaHeightRange
    // used for a base.
    DDV_MinMaxDouble(dx, m_dAntenna, receiver::kStaticAntennaField.low, receiver::kStaticAntennaField.high);
}

} // namespace korvel

// Has to run before one of these dialogs is opened, since a dialog finds its template by id. The
// table also holds the template of the connection dialog, whose code is in CKorvelConnectDlg.
void RegisterReceiverSettingDialogs() {
    // Fixed texts share IDC_LABEL because no code addresses them; a text that is changed at run
    // time, such as the coordinate labels or a status line, needs an id of its own. Ids like
    // IDC_SETUP_STATIC return in several templates, so a handler must know which dialog it serves.
    // Controls are tabbed through in the order they are listed, which also decides where a radio
    // group ends.
    const platform::DialogTemplate dialogs[] = {
        {IDD_ROVER_SETTINGS,
         L"移动站设置",
         0,
         0,
         150,
         112,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"差分格式:", IDC_LABEL, 6, 8, 44, 10, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_ROVER_DIFF_FORMAT, 54, 6, 60, 60, DropList},
             {WC_STATIC, L"解算精度:", IDC_LABEL, 6, 24, 44, 10, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_ROVER_SOLUTION, 54, 22, 60, 40, DropList},
             {WC_STATIC, L"RMSH限制:", IDC_LABEL, 6, 40, 44, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_ROVER_RMSH_LIMIT, 54, 38, 60, 12, kEditStyle},
             {WC_STATIC, L"RMSV限制:", IDC_LABEL, 6, 56, 44, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_ROVER_RMSV_LIMIT, 54, 54, 60, 12, kEditStyle},
             {WC_BUTTON, L"PDOP限制:", IDC_ROVER_PDOP_CHECK, 6, 72, 48, 10, BS_AUTOCHECKBOX},
             {WC_EDIT, L"", IDC_ROVER_PDOP_LIMIT, 54, 70, 60, 12, kEditStyle},
             {WC_BUTTON, L"确定", IDOK, 20, 92, 50, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 92, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_CUTOFF_ANGLE,
         L"卫星限制",
         0,
         0,
         130,
         60,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"卫星截止角:", IDC_LABEL, 6, 10, 50, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_CUTOFF_ANGLE, 60, 8, 50, 12, kEditStyle},
             {WC_BUTTON, L"确定", IDOK, 10, 38, 50, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 70, 38, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_TIME_ZONE,
         L"时区设置",
         0,
         0,
         150,
         80,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"时区:", IDC_LABEL, 6, 10, 30, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_KORVEL_TIME_ZONE, 40, 8, 50, 12, kEditStyle},
             {WC_STATIC, L"正值表示东时区，负值表示西时区\r\n例:8表示东八区,-6表示西6区", IDC_LABEL, 6, 26,
              138, 24, SS_LEFT},
             {WC_BUTTON, L"确定", IDOK, 20, 58, 50, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 58, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_VRS_MODE,
         L"GPRS&CDMA模式切换",
         0,
         0,
         150,
         86,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"当前模式:", IDC_LABEL, 6, 10, 44, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_VRS_MODE_TEXT, 54, 8, 60, 12, platform::kReadOnlyEditStyle},
             {WC_BUTTON, L"切换为CDMA", IDC_VRS_TO_CDMA, 6, 28, 64, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"切换为GPRS", IDC_VRS_TO_GPRS, 80, 28, 64, 14, BS_PUSHBUTTON},
             {WC_STATIC, L"", IDC_VRS_STATUS, 6, 48, 138, 10, SS_LEFT},
             {WC_BUTTON, L"退出", IDOK, 50, 66, 50, 14, BS_DEFPUSHBUTTON},
         }},
        {IDD_KORVEL_INSTRUMENT,
         L"仪器设置",
         0,
         0,
         150,
         96,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"设置工作模式", IDC_SETUP_WORK_MODE, 30, 10, 90, 12, RadioFirst},
             {WC_BUTTON, L"设置静态参数", IDC_SETUP_STATIC, 30, 28, 90, 12, Radio},
             {WC_BUTTON, L"设置数据链", IDC_SETUP_DATA_LINK, 30, 46, 90, 12, Radio},
             {WC_BUTTON, L"确定", IDOK, 20, 72, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 72, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_WORK_MODE,
         L"工作模式设置",
         0,
         0,
         150,
         104,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"动态", IDC_SETUP_WORK_MODE, 30, 8, 80, 12, RadioFirst},
             {WC_BUTTON, L"基准站", IDC_MODE_BASE, 30, 24, 80, 12, Radio},
             {WC_BUTTON, L"移动站", IDC_MODE_ROVER, 30, 40, 80, 12, Radio},
             {WC_BUTTON, L"静态", IDC_SETUP_STATIC, 30, 56, 80, 12, Radio},
             {WC_BUTTON, L"确定", IDOK, 20, 80, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 80, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_BASE_CHOICE,
         L"基准站设置",
         0,
         0,
         150,
         80,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"自动启动基站参数设置", IDC_BASE_AUTO, 15, 10, 120, 16, BS_PUSHBUTTON},
             {WC_BUTTON, L"手工输入坐标设置基站", IDC_BASE_TYPED, 15, 32, 120, 16, BS_PUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 50, 58, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_DATA_LINK,
         L"数据链设置",
         0,
         0,
         150,
         88,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"电台", IDC_SETUP_DATA_LINK, 30, 8, 80, 12, RadioFirst},
             {WC_BUTTON, L"模块", IDC_LINK_MODULE, 30, 24, 80, 12, Radio},
             {WC_BUTTON, L"外置", IDC_LINK_EXTERNAL, 30, 40, 80, 12, Radio},
             {WC_BUTTON, L"确定", IDOK, 20, 64, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 64, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_BASE_AUTO,
         L"基站自动启动参数设置",
         0,
         0,
         150,
         100,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"发射间隔(秒):", IDC_LABEL, 6, 8, 60, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_INTERVAL, 70, 6, 60, 12, kEditStyle},
             {WC_STATIC, L"PDOP限制:", IDC_LABEL, 6, 24, 60, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_PDOP, 70, 22, 60, 12, kEditStyle},
             {WC_STATIC, L"差分格式:", IDC_LABEL, 6, 40, 60, 10, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_KB_FORMAT, 70, 38, 60, 60, DropList},
             {WC_STATIC, L"卫星截止角:", IDC_LABEL, 6, 56, 60, 10, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_CUTOFF, 70, 54, 60, 12, kEditStyle},
             {WC_BUTTON, L"确定", IDOK, 20, 80, 50, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 80, 80, 50, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_BASE_SETUP,
         L"使用手工输入坐标设置基准站",
         0,
         0,
         180,
         122,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"大地坐标", IDC_KB_GEODETIC, 4, 4, 50, 10, RadioFirst},
             {WC_BUTTON, L"平面坐标", IDC_KB_PLANE, 60, 4, 50, 10, Radio},
             {WC_STATIC, L"B:", IDC_KB_LABEL_B, 4, 20, 10, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_B, 16, 18, 72, 12, kEditStyle | WS_GROUP},
             {WC_STATIC, L"L:", IDC_KB_LABEL_L, 4, 34, 10, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_L, 16, 32, 72, 12, kEditStyle},
             {WC_STATIC, L"H:", IDC_KB_LABEL_H, 4, 48, 10, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_H, 16, 46, 72, 12, kEditStyle},
             {WC_STATIC, L"天线高:", IDC_LABEL, 4, 62, 28, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_ANTENNA, 34, 60, 54, 12, kEditStyle},
             {WC_STATIC, L"发射间隔:", IDC_LABEL, 92, 20, 38, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_INTERVAL, 132, 18, 44, 12, kEditStyle},
             {WC_STATIC, L"PDOP限制:", IDC_LABEL, 92, 34, 38, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_PDOP, 132, 32, 44, 12, kEditStyle},
             {WC_STATIC, L"差分格式:", IDC_LABEL, 92, 48, 38, 9, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_KB_FORMAT, 132, 46, 44, 60, DropList},
             {WC_STATIC, L"截止角:", IDC_LABEL, 92, 62, 38, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_CUTOFF, 132, 60, 44, 12, kEditStyle},
             {WC_BUTTON, L"下次是否重复设站", IDC_KB_REPEAT, 4, 78, 100, 10, BS_AUTOCHECKBOX},
             {WC_BUTTON, L"单点", IDC_KB_SINGLE, 132, 76, 44, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"确定", IDOK, 40, 102, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 102, 44, 14, BS_PUSHBUTTON},
         }},
        {IDD_KORVEL_STATIC_MODE,
         L"静态模式参数设置",
         0,
         0,
         180,
         102,
         Dialog,
         L"System",
         9,
         {
             {WC_STATIC, L"点    名:", IDC_LABEL, 4, 8, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KS_NAME, 50, 6, 38, 12, kEditStyle},
             {WC_STATIC, L"采集间隔(秒):", IDC_LABEL, 92, 8, 50, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KS_INTERVAL, 144, 6, 32, 12, kEditStyle},
             {WC_STATIC, L"卫星截止角:", IDC_LABEL, 4, 24, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_CUTOFF, 50, 22, 38, 12, kEditStyle},
             {WC_STATIC, L"PDOP:", IDC_LABEL, 92, 24, 50, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KB_PDOP, 144, 22, 32, 12, kEditStyle},
             {WC_STATIC, L"天线高(米):", IDC_LABEL, 4, 40, 44, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_KS_ANTENNA, 50, 38, 38, 12, kEditStyle},
             // OK ends the program: the surveyor is told before.
             {WC_STATIC, korvel::kStaticModeNotice, IDC_LABEL, 4, 56, 172, 20, SS_LEFT},
             {WC_BUTTON, L"确定", IDOK, 40, 82, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 82, 44, 14, BS_PUSHBUTTON},
         }},
        // 连接仪器: the shared connection dialog's controls, Korvel's texts and six baud rates.
        {IDD_KORVEL_CONNECT,
         L"连接仪器",
         0,
         0,
         180,
         124,
         Dialog,
         L"System",
         9,
         {
             {WC_BUTTON, L"连接方式", IDC_CONNECT_BY_KIND, 4, 4, 46, 10, RadioFirst},
             {WC_COMBOBOX, L"", IDC_CONNECT_KIND, 52, 2, 56, 60, DropList},
             {WC_BUTTON, L"输入端口", IDC_CONNECT_TYPED_PORT, 112, 4, 46, 10, Radio},
             {WC_EDIT, L"", IDC_CONNECT_PORT, 158, 2, 20, 12, kEditStyle},
             {WC_STATIC, L"波特率", IDC_LABEL, 4, 20, 46, 10, SS_LEFT},
             {WC_COMBOBOX, L"", IDC_CONNECT_BAUD, 52, 18, 56, 80, DropList},
             {WC_STATIC, L"R500:9600,R700N:57600", IDC_CONNECT_CABLE_HINT, 4, 33, 174, 10, SS_LEFT},
             {WC_LISTBOX, L"", IDC_CONNECT_HOSTS, 4, 46, 122, 42, LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
             {WC_BUTTON, L"扫描", IDC_CONNECT_SCAN, 132, 52, 44, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"停止", IDC_CONNECT_STOP, 132, 72, 44, 14, BS_PUSHBUTTON},
             {PROGRESS_CLASS, L"", IDC_CONNECT_PROGRESS, 4, 90, 172, 6, WS_BORDER},
             {WC_STATIC, L"", IDC_CONNECT_STATUS, 4, 98, 172, 9, SS_LEFT},
             {WC_BUTTON, L"连接", IDOK, 40, 108, 44, 14, BS_DEFPUSHBUTTON},
             {WC_BUTTON, L"退出", IDCANCEL, 100, 108, 44, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
