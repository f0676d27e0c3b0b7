/*
 * Runs two dialogs: a list of stakes that can be filled from files, edited and written back, and
 * an editor for a single stake. The list keeps two vectors in step, m_stakes with the numbers that
 * go to the file and m_texts with the texts that are shown, so a row has the same index in both.
 * The list control holds no text of its own and asks for it through OnGetDispInfo. Changes made by
 * the surveyor set m_bModified, and OnOK writes the file only when it is set. The registration
 * function at the end supplies the templates that both dialogs name by their IDD.
 */
#include "korvel/stakeout/CStakeLibraryDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/screen/ScreenButtons.h"
#include "korvel/screen/ScreenHost.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ImportedText.h"
#include "points/ui/PointLibraryPick.h"
#include "points/ui/PointNameEntry.h"

#include <iterator>

namespace {

// The position in this table is the column number that CellText gets, so the order must match
// CStakeEditDlg::Texts(). AppendRows also counts on it: 0 is the name and 4 the code.
const struct {
    const wchar_t *title;
    int width;
} kColumns[] = {{L"点名", 80},   {L"坐标x", 100}, {L"坐标y", 100},
                {L"坐标h", 100}, {L"编码", 100},  {L"里程", 100}};

// Both Yes and OK count as agreement, so callers may pass MB_YESNO or MB_OKCANCEL. Any other
// answer is a refusal.
bool Ask(const wchar_t *text, const wchar_t *caption, UINT buttons) {
    const int answer = platform::ShowMessageBox(text, caption, buttons | MB_ICONQUESTION);
    return answer == IDYES || answer == IDOK;
}

CString JobFolder() {
    return ScreenHost() ? ScreenHost()->GetJobFolder() : CString();
}

void ReportUnread(const pointlib::UnreadLines &unread) {
    if (!unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(unread), L"提示", MB_OK | MB_ICONWARNING);
}

} // namespace

// ---- One stake ----

BEGIN_MESSAGE_MAP(CStakeEditDlg, CDialog)
ON_BN_CLICKED(IDC_PICK, OnPick)
END_MESSAGE_MAP()

CStakeEditDlg::CStakeEditDlg(CWnd *parent) : CDialog(IDD, parent) {}

// The mode only picks the title. With neither mode set, as in OnAdd, the template's own title
// stays.
BOOL CStakeEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    SetUpPickButton(m_pick, IDC_PICK, IDI_PICK, this);
    if (m_nMode == kEdit)
        SetWindowText(L"编辑");
    else if (m_nMode == kInsert)
        SetWindowText(L"插入");
    return TRUE;
}

// All six fields are exchanged as plain text, so a malformed number passes through here and is
// judged only in OnOK.
void CStakeEditDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_X, m_strX);
    DDX_Text(dx, IDC_Y, m_strY);
    DDX_Text(dx, IDC_H, m_strH);
    DDX_Text(dx, IDC_CODE, m_strCode);
    DDX_Text(dx, IDC_MILEAGE, m_strMileage);
}

// Each check that fails returns before EndDialog, so the dialog stays open with the typed texts.
// After IDOK the caller can therefore rely on Stake() and Texts() having passed all the checks.
void CStakeEditDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (!AcceptTypedPointName(*this, IDC_NAME, m_strName))
        return;
    // A coordinate or mileage that is no number, or lies beyond any grid, is not taken: the row would show
    // one thing and the file hold another, or the stake-out an infinite distance.
    const std::pair<int, const CString *> numbers[] = {
        {IDC_X, &m_strX}, {IDC_Y, &m_strY}, {IDC_H, &m_strH}, {IDC_MILEAGE, &m_strMileage}};
    for (const auto &[id, text] : numbers)
        if (!AcceptTypedCoordinate(*this, id, *text))
            return;
    // This has to follow the number checks, because Stake() turns the typed texts into numbers to
    // measure the line they would make.
    if (!AcceptLineLength(*this, stakefiles::LibraryLineExcess(Stake()),
                          {{IDC_NAME, &m_strName}, {IDC_CODE, &m_strCode}}))
        return;
    EndDialog(IDOK);
}

