/*
 * Shows the job's geodetic points in a list, lets the surveyor change them, and hands back the
 * chosen row. m_rows is the one store of the rows: the list control has no texts and asks OnNotify
 * for the cells it draws, so m_rows and the item count must change together. Changes by the
 * surveyor set m_bModified, from which OnOK and OnCancel decide whether Save is needed. Lines the
 * library reader could not read travel beside the rows in m_unread and are handed to Save with
 * them. The entry dialog checks coordinates as numbers but returns them as texts.
 */
#include "points/ui/CGeoLibraryDlg.h"

#include "common/SettingsRanges.h"
#include "common/ui/CFileOpenDlg.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/ui/AngleEntry.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointLibraryTexts.h"

#include <iterator>

namespace {

int AskQuestion(const wchar_t *text) {
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION);
}

} // namespace

// Built once, on the first call, and shared from then on. The columns and the edit ids stand in
// the order of the cells of a GeoRow, because the same index selects the column, the edit and the
// cell.
const GeoLibraryFlavour &SharedGeoLibraryFlavour() {
    static const GeoLibraryFlavour flavour{IDC_POINT_LIB_LIST,
                                           {{{pointlibtext::kName, 80},
                                             {pointlibtext::kLatitude, 110},
                                             {pointlibtext::kLongitude, 110},
                                             {pointlibtext::kGeodeticHeight, 70},
                                             {pointlibtext::kCode, 70}}},
                                           {IDC_GEO_POINT_NAME, IDC_GEO_POINT_LATITUDE,
                                            IDC_GEO_POINT_LONGITUDE, IDC_GEO_POINT_HEIGHT,
                                            IDC_GEO_POINT_CODE},
                                           {L"*.RTK"},
                                           pointlibtext::kSaveChanges,
                                           true};
    return flavour;
}

BEGIN_MESSAGE_MAP(CGeoLibraryDlg, CDialog)
ON_BN_CLICKED(IDC_POINT_LIB_ADD, OnAdd)
ON_BN_CLICKED(IDC_POINT_LIB_EDIT, OnEdit)
ON_BN_CLICKED(IDC_POINT_LIB_DELETE, OnDelete)
ON_BN_CLICKED(IDC_POINT_LIB_CLEAR, OnClear)
ON_BN_CLICKED(IDC_POINT_LIB_IMPORT, OnOpen)
ON_BN_CLICKED(IDC_POINT_LIB_FIND, OnFind)
END_MESSAGE_MAP()

CGeoLibraryDlg::CGeoLibraryDlg(IPointLibraryHost &host, CWnd *parent, const GeoLibraryFlavour &flavour)
    : CDialog(IDD_GEO_LIBRARY, parent), m_host(host), m_flavour(flavour) {}

void CGeoLibraryDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, int(m_flavour.listId), m_list);
}

BOOL CGeoLibraryDlg::OnInitDialog() {
    // The base class runs the data exchange that binds m_list to its control, so the columns and
    // rows can be set only after it.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    if (m_flavour.centred)
        CenterWindow();
    for (int i = 0; i < pointlib::kGeoCellCount; ++i)
        m_list.InsertColumn(i, m_flavour.columns[std::size_t(i)].title, LVCFMT_CENTER,
                            m_flavour.columns[std::size_t(i)].width);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_strLibPath = JobLibraryFile(m_host, pointlib::kGeoLibraryExtension);
    pointlib::GeoLibrary library;
    if (!pointlib::LoadGeoLibrary(m_strLibPath, library)) {
        AfxMessageBox(pointlibtext::kReadFailed, MB_OK | MB_ICONERROR);
        // The dialog still opens after a failed read, with an empty list and m_bModified unset.
        return TRUE;
    }
    // Loading goes through AppendRows, which leaves m_bModified alone: a library just opened
    // counts as unchanged.
    AppendRows(std::move(library.rows));
    m_unread = std::move(library.unread);
    if (!m_unread.empty())
        AfxMessageBox(pointlib::UnreadLinesText(m_unread), MB_OK | MB_ICONWARNING);
    return TRUE;
}

