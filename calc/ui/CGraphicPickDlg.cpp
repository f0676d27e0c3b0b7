/*
 * Draws the points of a coordinate file as a plan and lets the user pick one by pressing on it.
 * LoadPointFile fills m_plan from the job's library at the start, or from a file opened later. The
 * zoom and pan handlers change the plan's view and invalidate, leaving the points to OnPaint.
 * m_nPicked is an index into the plan's parallel arrays, so it has to be reset whenever the rows
 * are replaced. PickPointFromDrawing runs the dialog and copies the picked row out.
 */
#include "calc/ui/CGraphicPickDlg.h"

#include "calc/CalcReports.h"
#include "calc/ui/CalcButtons.h"
#include "common/ui/CFileOpenDlg.h"
#include "common/ui/DialogPlacement.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "points/PointLibraryFiles.h"

#include <string_view>

namespace {

constexpr int kPickDrawMargin = 6;
constexpr const wchar_t *kNoPickQuestion = L"没有选中任何点,是否结束选择!";
constexpr const wchar_t *kNoPickCaption = L"信息提示";

// The fields of a row split at commas; a missing field is empty.
std::vector<CString> SplitFields(const CString &line, int count) {
    std::vector<CString> fields(count);
    int start = 0;
    // Ends early once start is -1, after the last field. With a count of 1, the line "1,P1,3"
    // gives just "1" and the rest is dropped.
    for (int i = 0; i < count && start >= 0; ++i) {
        const int comma = line.Find(L',', start);
        fields[i] = comma < 0 ? line.Mid(start) : line.Mid(start, comma - start);
        start = comma < 0 ? -1 : comma + 1;
    }
    return fields;
}

} // namespace

BEGIN_MESSAGE_MAP(CGraphicPickDlg, CDialog)
ON_BN_CLICKED(CGraphicPickDlg::IDC_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(CGraphicPickDlg::IDC_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(CGraphicPickDlg::IDC_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(CGraphicPickDlg::IDC_ZOOM_ALL, OnZoomAll)
ON_BN_CLICKED(CGraphicPickDlg::IDC_OPEN, OnOpenFile)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
END_MESSAGE_MAP()

CGraphicPickDlg::CGraphicPickDlg(ICoordToolHost &host, bool labelsByCode, CWnd *parent)
    : CDialog(IDD, parent), m_host(host), m_bLabelsByCode(labelsByCode) {}

void CGraphicPickDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_ZOOM_OUT, m_btnZoomOut);
    DDX_Control(dx, IDC_ZOOM_IN, m_btnZoomIn);
    DDX_Control(dx, IDC_ZOOM_WINDOW, m_btnZoomWindow);
    DDX_Control(dx, IDC_ZOOM_ALL, m_btnZoomAll);
    DDX_Text(dx, IDC_INFO, m_strInfo);
    DDX_Text(dx, IDC_FILE, m_strFileName);
    DDX_Text(dx, IDC_SCALE_TEXT, m_strScale);
}

BOOL CGraphicPickDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    m_nPicked = -1;
    m_rcMark = CRect(-1, -1, -1, -1);
    m_ptLast = m_ptCorner = CPoint(-1, -1);
    m_bZoomWindow = false;
    const struct {
        CFlatButton *button;
        UINT icon;
    } buttons[] = {{&m_btnZoomOut, 122}, {&m_btnZoomIn, 124}, {&m_btnZoomWindow, 126}, {&m_btnZoomAll, 130}};
    for (const auto &b : buttons)
        StyleCalcButton(*b.button, *this, b.icon, 30, 30);
    if (CWnd *map = GetDlgItem(IDC_MAP)) {
        // The plan gets the map control's client area less the margin on each side: 240 by 200
        // pixels become 228 by 188.
        map->GetClientRect(m_plan.m_rcDraw);
        m_plan.m_rcDraw.DeflateRect(kPickDrawMargin, kPickDrawMargin);
    }
    m_strLibPath = JobLibraryPath(m_host.GetJobFolder(), m_host.GetIniFileName());
    if (platform::FileExists(m_strLibPath)) {
        // LoadPointFile takes the row layout from m_nFileKind, so the kind is set before the call.
        m_nFileKind = 1;
        LoadPointFile(m_strLibPath);
        ZoomToExtents();
    }
    m_strFileName = m_strLibPath;
    UpdateData(FALSE);
    return TRUE;
}

