/*
 * Collects pairs of common points in a list and solves four or seven transform parameters from
 * them. The base dialog owns the list, which is the only store of the pairs while it is open, and
 * moves it to and from a pair file. The derived dialogs supply the columns, the file reader, the
 * point page and the solver call. Adding or editing sends one row of texts through a modal point
 * page. OK saves changed rows, then hands the rows to Compute, which drops unusable ones, solves,
 * and decides whether the dialog closes.
 */
#include "geodesy/ui/CCalcParamDlgs.h"

#include "common/SettingsRanges.h"
#include "common/ui/CFileOpenDlg.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "geodesy/ui/PickButtonStyle.h"
#include "geodesy/ui/SingularMatrixMessage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"

#include <cmath>
#include <utility>

namespace {

constexpr UINT kPickOnMapIconId = 186;

constexpr const wchar_t *kDeleteQuestion = L"确实要删除该项吗?";
constexpr const wchar_t *kClearQuestion = L"确实要清除所有数据吗?";
constexpr const wchar_t *kSaveQuestion = L"保存修改过的文件吗?";
constexpr const wchar_t *kTooFewFour = L"至少两个公共点方可计算四参数!";
constexpr const wchar_t *kTooFewSeven = L"至少一个公共点方可计算七参数!";
constexpr const wchar_t *kSingularFour = L"公共点重合,无法计算四参数,请检查公共点!";
constexpr const wchar_t *kPairFileError = L"保存点对文件错误,请检查错误!";
// Rows or file lines that hold no pair: numbers joined by ",".
constexpr const wchar_t *kBadRows = L"第%s行坐标不是数字,未参与计算!";
// Rows whose numbers no place can have (as their point page refuses them).
constexpr const wchar_t *kOffRows = L"第%s行坐标超出范围,未参与计算!";
constexpr const wchar_t *kCommaInName = L"点名不可含有逗号，请重新输入!";
constexpr const wchar_t *kBadLines = L"文件第%s行不是完整的点对,已略过!";

void Inform(const wchar_t *text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

bool Ask(const wchar_t *text) {
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Puts commas between the numbers only: {2, 5, 9} gives "2,5,9", and an empty vector gives an
// empty string.
CString NumberList(const std::vector<int> &numbers) {
    CString list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i)
            list += L",";
        list += FormatString(L"%d", numbers[i]);
    }
    return list;
}

// The number in field id, within any map; refused as the data exchange refuses.
void DDX_GridNumber(CDataExchange *dx, int id) {
    // The number goes into a local that is then dropped, so the page's string member keeps the
    // text as typed. Call this only while saving: in the other direction DDX_Text would write the
    // 0.0 into the field.
    double value = 0.0;
    DDX_Text(dx, id, value);
    DDV_MinMaxDouble(dx, value, kGridRange.low, kGridRange.high);
}

// A name going into a column of the pair file: refused where it is typed when it would begin another.
void DDV_PairName(CDataExchange *dx, const CString &name) {
    if (dx->m_bSaveAndValidate && !geodesy::FitsPairColumn(name)) {
        AfxMessageBox(kCommaInName, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// The rows' coordinates as read(row, values) reads them, for each row that is taken (in list order); the
// others are named, each kind in its message, and take no part.
template <typename Read, typename Take>
void TakePairRows(const std::vector<geodesy::PairRow> &rows, Read read, Take take) {
    // Row positions are gathered first and reported after the pass, so at most two messages appear
    // however many rows fail. If rows 2 and 5 are not numeric, one message names "2,5".
    std::vector<int> bad, off;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Six values suit the seven-parameter rows; the four-parameter caller uses the first four.
        // The array lasts for one row, so take has to copy what it needs.
        double v[6];
        switch (read(rows[i], v)) {
        case geodesy::PairCoordinates::Taken:
            take(v);
            break;
        case geodesy::PairCoordinates::NoNumber:
            bad.push_back(int(i) + 1);
            break;
        case geodesy::PairCoordinates::OffRange:
            off.push_back(int(i) + 1);
            break;
        }
    }
    if (!bad.empty())
        Inform(FormatString(kBadRows, NumberList(bad)));
    if (!off.empty())
        Inform(FormatString(kOffRows, NumberList(off)));
}

} // namespace

// ---- The shared list ----

CCalcPairsDlg::CCalcPairsDlg(UINT templateId, ICoordToolHost &host, std::vector<Column> columns,
                             const wchar_t *fileName, const wchar_t *pattern, CWnd *parent)
    : CDialog(templateId, parent), m_host(host), m_columns(std::move(columns)), m_fileName(fileName),
      m_pattern(pattern) {}

void CCalcPairsDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_PATH, m_strPath);
}

