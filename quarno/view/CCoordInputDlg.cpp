/*
 * Adds typed points to the shared g_surveyPoints and, depending on the category, a matching entity
 * to the map. The list control is virtual: it knows a row count and asks OnGetDispInfo for texts,
 * so each change to the array must be followed by a refresh of the control. The chosen category is
 * copied into m_code, which decides in OnAdd between a control point, a plain map point and a
 * survey point alone. Additions and edits are logged with the document, and Changed() marks it
 * modified and repaints the parent.
 */
#include "quarno/view/CCoordInputDlg.h"
#include "points/ui/PointNameEntry.h"

#include "common/ui/DialogPlacement.h"
#include "mapmodel/CSurveyPointArray.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/view/CurrentCode.h"
#include "quarno/view/MapEditDialogs.h"

#include <cmath>

namespace {

using CoordD = CCoordInputDlg;
using platform::kEditStyle;

// A record of this kind is added as a MapEntityKzd, with the typed text as its name.
constexpr SHORT kControlPointKind = 3;
// A category with this code adds the survey point alone, without a map point.
constexpr double kNoEntityCode = 101000.0;
// Two points closer than this in both east and north (metres) are one position.
constexpr double kSamePosition = 0.05;

// clang-format off
const platform::DialogTemplate kCoordInputDialog[] = {
    {CoordD::IDD, L"手工输入坐标点", 0, 0, 137, 173, WS_POPUP | WS_CAPTION, L"System", 9,
     {
         {WC_STATIC, L"", CoordD::IDC_CAPTION, 2, 2, 133, 10, SS_LEFT},
         {WC_LISTVIEW, L"", CoordD::IDC_LIST, 2, 13, 133, 68,
          LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER},
         {WC_STATIC, L"类别：", IDC_LABEL, 4, 86, 28, 10, SS_LEFT},
         {WC_COMBOBOX, L"", CoordD::IDC_CATEGORY, 34, 84, 99, 100, CBS_DROPDOWNLIST | WS_VSCROLL},
         {WC_STATIC, L"X坐标：", IDC_LABEL, 4, 101, 28, 10, SS_LEFT},
         {WC_EDIT, L"", CoordD::IDC_NORTH, 34, 99, 99, 12, kEditStyle},
         {WC_STATIC, L"Y坐标：", IDC_LABEL, 4, 115, 28, 10, SS_LEFT},
         {WC_EDIT, L"", CoordD::IDC_EAST, 34, 113, 99, 12, kEditStyle},
         {WC_STATIC, L"高程：", IDC_LABEL, 4, 129, 28, 10, SS_LEFT},
         {WC_EDIT, L"", CoordD::IDC_HEIGHT, 34, 127, 99, 12, kEditStyle},
         {WC_STATIC, L"编码：", CoordD::IDC_TEXT_LABEL, 4, 143, 28, 10, SS_LEFT},
         {WC_EDIT, L"", CoordD::IDC_TEXT, 34, 141, 99, 12, kEditStyle},
         {WC_BUTTON, L"增加", CoordD::IDC_ADD, 6, 157, 38, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"删除", CoordD::IDC_DELETE, 50, 157, 38, 14, BS_PUSHBUTTON},
         {WC_BUTTON, L"确认", IDOK, 94, 157, 38, 14, BS_DEFPUSHBUTTON},
     }},
};
// clang-format on

struct ListColumn {
    const wchar_t *title;
    int width; // pixels
};
// The position here is the column number that OnGetDispInfo switches on, so both must change
// together.
const ListColumn kColumns[] = {{L"点号", 40}, {L"编码", 60}, {L"X", 80}, {L"Y", 80}, {L"高程", 80}};

struct ControlPrefix {
    double code;
    const wchar_t *prefix;
};
const ControlPrefix kControlPrefixes[] = {{131800, L"C0-"}, {131700, L"C1-"}, {131500, L"C2-"},
                                          {131300, L"C3-"}, {131100, L"C4-"}, {133000, L"C5-"},
                                          {134100, L"C7-"}, {132100, L"C8-"}};

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace

void RegisterCoordInputDialog() {
    platform::DialogResources::Register(kCoordInputDialog);
}

// Returns null for a code outside the table. Callers also use that as the test for whether the
// text field holds a point name or a code. Comparing doubles with == works because the codes are
// whole numbers, which a double holds exactly.
const wchar_t *ControlPointNamePrefix(double code) {
    for (const ControlPrefix &p : kControlPrefixes)
        if (p.code == code)
            return p.prefix;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CCoordInputDlg, CDialog)
ON_CBN_SELCHANGE(CCoordInputDlg::IDC_CATEGORY, OnCategoryChange)
ON_NOTIFY(LVN_GETDISPINFO, CCoordInputDlg::IDC_LIST, OnGetDispInfo)
ON_NOTIFY(NM_CLICK, CCoordInputDlg::IDC_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, CCoordInputDlg::IDC_LIST, OnListDoubleClick)
ON_BN_CLICKED(CCoordInputDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CCoordInputDlg::IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

CCoordInputDlg::CCoordInputDlg(CQuarnoDoc &doc, CWnd *parent) : CDialog(IDD, parent), m_doc(doc) {}

void CCoordInputDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_CATEGORY, m_category);
    // Each check directly follows the exchange of its own field, because a failed check sends the
    // focus to the field exchanged last.
    DDX_Text(dx, IDC_NORTH, m_dNorth);
    DDV_MapPlace(dx, m_dNorth);
    DDX_Text(dx, IDC_EAST, m_dEast);
    DDV_MapPlace(dx, m_dEast);
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDV_MapPlace(dx, m_dHeight);
    DDX_Text(dx, IDC_TEXT, m_strText);
    DDV_RowText(dx, m_strText);
}

