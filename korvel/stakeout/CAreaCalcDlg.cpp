/*
 * Runs a dialog in which the user builds a polygon from loaded survey points and gets its
 * perimeter and area. The canvas passes painting and stylus events to the dialog, which changes
 * the polygon or the view and then calls Refresh, so that Draw paints the new state. The polygon
 * lives in m_polyX, m_polyY, m_vertexNames and the list box, which must keep the same length and
 * order because one index serves them all. m_screenPoints holds the pixel positions of m_points,
 * index for index, for finding the tapped point. Marks drawn between paints are inverted onto the
 * canvas and removed by drawing them again.
 */
#include "korvel/stakeout/CAreaCalcDlg.h"

#include "common/ui/CFileOpenDlg.h"
#include "korvel/screen/ScreenButtons.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CPen.h"
#include "platform/ui/DialogTemplate.h"

namespace {

// The buttons in their row, left to right, with the short caption each shows beside its picture.
constexpr ScreenButton Buttons[] = {
    {IDC_AREA_OPEN, L"开"},         {IDC_AREA_ZOOM_IN, L"放"}, {IDC_AREA_ZOOM_OUT, L"缩"},
    {IDC_AREA_ZOOM_WINDOW, L"窗"},  {IDC_AREA_FIT, L"全"},     {IDC_AREA_APPEND, L"加"},
    {IDC_AREA_ALL_POINTS, L"全点"}, {IDC_AREA_INSERT, L"插"},  {IDC_AREA_DELETE, L"删"},
    {IDC_AREA_COMPUTE, L"算"},
};

// In pixels; a tap must be strictly nearer than this to count as a hit.
constexpr int HitRadius = 5;
// Taken off each side of the canvas, so the view's rectangle is 12 pixels narrower and lower than
// the client area.
constexpr int DrawingInset = 6;

} // namespace

BEGIN_MESSAGE_MAP(CAreaCanvas, CStatic)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CAreaCanvas::OnPaint() {
    // Created even without an owner, because it validates the update region; otherwise Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_pOwner)
        m_pOwner->Draw(dc);
}

void CAreaCanvas::OnLButtonDown(UINT, CPoint point) {
    // Capture keeps moves and the release coming here when the stylus leaves the canvas, so a pan
    // or zoom window started inside still gets its end.
    SetCapture();
    if (m_pOwner)
        m_pOwner->OnStylusDown(point);
}

void CAreaCanvas::OnLButtonUp(UINT, CPoint point) {
    ReleaseCapture();
    if (m_pOwner)
        m_pOwner->OnStylusUp(point);
}

void CAreaCanvas::OnMouseMove(UINT, CPoint point) {
    if (m_pOwner)
        m_pOwner->OnStylusMove(point);
}

BEGIN_MESSAGE_MAP(CAreaCalcDlg, CDialog)
ON_BN_CLICKED(IDC_AREA_OPEN, OnOpenFile)
ON_BN_CLICKED(IDC_AREA_ZOOM_IN, OnZoomIn)
ON_BN_CLICKED(IDC_AREA_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_AREA_ZOOM_WINDOW, OnZoomWindow)
ON_BN_CLICKED(IDC_AREA_FIT, FitAll)
ON_BN_CLICKED(IDC_AREA_APPEND, OnAppendMode)
ON_BN_CLICKED(IDC_AREA_INSERT, OnInsertMode)
ON_BN_CLICKED(IDC_AREA_DELETE, OnDeleteVertex)
ON_BN_CLICKED(IDC_AREA_ALL_POINTS, OnAllPoints)
ON_BN_CLICKED(IDC_AREA_COMPUTE, OnCompute)
ON_LBN_SELCHANGE(IDC_AREA_VERTICES, OnSelChange)
END_MESSAGE_MAP()

CAreaCalcDlg::CAreaCalcDlg(const CString &dataFolder, const CString &storageRoot, CWnd *parent)
    : CDialog(IDD_AREA_CALC, parent), m_strDataFolder(dataFolder), m_strStorageRoot(storageRoot) {}

void CAreaCalcDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, IDC_AREA_VERTICES, m_vertexList);
    DDX_Text(dx, IDC_AREA_RESULT, m_strResult);
}