// The base call comes first because its data exchange attaches m_list, which the column calls
// need.
BOOL CCalcPairsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_list.InsertColumn(int(c), m_columns[c].title, LVCFMT_CENTER, m_columns[c].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // No separator is added, so the host's folder text has to end with one. A file that does not
    // exist is passed over without a message.
    m_strPath = m_host.GetJobFolder() + m_fileName;
    if (platform::FileExists(m_strPath))
        LoadPairFile(m_strPath);
    // The path was set after the base call had filled the fields, so it has to be shown now.
    UpdateData(FALSE);
    return TRUE;
}

// Column 0 holds the running number, so text c goes into column c + 1. The item must already be in
// the list.
void CCalcPairsDlg::SetRow(int item, const geodesy::PairRow &row) {
    for (std::size_t c = 0; c < row.size(); ++c)
        m_list.SetItemText(item, int(c) + 1, row[c]);
}

// Reads the control afresh on each call and leaves out the number column: the four-parameter list
// has 6 columns and gives rows of 5 texts, the seven-parameter list has 8 and gives 7.
std::vector<geodesy::PairRow> CCalcPairsDlg::Rows() const {
    std::vector<geodesy::PairRow> rows;
    const int columns = int(m_columns.size()) - 1;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        geodesy::PairRow row;
        for (int c = 1; c <= columns; ++c)
            row.push_back(m_list.GetItemText(i, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The search from -1 includes the first row. The result is -1 when nothing is selected, so callers
// test for a negative index.
int CCalcPairsDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

BOOL CCalcPairsDlg::LoadPairFile(const CString &path) {
    geodesy::PairFileContent content;
    m_keptLines.clear(); // of the file before, which a save no longer writes
    if (!ReadFile(path, content))
        return FALSE;
    m_keptLines = std::move(content.keptLines);
    // Inserting at k keeps the file's order and pushes listed rows down: with two rows present and
    // three read, the new ones take indexes 0 to 2 and the old ones move to 3 and 4.
    for (std::size_t k = 0; k < content.rows.size(); ++k) {
        m_list.InsertItem(int(k), FormatString(L"%d", int(k) + 1));
        SetRow(int(k), content.rows[k]);
    }
    // Skipped lines do not make the load fail: the complete pairs are already in the list and the
    // result is still TRUE.
    if (!content.skippedLines.empty())
        Inform(FormatString(kBadLines, NumberList(content.skippedLines)));
    return TRUE;
}

BOOL CCalcPairsDlg::SavePairFile() {
    if (geodesy::WritePairFile(m_strPath, Rows(), m_keptLines))
        return TRUE;
    Inform(kPairFileError);
    return FALSE;
}

// The page starts with one empty text per column after the number. Nothing enters the list until
// the page is confirmed.
void CCalcPairsDlg::OnAdd() {
    geodesy::PairRow row(m_columns.size() - 1);
    if (!RunPointPage(row))
        return;
    const int count = m_list.GetItemCount();
    m_list.InsertItem(count, FormatString(L"%d", count + 1));
    SetRow(count, row);
    m_nModified = 1;
}

// The page works on a copy of the row, so cancelling it leaves the list and m_nModified alone.
void CCalcPairsDlg::OnEdit() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    geodesy::PairRow row = Rows()[std::size_t(item)];
    if (!RunPointPage(row))
        return;
    SetRow(item, row);
    m_nModified = 1;
}

// Only the first selected row is removed. The selection is tested before the question, so nothing
// is asked when no row is selected.
void CCalcPairsDlg::OnDelete() {
    const int item = FirstSelected();
    if (item < 0 || !Ask(kDeleteQuestion))
        return;
    m_nModified = 1;
    m_list.DeleteItem(item);
}

void CCalcPairsDlg::OnClear() {
    if (m_list.GetItemCount() > 0 && Ask(kClearQuestion))
        m_list.DeleteAllItems();
    m_nModified = 1;
}

void CCalcPairsDlg::OnOpen() {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(m_pattern);
    dlg.SetInitialPath(m_host.GetJobFolder());
    if (dlg.DoModal() == IDOK) {
        m_strPath = dlg.GetPathName();
        if (!m_strPath.IsEmpty())
            LoadPairFile(m_strPath);
    }
    UpdateData(FALSE);
}

// Closing is left to Compute, so pairs that cannot be solved can stay open for correction. The
// computation uses the list itself and runs even when the save before it fails.
void CCalcPairsDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_nModified)
        SavePairFile();
    // Cleared before each attempt, so a result from an earlier run of the same dialog object is
    // not taken for this one's.
    m_bSolved = false;
    Compute(Rows());
}