bool CGraphicPickDlg::GetPickedPoint(CCoordPoint &point) const {
    // When this returns false, point has not been touched and the caller keeps what it passed in.
    if (m_nPicked < 0 || m_nPicked >= m_plan.GetCount())
        return false;
    point.name = m_plan.m_arrName[m_nPicked];
    point.x = m_plan.m_arrX[m_nPicked];
    point.y = m_plan.m_arrY[m_nPicked];
    point.h = m_plan.m_arrH[m_nPicked];
    point.code = m_plan.m_arrCode[m_nPicked];
    return true;
}

void CGraphicPickDlg::LoadPointFile(const CString &path) {
    // Kind 0 is a .dat file of plain point rows; kind 1 is a .lib file, whose rows start with one
    // more field. The rows are added to those already in m_plan, so a caller that wants only the
    // new file empties the plan first.
    if (m_nFileKind != 0 && m_nFileKind != 1)
        return;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return;
    // The lines as the library reads them (a file saved as UTF-8 too). A ".lib" line has its kind in front
    // of the point; the library's deleted rows ("1") are not shown. A line without a place a point can have
    // is named, not drawn at the origin and handed on as zeros.
    const std::size_t first = m_nFileKind == 1 ? 1 : 0;
    // The numbers of unread lines are collected, so that one message after the loop names them
    // instead of one box per line.
    pointlib::UnreadLines unread;
    pointlib::ForEachTextLine(bytes, [&](std::string_view, const CString &text, int number) {
        CString line = text;
        line.Trim();
        if (line.IsEmpty() || (m_nFileKind == 1 && SplitFields(line, 1)[0] == L"1"))
            return true;
        pointlib::PointLinePlace place;
        if (pointlib::ReadPointLinePlace(line.str(), first, place))
            m_plan.Add(CString(place.name), place.x, place.y, place.h, CString(place.code));
        else
            unread.numbers.push_back(number);
        return true;
    });
    if (!unread.empty())
        AfxMessageBox(pointlib::UnreadLinesText(unread), MB_OK | MB_ICONWARNING);
}

void CGraphicPickDlg::ZoomToExtents() {
    m_plan.ZoomToExtents(true);
    Invalidate(TRUE);
}

void CGraphicPickDlg::OnZoomOut() {
    m_plan.ZoomOut();
    Invalidate(TRUE);
}
void CGraphicPickDlg::OnZoomIn() {
    m_plan.ZoomIn();
    Invalidate(TRUE);
}
void CGraphicPickDlg::OnZoomWindow() {
    m_bZoomWindow = true;
}
void CGraphicPickDlg::OnZoomAll() {
    ZoomToExtents();
}

void CGraphicPickDlg::OnOpenFile() {
    CFileOpenDlg dlg(this);
    dlg.AddFilter(L"*.lib");
    dlg.AddFilter(L"*.dat");
    dlg.SetInitialPath(m_host.GetJobFolder());
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetPathName();
    m_strFileName = path;
    const CString ending = path.GetLength() >= 3 ? path.Right(3) : CString();
    if (ending == L"dat")
        m_nFileKind = 0;
    else if (ending == L"lib")
        m_nFileKind = 1;
    if (!path.IsEmpty()) {
        m_plan.RemoveAll();
        // The rows change, so a pick made in the previous file means nothing any more.
        m_nPicked = -1;
        m_rcMark = CRect(-1, -1, -1, -1);
        m_strInfo.Empty();
        LoadPointFile(path);
    }
    UpdateData(FALSE);
    ZoomToExtents();
}

void CGraphicPickDlg::SetInfoText() {
    UpdateData(FALSE);
}

void CGraphicPickDlg::OnLButtonDown(UINT flags, CPoint point) {
    m_ptLast = point;
    if (m_bZoomWindow)
        m_ptAnchor = point;
    // A press picks even when it starts a pan or a zoom window, so pressing away from the points
    // drops an earlier pick.
    m_nPicked = m_plan.HitTest(point);
    if (CWnd *map = GetDlgItem(IDC_MAP)) {
        CClientDC dc(map);
        // A left of -1 means that no mark is on the drawing. Otherwise the old mark is drawn over
        // once more before the new one is placed.
        if (m_rcMark.left != -1)
            DrawPickMark(dc, m_rcMark);
        if (m_nPicked >= 0) {
            const CPoint p = m_plan.m_ptClient[m_nPicked];
            // The mark reaches 4 pixels each way: a point at (50, 40) gets the box from (46, 36)
            // to (54, 44).
            m_rcMark = CRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
            DrawPickMark(dc, m_rcMark);
        } else {
            m_rcMark = CRect(-1, -1, -1, -1);
        }
    }
    if (m_nPicked >= 0)
        m_strInfo.Format(L"%s:%s:%12.4f,%s:%12.4f\r\n%s:%.4f,%s:%s", m_plan.m_arrName[m_nPicked], L"北",
                         m_plan.m_arrX[m_nPicked], L"东", m_plan.m_arrY[m_nPicked], L"高程",
                         m_plan.m_arrH[m_nPicked], L"编码", m_plan.m_arrCode[m_nPicked]);
    else
        m_strInfo.Empty();
    SetInfoText();
    CDialog::OnLButtonDown(flags, point);
}

