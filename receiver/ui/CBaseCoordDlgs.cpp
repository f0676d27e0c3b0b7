/*
 * Takes a base station's position and start settings from the operator. The shared coordinate
 * fields show the position either as packed degrees or as grid metres and convert between the two
 * through the job's transform; two dialogs build on them and add settings, while the automatic
 * start has settings alone. Texts written by the program are remembered with the unrounded
 * position behind them, so fields left unedited give back exact values. Handlers therefore work in
 * a fixed order: read the controls, convert as the kind shown before, then write the texts,
 * remember them and refresh the screen.
 */
#include "receiver/ui/CBaseCoordDlgs.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "points/PointStoreTexts.h"
#include "points/SolutionState.h"
#include "receiver/AntennaHeight.h"
#include "receiver/CBaseCommandSet.h"
#include "receiver/ui/ReceiverSetupTexts.h"

#include <cmath>
#include <cwchar>

namespace {

// These are the button positions that DDX_Radio exchanges from IDC_BASE_GEODETIC on, so they must
// follow the order of the two radio buttons.
constexpr int kGeodetic = 0;
constexpr int kGrid = 1;

// The position in this list is the value exchanged with the combo box and loaded from
// nRadioFormat, so RTCM3 is 3; reordering the names would change the meaning of stored settings.
const wchar_t *const kFormatNames[] = {L"RTCA", L"RTCM", L"CMR", L"RTCM3"};
const wchar_t *const kModeNames[] = {L"RTK", L"RTD"};

// _wtof gives 0 for text without a leading number, so this relies on the exchange having checked
// the text beforehand.
double Number(const CString &text) {
    return _wtof(text);
}

// Has to run before the exchange that selects an entry by index, because an empty list has nothing
// to select. The old entries are cleared first, so filling twice leaves no duplicates; an id that
// is not a combo box is passed over.
void FillList(CDialog &dlg, int id, std::initializer_list<const wchar_t *> items) {
    if (auto *combo = dynamic_cast<CComboBox *>(dlg.GetDlgItem(id))) {
        combo->ResetContent();
        for (const wchar_t *item : items)
            combo->AddString(item);
    }
}

} // namespace

void FillFormatList(CDialog &dlg, int id) {
    FillList(dlg, id, {kFormatNames[0], kFormatNames[1], kFormatNames[2], kFormatNames[3]});
}

// The base's sending interval, in the base start frame and the observation logs alike: refused where typed
// when the frame's byte cannot carry it.
static void ExchangeBaseInterval(CDataExchange *dx, int &interval) {
    using receiver::kBaseIntervalField;
    DDX_Text(dx, IDC_BASE_INTERVAL, interval);
    // The limit check directly follows the exchange of its own field, because a refusal applies to
    // the control exchanged last.
    DDV_MinMaxInt(dx, interval, int(kBaseIntervalField.low), int(kBaseIntervalField.high));
}

// The base's antenna height, typed for a base on known coordinates: within what the job keeps of it.
static void ExchangeBaseAntenna(CDataExchange *dx, int id, double &height) {
    DDX_Text(dx, id, height);
    DDV_MinMaxDouble(dx, height, kAntennaHeightRange.low, kAntennaHeightRange.high);
}

// The fields of the base start frame, each refused where typed when its byte cannot carry it.
static void ExchangeBaseStartFields(CDataExchange *dx, int &interval, int &format, int &mask, double &pdop) {
    using namespace receiver;
    ExchangeBaseInterval(dx, interval);
    DDX_CBIndex(dx, IDC_BASE_FORMAT, format);
    DDX_Text(dx, IDC_BASE_MASK, mask);
    DDV_MinMaxInt(dx, mask, int(kElevationMaskField.low), int(kElevationMaskField.high));
    DDX_Text(dx, IDC_BASE_PDOP, pdop);
    DDV_MinMaxDouble(dx, pdop, kPdopLimitField.low, kPdopLimitField.high);
}

// On reading, the field is first taken as a number only to have unusable text refused; that value
// is dropped and the text kept as typed. PositionOfKind needs the text itself, to tell an
// untouched field from an edited one.
void DDX_NumberText(CDataExchange *dx, int id, CString &text) {
    if (dx->m_bSaveAndValidate) {
        double check = 0.0;
        DDX_Text(dx, id, check);
    }
    DDX_Text(dx, id, text);
}

// ---- the coordinate fields ----