// The path field is read first so that the save uses its current text. The dialog closes whatever
// the answer or the outcome of the write.
void CCalcPairsDlg::OnCancel() {
    UpdateData(TRUE);
    if (m_nModified && Ask(kSaveQuestion))
        SavePairFile();
    EndDialog(IDCANCEL);
}

// ---- "计算四参数" ----

BEGIN_MESSAGE_MAP(CCalcFourParamDlg, CDialog)
ON_BN_CLICKED(CCalcPairsDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CCalcPairsDlg::IDC_DELETE, OnDelete)
ON_BN_CLICKED(CCalcPairsDlg::IDC_EDIT, OnEdit)
ON_BN_CLICKED(CCalcPairsDlg::IDC_CLEAR, OnClear)
ON_BN_CLICKED(CCalcFourParamDlg::IDC_OPEN, OnOpen)
END_MESSAGE_MAP()

CCalcFourParamDlg::CCalcFourParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcPairsDlg(IDD, host,
                    {{L"序号", 50},
                     {L"点名", 60},
                     {L"转换前北坐标", 100},
                     {L"转换前东坐标", 100},
                     {L"转换后北坐标", 100},
                     {L"转换后东坐标", 100}},
                    L"CalFour.fou", L"*.fou", parent) {}

BOOL CCalcFourParamDlg::ReadFile(const CString &path, geodesy::PairFileContent &content) const {
    return geodesy::ReadFourPairFile(path, content);
}

// The indexes follow the list's columns after the number, so a change of column order has to be
// made here too. The row must hold five texts and is replaced only when the page is confirmed.
bool CCalcFourParamDlg::RunPointPage(geodesy::PairRow &row) {
    CFourParamPointDlg page(m_host, this);
    page.m_strName = row[0];
    page.m_strBeforeNorth = row[1];
    page.m_strBeforeEast = row[2];
    page.m_strAfterNorth = row[3];
    page.m_strAfterEast = row[4];
    if (page.DoModal() != IDOK)
        return false;
    row = {page.m_strName, page.m_strBeforeNorth, page.m_strBeforeEast, page.m_strAfterNorth,
           page.m_strAfterEast};
    return true;
}

// Too few pairs also ends the dialog with IDOK, but with m_bSolved still false, so a caller has to
// test m_bSolved and not just the return code. A singular set or a scale out of range leaves the
// dialog open so the pairs can be changed.
void CCalcFourParamDlg::Compute(const std::vector<geodesy::PairRow> &rows) {
    std::vector<FourParamPair> pairs;
    // Only accepted rows get here: four listed rows of which three are unreadable arrive as one
    // pair, one short of the two that the message asks for.
    TakePairRows(rows, geodesy::FourPairCoordinates, [&](const double *v) {
        pairs.push_back({v[0], v[1], v[2], v[3], 0, 0, 0, 0});
    });
    switch (geodesy::SolveFourParamSet(std::move(pairs), m_result)) {
    case geodesy::SolveStatus::TooFewPairs:
        Inform(kTooFewFour);
        EndDialog(IDOK);
        return;
    case geodesy::SolveStatus::Singular:
        Inform(kSingularFour);
        return;
    case geodesy::SolveStatus::ScaleOutOfRange:
        Inform(geodesy::kFourScaleOutOfRangeText);
        return;
    case geodesy::SolveStatus::Solved:
        m_bSolved = true;
        EndDialog(IDOK);
        return;
    }
}