BOOL CAreaCalcDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set before subclassing, so the canvas already knows its dialog when its first messages
    // arrive.
    m_canvas.m_pOwner = this;
    m_canvas.SubclassDlgItem(IDC_AREA_DRAWING, this);
    CRect client;
    m_canvas.GetClientRect(&client);
    client.DeflateRect(DrawingInset, DrawingInset);
    m_view.rect = client;
    for (std::size_t i = 0; i < std::size(Buttons); ++i)
        SetUpScreenButton(m_buttons[i], Buttons[i], this);
    // The dialog covers the whole screen, the main screen's panel too.
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

// The text is stored even when there is no window yet; DDX_Text then puts it into the edit control
// when the dialog opens.
void CAreaCalcDlg::SetResultText(const CString &text) {
    m_strResult = text;
    if (GetSafeHwnd())
        SetDlgItemText(IDC_AREA_RESULT, text);
}

void CAreaCalcDlg::Refresh() {
    if (m_canvas.GetSafeHwnd())
        m_canvas.Invalidate();
}

// Leaves m_nSelectedVertex as it is, so users of that index must check its range first.
void CAreaCalcDlg::ClearPolygon() {
    m_polyX.clear();
    m_polyY.clear();
    m_vertexNames.clear();
    if (m_vertexList.GetSafeHwnd())
        m_vertexList.ResetContent();
}

// A file that cannot be read leaves an empty point list, while its path is still remembered. Lines
// that could not be parsed do not stop the load: the other points are shown first and the message
// follows.
void CAreaCalcDlg::LoadFile(const CString &path) {
    m_strFile = path;
    ClearPolygon();
    m_points.clear();
    std::string bytes;
    korvel::AreaPointFile file;
    if (platform::ReadWholeFile(path, bytes))
        file = korvel::ParseAreaPointFile(platform::FromGbk(bytes));
    m_points = std::move(file.points);
    FitAll();
    if (!file.unread.empty())
        platform::ShowMessageBox(pointlib::UnreadLinesText(file.unread), L"提示", MB_OK | MB_ICONWARNING);
}

void CAreaCalcDlg::OnOpenFile() {
    CFileOpenDlg open(this);
    open.AddFilter(L"*.lod");
    open.AddFilter(L"*.xyh");
    open.SetRootFolder(m_strStorageRoot);
    open.SetInitialPath(m_strDataFolder);
    if (open.DoModal() != IDOK)
        return;
    CString path = open.GetPathName();
    path.Trim();
    if (!path.IsEmpty())
        LoadFile(path);
    Refresh();
}

void CAreaCalcDlg::OnZoomIn() {
    m_view.ZoomIn();
    Refresh();
}

void CAreaCalcDlg::OnZoomOut() {
    m_view.ZoomOut();
    Refresh();
}

// Arms the mode for one drag: the next press sets the first corner, moves draw the band, and the
// release zooms and disarms.
void CAreaCalcDlg::OnZoomWindow() {
    m_bZoomWindow = TRUE;
}

// Fits all loaded points, not just those in the polygon.
void CAreaCalcDlg::FitAll() {
    m_view.Fit(m_points);
    Refresh();
}

// A second press switches appending off again. Append and insert mode exclude each other, so each
// handler clears the other's flag.
void CAreaCalcDlg::OnAppendMode() {
    m_bInsertMode = FALSE;
    m_bAppendMode = !m_bAppendMode;
}

// Insertion takes two taps: the first picks the vertex to insert before, the second the point to
// insert. The -1 means that no vertex has been picked yet.
void CAreaCalcDlg::OnInsertMode() {
    m_nInsertAt = -1;
    m_bInsertMode = TRUE;
    m_bAppendMode = FALSE;
}

void CAreaCalcDlg::OnDeleteVertex() {
    m_bInsertMode = FALSE;
    m_bAppendMode = FALSE;
    // Covers both no selection (-1) and an index left over from a longer polygon.
    if (m_nSelectedVertex < 0 || m_nSelectedVertex >= int(m_vertexNames.size()))
        return;
    m_polyX.erase(m_polyX.begin() + m_nSelectedVertex);
    m_polyY.erase(m_polyY.begin() + m_nSelectedVertex);
    m_vertexNames.erase(m_vertexNames.begin() + m_nSelectedVertex);
    m_vertexList.DeleteString(m_nSelectedVertex);
    Refresh();
}

