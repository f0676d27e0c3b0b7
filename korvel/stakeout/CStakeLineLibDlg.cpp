/*
 * Edits a library of lines, each two end points with codes and a start mileage, read from and
 * written to a line file. One library dialog serves stake-out and survey lines; m_kind picks its
 * template, file extension and line dialog. A line dialog is filled from a line or a preset,
 * checks its texts on OK and gives back a new line for the library to store. m_lines, m_rowTexts
 * and the list control must stay in step by row index, as the list fetches its cell texts from the
 * first two. WriteLineFile takes the lines to the file, on save or on OK.
 */
#include "korvel/stakeout/CStakeLineLibDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "common/ui/CFileSaveDlg.h"
#include "korvel/coordsys/CKorvelGeoLibraryDlg.h"
#include "korvel/job/StakeFiles.h"
#include "korvel/record/RecordEntry.h"
#include "korvel/screen/ScreenHost.h"
#include "korvel/stakeout/SurveyDialogs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ImportedText.h"
#include "points/ui/PointLibraryPick.h"
#include "points/ui/PointNameEntry.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace {

namespace stake_line_lib_dlg {

// IDYES and IDOK both count as consent, so the same helper works with MB_YESNO and MB_OKCANCEL;
// every other answer is a no.
bool Ask(const wchar_t *text, const wchar_t *caption, UINT buttons) {
    const int answer = platform::ShowMessageBox(text, caption, buttons | MB_ICONQUESTION);
    return answer == IDYES || answer == IDOK;
}

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

} // namespace stake_line_lib_dlg

} // namespace

// ---- One line ----

CStakeLine CLineEditTexts::Line() const {
    // Each number goes through Number(), which pairs the text with the value last shown in that
    // field. With 1234.56789 shown as "1234.568" and left alone, the line gets 1234.56789 back.
    CStakeLine line;
    line.start = {m_strStartName, Number(StartX), Number(StartY), Number(StartH), m_strStartCode};
    line.end = {m_strEndName, Number(EndX), Number(EndY), Number(EndH), m_strEndCode};
    // Only the names are trimmed; the codes go into the line as typed.
    line.start.name.Trim();
    line.end.name.Trim();
    line.dStartMileage = Number(Mileage);
    return line;
}

// The field table exists once, in the const overload. Casting const away is valid here because
// this overload runs only on a non-const object.
CString &CLineEditTexts::Text(NumberField field) {
    return const_cast<CString &>(std::as_const(*this).Text(field));
}

const CString &CLineEditTexts::Text(NumberField field) const {
    // The order must follow the NumberField enum, whose values index both this table and m_shown.
    // NumberFields itself is the count, 7, and not a valid index.
    const CString *texts[NumberFields] = {&m_strStartX, &m_strStartY, &m_strStartH, &m_strEndX,
                                          &m_strEndY,   &m_strEndH,   &m_strMileage};
    return *texts[field];
}

// Text and remembered value are set together under one index; setting the text alone would leave
// m_shown with the number of an earlier text.
void CLineEditTexts::ShowNumber(NumberField field, double value) {
    Text(field) = m_shown[field].Show(value);
}

// The seven numbers go through ShowNumber so that an edit which leaves them alone loses no
// decimals; names and codes are plain copies. Call it before DoModal, as it changes the member
// texts and not the controls.
void CLineEditTexts::SetLine(const CStakeLine &line) {
    m_strStartName = line.start.name;
    ShowNumber(StartX, line.start.x);
    ShowNumber(StartY, line.start.y);
    ShowNumber(StartH, line.start.h);
    m_strStartCode = line.start.code;
    m_strEndName = line.end.name;
    ShowNumber(EndX, line.end.x);
    ShowNumber(EndY, line.end.y);
    ShowNumber(EndH, line.end.h);
    m_strEndCode = line.end.code;
    ShowNumber(Mileage, line.dStartMileage);
}

void CLineEditTexts::SetStart(const LibraryPickTexts &pick) {
    // A picked text must stand for itself. If the field had shown 100.0004 as "100.000" and the
    // picked text were also "100.000", the remembered number would otherwise come back in its
    // place.
    for (NumberField field : {StartX, StartY, StartH})
        m_shown[field].Forget();
    m_strStartName = pick.name;
    m_strStartX = pick.first;
    m_strStartY = pick.second;
    m_strStartH = pick.height;
    m_strStartCode = pick.code;
}

