#include "geodesy/ui/CCoordConvertDlg.h"

#include "common/SettingsRanges.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/CoordToolFiles.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

#include <cmath>

namespace {

// Labels by input system: input first, input second, result first, result second.
struct LabelSet {
    const wchar_t *inputFirst, *inputSecond, *resultFirst, *resultSecond;
};
constexpr LabelSet kLabels[] = {
    {L"X", L"Y", L"B", L"L"}, // grid in
    {L"B", L"L", L"X", L"Y"}, // geodetic in
};

// The places a result field shows: a grid coordinate or a height to the millimetre, a packed latitude or
// longitude to the ten-thousandth of a second, as the result files keep them.
constexpr int kGridDecimals = 3;
constexpr int kPackedDecimals = 10;

} // namespace

BEGIN_MESSAGE_MAP(CCoordConvertDlg, CDialog)
ON_BN_CLICKED(CCoordConvertDlg::IDC_PLANE_INPUT, OnPlaneInput)
ON_BN_CLICKED(CCoordConvertDlg::IDC_GEODETIC_INPUT, OnGeodeticInput)
ON_BN_CLICKED(CCoordConvertDlg::IDC_CONVERT, OnConvert)
ON_BN_CLICKED(CCoordConvertDlg::IDC_SAVE_RESULT, OnSaveResult)
ON_BN_CLICKED(CCoordConvertDlg::IDC_PICK, OnPick)
END_MESSAGE_MAP()

CCoordConvertDlg::CCoordConvertDlg(ICoordToolHost &host, CWnd *parent) : CDialog(IDD, parent), m_host(host) {}

CCoordConvertDlg::~CCoordConvertDlg() = default;

void CCoordConvertDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_PICK, m_btnPick);
    DDX_Radio(dx, IDC_PLANE_INPUT, m_nInputSystem);
    const int decimals = m_nInputSystem == kGeodeticInput ? kGridDecimals : kPackedDecimals;
    ExchangeResult(dx, IDC_RESULT_FIRST, m_dResultFirst, decimals);
    ExchangeResult(dx, IDC_RESULT_SECOND, m_dResultSecond, decimals);
    DDX_Text(dx, IDC_INPUT_FIRST, m_dInputFirst);
    // A latitude, longitude or grid coordinate that no point can have is refused where it is typed: its
    // conversion would show and save "inf" or a place beyond any map.
    if (m_nInputSystem == kGeodeticInput)
        DDV_PackedDegrees(dx, m_dInputFirst, geodesy::kMaxLatitudeDeg);
    else
        DDV_MinMaxDouble(dx, m_dInputFirst, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_INPUT_SECOND, m_dInputSecond);
    if (m_nInputSystem == kGeodeticInput)
        DDV_PackedDegrees(dx, m_dInputSecond, geodesy::kMaxLongitudeDeg);
    else
        DDV_MinMaxDouble(dx, m_dInputSecond, kGridRange.low, kGridRange.high);
    DDX_Text(dx, IDC_CODE, m_strCode);
    DDX_Text(dx, IDC_NAME, m_strName);
    ExchangeResult(dx, IDC_RESULT_HEIGHT, m_dResultHeight, kGridDecimals);
    DDX_Text(dx, IDC_INPUT_HEIGHT, m_dInputHeight);
    DDV_MinMaxDouble(dx, m_dInputHeight, kGridRange.low, kGridRange.high);
}

void CCoordConvertDlg::ExchangeResult(CDataExchange *dx, int id, double &value, int decimals) {
    CString text;
    if (!dx->m_bSaveAndValidate) {
        if (m_bConverted)
            text = platform::FixedText(value, decimals);
        SetDlgItemText(id, text);
        return;
    }
    // A result is the conversion's, never an input: a text that is none (or nothing) is no conversion shown,
    // which a save refuses, and a conversion replaces it.
    GetDlgItemText(id, text);
    if (!platform::ParseDouble(text.GetString(), value))
        value = std::nan("");
}

CCoordConvertDlg::Conversion CCoordConvertDlg::Shown() const {
    return {m_nInputSystem,
            {m_dInputFirst, m_dInputSecond, m_dInputHeight},
            {m_dResultFirst, m_dResultSecond, m_dResultHeight}};
}

BOOL CCoordConvertDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    coordtool::StylePickButton(m_btnPick, *this);
    m_btnPick.EnableWindow(m_host.HasPointLibraries());
    SetLabels(kPlaneInput);
    return TRUE;
}

void CCoordConvertDlg::SetLabels(int inputSystem) {
    const LabelSet &labels = kLabels[inputSystem == kGeodeticInput ? 1 : 0];
    SetDlgItemText(IDC_INPUT_FIRST_LABEL, labels.inputFirst);
    SetDlgItemText(IDC_INPUT_SECOND_LABEL, labels.inputSecond);
    SetDlgItemText(IDC_RESULT_FIRST_LABEL, labels.resultFirst);
    SetDlgItemText(IDC_RESULT_SECOND_LABEL, labels.resultSecond);
}

