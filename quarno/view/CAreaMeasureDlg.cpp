/*
 * Keeps a parcel boundary as text rows in a list box and turns those rows into an area and an HTML
 * report. Map taps, typed numbers, batches and library picks append rows; computing and saving
 * read the corners back from those same rows. m_dArea carries the latest area, in square metres,
 * to the report. The edit fields and their members are separate copies, so handlers call
 * UpdateData(TRUE) before reading a bound member and UpdateData(FALSE) after changing one. The
 * window is modeless and deletes itself once closed.
 */
#include "quarno/view/CAreaMeasureDlg.h"

#include "geodesy/GeodesyConstants.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CSurveyPointArray.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DataExchangeTexts.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/RunLater.h"
#include "points/ui/CCoordLibraryDlg.h"
#include "quarno/shell/CQuarnoDoc.h"
#include "quarno/shell/DocPointLibraryHost.h"
#include "quarno/view/CAreaReportWriter.h"
#include "quarno/view/MapEditDialogs.h"
#include "quarno/view/MeasureDialogs.h"
#include "quarno/view/MeasureMath.h"

#include <cmath>

CAreaMeasureDlg *g_pAreaDlg = nullptr;

namespace {

using platform::kEditStyle;
using D = CAreaMeasureDlg;

// clang-format off
const platform::DialogTemplate kAreaDialog[] = {
    {D::IDD, L"", 0, 0, 136, 78, WS_POPUP | WS_BORDER, L"System", 9,
     {
         {WC_LISTBOX, L"", D::IDC_LIST, 2, 2, 78, 36, WS_VSCROLL | WS_BORDER | LBS_NOTIFY},
         {WC_BUTTON, L"加入", D::IDC_ADD_NUMBER, 82, 2, 26, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"计算", D::IDC_COMPUTE, 109, 2, 25, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"移入", D::IDC_PASTE, 82, 14, 26, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"批量", D::IDC_BATCH, 109, 14, 25, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"添加", D::IDC_ADD_LIBRARY, 82, 26, 26, 11, BS_PUSHBUTTON},
         {WC_BUTTON, L"保存", D::IDC_SAVE, 109, 26, 25, 11, BS_PUSHBUTTON},
         {WC_STATIC, L"面积：", IDC_LABEL, 2, 42, 24, 9, SS_LEFT},
         {WC_EDIT, L"", D::IDC_AREA, 26, 40, 108, 11, platform::kReadOnlyEditStyle},
         {WC_STATIC, L"点号：", IDC_LABEL, 2, 55, 24, 9, SS_LEFT},
         {WC_EDIT, L"", D::IDC_NUMBER, 26, 53, 18, 11, kEditStyle},
         {WC_EDIT, L"", D::IDC_BATCH_TEXT, 45, 53, 29, 11, kEditStyle},
         {WC_BUTTON, L"闭合线", D::IDC_CLOSED_LINE, 74, 54, 35, 9, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"选线", D::IDC_LINE, 109, 54, 26, 9, BS_AUTOCHECKBOX},
         {WC_BUTTON, L"增加方向", D::IDC_ASCENDING, 2, 66, 40, 9, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"减小方向", D::IDC_DESCENDING, 44, 66, 40, 9, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"退出", IDCANCEL, 104, 64, 30, 12, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterAreaMeasureDialog() {
    platform::DialogResources::Register(kAreaDialog);
}

BEGIN_MESSAGE_MAP(CAreaMeasureDlg, CDialog)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_ADD_NUMBER, OnAddNumber)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_COMPUTE, OnCompute)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_PASTE, OnPaste)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_ADD_LIBRARY, OnAddFromLibrary)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_BATCH, OnBatch)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_SAVE, OnSave)
ON_BN_CLICKED(CAreaMeasureDlg::IDC_CLOSED_LINE, OnClosedLine)
ON_LBN_DBLCLK(CAreaMeasureDlg::IDC_LIST, OnCutRow)
END_MESSAGE_MAP()

CAreaMeasureDlg::CAreaMeasureDlg(CQuarnoDoc &doc) : CDialog(IDD, nullptr), m_doc(doc) {}

// The dialog is created modeless, so this returns while the window stays open. The object must
// come from new, because OnCancel ends in delete this.
bool CAreaMeasureDlg::Open(CWnd *parent) {
    if (!Create(IDD, parent))
        return false;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    return true;
}

BOOL CAreaMeasureDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_list to its control; the list can't be used
    // before it.
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    m_bClosing = 0;
    m_nLastVertex = 0;
    m_bCut = 0;
    return TRUE;
}

void CAreaMeasureDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_AREA, m_strArea);
    DDX_Text(dx, IDC_NUMBER, m_strNumber);
    DDX_Text(dx, IDC_BATCH_TEXT, m_strBatch);
    DDX_Check(dx, IDC_CLOSED_LINE, m_bClosedLine);
    DDX_Check(dx, IDC_LINE, m_bLine);
    // DDX_Radio stores the position inside the group that starts at IDC_ASCENDING: 0 for that
    // button, 1 for IDC_DESCENDING. The order of the two buttons in the template therefore fixes
    // the meaning of m_nDirection.
    DDX_Radio(dx, IDC_ASCENDING, m_nDirection);
}

