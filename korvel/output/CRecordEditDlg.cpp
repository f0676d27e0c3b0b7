/*
 * Edits one survey record in a dialog: the caller sets m_record, runs DoModal and takes m_record
 * back on IDOK. On opening, the point class and design format decide which controls show and what
 * they hold. On OK the numbers and the name are checked, the fields are stored into the record,
 * the length of its line is checked and the surveyor confirms; a refusal at any of these steps
 * leaves m_record as it came. List choices are held as row numbers and translated to and from the
 * record's codes.
 */
#include "korvel/output/CRecordEditDlg.h"

#include "korvel/job/PointFile.h"
#include "korvel/record/DesignCodes.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "points/ui/PointNameEntry.h"

#include <utility>
#include <vector>

namespace {

// The values of nFormatIndex that have fields of their own here. Any other format takes the
// default branches, which offer just the name, the code and the antenna height.
enum Format { Zu = 0, Siwei = 1, Haizhi = 2 };
constexpr int SiweiPrefixCount = 32; // 思维 feature types with a prefix: 0 to 31

// A number of the record as OK took it (OK refuses any other text).
double Number(const CString &text) {
    double value = 0.0;
    recordnumber::Read(text, value);
    return value;
}

CString RecordFixed3(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

std::vector<CString> Texts(std::span<const wchar_t *const> entries) {
    return std::vector<CString>(entries.begin(), entries.end());
}

// The code of a row of the crossed-object list.
int CrossCode(int row) {
    return design::DaohengCrossCode(row);
}

// The code of a row of the road, river and building list: the rivers keep the codes the recorder gives
// them (1191 双线河, 1175 小坎河), apart from the ditches of the same number.
int FeatureCode(int row) {
    // Find(...) == 0 accepts an entry that begins with the river's name, whatever follows it.
    // LoadValidPoint searches with this same function that StoreValidPoint stores with, so a
    // river's code finds its row again and is written back unchanged.
    const auto entries = design::DaohengRoads();
    if (row >= 0 && row < int(entries.size())) {
        const CString name = entries[std::size_t(row)];
        if (name.Find(L"双线河") == 0)
            return design::kDaohengDoubleRiverCode;
        if (name.Find(L"小坎河") == 0)
            return design::kDaohengSmallBankRiverCode;
    }
    return design::DaohengRoadCode(row);
}

// The first row whose code is code, or -1.
template <typename CodeOf> int RowOf(int code, int rows, CodeOf codeOf) {
    for (int row = 0; row < rows; ++row)
        if (codeOf(row) == code)
            return row;
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CRecordEditDlg, CDialog)
ON_CBN_SELCHANGE(IDC_RECEDIT_KIND, OnSelchangePointType)
END_MESSAGE_MAP()

CRecordEditDlg::CRecordEditDlg(CWnd *parent) : CDialog(IDD_RECORD_EDIT, parent) {}

// The antenna height is checked during the exchange itself, so UpdateData(TRUE) fails when it is
// out of range. The other numbers travel as text and are left to AcceptNumbers, because which of
// them count depends on the format and on what is shown.
void CRecordEditDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_RECEDIT_POLE, m_nPoleRow);
    DDX_CBIndex(dx, IDC_RECEDIT_CROSSING, m_nCrossRow);
    DDX_CBIndex(dx, IDC_RECEDIT_FEATURE, m_nFeatureRow);
    DDX_CBIndex(dx, IDC_RECEDIT_KIND, m_nKindRow);
    DDX_Text(dx, IDC_RECEDIT_NAME, m_strName);
    DDX_Text(dx, IDC_RECEDIT_MEASURED, m_strMeasured);
    DDX_Text(dx, IDC_RECEDIT_DATA_TYPE, m_strDataType);
    DDX_Text(dx, IDC_RECEDIT_HEIGHT, m_strHeight);
    DDX_Text(dx, IDC_RECEDIT_WIDTH, m_strWidth);
    DDX_Text(dx, IDC_RECEDIT_ANGLE, m_strAngle);
    DDX_Text(dx, IDC_RECEDIT_ANTENNA, m_dAntenna);
    DDV_MinMaxDouble(dx, m_dAntenna, kAntennaHeightRange.low, kAntennaHeightRange.high);
    DDX_Text(dx, IDC_RECEDIT_REMARK, m_strRemark);
}

