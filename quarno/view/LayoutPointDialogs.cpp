/*
 * Runs one point-list editor for two dialogs that differ in some fields and in their checks at OK.
 * The list control holds no text: it asks for cells as it draws them, and the answers come from
 * m_rows. Moving and inserting go through m_points: ReadList fills it from the rows, the change is
 * made there, and FillList builds the rows anew. AcceptCells has to run before ReadList, which
 * takes whatever number a text starts with. The control's item count and m_rows must stay equal,
 * as the loops over rows use the one to index the other.
 */
#include "quarno/view/LayoutPointDialogs.h"

#include "geodesy/ui/AngleEntry.h"
#include "mapmodel/MapPlace.h"
#include "mapmodel/ui/MapPlaceEntry.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using LayoutD = CLayoutPointListDlg;
using platform::kEditStyle;

// clang-format off
// The controls both dialogs share: the list, the point fields and the buttons.
const std::vector<platform::ControlTemplate> kPointListControls = {
    {WC_LISTVIEW, L"", LayoutD::IDC_POINT_LIST, 2, 2, 133, 58,
     LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER},
    {WC_STATIC, L"点名:", IDC_LABEL, 4, 65, 20, 10, SS_LEFT},
    {WC_EDIT, L"", LayoutD::IDC_NAME, 24, 63, 44, 12, kEditStyle},
    {WC_STATIC, L"H:", IDC_LABEL, 72, 65, 12, 10, SS_LEFT},
    {WC_EDIT, L"", LayoutD::IDC_H, 84, 63, 50, 12, kEditStyle},
    {WC_STATIC, L"X:", IDC_LABEL, 4, 79, 12, 10, SS_LEFT},
    {WC_EDIT, L"", LayoutD::IDC_X, 16, 77, 52, 12, kEditStyle},
    {WC_STATIC, L"Y:", IDC_LABEL, 72, 79, 12, 10, SS_LEFT},
    {WC_EDIT, L"", LayoutD::IDC_Y, 84, 77, 50, 12, kEditStyle},
    {WC_BUTTON, L"选取", LayoutD::IDC_PICK, 4, 120, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"添加", LayoutD::IDC_ADD, 48, 120, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"插入", LayoutD::IDC_INSERT, 92, 120, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"清除", LayoutD::IDC_DELETE, 4, 135, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"上移", LayoutD::IDC_UP, 48, 135, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"下移", LayoutD::IDC_DOWN, 92, 135, 40, 13, BS_PUSHBUTTON},
    {WC_BUTTON, L"确定", IDOK, 26, 150, 40, 13, BS_DEFPUSHBUTTON},
    {WC_BUTTON, L"取消", IDCANCEL, 70, 150, 40, 13, BS_PUSHBUTTON},
};

// The shared controls followed by a dialog's own.
std::vector<platform::ControlTemplate> WithPointList(std::vector<platform::ControlTemplate> own) {
    std::vector<platform::ControlTemplate> all = kPointListControls;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Must stay below kPointListControls: WithPointList copies that vector while this array is
// initialised, and objects of one file are initialised in the order of their definitions.
const platform::DialogTemplate kLayoutDialogs[] = {
    {LayoutD::IDD_AREA, L"区域布线", 0, 0, 137, 166, WS_POPUP | WS_CAPTION, L"System", 9,
     WithPointList({
         {WC_STATIC, L"倾角：", IDC_LABEL, 4, 93, 24, 10, SS_LEFT},
         {WC_EDIT, L"", LayoutD::IDC_DIRECTION, 28, 91, 40, 12, kEditStyle},
         {WC_STATIC, L"间距：", IDC_LABEL, 72, 93, 24, 10, SS_LEFT},
         {WC_EDIT, L"", LayoutD::IDC_AREA_SPACING, 96, 91, 38, 12, kEditStyle},
         {WC_BUTTON, L"边界", LayoutD::IDC_BOUNDARY, 4, 106, 40, 10, BS_AUTOCHECKBOX},
     })},
    {LayoutD::IDD_STRIP, L"带状布线", 0, 0, 137, 166, WS_POPUP | WS_CAPTION, L"System", 9,
     WithPointList({
         {WC_STATIC, L"地物宽:", IDC_LABEL, 4, 93, 28, 10, SS_LEFT},
         {WC_EDIT, L"", LayoutD::IDC_FEATURE_WIDTH, 32, 91, 36, 12, kEditStyle},
         {WC_STATIC, L"间距:", IDC_LABEL, 72, 93, 22, 10, SS_LEFT},
         {WC_EDIT, L"", LayoutD::IDC_STRIP_SPACING, 96, 91, 38, 12, kEditStyle},
         {WC_STATIC, L"测量宽:", IDC_LABEL, 4, 107, 28, 10, SS_LEFT},
         {WC_EDIT, L"", LayoutD::IDC_SURVEY_WIDTH, 32, 105, 36, 12, kEditStyle},
     })},
};
// clang-format on

struct LayoutListColumn {
    const wchar_t *title;
    int width;             // pixels
    const wchar_t *widest; // the widest text the column must show whole ("%.4f" of a grid coordinate of
                           // eight whole digits, of a height of four), or nullptr
};
// The order is also the cell numbering that Cell, AcceptCells and ReadList rely on: 0 name, 1 X, 2
// Y, 3 H.
const LayoutListColumn kLayoutColumns[] = {{L"点名", 40, nullptr},
                                           {L"北坐标", 75, L"-0000000.0000"},
                                           {L"东坐标", 75, L"00000000.0000"},
                                           {L"高程", 55, L"-0000.0000"}};
// What a cell leaves beside its text on either side.
constexpr int kCellMargin = 6;

double CellNumber(const CString &text) {
    return platform::LeadingDouble(std::wstring_view(text.GetString(), size_t(text.GetLength())));
}

// The refusal of a coordinate cell as the dialog's own fields refuse their text: one whole number
// ("4418O02.5" is none), a place on a map; nullptr when the cell will do.
CString CellRefusal(const CString &text) {
    double value = 0.0;
    // The whole text must parse, not only its start: CellNumber would take 4418 from the example
    // above.
    if (!platform::ParseDouble(text.GetString(), value))
        return L"请输入一个数字。";
    if (OffAnyMap(value))
        return FormatString(L"请输入一个介于 %.15g 和 %.15g 之间的数。", -kMaxViewCoordinate,
                            kMaxViewCoordinate);
    return CString();
}

} // namespace