void CLineEditTexts::SetEnd(const LibraryPickTexts &pick) {
    // Only the end's numbers are forgotten; the start and the mileage keep their remembered
    // values, as their texts do not change here.
    for (NumberField field : {EndX, EndY, EndH})
        m_shown[field].Forget();
    m_strEndName = pick.name;
    m_strEndX = pick.first;
    m_strEndY = pick.second;
    m_strEndH = pick.height;
    m_strEndCode = pick.code;
}

void CLineEditTexts::PickStart(CDialog &dialog) {
    // Reads the controls first, because the UpdateData(FALSE) below rewrites all eleven fields and
    // would otherwise wipe what was typed since the last exchange. A cancelled pick leaves the
    // controls as they are.
    dialog.UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(&dialog, pick))
        return;
    SetStart(pick);
    dialog.UpdateData(FALSE);
}

void CLineEditTexts::PickEnd(CDialog &dialog) {
    // Same order as in PickStart: typed texts are saved into the members before the picked end is
    // shown over them.
    dialog.UpdateData(TRUE);
    LibraryPickTexts pick;
    if (!PickFromHostCoordLibrary(&dialog, pick))
        return;
    SetEnd(pick);
    dialog.UpdateData(FALSE);
}

bool CLineEditTexts::CheckNumbers(CDialog &dialog, const int (&ids)[7]) const {
    // Runs parallel to ids, so both must keep the order start x, y, h, end x, y, h, mileage. The
    // loop stops at the first text refused, so one field is dealt with at a time.
    const CString *texts[] = {&m_strStartX, &m_strStartY, &m_strStartH, &m_strEndX,
                              &m_strEndY,   &m_strEndH,   &m_strMileage};
    for (int i = 0; i < 7; ++i)
        if (!AcceptTypedCoordinate(dialog, ids[i], *texts[i]))
            return false;
    return true;
}

bool CLineEditTexts::CheckLength(CDialog &dialog, const int (&ids)[4]) const {
    // Measures the line as Line() would store it, with trimmed names and full numbers rather than
    // the shown texts. The numbers should therefore have passed CheckNumbers first.
    return AcceptLineLength(dialog, stakefiles::LibraryLineExcess(Line()),
                            {{ids[0], &m_strStartName},
                             {ids[1], &m_strStartCode},
                             {ids[2], &m_strEndName},
                             {ids[3], &m_strEndCode}});
}

bool CLineEditTexts::CheckNames(CDialog &dialog, int startId, int endId) const {
    // The end name is looked at only once the start name has passed, so a single OK raises at most
    // one complaint about names.
    return AcceptTypedPointName(dialog, startId, m_strStartName) &&
           AcceptTypedPointName(dialog, endId, m_strEndName);
}

void CLineEditTexts::Exchange(CDataExchange *dx, const int (&ids)[11]) {
    // Pairs with ids by position, in the order name, x, y, h, code for each end and then the
    // mileage. A swapped id would put a text into the wrong field without an error. The direction,
    // to or from the controls, comes from dx.
    CString *texts[] = {&m_strStartName, &m_strStartX,  &m_strStartY, &m_strStartH,
                        &m_strStartCode, &m_strEndName, &m_strEndX,   &m_strEndY,
                        &m_strEndH,      &m_strEndCode, &m_strMileage};
    for (int i = 0; i < 11; ++i)
        DDX_Text(dx, ids[i], *texts[i]);
}

