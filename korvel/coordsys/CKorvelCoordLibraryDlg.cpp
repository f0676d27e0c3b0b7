/*
 * Lets the user view, edit, import, filter and pick the points of the job's numbered coordinate
 * library. The points live in m_rows, where a row's index is its serial number, and m_listed maps
 * list items to those numbers; the list control asks for its texts through OnGetDispInfo and
 * CellText. Reading a file and filtering both start a job on m_worker, whose batches come back to
 * TakeBatch until the finished one brings the buttons back. Edits change the arrays and set
 * m_bModified, and OnOK or OnCancel writes the file through Save. The template has to be
 * registered before the dialog is opened.
 */
#include "korvel/coordsys/CKorvelCoordLibraryDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "korvel/coordsys/CPointFilterDlg.h"
#include "korvel/res/KorvelPictures.h"
#include "platform/Fields.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/UiCallQueue.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointLibraryTexts.h"
#include "points/ui/PointNameEntry.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

struct ColumnSpec {
    const wchar_t *title;
    int width; // pixels
};
// The order has to follow the Column enum: OnInitDialog inserts entry i as column i, while
// CellText and the GetItemText calls address cells by the enum. Swapping two entries here alone
// would put a heading over the wrong values.
const ColumnSpec kColumns[CKorvelCoordLibraryDlg::kColumnCount] = {
    {L"编号", 50}, {L"点名", 80},  {L"北坐标", 110}, {L"东坐标", 110},
    {L"高程", 70}, {L"属性", 120}, {L"描述", 120}};

// The buttons hidden while the worker runs.
constexpr UINT kCommandButtons[] = {IDC_NUMLIB_ADD,    IDC_NUMLIB_EDIT, IDC_NUMLIB_DELETE, IDC_NUMLIB_CLEAR,
                                    IDC_NUMLIB_IMPORT, IDC_NUMLIB_FIND, IDC_NUMLIB_FILTER, IDOK};

constexpr const wchar_t *kDeleteQuestion = L"确实要删除该项吗?";
constexpr const wchar_t *kClearQuestion = L"确实要清除所有数据吗?";
constexpr const wchar_t *kImportQuestion = L"确定将文件中的数据加入坐标管理库吗?";
constexpr const wchar_t *kImportCaption = L"信息提示";
constexpr const wchar_t *kNothingPicked = L"没有选中任何点，退出请按退出按钮";
constexpr const wchar_t *kSaveQuestion = L"数据已修改,保存修改的数据吗?";
constexpr const wchar_t *kSaveCaption = L"提示";

} // namespace

BEGIN_MESSAGE_MAP(CKorvelCoordLibraryDlg, CDialog)
ON_BN_CLICKED(IDC_NUMLIB_ADD, OnAdd)
ON_BN_CLICKED(IDC_NUMLIB_EDIT, OnEdit)
ON_BN_CLICKED(IDC_NUMLIB_DELETE, OnDelete)
ON_BN_CLICKED(IDC_NUMLIB_CLEAR, OnClear)
ON_BN_CLICKED(IDC_NUMLIB_IMPORT, OnImport)
ON_BN_CLICKED(IDC_NUMLIB_FIND, OnFind)
ON_BN_CLICKED(IDC_NUMLIB_FILTER, OnFilter)
ON_NOTIFY(LVN_GETDISPINFO, IDC_NUMLIB_LIST, OnGetDispInfo)
END_MESSAGE_MAP()

CKorvelCoordLibraryDlg::CKorvelCoordLibraryDlg(IPointLibraryHost &host, CWnd *parent)
    : CDialog(IDD_KORVEL_COORD_LIBRARY, parent), m_host(host), m_worker(platform::GetUiCallQueue()) {}

void CKorvelCoordLibraryDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_NUMLIB_LIST, m_list);
}