// ---- "计算七参数" ----

BEGIN_MESSAGE_MAP(CCalcSevenParamDlg, CDialog)
ON_BN_CLICKED(CCalcPairsDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CCalcPairsDlg::IDC_DELETE, OnDelete)
ON_BN_CLICKED(CCalcPairsDlg::IDC_EDIT, OnEdit)
ON_BN_CLICKED(CCalcPairsDlg::IDC_CLEAR, OnClear)
ON_BN_CLICKED(CCalcSevenParamDlg::IDC_OPEN, OnOpen)
END_MESSAGE_MAP()

CCalcSevenParamDlg::CCalcSevenParamDlg(ICoordToolHost &host, CWnd *parent)
    : CCalcPairsDlg(IDD, host,
                    {{L"序号", 50},
                     {L"点名", 60},
                     {L"大地坐标B", 100},
                     {L"大地坐标L", 100},
                     {L"大地高H", 60},
                     {L"平面坐标X", 100},
                     {L"平面坐标Y", 100},
                     {L"高程H", 60}},
                    L"CalSeven.sev", L"*.sev", parent) {}

BOOL CCalcSevenParamDlg::ReadFile(const CString &path, geodesy::PairFileContent &content) const {
    return geodesy::ReadSevenPairFile(path, content);
}

// The pointer array ties each column to a page member by position, so a new column needs its entry
// at the same place. A row of more than seven texts would run past the array.
bool CCalcSevenParamDlg::RunPointPage(geodesy::PairRow &row) {
    CSevenParamPointDlg page(m_host, this);
    CString *fields[] = {&page.m_strName, &page.m_strB, &page.m_strL,     &page.m_strH,
                         &page.m_strX,    &page.m_strY, &page.m_strLocalH};
    for (std::size_t c = 0; c < row.size(); ++c)
        *fields[c] = row[c];
    if (page.DoModal() != IDOK)
        return false;
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = *fields[c];
    return true;
}

// As with four parameters, too few pairs closes the dialog with IDOK and m_bSolved false, while a
// singular system leaves it open.
void CCalcSevenParamDlg::Compute(const std::vector<geodesy::PairRow> &rows) {
    std::vector<geodesy::SevenParamPoint> points;
    TakePairRows(rows, geodesy::SevenPairCoordinates, [&](const double *v) {
        points.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    });
    // The points become solver pairs under the coordinate system settings the host returns at this
    // moment, so the result depends on those settings as well as on the list.
    switch (geodesy::SolveSevenParamSet(geodesy::SevenParamPairsOf(m_host.GetCoordSysParam(), points),
                                        m_result)) {
    case geodesy::SolveStatus::TooFewPairs:
        Inform(kTooFewSeven);
        EndDialog(IDOK);
        return;
    case geodesy::SolveStatus::Singular:
    case geodesy::SolveStatus::ScaleOutOfRange: // (seven parameters keep a scale of their own)
        ShowSingularMatrixMessage();
        return;
    case geodesy::SolveStatus::Solved:
        // The scale is kept to 15 decimals.
        m_result.m = _wtof(FormatString(L"%.15f", m_result.m));
        m_bSolved = true;
        EndDialog(IDOK);
        return;
    }
}

// ---- Point pages ----

