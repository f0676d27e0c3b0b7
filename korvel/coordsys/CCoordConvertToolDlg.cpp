#include "korvel/coordsys/CCoordConvertToolDlg.h"

#include "calc/CalcFlavour.h"
#include "common/CGraphSettings.h"
#include "geodesy/Angles.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "korvel/coordsys/KorvelCalculators.h"
#include "korvel/job/KorvelGeodesy.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/DialogTemplate.h"
#include "points/CRawDataFile.h"
#include "points/PointStoreTexts.h"
#include "points/ui/PointNameEntry.h"
#include "points/ui/StoredPlace.h"

#include <algorithm>
#include <cmath>

namespace {

// A row of the result files, CR LF included, as their readers take it.
constexpr std::size_t kRowBytes = 200;
// The class library's message for a text longer than its field takes.
constexpr const wchar_t *kTooLong = L"请输入不超过 %d 个字符。";

const wchar_t *const Labels[3][3] = {{L"B:", L"L:", L"H:"}, {L"X:", L"Y:", L"Z:"}, {L"x:", L"y:", L"h:"}};

} // namespace

BEGIN_MESSAGE_MAP(CCoordConvertToolDlg, CDialog)
ON_BN_CLICKED(IDC_CONV_IN_GEODETIC, OnInputKind)
ON_BN_CLICKED(IDC_CONV_IN_SPACE, OnInputKind)
ON_BN_CLICKED(IDC_CONV_IN_PLANE, OnInputKind)
ON_BN_CLICKED(IDC_CONV_OUT_GEODETIC, OnOutputKind)
ON_BN_CLICKED(IDC_CONV_OUT_SPACE, OnOutputKind)
ON_BN_CLICKED(IDC_CONV_OUT_PLANE, OnOutputKind)
ON_BN_CLICKED(IDC_CONV_CONVERT, OnConvert)
ON_BN_CLICKED(IDC_CONV_SAVE, OnSave)
END_MESSAGE_MAP()

CCoordConvertToolDlg::CCoordConvertToolDlg(CCoordTransform &transform, const korvel::CCoordSysParam &param,
                                           const CString &resultFolder, CWnd *parent)
    : CDialog(IDD_COORD_CONVERT_TOOL, parent), m_transform(transform), m_param(param),
      m_strResultFolder(resultFolder) {}

void CCoordConvertToolDlg::DoDataExchange(CDataExchange *dx) {
    // Both radio groups run in the order of the kinds: 大地, 空间直角, 平面.
    DDX_Radio(dx, IDC_CONV_IN_GEODETIC, m_nInputKind);
    DDX_Radio(dx, IDC_CONV_OUT_GEODETIC, m_nOutputKind);
    const UINT in[3] = {IDC_CONV_IN_1, IDC_CONV_IN_2, IDC_CONV_IN_3};
    const UINT out[3] = {IDC_CONV_OUT_1, IDC_CONV_OUT_2, IDC_CONV_OUT_3};
    for (int i = 0; i < 3; ++i) {
        DDX_Text(dx, in[i], m_strIn[i]);
        DDX_Text(dx, out[i], m_strOut[i]);
    }
    DDX_Text(dx, IDC_CONV_NAME, m_strName);
}

BOOL CCoordConvertToolDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowLabels(IDC_CONV_IN_LABEL_1, m_nInputKind);
    ShowLabels(IDC_CONV_OUT_LABEL_1, m_nOutputKind);
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CCoordConvertToolDlg::ShowLabels(UINT firstLabel, int kind) {
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(firstLabel + i, Labels[kind][i]);
}

void CCoordConvertToolDlg::OnInputKind() {
    UpdateData(TRUE);
    ShowLabels(IDC_CONV_IN_LABEL_1, m_nInputKind);
}

void CCoordConvertToolDlg::OnOutputKind() {
    UpdateData(TRUE);
    ShowLabels(IDC_CONV_OUT_LABEL_1, m_nOutputKind);
}