void RegisterLayoutPointDialogs() {
    platform::DialogResources::Register(kLayoutDialogs);
}

// The map belongs to the base class, so both dialogs get these handlers; they add only data
// exchange and the checks of OK.
BEGIN_MESSAGE_MAP(CLayoutPointListDlg, CDialog)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_ADD, OnAddPoint)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_PICK, OnPickPoint)
ON_NOTIFY(NM_CLICK, CLayoutPointListDlg::IDC_POINT_LIST, OnClickPointList)
ON_NOTIFY(LVN_GETDISPINFO, CLayoutPointListDlg::IDC_POINT_LIST, OnGetDispInfo)
ON_NOTIFY(LVN_ENDLABELEDIT, CLayoutPointListDlg::IDC_POINT_LIST, OnEndCellEdit)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_DELETE, OnDeletePoint)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_UP, OnMoveUp)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_DOWN, OnMoveDown)
ON_BN_CLICKED(CLayoutPointListDlg::IDC_INSERT, OnInsertPoint)
END_MESSAGE_MAP()

BOOL CLayoutPointListDlg::OnInitDialog() {
    // Has to come first: the exchange it runs attaches m_list, which the lines below use.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | m_dwListStyles);
    // A column as wide as its widest number needs in the list's font (a northing of seven digits with its
    // four decimals does not fit 75 pixels); the list scrolls sideways.
    CClientDC dc(&m_list);
    // Text is measured in the font selected into the DC, so the list's own goes in for the loop
    // and the old one back afterwards.
    CFont *oldFont = dc.SelectObject(m_list.GetFont());
    for (int i = 0; i < int(std::size(kLayoutColumns)); ++i) {
        const LayoutListColumn &column = kLayoutColumns[i];
        // A widest text of 80 pixels needs 80 + 2 * 6 = 92, which wins over the 75 of the table.
        // The name column has no widest text, gets 0 here and keeps its 40.
        const int fits = column.widest ? dc.GetTextExtent(column.widest).cx + 2 * kCellMargin : 0;
        m_list.InsertColumn(i, column.title, LVCFMT_CENTER, std::max(column.width, fits));
    }
    dc.SelectObject(oldFont);
    // The button is also disabled when there is a host but it has no point libraries.
    if (CWnd *pick = GetDlgItem(IDC_PICK))
        pick->EnableWindow(m_pPickHost && m_pPickHost->HasPointLibraries() ? TRUE : FALSE);
    FillList();
    return TRUE;
}