BEGIN_MESSAGE_MAP(CFourParamPointDlg, CDialog)
ON_BN_CLICKED(CFourParamPointDlg::IDC_BEFORE_LIBRARY, OnBeforeLibrary)
ON_BN_CLICKED(CFourParamPointDlg::IDC_BEFORE_MAP, OnBeforeMap)
ON_BN_CLICKED(CFourParamPointDlg::IDC_AFTER_LIBRARY, OnAfterLibrary)
ON_BN_CLICKED(CFourParamPointDlg::IDC_AFTER_MAP, OnAfterMap)
END_MESSAGE_MAP()

CFourParamPointDlg::CFourParamPointDlg(ICoordToolHost &host, CWnd *parent)
    : CDialog(IDD, parent), m_host(host) {}

void CFourParamPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_BEFORE_LIBRARY, m_btnBeforeLibrary);
    DDX_Control(dx, IDC_BEFORE_MAP, m_btnBeforeMap);
    DDX_Control(dx, IDC_AFTER_LIBRARY, m_btnAfterLibrary);
    DDX_Control(dx, IDC_AFTER_MAP, m_btnAfterMap);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDV_PairName(dx, m_strName);
    DDX_Text(dx, IDC_BEFORE_NORTH, m_strBeforeNorth);
    DDX_Text(dx, IDC_BEFORE_EAST, m_strBeforeEast);
    DDX_Text(dx, IDC_AFTER_NORTH, m_strAfterNorth);
    DDX_Text(dx, IDC_AFTER_EAST, m_strAfterEast);
    // The pair goes into the pair file as four grid places, each one number within any map. A place not
    // typed yet stays empty (the pair is completed later; until then the computation leaves it out).
    if (dx->m_bSaveAndValidate) {
        const CString *typed[] = {&m_strBeforeNorth, &m_strBeforeEast, &m_strAfterNorth, &m_strAfterEast};
        const int ids[] = {IDC_BEFORE_NORTH, IDC_BEFORE_EAST, IDC_AFTER_NORTH, IDC_AFTER_EAST};
        // A copy is trimmed because Trim changes the string it is called on, and the member has to
        // keep the typed text. A field of blanks counts as empty.
        for (int i = 0; i < 4; ++i)
            if (!CString(*typed[i]).Trim().IsEmpty())
                DDX_GridNumber(dx, ids[i]);
    }
}

