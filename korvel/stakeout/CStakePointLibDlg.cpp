/*
 * Edits a list of stake-out points held in m_rows and shown by a list control that stores no texts
 * and fetches its cells through CellText. Because the two are separate, a handler that changes
 * m_rows must also tell the control, by InsertItem, DeleteItem, RedrawItems or SetItemCount. Rows
 * come from the library on opening, from an opened file, or from the add and edit dialogs. OnOK
 * and OnCancel look at m_bModified to decide whether WriteLibrary is due to put the rows in
 * m_strFilePath. OnOK also turns the named rows into m_points for the caller.
 */
#include "korvel/stakeout/CStakePointLibDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/res/KorvelPictures.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ImportedText.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/PointNameEntry.h"

#include <iterator>

namespace {

using stakefiles::PointFileFormat;
using stakefiles::StakePointRow;

namespace stake_point_lib_dlg {

// Columns: name, code, north, east, height.
const struct {
    const wchar_t *title;
    int width;
} kColumns[] = {{L"点名", 80}, {L"属性", 100}, {L"北坐标", 110}, {L"东坐标", 110}, {L"高程", 70}};

// Empty without a screen host, so callers need not check for one first.
CString JobFolder() {
    return ScreenHost() ? ScreenHost()->GetJobFolder() : CString();
}

CString DataFolder() {
    return ScreenHost() ? ScreenHost()->GetDataFolder() : CString();
}

// The typed texts of the add and edit dialogs as a row.
StakePointRow RowOfDialog(const CLibraryPointDlg &dlg) {
    // The order here is name, x, y, h, code, not that of the columns. All five are texts, so a
    // swapped pair would still compile.
    return StakePointRow(dlg.m_strName, dlg.m_strX, dlg.m_strY, dlg.m_strH, dlg.m_strCode);
}

// The add and edit dialogs refuse a name or code whose row the library's line cannot keep whole (its
// writer would cut the line, and the point's code with it).
void RefuseRowsTheLibraryCannotKeep(CLibraryPointDlg &dlg) {
    // Must be set before DoModal. The check captures nothing and gets the dialog as its argument,
    // so it measures the texts typed at that moment, as a ".ptb" line whatever file the other rows
    // came from.
    dlg.m_acceptRow = [](CLibraryPointDlg &typed) {
        return AcceptLineLength(
            typed, stakefiles::LibraryLineExcess(RowOfDialog(typed), PointFileFormat::Ptb),
            {{IDC_LIBRARY_POINT_NAME, &typed.m_strName}, {IDC_LIBRARY_POINT_CODE, &typed.m_strCode}});
    };
}

// Serves both button sets in use here: Yes of MB_YESNO and OK of MB_OKCANCEL count as agreement,
// any other answer as refusal.
bool Ask(const wchar_t *text, const wchar_t *caption, UINT buttons) {
    const int answer = platform::ShowMessageBox(text, caption, buttons | MB_ICONQUESTION);
    return answer == IDYES || answer == IDOK;
}

} // namespace stake_point_lib_dlg

} // namespace

// IDOK and IDCANCEL need no entries: CDialog routes them to the virtual OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CStakePointLibDlg, CDialog)
ON_NOTIFY(LVN_GETDISPINFO, IDC_LIST, OnGetDispInfo)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_EDIT, OnEdit)
ON_BN_CLICKED(IDC_INSERT, OnInsert)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_BN_CLICKED(IDC_EXPORT, OnExport)
END_MESSAGE_MAP()

CStakePointLibDlg::CStakePointLibDlg(CWnd *parent) : CDialog(IDD, parent) {}

void CStakePointLibDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CStakePointLibDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_list to its control; the list cannot be
    // used before it.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < int(std::size(stake_point_lib_dlg::kColumns)); ++i)
        m_list.InsertColumn(i, stake_point_lib_dlg::kColumns[i].title, LVCFMT_CENTER,
                            stake_point_lib_dlg::kColumns[i].width);
    korvel::LoadListPictures(m_images);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    // The row under the stylus shows before it is tapped; a column is moved by dragging its header (the
    // cells are still read by their column numbers).
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_TRACKSELECT);
    // A path of blanks counts as none, and the job's own library is then taken.
    m_strFilePath.Trim();
    if (m_strFilePath.IsEmpty() && ScreenHost()) {
        const CString &job = ScreenHost()->GetProjectFileName();
        // Cuts three characters and keeps the dot: "road.job" becomes "road." and then "road.ptb"
        // in the job folder. A shorter name leaves the path empty.
        if (job.GetLength() >= 3)
            m_strFilePath = stake_point_lib_dlg::JobFolder() + job.Left(job.GetLength() - 3) + L"ptb";
    }
    // A library that does not exist yet is no error: the list starts empty and the path stays as
    // the place to write to.
    if (platform::FileExists(m_strFilePath))
        Import(m_strFilePath, PointFileFormat::Ptb);
    m_bModified = 0; // reading the library is no change
    // The index comes from the caller and may not fit the rows just read, so it is checked against
    // the list.
    if (m_nSelectedIndex >= 0 && m_nSelectedIndex < m_list.GetItemCount()) {
        m_list.SetItemState(m_nSelectedIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(m_nSelectedIndex, FALSE);
        m_list.SetFocus();
    }
    ShowPath();
    return TRUE;
}

