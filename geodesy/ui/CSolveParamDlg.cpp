/*
 * Keeps control-point pairs as text in a list control and solves them again after changes. The
 * list is the one store of the rows: Rows reads it back for solving, editing and saving, and Solve
 * writes the residuals into it. Handlers that change rows set m_bModified and refresh m_solution;
 * OnSave clears the flag once the file is written, and OnOpen, OnOK and OnCancel test it. The
 * button numbers come from a form passed in, so OnCommand looks up the handlers.
 */
#include "geodesy/ui/CSolveParamDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "geodesy/ui/SingularMatrixMessage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"

namespace {

namespace solve_param_dlg {

constexpr const wchar_t *kDeleteQuestion = L"确实要删除该项吗?";
constexpr const wchar_t *kClearQuestion = L"确实要清除所有数据吗?";
constexpr const wchar_t *kSaveFirst = L"当前数据进行了修改,请先保存数据";
constexpr const wchar_t *kSaved = L"数据保存完毕！";
constexpr const wchar_t *kNoPoints = L"选点个数为零!";
constexpr const wchar_t *kIniError = L"写入Ini文件错误,请检查错误!";
constexpr const wchar_t *kCotError = L"保存控制点文件错误,请检查错误!";
constexpr const wchar_t *kBadLines = L"文件第%s行不是完整的控制点,已略过!";
constexpr const wchar_t *kPlaneSingular = L"控制点平面坐标重合,无法求解四参数!";
constexpr const wchar_t *kPlaneOver = L"点水平精度超限";
constexpr const wchar_t *kHeightOver = L"点高程精度超限";

struct Column {
    const wchar_t *title;
    int width;
};
constexpr Column kColumns[] = {{L"点名", 50},     {L"已知北坐标", 100}, {L"已知东坐标", 100},
                               {L"已知高程", 65}, {L"原始北坐标", 100}, {L"原始东坐标", 100},
                               {L"原始高程", 65}, {L"水平精度", 60},    {L"高程精度", 60},
                               {L"使用水平", 60}, {L"使用高程", 60}};

void Inform(const wchar_t *text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

bool Ask(const wchar_t *text) {
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

CString NumberList(const std::vector<int> &numbers) {
    CString list;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list += (i ? L"," : L"") + FormatString(L"%d", numbers[i]);
    return list;
}

} // namespace solve_param_dlg

} // namespace

const SolveParamDlgForm &SharedSolveParamForm() {
    using D = CSolveParamDlg;
    // Static, so the returned reference stays valid after the call. The 0 for the column titles
    // selects the ones in kColumns.
    static const SolveParamDlgForm form{D::IDD,
                                        D::IDC_LIST,
                                        D::IDC_ADD,
                                        D::IDC_DELETE,
                                        D::IDC_EDIT,
                                        D::IDC_TOGGLE_USE,
                                        D::IDC_OPEN,
                                        D::IDC_SAVE,
                                        D::IDC_CLEAR,
                                        D::IDC_SETTINGS,
                                        IDOK,
                                        IDCANCEL,
                                        0,
                                        solve_param_dlg::kSaved,
                                        solve_param_dlg::kNoPoints,
                                        false};
    return form;
}

CSolveParamDlg::CSolveParamDlg(ICalibHost &host, CWnd *parent, const SolveParamDlgForm &form)
    : CDialog(form.dialog, parent), m_host(host), m_form(form) {}

void CSolveParamDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, m_form.list, m_list);
}

