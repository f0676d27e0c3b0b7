/*
 * Gives each design package its own store dialog on top of CStoreFrameDlg, which differ in the
 * fields they exchange and in how the record's code comes about. OnOpening fills the lists,
 * OnOpened and the change handlers switch fields on and off, and PackageChecks makes the final
 * code from the values read last. Where a handler also shows a code, that is a preview which
 * PackageChecks replaces. CHouseDlg is a plain dialog that CBaiheStoreDlg opens for one group of
 * types; it hands its figures back through m_values and asks its owner, through m_lineExcess,
 * whether the resulting line is too long.
 */
#include "korvel/record/CPackageStoreDlgs.h"

#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelResource.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"

// ---- 思维 ----

BEGIN_MESSAGE_MAP(CSiweiStoreDlg, CStoreFrameDlg)
ON_CBN_SELCHANGE(IDC_STORE_LIST_A, OnFeatureChange)
END_MESSAGE_MAP()

CSiweiStoreDlg::CSiweiStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_SIWEI_STORE, parent) {}

void CSiweiStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_STORE_LIST_A, m_nFeature);
    DDX_CBString(dx, IDC_STORE_LIST_B, m_strGeology);
    // Numbers kept as text are read and checked in one call; those kept as double need DDX_Text
    // first and DDV_RecordNumber after it.
    DDX_RecordNumber(dx, IDC_STORE_MILEAGE, m_strMileage, recordnumber::kMileage);
    DDX_Text(dx, IDC_STORE_REMARK, m_strRemark);
    // The caption is exchanged like a field, so that OnFeatureChange can swap it with the same
    // UpdateData(FALSE) that refreshes the rest.
    DDX_Text(dx, IDC_STORE_HEIGHT_LABEL, m_strHeightCaption);
    DDX_Text(dx, IDC_STORE_WIDTH, m_dWidth);
    DDV_RecordNumber(dx, m_dWidth, recordnumber::kLength);
    DDX_Text(dx, IDC_STORE_HEIGHT, m_dHeight);
    DDV_RecordNumber(dx, m_dHeight, recordnumber::kLength);
    DDX_Text(dx, IDC_STORE_ANGLE, m_dAngle);
    DDV_RecordNumber(dx, m_dAngle, recordnumber::kAngle);
    DDX_Text(dx, IDC_STORE_OFFSET, m_strOffset);
}

// A combo box cannot select a row it does not have, so the lists must be filled before an index is
// put into them.
void CSiweiStoreDlg::OnOpening() {
    FillList(IDC_STORE_LIST_A, design::SiweiFeatures());
    FillList(IDC_STORE_LIST_B, design::SiweiGeology());
    EnableItem(IDC_STORE_CODE, false); // the code is built from the feature at OK
}

// Reads the controls first, because the UpdateData(FALSE) at the end writes all fields back and
// would otherwise wipe out what was typed since the last exchange.
void CSiweiStoreDlg::OnFeatureChange() {
    UpdateData(TRUE);
    m_strHeightCaption = design::SiweiDepth(m_nFeature) ? L"深" : L"高";
    // A bit mask of the figures this feature uses. With FieldWidth and FieldAngle set, width and
    // angle open and height is greyed. A greyed field keeps its number, which is still passed to
    // SiweiCode.
    const unsigned fields = design::SiweiFields(m_nFeature);
    EnableItem(IDC_STORE_WIDTH, fields & design::FieldWidth);
    EnableItem(IDC_STORE_HEIGHT, fields & design::FieldHeight);
    EnableItem(IDC_STORE_ANGLE, fields & design::FieldAngle);
    m_strCode = design::SiweiCode(m_nFeature, m_dWidth, m_dHeight, m_dAngle, m_strOffset);
    UpdateData(FALSE);
}

// Builds the code again because width, height, angle and offset may have been edited since the
// last feature change, and those edits have no handler here. The prefix is set at this point only.
bool CSiweiStoreDlg::PackageChecks() {
    m_strCode = design::SiweiCode(m_nFeature, m_dWidth, m_dHeight, m_dAngle, m_strOffset);
    m_strChosenPrefix = design::SiweiPrefix(m_nFeature);
    return true;
}