BEGIN_MESSAGE_MAP(CBaseCoordFieldsDlg, CDialog)
ON_BN_CLICKED(IDC_BASE_SINGLE, OnSinglePoint)
ON_BN_CLICKED(IDC_BASE_GEODETIC, OnGeodetic)
ON_BN_CLICKED(IDC_BASE_GRID, OnGrid)
END_MESSAGE_MAP()

CBaseCoordFieldsDlg::CBaseCoordFieldsDlg(UINT id, CWnd *parent, const BaseCoordContext &context,
                                         int geoDecimals, int heightDecimals)
    : CDialog(id, parent), m_context(context), m_nGeoDecimals(geoDecimals),
      m_nHeightDecimals(heightDecimals) {}

BOOL CBaseCoordFieldsDlg::OnInitDialog() {
    // Without a current position the coordinate fields open empty: to be typed, or filled by "单点" once
    // the receiver reports again.
    ShowCurrentPosition();
    // The base class writes the members to the controls here, so the position must be in them
    // before this call.
    CDialog::OnInitDialog();
    ShowLabels();
    return TRUE;
}

void CBaseCoordFieldsDlg::DoDataExchange(CDataExchange *dx) {
    // The base's position in the kind the fields show (the kind before a radio just tapped, whose handler
    // converts them): a latitude within 90 and a longitude within 180 degrees (packed, minutes and seconds
    // up to 60), or a grid place, and a height, within any map.
    const auto coordinate = [&](int id, CString &text, double maxDegrees) {
        DDX_NumberText(dx, id, text);
        if (!dx->m_bSaveAndValidate)
            return;
        double value = 0.0;
        DDX_Text(dx, id, value);
        // A maxDegrees of 0 marks the height, which is tested against the metre range in both
        // kinds.
        if (m_nKind == kGeodetic && maxDegrees > 0.0)
            DDV_PackedDegrees(dx, value, maxDegrees);
        else
            DDV_MinMaxDouble(dx, value, kGridRange.low, kGridRange.high);
    };
    coordinate(IDC_BASE_X, m_strX, geodesy::kMaxLatitudeDeg);
    coordinate(IDC_BASE_Y, m_strY, geodesy::kMaxLongitudeDeg);
    coordinate(IDC_BASE_H, m_strH, 0.0);
    // The radio is read last so that the checks above still see the old kind. Read first, a tap on
    // geodetic would have a grid X such as 3400000 tested as a latitude and refused.
    DDX_Radio(dx, IDC_BASE_GEODETIC, m_nKind);
}

// Fills only the member texts; the caller brings them to the screen. The source gives degrees,
// which are divided into radians for ConvertAngle and come back packed, whatever m_nKind says.
// Without a source or a position it returns false and leaves texts and remembered values as they
// were.
bool CBaseCoordFieldsDlg::ShowCurrentPosition() {
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    if (!m_context.currentPosition || !m_context.currentPosition(latitude, longitude, height))
        return false;
    const double b = CCoordTransform::ConvertAngle(latitude / geodesy::kRadToDeg, 0);
    const double l = CCoordTransform::ConvertAngle(longitude / geodesy::kRadToDeg, 0);
    m_strX = platform::FixedText(b, m_nGeoDecimals);
    m_strY = platform::FixedText(l, m_nGeoDecimals);
    m_strH = platform::FixedText(height, m_nHeightDecimals);
    Remember(latitude, longitude, height);
    return true;
}

// Call this after the three texts are set, since it copies them as the key to the exact values.
// Latitude and longitude are in degrees, not packed.
void CBaseCoordFieldsDlg::Remember(double latitude, double longitude, double height) {
    m_bRemembered = true;
    m_exact[0] = latitude;
    m_exact[1] = longitude;
    m_exact[2] = height;
    m_shown[0] = m_strX;
    m_shown[1] = m_strY;
    m_shown[2] = m_strH;
}

bool CBaseCoordFieldsDlg::Position(double &latitude, double &longitude, double &height) {
    return PositionOfKind(m_nKind, latitude, longitude, height);
}

