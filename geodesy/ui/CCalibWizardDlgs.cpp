#include "geodesy/ui/CCalibWizardDlgs.h"

#include "common/SettingsRanges.h"
#include "common/ui/StoredValueEntry.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

namespace {

namespace calib_wizard_dlgs {

constexpr UINT kPickOnMapIconId = 186;
constexpr int kSlantAntenna = 1; // the antenna kinds' radio: vertical, slant, pole
void Report(const wchar_t *text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// "写knowdata.dat文件错误,请检查错误!" with the host's file name.
void ReportKnownFileError(const ICalibHost &host) {
    Report(CString(L"写") + host.KnownPointFileName() + L"文件错误,请检查错误!");
}

} // namespace calib_wizard_dlgs

} // namespace

// ---- Mode ----

BEGIN_MESSAGE_MAP(CCalibModeDlg, CDialog)
ON_BN_CLICKED(CCalibModeDlg::IDC_UNKNOWN, OnUnknown)
END_MESSAGE_MAP()

CCalibModeDlg::CCalibModeDlg(bool basePositionValid, CWnd *parent)
    : CDialog(IDD, parent), m_bBaseValid(basePositionValid) {}

void CCalibModeDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Radio(dx, IDC_KNOWN, m_nChoice);
}

BOOL CCalibModeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_bBaseValid) {
        GetDlgItem(IDC_KNOWN)->EnableWindow(FALSE);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CCalibModeDlg::OnUnknown() {
    m_nChoice = 1;
    GetDlgItem(IDOK)->EnableWindow(TRUE);
    CheckDlgButton(IDC_KNOWN, BST_UNCHECKED);
}

// ---- Steps ----

BEGIN_MESSAGE_MAP(CCalibStepDlg, CDialog)
ON_BN_CLICKED(CCalibStepDlg::IDC_KNOWN_1_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_KNOWN_2_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_KNOWN_3_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_UNKNOWN_1_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_UNKNOWN_2_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_UNKNOWN_3_CALIBRATE, OnCalibrate)
ON_BN_CLICKED(CCalibStepDlg::IDC_KNOWN_1_NEXT, OnNext)
ON_BN_CLICKED(CCalibStepDlg::IDC_KNOWN_2_NEXT, OnNext)
ON_BN_CLICKED(CCalibStepDlg::IDC_UNKNOWN_1_NEXT, OnNext)
ON_BN_CLICKED(CCalibStepDlg::IDC_UNKNOWN_2_NEXT, OnNext)
ON_BN_CLICKED(CCalibStepDlg::IDC_PICK_LIBRARY, OnPickLibrary)
ON_BN_CLICKED(CCalibStepDlg::IDC_PICK_MAP, OnPickGraphic)
END_MESSAGE_MAP()

CCalibStepDlg::CCalibStepDlg(UINT templateId, int row, int antennaGroup, bool placeholderBase,
                             ICalibHost &host, CWnd *parent)
    : CDialog(templateId, parent), m_nRow(row), m_nAntennaGroup(antennaGroup),
      m_bPlaceholderBase(placeholderBase), m_host(host) {}

void CCalibStepDlg::DoDataExchange(CDataExchange *dx) {
    // A form may have the library pick alone (Korvel's base step).
    if (GetDlgItem(IDC_PICK_MAP))
        DDX_Control(dx, IDC_PICK_MAP, m_btnPickMap);
    DDX_Control(dx, IDC_PICK_LIBRARY, m_btnPickLibrary);
    DDX_Text(dx, IDC_ANTENNA, m_strAntenna);
    DDX_Text(dx, IDC_HEIGHT, m_strHeight);
    DDX_Text(dx, IDC_X, m_strX);
    DDX_Text(dx, IDC_Y, m_strY);
    DDX_Radio(dx, m_nAntennaGroup, m_nAntennaType);
    // The mark and the antenna height are kept as typed and calibrated on as numbers: text that is none
    // (a letter for a digit, a decimal comma, an emptied field) is refused here, never read as its leading
    // digits or as 0.
    // A mark beyond any map would shift every position off it; an antenna height beyond what the job's
    // ".ini" reads back would be lost at the next start, and a slant height has a vertical height only
    // beyond the antenna's rim.
    if (dx->m_bSaveAndValidate)
        for (int id : {IDC_X, IDC_Y, IDC_HEIGHT, IDC_ANTENNA}) {
            double number = 0.0;
            DDX_Text(dx, id, number);
            if (id != IDC_ANTENNA) {
                DDV_MinMaxDouble(dx, number, kGridRange.low, kGridRange.high);
                continue;
            }
            const ValueRange kept = m_host.StepAntennaHeightRange(m_nRow, m_nAntennaType);
            if (m_nAntennaType == calib_wizard_dlgs::kSlantAntenna)
                DDV_SlantAntennaHeight(dx, number, m_host.AntennaRadius(), kept.high);
            else
                DDV_StoredRange(dx, number, kept);
        }
}

BOOL CCalibStepDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    coordtool::StylePickButton(m_btnPickLibrary, *this);
    m_btnPickLibrary.EnableWindow(m_host.HasPointLibraries());
    if (m_btnPickMap.m_hWnd) {
        coordtool::StylePickButton(m_btnPickMap, *this);
        m_btnPickMap.SetIcon(calib_wizard_dlgs::kPickOnMapIconId, coordtool::kPickIconWidth,
                             coordtool::kPickIconHeight);
        m_btnPickMap.EnableWindow(m_host.HasMapPick());
    }

    m_bKnownRowLoaded = 0;
    m_file = CKnownPointFile(m_host.KnownPointRowStyle());
    m_file.SetFileName(m_host.GetJobFolder() + m_host.KnownPointFileName());
    m_file.Load();
    if (m_bPlaceholderBase && m_file.GetCount() == 0) {
        // The rover points go into rows 1 to 3; row 0 waits for the base the calibration computes.
        m_file.AddRow(L"0", m_strX, m_strY, m_strHeight, m_strAntenna);
        if (!m_file.Save())
            calib_wizard_dlgs::ReportKnownFileError(m_host);
    }
    if (m_file.GetCount() > m_nRow) {
        CString name;
        m_file.GetRow(m_nRow, name, m_strX, m_strY, m_strHeight, m_strAntenna);
        m_bKnownRowLoaded = 1;
    }
    // The antenna height entered last, or where the host keeps each point's own, the row's with the kind
    // it was stored with.
    int stepType = 0;
    if (m_bKnownRowLoaded && m_host.GetStepAntennaType(stepType)) {
        // The row's own kind; a row written before rows kept theirs takes the kind last stored.
        const int kind = m_file.GetKind(m_nRow);
        m_nAntennaType = kind >= 0 ? kind : stepType;
    } else {
        double height = 0.0;
        m_host.GetAntennaInput(m_nAntennaType, height);
        m_strAntenna = FormatString(L"%.3lf", height);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCalibStepDlg::StoreRow(bool next) {
    if (!UpdateData(TRUE))
        return;
    const CString name = FormatString(L"%d", m_nRow);
    if (m_bKnownRowLoaded)
        m_file.SetRow(m_nRow, name, m_strX, m_strY, m_strHeight, m_strAntenna);
    else
        m_file.AddRow(name, m_strX, m_strY, m_strHeight, m_strAntenna);
    int kept = 0;
    if (m_host.GetStepAntennaType(kept))
        m_file.SetKind(m_nRow, m_nAntennaType);
    if (!m_file.Save())
        calib_wizard_dlgs::ReportKnownFileError(m_host);
    const double x = _wtof(m_strX), y = _wtof(m_strY), h = _wtof(m_strHeight);
    m_host.StoreCalibStep(m_nRow, next, x, y, h, m_nAntennaType, _wtof(m_strAntenna));
    EndDialog(IDOK);
}

void CCalibStepDlg::OnCalibrate() {
    StoreRow(false);
}

void CCalibStepDlg::OnNext() {
    StoreRow(true);
}

void CCalibStepDlg::OnPickLibrary() {
    UpdateData(TRUE);
    LibraryPointPick point;
    if (!m_host.PickLibraryPoint(PointLibrary::Grid, this, point))
        return;
    m_strX = point.first;
    m_strY = point.second;
    m_strHeight = point.height;
    UpdateData(FALSE);
}

void CCalibStepDlg::OnPickGraphic() {
    UpdateData(TRUE);
    LibraryPointPick point;
    if (!m_host.PickMapPoint(this, point))
        return;
    m_strX = point.first;
    m_strY = point.second;
    m_strHeight = point.height;
    UpdateData(FALSE);
}

// ---- Prompt ----

void CCalibPromptDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_FIRST_LINE, m_strFirstLine);
}

BOOL CCalibPromptDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}