// Adds the geology to the frame's own texts, as it is exchanged as a string and not as a row
// index. The entries point at members, so the list must not outlive the dialog.
std::vector<TypedText> CSiweiStoreDlg::OwnTexts() const {
    std::vector<TypedText> texts = CStoreFrameDlg::OwnTexts();
    texts.push_back({IDC_STORE_LIST_B, &m_strGeology});
    return texts;
}

// ---- 海智 ----

CHaizhiStoreDlg::CHaizhiStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_HAIZHI_STORE, parent) {
    // A fixed starting code: this class has no step that builds one from its other fields.
    m_strCode = L"0";
}

void CHaizhiStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_RecordNumber(dx, IDC_STORE_MILEAGE, m_strMileage, recordnumber::kMileage);
    DDX_CBString(dx, IDC_STORE_POLE_TYPE, m_strPoleType);
}

void CHaizhiStoreDlg::OnOpening() {
    FillList(IDC_STORE_POLE_TYPE, design::HaizhiPoleTypes());
}

// ---- 通用 ----

CGenericStoreDlg::CGenericStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_GENERIC_STORE, parent) {
    m_strCode = L"0";
}

void CGenericStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_RecordNumber(dx, IDC_STORE_MILEAGE, m_strMileage, recordnumber::kMileage);
}

// ---- 斯贝达 ----

BEGIN_MESSAGE_MAP(CSibeidaStoreDlg, CStoreFrameDlg)
ON_BN_CLICKED(IDC_STORE_ABOVE_GROUND, OnChoice)
ON_BN_CLICKED(IDC_STORE_GROUND, OnChoice)
ON_CBN_SELCHANGE(IDC_STORE_SIBEIDA_TYPE, OnChoice)
END_MESSAGE_MAP()

CSibeidaStoreDlg::CSibeidaStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_SIBEIDA_STORE, parent) {
    m_strCode = L"0";
}

void CSibeidaStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_RecordNumber(dx, IDC_STORE_MILEAGE, m_strMileage, recordnumber::kMileage);
    // List B holds the ground features and list A those above ground, the same pairing as in
    // OnOpening; both places have to change together.
    DDX_CBIndex(dx, IDC_STORE_LIST_B, m_nGround);
    DDX_CBIndex(dx, IDC_STORE_LIST_A, m_nAbove);
    DDX_RecordNumber(dx, IDC_STORE_ANGLE, m_strAngle, recordnumber::kAngle);
    DDX_Text(dx, IDC_STORE_VALUE, m_dValue);
    DDV_RecordNumber(dx, m_dValue, recordnumber::kLength);
    DDX_Radio(dx, IDC_STORE_ABOVE_GROUND, m_nGroup);
    DDX_CBIndex(dx, IDC_STORE_SIBEIDA_TYPE, m_nType);
}

void CSibeidaStoreDlg::OnOpening() {
    FillList(IDC_STORE_SIBEIDA_TYPE, design::SibeidaTypes());
    FillList(IDC_STORE_LIST_A, design::SibeidaAboveGround());
    FillList(IDC_STORE_LIST_B, design::SibeidaGround());
    EnableItem(IDC_STORE_CODE, false);
    // The code follows the name here, replacing the "0" of the constructor, and its control is
    // greyed so the two cannot be made to differ by hand.
    m_strCode = m_strName;
}

void CSibeidaStoreDlg::OnOpened() {
    ApplyStates();
}

// Only type 2 uses the feature controls, and the group then decides which list is open. Type 2
// with group 1 opens both radio buttons and the ground list; any other type greys all four. It
// reads members, not controls, so they must be up to date before the call.
void CSibeidaStoreDlg::ApplyStates() {
    const bool feature = m_nType == 2;
    EnableItem(IDC_STORE_ABOVE_GROUND, feature);
    EnableItem(IDC_STORE_GROUND, feature);
    EnableItem(IDC_STORE_LIST_A, feature && m_nGroup == 0);
    EnableItem(IDC_STORE_LIST_B, feature && m_nGroup == 1);
}