void CStakeEditDlg::OnPick() {
    // The typed texts are fetched first because the pick supplies no mileage: without this, the
    // UpdateData(FALSE) below would put an older mileage back over the one just typed.
    UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(this, pick))
        return;
    m_strName = pick.name;
    m_strX = pick.first;
    m_strY = pick.second;
    m_strH = pick.height;
    m_strCode = pick.code;
    // The picked texts did not come from Show(), so the numbers kept for x, y and h are dropped
    // and Stake() must go by the new texts. The mileage keeps its number, as the pick leaves that
    // field alone.
    for (CShownNumber *shown : {&m_shownX, &m_shownY, &m_shownH})
        shown->Forget();
    UpdateData(FALSE);
}

// Fills only the members, not the controls, so OnEdit calls it before DoModal. Each number goes
// through its own CShownNumber, and Stake() must read it back through the same one.
void CStakeEditDlg::SetStake(const CStakePoint &stake) {
    m_strName = stake.point.name;
    m_strCode = stake.point.code;
    m_strX = m_shownX.Show(stake.point.x);
    m_strY = m_shownY.Show(stake.point.y);
    m_strH = m_shownH.Show(stake.point.h);
    m_strMileage = m_shownMileage.Show(stake.dMileage);
}

CStakePoint CStakeEditDlg::Stake() const {
    return {{m_strName, m_shownX.Read(m_strX), m_shownY.Read(m_strY), m_shownH.Read(m_strH), m_strCode},
            m_shownMileage.Read(m_strMileage)};
}

std::vector<CString> CStakeEditDlg::Texts() const {
    return {m_strName, m_strX, m_strY, m_strH, m_strCode, m_strMileage};
}

// ---- The library ----

BEGIN_MESSAGE_MAP(CStakeLibraryDlg, CDialog)
ON_NOTIFY(LVN_GETDISPINFO, IDC_LIST, OnGetDispInfo)
ON_BN_CLICKED(IDC_IMPORT, OnImport)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_EDIT, OnEdit)
ON_BN_CLICKED(IDC_INSERT, OnInsert)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_BN_CLICKED(IDC_SAVE, OnSave)
END_MESSAGE_MAP()

CStakeLibraryDlg::CStakeLibraryDlg(CWnd *parent) : CDialog(IDD, parent) {}

void CStakeLibraryDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CStakeLibraryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, kColumns[i].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_bModified = 0;
    if (m_strFileName.IsEmpty()) {
        // The job's own stake file: the project file's name with the extension "cnb", in the job folder.
        if (ScreenHost()) {
            const CString &project = ScreenHost()->GetProjectFileName();
            // The last three characters are replaced and the dot is kept: "site.abc" has 8
            // characters, Left(5) gives "site." and the result is "site.cnb". No separator is put
            // after the folder, so the folder text must bring its own. A project name shorter than
            // three characters leaves the file name empty.
            if (project.GetLength() >= 3)
                m_strFileName = JobFolder() + project.Left(project.GetLength() - 3) + L"cnb";
        }
    } else if (platform::FileExists(m_strFileName)) {
        // ReadStakeFile appends, so rows left from an earlier showing of the same object would
        // otherwise appear twice.
        ClearRows();
        ReadStakeFile(m_strFileName);
    }
    ShowFileName();
    return TRUE;
}

void CStakeLibraryDlg::ShowFileName() {
    SetDlgItemText(IDC_FILE_NAME, m_strFileName);
}

// Starting at -1 searches from the top. The result is -1 when nothing is selected, which the
// callers test for, and with several rows selected only the uppermost counts.
int CStakeLibraryDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