BOOL CCoordInputDlg::OnInitDialog() {
    m_dNorth = m_dEast = m_dHeight = 0.0;
    m_strText.Empty();
    m_nPointNumber = g_nLastPointNumber;
    // Binds the two controls and writes the members to the fields. The resets must therefore come
    // before it, and the filling of the list and the combo box after it.
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_LEFT, kColumns[i].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Entries go in unsorted, one for each record, so a combo box index is also an index into
    // g_pointCodes.
    for (const FeatureCodeRecord &record : g_pointCodes)
        m_category.AddString(record.GetName());
    m_category.SetCurSel(g_nPointCodeIndex);
    SetDlgItemText(IDC_CAPTION, FormatString(L"坐标输入（第%d点）", m_nPointNumber));
    TakeCategory(g_nPointCodeIndex);
    // Depends on m_code, so TakeCategory must have run. A later change of category switches the
    // label but leaves this text alone.
    if (ControlPointNamePrefix(m_code.code)) {
        m_strText = FormatString(L"%d", m_nPointNumber);
        SetDlgItemText(IDC_TEXT, m_strText);
    }
    FillList();
    return TRUE;
}

void CCoordInputDlg::TakeCategory(int index) {
    // An index outside the table keeps the previous m_code, and the label still follows it.
    if (index >= 0 && index < int(g_pointCodes.size()))
        m_code = g_pointCodes[std::size_t(index)];
    SetDlgItemText(IDC_TEXT_LABEL, ControlPointNamePrefix(m_code.code) ? L"点名：" : L"编码：");
}

void CCoordInputDlg::OnCategoryChange() {
    const int index = m_category.GetCurSel();
    if (index < 0)
        return;
    // The index is shared and outlives the dialog, so the next one opens on the same category.
    g_nPointCodeIndex = index;
    TakeCategory(index);
}

// The list shows the survey points themselves: it asks for the cells it draws.
void CCoordInputDlg::FillList() {
    m_list.DeleteAllItems();
    // Passes only the number of rows; no cell text is stored in the control.
    m_list.SetItemCount(g_surveyPoints.GetSize());
}

void CCoordInputDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(hdr, [](int row, int column) {
        // The control asks by its own row count, which can lag behind the array, as between
        // RemoveAt and FillList in OnDelete. Such a row gets empty text.
        if (row < 0 || row >= g_surveyPoints.GetSize())
            return CString();
        const CSurveyPoint &point = g_surveyPoints[row];
        switch (column) {
        case 0:
            return FormatString(L"%d", point.number);
        case 1:
            return point.code;
        case 2:
            return Fixed3(point.north);
        case 3:
            return Fixed3(point.east);
        case 4:
            return Fixed3(point.height);
        default:
            return CString();
        }
    });
    *result = 0;
}

void CCoordInputDlg::Changed() {
    m_doc.SetModifiedFlag(TRUE);
    if (CWnd *parent = GetParent())
        parent->Invalidate(TRUE);
}

void CCoordInputDlg::OnListClick(NMHDR *, LRESULT *result) {
    *result = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= g_surveyPoints.GetSize())
        return;
    const CSurveyPoint &p = g_surveyPoints[row];
    // Only the edit fields change here; the members follow at the next UpdateData(TRUE). The
    // values are rounded to three decimals, so 3.14159 arrives as 3.142. Pressing "增加" without
    // moving the point is refused, as its position is taken.
    SetDlgItemText(IDC_NORTH, Fixed3(p.north));
    SetDlgItemText(IDC_EAST, Fixed3(p.east));
    SetDlgItemText(IDC_HEIGHT, Fixed3(p.height));
}