// Works as a toggle: one press replaces the polygon with every loaded point in file order, the
// next leaves it empty. A polygon built by hand is discarded either way.
void CAreaCalcDlg::OnAllPoints() {
    m_bInsertMode = FALSE;
    ClearPolygon();
    m_bAllPoints = !m_bAllPoints;
    if (m_bAllPoints)
        for (const korvel::AreaPoint &p : m_points)
            AppendVertex(p);
    Refresh();
}

void CAreaCalcDlg::AppendVertex(const korvel::AreaPoint &p) {
    m_polyX.push_back(p.x);
    m_polyY.push_back(p.y);
    m_vertexNames.push_back(p.name);
    m_vertexList.AddString(p.name);
}

// The new vertex takes index before and the later ones move up by one. All four containers change
// together.
void CAreaCalcDlg::InsertVertex(int before, const korvel::AreaPoint &p) {
    m_polyX.insert(m_polyX.begin() + before, p.x);
    m_polyY.insert(m_polyY.begin() + before, p.y);
    m_vertexNames.insert(m_vertexNames.begin() + before, p.name);
    m_vertexList.InsertString(before, p.name);
}

void CAreaCalcDlg::ShowCoordinates(double x, double y) {
    CString text;
    text.Format(L"%12.4f,%12.4f", x, y);
    SetResultText(text);
}

// Choosing a vertex in the list also moves the view to it, so it can be found on the canvas.
// GetCurSel gives -1 when nothing is chosen.
void CAreaCalcDlg::OnSelChange() {
    m_nSelectedVertex = m_vertexList.GetCurSel();
    if (m_nSelectedVertex < 0 || m_nSelectedVertex >= int(m_vertexNames.size()))
        return;
    ShowCoordinates(m_polyX[m_nSelectedVertex], m_polyY[m_nSelectedVertex]);
    m_view.CentreOn(m_polyX[m_nSelectedVertex], m_polyY[m_nSelectedVertex]);
    Refresh();
}

void CAreaCalcDlg::OnCompute() {
    if (m_vertexNames.size() < 3) {
        SetResultText(L"选择的点应该大于2个");
        return;
    }
    const double area = korvel::PolygonArea(m_polyX, m_polyY);
    const double perimeter = korvel::PolygonPerimeter(m_polyX, m_polyY);
    // Shown before the report is written, so the user gets the result even if writing fails; the
    // failure note is then added to this text.
    SetResultText(korvel::AreaResultText(perimeter, area));
    {
        // The closing side shows until the next repaint.
        CClientDC dc(&m_canvas);
        const POINT first = m_view.ToScreen(m_polyX.front(), m_polyY.front());
        const POINT last = m_view.ToScreen(m_polyX.back(), m_polyY.back());
        dc.MoveTo(first.x, first.y);
        dc.LineTo(last.x, last.y);
    }
    // Each successful press appends another block, so computing twice leaves two reports in the
    // file.
    if (!m_strFile.IsEmpty()) {
        const CString block = korvel::AreaReportBlock(m_vertexNames, m_polyX, m_polyY, perimeter, area);
        if (!platform::AppendToFile(korvel::AreaReportPath(m_strFile), platform::ToGbk(block)))
            SetResultText(m_strResult + L" (报告文件写入失败)");
    }
}