BOOL CKorvelCoordLibraryDlg::OnInitDialog() {
    // The base call runs the data exchange that binds m_list to its control, so it comes before
    // anything that touches the list.
    CDialog::OnInitDialog();
    // Maximised: the whole screen below its title bar, whichever window (a calculator's page) opened it.
    ShowWindow(SW_MAXIMIZE);
    m_host.SetDialogContext(kContextCoordLibraryOpen);
    for (int i = 0; i < kColumnCount; ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, kColumns[i].width);
    korvel::LoadListPictures(m_images);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    // The row under the stylus shows before it is tapped; a column is moved by dragging its header.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_TRACKSELECT);
    SetBusy(false);
    m_rows.clear();
    m_listed.clear();
    m_list.DeleteAllItems();
    m_strLibPath = JobLibraryFile(m_host, pointlib::kCoordLibraryExtension);
    // A job without a library file yet opens with an empty list and no error message; the file is
    // then first written by Save.
    if (platform::FileExists(m_strLibPath))
        ReadFile(m_strLibPath, numlib::FileKind::Library, true);
    return TRUE;
}

// Appends a file's points to m_rows. The return value tells whether the file could be read, not
// whether its points have arrived: parsing goes on in the worker after the return, and the rows
// come in through TakeBatch.
bool CKorvelCoordLibraryDlg::ReadFile(const CString &path, numlib::FileKind kind, bool isLibrary) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        AfxMessageBox(pointlibtext::kReadFailed, MB_OK | MB_ICONERROR);
        return false;
    }
    m_nLinesRead = 0;
    m_nImportKind = kind;
    // An import changes what the job's library will contain, so it has to be saved later; reading
    // the library itself leaves the flag alone.
    if (!isLibrary)
        m_bModified = TRUE;
    // A file that is empty or holds nothing but line breaks has no points, so no job is started
    // and the buttons stay as they are.
    if (bytes.find_first_not_of("\r\n") == std::string::npos)
        return true;
    m_bReadingLibrary = isLibrary;
    m_nTextsTurned = 0;
    // Room for a row a line (there are no more lines than line feeds and one): the rows are not moved
    // again while the worker hands them over.
    const std::size_t most = platform::LineFeedsIn(bytes) + 1;
    m_rows.reserve(m_rows.size() + most);
    m_listed.reserve(m_listed.size() + most);
    // The buttons go before the job starts, since from then on the array must not change under it.
    // If the worker does not start, no finished batch will come to restore them, so that is done
    // here.
    SetBusy(true);
    if (!m_worker.StartParse(std::move(bytes), kind, int(m_rows.size()),
                             [this](CNumberedLibraryWorker::Batch &batch) { TakeBatch(batch); }))
        SetBusy(false);
    return true;
}

CString CKorvelCoordLibraryDlg::CellText(int item, int column) const {
    if (item < 0 || item >= int(m_listed.size()))
        return CString();
    // The item is first turned into a row number through m_listed. After a deletion or with a
    // filter on, the two differ: with m_listed holding 0, 2, 3, item 1 shows row 2.
    const CNumberedLibraryPoint &row = m_rows[std::size_t(m_listed[std::size_t(item)])];
    switch (column) {
    case kColNumber:
        return FormatString(L"%d", row.number);
    case kColName:
        return row.name;
    case kColX:
        return row.ShownX();
    case kColY:
        return row.ShownY();
    case kColH:
        return row.ShownH();
    case kColCode:
        return row.code;
    case kColKind:
        return numlib::KindDescription(row.kind);
    default:
        return CString();
    }
}

void CKorvelCoordLibraryDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(hdr, [this](int item, int column) { return CellText(item, column); });
    *result = 0;
}