BEGIN_MESSAGE_MAP(CStakeLineEditDlg, CDialog)
ON_BN_CLICKED(IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(IDC_PICK_END, OnPickEnd)
END_MESSAGE_MAP()

CStakeLineEditDlg::CStakeLineEditDlg(bool add, CWnd *parent) : CDialog(add ? IDD_ADD : IDD_EDIT, parent) {
    // The library also passes true when it inserts a line, so an inserted line starts with the
    // same codes and mileage as an added one. For an edit the texts come from SetLine.
    if (add) {
        m_strStartCode = m_strEndCode = L"00000000";
        m_strMileage = L"0.0";
    }
}

BOOL CStakeLineEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

void CStakeLineEditDlg::DoDataExchange(CDataExchange *dx) {
    Exchange(dx, {IDC_START_NAME, IDC_START_X, IDC_START_Y, IDC_START_H, IDC_START_CODE, IDC_END_NAME,
                  IDC_END_X, IDC_END_Y, IDC_END_H, IDC_END_CODE, IDC_MILEAGE});
}

void CStakeLineEditDlg::OnOK() {
    // The dialog closes only when every check passes. Names and numbers come before the length
    // check, which builds a line from them.
    if (!UpdateData(TRUE))
        return;
    if (CheckNames(*this, IDC_START_NAME, IDC_END_NAME) &&
        CheckNumbers(*this,
                     {IDC_START_X, IDC_START_Y, IDC_START_H, IDC_END_X, IDC_END_Y, IDC_END_H, IDC_MILEAGE}) &&
        CheckLength(*this, {IDC_START_NAME, IDC_START_CODE, IDC_END_NAME, IDC_END_CODE}))
        EndDialog(IDOK);
}

void CStakeLineEditDlg::OnPickStart() {
    PickStart(*this);
}

void CStakeLineEditDlg::OnPickEnd() {
    PickEnd(*this);
}

// ---- One survey line ----

BEGIN_MESSAGE_MAP(CSurveyLineEditDlg, CDialog)
ON_BN_CLICKED(IDC_PICK_START, OnPickStart)
ON_BN_CLICKED(IDC_PICK_END, OnPickEnd)
ON_BN_CLICKED(IDC_DEFLECT, OnDeflect)
END_MESSAGE_MAP()

CSurveyLineEditDlg::CSurveyLineEditDlg(CWnd *parent) : CDialog(IDD, parent) {
    // Stands only until SetLine or a preset start replaces it.
    m_strMileage = L"0.000";
}

// Only stores the offer; OnInitDialog turns it into texts, so it has to be called before DoModal.
void CSurveyLineEditDlg::SetStartPoint(const CCoordPoint &point, double mileage) {
    m_bPreset = true;
    m_preset = point;
    m_dPresetMileage = mileage;
}

BOOL CSurveyLineEditDlg::OnInitDialog() {
    // The preset must be in the members before CDialog::OnInitDialog, which copies them into the
    // controls. It also replaces the start and mileage that an earlier SetLine put there.
    if (m_bPreset) {
        m_strStartName = m_preset.name;
        ShowNumber(StartX, m_preset.x);
        ShowNumber(StartY, m_preset.y);
        ShowNumber(StartH, m_preset.h);
        m_strStartCode = m_preset.code;
        ShowNumber(Mileage, m_dPresetMileage);
    }
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    // The template's own title stands for adding, so only the other two modes set one. If both
    // flags were set, edit would win the title.
    if (m_bEdit || m_bInsert) {
        SetWindowText(m_bEdit ? L"编辑" : L"插入");
        if (CWnd *deflect = GetDlgItem(IDC_DEFLECT))
            deflect->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CSurveyLineEditDlg::DoDataExchange(CDataExchange *dx) {
    Exchange(dx, {IDC_START_NAME, IDC_START_X, IDC_START_Y, IDC_START_H, IDC_START_CODE, IDC_END_NAME,
                  IDC_END_X, IDC_END_Y, IDC_END_H, IDC_END_CODE, IDC_MILEAGE});
}

void CSurveyLineEditDlg::OnOK() {
    // Same checks in the same order as CStakeLineEditDlg::OnOK, with the ids of this dialog's
    // template. A preset start is checked like typed text.
    if (!UpdateData(TRUE))
        return;
    if (CheckNames(*this, IDC_START_NAME, IDC_END_NAME) &&
        CheckNumbers(*this,
                     {IDC_START_X, IDC_START_Y, IDC_START_H, IDC_END_X, IDC_END_Y, IDC_END_H, IDC_MILEAGE}) &&
        CheckLength(*this, {IDC_START_NAME, IDC_START_CODE, IDC_END_NAME, IDC_END_CODE}))
        EndDialog(IDOK);
}

void CSurveyLineEditDlg::OnPickStart() {
    PickStart(*this);
}

void CSurveyLineEditDlg::OnPickEnd() {
    PickEnd(*this);
}

void CSurveyLineEditDlg::OnDeflect() {
    // Keeps what was typed in the other fields, since UpdateData(FALSE) below rewrites them all.
    UpdateData(TRUE);
    CDeflectPointDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // Only x and y of the end change; its name, height and code stay as typed. The line later
    // takes the number from this text, so a result of 512.34567 is stored as 512.346.
    m_strEndX = stake_line_lib_dlg::Fixed3(dlg.m_dResultX);
    m_strEndY = stake_line_lib_dlg::Fixed3(dlg.m_dResultY);
    UpdateData(FALSE);
}

// ---- The library ----

BEGIN_MESSAGE_MAP(CStakeLineLibDlg, CDialog)
ON_NOTIFY(LVN_GETDISPINFO, IDC_LIST, OnGetDispInfo)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_EDIT, OnEdit)
ON_BN_CLICKED(IDC_INSERT, OnInsert)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_BN_CLICKED(IDC_OPEN, OnOpen)
ON_BN_CLICKED(IDC_SAVE, OnSave)
END_MESSAGE_MAP()

CStakeLineLibDlg::CStakeLineLibDlg(CWnd *parent, LineLibraryKind kind)
    : CDialog(kind == LineLibraryKind::Survey ? SurveyLineLibDlgIds::IDD : IDD, parent), m_kind(kind) {}

// Comes without a dot: Filter adds "*." in front, and OnInitDialog puts it after the dot already
// in the job's file name.
const wchar_t *CStakeLineLibDlg::Extension() const {
    return m_kind == LineLibraryKind::Survey ? L"rnb" : L"lnb";
}

CString CStakeLineLibDlg::Filter() const {
    return CString(L"*.") + Extension();
}

// The heights are left unnamed because they do not count: from (0, 0, 0) to (30, 40, 25) the
// length is 50.
double CStakeLineLibDlg::LineLength(double x1, double y1, double, double x2, double y2, double) {
    return std::hypot(x2 - x1, y2 - y1);
}

void CStakeLineLibDlg::DoDataExchange(CDataExchange *dx) {
    // Binds just the list. The path field is written by ShowPath, so an UpdateData call here moves
    // no text.
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CStakeLineLibDlg::OnInitDialog() {
    // Must come before any use of m_list, which is bound to its control during this call.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    m_list.InsertColumn(0, L"线名", LVCFMT_CENTER, 110);
    m_list.InsertColumn(1, L"起点里程", LVCFMT_CENTER, 100);
    m_list.InsertColumn(2, L"线长", LVCFMT_CENTER, 100);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The two flags describe this run of the dialog only. m_nSelectedIndex is not reset, because
    // the caller uses it to pass in a row.
    m_bChanged = 0;
    m_bSelected = 0;
    m_strFilePath.Trim();
    // Without a path from the caller, the library sits beside the job under the job's name.
    // Cutting three characters keeps the dot: "site.abc" becomes "site." and then "site.lnb" or
    // "site.rnb". A shorter job name leaves the path empty.
    if (m_strFilePath.IsEmpty() && ScreenHost()) {
        const CString &job = ScreenHost()->GetProjectFileName();
        if (job.GetLength() >= 3)
            m_strFilePath = ScreenHost()->GetJobFolder() + job.Left(job.GetLength() - 3) + Extension();
    }
    // A missing file is no error: the list starts empty and the path stays as the place to write
    // to.
    if (platform::FileExists(m_strFilePath))
        ReadLineFile(m_strFilePath);
    // Has to follow the reading, as the row count is known only then. An index of -1, or one past
    // the end of a file that has become shorter, selects nothing.
    if (m_nSelectedIndex >= 0 && m_nSelectedIndex < m_list.GetItemCount()) {
        m_list.SetItemState(m_nSelectedIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(m_nSelectedIndex, FALSE);
        m_list.SetFocus();
    }
    ShowPath();
    return TRUE;
}

void CStakeLineLibDlg::ShowPath() {
    SetDlgItemText(IDC_PATH, m_strFilePath);
}

int CStakeLineLibDlg::FirstSelected() const {
    // Starting at -1 includes row 0 in the search. The result is -1 with no selection, and the
    // topmost row when several are selected.
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

CString CStakeLineLibDlg::CellText(int row, int column) const {
    // The list may ask for a row while the vectors are already shorter than its own count, as in
    // ClearLines and OnDelete; such a row gets an empty text.
    if (row < 0 || row >= int(m_lines.size()) || row >= int(m_rowTexts.size()))
        return CString();
    const CStakeLine &l = m_lines[std::size_t(row)];
    // Null for a line as read from a file, which then falls back to "%.4f" in both number columns.
    // A length of 50 shows as "50.0000" there and as "50.000" after an add.
    const RowTexts *texts = m_rowTexts[std::size_t(row)].get();
    switch (column) {
    case 0:
        return l.start.name + L"-" + l.end.name;
    case 1:
        return texts ? texts->mileage : FormatString(L"%.4f", l.dStartMileage);
    case 2:
        return FormatString(texts ? texts->lengthFormat : L"%.4f",
                            LineLength(l.start.x, l.start.y, l.start.h, l.end.x, l.end.y, l.end.h));
    default:
        return CString();
    }
}

void CStakeLineLibDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    // Texts are made on demand from m_lines and m_rowTexts, so a change to either shows up at the
    // next repaint of the row.
    AnswerDispInfo(hdr, [this](int row, int column) { return CellText(row, column); });
    *result = 0;
}

// Keeps lengthFormat as a bare pointer, so it must outlive the row; the callers pass string
// literals, each with one floating-point conversion.
void CStakeLineLibDlg::SetRowTexts(int row, const CString &mileage, const wchar_t *lengthFormat) {
    m_rowTexts[std::size_t(row)] = std::make_unique<RowTexts>(RowTexts{mileage, lengthFormat});
    // The list does not notice that a text it fetched earlier has changed, so the row has to be
    // redrawn. The line itself must be stored before this call.
    m_list.RedrawItems(row, row);
}

void CStakeLineLibDlg::InsertLine(int at, const CStakeLine &line, const CString &mileage,
                                  const wchar_t *lengthFormat) {
    // Needs at between 0 and the number of lines; the upper end appends. Both vectors grow before
    // the list does, so that the new row already has its texts when the list asks for them.
    m_lines.insert(m_lines.begin() + at, line);
    m_rowTexts.insert(m_rowTexts.begin() + at, std::make_unique<RowTexts>(RowTexts{mileage, lengthFormat}));
    m_list.InsertItem(at, nullptr);
}

void CStakeLineLibDlg::ClearLines() {
    // Data first and list last; CellText answers with empty texts in between. The file path stays,
    // and setting m_bChanged is left to the caller.
    m_lines.clear();
    m_rowTexts.clear();
    m_list.DeleteAllItems();
}

bool CStakeLineLibDlg::ReadLineFile(const CString &path) {
    std::string bytes;
    // Leaves before anything is touched, so a file that cannot be loaded does not disturb the
    // lines already there.
    if (!stakefiles::LoadFile(path, bytes))
        return false;
    stakefiles::StakeLines read = stakefiles::ReadStakeLinesWithoutTexts(bytes);
    // Read names and codes are turned as the storage dialogs turn typed ones (',' and '"' full-width).
    ImportedTexts texts;
    for (CStakeLine &line : read.lines) {
        texts.KeepBlanks(line.start);
        texts.KeepBlanks(line.end);
    }
    // Adds a null entry for each line read: 3 rows there and 5 read give 8, the last 5 null. It
    // must come before the move below, after which read.lines no longer gives the count.
    m_rowTexts.resize(m_rowTexts.size() + read.lines.size());
    // An empty library takes over the whole vector at once; otherwise the lines are moved one by
    // one behind those there.
    if (m_lines.empty())
        m_lines = std::move(read.lines);
    else
        m_lines.insert(m_lines.end(), std::make_move_iterator(read.lines.begin()),
                       std::make_move_iterator(read.lines.end()));
    // With an owner-data list the total count is all it needs; no item is inserted per line.
    m_list.SetItemCount(int(m_lines.size()));
    // Lines that could not be read do not undo the others: those stay in the list, and the result
    // is still true.
    if (!read.unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(read.unread), L"提示", MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(texts.Changed());
    return true;
}

bool CStakeLineLibDlg::WriteLineFile() {
    // Shows the wait cursor until the function returns.
    CWaitCursor wait;
    if (stakefiles::SaveLineFile(m_strFilePath, m_lines)) {
        if (m_kind == LineLibraryKind::Survey)
            platform::ShowMessageBox(L"保存成功", L"", MB_OK);
        return true;
    }
    platform::ShowMessageBox(stakefiles::WriteFailedText(m_strFilePath), L"提示", MB_OK | MB_ICONWARNING);
    return false;
}

void CStakeLineLibDlg::OnAdd() {
    if (m_kind == LineLibraryKind::Survey) {
        CSurveyLineEditDlg dlg(this);
        // The new line goes on from the last: its end, at the last line's mileage plus its length.
        if (!m_lines.empty()) {
            // This reference points into m_lines and ends with the block, before InsertLine can
            // move the vector's contents.
            const CStakeLine &last = m_lines.back();
            // A last line from (0, 0) to (30, 40) with start mileage 100 has length 50, so the new
            // line is offered a start at (30, 40) with mileage 150.
            dlg.SetStartPoint(last.end,
                              last.dStartMileage + LineLength(last.start.x, last.start.y, last.start.h,
                                                              last.end.x, last.end.y, last.end.h));
        }
        if (dlg.DoModal() != IDOK)
            return;
        // The row keeps the mileage as typed, such as "0.0", while the line holds the number read
        // from it.
        InsertLine(int(m_lines.size()), dlg.Line(), dlg.m_strMileage, L"%.3f");
        m_bChanged = 1;
        return;
    }
    CStakeLineEditDlg dlg(true, this);
    if (dlg.DoModal() != IDOK)
        return;
    InsertLine(int(m_lines.size()), dlg.Line(), dlg.m_strMileage, L"%.3f");
    m_bChanged = 1;
}

void CStakeLineLibDlg::OnEdit() {
    const int row = FirstSelected();
    // In the stake-out library the button simply does nothing without a selection; the survey
    // library says why.
    if (row < 0) {
        if (m_kind == LineLibraryKind::Survey)
            platform::ShowMessageBox(L"没有选中需要编辑的线，请先选择！", L"提示",
                                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_kind == LineLibraryKind::Survey) {
        CSurveyLineEditDlg dlg(this);
        dlg.SetEditMode();
        dlg.SetLine(m_lines[std::size_t(row)]);
        if (dlg.DoModal() != IDOK)
            return;
        m_bChanged = 1;
        // Stored before SetRowTexts, which redraws the row from m_lines. The shown mileage can
        // lose a digit though the number does not: 12.34567 as read shows "12.3457", and after an
        // edit that leaves it alone "12.346".
        m_lines[std::size_t(row)] = dlg.Line();
        SetRowTexts(row, dlg.m_strMileage, L"%.4f");
        return;
    }
    CStakeLineEditDlg dlg(false, this);
    dlg.SetLine(m_lines[std::size_t(row)]);
    if (dlg.DoModal() != IDOK)
        return;
    m_bChanged = 1;
    m_lines[std::size_t(row)] = dlg.Line();
    SetRowTexts(row, dlg.m_strMileage, L"%.4f");
}

void CStakeLineLibDlg::OnInsert() {
    const int selected = FirstSelected();
    // The new line goes above the selected one: with row 2 selected it becomes row 2 and the old
    // one row 3. Without a selection it goes to the end.
    const int at = selected < 0 ? int(m_lines.size()) : selected;
    if (m_kind == LineLibraryKind::Survey) {
        CSurveyLineEditDlg dlg(this);
        // Unlike OnAdd, no start point is offered, even when the line lands at the end.
        dlg.SetInsertMode();
        if (dlg.DoModal() != IDOK)
            return;
        InsertLine(at, dlg.Line(), dlg.m_strMileage, L"%.4f");
        m_bChanged = 1;
        return;
    }
    // There is no insert template for stake-out lines, so the add dialog is used with its title
    // and its preset codes and mileage.
    CStakeLineEditDlg dlg(true, this);
    if (dlg.DoModal() != IDOK)
        return;
    InsertLine(at, dlg.Line(), dlg.m_strMileage, L"%.4f");
    m_bChanged = 1;
}

void CStakeLineLibDlg::OnDelete() {
    const int row = FirstSelected();
    if (m_lines.empty() || row < 0)
        return;
    if (!stake_line_lib_dlg::Ask(L"确实要删除该项吗?", L"提示", MB_YESNO))
        return;
    m_bChanged = 1;
    // The same index goes from both vectors; erasing from one alone would give every later row its
    // neighbour's mileage text.
    m_lines.erase(m_lines.begin() + row);
    m_rowTexts.erase(m_rowTexts.begin() + row);
    m_list.DeleteItem(row);
}

void CStakeLineLibDlg::OnClear() {
    if (m_lines.empty())
        return;
    if (stake_line_lib_dlg::Ask(L"确实要清除所有数据吗?", L"提示", MB_YESNO))
        ClearLines();
    m_bChanged = 1;
}

void CStakeLineLibDlg::OnOpen() {
    CFileOpenDlg open(this);
    open.AddFilter(Filter());
    if (ScreenHost())
        open.SetInitialPath(ScreenHost()->GetJobFolder());
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    const CString path = open.GetPathName();
    CKorvelFileOpenModeDlg mode(this);
    mode.DoModal();
    // The choice is read from m_nAnswer, not from DoModal. An answer other than overwrite or
    // append leaves the library as it was.
    if (mode.m_nAnswer == CFileOpenModeDlg::kOverwrite) {
        if (!stake_line_lib_dlg::Ask(L"确实要覆盖吗?", L"打开数据文件", MB_OKCANCEL))
            return;
        // Only after consent are the old lines dropped and the new path taken, so a cancel here
        // keeps both.
        ClearLines();
        m_strFilePath = path;
        ShowPath();
        ReadLineFile(path);
    } else if (mode.m_nAnswer == CFileOpenModeDlg::kAppend) {
        // An append does not take over the path, so later writes still go to the library's own
        // file and not to the one just read.
        if (stake_line_lib_dlg::Ask(L"确实要追加吗?", L"打开数据文件", MB_OKCANCEL))
            ReadLineFile(path);
    }
}

void CStakeLineLibDlg::OnSave() {
    CFileSaveDlg save(this);
    save.SetFilter(Filter());
    if (ScreenHost())
        save.SetInitialPath(ScreenHost()->GetJobFolder());
    if (save.DoModal() != IDOK || save.GetPathName().IsEmpty())
        return;
    // The chosen file becomes the library's path from here on: later writes go to it, and
    // GetFilePath returns it.
    m_strFilePath = save.GetPathName();
    ShowPath();
    WriteLineFile();
}

void CStakeLineLibDlg::OnOK() {
    UpdateData(TRUE);
    // The selection is recorded before the file is written. With no row selected m_nSelectedIndex
    // keeps its value, so the caller should look at m_bSelected first.
    const int row = FirstSelected();
    if (row >= 0) {
        m_nSelectedIndex = row;
        m_bSelected = 1;
    } else if (!m_bSelected && !stake_line_lib_dlg::Ask(L"没有选中任何线，确定退出吗?", L"提示", MB_YESNO)) {
        return;
    }
    // An unchanged library skips the write entirely, so the file on disk is not touched.
    if (m_bChanged && !WriteLineFile())
        return; // the surveyor may save elsewhere or cancel
    EndDialog(IDOK);
}

void AddLineFieldColumns(platform::DialogTemplate &dialog, const LineFieldColumns &columns) {
    for (int side = 0; side < 2; ++side) {
        // The columns start at x = 2 and x = 93. With rowHeight 15 the five rows start at y = 2,
        // 17, 32, 47 and 62.
        const int x = 2 + 91 * side;
        for (int r = 0; r < 5; ++r) {
            const int y = 2 + columns.rowHeight * r;
            // The name field is narrower to make room for the pick button: it ends at x + 71 and
            // the button runs from x + 73 to x + 87, where the wider fields end too.
            const int width = r == 0 ? 40 : 56;
            dialog.controls.push_back(
                {WC_STATIC, columns.captions[side][r], IDC_LABEL, x, y + 2, 30, 10, SS_LEFT});
            dialog.controls.push_back({WC_EDIT, L"", UINT(columns.ids[side][r]), x + 31, y, width,
                                       columns.rowHeight - 3, platform::kEditStyle});
        }
        dialog.controls.push_back({WC_BUTTON, L"库", UINT(columns.pickIds[side]), x + 73, 2, 14,
                                   columns.rowHeight - 3, BS_PUSHBUTTON});
    }
}

namespace {

namespace stake_line_lib_dlg {

platform::DialogTemplate SurveyLineEditTemplate() {
    using E = SurveyLineEditDlgIds;
    platform::DialogTemplate edit{E::IDD,    L"增加", 0, 0, 184, 122, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  L"System", 8,       {}};
    AddLineFieldColumns(edit, SurveyLineColumns<E>(15));
    // Sits in the right half, under the end's column, as it fills in the end point. The fields
    // above end at y = 74.
    edit.controls.push_back({WC_BUTTON, L"微导", UINT(E::IDC_DEFLECT), 150, 77, 30, 14, BS_PUSHBUTTON});
    edit.controls.push_back({WC_STATIC, L"起点里程", IDC_LABEL, 2, 81, 36, 10, SS_LEFT});
    edit.controls.push_back({WC_EDIT, L"", UINT(E::IDC_MILEAGE), 39, 79, 56, 12, platform::kEditStyle});
    edit.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 100, 44, 15, BS_DEFPUSHBUTTON});
    edit.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 100, 44, 15, BS_PUSHBUTTON});
    return edit;
}

} // namespace stake_line_lib_dlg

} // namespace

void RegisterStakeLineLibDialogs() {
    using L = StakeLineLibDlgIds;
    using E = StakeLineEditDlgIds;
    platform::DialogTemplate lib{L::IDD, L"放样线坐标库",       0,         0, 184,
                                 137,    WS_POPUP | WS_CAPTION, L"System", 8, {}};
    // LVS_OWNERDATA makes the list fetch its texts through OnGetDispInfo, and SetItemCount set its
    // number of rows. Several rows can be selected, as LVS_SINGLESEL is not given.
    lib.controls.push_back({WC_LISTVIEW, L"", UINT(L::IDC_LIST), 1, 1, 182, 70,
                            LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER});
    lib.controls.push_back({WC_EDIT, L"", UINT(L::IDC_PATH), 1, 73, 182, 12, platform::kReadOnlyEditStyle});
    // The position in the table is the position on screen, 37 units apart across and 17 down: the
    // last button of the first row spans x = 149 to 183. The null caption fills the unused tenth
    // place and is skipped.
    const struct {
        int id;
        const wchar_t *caption;
    } buttons[2][5] = {
        {{L::IDC_ADD, L"增加"},
         {L::IDC_EDIT, L"编辑"},
         {L::IDC_INSERT, L"插入"},
         {L::IDC_DELETE, L"删除"},
         {L::IDC_CLEAR, L"清除"}},
        {{L::IDC_OPEN, L"打开"}, {L::IDC_SAVE, L"保存"}, {IDOK, L"确定"}, {IDCANCEL, L"取消"}, {0, nullptr}}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            if (buttons[r][c].caption)
                lib.controls.push_back({WC_BUTTON, buttons[r][c].caption, UINT(buttons[r][c].id), 1 + 37 * c,
                                        87 + 17 * r, 34, 15,
                                        buttons[r][c].id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON});
    // Copied only once all controls are in, so both libraries have the same layout and control ids
    // and one message map serves them. Just the dialog id and title differ.
    platform::DialogTemplate surveyLib = lib;
    surveyLib.id = SurveyLineLibDlgIds::IDD;
    surveyLib.caption = L"电力线勘测库";
    std::vector<platform::DialogTemplate> dialogs{lib, surveyLib,
                                                  stake_line_lib_dlg::SurveyLineEditTemplate()};
    // Both dialogs are built alike with the same control ids, so CStakeLineEditDlg exchanges and
    // checks its fields the same way in either.
    for (const auto &[id, caption] : {std::pair{E::IDD_ADD, L"增加线"}, std::pair{E::IDD_EDIT, L"编辑线"}}) {
        platform::DialogTemplate edit{id,        caption, 0, 0, 184, 137, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      L"System", 8,       {}};
        // The captions are written out here because the stake-out dialogs name the coordinates and
        // the code differently from SurveyLineColumns; the order of the ids is the same.
        AddLineFieldColumns(
            edit, {{{L"起点名:", L"北坐标:", L"东坐标:", L"高   程:", L"属   性:"},
                    {L"终点名:", L"北坐标:", L"东坐标:", L"高   程:", L"属   性:"}},
                   {{E::IDC_START_NAME, E::IDC_START_X, E::IDC_START_Y, E::IDC_START_H, E::IDC_START_CODE},
                    {E::IDC_END_NAME, E::IDC_END_X, E::IDC_END_Y, E::IDC_END_H, E::IDC_END_CODE}},
                   {E::IDC_PICK_START, E::IDC_PICK_END},
                   15});
        edit.controls.push_back({WC_STATIC, L"起点里程:", IDC_LABEL, 2, 81, 36, 10, SS_LEFT});
        edit.controls.push_back({WC_EDIT, L"", UINT(E::IDC_MILEAGE), 39, 79, 56, 12, platform::kEditStyle});
        edit.controls.push_back({WC_BUTTON, L"确定", IDOK, 40, 100, 44, 15, BS_DEFPUSHBUTTON});
        edit.controls.push_back({WC_BUTTON, L"取消", IDCANCEL, 100, 100, 44, 15, BS_PUSHBUTTON});
        dialogs.push_back(edit);
    }
    platform::DialogResources::Register(dialogs);
}