// Serves both radio buttons and the type list, since each of them can change which controls
// ApplyStates opens.
void CSibeidaStoreDlg::OnChoice() {
    UpdateData(TRUE);
    ApplyStates();
}

// The feature goes into m_strFeatureCode, apart from the record's code. The name is copied again
// because it may have been edited after OnOpening.
bool CSibeidaStoreDlg::PackageChecks() {
    m_strFeatureCode = design::SibeidaFeatureCode(m_nType, m_nGroup, m_nAbove, m_nGround, m_dValue);
    m_strCode = m_strName;
    return true;
}

// ---- XLCAD ----

BEGIN_MESSAGE_MAP(CXlcadStoreDlg, CStoreFrameDlg)
ON_CBN_SELCHANGE(IDC_STORE_XLCAD_TYPE, OnTypeChange)
ON_CBN_SELCHANGE(IDC_STORE_LIST_B, OnGeologyChange)
END_MESSAGE_MAP()

CXlcadStoreDlg::CXlcadStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_XLCAD_STORE, parent) {}

void CXlcadStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_RecordNumber(dx, IDC_STORE_MILEAGE, m_strMileage, recordnumber::kMileage);
    DDX_Text(dx, IDC_STORE_REMARK, m_strRemark);
    DDX_CBIndex(dx, IDC_STORE_LIST_B, m_nGeology);
    DDX_CBIndex(dx, IDC_STORE_LIST_A, m_nLandform);
    DDX_CBIndex(dx, IDC_STORE_XLCAD_TYPE, m_nType);
    DDX_Text(dx, IDC_STORE_MEASURED, m_dMeasured);
    DDV_RecordNumber(dx, m_dMeasured, recordnumber::kLength);
}

void CXlcadStoreDlg::OnOpening() {
    FillList(IDC_STORE_XLCAD_TYPE, design::XlcadTypes());
    FillList(IDC_STORE_LIST_A, design::XlcadLandforms());
    FillList(IDC_STORE_LIST_B, design::XlcadGeology());
    EnableItem(IDC_STORE_CODE, false); // the code is built from the type, geology and measure at OK
}

// Picks the last name of the series the type belongs to: 0 gives szLastJName, 1 szLastZName, and
// anything else, including no selection (-1), szLastFName. It returns a reference because
// PackageChecks also writes through it.
CString &CXlcadStoreDlg::SeriesOfType() {
    return m_nType == 0   ? m_lastNames.szLastJName
           : m_nType == 1 ? m_lastNames.szLastZName
                          : m_lastNames.szLastFName;
}

// Replaces the name with the last one of the type's series, so it suits opening and a change of
// type, not other edits. It sets only the members for name and code; the caller must follow with
// UpdateData(FALSE) to show them.
void CXlcadStoreDlg::UpdateNameAndCode() {
    m_strName = SeriesOfType();
    m_strCode = design::XlcadCode(m_nType, m_nGeology, m_dMeasured);
    // A type without a caption of its own gives null, and the label then keeps its present text.
    if (const wchar_t *caption = design::XlcadMeasuredCaption(m_nType))
        SetDlgItemText(IDC_STORE_MEASURED_LABEL, caption);
}

void CXlcadStoreDlg::OnOpened() {
    UpdateNameAndCode();
    UpdateData(FALSE);
}

// A name typed under the former type is dropped here, as a series is written only in
// PackageChecks.
void CXlcadStoreDlg::OnTypeChange() {
    UpdateData(TRUE);
    UpdateNameAndCode();
    UpdateData(FALSE);
}

// Rebuilds only the code. Going through UpdateNameAndCode would throw away a name the surveyor has
// typed.
void CXlcadStoreDlg::OnGeologyChange() {
    UpdateData(TRUE);
    m_strCode = design::XlcadCode(m_nType, m_nGeology, m_dMeasured);
    UpdateData(FALSE);
}

