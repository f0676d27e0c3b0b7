#include "geodesy/ui/CMapConvertDlg.h"

#include "common/CKeyValueFile.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/CoordToolFiles.h"
#include "geodesy/ui/ParamToolTexts.h"
#include "platform/CFile.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t *kSettingsFileName = L"maptrans";
constexpr double kMinScaleMm = 1e-06;      // a sheet scale below this many millimetres is refused
constexpr std::size_t kMaxLineBytes = 200; // a library line with its CR LF
constexpr const char *kLineEnd = "\r\n";

// The settings kept in "maptrans", in the order they are written.
struct SettingsKey {
    const wchar_t *key;
    CString CMapConvertDlg::*field;
};
constexpr SettingsKey kSettingsKeys[] = {
    {L"strBSetMM", &CMapConvertDlg::m_strLatScaleMm}, {L"strBSetS", &CMapConvertDlg::m_strLatScaleSeconds},
    {L"strLSetMM", &CMapConvertDlg::m_strLonScaleMm}, {L"strLSetS", &CMapConvertDlg::m_strLonScaleSeconds},
    {L"strInputBDM", &CMapConvertDlg::m_strLatDm},    {L"strInputLDM", &CMapConvertDlg::m_strLonDm},
};

// Decimal degrees of a sheet reading: the reference line in dd.mm plus the distance measured from it,
// at secondsPerMm arc seconds per millimetre.
double SheetReadingDegrees(double degreesMinutes, double offsetMm, double secondsPerMm) {
    const double whole = std::trunc(degreesMinutes);
    return whole + (degreesMinutes - whole) * 1.6666666666666667 +
           secondsPerMm * offsetMm * geodesy::kDegPerSecond;
}

// One library line in code page 936 ended by CR LF, the text cut on a character boundary to fit.
std::string LibraryLine(const CString &text) {
    return platform::ToGbk(text, kMaxLineBytes - std::char_traits<char>::length(kLineEnd)) + kLineEnd;
}

// The file's bytes followed by line; a missing file counts as empty. Nothing when the path names
// something that cannot be read as a file (a folder, an unreadable file, a path outside the device).
std::optional<std::string> WithLineAppended(const CString &path, const std::string &line) {
    std::string bytes;
    if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES && !platform::ReadWholeFile(path, bytes))
        return std::nullopt;
    return bytes + line;
}

} // namespace

BEGIN_MESSAGE_MAP(CMapConvertDlg, CDialog)
ON_BN_CLICKED(IDC_MAP_CONVERT, OnConvert)
ON_BN_CLICKED(IDC_MAP_STORE, OnStore)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMapConvertDlg::CMapConvertDlg(ICoordToolHost &host, CWnd *parent)
    : CDialog(IDD_MAP_CONVERT, parent), m_host(host), m_pszStoredText(coordtool::kSavedText),
      m_pszStoreFailedText(coordtool::kOpenFailedText) {}

CString CMapConvertDlg::SettingsPath() const {
    return platform::JoinHandheldPath(m_host.GetJobFolder(), kSettingsFileName);
}

CString CMapConvertDlg::PointLibraryPath() const {
    return coordtool::JobPointFilePath(m_host.GetJobFolder(), m_host.GetIniFileName(),
                                       coordtool::kGridLibraryExtension);
}

CString CMapConvertDlg::PlaneLibraryPath() const {
    return m_host.GetResultFolder() + coordtool::kGridResultFile;
}

void CMapConvertDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_MAP_LAT_SCALE_MM, m_strLatScaleMm);
    DDX_Text(dx, IDC_MAP_LAT_SCALE_SECONDS, m_strLatScaleSeconds);
    DDX_Text(dx, IDC_MAP_ATTRIBUTE, m_strAttribute);
    DDX_Text(dx, IDC_MAP_LAT_DM, m_strLatDm);
    DDX_Text(dx, IDC_MAP_LAT_OFFSET_MM, m_strLatOffsetMm);
    DDX_Text(dx, IDC_MAP_LON_DM, m_strLonDm);
    DDX_Text(dx, IDC_MAP_LON_OFFSET_MM, m_strLonOffsetMm);
    DDX_Text(dx, IDC_MAP_LON_SCALE_MM, m_strLonScaleMm);
    DDX_Text(dx, IDC_MAP_LON_SCALE_SECONDS, m_strLonScaleSeconds);
    DDX_Text(dx, IDC_MAP_NAME, m_strName);
    DDX_Text(dx, IDC_MAP_Y, m_strY);
    DDX_Text(dx, IDC_MAP_X, m_strX);
}

BOOL CMapConvertDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    LoadSettings();
    UpdateData(FALSE);
    return TRUE;
}

void CMapConvertDlg::LoadSettings() {
    const CString path = SettingsPath();
    if (!platform::FileExists(path))
        return;
    CKeyValueFile file;
    if (!file.Load(path))
        return;
    for (const SettingsKey &k : kSettingsKeys)
        file.GetString(k.key, this->*k.field);
}

void CMapConvertDlg::SaveSettings() {
    CKeyValueFile file;
    if (!file.Open(SettingsPath(), CFile::modeCreate | CFile::modeWrite))
        return;
    for (const SettingsKey &k : kSettingsKeys)
        file.WriteEntry(k.key, this->*k.field);
    file.Close();
}