bool CBaseCoordFieldsDlg::PositionOfKind(int kind, double &latitude, double &longitude, double &height) {
    // All three texts must be unchanged; one edit makes all three count as typed. With three
    // decimals a northing of 1234.56789 shows as 1234.568, and as long as nobody edits it the
    // position behind the longer figure is returned.
    if (m_bRemembered && m_strX == m_shown[0] && m_strY == m_shown[1] && m_strH == m_shown[2]) {
        latitude = m_exact[0];
        longitude = m_exact[1];
        height = m_exact[2];
    } else if (kind == kGrid) {
        double bRad = 0.0, lRad = 0.0;
        // Typed grid values can fail here, either in the transform or by landing outside the job's
        // zone. Typed degrees have no such failure below, their ranges being checked during the
        // exchange.
        if (!m_context.transform.SurveyedXyhToBlh(Number(m_strX), Number(m_strY), Number(m_strH),
                                                  m_context.coordParam, bRad, lRad, height))
            return false;
        latitude = bRad * geodesy::kRadToDeg;
        longitude = lRad * geodesy::kRadToDeg;
        return std::isfinite(height) && InJobZone(latitude, longitude);
    } else {
        latitude = geodesy::PackedToDegrees(Number(m_strX));
        longitude = geodesy::PackedToDegrees(Number(m_strY));
        height = Number(m_strH);
    }
    return true;
}

// Non-finite values are turned away before the zone test. A latitude of exactly 90 still passes.
bool CBaseCoordFieldsDlg::InJobZone(double latitude, double longitude) const {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
           !OutsideMeridianZone(longitude, m_context.coordParam.szdCenter);
}

void CBaseCoordFieldsDlg::ShowLabels() {
    const bool grid = m_nKind == kGrid;
    SetDlgItemText(IDC_BASE_LABEL_X, grid ? L"X:" : L"B:");
    SetDlgItemText(IDC_BASE_LABEL_Y, grid ? L"Y:" : L"L:");
    SetDlgItemText(IDC_BASE_LABEL_H, grid ? L"h:" : L"H:");
}

// After a success m_nKind already holds the newly tapped kind, which is why callers save the old
// one first. After a refusal the member and both buttons go back; otherwise the screen would name
// one kind while the fields still hold figures of the other.
bool CBaseCoordFieldsDlg::ReadBackKeepingKind(int kindBefore) {
    if (UpdateData(TRUE))
        return true;
    m_nKind = kindBefore;
    CheckDlgButton(IDC_BASE_GEODETIC, kindBefore == kGeodetic ? 1 : 0);
    CheckDlgButton(IDC_BASE_GRID, kindBefore == kGrid ? 1 : 0);
    return false;
}

// Looks at the controls because the members lag behind typing until the next UpdateData. Fields
// holding only blanks count as empty.
bool CBaseCoordFieldsDlg::CoordinatesEmpty() const {
    for (const int id : {IDC_BASE_X, IDC_BASE_Y, IDC_BASE_H}) {
        CString text;
        GetDlgItemText(id, text);
        if (!text.Trim().IsEmpty())
            return false;
    }
    return true;
}

// Empty fields leave nothing to convert, so the kind changes without reading the dialog. True
// means the tap is dealt with and the caller stops.
bool CBaseCoordFieldsDlg::SwitchKindOfEmptyFields(int kind) {
    if (!CoordinatesEmpty())
        return false;
    m_nKind = kind;
    ShowLabels();
    return true;
}

