/*
 * Shows the job's coordinate system parameters on four tabbed pages: projection, four-parameter
 * transformation, height fit and seven parameters. A page reads the values from the host through
 * CoordParam and writes them as texts in FillTexts. Its OnSet opens the matching entry dialog,
 * passes an accepted entry to the host for storing and fills the texts again, so the pages keep no
 * parameters of their own. The templates and tab titles have to be registered before
 * CKorvelParamViewDlg is opened.
 */
#include "korvel/coordsys/CKorvelParamViewDlg.h"

#include "geodesy/Angles.h"
#include "geodesy/CCoordTransform.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/CParamEntryDlgs.h"
#include "korvel/coordsys/CCoordSysDlgs.h"
#include "korvel/coordsys/KorvelParamEntry.h"
#include "korvel/job/EllipsoidTable.h"
#include "korvel/job/KorvelSharedParam.h"
#include "platform/StringTable.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// The first of four consecutive string ids; TabTitle adds the page's index to it.
constexpr UINT IdsTabProjection = 61325;

CString Number(const wchar_t *format, double value) {
    // Minus zero compares equal to zero, so it is replaced by plain zero here; otherwise "%.3f"
    // would give "-0.000".
    if (value == 0.0)
        value = 0.0; // no "-0"
    CString text;
    text.Format(format, value);
    return text;
}

// Decimal degrees as packed dd.mmss.
CString PackedDegrees(double degrees, const wchar_t *format) {
    // For example 114.5 degrees is 114 degrees 30 minutes, packed as 114.30, and shows as
    // "114.30000000" with "%.8f". The digits after the point are minutes and seconds, not a
    // decimal fraction.
    return Number(format, geodesy::DegreesToPacked(degrees, geodesy::PiValue::Korvel, false));
}

const platform::StringTableEntry TabTitles[] = {
    {IdsTabProjection, L"投影"},
    {IdsTabProjection + 1, L"转换"},
    {IdsTabProjection + 2, L"拟合"},
    {IdsTabProjection + 3, L"七参"},
};

// Prefers the program's string table and falls back on the built-in title when the id is not found
// there. The index must be 0 to 3, as it also addresses TabTitles.
const wchar_t *TabTitle(int index) {
    const wchar_t *found = platform::StringTable::Find(IdsTabProjection + UINT(index));
    return found ? found : TabTitles[index].text;
}

} // namespace

// The four page templates give their button the same id, so one map serves them all.
BEGIN_MESSAGE_MAP(CKorvelViewPage, CDialog)
ON_BN_CLICKED(IDC_KPV_SET, OnSetClicked)
END_MESSAGE_MAP()

BOOL CKorvelViewPage::OnInitDialog() {
    // Comes first, so that the controls are ready when FillTexts writes to them.
    CDialog::OnInitDialog();
    FillTexts();
    return TRUE;
}

// Looks the id up within this page's own window. That is why pages can reuse ids: 1043 is the
// reference latitude on the projection page and the X correction on the four-parameter page.
void CKorvelViewPage::Show(UINT id, const CString &text) {
    SetDlgItemText(int(id), text);
}

void CKorvelProjectionPage::FillTexts() {
    const korvel::CCoordSysParam &p = m_frame.CoordParam();
    Show(1033, p.szDatum);
    Show(1034, Number(L"%.6f", p.szdDa));
    Show(1035, Number(L"%.10f", p.szdDf));
    Show(1044, korvel::ProjectionKindText(p.nTouYin));
    // The central meridian and the reference latitude are held in decimal degrees and shown
    // packed; the other values on this page are shown as stored.
    Show(1038, PackedDegrees(p.szdCenter, L"%.8f"));
    CString integer;
    // The cast makes the argument match "%ld" whatever integer type the field has.
    integer.Format(L"%ld", long(p.szlTx));
    Show(1039, integer);
    integer.Format(L"%ld", long(p.szlTy));
    Show(1040, integer);
    Show(1041, Number(L"%.8f", p.szdTk));
    Show(1042, Number(L"%.3f", p.szdTHigh));
    Show(1043, PackedDegrees(p.szdProjectLat, L"%.8f"));
}

void CKorvelProjectionPage::OnSet() {
    CProjectionSetupDlg dlg(m_frame.CoordParam(), this);
    if (dlg.DoModal() != IDOK)
        return;
    // The host does the storing, and FillTexts then reads its parameters afresh. The page thus
    // shows what was stored rather than what was typed; a cancelled dialog changes nothing.
    m_frame.StoreProjectionSetup(dlg);
    FillTexts();
}