std::vector<CString> CMapConvertDlg::FieldTexts() const {
    return {m_strLatScaleMm, m_strLatScaleSeconds,
            m_strLonScaleMm, m_strLonScaleSeconds,
            m_strLatDm,      m_strLatOffsetMm,
            m_strLonDm,      m_strLonOffsetMm,
            m_strX,          m_strY};
}

void CMapConvertDlg::ForgetResult() {
    m_converted.clear();
    m_strX.Empty();
    m_strY.Empty();
    SetDlgItemText(IDC_MAP_X, m_strX);
    SetDlgItemText(IDC_MAP_Y, m_strY);
}

void CMapConvertDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    // Each sheet figure is read as a number field reads it: a text that is no number ("1,5", "0x10", a
    // letter O for a zero, nothing) is refused with the class library's message and the field focused, and
    // no result of earlier figures stays shown. A distance from the reference line left empty, as the dialog
    // opens it, is none: a reading on the line.
    constexpr int kFigureIds[] = {
        IDC_MAP_LAT_SCALE_MM, IDC_MAP_LAT_SCALE_SECONDS, IDC_MAP_LON_SCALE_MM, IDC_MAP_LON_SCALE_SECONDS,
        IDC_MAP_LAT_DM,       IDC_MAP_LAT_OFFSET_MM,     IDC_MAP_LON_DM,       IDC_MAP_LON_OFFSET_MM};
    double figures[std::size(kFigureIds)] = {};
    CDataExchange dx(this, TRUE);
    try {
        for (std::size_t i = 0; i < std::size(kFigureIds); ++i) {
            const bool offset =
                kFigureIds[i] == IDC_MAP_LAT_OFFSET_MM || kFigureIds[i] == IDC_MAP_LON_OFFSET_MM;
            CString text;
            GetDlgItemText(kFigureIds[i], text);
            if (!(offset && text.Trim().IsEmpty()))
                DDX_Text(&dx, kFigureIds[i], figures[i]);
            // A reference line of 75 minutes is none: it would be read as a degree and 15 minutes more.
            if (kFigureIds[i] == IDC_MAP_LAT_DM || kFigureIds[i] == IDC_MAP_LON_DM)
                DDV_DegreesMinutes(&dx, figures[i]);
        }
    } catch (const platform::DataExchangeFailure &) {
        ForgetResult();
        return;
    }
    const auto [latScaleMm, latScaleSeconds, lonScaleMm, lonScaleSeconds, latDm, latOffsetMm, lonDm,
                lonOffsetMm] = figures;
    if (latScaleMm < kMinScaleMm || lonScaleMm < kMinScaleMm) {
        ForgetResult();
        AfxMessageBox(paramtext::kScaleError);
        return;
    }
    const double latitude = SheetReadingDegrees(latDm, latOffsetMm, latScaleSeconds / latScaleMm);
    const double longitude = SheetReadingDegrees(lonDm, lonOffsetMm, lonScaleSeconds / lonScaleMm);
    // The grid the program shows the receiver's position on, calibration shift included, as "坐标转换"
    // converts: a point read off the sheet lands where a surveyor standing on it would see it. A reading
    // off the earth, or one whose place no map holds, converts to nothing.
    double x = 0.0, y = 0.0, h = 0.0;
    if (!coordtool::GeodeticKept(latitude, longitude, 0.0) ||
        !m_host.GetTransform().SurveyedBlhToXyh(latitude, longitude, 0.0, m_host.GetCoordSysParam(), x, y,
                                                h) ||
        !coordtool::GridKept(x, y, h)) {
        ForgetResult();
        AfxMessageBox(coordtool::kConvertFailedText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A grid value that rounds to zero is zero, shown and stored without a sign.
    m_strX = platform::FixedText(x, 3);
    m_strY = platform::FixedText(y, 3);
    UpdateData(FALSE);
    m_converted = FieldTexts();
}

void CMapConvertDlg::OnStore() {
    if (!UpdateData(TRUE))
        return;
    // Only the result of the sheet figures shown is stored: after a figure or the result was changed,
    // nothing is stored until "转换" again (the name and attribute may change).
    if (m_converted.empty() || FieldTexts() != m_converted) {
        AfxMessageBox(coordtool::kConvertFirstText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!coordtool::AcceptLineTexts(*this, IDC_MAP_NAME, m_strName, IDC_MAP_ATTRIBUTE, m_strAttribute))
        return;
    StoreToLibraries();
}

void CMapConvertDlg::StoreToLibraries() {
    const CString pointPath = PointLibraryPath(), planePath = PlaneLibraryPath();
    const std::optional<std::string> point = WithLineAppended(
        pointPath,
        LibraryLine(FormatString(L"0,%s,%s,%s,0.0,%s", m_strName, m_strX, m_strY, m_strAttribute)));
    const std::optional<std::string> plane = WithLineAppended(
        planePath, LibraryLine(FormatString(L"%s,%s,%s,0.0,%s", m_strName, m_strX, m_strY, m_strAttribute)));
    if (!point || !plane || !platform::SaveFileAtomically(pointPath, *point) ||
        !platform::SaveFileAtomically(planePath, *plane)) {
        AfxMessageBox(m_pszStoreFailedText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    AfxMessageBox(m_pszStoredText);
}

void CMapConvertDlg::OnDestroy() {
    UpdateData(TRUE);
    SaveSettings();
    CDialog::OnDestroy();
}