// Without point libraries the library buttons stay visible but disabled; without a map pick the
// map buttons are hidden as well.
BOOL CFourParamPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CFlatButton *button : {&m_btnBeforeLibrary, &m_btnAfterLibrary}) {
        coordtool::StylePickButton(*button, *this);
        button->EnableWindow(m_host.HasPointLibraries());
    }
    for (CFlatButton *button : {&m_btnBeforeMap, &m_btnAfterMap}) {
        coordtool::StylePickButton(*button, *this);
        button->SetIcon(kPickOnMapIconId, coordtool::kPickIconWidth, coordtool::kPickIconHeight);
        button->EnableWindow(m_host.HasMapPick());
        if (!m_host.HasMapPick())
            button->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// The first flag selects the source, the second the side that is filled. Only a pick for the
// before side sets the name, so picking the after point does not rename the pair.
void CFourParamPointDlg::Pick(bool map, bool before) {
    // Typed text is taken into the members first, because the closing UpdateData(FALSE) rewrites
    // the fields from them.
    UpdateData(TRUE);
    LibraryPointPick point;
    if (map ? !m_host.PickMapPoint(this, point) : !m_host.PickLibraryPoint(PointLibrary::Grid, this, point))
        return;
    if (before) {
        m_strName = point.name;
        m_strBeforeNorth = point.first;
        m_strBeforeEast = point.second;
    } else {
        m_strAfterNorth = point.first;
        m_strAfterEast = point.second;
    }
    UpdateData(FALSE);
}

void CFourParamPointDlg::OnBeforeLibrary() {
    Pick(false, true);
}
void CFourParamPointDlg::OnBeforeMap() {
    Pick(true, true);
}
void CFourParamPointDlg::OnAfterLibrary() {
    Pick(false, false);
}
void CFourParamPointDlg::OnAfterMap() {
    Pick(true, false);
}

BEGIN_MESSAGE_MAP(CSevenParamPointDlg, CDialog)
ON_BN_CLICKED(CSevenParamPointDlg::IDC_GEODETIC_LIBRARY, OnGeodeticLibrary)
ON_BN_CLICKED(CSevenParamPointDlg::IDC_GRID_LIBRARY, OnGridLibrary)
ON_BN_CLICKED(CSevenParamPointDlg::IDC_MAP, OnMap)
END_MESSAGE_MAP()

CSevenParamPointDlg::CSevenParamPointDlg(ICoordToolHost &host, CWnd *parent)
    : CDialog(IDD, parent), m_host(host) {}

void CSevenParamPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_GEODETIC_LIBRARY, m_btnGeodetic);
    DDX_Control(dx, IDC_GRID_LIBRARY, m_btnGrid);
    DDX_Control(dx, IDC_MAP, m_btnMap);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDV_PairName(dx, m_strName);
    DDX_Text(dx, IDC_B, m_strB);
    DDX_Text(dx, IDC_L, m_strL);
    DDX_Text(dx, IDC_H, m_strH);
    DDX_Text(dx, IDC_X, m_strX);
    DDX_Text(dx, IDC_Y, m_strY);
    DDX_Text(dx, IDC_LOCAL_H, m_strLocalH);
    // The pair goes into the pair file, whose reader leaves out a line that is not all numbers: a latitude
    // within 90 and a longitude within 180 degrees (packed, minutes and seconds up to 60), heights and grid
    // places within any map.
    if (dx->m_bSaveAndValidate) {
        // One local takes each field in turn while the string members keep the typed text. A
        // latitude of 30.75 is within range but refused, since packed it names 75 minutes; 30.45
        // passes as 45 minutes. Unlike on the four-parameter page, blank fields are not skipped.
        double value = 0.0;
        DDX_Text(dx, IDC_B, value);
        DDV_PackedDegrees(dx, value, geodesy::kMaxLatitudeDeg);
        DDX_Text(dx, IDC_L, value);
        DDV_PackedDegrees(dx, value, geodesy::kMaxLongitudeDeg);
        for (int id : {IDC_H, IDC_X, IDC_Y, IDC_LOCAL_H})
            DDX_GridNumber(dx, id);
    }
}

BOOL CSevenParamPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CFlatButton *button : {&m_btnGeodetic, &m_btnGrid, &m_btnMap}) {
        coordtool::StylePickButton(*button, *this);
        // For the map button this state is replaced after the loop by the map pick test, so the
        // loop has to run first.
        button->EnableWindow(m_host.HasPointLibraries());
    }
    m_btnMap.SetIcon(kPickOnMapIconId, coordtool::kPickIconWidth, coordtool::kPickIconHeight);
    m_btnMap.EnableWindow(m_host.HasMapPick());
    if (!m_host.HasMapPick())
        m_btnMap.ShowWindow(SW_HIDE);
    return TRUE;
}

// This pick supplies the pair's name; the grid library and map picks leave it as it is.
void CSevenParamPointDlg::OnGeodeticLibrary() {
    UpdateData(TRUE);
    LibraryPointPick point;
    if (!m_host.PickLibraryPoint(PointLibrary::Geodetic, this, point))
        return;
    m_strName = point.name;
    m_strB = point.first;
    m_strL = point.second;
    m_strH = point.height;
    UpdateData(FALSE);
}

void CSevenParamPointDlg::OnGridLibrary() {
    UpdateData(TRUE);
    LibraryPointPick point;
    if (!m_host.PickLibraryPoint(PointLibrary::Grid, this, point))
        return;
    m_strX = point.first;
    m_strY = point.second;
    m_strLocalH = point.height;
    UpdateData(FALSE);
}

// Fills the same three local fields as the grid library pick, so the later of the two picks
// stands.
void CSevenParamPointDlg::OnMap() {
    UpdateData(TRUE);
    LibraryPointPick point;
    if (!m_host.PickMapPoint(this, point))
        return;
    m_strX = point.first;
    m_strY = point.second;
    m_strLocalH = point.height;
    UpdateData(FALSE);
}