CString CStakeLibraryDlg::CellText(int row, int column) const {
    // The vectors shrink before the control does, in ClearRows and OnDelete, so the control may
    // ask for a row that is already gone. It then gets an empty text.
    if (row < 0 || row >= int(m_texts.size()))
        return CString();
    return column >= 0 ? m_texts[std::size_t(row)][std::size_t(column)] : CString();
}

void CStakeLibraryDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(hdr, [this](int row, int column) { return CellText(row, column); });
    *result = 0;
}

// The valid range of "at" is 0 up to and including the row count, where the count itself appends.
// The vectors are filled before the control learns of the row, so its text is ready when asked
// for.
void CStakeLibraryDlg::InsertRow(int at, const CStakePoint &stake, const std::vector<CString> &texts) {
    m_stakes.insert(m_stakes.begin() + at, stake);
    m_texts.insert(m_texts.begin() + at, pointlib::RowTexts(texts));
    m_list.InsertItem(at, nullptr);
}

// Leaves m_bModified alone, because clearing before a file is read at opening is no change by the
// surveyor.
void CStakeLibraryDlg::ClearRows() {
    m_stakes.clear();
    m_texts.clear();
    m_list.DeleteAllItems();
}

int CStakeLibraryDlg::AppendRows(std::vector<stakefiles::StakeRow> rows) {
    // Read names and codes are turned as the storage dialogs turn typed ones (',' and '"' full-width).
    ImportedTexts texts;
    m_stakes.reserve(m_stakes.size() + rows.size());
    m_texts.reserve(m_texts.size() + rows.size());
    for (stakefiles::StakeRow &row : rows) {
        CCoordPoint &p = row.stake.point;
        texts.KeepBlanks(p);
        // The shown text is replaced only where it differs from the name now held in the stake, so
        // that list and file agree. The code gets the same treatment below.
        if (!row.texts.Is(0, p.name.str()))
            row.texts.Set(0, p.name);
        if (!row.texts.Is(4, p.code.str()))
            row.texts.Set(4, p.code);
        // p refers into row.stake, so this move must come after the last use of p.
        m_stakes.push_back(std::move(row.stake));
        m_texts.push_back(std::move(row.texts));
    }
    // The control is told the new total once, after both vectors are complete, instead of row by
    // row.
    m_list.SetItemCount(int(m_stakes.size()));
    return texts.Changed();
}

// Adds the file's rows behind those already listed; a caller that wants to replace them calls
// ClearRows first.
void CStakeLibraryDlg::ReadStakeFile(const CString &path) {
    std::string bytes;
    if (!stakefiles::LoadFile(path, bytes))
        return;
    stakefiles::StakeRows read = stakefiles::ReadStakeRows(bytes);
    const int changed = AppendRows(std::move(read.rows));
    ReportUnread(read.unread);
    ShowImportedTextsChanged(changed);
}

// The file holds lines rather than stakes, so they are first converted to stake rows and then take
// the same way into the list as those of a stake file.
void CStakeLibraryDlg::ImportLineFile(const CString &path) {
    std::string bytes;
    if (!stakefiles::LoadFile(path, bytes))
        return;
    const stakefiles::StakeLines lines = stakefiles::ReadStakeLines(bytes);
    const int changed = AppendRows(stakefiles::StakeRowsOfLines(lines));
    ReportUnread(lines.unread);
    ShowImportedTextsChanged(changed);
}

// Writes the numbers in m_stakes, not the shown texts. A failure is reported here, so callers need
// only look at the result.
BOOL CStakeLibraryDlg::WriteStakeFile() {
    CWaitCursor wait;
    if (stakefiles::SaveStakeFile(m_strFileName, m_stakes))
        return TRUE;
    platform::ShowMessageBox(stakefiles::WriteFailedText(m_strFileName), L"提示", MB_OK | MB_ICONWARNING);
    return FALSE;
}