// Virtual, so every UpdateData(TRUE) reads the derived dialog's fields too: a direction that is
// refused also stops adding, picking and inserting a point.
void CLayoutPointListDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_POINT_LIST, m_list);
    DDX_Text(dx, IDC_NAME, m_strName);
    // The points become the corners of lines on the map: a place the map file's reader would leave out is
    // refused where it is typed.
    DDX_Text(dx, IDC_X, m_dX);
    // A DDV check refers to the control its DDX call has just handled, so each pair must stay
    // together.
    DDV_MapPlace(dx, m_dX);
    DDX_Text(dx, IDC_Y, m_dY);
    DDV_MapPlace(dx, m_dY);
    DDX_Text(dx, IDC_H, m_dH);
    DDV_MapPlace(dx, m_dH);
}

// The one source of a row's texts, for drawing, checking and reading back. A row's edited holds
// either nothing or all four cells, so once it is filled the point is no longer looked at. A row
// or column outside the list gives an empty text.
CString CLayoutPointListDlg::Cell(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return CString();
    const Row &r = m_rows[size_t(row)];
    if (r.edited.size() > 0)
        return r.edited[size_t(column)];
    switch (column) {
    case 0:
        return r.point.name;
    case 1:
        // ReadList reads this text back, so four decimals are what the caller gets: 1234.56789
        // becomes 1234.5679.
        return FormatString(L"%.4f", r.point.x);
    case 2:
        return FormatString(L"%.4f", r.point.y);
    case 3:
        return FormatString(L"%.4f", r.point.h);
    default:
        return CString();
    }
}

void CLayoutPointListDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(hdr, [this](int row, int column) { return Cell(row, column); });
    *result = 0;
}

void CLayoutPointListDlg::OnEndCellEdit(NMHDR *hdr, LRESULT *result) {
    *result = 0;
    const auto *info = reinterpret_cast<const NMLVDISPINFO *>(hdr);
    const int row = info->item.iItem;
    // The text is null when the edit was cancelled; the row then stays as it was.
    if (!info->item.pszText || row < 0 || row >= int(m_rows.size()) || info->item.iSubItem < 0 ||
        info->item.iSubItem >= int(std::size(kLayoutColumns)))
        return;
    // All four cells are copied before one is replaced, because Cell answers the whole row from
    // edited from then on. Changing H of P1, 100, 200, 5 to 6.5 stores "P1", "100.0000",
    // "200.0000", "6.5". The new text is not checked here but by AcceptCells.
    pointlib::RowTexts cells;
    for (int column = 0; column < int(std::size(kLayoutColumns)); ++column)
        cells.Append(Cell(row, column).str());
    cells.Set(size_t(info->item.iSubItem), info->item.pszText);
    m_rows[size_t(row)].edited = std::move(cells);
    m_list.RedrawItems(row, row);
}

void CLayoutPointListDlg::AppendRow(const CLayoutPoint &p) {
    // The row is stored before the control learns of it, so that its text is there when the
    // control asks for it.
    m_rows.push_back({p, {}});
    m_list.InsertItem(int(m_rows.size()) - 1, nullptr);
}

bool CLayoutPointListDlg::AcceptCells() {
    // Stops at the first bad cell, going row by row, so one message is shown at a time. Names are
    // not checked.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        for (int column = 1; column <= 3; ++column)
            if (const CString refusal = CellRefusal(Cell(row, column)); !refusal.IsEmpty()) {
                platform::ShowMessageBox(refusal, L"提示", MB_OK | MB_ICONWARNING);
                return false;
            }
    return true;
}

void CLayoutPointListDlg::ReadList() {
    m_points.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_points.emplace_back(Cell(row, 0), CellNumber(Cell(row, 1)), CellNumber(Cell(row, 2)),
                              CellNumber(Cell(row, 3)));
}

void CLayoutPointListDlg::FillList() {
    // The control is emptied before m_rows, so it has no items left to ask about while the rows
    // are rebuilt. Edited texts are dropped here: after an edit, ReadList must have brought them
    // into m_points first.
    m_list.DeleteAllItems();
    m_rows.clear();
    m_rows.reserve(m_points.size());
    for (const CLayoutPoint &p : m_points)
        m_rows.push_back({p, {}});
    m_list.SetItemCount(int(m_rows.size()));
}

int CLayoutPointListDlg::FirstSelectedRow() const {
    // The list allows several selected rows; the topmost counts. The result is -1 when none is
    // selected.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            return row;
    return -1;
}

void CLayoutPointListDlg::OnAddPoint() {
    if (!UpdateData(TRUE))
        return;
    AppendRow(CLayoutPoint(m_strName, m_dX, m_dY, m_dH));
}

void CLayoutPointListDlg::OnPickPoint() {
    // The fields are read first because UpdateData(FALSE) at the end writes all of them back: a
    // spacing just typed would otherwise be replaced by the older member value.
    if (!m_pPickHost || !UpdateData(TRUE))
        return;
    LibraryPointPick pick;
    if (!m_pPickHost->PickLibraryPoint(PointLibrary::Grid, this, pick))
        return;
    m_strName = pick.name;
    m_dX = CellNumber(pick.first);
    m_dY = CellNumber(pick.second);
    m_dH = CellNumber(pick.height);
    AppendRow(CLayoutPoint(m_strName, m_dX, m_dY, m_dH));
    UpdateData(FALSE);
}