// The button numbers are known only at run time, from m_form, so a message map with fixed numbers
// can't serve. A number 0 marks a button the form lacks and is skipped; clicks that match nothing
// go to the base class.
BOOL CSolveParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        using D = CSolveParamDlg;
        const struct {
            int id;
            void (D::*handler)();
        } buttons[] = {{m_form.add, &D::OnAdd},     {m_form.remove, &D::OnDelete},
                       {m_form.edit, &D::OnEdit},   {m_form.toggleUse, &D::OnToggleUse},
                       {m_form.open, &D::OnOpen},   {m_form.save, &D::OnSave},
                       {m_form.clear, &D::OnClear}, {m_form.settings, &D::OnSettings},
                       {m_form.ok, &D::OnOK},       {m_form.cancel, &D::OnCancel}};
        for (const auto &button : buttons)
            if (button.id != 0 && button.id == int(LOWORD(wParam))) {
                (this->*button.handler)();
                return TRUE;
            }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSolveParamDlg::OnInitDialog() {
    // The base call must come first: it runs DoDataExchange, which binds m_list to its control,
    // and the columns are inserted through m_list.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    for (int c = 0; c < int(std::size(solve_param_dlg::kColumns)); ++c) {
        // Title numbers run on from columnTitles: with 500 as the first, column 3 looks up 503. A
        // title that is not found falls back to kColumns.
        const wchar_t *title =
            m_form.columnTitles ? platform::StringTable::Find(m_form.columnTitles + UINT(c)) : nullptr;
        m_list.InsertColumn(c, title ? title : solve_param_dlg::kColumns[c].title, LVCFMT_CENTER,
                            solve_param_dlg::kColumns[c].width);
    }
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Typing pairs needs the control-point entry dialogs of the point libraries.
    GetDlgItem(m_form.add)->EnableWindow(m_host.HasControlPairEntry());
    GetDlgItem(m_form.edit)->EnableWindow(m_host.HasControlPairEntry());
    m_strCotFile = m_host.GetCoordSysParam().szConF;
    if (!m_strCotFile.IsEmpty() && platform::FileExists(m_strCotFile) && LoadCotFile(m_strCotFile))
        Solve();
    return TRUE;
}

// Row i of the result is list item i; OnEdit and Solve rely on that to get from a row back to its
// item.
std::vector<geodesy::ControlRow> CSolveParamDlg::Rows() const {
    std::vector<geodesy::ControlRow> rows(std::size_t(m_list.GetItemCount()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            rows[i][c] = m_list.GetItemText(int(i), int(c));
    return rows;
}

// Begins at column 1, because column 0 is the item's own text: AppendRow sets it with InsertItem,
// OnEdit with a separate SetItemText.
void CSolveParamDlg::SetRow(int item, const geodesy::ControlRow &row) {
    for (std::size_t c = 1; c < row.size(); ++c)
        m_list.SetItemText(item, int(c), row[c]);
}

void CSolveParamDlg::AppendRow(const geodesy::ControlRow &row) {
    const int item = m_list.InsertItem(m_list.GetItemCount(), row[0]);
    SetRow(item, row);
}

// Searching from -1 includes item 0. Without a selection the result is -1, which the callers test
// as item < 0.
int CSolveParamDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Adds to the rows already there, so OnOpen empties the list first. The kept lines are dropped
// before the read, so a failed read leaves none of the earlier file's lines behind.
BOOL CSolveParamDlg::LoadCotFile(const CString &path) {
    geodesy::CotContent content;
    m_keptLines.clear(); // of the file before
    if (!geodesy::ReadCotFile(path, m_host.GetCoordSysParam(), 3, content))
        return FALSE;
    m_keptLines = std::move(content.keptLines);
    for (const geodesy::ControlRow &row : content.rows)
        AppendRow(row);
    if (!content.skippedLines.empty())
        solve_param_dlg::Inform(
            FormatString(solve_param_dlg::kBadLines, solve_param_dlg::NumberList(content.skippedLines)));
    return TRUE;
}

// Solves the rows that give a pair and puts the residuals back into the list. A row that
// ControlPairOf refuses is left out without a message, and items records which list item each pair
// came from.
void CSolveParamDlg::Solve() {
    std::vector<geodesy::ControlPair> pairs;
    std::vector<int> items;
    const std::vector<geodesy::ControlRow> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        geodesy::ControlPair pair;
        if (geodesy::ControlPairOf(rows[i], pair)) {
            pairs.push_back(pair);
            items.push_back(int(i));
        }
    }
    int planeNihe = 1, curveNihe = 1;
    m_host.GetHeightFitCounts(planeNihe, curveNihe);
    m_solution = geodesy::SolveControlPairs(pairs, planeNihe, curveNihe);
    // The over-limit numbers count the list's rows.
    for (int &n : m_solution.planeOverLimit)
        n = items[std::size_t(n - 1)] + 1;
    // Pairs are numbered from 1 without the refused rows, so the numbers shift. With list rows 1,
    // 3 and 4 accepted, items is {0, 2, 3}; pair number 2 becomes items[1] + 1 = 3, the third row.
    for (int &n : m_solution.heightOverLimit)
        n = items[std::size_t(n - 1)] + 1;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        m_list.SetItemText(items[k], 7, FormatString(L"%.3f", pairs[k].planeResidual));
        m_list.SetItemText(items[k], 8, FormatString(L"%.3f", pairs[k].heightResidual));
    }
    // The four tests are independent, so one solve can show more than one message.
    if (m_solution.planeSingular)
        solve_param_dlg::Inform(solve_param_dlg::kPlaneSingular);
    if (m_solution.heightSingular)
        ShowSingularMatrixMessage();
    if (m_solution.planeOutOfRange)
        solve_param_dlg::Inform(geodesy::kFourScaleOutOfRangeText);
    if (m_solution.heightOutOfRange)
        solve_param_dlg::Inform(geodesy::kHeightFitOutOfRangeText);
}