void CStakeLibraryDlg::OnImport() {
    CFileOpenDlg open(this);
    for (const wchar_t *pattern : {L"*.lnb", L"*.rnb", L"*.cnb"})
        open.AddFilter(pattern);
    open.SetInitialPath(JobFolder());
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    const CString path = open.GetPathName();
    CKorvelFileOpenModeDlg mode(this);
    mode.DoModal();
    // The choice is taken from m_nAnswer, not from DoModal's result. An answer other than
    // overwrite or append leaves the list as it was.
    if (mode.m_nAnswer == CFileOpenModeDlg::kOverwrite) {
        if (!Ask(L"确实要覆盖吗?", L"打开数据文件", MB_OKCANCEL))
            return;
        ClearRows();
    } else if (mode.m_nAnswer == CFileOpenModeDlg::kAppend) {
        if (!Ask(L"确实要追加吗?", L"打开数据文件", MB_OKCANCEL))
            return;
    } else {
        return;
    }
    // The path must be longer than its ending: "a.cnb" has 5 characters and passes, ".cnb" has 4
    // and is refused.
    if (path.GetLength() <= 4) {
        AfxMessageBox(L"打开文件失败!", MB_OK | MB_ICONWARNING);
        return;
    }
    CString ending = path.Right(4);
    // Upper case makes the comparison accept any spelling, such as ".Lnb".
    ending.MakeUpper();
    if (ending == L".LNB" || ending == L".RNB")
        ImportLineFile(path);
    else if (ending == L".CNB")
        ReadStakeFile(path);
    m_bModified = 1;
}

void CStakeLibraryDlg::OnAdd() {
    CStakeEditDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    InsertRow(int(m_stakes.size()), dlg.Stake(), dlg.Texts());
    m_bModified = 1;
}