void CLayoutPointListDlg::OnClickPointList(NMHDR *, LRESULT *result) {
    *result = 0;
    const int row = FirstSelectedRow();
    // With no row selected, the entry fields keep what was typed.
    if (row < 0)
        return;
    m_strName = Cell(row, 0);
    m_dX = CellNumber(Cell(row, 1));
    m_dY = CellNumber(Cell(row, 2));
    m_dH = CellNumber(Cell(row, 3));
    UpdateData(FALSE);
}

void CLayoutPointListDlg::OnDeletePoint() {
    const int row = FirstSelectedRow();
    if (row < 0)
        return;
    if (platform::ShowMessageBox(L"确实要删除该点吗?", L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Row and item go together to keep the indexes matched. m_points still has the point until the
    // next ReadList.
    m_rows.erase(m_rows.begin() + row);
    m_list.DeleteItem(row);
}

void CLayoutPointListDlg::MoveSelected(int step) {
    if (!AcceptCells())
        return;
    ReadList();
    // The selection must be read before FillList, which deletes the items that carry it. With row
    // 2 selected, step -1 swaps points 2 and 1.
    const int row = FirstSelectedRow();
    const int other = row + step;
    // The first row has nothing above it, the last nothing below.
    if (row < 0 || other < 0 || other >= int(m_points.size()))
        return;
    std::swap(m_points[size_t(row)], m_points[size_t(other)]);
    FillList();
}

void CLayoutPointListDlg::OnMoveUp() {
    MoveSelected(-1);
}

void CLayoutPointListDlg::OnMoveDown() {
    MoveSelected(1);
}

void CLayoutPointListDlg::OnInsertPoint() {
    if (!AcceptCells())
        return;
    ReadList();
    // The new point goes in front of the selected row: with row 1 of A, B, C selected the list
    // becomes A, new, B, C. With no selection it goes to the end.
    const int row = FirstSelectedRow();
    if (!UpdateData(TRUE))
        return;
    const CLayoutPoint point(m_strName, m_dX, m_dY, m_dH);
    if (row >= 0)
        m_points.insert(m_points.begin() + row, point);
    else
        m_points.push_back(point);
    FillList();
}

void CLayoutPointListDlg::OnOK() {
    // The fields are read first, since AcceptPoints judges the spacing from its member. m_points
    // is read last, when nothing can refuse any more.
    if (!UpdateData(TRUE) || !AcceptCells())
        return;
    if (!AcceptPoints())
        return;
    ReadList();
    EndDialog(IDOK);
}

void CAreaLayoutDlg::DoDataExchange(CDataExchange *dx) {
    CLayoutPointListDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_DIRECTION, m_dDirection);
    // The value is packed, so 45.30 means 45 degrees 30 minutes.
    DDV_PackedDegrees(dx, m_dDirection, kMaxTurnDegrees);
    DDX_Text(dx, IDC_AREA_SPACING, m_dSpacing);
    DDX_Check(dx, IDC_BOUNDARY, m_bBoundary);
}

bool CAreaLayoutDlg::AcceptPoints() {
    // Counts rows, not m_points, which OnOK fills only after this check.
    if (RowCount() < 3) {
        platform::ShowMessageBox(L"选取的点少于3个,不能做区域布线,退出请按取消", L"提示",
                                 MB_OK | MB_ICONWARNING);
        return false;
    }
    return AcceptLineSpacing(m_dSpacing);
}

void CStripLayoutDlg::DoDataExchange(CDataExchange *dx) {
    // The base call attaches the list and handles the point fields before the dialog's own.
    CLayoutPointListDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_FEATURE_WIDTH, m_dFeatureWidth);
    DDV_MapPlace(dx, m_dFeatureWidth);
    DDX_Text(dx, IDC_STRIP_SPACING, m_dSpacing);
    DDX_Text(dx, IDC_SURVEY_WIDTH, m_dSurveyWidth);
    DDV_MapPlace(dx, m_dSurveyWidth);
}

bool CStripLayoutDlg::AcceptPoints() {
    // Two points give the route its first leg; a single one has no direction to lay cross sections
    // against.
    if (RowCount() < 2) {
        AfxMessageBox(L"选取的点少于2个,不能做航道布线,退出请按取消", MB_OK);
        return false;
    }
    return AcceptLineSpacing(m_dSpacing);
}
