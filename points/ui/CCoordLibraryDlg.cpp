/*
 * Shows a job's coordinate library as one list and lets the user add, edit, delete, clear, find,
 * import and pick points. OnInitDialog loads the file into two vectors, source and known points,
 * and the list holds no texts of its own: it asks OnGetDispInfo, which goes through CellText.
 * Source rows come first and known rows after them, and PointOfRow turns a row into an index by
 * that rule. Each point vector has a parallel vector of typed texts, so every change must touch
 * both and keep the row count in step. Changes stay in memory under m_bModified until OnOK writes
 * both kinds back.
 */
#include "points/ui/CCoordLibraryDlg.h"
#include "points/ImportedText.h"
#include "points/ui/PointNameEntry.h"

#include "common/ui/CFileOpenDlg.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/ListDispInfo.h"
#include "points/ui/CPointFindDlg.h"
#include "points/ui/PointLibraryTexts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
// Positions of the pictures in the IDB_POINT_KINDS strip, cut into cells of kImageSize pixels;
// reordering the bitmap means changing these.
constexpr int kKnownImage = 0;
constexpr int kSourceImage = 1;

struct ColumnSpec {
    const wchar_t *title;
    int width; // pixels
};

// The index here becomes the list's column number in OnInitDialog, and CellText switches on that
// number, so the order must agree with the kCol constants and the length with kColumnCount.
const ColumnSpec kColumns[] = {{pointlibtext::kName, 80},
                               {pointlibtext::kNorth, 110},
                               {pointlibtext::kEast, 110},
                               {pointlibtext::kHeight, 70},
                               {pointlibtext::kCode, 70}};

// The select modes.
constexpr int kSourceOnlyMode = 1;
constexpr int kBothKindsMode = 2;

CString Fixed3(double value) {
    return FormatString(L"%.3f", value);
}

void ShowError(const CString &text) {
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// The add and edit dialogs refuse a name or code longer than a line of the library keeps (its writer
// would cut it), naming the characters (of two bytes) it may have, the focus on the field.
void RefuseTextsTheLibraryCannotKeep(CLibraryPointDlg &dlg) {
    // Runs from CLibraryPointDlg::OnOK once the fields are read; returning false keeps the dialog
    // open. The name is tested before the code, and the first text that is too long ends the loop,
    // so one message appears at a time.
    dlg.m_acceptRow = [](CLibraryPointDlg &typed) {
        for (const auto &[id, text] :
             {std::pair<int, const CString *>{IDC_LIBRARY_POINT_NAME, &typed.m_strName},
              {IDC_LIBRARY_POINT_CODE, &typed.m_strCode}}) {
            // The limit counts GBK bytes, not characters: a Chinese character takes two and an
            // ASCII letter one. The message gives half the byte limit, the count that fits even
            // when every character takes two.
            if (platform::ToGbk(*text).size() <= pointlib::kTextFieldBytes)
                continue;
            AfxMessageBox(FormatString(L"请输入不超过 %d 个字符。", int(pointlib::kTextFieldBytes / 2)),
                          MB_OK | MB_ICONEXCLAMATION);
            if (CWnd *field = typed.GetDlgItem(id))
                field->SetFocus();
            return false;
        }
        return true;
    };
}

} // namespace

BEGIN_MESSAGE_MAP(CCoordLibraryDlg, CDialog)
ON_BN_CLICKED(IDC_POINT_LIB_ADD, OnAdd)
ON_BN_CLICKED(IDC_POINT_LIB_EDIT, OnEdit)
ON_BN_CLICKED(IDC_POINT_LIB_DELETE, OnDelete)
ON_BN_CLICKED(IDC_POINT_LIB_CLEAR, OnClear)
ON_BN_CLICKED(IDC_POINT_LIB_IMPORT, OnImport)
ON_BN_CLICKED(IDC_POINT_LIB_FIND, OnFind)
ON_NOTIFY(LVN_GETDISPINFO, IDC_POINT_LIB_LIST, OnGetDispInfo)
END_MESSAGE_MAP()

CCoordLibraryDlg::CCoordLibraryDlg(IPointLibraryHost &host, CWnd *parent)
    : CDialog(IDD_COORD_LIBRARY, parent), m_host(host) {}

// Call before the dialog opens, since OnInitDialog sizes the list from these flags. The mode for
// both kinds only switches the source points on and leaves m_bShowKnown as it was; any other value
// changes nothing.
void CCoordLibraryDlg::SetSelectMode(int mode) {
    if (mode == kSourceOnlyMode) {
        m_bShowSource = TRUE;
        m_bShowKnown = FALSE;
    } else if (mode == kBothKindsMode) {
        m_bShowSource = TRUE;
    }
}

void CCoordLibraryDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_POINT_LIB_LIST, m_list);
}

BOOL CCoordLibraryDlg::OnInitDialog() {
    // The base call runs the data exchange that binds m_list, so the columns and images can be set
    // only after it.
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    CenterWindow();
    m_host.SetDialogContext(kContextCoordLibraryOpen);

    for (int i = 0; i < kColumnCount; ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, kColumns[i].width);
    m_images.Create(kImageSize, kImageSize, ILC_COLOR | ILC_MASK, 0, 1);
    CBitmap kinds;
    if (kinds.LoadBitmap(IDB_POINT_KINDS))
        m_images.Add(&kinds, kImageMask);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_TRACKSELECT);

    m_sourcePoints.clear();
    m_knownPoints.clear();
    m_sourceTexts.clear();
    m_knownTexts.clear();
    // Kept in a member because OnOK saves to the same path.
    m_strLibPath = JobLibraryFile(m_host, pointlib::kCoordLibraryExtension);
    pointlib::CoordLibrary library;
    if (!pointlib::LoadCoordLibrary(m_strLibPath, library)) {
        ShowError(pointlibtext::kReadFailed);
        return TRUE;
    }
    m_sourcePoints = std::move(library.source);
    m_knownPoints = std::move(library.known);
    // Lines that could not be read are kept, not dropped: OnOK hands them back to SaveCoordLibrary
    // with the points.
    m_unread = std::move(library.unread);
    if (!m_unread.empty())
        AfxMessageBox(pointlib::UnreadLinesText(m_unread), MB_OK | MB_ICONWARNING);
    // The new entries are null pointers, which tells CellText to format the stored number; a row
    // gets texts of its own once it is typed or imported.
    m_sourceTexts.resize(m_sourcePoints.size());
    m_knownTexts.resize(m_knownPoints.size());
    // Set last, when the vectors are filled, because the list may ask for any row below this
    // count. With 3 source and 2 known points it is 5 when both kinds are shown and 3 when only
    // the source points are.
    m_list.SetItemCount(ListedSourceCount() + (m_bShowKnown ? int(m_knownPoints.size()) : 0));
    return TRUE;
}

int CCoordLibraryDlg::ListedSourceCount() const {
    return m_bShowSource ? int(m_sourcePoints.size()) : 0;
}