void CKorvelFourParamPage::FillTexts() {
    const korvel::CCoordSysParam &p = m_frame.CoordParam();
    Show(1043, Number(L"%.3f", p.szdAdjustX));
    Show(1044, Number(L"%.3f", p.szdAdjustY));
    Show(1045, Number(L"%.3f", p.szdAdjustH));
    Show(1046, p.nDifang ? L"使用四参" : L"未使用四参");
    Show(1047, Number(L"%.10f", p.szdCx1));
    Show(1048, Number(L"%.10f", p.szdCy1));
    // Of the four parameters just the rotation is converted for display; the shifts and the scale
    // appear as stored.
    Show(1049, Number(L"%.10f", CCoordTransform::ConvertAngle(p.szdCa1, 0)));
    Show(1050, Number(L"%.10f", p.szdCk1));
}

void CKorvelFourParamPage::OnSet() {
    // This dialog is shared code, so it gets the parameters in the shared form, together with a
    // description of Korvel's entry form. The projection and seven-parameter dialogs take Korvel's
    // parameters directly.
    CSetFourParamDlg dlg(korvel::SharedCoordSysParam(m_frame.CoordParam()), KorvelFourParamForm(), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_frame.StoreFourParamReview(dlg);
    FillTexts();
}

void CKorvelHeightFitPage::FillTexts() {
    const korvel::CCoordSysParam &p = m_frame.CoordParam();
    Show(1059, p.nNiheMode ? L"使用拟合参数" : L"未使用拟合参数");
    // The order matters: coefficient i goes to control 1060 + i, so A0 lands in 1060 and A5 in
    // 1065, matching the labels of the height page's template.
    const double a[] = {p.szdNiheA0, p.szdNiheA1, p.szdNiheA2, p.szdNiheA3, p.szdNiheA4, p.szdNiheA5};
    for (int i = 0; i < 6; ++i)
        Show(UINT(1060 + i), Number(L"%.10f", a[i]));
}

void CKorvelHeightFitPage::OnSet() {
    CHeightFitParamDlg dlg(korvel::SharedCoordSysParam(m_frame.CoordParam()), KorvelHeightFitForm(), this);
    if (dlg.DoModal() != IDOK)
        return;
    // Hands over the entered values alone, whereas the other three pages pass the dialog itself to
    // the host.
    m_frame.StoreHeightFit(dlg.Entry());
    FillTexts();
}

void CKorvelSevenParamPage::FillTexts() {
    const korvel::CCoordSysParam &p = m_frame.CoordParam();
    Show(1051, p.nSevenPar ? L"使用七参数" : L"未使用七参数");
    Show(1052, Number(L"%.6f", p.szddx));
    Show(1053, Number(L"%.6f", p.szddy));
    Show(1054, Number(L"%.6f", p.szddz));
    // The rotations are stored in radians and shown in arc seconds: 0.00001 rad appears as about
    // 2.06.
    Show(1055, Number(L"%.6f", p.szdWx * geodesy::kKorvelArcSecPerRad));
    Show(1056, Number(L"%.6f", p.szdWy * geodesy::kKorvelArcSecPerRad));
    Show(1057, Number(L"%.6f", p.szdWz * geodesy::kKorvelArcSecPerRad));
    // The scale is stored as a plain ratio and shown in parts per million, so 0.0000025 reads
    // 2.500000.
    Show(1058, Number(L"%.6f", p.szddK * geodesy::kPpmPer));
}

void CKorvelSevenParamPage::OnSet() {
    CSevenParamDlg dlg(m_frame.CoordParam(), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_frame.StoreSevenParams(dlg);
    FillTexts();
}

// The four pages get the same host, so a change stored from one page is made to the parameters the
// others read.
CKorvelParamViewDlg::CKorvelParamViewDlg(IParamViewHost &frame, CWnd *parent)
    : CDialog(IDD_KORVEL_PARAM_VIEW, parent), m_projectionPage(frame), m_fourParamPage(frame),
      m_heightFitPage(frame), m_sevenParamPage(frame) {}

void CKorvelParamViewDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_KPV_TABS, m_tabs);
}