// Receives the results of both kinds of job. A filter job delivers numbers of rows that already
// exist in batch.listed; a parse job delivers new points in batch.rows, which are moved into
// m_rows, numbered and listed here.
void CKorvelCoordLibraryDlg::TakeBatch(CNumberedLibraryWorker::Batch &batch) {
    m_listed.insert(m_listed.end(), batch.listed.begin(), batch.listed.end());
    // Numbers were given from the array's size when the job started; the array does not change while
    // the worker runs.
    const std::size_t first = m_rows.size();
    m_rows.insert(m_rows.end(), std::make_move_iterator(batch.rows.begin()),
                  std::make_move_iterator(batch.rows.end()));
    // Restores the rule that a row's number is its index: with 10 rows present, a batch of 3 gets
    // the numbers 10, 11 and 12, and the same numbers go to the end of m_listed.
    for (std::size_t number = first; number < m_rows.size(); ++number) {
        m_rows[number].number = int(number);
        m_listed.push_back(int(number));
    }
    m_nTextsTurned += batch.turned;
    // The list takes the rows a screen at first, then each time their number has doubled, and all of them
    // at the end: every new count lays the list out anew, so a count per batch would cost the square of
    // the rows.
    const int shown = m_list.GetItemCount();
    // With 20 items shown and more than a page filled, for example, the count is next set when 40
    // rows are listed, or earlier if the job finishes.
    if (batch.finished || shown <= m_list.GetCountPerPage() || int(m_listed.size()) >= 2 * shown)
        m_list.SetItemCount(int(m_listed.size()));
    // Unread lines are kept just for the library itself, because Save writes them back to that
    // file. Those of an imported file are reported below but do not enter the library.
    if (m_bReadingLibrary) {
        m_unread.numbers.insert(m_unread.numbers.end(), batch.unread.numbers.begin(),
                                batch.unread.numbers.end());
        m_unread.bytes.insert(m_unread.bytes.end(), batch.unread.bytes.begin(), batch.unread.bytes.end());
    }
    for (int figure : batch.progress)
        ShowProgress(figure);
    if (!batch.finished)
        return;
    // A batch without a line count leaves the number from the last file in place.
    if (batch.lines > 0)
        m_nLinesRead = batch.lines;
    // The buttons come back before the messages below, which wait for the user.
    SetBusy(false);
    const pointlib::UnreadLines &report = m_bReadingLibrary ? m_unread : batch.unread;
    if (!report.empty())
        AfxMessageBox(pointlib::UnreadLinesText(report), MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(m_nTextsTurned);
}

// Swaps the command buttons for the progress text, or back. The two share the same area of the
// dialog, so they must not show together; the text is emptied both ways so that no old figure
// appears when the next job starts.
void CKorvelCoordLibraryDlg::SetBusy(bool busy) {
    for (UINT id : kCommandButtons)
        if (CWnd *button = GetDlgItem(int(id)))
            button->ShowWindow(busy ? SW_HIDE : SW_SHOW);
    if (CWnd *progress = GetDlgItem(IDC_NUMLIB_PROGRESS)) {
        progress->SetWindowText(L"");
        progress->ShowWindow(busy ? SW_SHOW : SW_HIDE);
    }
}

void CKorvelCoordLibraryDlg::ShowProgress(int figure) {
    SetDlgItemText(IDC_NUMLIB_PROGRESS, FormatString(L"进度: %d", figure));
}

// Gives -1 when nothing is selected. The list is created with LVS_SINGLESEL, so the first selected
// item is also the sole one.
int CKorvelCoordLibraryDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Null when the item or the number behind it is out of range. The pointer goes into m_rows and
// holds only until that vector grows or is cleared, so it should be used at once.
CNumberedLibraryPoint *CKorvelCoordLibraryDlg::RowOfItem(int item) {
    if (item < 0 || item >= int(m_listed.size()))
        return nullptr;
    const int number = m_listed[std::size_t(item)];
    return number >= 0 && number < int(m_rows.size()) ? &m_rows[std::size_t(number)] : nullptr;
}

void CKorvelCoordLibraryDlg::OnAdd() {
    CLibraryAddPointDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CNumberedLibraryPoint row;
    const CLibraryPoint typed = dlg.TypedPoint(kLineInputPoint);
    // Taken before the push, so that it equals the index the new row will have. Rows marked as
    // deleted still count, as they keep their places in m_rows.
    row.number = int(m_rows.size());
    row.kind = kLineInputPoint;
    row.name = typed.name;
    row.x = typed.x;
    row.y = typed.y;
    row.h = typed.h;
    row.code = typed.code;
    // The coordinates are stored twice, as numbers and as the texts the user typed.
    row.textX = dlg.m_strX;
    row.textY = dlg.m_strY;
    row.textH = dlg.m_strH;
    m_rows.push_back(row);
    m_listed.push_back(row.number);
    m_list.SetItemCount(int(m_listed.size()));
    m_bModified = TRUE;
}

void CKorvelCoordLibraryDlg::OnEdit() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    CLibraryEditPointDlg dlg(this);
    // The fields start from the cells as shown; the list holds no texts, so GetItemText is
    // answered by CellText.
    dlg.m_strName = m_list.GetItemText(item, kColName);
    dlg.m_strX = m_list.GetItemText(item, kColX);
    dlg.m_strY = m_list.GetItemText(item, kColY);
    dlg.m_strH = m_list.GetItemText(item, kColH);
    dlg.m_strCode = m_list.GetItemText(item, kColCode);
    if (dlg.DoModal() != IDOK)
        return;
    m_bModified = TRUE;
    CNumberedLibraryPoint *row = RowOfItem(item);
    if (!row)
        return;
    // The point keeps its kind: an edit changes the name, coordinates and code, not where the
    // point came from.
    const CLibraryPoint typed = dlg.TypedPoint(row->kind);
    row->name = typed.name;
    row->x = typed.x;
    row->y = typed.y;
    row->h = typed.h;
    row->code = typed.code;
    row->textX = dlg.m_strX;
    row->textY = dlg.m_strY;
    row->textH = dlg.m_strH;
    // The number of items is unchanged, so the list has to be told to ask for this row's texts
    // again.
    m_list.RedrawItems(item, item);
}