// Hiding or disabling a control does not take it out of the data exchange: its member is still
// written and read. What counts is decided elsewhere, by AcceptNumbers from the control's state
// and by StoreValidPoint from the format and type.
void CRecordEditDlg::Show(UINT id, bool visible) {
    if (CWnd *control = GetDlgItem(int(id)))
        control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CRecordEditDlg::Enable(UINT id, bool enabled) {
    if (CWnd *control = GetDlgItem(int(id)))
        control->EnableWindow(enabled ? TRUE : FALSE);
}

// Clearing first lets a list be filled twice, as ArrangeFields does when it puts the 海智 pole types
// in place of the entries from OnInitDialog. The lists are created without CBS_SORT, so a row
// number stays the index in the design table, which the code lookups rely on.
void CRecordEditDlg::Fill(UINT id, const std::vector<CString> &texts) {
    if (auto *list = dynamic_cast<CComboBox *>(GetDlgItem(int(id)))) {
        list->ResetContent();
        for (const CString &text : texts)
            list->AddString(text);
    }
}

// The lists are filled and the members loaded before the base call, because the base call's
// exchange moves the members into the controls, and a row can be selected only when its entry is
// already there.
BOOL CRecordEditDlg::OnInitDialog() {
    Fill(IDC_RECEDIT_CROSSING, Texts(design::DaohengCrossings()));
    Fill(IDC_RECEDIT_FEATURE, Texts(design::DaohengRoads()));
    Fill(IDC_RECEDIT_POLE, Texts(design::DaohengPoleTypes()));
    Fill(IDC_RECEDIT_KIND, Texts(design::DaohengKinds()));
    if (m_record.nPointClass == 0)
        LoadValidPoint();
    else
        LoadOtherPoint();
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

// Several controls share a place in the template: the crossing list, the feature list and the
// height edit, and likewise the pole list and the width edit. At most one of each group may stay
// visible. For zu points this function settles only part of that, and LoadValidPoint finishes it
// by point type.
void CRecordEditDlg::ArrangeFields() {
    const bool valid = m_record.nPointClass == 0;
    for (UINT id : {IDC_RECEDIT_CROSSING, IDC_RECEDIT_FEATURE, IDC_RECEDIT_POLE, IDC_RECEDIT_KIND,
                    IDC_RECEDIT_HEIGHT, IDC_RECEDIT_WIDTH, IDC_RECEDIT_ANGLE, IDC_RECEDIT_FEATURE_LABEL,
                    IDC_RECEDIT_POLE_LABEL, IDC_RECEDIT_ANGLE_LABEL, IDC_RECEDIT_KIND_LABEL})
        Show(id, valid);
    // The measured-height edit holds a height for valid zu points and the code for the rest, so
    // its label changes with it. The load and store functions make the same distinction and must
    // be changed together with this one.
    if (!valid) {
        SetDlgItemText(IDC_RECEDIT_MEASURED_LABEL, L"编  码:");
        Show(IDC_RECEDIT_REMARK_LABEL, false);
        Show(IDC_RECEDIT_REMARK, false);
        return;
    }
    if (m_record.nFormatIndex == Zu) {
        Show(IDC_RECEDIT_HEIGHT, false); // the zu attribute is the list at its place
        return;
    }
    SetDlgItemText(IDC_RECEDIT_MEASURED_LABEL, L"编  码:");
    for (UINT id : {IDC_RECEDIT_KIND_LABEL, IDC_RECEDIT_KIND, IDC_RECEDIT_REMARK_LABEL, IDC_RECEDIT_REMARK})
        Show(id, false);
    switch (m_record.nFormatIndex) {
    case Siwei:
        SetDlgItemText(IDC_RECEDIT_FEATURE_LABEL, L"量  高:");
        for (UINT id : {IDC_RECEDIT_CROSSING, IDC_RECEDIT_FEATURE, IDC_RECEDIT_POLE})
            Show(id, false);
        break;
    case Haizhi:
        for (UINT id : {IDC_RECEDIT_FEATURE_LABEL, IDC_RECEDIT_CROSSING, IDC_RECEDIT_FEATURE,
                        IDC_RECEDIT_HEIGHT, IDC_RECEDIT_ANGLE_LABEL, IDC_RECEDIT_ANGLE, IDC_RECEDIT_WIDTH})
            Show(id, false);
        Fill(IDC_RECEDIT_POLE, Texts(design::HaizhiPoleTypes()));
        break;
    default:
        for (UINT id : {IDC_RECEDIT_FEATURE_LABEL, IDC_RECEDIT_CROSSING, IDC_RECEDIT_FEATURE,
                        IDC_RECEDIT_HEIGHT, IDC_RECEDIT_POLE_LABEL, IDC_RECEDIT_ANGLE_LABEL,
                        IDC_RECEDIT_ANGLE, IDC_RECEDIT_POLE, IDC_RECEDIT_WIDTH})
            Show(id, false);
        break;
    }
}

void CRecordEditDlg::LoadValidPoint() {
    ArrangeFields();
    const CSurveyRecord &r = m_record;
    m_strName = r.szPointName;
    m_dAntenna = r.dAntennaHeight;
    switch (r.nFormatIndex) {
    case Zu: {
        const int type = r.nPointType;
        // Only J桩 and Z桩 take a new name or swap between the two.
        Enable(IDC_RECEDIT_NAME, type <= 1);
        Enable(IDC_RECEDIT_KIND, type <= 1);
        m_strDataType = L"有效点--zu";
        m_strMeasured = RecordFixed3(r.dMeasuredHeight);
        m_nKindRow = m_nPreviousKind = type;
        m_strAngle = RecordFixed3(r.dAngle);
        m_strRemark = r.szText1;
        const int crossRow = RowOf(r.nCrossCode, int(design::DaohengCrossings().size()), CrossCode);
        const int featureRow = RowOf(r.nFeatureCode, int(design::DaohengRoads().size()), FeatureCode);
        const int poleRows = int(design::DaohengPoleTypes().size());
        // A code the list does not hold is shown as row 0, which must not be mistaken for a
        // choice. The flag and the row first shown let StoreValidPoint tell an untouched box from
        // a changed one. Pole types count from 1: type 3 is shown as row 2 and stored as 2 + 1,
        // while type 0 is unlisted and stays 0 unless another row is picked.
        m_bCrossListed = crossRow >= 0;
        m_bFeatureListed = featureRow >= 0;
        m_bPoleListed = r.nPoleType >= 1 && r.nPoleType <= poleRows;
        m_nCrossRow = m_nShownCrossRow = m_bCrossListed ? crossRow : 0;
        m_nFeatureRow = m_nShownFeatureRow = m_bFeatureListed ? featureRow : 0;
        m_nPoleRow = m_nShownPoleRow = m_bPoleListed ? r.nPoleType - 1 : 0;
        m_strWidth = RecordFixed3(r.dWidth);
        const bool feature = type >= 4 && type <= 6;
        Show(IDC_RECEDIT_CROSSING, !feature);
        Show(IDC_RECEDIT_FEATURE, feature);
        Show(IDC_RECEDIT_POLE, !feature);
        Show(IDC_RECEDIT_WIDTH, feature);
        // Types up to 2 have no crossed object or feature, so these controls are greyed.
        // AcceptNumbers passes over disabled fields, so their figures cannot hold up OK.
        if (type <= 2)
            for (UINT id : {IDC_RECEDIT_CROSSING, IDC_RECEDIT_FEATURE, IDC_RECEDIT_POLE, IDC_RECEDIT_WIDTH,
                            IDC_RECEDIT_ANGLE, IDC_RECEDIT_MEASURED})
                Enable(id, false);
        break;
    }
    case Siwei:
        m_strDataType = L"有效点--思维";
        m_strMeasured = r.szCode;
        m_strHeight = RecordFixed3(r.dMeasuredHeight);
        m_strWidth = RecordFixed3(r.dWidth);
        m_strAngle = RecordFixed3(r.dAngle);
        // The field only displays the old code; StoreValidPoint builds the new one on OK.
        Enable(IDC_RECEDIT_MEASURED, false); // the code follows from the dimensions
        break;
    case Haizhi: {
        m_strDataType = L"有效点--海智";
        m_strMeasured = r.szCode;
        const auto kinds = design::HaizhiPoleTypes();
        m_nPoleRow = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (r.szText1 == kinds[i])
                m_nPoleRow = int(i);
        break;
    }
    default:
        m_strDataType = L"有效点--通用";
        m_strMeasured = r.szCode;
        break;
    }
}

// The code goes into the measured-height edit, which ArrangeFields has relabelled. The first entry
// of the table is empty because class 0 is loaded by LoadValidPoint.
void CRecordEditDlg::LoadOtherPoint() {
    ArrangeFields();
    static const wchar_t *const types[] = {L"", L"参考点", L"边桩点", L"地形点"};
    const int pointClass = m_record.nPointClass;
    m_strDataType = pointClass >= 1 && pointClass <= 3 ? types[pointClass] : L"";
    m_strName = m_record.szPointName;
    m_strMeasured = m_record.szCode;
    m_dAntenna = m_record.dAntennaHeight;
}

// The list offers all kinds, but only rows 0 and 1 are accepted. Starting from row 0, picking row
// 3 puts the box back to 0, while picking row 1 is kept and becomes the row to fall back to. The
// fields are read first because UpdateData(FALSE) rewrites every control, not just this box.
void CRecordEditDlg::OnSelchangePointType() {
    UpdateData(TRUE);
    if (m_nKindRow != 0 && m_nKindRow != 1) {
        m_nKindRow = m_nPreviousKind;
        UpdateData(FALSE);
        return;
    }
    m_nPreviousKind = m_nKindRow;
}

// Hidden and disabled fields are passed over, so a figure the surveyor cannot reach does not block
// OK. For a zu point of type 3, for instance, the width edit is hidden and only the height and the
// angle are checked.
bool CRecordEditDlg::AcceptNumbers() {
    if (m_record.nPointClass != 0)
        return true;
    // The fields a format keeps as numbers, those the surveyor can change: each wholly a number within
    // what the record can mean.
    std::vector<std::pair<int, ValueRange>> fields;
    if (m_record.nFormatIndex == Zu)
        fields = {{IDC_RECEDIT_MEASURED, recordnumber::kLength},
                  {IDC_RECEDIT_WIDTH, recordnumber::kLength},
                  {IDC_RECEDIT_ANGLE, recordnumber::kDaohengFigure}};
    else if (m_record.nFormatIndex == Siwei)
        fields = {{IDC_RECEDIT_HEIGHT, recordnumber::kLength},
                  {IDC_RECEDIT_WIDTH, recordnumber::kLength},
                  {IDC_RECEDIT_ANGLE, recordnumber::kAngle}};
    for (const auto &[id, range] : fields) {
        const CWnd *field = GetDlgItem(id);
        if (field && field->IsWindowVisible() && field->IsWindowEnabled() &&
            !AcceptRecordNumber(*this, id, range))
            return false;
    }
    return true;
}

bool CRecordEditDlg::FitsTheLine(const CSurveyRecord &edited) {
    const std::size_t bytes = platform::ToGbk(korvel::FormatPointFileLine(edited)).size();
    return AcceptLineLength(*this, bytes > korvel::kPointLineBytes ? bytes - korvel::kPointLineBytes : 0,
                            {{IDC_RECEDIT_NAME, &m_strName},
                             {IDC_RECEDIT_MEASURED, &m_strMeasured},
                             {IDC_RECEDIT_REMARK, &m_strRemark}});
}

void CRecordEditDlg::OnOK() {
    if (!UpdateData(TRUE) || !AcceptNumbers())
        return;
    // A name typed here takes the storage dialogs' rule; one read from the file as it stands may stay.
    if (m_strName != m_record.szPointName && !AcceptTypedPointName(*this, IDC_RECEDIT_NAME, m_strName))
        return;
    // The store functions write into m_record, so the result is copied out and the original put
    // back at once. If the line is too long or the question is answered with no, the dialog stays
    // open, and the next OK again compares the name with the one from the file and stores into the
    // unedited record.
    const CSurveyRecord original = m_record;
    if (m_record.nPointClass == 0)
        StoreValidPoint();
    else
        StoreOtherPoint();
    const CSurveyRecord edited = m_record;
    m_record = original;
    if (!FitsTheLine(edited))
        return;
    if (platform::ShowMessageBox(L"确定编辑吗?", L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_record = edited;
    EndDialog(IDOK);
}

// A higher antenna means a lower ground point, so the height moves by old minus new: 100.000 with
// the antenna changed from 1.800 to 2.000 becomes 99.800. The height has to be corrected first;
// after the assignment the difference would be 0.
void CRecordEditDlg::ChangeAntenna() {
    m_record.dH += m_record.dAntennaHeight - m_dAntenna;
    m_record.dAntennaHeight = m_dAntenna;
}

void CRecordEditDlg::StoreOtherPoint() {
    m_record.szPointName = design::NameText(m_strName);
    m_record.szCode = design::FieldText(m_strMeasured);
    ChangeAntenna();
}

void CRecordEditDlg::StoreValidPoint() {
    CSurveyRecord &r = m_record;
    r.szPointName = design::NameText(m_strName);
    switch (r.nFormatIndex) {
    case Zu:
        // OnSelchangePointType holds the box to rows 0 and 1, so the swap cannot turn the point
        // into a type that needs other fields.
        if (r.nPointType == 0 || r.nPointType == 1)
            r.nPointType = m_nKindRow;
        if (r.nPointType == 3) {
            // A code the list does not hold stays unless another entry was picked.
            if (m_bCrossListed || m_nCrossRow != m_nShownCrossRow)
                r.nCrossCode = CrossCode(m_nCrossRow);
            if (m_bPoleListed || m_nPoleRow != m_nShownPoleRow)
                r.nPoleType = m_nPoleRow + 1;
        } else if (r.nPointType >= 4 && r.nPointType <= 6) {
            if (m_bFeatureListed || m_nFeatureRow != m_nShownFeatureRow)
                r.nFeatureCode = FeatureCode(m_nFeatureRow);
            r.dWidth = Number(m_strWidth);
        }
        r.dAngle = Number(m_strAngle);
        r.dMeasuredHeight = Number(m_strMeasured);
        ChangeAntenna();
        r.szText1 = design::FieldText(m_strRemark);
        break;
    case Siwei:
        r.dMeasuredHeight = Number(m_strHeight);
        r.dWidth = Number(m_strWidth);
        r.dAngle = Number(m_strAngle);
        ChangeAntenna();
        // Comes after the dimensions are stored, since the code is built from the record and would
        // otherwise carry the old figures.
        r.szCode = BuildSiweiCode(r);
        break;
    case Haizhi: {
        r.szCode = design::FieldText(m_strMeasured);
        const auto kinds = design::HaizhiPoleTypes();
        if (m_nPoleRow >= 0 && m_nPoleRow < int(kinds.size()))
            r.szText1 = kinds[std::size_t(m_nPoleRow)];
        ChangeAntenna();
        break;
    }
    default:
        r.szCode = design::FieldText(m_strMeasured);
        ChangeAntenna();
        break;
    }
}

CString CRecordEditDlg::BuildSiweiCode(const CSurveyRecord &r) {
    // A type past the dialog's features has no prefix: its code stays as it was.
    if (r.nPointType >= SiweiPrefixCount)
        return r.szCode;
    // The offset cannot be edited here and enters the code as text with two decimals, 3.456 as
    // 3.46; the dimensions are passed as numbers.
    CString offset;
    offset.Format(L"%.2f", r.dOffsetDistance);
    return design::SiweiCode(r.nPointType, r.dWidth, r.dMeasuredHeight, r.dAngle, offset);
}

// Registers the template under the id the constructor passes to CDialog. Controls with equal
// positions are meant to overlap, as ArrangeFields and LoadValidPoint show one of them at a time.
// The kind box starts disabled and is enabled only for zu points of types 0 and 1. A combo box's
// height of 90 includes its dropped-down list.
void RegisterRecordEditDialog() {
    constexpr DWORD Edit = platform::kEditStyle | WS_TABSTOP;
    constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const platform::DialogTemplate dialogs[] = {
        {IDD_RECORD_EDIT,
         L"数据编辑",
         0,
         0,
         181,
         118,
         WS_POPUP | WS_CAPTION | WS_SYSMENU,
         L"System",
         9,
         {
             {WC_STATIC, L"数据类型:", IDC_LABEL, 2, 3, 38, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_DATA_TYPE, 40, 2, 48, 11, platform::kReadOnlyEditStyle},
             {WC_STATIC, L"点  名:", IDC_LABEL, 92, 3, 30, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_NAME, 122, 2, 57, 11, Edit},
             {WC_STATIC, L"量  高:", IDC_RECEDIT_MEASURED_LABEL, 2, 17, 38, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_MEASURED, 40, 16, 139, 11, Edit},
             {WC_STATIC, L"地  物:", IDC_RECEDIT_FEATURE_LABEL, 2, 31, 38, 9, 0},
             {WC_COMBOBOX, L"", IDC_RECEDIT_CROSSING, 40, 30, 139, 90, DropList},
             {WC_COMBOBOX, L"", IDC_RECEDIT_FEATURE, 40, 30, 139, 90, DropList},
             {WC_EDIT, L"", IDC_RECEDIT_HEIGHT, 40, 30, 139, 11, Edit},
             {WC_STATIC, L"杆型|物宽:", IDC_RECEDIT_POLE_LABEL, 2, 45, 38, 9, 0},
             {WC_COMBOBOX, L"", IDC_RECEDIT_POLE, 40, 44, 139, 90, DropList},
             {WC_EDIT, L"", IDC_RECEDIT_WIDTH, 40, 44, 139, 11, Edit},
             {WC_STATIC, L"角度|物长:", IDC_RECEDIT_ANGLE_LABEL, 2, 59, 38, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_ANGLE, 40, 58, 48, 11, Edit},
             {WC_STATIC, L"点类型:", IDC_RECEDIT_KIND_LABEL, 92, 59, 30, 9, 0},
             {WC_COMBOBOX, L"", IDC_RECEDIT_KIND, 122, 58, 57, 90, DropList | WS_DISABLED},
             {WC_STATIC, L"天线高:", IDC_LABEL, 2, 73, 38, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_ANTENNA, 40, 72, 48, 11, Edit},
             {WC_STATIC, L"备注:", IDC_RECEDIT_REMARK_LABEL, 2, 87, 38, 9, 0},
             {WC_EDIT, L"", IDC_RECEDIT_REMARK, 40, 86, 139, 11, Edit},
             {WC_BUTTON, L"确定", IDOK, 40, 101, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
             {WC_BUTTON, L"取消", IDCANCEL, 100, 101, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
         }},
    };
    platform::DialogResources::Register(dialogs);
}