BOOL CKorvelParamViewDlg::OnInitDialog() {
    // Binds m_tabs through DoDataExchange, which the calls below need.
    CDialog::OnInitDialog();
    // Done before the client area is measured; otherwise the tabs would be fitted to the size from
    // before the dialog was maximised.
    ShowWindow(SW_MAXIMIZE);
    CRect client;
    GetClientRect(client);
    m_tabs.MoveWindow(client);
    // The title index, the page object and the template id have to belong together. The pages are
    // added first and their windows are made afterwards by CreatePages.
    m_tabs.AddPage(TabTitle(0), &m_projectionPage, IDD_KPV_PROJECTION);
    m_tabs.AddPage(TabTitle(1), &m_fourParamPage, IDD_KPV_FOUR);
    m_tabs.AddPage(TabTitle(2), &m_heightFitPage, IDD_KPV_HEIGHT);
    m_tabs.AddPage(TabTitle(3), &m_sevenParamPage, IDD_KPV_SEVEN);
    m_tabs.CreatePages();
    return TRUE;
}

void RegisterKorvelParamViewDialogs() {
    // Added to the program's table: registering would drop Korvel's other strings.
    platform::StringTable::Add(TabTitles, int(std::size(TabTitles)));
    using Rows = std::initializer_list<std::pair<const wchar_t *, UINT>>;
    // A page of label/value rows in two columns and its "设置".
    auto page = [](UINT id, Rows rows) {
        // WS_CHILD without a caption, because the page sits inside the tab control and takes its
        // title from the tab.
        platform::DialogTemplate t{id, L"", 0, 0, 180, 110, WS_CHILD, L"System", 9, {}};
        int y = 2;
        // Row i starts at 2 + 9 * i. The projection page's ten rows are the longest list: the
        // tenth starts at 83 and ends at 92, just above the button at 94, so an eleventh would
        // overlap it.
        for (const auto &[label, valueId] : rows) {
            t.controls.push_back({WC_STATIC, label, IDC_LABEL, 4, y, 52, 9, SS_LEFT});
            t.controls.push_back({WC_STATIC, L"", valueId, 58, y, 118, 9, SS_LEFT});
            y += 9;
        }
        t.controls.push_back({WC_BUTTON, L"设置", IDC_KPV_SET, 130, 94, 44, 12, BS_PUSHBUTTON});
        return t;
    };
    // The first entry is the frame with its tab control, the others are the pages. The value ids
    // must match those used in the page's FillTexts, since a row is filled by its id and not by
    // its position.
    const platform::DialogTemplate dialogs[] = {
        {IDD_KORVEL_PARAM_VIEW,
         L"参数查看",
         0,
         0,
         180,
         130,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {{WC_TABCONTROL, L"", IDC_KPV_TABS, 0, 0, 180, 130, 0}}},
        page(IDD_KPV_PROJECTION, {{L"椭球名称:", 1033},
                                  {L"长半轴:", 1034},
                                  {L"扁率:", 1035},
                                  {L"投影方式:", 1044},
                                  {L"中央子午线:", 1038},
                                  {L"X加常数:", 1039},
                                  {L"Y加常数:", 1040},
                                  {L"投影比例尺:", 1041},
                                  {L"投影高:", 1042},
                                  {L"基准纬度:", 1043}}),
        page(IDD_KPV_FOUR, {{L"X校正:", 1043},
                            {L"Y校正:", 1044},
                            {L"H校正:", 1045},
                            {L"是否使用:", 1046},
                            {L"ΔX(米):", 1047},
                            {L"ΔY(米):", 1048},
                            {L"旋转角:", 1049},
                            {L"比例尺:", 1050}}),
        page(IDD_KPV_HEIGHT, {{L"是否使用:", 1059},
                              {L"A0:", 1060},
                              {L"A1:", 1061},
                              {L"A2:", 1062},
                              {L"A3:", 1063},
                              {L"A4:", 1064},
                              {L"A5:", 1065}}),
        page(IDD_KPV_SEVEN, {{L"是否使用:", 1051},
                             {L"ΔX(米):", 1052},
                             {L"ΔY(米):", 1053},
                             {L"ΔZ(米):", 1054},
                             {L"Δα(″):", 1055},
                             {L"Δβ(″):", 1056},
                             {L"Δγ(″):", 1057},
                             {L"ΔK(ppm):", 1058}}),
    };
    platform::DialogResources::Register(dialogs);
}