// To be called after each change of m_strFilePath, as the field does not follow the member by
// itself.
void CStakePointLibDlg::ShowPath() {
    SetDlgItemText(IDC_PATH, m_strFilePath);
}

// The search starts before the first row; -1 means that nothing is selected.
int CStakePointLibDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Positions out of range give an empty text. This matters while rows are removed: OnDelete and
// OnClear shorten m_rows first, so for a moment the list counts more rows than there are.
CString CStakePointLibDlg::CellText(int at, int column) const {
    if (at < 0 || at >= int(m_rows.size()))
        return CString();
    using F = StakePointRow::Field;
    // Indexed by column number, so the order must match kColumns: column 2, the north coordinate,
    // reads kX, and column 3, the east one, reads kY.
    const F cells[] = {F::kName, F::kCode, F::kX, F::kY, F::kH};
    return column >= 0 && column < int(std::size(cells)) ? m_rows[std::size_t(at)].Text(cells[column])
                                                         : CString();
}

void CStakePointLibDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(
        hdr, [this](int at, int column) { return CellText(at, column); }, [](int) { return 0; });
    *result = 0;
}

// Keeps m_rows and the list in step. The position must lie between 0 and the row count, the count
// itself meaning append. The list gets no text, since it asks CellText for it.
void CStakePointLibDlg::InsertRow(int at, StakePointRow row) {
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_list.InsertItem(at, nullptr);
}

void CStakePointLibDlg::OnAdd() {
    CLibraryAddPointDlg dlg(this);
    stake_point_lib_dlg::RefuseRowsTheLibraryCannotKeep(dlg);
    if (dlg.DoModal() != IDOK)
        return;
    InsertRow(int(m_rows.size()), stake_point_lib_dlg::RowOfDialog(dlg));
    m_bModified = 1;
}

void CStakePointLibDlg::OnEdit() {
    const int row = FirstSelected();
    if (row < 0)
        return;
    CLibraryEditPointDlg dlg(this);
    stake_point_lib_dlg::RefuseRowsTheLibraryCannotKeep(dlg);
    // The reference is read only before DoModal; the row is then replaced whole from the typed
    // texts.
    const StakePointRow &old = m_rows[std::size_t(row)];
    dlg.m_strName = old.Text(StakePointRow::kName);
    dlg.m_strX = old.Text(StakePointRow::kX);
    dlg.m_strY = old.Text(StakePointRow::kY);
    dlg.m_strH = old.Text(StakePointRow::kH);
    dlg.m_strCode = old.Text(StakePointRow::kCode);
    if (dlg.DoModal() != IDOK)
        return;
    m_rows[std::size_t(row)] = stake_point_lib_dlg::RowOfDialog(dlg);
    // The list has no texts to compare, so it must be told that this row looks different now.
    m_list.RedrawItems(row, row);
    m_bModified = 1;
}

void CStakePointLibDlg::OnInsert() {
    const int row = FirstSelected();
    if (row < 0)
        return;
    CLibraryAddPointDlg dlg(this);
    stake_point_lib_dlg::RefuseRowsTheLibraryCannotKeep(dlg);
    if (dlg.DoModal() != IDOK)
        return;
    // The new row goes below the selected one: with row 2 selected it becomes row 3, and the old
    // row 3 becomes row 4.
    InsertRow(row + 1, stake_point_lib_dlg::RowOfDialog(dlg));
    m_bModified = 1;
}