void CCoordConvertDlg::OnPlaneInput() {
    SetLabels(kPlaneInput);
}
void CCoordConvertDlg::OnGeodeticInput() {
    SetLabels(kGeodeticInput);
}

void CCoordConvertDlg::ForgetResult() {
    m_bConverted = false;
    m_dResultFirst = m_dResultSecond = m_dResultHeight = 0.0;
    for (int id : {IDC_RESULT_FIRST, IDC_RESULT_SECOND, IDC_RESULT_HEIGHT})
        SetDlgItemText(id, L"");
}

void CCoordConvertDlg::OnConvert() {
    m_bConverted = false;
    if (!UpdateData(TRUE)) {
        // Refused input converts to nothing: the result of the earlier input leaves the screen.
        ForgetResult();
        return;
    }
    CCoordTransform &transform = m_host.GetTransform();
    const CCoordSysParam record = m_host.GetCoordSysParam();
    // The grid as the program shows and stores the receiver's position: calibration shift and height
    // surface included, and the same taken off on the way back. A conversion to a place no map holds, or to
    // a latitude or longitude off the earth, is none.
    bool converted = false;
    if (m_nInputSystem == kGeodeticInput) {
        const double B = geodesy::PackedToDegrees(m_dInputFirst);
        const double L = geodesy::PackedToDegrees(m_dInputSecond);
        converted = transform.SurveyedBlhToXyh(B, L, m_dInputHeight, record, m_dResultFirst, m_dResultSecond,
                                               m_dResultHeight) &&
                    coordtool::GridKept(m_dResultFirst, m_dResultSecond, m_dResultHeight);
    } else {
        double B = 0.0, L = 0.0, H = 0.0;
        converted =
            transform.SurveyedXyhToBlh(m_dInputFirst, m_dInputSecond, m_dInputHeight, record, B, L, H) &&
            coordtool::GeodeticKept(B * geodesy::kRadToDeg, L * geodesy::kRadToDeg, H);
        m_dResultFirst = CCoordTransform::ConvertAngle(B, 0);
        m_dResultSecond = CCoordTransform::ConvertAngle(L, 0);
        m_dResultHeight = H;
    }
    if (!converted) {
        ForgetResult();
        AfxMessageBox(coordtool::kConvertFailedText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_bConverted = true;
    UpdateData(FALSE);
    // What the fields show now is what a save reads back.
    m_bConverted = UpdateData(TRUE) != FALSE;
    m_converted = Shown();
}

void CCoordConvertDlg::OnSaveResult() {
    if (!UpdateData(TRUE))
        return;
    // The result fields are saved only as the conversion of the input shown: once the input, its system or
    // a result was changed, nothing is saved until "转换" again (the name and code may change).
    if (!m_bConverted || !(Shown() == m_converted)) {
        AfxMessageBox(coordtool::kConvertFirstText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!coordtool::AcceptLineTexts(*this, IDC_NAME, m_strName, IDC_CODE, m_strCode))
        return;
    const CString resultFolder = m_host.GetResultFolder();
    struct Target {
        CString path;
        CString line;
    };
    Target targets[2];
    if (m_nInputSystem == kGeodeticInput) {
        targets[0] = {
            resultFolder + coordtool::kGridResultFile,
            FormatString(L"%s,%.3f,%.3f,0.0,%s\r\n", m_strName, m_dResultFirst, m_dResultSecond, m_strCode)};
        targets[1] = {coordtool::JobPointFilePath(m_host.GetJobFolder(), m_host.GetIniFileName(),
                                                  coordtool::kGridLibraryExtension),
                      FormatString(L"0,%s,%.3f,%.3f,0.0,%s\r\n", m_strName, m_dResultFirst, m_dResultSecond,
                                   m_strCode)};
    } else {
        const CString line =
            FormatString(L"%s,%.10f,%.10f,0.0,%s\r\n", m_strName, m_dResultFirst, m_dResultSecond, m_strCode);
        targets[0] = {resultFolder + coordtool::kGeodeticResultFile, line};
        targets[1] = {coordtool::JobPointFilePath(m_host.GetJobFolder(), m_host.GetIniFileName(),
                                                  coordtool::kGeodeticLibraryExtension),
                      line};
    }
    for (const Target &target : targets)
        if (!platform::AppendToFile(target.path, platform::ToGbk(target.line))) {
            AfxMessageBox(coordtool::kOpenFailedText, MB_OK | MB_ICONINFORMATION);
            return;
        }
    AfxMessageBox(coordtool::kSavedText);
}

void CCoordConvertDlg::OnPick() {
    if (!UpdateData(TRUE))
        return;
    const PointLibrary library =
        m_nInputSystem == kGeodeticInput ? PointLibrary::Geodetic : PointLibrary::Grid;
    LibraryPointPick point;
    if (!m_host.PickLibraryPoint(library, this, point))
        return;
    m_dInputFirst = _wtof(point.first);
    m_dInputSecond = _wtof(point.second);
    UpdateData(FALSE);
}