void CKorvelCoordLibraryDlg::OnDelete() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    if (AfxMessageBox(kDeleteQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_bModified = TRUE;
    // The row is looked up before m_listed is shortened, since the lookup goes through it. The row
    // itself is just marked: erasing it would shift the later rows and break the match of number
    // and index.
    if (CNumberedLibraryPoint *row = RowOfItem(item))
        row->deleted = 1;
    // The list item and its entry in m_listed go together. Deleting item 1 from entries 0, 1, 2
    // leaves 0, 2, so item 1 then shows row 2.
    m_listed.erase(m_listed.begin() + item);
    m_list.DeleteItem(item);
}

void CKorvelCoordLibraryDlg::OnClear() {
    if (m_list.GetItemCount() == 0)
        return;
    if (AfxMessageBox(kClearQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_list.DeleteAllItems();
    m_listed.clear();
    // Takes the rows hidden by the filter as well as those listed.
    m_rows.clear();
    // Without this the next save would still write the library's unread lines back into a cleared
    // file.
    m_unread = {};
    m_bModified = TRUE;
}

void CKorvelCoordLibraryDlg::OnFind() {
    CLibraryFindDlg find(FindRowsOfList(m_list, kColName), this);
    if (find.DoModal() == IDOK && find.m_nChosenRow >= 0)
        SelectFoundRow(m_list, find.m_nChosenRow);
}

void CKorvelCoordLibraryDlg::OnFilter() {
    CPointFilterDlg filter(this);
    filter.m_bInput = m_abShowKind[kLineInputPoint];
    filter.m_bValid = m_abShowKind[kLineValidPoint];
    filter.m_bReference = m_abShowKind[kLineReferencePoint];
    filter.m_bSideStake = m_abShowKind[kLineSideStakePoint];
    filter.m_bTerrain = m_abShowKind[kLineTerrainPoint];
    if (filter.DoModal() != IDOK)
        return;
    // The positions have to match the kinds' values, because the array is compared and stored as
    // m_abShowKind, which is indexed by kind. The last entry, the kind the filter does not offer,
    // stays off.
    const std::array<bool, kLinePointKindCount> chosen{filter.m_bInput != 0,     filter.m_bValid != 0,
                                                       filter.m_bReference != 0, filter.m_bSideStake != 0,
                                                       filter.m_bTerrain != 0,   false};
    bool changed = false;
    for (int kind = kLineInputPoint; kind <= kLineTerrainPoint; ++kind)
        changed = changed || chosen[std::size_t(kind)] != m_abShowKind[std::size_t(kind)];
    m_abShowKind = chosen;
    // The same choice again would list the same rows, so the job is spared.
    if (!changed)
        return;
    m_list.DeleteAllItems();
    // Just the mapping is dropped; the points stay in m_rows, and the worker builds a new list of
    // numbers from them.
    m_listed.clear();
    if (m_rows.empty())
        return;
    // Keeps TakeBatch from adding this job's batches to the unread lines of the library.
    m_bReadingLibrary = false;
    SetBusy(true);
    if (!m_worker.StartList(m_rows, m_abShowKind,
                            [this](CNumberedLibraryWorker::Batch &batch) { TakeBatch(batch); }))
        SetBusy(false);
}

void CKorvelCoordLibraryDlg::OnImport() {
    CFileOpenDlg open(this);
    open.AddFilter(L"*.lib");
    open.AddFilter(L"*.xyh");
    open.SetInitialPath(m_host.DataFolder());
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    const CString path = open.GetPathName();
    // The path decides how the lines are parsed, so the two file filters above can share one
    // import.
    const numlib::FileKind kind = numlib::FileKindOfPath(path);
    if (platform::ShowMessageBox(kImportQuestion, kImportCaption, MB_OKCANCEL) != IDOK)
        return;
    ReadFile(path, kind, false);
}

// Clears m_bModified on success alone, so after a failed write the changes still count as unsaved
// and the callers keep the dialog open.
bool CKorvelCoordLibraryDlg::Save() {
    if (numlib::SaveLibrary(m_strLibPath, m_rows, m_unread)) {
        m_bModified = FALSE;
        return true;
    }
    AfxMessageBox(pointlibtext::kWriteFailed, MB_OK | MB_ICONERROR);
    return false;
}

void CKorvelCoordLibraryDlg::OnOK() {
    if (IsBusy())
        return;
    const int item = FirstSelected();
    if (item < 0) {
        AfxMessageBox(kNothingPicked, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The cells are copied while the list is still there; the caller reads these members after
    // DoModal has returned.
    m_strName = m_list.GetItemText(item, kColName);
    m_strX = m_list.GetItemText(item, kColX);
    m_strY = m_list.GetItemText(item, kColY);
    m_strH = m_list.GetItemText(item, kColH);
    m_strCode = m_list.GetItemText(item, kColCode);
    m_bPicked = TRUE;
    if (m_bModified && !Save()) {
        // The pick is withdrawn when the library could not be written, and the dialog stays open
        // for another try.
        m_bPicked = FALSE;
        return;
    }
    m_host.SetDialogContext(kContextCoordLibraryClosed);
    EndDialog(IDOK);
}

void CKorvelCoordLibraryDlg::OnCancel() {
    if (IsBusy())
        return;
    // Answering no closes without writing. Answering yes closes once Save succeeds; if it fails,
    // the dialog stays so that the changes are not lost.
    if (m_bModified &&
        platform::ShowMessageBox(kSaveQuestion, kSaveCaption, MB_YESNO | MB_ICONQUESTION) == IDYES && !Save())
        return;
    m_host.SetDialogContext(kContextCoordLibraryClosed);
    EndDialog(IDCANCEL);
}

void RegisterKorvelCoordLibraryDialog() {
    platform::DialogTemplate dialog{IDD_KORVEL_COORD_LIBRARY,           L"坐标管理库", 0, 0, 184, 124,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, L"System",     8, {}};
    // LVS_OWNERDATA makes the list ask for its texts by LVN_GETDISPINFO, on which CellText
    // depends.
    dialog.controls.push_back({WC_LISTVIEW, L"", IDC_NUMLIB_LIST, 1, 1, 182, 83,
                               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_BORDER});
    const struct {
        UINT id;
        const wchar_t *caption;
    } buttons[2][4] = {{{IDC_NUMLIB_ADD, L"增加"},
                        {IDC_NUMLIB_EDIT, L"编辑"},
                        {IDC_NUMLIB_DELETE, L"删除"},
                        {IDC_NUMLIB_CLEAR, L"清除"}},
                       {{IDC_NUMLIB_IMPORT, L"导入"},
                        {IDC_NUMLIB_FIND, L"查找"},
                        {IDC_NUMLIB_FILTER, L"过滤"},
                        {IDOK, L"确定"}}};
    // Columns start at 1, 47, 93 and 139, so the last button ends at 181 of 184 units; the rows
    // start at 87 and 104.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            dialog.controls.push_back({WC_BUTTON, buttons[r][c].caption, buttons[r][c].id, 1 + 46 * c,
                                       87 + 17 * r, 42, 15,
                                       buttons[r][c].id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON});
    // Lies across both button rows, hence hidden until SetBusy takes the buttons away.
    dialog.controls.push_back(
        {WC_STATIC, L"", IDC_NUMLIB_PROGRESS, 4, 96, 176, 12, SS_LEFT, /*hidden=*/true});
    platform::DialogResources::Register(std::span<const platform::DialogTemplate>(&dialog, 1));
}