bool CXlcadStoreDlg::PackageChecks() {
    m_strStoredName = m_strName;
    // Remembers the name for its own series only. Storing Z7 under type 1 sets szLastZName to Z7,
    // which UpdateNameAndCode then offers for that type, while the other two series stay as they
    // were.
    SeriesOfType() = m_strName;
    m_strCode = design::XlcadCode(m_nType, m_nGeology, m_dMeasured);
    return true;
}

// ---- 房 ----

CHouseDlg::CHouseDlg(CWnd *parent) : CDialog(IDD_HOUSE, parent) {}

BOOL CHouseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CHouseDlg::DoDataExchange(CDataExchange *dx) {
    // The house's figures take what the package's other angles and lengths take; its width and height
    // are written with their sign, its left and right lengths always after a '+'.
    DDX_Text(dx, IDC_HOUSE_ANGLE, m_values.angle);
    DDV_RecordNumber(dx, m_values.angle, recordnumber::kAngle);
    DDX_Text(dx, IDC_HOUSE_HEIGHT, m_values.height);
    DDV_RecordNumber(dx, m_values.height, recordnumber::kHouseFigure);
    DDX_Text(dx, IDC_HOUSE_LEFT, m_values.left);
    DDV_RecordNumber(dx, m_values.left, recordnumber::kLength);
    DDX_Text(dx, IDC_HOUSE_DIRECTION, m_values.direction);
    DDX_Text(dx, IDC_HOUSE_KNOWN_1, m_values.known1);
    DDX_Text(dx, IDC_HOUSE_KNOWN_2, m_values.known2);
    DDX_Text(dx, IDC_HOUSE_RIGHT, m_values.right);
    DDV_RecordNumber(dx, m_values.right, recordnumber::kLength);
    DDX_Text(dx, IDC_HOUSE_WIDTH, m_values.width);
    DDV_RecordNumber(dx, m_values.width, recordnumber::kHouseFigure);
}

// Without m_lineExcess no length is checked. A refused length returns before EndDialog, so the
// dialog stays open with its figures.
void CHouseDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // The code takes the direction point's number, or else the known points'.
    if (m_lineExcess) {
        const std::size_t excess = m_lineExcess(m_values);
        design::HouseValues &v = m_values;
        // Offers only the texts that take part in the code: with a direction point, shortening the
        // known points would not make the line shorter, and the other way round.
        if (!(v.direction.IsEmpty()
                  ? AcceptLineLength(*this, excess,
                                     {{IDC_HOUSE_KNOWN_1, &v.known1}, {IDC_HOUSE_KNOWN_2, &v.known2}})
                  : AcceptLineLength(*this, excess, {{IDC_HOUSE_DIRECTION, &v.direction}})))
            return;
    }
    EndDialog(IDOK);
}

// ---- 百荷 ----

BEGIN_MESSAGE_MAP(CBaiheStoreDlg, CStoreFrameDlg)
ON_CBN_SELCHANGE(IDC_STORE_LIST_A, OnTypeChange)
END_MESSAGE_MAP()

CBaiheStoreDlg::CBaiheStoreDlg(CWnd *parent) : CStoreFrameDlg(IDD_BAIHE_STORE, parent) {}

void CBaiheStoreDlg::DoDataExchange(CDataExchange *dx) {
    CStoreFrameDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_STORE_REMARK, m_strRemark);
    DDX_Text(dx, IDC_STORE_HEIGHT_LABEL, m_strHeightCaption);
    DDX_Text(dx, IDC_STORE_ANGLE, m_dAngle);
    DDV_RecordNumber(dx, m_dAngle, recordnumber::kAngle);
    DDX_Text(dx, IDC_STORE_HEIGHT, m_dHeight);
    DDV_RecordNumber(dx, m_dHeight, recordnumber::kLength);
    DDX_Text(dx, IDC_STORE_WIDTH, m_dWidth);
    DDV_RecordNumber(dx, m_dWidth, recordnumber::kLength);
    DDX_CBIndex(dx, IDC_STORE_LIST_A, m_nType);
    DDX_Text(dx, IDC_STORE_POINT_NUMBER, m_strPointNumber);
}