int CCoordLibraryDlg::FirstSelected() const {
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

// Known rows start where the listed source rows end: with 3 source points listed, row 4 is known
// point 1, while with the source points hidden it is known point 4. The row is not checked here,
// so callers pass one that is in the list. The reference lasts until the vector next grows or
// shrinks.
CLibraryPoint &CCoordLibraryDlg::PointOfRow(int row, bool &source) {
    source = row < ListedSourceCount();
    return source ? m_sourcePoints[std::size_t(row)] : m_knownPoints[std::size_t(row - ListedSourceCount())];
}

// Returns the slot itself, possibly holding null, so that OnEdit can put new texts into it.
std::unique_ptr<CCoordLibraryDlg::TypedTexts> &CCoordLibraryDlg::TextsOfRow(int row) {
    bool source = false;
    PointOfRow(row, source);
    return source ? m_sourceTexts[std::size_t(row)] : m_knownTexts[std::size_t(row - ListedSourceCount())];
}

CString CCoordLibraryDlg::CellText(int row, int column) {
    // PointOfRow would index past the vectors for such a row.
    if (row < 0 || row >= m_list.GetItemCount())
        return CString();
    bool source = false;
    const CLibraryPoint &p = PointOfRow(row, source);
    const TypedTexts *typed = TextsOfRow(row).get();
    switch (column) {
    case kColName:
        return p.name;
    case kColX:
        // Typed texts win over the number, so an entry of 12.5 stays 12.5 in the list, where a
        // point loaded from the library shows 12.500.
        return typed ? typed->x : Fixed3(p.x);
    case kColY:
        return typed ? typed->y : Fixed3(p.y);
    case kColH:
        return typed ? typed->h : Fixed3(p.h);
    case kColCode:
        return p.code;
    default:
        return CString();
    }
}

void CCoordLibraryDlg::OnGetDispInfo(NMHDR *hdr, LRESULT *result) {
    AnswerDispInfo(
        hdr, [this](int row, int column) { return CellText(row, column); },
        [this](int row) {
            bool source = false;
            // A row outside the list gets the known picture without looking up a point.
            if (row >= 0 && row < m_list.GetItemCount())
                PointOfRow(row, source);
            return source ? kSourceImage : kKnownImage;
        });
    *result = 0;
}

void CCoordLibraryDlg::OnAdd() {
    // A point added here is always a known one, so with the known points hidden it would have no
    // row to appear in.
    if (!m_bShowKnown) {
        AfxMessageBox(pointlibtext::kNoSourceAdding, MB_OK);
        return;
    }
    CLibraryAddPointDlg dlg(this);
    RefuseTextsTheLibraryCannotKeep(dlg);
    dlg.m_strName = pointlibtext::kDefaultName;
    dlg.m_strCode = pointlib::kNoCode;
    if (dlg.DoModal() != IDOK)
        return;
    // The point and its texts are stored before the row is inserted, so the list finds them when
    // it asks for the new row. Known points are listed last, which makes the end of the vector the
    // end of the list.
    m_knownPoints.push_back(dlg.TypedPoint(kKnownPoint));
    m_knownTexts.push_back(std::make_unique<TypedTexts>(TypedTexts{dlg.m_strX, dlg.m_strY, dlg.m_strH}));
    m_list.InsertItem(m_list.GetItemCount(), m_knownPoints.back().name, kKnownImage);
    m_bModified = TRUE;
}

void CCoordLibraryDlg::OnEdit() {
    const int row = FirstSelected();
    if (row < 0)
        return;
    CLibraryEditPointDlg dlg(this);
    RefuseTextsTheLibraryCannotKeep(dlg);
    // The fields start from the cells as displayed, so a row without typed texts opens with three
    // decimals, and OK stores the numbers the fields then hold.
    dlg.m_strName = m_list.GetItemText(row, kColName);
    dlg.m_strX = m_list.GetItemText(row, kColX);
    dlg.m_strY = m_list.GetItemText(row, kColY);
    dlg.m_strH = m_list.GetItemText(row, kColH);
    dlg.m_strCode = m_list.GetItemText(row, kColCode);
    if (dlg.DoModal() != IDOK)
        return;
    m_bModified = TRUE;
    bool source = false;
    CLibraryPoint &p = PointOfRow(row, source);
    // The point is replaced whole but keeps its kind, so it stays in its vector and on its row.
    p = dlg.TypedPoint(source ? kSourcePoint : kKnownPoint);
    TextsOfRow(row) = std::make_unique<TypedTexts>(TypedTexts{dlg.m_strX, dlg.m_strY, dlg.m_strH});
    m_list.RedrawItems(row, row);
}

void CCoordLibraryDlg::OnDelete() {
    const int row = FirstSelected();
    if (row < 0)
        return;
    if (AfxMessageBox(pointlibtext::kDeleteSelected, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_bModified = TRUE;
    bool source = false;
    // Called for the source flag alone; it must be known before anything is erased, as erasing
    // shifts the rows.
    PointOfRow(row, source);
    if (source) {
        // A source row's number is its index, since source rows start at 0; a known row first has
        // the listed source rows taken off.
        m_sourcePoints.erase(m_sourcePoints.begin() + row);
        m_sourceTexts.erase(m_sourceTexts.begin() + row);
    } else {
        m_knownPoints.erase(m_knownPoints.begin() + (row - ListedSourceCount()));
        m_knownTexts.erase(m_knownTexts.begin() + (row - ListedSourceCount()));
    }
    m_list.DeleteItem(row);
}

void CCoordLibraryDlg::OnClear() {
    if (m_list.GetItemCount() == 0)
        return;
    if (AfxMessageBox(pointlibtext::kClearAll, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The list is emptied before the vectors, so a cell asked for in between fails CellText's row
    // test instead of reaching a point that is gone.
    m_list.DeleteAllItems();
    // A kind that is not shown is left alone and is saved again with the library.
    if (m_bShowSource) {
        m_sourcePoints.clear();
        m_sourceTexts.clear();
    }
    if (m_bShowKnown) {
        m_knownPoints.clear();
        m_knownTexts.clear();
    }
    // The unread lines go only when both kinds are cleared; otherwise part of the library remains
    // and they stay with it.
    if (m_bShowSource && m_bShowKnown)
        m_unread = {};
    m_bModified = TRUE;
}

void CCoordLibraryDlg::OnFind() {
    CLibraryFindDlg find(FindRowsOfList(m_list), this);
    if (find.DoModal() == IDOK && find.m_nChosenRow >= 0)
        SelectFoundRow(m_list, find.m_nChosenRow);
}

// Adds the points of a chosen file to the library in memory. The filters follow the kinds shown,
// the kind of import comes from the path, and the file is read whole before any point is stored,
// so a cancel or a failed read leaves the lists as they were.
void CCoordLibraryDlg::OnImport() {
    CFileOpenDlg open(this);
    if (m_bShowKnown) {
        open.AddFilter(L"*.dat");
        open.AddFilter(L"*.lib");
        open.AddFilter(L"*.cot");
    }
    if (m_bShowSource) {
        open.AddFilter(L"*.RTK");
        // The known branch has already added this filter when both kinds are shown.
        if (!m_bShowKnown)
            open.AddFilter(L"*.lib");
    }
    open.SetInitialPath(m_host.DataFolder());
    if (open.DoModal() != IDOK || open.GetPathName().IsEmpty())
        return;
    m_strImportPath = open.GetPathName();
    const pointlib::ImportKind kind = pointlib::ImportKindOfPath(m_strImportPath);
    m_nImportKind = int(kind);
    if (platform::ShowMessageBox(pointlibtext::kImportQuestion, pointlibtext::kOpenDataFile,
                                 MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;

    std::string bytes;
    if (!platform::ReadWholeFile(m_strImportPath, bytes)) {
        ShowError(pointlibtext::kReadFailed);
        return;
    }
    CWaitCursor wait;
    CCoordTransform &transform = m_host.Transform();
    // Raw data is converted with the job's own ellipsoid and projection, so the transform must be
    // set before ReadImport uses it.
    if (kind == pointlib::ImportKind::RawData) {
        const CCoordSysParam record = m_host.CoordSystem();
        transform.SetEllipsoid(record.szdDa, record.szdDf);
        transform.SetProjection(double(record.szlTx), double(record.szlTy), record.szdCenter, record.szdTk,
                                record.szdTlon, record.szdTHigh);
    }
    const pointlib::ImportedPoints imported = pointlib::ReadImport(bytes, kind, transform);
    // Source rows go after the listed source rows, known rows at the end, each kind in file order.
    const int sourceEnd = ListedSourceCount();
    // Taken before the loop, like sourceEnd, because ListedSourceCount grows with each source
    // point stored.
    const int listedBefore = m_list.GetItemCount();
    int sourceRows = 0, knownRows = 0;
    ImportedTexts read;
    for (const pointlib::ImportedPoint &in : imported.points) {
        CLibraryPoint p = in.point;
        p.name = pointlib::LineText(read.Name(p.name));
        p.code = pointlib::LineText(read.Text(p.code));
        // Cells 1 to 3 become the row's x, y and h texts, which CellText then shows in place of
        // the formatted number.
        auto texts = std::make_unique<TypedTexts>(TypedTexts{in.cells[1], in.cells[2], in.cells[3]});
        if (p.kind == kSourcePoint) {
            m_sourcePoints.push_back(p);
            m_sourceTexts.push_back(std::move(texts));
            // A point of a hidden kind is still stored and saved, but it gets no row.
            sourceRows += m_bShowSource ? 1 : 0;
        } else {
            m_knownPoints.push_back(p);
            m_knownTexts.push_back(std::move(texts));
            knownRows += m_bShowKnown ? 1 : 0;
        }
    }
    // Known rows go in first, because inserting at sourceEnd would move the end of the list. With
    // 3 source and 2 known rows listed, an import of 2 and 1 inserts one row at 5, then two at 3:
    // source rows are 0 to 4 and known rows 5 to 7. The rows are empty since OnGetDispInfo
    // supplies their texts.
    m_list.InsertItems(listedBefore, std::vector<CListCtrl::ItemRow>(std::size_t(knownRows)));
    m_list.InsertItems(sourceEnd, std::vector<CListCtrl::ItemRow>(std::size_t(sourceRows)));
    m_bModified = TRUE;
    wait.Restore();
    if (!imported.unread.empty())
        AfxMessageBox(pointlib::UnreadLinesText(imported.unread), MB_OK | MB_ICONWARNING);
    ShowImportedTextsChanged(read.Changed());
}

void CCoordLibraryDlg::OnOK() {
    const int row = FirstSelected();
    if (row >= 0) {
        m_strName = m_list.GetItemText(row, kColName);
        m_strX = m_list.GetItemText(row, kColX);
        m_strY = m_list.GetItemText(row, kColY);
        m_strH = m_list.GetItemText(row, kColH);
        m_strCode = m_list.GetItemText(row, kColCode);
        m_bPicked = TRUE;
    }
    // With one kind shown the dialog serves to pick a point, so OK needs a selected row; with both
    // shown it may close without one.
    if (!(m_bShowSource && m_bShowKnown) && !m_bPicked) {
        AfxMessageBox(pointlibtext::kNothingPicked, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_bModified) {
        // Both kinds are written, hidden ones included, together with the unread lines, so that
        // saving from a list of one kind does not lose the other.
        pointlib::CoordLibrary library{m_sourcePoints, m_knownPoints, m_unread};
        CWaitCursor wait;
        if (!pointlib::SaveCoordLibrary(m_strLibPath, library)) {
            wait.Restore();
            // Without this reset, a later OK with no row selected would pass the test above on the
            // old pick. m_bModified stays set, so that OK tries to save again.
            m_bPicked = FALSE;
            ShowError(pointlibtext::kWriteFailed);
            return;
        }
        m_bModified = FALSE;
    }
    m_host.SetDialogContext(kContextCoordLibraryClosed);
    EndDialog(IDOK);
}

// ---- Add and edit dialogs ----------------------------------------------------------------------------

CLibraryPointDlg::CLibraryPointDlg(UINT templateId, CWnd *parent) : CDialog(templateId, parent) {}
// The add and edit dialogs differ only in their template; both templates need the control numbers
// used in the shared data exchange.
CLibraryAddPointDlg::CLibraryAddPointDlg(CWnd *parent) : CLibraryPointDlg(IDD_LIBRARY_ADD_POINT, parent) {}
CLibraryEditPointDlg::CLibraryEditPointDlg(CWnd *parent) : CLibraryPointDlg(IDD_LIBRARY_EDIT_POINT, parent) {}

BOOL CLibraryPointDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // Only the library opens these dialogs; its points are typed, never picked here.
    for (UINT id : {IDC_LIBRARY_POINT_PICK_LIBRARY, IDC_LIBRARY_POINT_PICK_MAP, IDC_LIBRARY_POINT_BASE})
        if (CWnd *button = GetDlgItem(int(id)))
            button->ShowWindow(SW_HIDE);
    return TRUE;
}

// Each name and code check directly follows the exchange of its field, since in MFC a failed check
// returns the focus to the control exchanged last. The coordinate checks are given the control
// number and can therefore stand together at the end.
void CLibraryPointDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_LIBRARY_POINT_NAME, m_strName);
    DDV_RequiredPointName(dx, m_strName);
    DDV_PointName(dx, m_strName);
    DDX_Text(dx, IDC_LIBRARY_POINT_X, m_strX);
    DDX_Text(dx, IDC_LIBRARY_POINT_Y, m_strY);
    DDX_Text(dx, IDC_LIBRARY_POINT_H, m_strH);
    DDX_Text(dx, IDC_LIBRARY_POINT_CODE, m_strCode);
    DDV_PointCode(dx, m_strCode);
    // A coordinate left empty or blank, not a number, or beyond any grid gets the system's message and
    // keeps the dialog open, as in the line libraries: no row is stored (and staked out) with a value the
    // surveyor did not type.
    for (int id : {IDC_LIBRARY_POINT_X, IDC_LIBRARY_POINT_Y, IDC_LIBRARY_POINT_H})
        DDV_CoordinateText(dx, id);
}

// Call only after DoModal has returned IDOK: _wtof gives 0 for a text that is not a number, and
// nothing here would notice. The caller chooses the kind, as the dialog has no field for it.
CLibraryPoint CLibraryPointDlg::TypedPoint(int kind) const {
    // The texts were checked by the data exchange: each is a number.
    CLibraryPoint p;
    p.kind = kind;
    p.name = pointlib::LineText(m_strName);
    p.code = pointlib::LineText(m_strCode);
    p.x = _wtof(m_strX);
    p.y = _wtof(m_strY);
    p.h = _wtof(m_strH);
    return p;
}

void CLibraryPointDlg::OnOK() {
    // UpdateData comes first so that m_acceptRow sees the texts just typed; a dialog with no
    // m_acceptRow set accepts whatever passes the data exchange.
    if (!UpdateData(TRUE) || (m_acceptRow && !m_acceptRow(*this)))
        return;
    EndDialog(IDOK);
}