void CStakePointLibDlg::OnDelete() {
    const int row = FirstSelected();
    if (row < 0 || m_rows.empty()) {
        platform::ShowMessageBox(L"没有选中删除坐标，请先选中删除坐标！", L"提示",
                                 MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!stake_point_lib_dlg::Ask(L"确实要删除该项吗?", L"提示", MB_YESNO))
        return;
    // Both removals use the same index, so the rows below move up by one in m_rows and in the list
    // alike.
    m_rows.erase(m_rows.begin() + row);
    m_list.DeleteItem(row);
    m_bModified = 1;
}

void CStakePointLibDlg::OnClear() {
    if (!m_rows.empty() && stake_point_lib_dlg::Ask(L"确实要清除所有数据吗?", L"提示", MB_YESNO)) {
        m_rows.clear();
        m_list.DeleteAllItems();
    }
    m_bModified = 1;
}

// Adds the rows of a file behind those already held; a caller that wants to replace the list
// clears it first. A file that cannot be loaded changes neither the rows nor m_bModified.
void CStakePointLibDlg::Import(const CString &path, PointFileFormat format) {
    std::string bytes;
    if (!stakefiles::LoadFile(path, bytes))
        return;
    stakefiles::StakePointRows read = stakefiles::ReadStakePointRows(bytes, format);
    // Read names and codes are turned as the storage dialogs turn typed ones (',' and '"' full-width).
    ImportedTexts texts;
    // Only the rows just read are turned, before they join the list; texts.Changed() is reported
    // at the end.
    for (StakePointRow &row : read.rows) {
        texts.TurnField(row.texts, StakePointRow::kName);
        texts.TurnField(row.texts, StakePointRow::kCode);
    }
    if (m_rows.empty())
        m_rows = std::move(read.rows);
    else
        m_rows.insert(m_rows.end(), std::make_move_iterator(read.rows.begin()),
                      std::make_move_iterator(read.rows.end()));
    // One call sets the new total instead of an insertion per row: 200 rows held and 50 read give
    // 250.
    m_list.SetItemCount(int(m_rows.size()));
    m_bModified = 1;
    if (!read.unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(read.unread), L"提示", MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(texts.Changed());
}

void CStakePointLibDlg::OnOpen() {
    CFileOpenDlg open(this);
    open.AddFilter(L"*.xyh");
    open.AddFilter(L"*.ptb");
    open.SetInitialPath(stake_point_lib_dlg::DataFolder());
    if (open.DoModal() != IDOK)
        return;
    const CString path = open.GetPathName();
    if (path.IsEmpty())
        return;
    m_strOpenPath = path;
    // The format follows the file's ending in either case: "POINTS.PTB" gives "ptb" and format 1.
    CString extension = path.Right(3);
    extension.MakeLower();
    if (extension == L"xyh")
        m_nImportFormat = 0;
    else if (extension == L"ptb")
        m_nImportFormat = 1;
    CKorvelFileOpenModeDlg mode(this);
    mode.DoModal();
    // The decision is read from m_nAnswer, not from the result of DoModal; an answer that is
    // neither overwrite nor append ends the open.
    if (mode.m_nAnswer == CFileOpenModeDlg::kOverwrite) {
        if (!stake_point_lib_dlg::Ask(L"确实要覆盖吗?", L"打开数据文件", MB_OKCANCEL))
            return;
        m_rows.clear();
        m_list.DeleteAllItems();
        // A library that replaces the list becomes the library, as the line libraries have it. Appended,
        // or the open given up, the list stays the job's own: written to the file chosen, it would take
        // the place of rows the surveyor never saw (another job's stake list).
        if (m_nImportFormat == 1) {
            // Reached for ".ptb" only. After overwriting from an ".xyh" file the path stays, so
            // those points are later written to the library already in use.
            m_strFilePath = path;
            ShowPath();
        }
    } else if (mode.m_nAnswer == CFileOpenModeDlg::kAppend) {
        if (!stake_point_lib_dlg::Ask(L"确实要追加吗?", L"打开数据文件", MB_OKCANCEL))
            return;
    } else {
        return;
    }
    Import(path, m_nImportFormat == 1 ? PointFileFormat::Ptb : PointFileFormat::Xyh);
}

// The failure is shown here, so callers need only act on the result: OnOK and OnCancel keep the
// dialog open on false.
bool CStakePointLibDlg::WriteLibrary() {
    CWaitCursor wait;
    if (stakefiles::SaveStakePointLibrary(m_strFilePath, m_rows))
        return true;
    platform::ShowMessageBox(stakefiles::WriteFailedText(m_strFilePath), L"提示", MB_OK | MB_ICONWARNING);
    return false;
}

void CStakePointLibDlg::OnSave() {
    CFileSaveDlg save(this);
    save.SetFilter(L"*.ptb");
    save.SetInitialPath(stake_point_lib_dlg::JobFolder());
    if (save.DoModal() != IDOK || save.GetPathName().IsEmpty())
        return;
    // From here on the chosen file is the library, to which OnOK and OnCancel write as well.
    m_strFilePath = save.GetPathName();
    ShowPath();
    WriteLibrary();
}

void CStakePointLibDlg::OnExport() {
    CFileSaveDlg save(this);
    save.SetFilter(L"*.xyh");
    save.SetInitialPath(stake_point_lib_dlg::DataFolder());
    save.SetRootFolder(stake_point_lib_dlg::DataFolder());
    if (save.DoModal() != IDOK || save.GetPathName().IsEmpty())
        return;
    // Kept in a local: an export changes neither the library path nor m_bModified, so unsaved
    // changes are still asked about on leaving.
    const CString path = save.GetPathName();
    CWaitCursor wait;
    if (!stakefiles::SaveFile(path, stakefiles::StakePointFileBytes(m_rows, PointFileFormat::Xyh)))
        platform::ShowMessageBox(stakefiles::WriteFailedText(path), L"提示", MB_OK | MB_ICONWARNING);
}

void CStakePointLibDlg::OnOK() {
    UpdateData(TRUE);
    const int selected = FirstSelected();
    m_bSelected = selected >= 0 ? 1 : 0;
    if (selected < 0 && !stake_point_lib_dlg::Ask(L"没有选中任何点，退出请按退出按钮", L"提示", MB_YESNO))
        return;
    // A failed write leaves the dialog open, so OK can come again; without clearing, the points
    // would be handed back twice.
    m_points.clear();
    m_nSelectedIndex = -1;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const StakePointRow &row = m_rows[std::size_t(i)];
        if (row.texts.Utf8(StakePointRow::kName).empty())
            continue;
        // The index counts named rows only: with rows A, unnamed and C, and C selected, row 2
        // becomes point 1. A selected row without a name leaves -1, though m_bSelected is 1.
        if (i == selected)
            m_nSelectedIndex = int(m_points.size());
        m_points.push_back(stakefiles::StakePointOfRow(row));
    }
    // Counts unnamed rows too, so it can exceed the size of m_points.
    m_nRowCount = int(m_rows.size());
    if (m_bModified && !WriteLibrary())
        return; // the surveyor may save elsewhere or cancel
    EndDialog(IDOK);
}

void CStakePointLibDlg::OnCancel() {
    // Answering no drops the changes and closes; answering yes closes only once the library is
    // written.
    if (m_bModified && stake_point_lib_dlg::Ask(L"保存修改过的坐标库吗?", L"提示", MB_YESNO) &&
        !WriteLibrary())
        return;
    EndDialog(IDCANCEL);
}

// Must run before the dialog is opened, since its constructor passes only the template's ID.
void RegisterStakePointLibDialog() {
    using I = StakePointLibDlgIds;
    platform::DialogTemplate dialog{I::IDD, L"放样点库",           0,         0, 184,
                                    137,    WS_POPUP | WS_CAPTION, L"System", 8, {}};
    // LVS_OWNERDATA makes the list ask through LVN_GETDISPINFO. LVS_SHOWSELALWAYS keeps the
    // selected row visible while a button has the focus.
    dialog.controls.push_back({WC_LISTVIEW, L"", I::IDC_LIST, 1, 1, 182, 70,
                               LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER});
    dialog.controls.push_back({WC_EDIT, L"", I::IDC_PATH, 1, 73, 182, 12, platform::kReadOnlyEditStyle});
    const struct {
        int id;
        const wchar_t *caption;
    } rows[2][5] = {{{I::IDC_ADD, L"增加"},
                     {I::IDC_EDIT, L"编辑"},
                     {I::IDC_INSERT, L"插入"},
                     {I::IDC_DELETE, L"删除"},
                     {I::IDC_CLEAR, L"清除"}},
                    {{I::IDC_OPEN, L"打开"},
                     {I::IDC_SAVE, L"保存"},
                     {I::IDC_EXPORT, L"输出"},
                     {IDOK, L"确定"},
                     {IDCANCEL, L"取消"}}};
    // Two rows of five buttons, 37 units apart across and 17 down. The last of the first row
    // starts at 1 + 37 * 4 = 149 and ends at 183, just inside the width of 184.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            dialog.controls.push_back({WC_BUTTON, rows[r][c].caption, UINT(rows[r][c].id), 1 + 37 * c,
                                       87 + 17 * r, 34, 15,
                                       rows[r][c].id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON});
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