void CAreaMeasureDlg::OnCancel() {
    m_bClosing = 1;
    DestroyWindow();
    // The global is cleared only if it names this window, so another dialog's entry survives.
    if (g_pAreaDlg == this)
        g_pAreaDlg = nullptr;
    // Deletion is put off because this handler, and the message dispatch that called it, still run
    // on the object.
    platform::RunLater([this] { delete this; });
}

std::vector<CString> CAreaMeasureDlg::Rows() const {
    std::vector<CString> rows;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString row;
        m_list.GetText(i, row);
        rows.push_back(row);
    }
    return rows;
}

void CAreaMeasureDlg::AddRow(const CString &row) {
    // The template gives the list no LBS_SORT style, so AddString appends at the end. Sorting
    // would destroy the boundary order that the area depends on.
    m_list.AddString(row);
}

bool CAreaMeasureDlg::PicksEntities() {
    // The auto check boxes change on screen without touching the members, so they are read afresh
    // for each tap.
    UpdateData(TRUE);
    return m_bClosedLine || m_bLine;
}

// "闭合线" wins when both boxes are checked. It replaces the list, even when the tap hit nothing
// usable, while "选线" appends to it. A null hit is fine here: dynamic_cast of null gives null, and
// the area text then stays at 0.0.
void CAreaMeasureDlg::TakeEntity(CMapEntity *hit) {
    UpdateData(TRUE);
    if (m_bClosedLine) {
        m_list.ResetContent();
        m_strArea = L"0.0";
        if (auto *line = dynamic_cast<CPline *>(hit); line && line->m_nClosed == 1) {
            std::vector<AreaVertex> ring;
            for (int i = 0; i < line->GetVertexCount(); ++i) {
                const PlineVertex v = line->GetVertex(i);
                AddRow(AreaRowText(0, v.north, v.east, v.height));
                ring.push_back({v.north, v.east});
            }
            m_nLastVertex = line->GetUpperBound();
            // The list's texts hold what the area computation reads: the rows, read back.
            std::vector<AreaVertex> rows;
            for (const CString &row : Rows()) {
                AreaVertex p;
                if (ReadAreaRowXY(row, p.x, p.y))
                    rows.push_back(p);
            }
            // The area comes from the coordinates as the rows print them, so OnCompute on the same
            // rows gets the same m_dArea.
            m_dArea = RingArea(rows);
            m_strArea.Format(L"%.3f平方米,%.3f亩", m_dArea, m_dArea * kMuPerSquareMetrePick);
        } else if (auto *circle = dynamic_cast<CCircle *>(hit)) {
            // A circle's own area, kept as the area a following "保存" reports.
            double minE = 0, minN = 0, maxE = 0, maxN = 0;
            circle->GetBounds(minE, minN, maxE, maxN);
            // The bounding box of a circle is as wide as its diameter: from east 100 to 120, r is
            // 10 and the area 314.159. No rows are added, so the list stays empty and OnSave
            // doesn't recompute.
            const double r = (maxE - minE) / 2;
            m_dArea = r * r * geodesy::kPi;
            m_strArea.Format(L"%.3f", m_dArea);
        }
    } else if (m_bLine) {
        // Appended lines may be just part of the boundary, so no area is shown until "计算".
        m_strArea = L"0.0";
        if (auto *line = dynamic_cast<CPline *>(hit)) {
            const int n = line->GetVertexCount();
            for (int k = 0; k < n; ++k) {
                // With four vertices and direction 1, k = 0, 1, 2, 3 reads vertices 3, 2, 1, 0.
                // Several lines can be joined into one boundary this way, each taken in the
                // direction that continues the previous one.
                const PlineVertex v = line->GetVertex(m_nDirection == 1 ? n - 1 - k : k);
                AddRow(AreaRowText(0, v.north, v.east, v.height));
            }
            m_nLastVertex = line->GetUpperBound();
        }
    }
    UpdateData(FALSE);
}

void CAreaMeasureDlg::TakePoint(const PickResult &pick) {
    // Reading all fields first keeps the UpdateData(FALSE) below from overwriting text still being
    // typed, such as a batch.
    UpdateData(TRUE);
    // A negative code marks a pick without a point number: the number field is emptied and the row
    // gets 0.
    if (pick.code >= 0) {
        m_strNumber.Format(L"%d", pick.code);
        AddRow(AreaRowText(pick.code, pick.north, pick.east, pick.height));
    } else {
        m_strNumber.Empty();
        AddRow(AreaRowText(0, pick.north, pick.east, pick.height));
    }
    UpdateData(FALSE);
}

void CAreaMeasureDlg::OnAddNumber() {
    UpdateData(TRUE);
    // A point number is one whole number: "1,5" or "2.9" adds no point, with the class library's message.
    int typed = 0;
    if (!ReadTypedPointNumber(*this, IDC_NUMBER, m_strNumber, typed))
        return;
    const int index = FindSurveyPointIndex(typed);
    // A number that no survey point has is ignored without a message.
    if (index < 0)
        return;
    const CSurveyPoint &p = g_surveyPoints[index];
    AddRow(AreaRowText(p.number, p.north, p.east, p.height));
}