void CBaseCoordFieldsDlg::OnSinglePoint() {
    // The position is written as packed degrees, which would be wrong under the grid labels.
    if (m_nKind != kGeodetic)
        return;
    // The fields keep what they hold when the receiver has no current position: no figures of before.
    if (!ShowCurrentPosition()) {
        platform::ShowMessageBox(storetext::kNoCurrentData, storetext::kInfoPrompt,
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only the coordinates change: the other fields stay as typed, whatever they hold.
    SetDlgItemText(IDC_BASE_X, m_strX);
    SetDlgItemText(IDC_BASE_Y, m_strY);
    SetDlgItemText(IDC_BASE_H, m_strH);
}

// Used when the old figures have no counterpart in the new kind. Both callers have just read the
// whole dialog successfully, so the final UpdateData puts the other typed fields back unchanged.
void CBaseCoordFieldsDlg::ClearFieldsForKind(int kind) {
    m_nKind = kind;
    m_strX.Empty();
    m_strY.Empty();
    m_strH.Empty();
    m_bRemembered = false;
    ShowLabels();
    UpdateData(FALSE);
}

void CBaseCoordFieldsDlg::OnGrid() {
    const int before = m_nKind;
    // The order of these tests matters: a tap on the kind already shown does nothing, empty fields
    // just switch, and only then is the dialog read, which may refuse the input.
    if (before == kGrid || SwitchKindOfEmptyFields(kGrid) || !ReadBackKeepingKind(before))
        return;
    // The fields read as the kind they showed (the radio reads the new one already).
    double bDeg = 0.0, lDeg = 0.0, H = 0.0;
    // The result needs no test because the fields are not read as grid here, and the other ways of
    // reading them always succeed.
    PositionOfKind(before, bDeg, lDeg, H);
    // The grid as the program shows it (calibration shift and height surface included), the grid that OK
    // takes typed coordinates in; a position beyond the job's zone has none worth showing.
    double x = 0.0, y = 0.0, h = 0.0;
    if (!InJobZone(bDeg, lDeg) ||
        !m_context.transform.SurveyedBlhToXyh(bDeg, lDeg, H, m_context.coordParam, x, y, h)) {
        ClearFieldsForKind(kGrid);
        return;
    }
    m_nKind = kGrid;
    m_strX = platform::FixedText(x, m_nHeightDecimals);
    m_strY = platform::FixedText(y, m_nHeightDecimals);
    m_strH = platform::FixedText(h, m_nHeightDecimals);
    // Remembers the geodetic position it started from, not one computed back from the rounded grid
    // texts, so switching to and fro without an edit does not let the position drift.
    Remember(bDeg, lDeg, H);
    ShowLabels();
    UpdateData(FALSE);
}

void CBaseCoordFieldsDlg::OnGeodetic() {
    const int before = m_nKind;
    if (before == kGeodetic || SwitchKindOfEmptyFields(kGeodetic) || !ReadBackKeepingKind(before))
        return;
    double bDeg = 0.0, lDeg = 0.0, h = 0.0;
    // Unlike in OnGrid this can fail, since typed grid figures may lie outside the zone; the
    // fields are then emptied instead of showing a meaningless latitude.
    if (!PositionOfKind(before, bDeg, lDeg, h)) {
        ClearFieldsForKind(kGeodetic);
        return;
    }
    m_nKind = kGeodetic;
    m_strX = platform::FixedText(CCoordTransform::ConvertAngle(bDeg / geodesy::kRadToDeg, 0), m_nGeoDecimals);
    m_strY = platform::FixedText(CCoordTransform::ConvertAngle(lDeg / geodesy::kRadToDeg, 0), m_nGeoDecimals);
    m_strH = platform::FixedText(h, m_nHeightDecimals);
    Remember(bDeg, lDeg, h);
    ShowLabels();
    UpdateData(FALSE);
}

// Two stages: the exchange refuses bad numbers and ranges, then the position itself is tried,
// which only edited or typed grid figures can fail. The position is not handed out; Position
// computes it again from the members, so it can still be asked for after the dialog has closed.
bool CBaseCoordFieldsDlg::ReadBackPosition() {
    if (!UpdateData(TRUE))
        return false;
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    if (Position(latitude, longitude, height))
        return true;
    // Grid coordinates beyond the job's zone: no base is set up hundreds of kilometres away.
    platform::ShowMessageBox(storetext::kMeridianWrong, storetext::kPrompt, MB_OK | MB_ICONINFORMATION);
    if (CWnd *first = GetDlgItem(IDC_BASE_X))
        GotoDlgCtrl(first);
    return false;
}

void CBaseCoordFieldsDlg::OnOK() {
    if (ReadBackPosition())
        EndDialog(IDOK);
}

// ---- base coordinate dialog ----

CBaseCoordDlg::CBaseCoordDlg(const BaseCoordContext &context, CWnd *parent)
    : CBaseCoordFieldsDlg(IDD_BASE_COORD, parent, context, 10, 4) {}

BOOL CBaseCoordDlg::OnInitDialog() {
    // The list is filled before the base class runs, because its exchange selects the mode by
    // index.
    FillList(*this, IDC_BASE_MODE, {kModeNames[0], kModeNames[1]});
    CBaseCoordFieldsDlg::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CBaseCoordDlg::DoDataExchange(CDataExchange *dx) {
    CBaseCoordFieldsDlg::DoDataExchange(dx);
    ExchangeBaseInterval(dx, m_nInterval);
    ExchangeBaseAntenna(dx, IDC_BASE_ANTENNA, m_dAntenna);
    DDX_CBIndex(dx, IDC_BASE_MODE, m_nMode);
    DDX_Check(dx, IDC_BASE_REPEAT, m_bRepeat);
}

// ---- base on typed coordinates ----

BEGIN_MESSAGE_MAP(CBaseSetupDlg, CBaseCoordFieldsDlg)
ON_BN_CLICKED(IDC_BASE_REPEAT, OnRepeat)
END_MESSAGE_MAP()

CBaseSetupDlg::CBaseSetupDlg(const BaseCoordContext &context, const BaseSetupStore &store, CWnd *parent)
    : CBaseCoordFieldsDlg(IDD_BASE_SETUP, parent, context, 8, 3), m_store(store) {}

BOOL CBaseSetupDlg::OnInitDialog() {
    FillFormatList(*this, IDC_BASE_FORMAT);
    // The members are set before the base class puts them on the screen. The interval starts at 1
    // each time, while format, antenna height and height type come from the stored parameters.
    m_nInterval = 1;
    m_nFormat = m_store.systemParam.nRadioFormat;
    m_dAntenna = m_store.systemParam.szdSourceAntHgt;
    m_nHeightType = m_store.systemParam.nAntHgtType;
    CBaseCoordFieldsDlg::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CBaseSetupDlg::DoDataExchange(CDataExchange *dx) {
    CBaseCoordFieldsDlg::DoDataExchange(dx);
    ExchangeBaseStartFields(dx, m_nInterval, m_nFormat, m_nMask, m_dPdop);
    DDX_Check(dx, IDC_BASE_REPEAT, m_bRepeat);
    // The antenna height the job keeps: what its file takes back at the next start, as entered and as the
    // vertical height of its kind.
    ExchangeBaseAntenna(dx, IDC_BASE_ENTERED_ANTENNA, m_dAntenna);
    // The height type must be read before the check below, which depends on it. That check is
    // given the height field's id because the control exchanged last is by then the radio.
    DDX_Radio(dx, IDC_BASE_VERTICAL, m_nHeightType);
    const ReceiverAntennaConstants &a = m_store.antenna;
    DDV_AntennaHeightOfKind(dx, IDC_BASE_ENTERED_ANTENNA, m_dAntenna, m_nHeightType, a.dPhaseOffset,
                            a.dPoleOffset, a.dRadius);
}

void CBaseSetupDlg::OnRepeat() {
    // Reads just this box instead of calling UpdateData, so half-typed fields are not checked by a
    // tap here. The question comes only on ticking, and Cancel takes the tick back from both
    // member and box.
    m_bRepeat = IsDlgButtonChecked(IDC_BASE_REPEAT) ? 1 : 0;
    if (m_bRepeat && platform::ShowMessageBox(setuptext::kUseLastBase, setuptext::kInfoPrompt,
                                              MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) {
        m_bRepeat = 0;
        CheckDlgButton(IDC_BASE_REPEAT, 0);
    }
}

// Nothing is stored until the input has passed and the question is answered with yes; any other
// answer leaves the dialog open and the parameters untouched.
void CBaseSetupDlg::OnOK() {
    if (!ReadBackPosition())
        return;
    if (platform::ShowMessageBox(setuptext::kBaseAutoSend, setuptext::kPrompt, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    CSystemParam &param = m_store.systemParam;
    param.nAntHgtType = m_nHeightType;
    param.szdSourceAntHgt = m_dAntenna;
    const ReceiverAntennaConstants &a = m_store.antenna;
    const double vertical =
        VerticalAntennaHeight(m_nHeightType, m_dAntenna, a.dPhaseOffset, a.dPoleOffset, a.dRadius);
    // Rounds to millimetres by way of the text: 1.23456 becomes "1.235" and then 1.235.
    m_dVertical = _wtof(FormatString(L"%.3f", vertical));
    param.szdRoverAntH = m_dVertical;
    // A failed save is only reported: the parameters keep their new values in memory and the
    // dialog still closes with IDOK. Without a save function this step is skipped.
    if (m_store.saveSystemParam && !m_store.saveSystemParam())
        AfxMessageBox(setuptext::kIniWriteFailed, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}

// ---- automatic base start ----

BOOL CBaseAutoStartDlg::OnInitDialog() {
    // The list must exist before the base class's exchange selects the format in it.
    FillFormatList(*this, IDC_BASE_FORMAT);
    m_nInterval = 1;
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// This dialog has no coordinate fields, so the start settings are all it exchanges, under the same
// limits as for a base on typed coordinates.
void CBaseAutoStartDlg::DoDataExchange(CDataExchange *dx) {
    ExchangeBaseStartFields(dx, m_nInterval, m_nFormat, m_nMask, m_dPdop);
}