// Each number gives one line, plane lines first: row 3 over the plane limit reads "第3点水平精度超限". A
// row over both limits appears twice.
bool CSolveParamDlg::ConfirmOverLimit() {
    CString text;
    for (int n : m_solution.planeOverLimit)
        text += FormatString(L"第%d", n) + solve_param_dlg::kPlaneOver + L"\r\n";
    for (int n : m_solution.heightOverLimit)
        text += FormatString(L"第%d", n) + solve_param_dlg::kHeightOver + L"\r\n";
    COverLimitDlg prompt(text, this);
    return prompt.DoModal() == IDOK;
}

void CSolveParamDlg::OnAdd() {
    geodesy::ControlRow row;
    if (!m_host.AddControlPair(this, row))
        return;
    // A new pair takes part in both solutions. The flags are set before AppendRow because Solve
    // reads them back from the list.
    row[9] = row[10] = L"Y";
    AppendRow(row);
    m_bModified = 1;
    Solve();
}

void CSolveParamDlg::OnEdit() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    // The host edits a copy, so after a cancelled edit the list and the modified flag are as
    // before.
    geodesy::ControlRow row = Rows()[std::size_t(item)];
    if (!m_host.EditControlPair(this, row))
        return;
    m_list.SetItemText(item, 0, row[0]);
    SetRow(item, row);
    m_bModified = 1;
    Solve();
}

void CSolveParamDlg::OnToggleUse() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    CPointUseDlg dlg(this);
    dlg.m_strName = m_list.GetItemText(item, 0);
    // Just the exact text Y counts as used; an empty or other text opens the dialog with the box
    // clear.
    dlg.m_nPlane = m_list.GetItemText(item, 9) == L"Y" ? 1 : 0;
    dlg.m_nHeight = m_list.GetItemText(item, 10) == L"Y" ? 1 : 0;
    if (dlg.DoModal() != IDOK)
        return;
    m_list.SetItemText(item, 9, dlg.m_nPlane ? L"Y" : L"N");
    m_list.SetItemText(item, 10, dlg.m_nHeight ? L"Y" : L"N");
    m_bModified = 1;
    Solve();
}

void CSolveParamDlg::OnDelete() {
    const int item = FirstSelected();
    if (item < 0 || !solve_param_dlg::Ask(solve_param_dlg::kDeleteQuestion))
        return;
    m_list.DeleteItem(item);
    m_bModified = 1;
    Solve();
}

void CSolveParamDlg::OnClear() {
    if (m_list.GetItemCount() == 0 || !solve_param_dlg::Ask(solve_param_dlg::kClearQuestion))
        return;
    // With no rows left there is nothing to solve, so the solution is reset directly. m_strCotFile
    // and m_keptLines stay, so a save over that file still writes the kept lines.
    m_list.DeleteAllItems();
    m_solution = {};
    m_bModified = 1;
}

void CSolveParamDlg::OnOpen() {
    if (m_bModified) {
        solve_param_dlg::Inform(solve_param_dlg::kSaveFirst);
        return;
    }
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.cot");
    dlg.SetInitialPath(m_host.GetJobFolder());
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    // LoadCotFile only appends, so the old rows go first. Solve runs even after a failed load,
    // since m_solution would otherwise still describe the removed rows.
    m_list.DeleteAllItems();
    m_strCotFile = dlg.GetPathName();
    LoadCotFile(m_strCotFile);
    Solve();
}