int CGeoLibraryDlg::FirstSelected() const {
    // The search starts before the first item and gives -1 when no row is selected; the callers
    // test for that before they index m_rows.
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Answers the list's requests for cell texts out of m_rows. The list's id comes from the flavour
// at run time, so the request is recognised here by comparing ids and not by a fixed message map
// entry. A row or cell out of range gets an empty text instead of an access past the end of
// m_rows. Other notifications go on to the base class.
BOOL CGeoLibraryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *result) {
    auto *hdr = reinterpret_cast<NMHDR *>(lParam);
    if (hdr && hdr->code == LVN_GETDISPINFO && hdr->idFrom == m_flavour.listId) {
        AnswerDispInfo(hdr, [this](int item, int cell) {
            return item >= 0 && item < int(m_rows.size()) && cell >= 0 && cell < pointlib::kGeoCellCount
                       ? m_rows[std::size_t(item)][std::size_t(cell)]
                       : CString();
        });
        if (result)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// The row enters m_rows before the list learns of it, since the list may ask for its text at once.
// With three rows present, m_rows grows to four and the new item gets index 3.
void CGeoLibraryDlg::AppendRow(const pointlib::GeoRow &row) {
    m_rows.emplace_back(row);
    m_list.InsertItem(int(m_rows.size()) - 1, nullptr);
}

// An empty library takes the whole vector over; otherwise the texts are moved to the end, which
// spares copying a large file's rows. The list is then told the total and not the number added: 3
// rows plus 2 new ones give 5.
void CGeoLibraryDlg::AppendRows(std::vector<pointlib::RowTexts> rows) {
    if (m_rows.empty())
        m_rows = std::move(rows);
    else
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
    m_list.SetItemCount(int(m_rows.size()));
}

// Empties the rows and the list together. m_unread and m_bModified are left to the caller.
void CGeoLibraryDlg::ClearRows() {
    m_rows.clear();
    m_list.DeleteAllItems();
}

// Unpacks the stored texts into a separate GeoRow, so changing the result does not change the
// library. The index is not checked: pass one that FirstSelected has found.
pointlib::GeoRow CGeoLibraryDlg::Row(int item) const {
    return m_rows[std::size_t(item)].As<pointlib::GeoRow>();
}

void CGeoLibraryDlg::OnAdd() {
    CGeoAddPointDlg dlg(this, m_flavour.cellIds);
    if (dlg.DoModal() != IDOK)
        return;
    AppendRow(dlg.m_cells);
    m_bModified = TRUE;
}

void CGeoLibraryDlg::OnEdit() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    CGeoEditPointDlg dlg(this, m_flavour.cellIds);
    // The edit dialog works on a copy, so cancelling it leaves the row as it was.
    dlg.m_cells = Row(item);
    if (dlg.DoModal() != IDOK)
        return;
    m_bModified = TRUE;
    m_rows[std::size_t(item)] = pointlib::RowTexts(dlg.m_cells);
    // The list has no text to update; it must be told to draw the row again, and then asks
    // OnNotify for the new cells.
    m_list.RedrawItems(item, item);
}

void CGeoLibraryDlg::OnDelete() {
    const int item = FirstSelected();
    if (item < 0)
        return;
    if (AskQuestion(pointlibtext::kDeleteRow) != IDYES)
        return;
    m_bModified = TRUE;
    // The same index is removed from both, which keeps them parallel. Deleting row 2 of five moves
    // rows 3 and 4 to 2 and 3 in m_rows and in the list alike.
    m_rows.erase(m_rows.begin() + item);
    m_list.DeleteItem(item);
}

void CGeoLibraryDlg::OnClear() {
    if (m_rows.empty())
        return;
    if (AskQuestion(pointlibtext::kClearAll) == IDYES) {
        ClearRows();
        // The unread lines go with the rows; otherwise Save would write them back into the cleared
        // library.
        m_unread = {};
    }
    m_bModified = TRUE;
}

// Takes the points of a raw data file into the library. The file, the mode and the confirmation
// are asked for and the file is read before anything is changed, so a cancel at any question or a
// failed read leaves the rows as they were.
void CGeoLibraryDlg::OnOpen() {
    CFileOpenDlg open(this);
    for (const wchar_t *pattern : m_flavour.openPatterns)
        open.AddFilter(pattern);
    open.SetInitialPath(m_host.DataFolder());
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    const CString path = open.GetPathName();
    const int answer = AskOpenMode();
    if (answer == CFileOpenModeDlg::kNone)
        return;
    const bool overwrite = answer == CFileOpenModeDlg::kOverwrite;
    if (platform::ShowMessageBox(overwrite ? pointlibtext::kOverwriteQuestion : pointlibtext::kAppendQuestion,
                                 pointlibtext::kOpenDataFile, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        AfxMessageBox(pointlibtext::kReadFailed, MB_OK | MB_ICONERROR);
        return;
    }
    CWaitCursor wait;
    if (overwrite) {
        ClearRows();
        m_unread = {};
    }
    // Lines of the raw file that could not be read are collected apart from m_unread. They are
    // reported below but not kept, so that Save does not write lines of a raw file into the
    // library.
    pointlib::UnreadLines unread;
    std::vector<pointlib::RowTexts> rows;
    for (pointlib::GeoRow &row : pointlib::ReadRawForGeoLibrary(bytes, unread)) {
        // Name and code get the same LineText treatment as typed ones get in CGeoPointDlg, since
        // they end up in the same library file.
        row[pointlib::kGeoName] = pointlib::LineText(row[pointlib::kGeoName]);
        row[pointlib::kGeoCode] = pointlib::LineText(row[pointlib::kGeoCode]);
        rows.emplace_back(row);
    }
    AppendRows(std::move(rows));
    m_bModified = TRUE;
    wait.Restore();
    if (!unread.empty())
        AfxMessageBox(pointlib::UnreadLinesText(unread), MB_OK | MB_ICONWARNING);
}

// The answer is read from m_nAnswer, not from the result of DoModal: cancelling is an answer of
// its own, kNone. A derived class can override this to show another dialog.
int CGeoLibraryDlg::AskOpenMode() {
    CFileOpenModeDlg mode(this);
    mode.DoModal();
    return mode.m_nAnswer;
}

void CGeoLibraryDlg::OnFind() {
    // The find dialog works on a snapshot of the list's cells. Its row numbers still fit
    // afterwards, because the library cannot change while the modal dialog is open.
    CGeoFindDlg find(FindRowsOfList(m_list), this);
    if (find.DoModal() == IDOK && find.m_nChosenRow >= 0)
        SelectFoundRow(m_list, find.m_nChosenRow);
}

// Writes a copy of the rows and the unread lines, so a failed write loses nothing in memory.
// m_bModified is cleared only on success; after a failure the next OK tries again.
bool CGeoLibraryDlg::Save() {
    pointlib::GeoLibrary library;
    library.rows = m_rows;
    library.unread = m_unread;
    CWaitCursor wait;
    if (pointlib::SaveGeoLibrary(m_strLibPath, library)) {
        m_bModified = FALSE;
        return true;
    }
    wait.Restore();
    AfxMessageBox(pointlibtext::kWriteFailed, MB_OK | MB_ICONERROR);
    return false;
}

// The picked row is copied to the members before the checks, and the file is written last. A
// selected row counts as picked even when the caller set m_bNoPickNeeded.
void CGeoLibraryDlg::OnOK() {
    const int item = FirstSelected();
    if (item >= 0) {
        const pointlib::GeoRow row = Row(item);
        m_strName = row[pointlib::kGeoName];
        m_strB = row[pointlib::kGeoLatitude];
        m_strL = row[pointlib::kGeoLongitude];
        m_strH = row[pointlib::kGeoHeight];
        m_strCode = row[pointlib::kGeoCode];
        m_bPicked = TRUE;
    }
    if (!m_bPicked && !m_bNoPickNeeded) {
        AfxMessageBox(pointlibtext::kNothingPicked, MB_OK | MB_ICONQUESTION);
        return;
    }
    if (m_bModified && !Save()) {
        // The dialog stays open, so the pick is taken back. Otherwise a later OK with no row
        // selected would pass the check above on the old pick.
        m_bPicked = FALSE;
        return;
    }
    EndDialog(IDOK);
}

// Without changes, or when the surveyor declines to save, the dialog closes at once. If saving is
// wanted but fails, it stays open. The result is IDCANCEL even after a successful save, so a
// caller takes no point.
void CGeoLibraryDlg::OnCancel() {
    if (m_bModified && AskQuestion(m_flavour.saveQuestion) == IDYES && !Save())
        return;
    EndDialog(IDCANCEL);
}

// ---- Add and edit dialogs ----------------------------------------------------------------------------

CGeoPointDlg::CGeoPointDlg(UINT templateId, CWnd *parent,
                           const std::array<UINT, pointlib::kGeoCellCount> &cellIds)
    : CDialog(templateId, parent), m_cellIds(cellIds) {}

BOOL CGeoPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

// Passes the five cells as texts, then on the way back reads the three coordinates a second time
// as numbers, for checking alone. The number is thrown away and the typed text is kept, so no
// digit is lost to conversion.
void CGeoPointDlg::DoDataExchange(CDataExchange *dx) {
    for (int cell = 0; cell < pointlib::kGeoCellCount; ++cell)
        DDX_Text(dx, int(m_cellIds[std::size_t(cell)]), m_cells[std::size_t(cell)]);
    if (dx->m_bSaveAndValidate) {
        // Latitude, longitude and height must be numbers: a row that is not could not be read back. A
        // latitude beyond 90 or a longitude beyond 180 degrees (or minutes or seconds of 60 and more) is
        // no point of the Earth, and a height beyond any map no row the library reads back.
        double value = 0.0;
        DDX_Text(dx, int(m_cellIds[pointlib::kGeoLatitude]), value);
        // Packed degrees hold minutes and seconds in the decimals: 45.3015 is 45 degrees 30
        // minutes 15 seconds, while 45.6000 is refused because it has 60 minutes.
        DDV_PackedDegrees(dx, value, geodesy::kMaxLatitudeDeg);
        DDX_Text(dx, int(m_cellIds[pointlib::kGeoLongitude]), value);
        DDV_PackedDegrees(dx, value, geodesy::kMaxLongitudeDeg);
        DDX_Text(dx, int(m_cellIds[pointlib::kGeoHeight]), value);
        DDV_MinMaxDouble(dx, value, kGridRange.low, kGridRange.high);
        m_cells[pointlib::kGeoName] = pointlib::LineText(m_cells[pointlib::kGeoName]);
        m_cells[pointlib::kGeoCode] = pointlib::LineText(m_cells[pointlib::kGeoCode]);
        for (int cell : {pointlib::kGeoLatitude, pointlib::kGeoLongitude, pointlib::kGeoHeight})
            m_cells[std::size_t(cell)].Trim();
    }
}

// ---- File open mode --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFileOpenModeDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_MODE_OVERWRITE, OnOverwrite)
ON_BN_CLICKED(IDC_OPEN_MODE_APPEND, OnAppend)
END_MESSAGE_MAP()

CFileOpenModeDlg::CFileOpenModeDlg(CWnd *parent) : CDialog(IDD_FILE_OPEN_MODE, parent) {}

BOOL CFileOpenModeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CFileOpenModeDlg::OnOverwrite() {
    m_nAnswer = kOverwrite;
    EndDialog(IDOK);
}

void CFileOpenModeDlg::OnAppend() {
    m_nAnswer = kAppend;
    EndDialog(IDOK);
}

void CFileOpenModeDlg::OnCancel() {
    // m_nAnswer starts as kOverwrite, so without this a cancelled dialog would read as a wish to
    // overwrite the library.
    m_nAnswer = kNone;
    EndDialog(IDCANCEL);
}