void CGraphicPickDlg::OnMouseMove(UINT flags, CPoint point) {
    if (!(flags & MK_LBUTTON))
        return;
    if (m_bZoomWindow) {
        if (CWnd *map = GetDlgItem(IDC_MAP)) {
            CClientDC dc(map);
            // A corner of (-1, -1) means this drag has drawn no band yet; otherwise the previous
            // band is drawn over before the next.
            if (m_ptCorner != CPoint(-1, -1))
                DrawRubberBand(dc, m_ptAnchor, m_ptCorner);
            DrawRubberBand(dc, m_ptAnchor, point);
        }
        m_ptCorner = point;
        return;
    }
    // Windows may send a move message although the pointer has not moved; skipping it avoids a
    // needless repaint.
    if (point == m_ptLast)
        return;
    m_plan.Pan(m_ptLast, point);
    // Each message pans by the step since the last one, so this must advance or earlier steps
    // would be applied again.
    m_ptLast = point;
    Invalidate(TRUE);
}

void CGraphicPickDlg::OnLButtonUp(UINT, CPoint point) {
    if (!m_bZoomWindow)
        return;
    // Without this, the next drag would start by redrawing a band from the drag that has just
    // ended.
    m_ptCorner = CPoint(-1, -1);
    m_bZoomWindow = false;
    m_plan.ZoomWindow(m_ptAnchor, point);
    Invalidate(TRUE);
}

void CGraphicPickDlg::OnPaint() {
    // Needed although the drawing goes to the map control: it validates the dialog's update
    // region, and without that WM_PAINT would keep coming.
    CPaintDC paint(this);
    // The rectangle drawn below covers any band or mark, so the state that describes them is
    // reset. m_nPicked is kept, and OK still returns that point.
    m_bZoomWindow = false;
    m_rcMark = CRect(-1, -1, -1, -1);
    m_plan.PlacePoints();
    CWnd *map = GetDlgItem(IDC_MAP);
    if (!map)
        return;
    CClientDC dc(map);
    CRect client;
    map->GetClientRect(client);
    dc.Rectangle(client);
    m_plan.DrawPoints(dc, client, m_bLabelsByCode);
    DrawScaleBar();
}

void CGraphicPickDlg::DrawScaleBar() {
    CWnd *bar = GetDlgItem(IDC_SCALE_BAR);
    if (!bar)
        return;
    CClientDC dc(bar);
    CRect r;
    bar->GetClientRect(r);
    dc.Rectangle(r.left, r.bottom - 6, r.right, r.bottom);
    CBrush black(RGB(0, 0, 0));
    CBrush *old = dc.SelectObject(&black);
    dc.Rectangle(r.left, r.bottom - 6, r.right / 2, r.bottom);
    // The old brush goes back before black is destroyed, since a GDI object must not be deleted
    // while it is selected.
    dc.SelectObject(old);
    // The length the whole bar stands for: 200 pixels at a scale of 0.05 give 10米, and at 0.001
    // they give 0.200米. The black half stands for half of it.
    const double L = (r.right - r.left) * m_plan.m_dScale;
    m_strScale.Format(L > 1.0 ? L"%.0f%s" : L"%.3f%s", L, L"米");
    UpdateData(FALSE);
}

void CGraphicPickDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Answering yes closes with IDOK although nothing is picked; GetPickedPoint then returns
    // false, and so does PickPointFromDrawing.
    if (m_nPicked == -1 &&
        platform::ShowMessageBox(kNoPickQuestion, kNoPickCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    EndDialog(IDOK);
}

bool PickPointFromDrawing(ICoordToolHost &host, bool labelsByCode, CCoordPoint &point) {
    CGraphicPickDlg dlg(host, labelsByCode);
    // The plan belongs to the dialog object, not to its window, so its rows can still be read
    // after DoModal returns.
    return dlg.DoModal() == IDOK && dlg.GetPickedPoint(point);
}

BOOL CPointNameSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceDialogAtOrigin(*this);
    return TRUE;
}

void CPointNameSelectDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_NAME_OR_NUMBER, m_strNameOrNumber);
    // m_nSelectType is the zero-based position of the chosen button in the radio group that
    // IDC_BY_NAME starts, or -1 when none is chosen.
    DDX_Radio(dx, IDC_BY_NAME, m_nSelectType);
}