// Stopping at the over-limit prompt or the file dialog, or a failed write, returns early with
// m_bModified as it was; OnOK reads a flag still set as not saved.
void CSolveParamDlg::OnSave() {
    if (!m_solution.WithinLimits() && !ConfirmOverLimit())
        return;
    CFileSaveDlg dlg(this);
    dlg.SetFilter(L"*.cot");
    dlg.SetInitialPath(m_host.GetJobFolder());
    if (dlg.DoModal() != IDOK)
        return;
    CString path = dlg.GetPathName();
    if (path.Find(L'.') < 0)
        path += L".cot";
    // Saved over the file the list was read from, the lines its read left out stay in it.
    const bool sameFile = path.CompareNoCase(m_strCotFile) == 0;
    if (!geodesy::WriteCotFile(path, Rows(), m_host.GetCoordSysParam(),
                               sameFile ? m_keptLines : std::vector<std::string>())) {
        solve_param_dlg::Inform(solve_param_dlg::kCotError);
        return;
    }
    // The kept lines belong to the old file. Once m_strCotFile names the new one, the next save
    // would count as the same file and write them there.
    if (!sameFile)
        m_keptLines.clear();
    m_strCotFile = path;
    AfxMessageBox(m_form.saved, MB_OK);
    m_bModified = 0;
}

void CSolveParamDlg::OnSettings() {
    int planeNihe = 1, curveNihe = 1;
    m_host.GetHeightFitCounts(planeNihe, curveNihe);
    CSolveSettingsDlg dlg(planeNihe, curveNihe, this);
    if (dlg.DoModal() != IDOK)
        return;
    if (!m_host.SetHeightFitCounts(dlg.m_nPlaneNihe, dlg.m_nCurveNihe))
        solve_param_dlg::Inform(solve_param_dlg::kIniError);
    // Runs after a failed write too; Solve asks the host for the counts again, so it works with
    // what the host then holds.
    Solve();
}

// With okSavesAndStays, unsaved changes are saved and the dialog stays. Otherwise they are saved
// first and the dialog goes on to close only if that worked. An empty list needs a yes, and
// results over the limits need a confirmation, because the opener uses m_solution after OK.
void CSolveParamDlg::OnOK() {
    if (m_bModified && m_form.okSavesAndStays) {
        AfxMessageBox(solve_param_dlg::kSaveFirst, MB_OK);
        OnSave();
        return;
    }
    if (m_bModified) {
        OnSave();
        // OnSave returns nothing, so a flag still set is the sign that the save was cancelled or
        // failed.
        if (m_bModified)
            return;
    }
    if (m_list.GetItemCount() == 0) {
        if (!solve_param_dlg::Ask(m_form.noPoints))
            return;
        m_solution = {};
    }
    if (!m_solution.WithinLimits() && !ConfirmOverLimit())
        return;
    EndDialog(IDOK);
}

void CSolveParamDlg::OnCancel() {
    // The text asks to save first: yes keeps the dialog open, no drops the changes.
    if (m_bModified && solve_param_dlg::Ask(solve_param_dlg::kSaveFirst))
        return;
    EndDialog(IDCANCEL);
}

// ---- Small dialogs ----

BOOL CSolveSettingsDlg::OnInitDialog() {
    // The exchanged value is the index, not the count: m_nPlaneNihe 1 shows 4 and m_nCurveNihe 0
    // shows 6. The lists must be filled before the base call selects an entry.
    const wchar_t *items[2][2] = {{L"3", L"4"}, {L"6", L"7"}};
    const int ids[2] = {IDC_PLANE, IDC_CURVE};
    for (int k = 0; k < 2; ++k)
        if (auto *combo = static_cast<CComboBox *>(GetDlgItem(ids[k]))) {
            combo->ResetContent();
            combo->AddString(items[k][0]);
            combo->AddString(items[k][1]);
        }
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CSolveSettingsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_CBIndex(dx, IDC_PLANE, m_nPlaneNihe);
    DDX_CBIndex(dx, IDC_CURVE, m_nCurveNihe);
}

void CPointUseDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NAME, m_strName);
    // The check boxes travel as 0 or 1, which OnToggleUse turns into N or Y.
    DDX_Check(dx, IDC_PLANE, m_nPlane);
    DDX_Check(dx, IDC_HEIGHT, m_nHeight);
}

void COverLimitDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_TEXT, m_strText);
}