void CBaiheStoreDlg::OnOpening() {
    FillList(IDC_STORE_LIST_A, design::BaiheTypes());
    EnableItem(IDC_STORE_CODE, false); // the code is built from the type and its figures at OK
}

// All four fields stay closed until a type is chosen, when OnTypeChange opens the ones it needs.
void CBaiheStoreDlg::OnOpened() {
    EnableItem(IDC_STORE_WIDTH, false);
    EnableItem(IDC_STORE_HEIGHT, false);
    EnableItem(IDC_STORE_ANGLE, false);
    EnableItem(IDC_STORE_POINT_NUMBER, false);
}

// The one place the code is put together, used by the type change, the house's length check and
// PackageChecks. It depends on m_nTypeCode and m_strTypeText, which OnTypeChange sets, and not on
// m_nType, so a type set without that handler would not show in the code.
CString CBaiheStoreDlg::Code() const {
    return design::BaiheCode(m_nTypeCode, m_strName, m_strPointNumber, m_dWidth, m_dHeight, m_dAngle,
                             m_strTypeText, m_house);
}

void CBaiheStoreDlg::OnTypeChange() {
    UpdateData(TRUE);
    const design::BaiheType type = design::BaiheTypeOf(m_nType);
    m_strHeightCaption = type.depth ? L"深" : L"高";
    EnableItem(IDC_STORE_WIDTH, type.fields & design::FieldWidth);
    EnableItem(IDC_STORE_HEIGHT, type.fields & design::FieldHeight);
    EnableItem(IDC_STORE_ANGLE, type.fields & design::FieldAngle);
    EnableItem(IDC_STORE_POINT_NUMBER, type.fields & design::FieldPointNumber);
    m_nGroup = type.group;
    m_nTypeCode = type.code;
    // Only codes above 1000 take the text of the chosen row, 1000 itself not included; for the
    // others m_strTypeText stays as it was.
    if (type.code > 1000)
        m_strTypeText = design::BaiheTypes()[std::size_t(m_nType)];
    m_strCode = Code();
    // The house dialog works on a copy of m_house, starting from the figures given last time. It
    // needs the type members set above, because its length check builds a full code through
    // Code().
    if (m_bHouseDialog && type.group == 4) {
        CHouseDlg house;
        house.m_values = m_house;
        // Capturing this is sound because the house dialog is modal and local, so it is gone
        // before this handler returns.
        house.m_lineExcess = [this](const design::HouseValues &values) { return HouseLineExcess(values); };
        if (house.DoModal() == IDOK) {
            m_house = house.m_values;
            m_strCode = Code();
        } else {
            // A cancelled house shows an empty code, but m_house keeps its earlier figures and
            // PackageChecks builds the code from them if the surveyor goes on to OK.
            m_strCode.Empty();
        }
    }
    UpdateData(FALSE);
}

std::vector<TypedText> CBaiheStoreDlg::OwnTexts() const {
    std::vector<TypedText> texts = CStoreFrameDlg::OwnTexts();
    // The point number is an argument of Code(), so its length counts in the record as the frame's
    // own texts do.
    texts.push_back({IDC_STORE_POINT_NUMBER, &m_strPointNumber});
    return texts;
}

// Finds how much too long the record would be with these house figures. The context's function
// measures the dialog itself, so the figures and the code made from them are put into the members
// for the call and the former ones restored afterwards; a refused house thus leaves no trace.
// Without such a function the excess is 0.
std::size_t CBaiheStoreDlg::HouseLineExcess(const design::HouseValues &values) {
    if (!m_context.lineExcess)
        return 0;
    const design::HouseValues kept = m_house;
    const CString code = m_strCode;
    // The figures go in before the code is built, because Code() reads m_house.
    m_house = values;
    m_strCode = Code();
    const std::size_t excess = m_context.lineExcess(*this);
    m_house = kept;
    m_strCode = code;
    return excess;
}

bool CBaiheStoreDlg::PackageChecks() {
    // From here on, choosing a type of group 4 in this dialog no longer opens the house dialog;
    // the code uses the figures already in m_house.
    m_bHouseDialog = 0;
    m_strCode = Code();
    return true;
}