void CStakeLibraryDlg::OnEdit() {
    const int row = FirstSelected();
    if (row < 0) {
        platform::ShowMessageBox(L"没有选中需要编辑的线，请先选择！", L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const CStakePoint &stake = m_stakes[std::size_t(row)];
    CStakeEditDlg dlg(this);
    dlg.SetEditMode();
    dlg.SetStake(stake);
    if (dlg.DoModal() != IDOK)
        return;
    m_bModified = 1;
    // Both vectors get the new row at the same index. The control has no copy of the text, so it
    // must be told to redraw the row.
    m_stakes[std::size_t(row)] = dlg.Stake();
    m_texts[std::size_t(row)] = pointlib::RowTexts(dlg.Texts());
    m_list.RedrawItems(row, row);
}

void CStakeLibraryDlg::OnInsert() {
    const int selected = FirstSelected();
    // The new stake goes before the selected one, or to the end when none is selected. With row 2
    // selected it becomes row 2 and the old one moves to row 3.
    const int at = selected < 0 ? int(m_stakes.size()) : selected;
    CStakeEditDlg dlg(this);
    dlg.SetInsertMode();
    if (dlg.DoModal() != IDOK)
        return;
    m_bModified = 1;
    InsertRow(at, dlg.Stake(), dlg.Texts());
}

void CStakeLibraryDlg::OnDelete() {
    const int row = FirstSelected();
    if (m_stakes.empty() || row < 0)
        return;
    if (!Ask(L"确实要删除该项吗?", L"提示", MB_YESNO))
        return;
    m_bModified = 1;
    m_stakes.erase(m_stakes.begin() + row);
    m_texts.erase(m_texts.begin() + row);
    m_list.DeleteItem(row);
}

void CStakeLibraryDlg::OnClear() {
    if (m_stakes.empty())
        return;
    if (!Ask(L"确实要清除所有数据吗?", L"提示", MB_YESNO))
        return;
    ClearRows();
    // An emptied list counts as a change too, so OnOK will write the file without the removed
    // stakes.
    m_bModified = 1;
}

void CStakeLibraryDlg::OnSave() {
    CFileSaveDlg save(this);
    save.SetFilter(L"*.cnb");
    save.SetInitialPath(JobFolder());
    if (save.DoModal() != IDOK || save.GetPathName().IsEmpty())
        return;
    // The chosen path becomes the current file before the write. It stays so even if the write
    // fails, and a later OK with changes writes there.
    m_strFileName = save.GetPathName();
    ShowFileName();
    if (WriteStakeFile())
        platform::ShowMessageBox(L"保存成功", L"提示", MB_OK | MB_ICONINFORMATION);
}

void CStakeLibraryDlg::OnOK() {
    if (m_bModified && !WriteStakeFile())
        return; // reported; the surveyor may save elsewhere or leave by the title bar
    EndDialog(IDOK);
}

void RegisterStakeLibraryDialogs() {
    using L = StakeLibraryDlgIds;
    using E = StakeEditDlgIds;
    platform::DialogTemplate lib{L::IDD,    L"电力线库", 0, 0, 184, 137, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 L"System", 8,           {}};
    // LVS_OWNERDATA is what makes the control ask for texts through LVN_GETDISPINFO; the rows are
    // inserted without text and would stay blank without it.
    lib.controls.push_back({WC_LISTVIEW, L"", UINT(L::IDC_LIST), 1, 1, 182, 70,
                            LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER});
    lib.controls.push_back(
        {WC_EDIT, L"", UINT(L::IDC_FILE_NAME), 1, 73, 182, 12, platform::kReadOnlyEditStyle});
    const struct {
        int id;
        const wchar_t *caption;
    } buttons[2][4] = {
        {{L::IDC_IMPORT, L"导入"}, {L::IDC_ADD, L"增加"}, {L::IDC_EDIT, L"编辑"}, {L::IDC_INSERT, L"插入"}},
        {{L::IDC_DELETE, L"删除"}, {L::IDC_CLEAR, L"清除"}, {L::IDC_SAVE, L"保存"}, {IDOK, L"确定"}}};
    // Columns are 46 units apart and rows 17. The last button, r = 1 and c = 3, lands at x = 140,
    // y = 104 and ends at 182, inside the width of 184.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            lib.controls.push_back({WC_BUTTON, buttons[r][c].caption, UINT(buttons[r][c].id), 2 + 46 * c,
                                    87 + 17 * r, 42, 15,
                                    buttons[r][c].id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON});

    platform::DialogTemplate edit{E::IDD,    L"增加", 0, 0, 184, 137, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  L"System", 8,       {}};
    const struct {
        const wchar_t *label;
        int id;
    } fields[] = {{L"点名:", E::IDC_NAME}, {L"坐标x:", E::IDC_X},   {L"坐标y:", E::IDC_Y},
                  {L"坐标h:", E::IDC_H},   {L"编码:", E::IDC_CODE}, {L"里程:", E::IDC_MILEAGE}};
    // Six rows 16 units apart: the last starts at y = 84 and ends at 96, above the buttons at 104.
    // The name box is only 80 wide, ending at x = 120, to leave room for the pick button at 124.
    for (int i = 0; i < int(std::size(fields)); ++i) {
        const int y = 4 + 16 * i;
        edit.controls.push_back({WC_STATIC, fields[i].label, IDC_LABEL, 8, y + 2, 30, 10, SS_LEFT});
        edit.controls.push_back(
            {WC_EDIT, L"", UINT(fields[i].id), 40, y, i == 0 ? 80 : 120, 12, platform::kEditStyle});
    }
    edit.controls.push_back({WC_BUTTON, L"", UINT(E::IDC_PICK), 124, 1, 36, 17, BS_PUSHBUTTON});
    edit.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 104, 44, 15, BS_DEFPUSHBUTTON});
    edit.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 104, 44, 15, BS_PUSHBUTTON});
    // The array copies both templates, so all controls must have been added before this point.
    const platform::DialogTemplate dialogs[] = {lib, edit};
    platform::DialogResources::Register(dialogs);
}