void CAreaCalcDlg::Draw(CDC &dc) {
    CRect client;
    m_canvas.GetClientRect(&client);
    if (m_points.size() < 3) {
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        return;
    }
    // Rebuilt on every paint, since zooming or panning moves the pixels that OnStylusDown compares
    // with the tap.
    m_screenPoints.clear();
    for (const korvel::AreaPoint &p : m_points)
        m_screenPoints.push_back(m_view.ToScreen(p.x, p.y));
    CGdiObject *oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(&client);
    dc.SelectObject(static_cast<CBrush *>(oldBrush));
    // The sides run from vertex to vertex and the polygon stays open; only OnCompute draws the
    // closing side.
    if (m_polyX.size() >= 2) {
        const POINT start = m_view.ToScreen(m_polyX[0], m_polyY[0]);
        dc.MoveTo(start.x, start.y);
        for (std::size_t i = 1; i < m_polyX.size(); ++i) {
            const POINT p = m_view.ToScreen(m_polyX[i], m_polyY[i]);
            dc.LineTo(p.x, p.y);
        }
    }
    CFont font;
    font.CreatePointFont(80, L"宋体");
    CFont *oldFont = dc.SelectObject(&font);
    for (std::size_t i = 0; i < m_screenPoints.size(); ++i) {
        const POINT p = m_screenPoints[i];
        if (!client.PtInRect(p))
            continue;
        dc.Ellipse(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
        // The name starts 5 pixels right of the point and is centred on its height: for a point at
        // (100, 50) the box is 105 to 130 by 45 to 55. DT_NOCLIP lets longer names run past it.
        CRect box(p.x + 5, p.y - 5, p.x + 30, p.y + 5);
        dc.DrawText(m_points[i].name, &box, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    // The font must be deselected before it is destroyed at the end of the function.
    dc.SelectObject(oldFont);
    // The repaint has wiped the selection square. Without this reset, the next attempt to erase it
    // would draw it instead.
    m_selection = RECT{-1, -1, -1, -1};
}

// R2_NOT inverts the pixels under the pen, so a first call shows the square and a second call with
// the same m_selection removes it. The null brush leaves the inside untouched.
void CAreaCalcDlg::DrawSelectionSquare(CDC &dc) {
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen *oldPen = dc.SelectObject(&pen);
    CGdiObject *oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOT);
    dc.Rectangle(&m_selection);
    dc.SetROP2(oldRop);
    dc.SelectObject(static_cast<CBrush *>(oldBrush));
    dc.SelectObject(oldPen);
}

// Handles a press: it records where a pan or zoom window starts, looks for a point under the
// stylus, and then selects, appends or inserts according to the mode.
void CAreaCalcDlg::OnStylusDown(CPoint point) {
    m_nSelectedVertex = -1;
    m_vertexList.SetCurSel(-1);
    if (m_bZoomWindow)
        m_bandStart = point;
    m_panLast = point;

    m_nTappedPoint = -1;
    // Happens when a press comes before a paint has filled the pixel positions, for example after
    // loading a file.
    if (m_screenPoints.size() != m_points.size()) {
        m_screenPoints.clear();
        for (const korvel::AreaPoint &p : m_points)
            m_screenPoints.push_back(m_view.ToScreen(p.x, p.y));
    }
    for (std::size_t i = 0; i < m_screenPoints.size(); ++i)
        if (korvel::PixelDistance(m_screenPoints[i], point) < HitRadius) {
            // Where points lie close together, the first in file order wins.
            m_nTappedPoint = int(i);
            break;
        }
    CClientDC dc(&m_canvas);
    // A press on empty canvas removes the selection square and clears the result line.
    if (m_nTappedPoint < 0) {
        if (m_selection.left != -1)
            DrawSelectionSquare(dc);
        m_selection = RECT{-1, -1, -1, -1};
        SetResultText(CString());
        return;
    }
    const korvel::AreaPoint &tapped = m_points[m_nTappedPoint];
    // Links the tapped point to the polygon by name; if several vertices share it, the first is
    // selected. A point outside the polygon leaves the selection at -1.
    for (std::size_t i = 0; i < m_vertexNames.size(); ++i)
        if (m_vertexNames[i] == tapped.name) {
            m_nSelectedVertex = int(i);
            m_vertexList.SetCurSel(m_nSelectedVertex);
            break;
        }
    if (m_bAppendMode) {
        AppendVertex(tapped);
        if (m_polyX.size() >= 2) {
            // Draws just the new side straight onto the canvas: with four vertices after the
            // append, it runs from index 2 to index 3.
            const std::size_t n = m_polyX.size();
            const POINT a = m_view.ToScreen(m_polyX[n - 2], m_polyY[n - 2]);
            const POINT b = m_view.ToScreen(m_polyX[n - 1], m_polyY[n - 1]);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
    } else if (m_bInsertMode) {
        if (m_nInsertAt < 0) {
            // With A, B, C, tapping B stores 1, and tapping D next gives A, D, B, C. If the first
            // tap hits a point that is not a vertex, -1 is stored and the next tap picks again.
            m_nInsertAt = m_nSelectedVertex;
        } else {
            InsertVertex(m_nInsertAt, tapped);
            m_nInsertAt = -1;
            m_bInsertMode = FALSE;
            Refresh();
        }
    }
    // The old square must go while m_selection still holds its position; only then is the new one
    // stored and drawn.
    if (m_selection.left != -1)
        DrawSelectionSquare(dc);
    const POINT p = m_screenPoints[m_nTappedPoint];
    m_selection = RECT{p.x - 4, p.y - 4, p.x + 4, p.y + 4};
    DrawSelectionSquare(dc);
    ShowCoordinates(tapped.x, tapped.y);
}

void CAreaCalcDlg::OnStylusMove(CPoint point) {
    if (m_bZoomWindow) {
        // The mode is armed but no press has set the first corner yet.
        if (m_bandStart.x == -1 && m_bandStart.y == -1)
            return;
        CClientDC dc(&m_canvas);
        CPen pen(PS_DASH, 1, RGB(0, 0, 0));
        CPen *oldPen = dc.SelectObject(&pen);
        const int oldRop = dc.SetROP2(R2_NOT);
        auto band = [&](CPoint corner) {
            dc.MoveTo(m_bandStart.x, m_bandStart.y);
            dc.LineTo(m_bandStart.x, corner.y);
            dc.LineTo(corner.x, corner.y);
            dc.LineTo(corner.x, m_bandStart.y);
            dc.LineTo(m_bandStart.x, m_bandStart.y);
        };
        // Inverting the previous band once more restores the pixels below it before the new one is
        // drawn. A corner of (-1, -1) means there is no band yet.
        if (m_bandCorner.x != -1 || m_bandCorner.y != -1)
            band(m_bandCorner);
        band(point);
        m_bandCorner = point;
        dc.SetROP2(oldRop);
        dc.SelectObject(oldPen);
        return;
    }
    // A pan needs the stylus down: a press set the last point.
    if (m_panLast.x == -1 && m_panLast.y == -1)
        return;
    // Pans by the step since the last move, not since the press: from x 50 to 60 to 75 the view
    // shifts by 10 and then 15. Unchanged positions cause no repaint.
    if (point.x != m_panLast.x || point.y != m_panLast.y) {
        m_view.Pan(m_panLast, point);
        m_panLast = point;
        Refresh();
    }
}

// Ends a zoom window or a pan. The band needs no erasing here, because Refresh repaints the
// canvas, and the zoom must read m_bandStart before it is reset.
void CAreaCalcDlg::OnStylusUp(CPoint point) {
    if (m_bZoomWindow) {
        m_bandCorner = CPoint(-1, -1);
        m_bZoomWindow = FALSE;
        m_view.ZoomWindow(m_bandStart, point);
        m_bandStart = CPoint(-1, -1);
    }
    m_panLast = CPoint(-1, -1);
    Refresh();
}

// Registers the layout under IDD_AREA_CALC, the id that the constructor passes to CDialog.
void RegisterAreaCalcDialog() {
    platform::DialogTemplate dialog{
        IDD_AREA_CALC,
        L"面积计算",
        0,
        0,
        181,
        118,
        WS_POPUP | WS_CAPTION | WS_SYSMENU,
        L"System",
        8,
        {
            {WC_STATIC, L"", IDC_AREA_DRAWING, 0, 0, 137, 87, SS_LEFT},
            {WC_LISTBOX, L"", IDC_AREA_VERTICES, 136, 0, 45, 87, LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
            {WC_EDIT, L"", IDC_AREA_RESULT, 0, 87, 181, 12, platform::kReadOnlyEditStyle},
        }};
    // The ten buttons, each 18 units wide, take 180 of the dialog's 181 units, below the drawing
    // and the result line. The order of Buttons sets their places.
    int x = 0;
    for (const auto &b : Buttons) {
        dialog.controls.push_back({WC_BUTTON, b.caption, b.id, x, 100, 18, 18, BS_PUSHBUTTON | BS_OWNERDRAW});
        x += 18;
    }
    const platform::DialogTemplate dialogs[] = {dialog};
    platform::DialogResources::Register(dialogs);
}