void CAreaMeasureDlg::OnAddFromLibrary() {
    DocPointLibraryHost host(m_doc);
    CCoordLibraryDlg dlg(host, this);
    if (dlg.DoModal() != IDOK || !dlg.m_bPicked)
        return;
    // The row is numbered by its place in the list, so after four rows it gets 5. The library
    // dialog hands over texts, and _wtof turns one that is no number into 0.
    const CString row =
        AreaRowText(m_list.GetCount() + 1, _wtof(dlg.m_strX), _wtof(dlg.m_strY), _wtof(dlg.m_strH));
    AddRow(row);
    m_strCut = row;
}

void CAreaMeasureDlg::OnBatch() {
    UpdateData(TRUE);
    std::vector<int> numbers;
    // The whole text is expanded before the first row is added, so a bad field can't leave half a
    // batch in the list.
    if (!ExpandPointBatch(m_strBatch, g_surveyPoints.GetSize(), numbers)) {
        // A field that is no whole number or range ("1e3") adds nothing: the class library's message.
        AfxMessageBox(platform::kNotAnIntegerText, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_BATCH_TEXT));
        return;
    }
    for (int k : numbers) {
        // The expanded values are one-based positions in the point array, not point numbers: 1
        // reads index 0, and the row shows that point's own number.
        const CSurveyPoint &p = g_surveyPoints[k - 1];
        const CString row = AreaRowText(p.number, p.north, p.east, p.height);
        AddRow(row);
        m_strCut = row;
    }
}

void CAreaMeasureDlg::OnClosedLine() {
    // Runs when the box is checked and also when it is unchecked, so either change starts a new
    // boundary.
    m_list.ResetContent();
}

void CAreaMeasureDlg::OnCutRow() {
    const int row = m_list.GetCurSel();
    if (row < 0)
        return;
    // The text must be fetched before the deletion, after which the same index names the next row.
    // One row is held at a time.
    m_list.GetText(row, m_strCut);
    m_list.DeleteString(row);
    m_bCut = 1;
}

void CAreaMeasureDlg::OnPaste() {
    if (!m_bCut)
        return;
    const int row = m_list.GetCurSel();
    // Inserts before the selected row, or at the end for -1. With C cut from A, B, C, D, selecting
    // D and pasting restores A, B, C, D.
    m_list.InsertString(row < 0 ? -1 : row, m_strCut);
    // Each cut can be pasted once.
    m_bCut = 0;
}

void CAreaMeasureDlg::OnCompute() {
    UpdateData(TRUE);
    std::vector<AreaVertex> ring;
    for (const CString &row : Rows()) {
        AreaVertex p;
        // Rows whose coordinates can't be read are left out of the ring.
        if (ReadAreaRowXY(row, p.x, p.y))
            ring.push_back(p);
    }
    m_dArea = RingArea(ring);
    m_strArea.Format(L"%.3f平方米,%.4f亩", m_dArea, m_dArea * kMuPerSquareMetre);
    UpdateData(FALSE);
}

CString CAreaMeasureDlg::ReportPath() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString stem;
    // The folder is joined without a separator, so it must end in one. The hour isn't padded:
    // 09:05:07 gives area90507.htm, and if that exists, area90507_2.htm, then _3.
    stem.Format(L"%sarea%d%02d%02d", m_doc.m_strProgramFolder.GetString(), int(now.wHour), int(now.wMinute),
                int(now.wSecond));
    CString path = stem + L".htm";
    for (int k = 2; platform::FileExists(path); ++k)
        path.Format(L"%s_%d.htm", stem.GetString(), k);
    return path;
}

void CAreaMeasureDlg::OnSave() {
    // The report states the area of the corners it lists: the list may have changed since the last
    // "计算". An empty list keeps the area shown last, a picked circle's.
    if (m_list.GetCount() > 0)
        OnCompute();
    if (!UpdateData(TRUE))
        return;
    CAreaReportWriter writer;
    for (const CString &row : Rows())
        writer.m_points.push_back(ReadAreaReportRow(row));
    // Fetched once and reused, since another call after the write would find the new file and
    // return a different name.
    const CString path = ReportPath();
    writer.SetFileName(path);
    CString item;
    // The writer splits an item at its first comma, so a label must not contain one.
    item.Format(L"面积(平方米),%.4f", m_dArea);
    writer.m_items.push_back(item);
    item.Format(L"面积(亩),%.4f", m_dArea * kMuPerSquareMetre);
    writer.m_items.push_back(item);
    if (!writer.Write()) {
        platform::ShowMessageBox(L"文件保存失败!\r\n文件名:" + path, L"提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set only after a successful write, so a failure keeps the path of the last good report.
    m_strReportPath = path;
    platform::ShowMessageBox(L"文件保存成功!\r\n请查看文件名:" + path, L"提示", MB_OK | MB_ICONINFORMATION);
}