void CCoordInputDlg::OnListDoubleClick(NMHDR *, LRESULT *result) {
    *result = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= g_surveyPoints.GetSize())
        return;
    // Edits go to a copy, so cancelling or entering a value that isn't finite leaves the array
    // untouched.
    CSurveyPoint point = g_surveyPoints[row];
    CCoordEditDlg edit(this);
    edit.m_dEast = point.east;
    edit.m_dNorth = point.north;
    edit.m_dHeight = point.height;
    edit.m_strCode = point.code;
    if (edit.DoModal() != IDOK)
        return;
    point.east = edit.m_dEast;
    point.north = edit.m_dNorth;
    point.height = edit.m_dHeight;
    point.code = edit.m_strCode;
    if (!std::isfinite(point.east) || !std::isfinite(point.north) || !std::isfinite(point.height))
        return;
    // Called while the array still holds the old record at this row; after SetAt the old values
    // would be gone.
    m_doc.LogSurveyPointEdit(7, 3, row, point);
    g_surveyPoints.SetAt(row, point);
    // The number of rows is unchanged, so redrawing one is enough.
    m_list.RedrawItems(row, row);
    Changed();
}

// Refusals come before the first change to the map or the point array, so a rejected entry leaves
// both as they were. g_curCode is set earlier and keeps the category even then.
void CCoordInputDlg::OnAdd() {
    if (!UpdateData(TRUE))
        return;
    if (!std::isfinite(m_dEast) || !std::isfinite(m_dNorth) || !std::isfinite(m_dHeight))
        return;
    g_curCode = m_code;
    for (int i = 0; i < g_surveyPoints.GetSize(); ++i) {
        // Both differences must be below the limit: 0.04 east and 0.04 north is refused, 0.04 east
        // and 0.06 north is accepted. Heights aren't compared, so two points can't be stacked at
        // one position.
        if (std::fabs(g_surveyPoints.GetEast(i) - m_dEast) < kSamePosition &&
            std::fabs(g_surveyPoints.GetNorth(i) - m_dNorth) < kSamePosition) {
            CMessageDlg message(this);
            message.m_strLine1 = L"       该位置已存在点！";
            message.DoModal();
            return;
        }
    }
    // The map file numbers points in 16 bits: no number beyond them is handed out.
    if (!SurveyPointNumberLeft()) {
        platform::ShowMessageBox(kSurveyPointNumbersUsedUp, L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool control = m_code.kind == kControlPointKind;
    // The point goes onto the map whole (its symbol and its survey point) or not at all.
    const int type = control ? int(MapEntityKzd) : m_code.code != kNoEntityCode ? int(MapEntityDian) : 0;
    // Type 0 puts nothing on the map and so needs no room there.
    if (type != 0 && !m_doc.HasRoomFor(MapEntityCounts::Of(type)))
        return;
    if (control) {
        m_doc.AddKzd(m_code.code, m_code.layer, 1, m_dEast, m_dNorth, m_dHeight, m_strText);
        m_doc.OnEntityChanged(MapEntityKzd);
        // The last index is the entity just added, so this must run before another of its type is
        // added.
        m_doc.LogEdit(UNDO_ADD, MapEntityKzd, m_doc.GetLastIndex(MapEntityKzd));
    } else if (m_code.code != kNoEntityCode) {
        m_doc.AddDian(m_code.code, m_code.layer, 1, m_dEast, m_dNorth, m_dHeight, 0.0);
        m_doc.OnEntityChanged(MapEntityDian);
        m_doc.LogEdit(UNDO_ADD, MapEntityDian, m_doc.GetLastIndex(MapEntityDian));
    }
    CSurveyPoint point;
    // Incremented only here, after the refusals, so a rejected entry uses up no number: with 41 as
    // the last, the point gets 42.
    point.number = ++g_nLastPointNumber;
    if (control) {
        // Code 131500 with the text "12" gives "C2-12". A control point whose code has no prefix
        // keeps the plain text. The map entity above takes the name without the prefix.
        const wchar_t *prefix = ControlPointNamePrefix(m_code.code);
        point.code = prefix ? CString(prefix) + m_strText : m_strText;
        point.attribute = 0;
    } else {
        point.code = m_strText;
        point.attribute = 1;
    }
    point.east = m_dEast;
    point.north = m_dNorth;
    // The height is narrowed to float precision, while east and north stay double: 100.1 becomes
    // about 100.0999985, which still shows as 100.100.
    point.height = double(float(m_dHeight));
    const int index = g_surveyPoints.Add(point);
    m_doc.LogSurveyPointEdit(7, 1, index, point);
    Changed();
    // Adds one row to the control's count; its texts come from OnGetDispInfo, so none is passed.
    m_list.InsertItem(index, nullptr);
}

void CCoordInputDlg::OnDelete() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= g_surveyPoints.GetSize())
        return;
    g_surveyPoints.RemoveAt(row);
    // Rows below the deleted one move up, so the whole list is refreshed. g_nLastPointNumber isn't
    // lowered, so the next point doesn't reuse the number.
    FillList();
    Changed();
}

void CCoordInputDlg::OnOK() {
    // Closes without UpdateData: text typed but not added is dropped, and an invalid field can't
    // keep the dialog open.
    EndDialog(IDOK);
}