void CCoordConvertToolDlg::Convert(int from, int to, const double in[3], double out[3]) {
    CCoordTransform &t = m_transform;
    const korvel::CCoordSysParam &p = m_param;
    double a = in[0], b = in[1], c = in[2];
    switch (from * 3 + to) {
    case Geodetic * 3 + Geodetic:
        korvel::LocalBlhFromWgs84(t, p, a, b, c);
        a /= geodesy::kRadToDeg;
        b /= geodesy::kRadToDeg;
        break;
    case Geodetic * 3 + Space:
        t.BlhToXyz(in[0], in[1], in[2], a, b, c);
        break;
    case Geodetic * 3 + Plane:
        korvel::GridFromWgs84(t, p, in[0], in[1], in[2], a, b, c);
        break;
    case Space * 3 + Geodetic:
        t.XyzToBlh(in[0], in[1], in[2], a, b, c);
        break;
    case Space * 3 + Space:
        t.ApplySevenParam(a, b, c);
        break;
    case Space * 3 + Plane: {
        double B = 0, L = 0, H = 0;
        t.XyzToBlh(in[0], in[1], in[2], B, L, H);
        korvel::GridFromWgs84(t, p, B * geodesy::kRadToDeg, L * geodesy::kRadToDeg, H, a, b, c);
        break;
    }
    case Plane * 3 + Geodetic:
        korvel::Wgs84FromGrid(t, p, in[0], in[1], in[2], a, b, c);
        break;
    case Plane * 3 + Space: {
        double B = 0, L = 0, H = 0;
        korvel::Wgs84FromGrid(t, p, in[0], in[1], in[2], B, L, H);
        t.BlhToXyz(B * geodesy::kRadToDeg, L * geodesy::kRadToDeg, H, a, b, c);
        break;
    }
    case Plane * 3 + Plane:
        t.ApplyFourParam(a, b);
        break;
    default:
        break;
    }
    out[0] = a;
    out[1] = b;
    out[2] = c;
}

void CCoordConvertToolDlg::ForgetConversion() {
    m_convertedFrom.clear();
    for (CString &text : m_strOut)
        text.Empty();
    const UINT outputs[3] = {IDC_CONV_OUT_1, IDC_CONV_OUT_2, IDC_CONV_OUT_3};
    for (UINT id : outputs)
        SetDlgItemText(int(id), L"");
}

void CCoordConvertToolDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    ForgetConversion();
    for (const CString &text : m_strIn)
        if (text.IsEmpty()) {
            AfxMessageBox(L"请输入数据", MB_OK | MB_ICONINFORMATION);
            return;
        }
    const UINT inputs[3] = {IDC_CONV_IN_1, IDC_CONV_IN_2, IDC_CONV_IN_3};
    double in[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // A text that is not wholly a number ("12abc", "inf", "nan"), or a value beyond any grid (an
        // exponent typed wrong), is no coordinate of any of the three kinds: converted, it would show and
        // save a wrong place, "inf" or "nan".
        if (!platform::ParseDouble(m_strIn[i].str(), in[i]) || !(std::fabs(in[i]) <= kMaxViewCoordinate)) {
            AfxMessageBox(platform::kNotANumberText, MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(int(inputs[i])));
            return;
        }
    }
    if (m_nInputKind == Geodetic) {
        // A latitude beyond 90 or a longitude beyond 180 degrees, or minutes or seconds of 60 and more.
        CDataExchange dx(this, TRUE);
        try {
            dx.PrepareCtrl(int(inputs[0]));
            DDV_PackedDegrees(&dx, in[0], geodesy::kMaxLatitudeDeg);
            dx.PrepareCtrl(int(inputs[1]));
            DDV_PackedDegrees(&dx, in[1], geodesy::kMaxLongitudeDeg);
        } catch (const platform::DataExchangeFailure &) {
            return;
        }
        in[0] = geodesy::PackedToDegrees(in[0], geodesy::PiValue::Korvel);
        in[1] = geodesy::PackedToDegrees(in[1], geodesy::PiValue::Korvel);
    }
    double out[3] = {0, 0, 0};
    Convert(m_nInputKind, m_nOutputKind, in, out);
    // A place far outside the job's projection (a longitude a zone away and more) projects beyond any map:
    // no result is shown, so none is saved.
    if (!AcceptStoredPlace(out[0], out[1], out[2]))
        return;
    // A value that rounds to zero is shown, and saved, as zero without a sign: the angle conversion gives
    // -0 for a latitude or longitude of zero, and a computed height a hair below zero prints "-0.000".
    if (m_nOutputKind == Geodetic) {
        m_strOut[0] = platform::FixedText(CCoordTransform::ConvertAngle(out[0], 0), 8);
        m_strOut[1] = platform::FixedText(CCoordTransform::ConvertAngle(out[1], 0), 8);
        m_strOut[2] = platform::FixedText(out[2], 3);
    } else {
        for (int i = 0; i < 3; ++i)
            m_strOut[i] = platform::FixedText(out[i], 3);
    }
    m_convertedFrom = {FormatString(L"%d,%d", m_nInputKind, m_nOutputKind), m_strIn[0], m_strIn[1],
                       m_strIn[2]};
    UpdateData(FALSE);
}

void CCoordConvertToolDlg::OnSave() {
    if (!UpdateData(TRUE))
        return;
    if (m_nOutputKind == Space)
        return;
    // The outputs belong to the input they were converted from: once an input or a kind was changed,
    // nothing is saved until 转换 again.
    const std::vector<CString> shown = {FormatString(L"%d,%d", m_nInputKind, m_nOutputKind), m_strIn[0],
                                        m_strIn[1], m_strIn[2]};
    if (m_convertedFrom != shown) {
        AfxMessageBox(KorvelCalcFlavour().computeFirst, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The name as the storage dialogs take it; a point is found by its name, so none is saved without.
    const CString &name = m_strName;
    if (CString(name).Trim().IsEmpty()) {
        AfxMessageBox(storetext::kEmptyName, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_CONV_NAME));
        return;
    }
    if (!AcceptTypedPointName(*this, IDC_CONV_NAME, name))
        return;
    const CString path = m_strResultFolder + (m_nOutputKind == Plane ? L"calcoord.xyh" : L"calcoord.blh");
    const CString fields = FormatString(L",%s,%s,%s,00000000\r\n", m_strOut[0], m_strOut[1], m_strOut[2]);
    const std::string bytes = platform::ToGbk(name + fields);
    if (bytes.size() > kRowBytes) {
        // A row the readers cannot take whole is not written: the name is to be shortened to what fits,
        // counted in characters of two bytes.
        const int room = int(kRowBytes) - int(platform::ToGbk(fields).size());
        AfxMessageBox(FormatString(kTooLong, std::max(0, room / 2)), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_CONV_NAME));
        return;
    }
    if (!platform::AppendToFile(path, bytes))
        return;
    AfxMessageBox(L"保存成功", MB_OK | MB_ICONINFORMATION);
}

void RegisterCoordConvertToolDialog() {
    constexpr DWORD Edit = platform::kEditStyle;
    constexpr DWORD ReadOnly = platform::kReadOnlyEditStyle;
    const platform::DialogTemplate dialogs[] = {
        {IDD_COORD_CONVERT_TOOL,
         L"坐标转换工具",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         8,
         {
             {WC_BUTTON, L"转换前类型", IDC_LABEL, 2, 0, 88, 36, BS_GROUPBOX},
             {WC_BUTTON, L"大地坐标", IDC_CONV_IN_GEODETIC, 6, 8, 80, 9, BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"空间直角坐标", IDC_CONV_IN_SPACE, 6, 17, 80, 9, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"平面坐标", IDC_CONV_IN_PLANE, 6, 26, 80, 9, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"转换后类型", IDC_LABEL, 92, 0, 88, 36, BS_GROUPBOX},
             {WC_BUTTON, L"大地坐标", IDC_CONV_OUT_GEODETIC, 96, 8, 80, 9, BS_AUTORADIOBUTTON | WS_GROUP},
             {WC_BUTTON, L"空间直角坐标", IDC_CONV_OUT_SPACE, 96, 17, 80, 9, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"平面坐标", IDC_CONV_OUT_PLANE, 96, 26, 80, 9, BS_AUTORADIOBUTTON},
             {WC_BUTTON, L"转换前坐标", IDC_LABEL, 2, 37, 88, 48, BS_GROUPBOX},
             {WC_STATIC, L"B:", IDC_CONV_IN_LABEL_1, 6, 48, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_IN_1, 18, 46, 68, 11, Edit},
             {WC_STATIC, L"L:", IDC_CONV_IN_LABEL_2, 6, 60, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_IN_2, 18, 58, 68, 11, Edit},
             {WC_STATIC, L"H:", IDC_CONV_IN_LABEL_3, 6, 72, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_IN_3, 18, 70, 68, 11, Edit},
             {WC_BUTTON, L"转换后坐标", IDC_LABEL, 92, 37, 88, 48, BS_GROUPBOX},
             {WC_STATIC, L"x:", IDC_CONV_OUT_LABEL_1, 96, 48, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_OUT_1, 108, 46, 68, 11, ReadOnly},
             {WC_STATIC, L"y:", IDC_CONV_OUT_LABEL_2, 96, 60, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_OUT_2, 108, 58, 68, 11, ReadOnly},
             {WC_STATIC, L"h:", IDC_CONV_OUT_LABEL_3, 96, 72, 12, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_OUT_3, 108, 70, 68, 11, ReadOnly},
             {WC_STATIC, L"经纬度输入格式:dd.mmssssss", IDC_LABEL, 2, 88, 120, 9, SS_LEFT},
             {WC_STATIC, L"点名", IDC_LABEL, 2, 102, 18, 9, SS_LEFT},
             {WC_EDIT, L"", IDC_CONV_NAME, 22, 100, 50, 12, Edit},
             {WC_BUTTON, L"转换", IDC_CONV_CONVERT, 80, 99, 45, 14, BS_PUSHBUTTON},
             {WC_BUTTON, L"保存", IDC_CONV_SAVE, 130, 99, 45, 14, BS_PUSHBUTTON},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
